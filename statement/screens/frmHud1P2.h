#pragma once
// frmHud1P2: lines 700 (the sales commission, picture 5) and 800 (loan
// charges, picture 6).
//
// Line 700: a broker's percent of the sales price (L101) becomes the
// broker's amount, a typed amount drops the percent; after either the
// commission summary, line 703 and the retained parts of the deposit
// (L201, broker 1 served first) follow. A figure typed on line 703 is
// balanced against the brokers' total. A broker's retained box opens with
// its check box and is held to what the deposit and the commission allow.
// A double click on the summary's percent arms ")", which switches the
// entry of the total percent on or off (never saved).
//
// Line 800: a percent of the new loan (LoanAmountField) charges lines 801
// and 802 to the buyer; the columns and the amount paid outside closing of
// those lines are checked against the fee, which is only reported ("Out of
// Balance"), never refused.
#include "statement/screens/PageTwoForm.h"

namespace brindle::ledra {

class frmHud1P2 : public PageTwoForm {
    Q_OBJECT

public:
    explicit frmHud1P2(QWidget* parent = nullptr);

    Q_INVOKABLE virtual void ztTextRight_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztTextBX_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztTextSX_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztPOC_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztCommissionRetained_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void chkRetainedCommission_Click(int Index);

    // CALCULATE: the worksheet of the focused box.
    Q_INVOKABLE void OpenCalculationWorksheet(bool& Cancel);
    void CalculateRoutine(bool& Cancel) override { OpenCalculationWorksheet(Cancel); }

    bool totalPercentMode() const { return m_totalPercentMode; }

protected:
    // A fee's percent works its line (801, 802); a broker's percent the
    // broker's share, line 703 and the commission total.
    QHash<QString, Currency> figuresWorkedBy(QWidget* box, const QString& text, bool& percentage) override;
    void preprocessOwn(bool printTime) override;
    void activateOwn() override { layoutAndRefresh(); }

private:
    // A column of lines 801 to 811 left.
    void columnLeft(int Index, bool buyerColumn, bool& Cancel);
    void commissionRefresh();
    void balanceLine703(const QString& edited);
    // The columns of line 801 or 802 after one of them changed to `entered`.
    void balanceLoanCharge(int line, bool buyerColumn, Currency entered);
    void loanChargePercent(int line);
    void onTotalPercentKey(qint16& KeyAscii);
    void setTotalPercentMode(bool on);
    void totalPercentChanged();

    bool m_totalPercentArmed = false;
    // What the total percent box last took: a key that would make it a
    // percentage the page refuses, or a commission past what an amount box
    // takes, is undone, so the total never carries it.
    QString m_totalPercentTaken;
    bool m_totalPercentMode = false;
};

// The fee of line 801 or 802: the loan amount times the percent, exact to
// four decimals (half to even), as the column checks compare it.
Currency LoanChargeFee(int line);

}  // namespace brindle::ledra
