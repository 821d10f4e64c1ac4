#pragma once
// What the calculation worksheets without date boxes (prepaid interest,
// recording charges, stamps and taxes) share beyond the worksheets' frame
// (WorksheetDialog.h: their boxes' events, focus and validation): the
// statement form that opened them (HudForm), told through its
// ModalCalculationCancelled when the worksheet closes without OK (Cancel,
// Escape or the close box alike); OK and Cancel; the cost information and
// the payee; and the showing and taking back of a worksheet model's values.
#include "statement/dialogs/WorksheetDialog.h"

#include <QPointer>

class QPushButton;

namespace brindle::ledra {

class WorksheetValues;

class CalculationWorksheet : public WorksheetDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* HudForm READ HudForm WRITE setHudForm)

public:
    QObject* HudForm() const { return m_hudForm.data(); }
    void setHudForm(QObject* form) { m_hudForm = form; }

    // "Edit Cost Info" (0) unlocks the lockable controls; the save button
    // (1) keeps them as the defaults for new files, through the worksheet's
    // values (WorksheetValues, as the setup keeps them), and locks them
    // again.
    void cmdCostInfo_Click(int Index);

    // OK: what the worksheet keeps; only then does it close as accepted.
    virtual void OKButton_Click() = 0;

    ElasticOne* elStatus = nullptr;
    QPushButton* cmdCostInfo[2] = {};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    CalculationWorksheet(const QString& name, const QString& caption, const QSizeF& designTwips, QWidget* parent);

    // A ztTextRight (or, `left`, ztText) box of that style at its design
    // place, known by its own name, its events handed to the field-event
    // handler.
    QWidget* placeBox(ElasticOne* in, const char* name, int boxStyle, const QRectF& twips, bool left = false);
    // The status strip at the foot of a dialog this wide and high.
    void placeStatus(double width, double height);
    // OK (the default button, captioned `okCaption`) and Cancel
    // (placeCancelButton); Escape cancels as well.
    void placeOkCancel(const QString& okCaption, const QRectF& okTwips, const QRectF& cancelTwips);
    // The two cost-information buttons, the save button captioned
    // `saveCaption` and disabled until the user edits; `values` are the
    // worksheet's, which the save takes from the controls and keeps.
    void placeCostInfo(const QString& saveCaption, const QRectF& editTwips, const QRectF& saveTwips,
                       WorksheetValues& values);

    // A number box's text rewritten by the host's number format with that
    // many decimals; Cancel when the host refuses the number.
    void formatNumber(QWidget* box, int places, bool& Cancel);

    // The payee box's validation: a text changed other than in blanks and
    // accepted by the field-event handler marks the payee changed.
    void validatePayee(QWidget* box, bool& Cancel);
    bool payeeChanged() const { return m_payeeChanged; }

    // A box's validation when its text differs from the value it had on
    // entry; nothing by default.
    virtual void validateBox(QWidget* box, bool& Cancel);
    void validateAmount(QWidget* box, bool& Cancel) override { validateBox(box, Cancel); }

    // The model's values into the controls of the same name and index, the
    // handler's change events held meanwhile; and back.
    void showValues(const WorksheetValues& values);
    void takeValues(WorksheetValues& values) const;

    void setStatus(const QString& text);

    void done(int result) override;

private:
    QPointer<QObject> m_hudForm;
    WorksheetValues* m_costValues = nullptr;
    bool m_payeeChanged = false;
};

}  // namespace brindle::ledra
