#pragma once
// frmHud1P2B: lines 1100 (title charges, picture 8), 1200 and 1300
// (picture 9).
//
// Line 1108 follows the amounts charged for the lender's and the owner's
// title policies (lines 1109 and 1110), each in the column the Hud Options
// charge it to (read at every change; a HUD-1A charges both to the buyer);
// an amount typed on line 1108 itself is balanced against them.
//
// Lines 1201 to 1203 hold items (recording fees, city and state stamps):
// a column typed against the items is balanced (a warning, or a question
// that adjusts the other column); an item changed on a balanced line
// spreads the line again by the charge-to choices of its worksheet. The
// stamp lines ask before a worksheet's result is typed over
// (ConfirmStampsOverride). Line 1305 may carry the totals of the 1500
// section (chkAddList).
#include "statement/screens/PageTwoForm.h"

namespace brindle::ledra {

class frmHud1P2B : public PageTwoForm {
    Q_OBJECT

public:
    explicit frmHud1P2B(QWidget* parent = nullptr);

    Q_INVOKABLE void ztTextRight_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztTextBX_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztTextSX_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztPOC_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void chkAddList_Click();

    // CALCULATE: the worksheet of the focused box.
    Q_INVOKABLE void OpenCalculationWorksheet(bool& Cancel);
    void CalculateRoutine(bool& Cancel) override { OpenCalculationWorksheet(Cancel); }

    // What the stamps guard answered (the "Worksheet In Use" question of a
    // stamps line): the user cancelled (the box and OldVal are back at the
    // old text), overrode the worksheet, completed the shown worksheet
    // (which wrote the line), or the worksheet was not in use.
    enum StampsGuard { StampsCancelled = 0, StampsOverridden = 1, StampsWorksheetShown = 2, StampsNotInUse = 3 };
    // The stamps guard of a box of lines 1202 to 1205 with its old text;
    // `result` is preset to StampsNotInUse by the caller.
    virtual void ConfirmStampsOverride(QWidget* box, QString& oldText, int& result);

protected:
    void activateOwn() override;
    // A title policy's cost works line 1108.
    QHash<QString, Currency> figuresWorkedBy(QWidget* box, const QString& text, bool& percentage) override;

private:
    // What line 1108 takes (field -> amount) when the cost of the policy
    // named `name` (the lender's or the owner's) is `cost`: both policies
    // charged to one party, their sum in its column and nothing in the
    // other; else this policy's cost in its own column.
    static QHash<QString, Currency> line1108Of(const QString& name, Currency cost);
    void columnLeft(QWidget* box, bool buyerColumn, int Index, bool& Cancel);
    void line1108(bool buyerColumn, Currency entered);
    void itemisedColumn(int line, bool buyerColumn, Currency entered, QWidget* box, QString& oldText, bool& Cancel);
    void itemChanged(QWidget* box, const QString& oldText, bool& Cancel);
    // Runs the stamps guard; True when the handler is to go on, with
    // Cancel set when the user cancelled.
    bool stampsGuard(QWidget* box, QString& oldText, bool& Cancel);
    void RecomputeLine1201();
    void RecomputeStampLine(int line, QWidget* itemBox);
};

}  // namespace brindle::ledra
