#pragma once
// The FAR/BAR samples: the riders' data form frmGroupC ("Sample Riders"),
// whose print window is the program's FAR/BAR-6 window, a FAR/BAR-5
// contract ("Sample FAR/BAR-5 Contract") printed by the program's FAR/BAR-5
// window, and the prior FAR residential riders frmFarResRider ("Sample FAR
// Residential Riders") printed by the program's prior-FAR window. Both are shown inside the main window and reach the hub only by
// name, as a form library does.
#include "SamplePlace.h"
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QWidget>

class QShowEvent;

namespace brindle::tabssample {

// A text field with the tab index its form's design gives it.
class SampleTabbedField : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int TabIndex MEMBER m_tabIndex)

public:
    SampleTabbedField(QWidget* form, const char* name, int tabIndex);

private:
    int m_tabIndex;
};

class SampleFarBarForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated MEMBER m_formActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(QWidget* PrinterForm READ PrinterForm)

public:
    bool Formchanged() const { return m_formchanged; }
    void setFormchanged(bool changed) { markFormChanged(m_hub, m_formchanged, changed); }
    // frmGroupC: a few fields of every rider group.
    static SampleFarBarForm* riders(QObject* hub);
    // frmSampleFarBar5: the parties, price and closing date.
    static SampleFarBarForm* farBar5(QObject* hub);
    // frmFarResRider: a field of a few rider groups, each at the tab index
    // the prior-FAR window reads riders in use from.
    static SampleFarBarForm* farResRiders(QObject* hub);

    Q_INVOKABLE void Preprocess();
    Q_INVOKABLE void Preprocess(bool PrintTime);
    Q_INVOKABLE void Form_Activate() { m_formActivated = true; }
    // The fields' events the form answers: those of its amount, date, days
    // and rate boxes.
    Q_INVOKABLE bool FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args) {
        return m_amounts.answer(Handler, Index, Args) || m_ruled.answer(Handler, Index, Args);
    }
    // A box of the form that holds an amount.
    void addAmount(QLineEdit* box) { m_amounts.add(box); }
    // A box of the form that holds a date, days or a rate ("date", "days",
    // "rate").
    void addRuled(QLineEdit* box, const QString& category) { m_ruled.add(box, category); }
    // The program's print window, by its registered name.
    QWidget* PrinterForm() const;

protected:
    // Shown, the form is activated.
    void showEvent(QShowEvent* event) override;

private:
    SampleFarBarForm(QObject* hub, const QString& name, const QString& caption, const QString& printWindow);

    QObject* m_hub;
    AmountBoxes m_amounts;
    RuledBoxes m_ruled;
    QString m_printWindow;
    bool m_formActivated = false;
    bool m_formchanged = false;
};

}  // namespace brindle::tabssample
