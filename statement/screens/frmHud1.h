#pragma once
// frmHud1: the general information (picture 0), lines 101 to 112 and 401
// to 412 (pictures 1 and 2) of the statement.
#include "statement/screens/DesignSheet.h"

namespace brindle {
class MaskEdBox;
}

namespace brindle::ledra {

class frmHud1 : public StatementForm {
    Q_OBJECT

public:
    explicit frmHud1(QWidget* parent = nullptr);

    // CALCULATE: the worksheet of the focused field (proration, payoff or
    // instrument).
    Q_INVOKABLE void CalculateActiveField(bool& Cancel);
    void CalculateRoutine(bool& Cancel) override { CalculateActiveField(Cancel); }

    // Runs the library's start-up.
    Q_INVOKABLE void InitializeFormApp();

    // The date boxes: the text at focus time is remembered; a changed date
    // is completed and checked when the box is left.
    Q_INVOKABLE void medSettleDate_GotFocus();
    Q_INVOKABLE void medDisburseDate_GotFocus();
    Q_INVOKABLE void medProrateDate_GotFocus();
    Q_INVOKABLE void medSettleDate_Validate(bool& Cancel);
    Q_INVOKABLE void medDisburseDate_Validate(bool& Cancel);
    Q_INVOKABLE void medProrateDate_Validate(bool& Cancel);

protected:
    // The statement's totals object, made when the statement has none yet,
    // and the totals refreshed, so the form opens on lines 103 and 502 and
    // the cash labels of the statement as it stands.
    void preprocessOwn(bool printTime) override;

private:
    void rememberDate(MaskEdBox* box);
    // True when the box's text changed and was accepted (Cancel False).
    bool acceptDate(MaskEdBox* box, bool& Cancel);

    MaskEdBox* m_settleDate = nullptr;
    MaskEdBox* m_disburseDate = nullptr;
    MaskEdBox* m_prorateDate = nullptr;
};

// The message of a failed page-1 preparation: `what`, the failure that has
// just been caught and the step it failed at.
void ReportPageOnePreparationFailure(const QString& what, int step);

}  // namespace brindle::ledra
