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

    // The boxes left with a new value (PageOneEntry.h): the amounts (L201
    // refits the kept deposits, L202 the loan charges and the daily
    // interest) and the descriptions.
    Q_INVOKABLE void ztTextRight_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztText_Validate(int Index, bool& Cancel);
    // Copies an accepted text into its linked partner (PageOneEntry.h).
    Q_INVOKABLE void TextLinker(QObject* MyActiveControl, bool Cancel);
    // Developer mode: a double click on a description shows its payee.
    Q_INVOKABLE void ztText_DblClick(int Index);

protected:
    // The prorations report to this form and the link states are shown
    // (not at print time), its instrument boxes get their stored types
    // back, and the totals are refreshed.
    void preprocessOwn(bool printTime) override;
};

}  // namespace brindle::ledra
