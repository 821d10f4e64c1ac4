#pragma once
// frmHud1P2D: section 1500, lines 1501 to 1515 (picture 10).
//
// In a HUD-1 the section holds further charges whose column totals are
// carried to line 1305 (frmHud1P2B's chkAddList): every amount accepted
// here switches the carry on, asking first when line 1305 holds the user's
// own entries. In a HUD-1A it holds the disbursements to others: the
// seller's column is shut, the buyer's total enters the cash from the
// borrower, and at most five lines may hold an amount paid outside
// closing, the room the printed form has.
#include "statement/screens/DesignSheet.h"
#include "statement/screens/PageTwoForm.h"

namespace brindle::ledra {

class frmHud1P2D : public PageTwoForm {
    Q_OBJECT

public:
    explicit frmHud1P2D(QWidget* parent = nullptr);

    // CALCULATE: the payoff worksheet of the focused box; a changed amount
    // is carried to line 1305 (CalculateField, CalculateCommand.h).
    Q_INVOKABLE void CalculateActiveBox(bool& Cancel);
    void CalculateRoutine(bool& Cancel) override { CalculateActiveBox(Cancel); }

    // An amount of either column left with a new value (ValidateLineAmount).
    Q_INVOKABLE void ztTextBX_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztTextSX_Validate(int Index, bool& Cancel);
    // An amount paid outside closing: at most 9,999,999.99; in a HUD-1A no
    // sixth positive one.
    Q_INVOKABLE void ztPOC_Validate(int Index, bool& Cancel);

protected:
    // The layout for the statement's kind when it changed, the refresh, and
    // the last seller's box back in the tab order.
    void activateOwn() override;

private:
    // Unchanged: nothing. A payoff the worksheet computed asks "Worksheet
    // In Use" first (ProtectCalculatedValue, PageOneEntry.h); then the
    // amount (at most 9,999,999.99), in a HUD-1 the carry to line 1305
    // (whose "Overwrite Warning" Cancel puts the box's old text back), and
    // the totals.
    void ValidateLineAmount(QWidget* box, bool& Cancel);
};

}  // namespace brindle::ledra
