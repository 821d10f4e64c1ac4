#pragma once
// frmHud1B: lines 201 to 219 and 501 to 519 of the statement (pictures 3
// and 4) and the hidden stores of the payee lists and worksheets.
#include "statement/screens/DesignSheet.h"

namespace brindle::ledra {

class frmHud1B : public StatementForm {
    Q_OBJECT

public:
    explicit frmHud1B(QWidget* parent = nullptr);

    // CALCULATE: the worksheet of the focused field (proration, payoff or
    // instrument).
    Q_INVOKABLE void CalculateActiveField(bool& Cancel);
    void CalculateRoutine(bool& Cancel) override { CalculateActiveField(Cancel); }

    // Runs the library's start-up.
    Q_INVOKABLE void InitializeFormApp();

protected:
    // The prorations report to this form (not at print time), and its
    // instrument boxes get their stored types back.
    void preprocessOwn(bool printTime) override;
};

}  // namespace brindle::ledra
