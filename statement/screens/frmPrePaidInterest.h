#pragma once
// The per-diem worksheet of line 901 ("Line 901 Prepaid Interest -- Per
// Diem Calculation"): the daily interest of the new loan at a yearly rate,
// cut down to 2, 3 or 4 decimals (PrepaidInterest.h). OK keeps the rate and
// the daily interest with the statement and recomputes line 901 from the
// interest dates of frmHud1P2C; Cancel, Escape and the close box keep
// nothing and tell the opening form.
#include "statement/screens/CalculationWorksheet.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace brindle::ledra {

class frmPrePaidInterest : public CalculationWorksheet {
    Q_OBJECT

public:
    explicit frmPrePaidInterest(QWidget* parent = nullptr);

    // The decimals chosen (2, 3 or 4).
    int Decimals() const { return m_decimals; }
    void optRounding_Click(int Index);
    void OKButton_Click() override;

    QWidget* ztLoanAmount = nullptr;
    QLabel* lblLine1 = nullptr;  // lblLine(1)
    QWidget* ztInterestRate = nullptr;
    QWidget* ztDailyInterest = nullptr;
    QRadioButton* optRounding[5] = {};  // elements 2 to 4

protected:
    void validateBox(QWidget* box, bool& Cancel) override;
    void entriesChanged() override { RefreshDailyInterest(); }
    // The daily interest and line 901 over the interest dates.
    QHash<QString, Currency> figuresWorked() const override;

private:
    void RefreshDailyInterest();

    int m_decimals = 4;
};

}  // namespace brindle::ledra
