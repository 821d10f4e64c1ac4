#pragma once
// "Lotwright (tm)": builds the standard legal description of a platted lot
// or a condominium unit from a few entries and hands it back to the form's
// legal-description box. Its entries and mode live in the calling form's
// hidden txtLotwright box, so they come back at the next opening on that
// form. It warns before it replaces a description typed or changed by hand,
// fills the form's empty county and warns when the two counties differ.
#include <QDialog>
#include <QString>
#include <QVariant>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace brindle {

class FormSubs;

class frmLotwright : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)

public:
    explicit frmLotwright(FormSubs& hub, QWidget* parent = nullptr);

    bool FormActivated() const { return m_formActivated; }
    void setFormActivated(bool value) { m_formActivated = value; }

    // Shows the builder on the form's present legal text; the built sentence
    // when OK closed it, else an empty value. MyCounty is not used: the
    // county comes from the active form's txtCOMCounty.
    Q_INVOKABLE QVariant LegalDescription(const QString& mTxtLegal, const QVariant& MyCounty);
    // Rebuilds MyForm's txtLegal from its boxes, in this dialog's mode.
    Q_INVOKABLE void Lotwright(QWidget* MyForm);
    // The entry boxes' events, forwarded to the hub's shared field rules.
    Q_INVOKABLE bool FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args);

    QLineEdit* box(const char* name) const;
    QPlainTextEdit* legalBox() const { return m_legal; }
    QRadioButton* platOption() const { return m_plat; }
    QRadioButton* condoOption() const { return m_condo; }

    // The buttons.
    void okClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    FormSubs& m_hub;
    void Load();
    void modeClicked();
    void errorBox(const QString& tag, int step);

    QPlainTextEdit* m_legal;
    QRadioButton* m_plat;
    QRadioButton* m_condo;
    bool m_formActivated = false;
    QString m_priorLegal;
    bool m_freeFormWarning = false;
    bool m_okPressed = false;
};

}  // namespace brindle
