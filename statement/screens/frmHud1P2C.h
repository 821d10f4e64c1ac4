#pragma once
// frmHud1P2C: lines 900 and 1000 (picture 7): advances and reserves with the lender.
//
// Line 901 is the interest prepaid from the loan's first day to the first
// day of the next month: two date boxes (typed, by the calendar, or by
// "901: Enter dates (auto)" from the disbursement date) and the daily
// interest; every accepted change of them computes line 901 again. A split
// of line 901 between the columns is checked against that interest.
//
// The reserves of lines 1001 to 1008 are months times a monthly amount,
// put in the buyer's column; a split typed into the columns is checked
// against it. An "Aggregate" adjustment on line 1008 is always a credit.
#include "statement/screens/DesignSheet.h"
#include "statement/screens/PageTwoForm.h"

#include <QPointer>

class QPushButton;

namespace brindle {
class MaskEdBox;
}

namespace brindle::ledra {

class frmHud1P2C : public PageTwoForm {
    Q_OBJECT
    // The date box the calendar writes into: the date box that last had
    // the focus, until the calendar returns.
    Q_PROPERTY(QObject* TextBoxGetsDate READ TextBoxGetsDate WRITE setTextBoxGetsDate)
    // True from a press on the calendar button to its click, so that the
    // date box's losing the focus leaves the button in sight.
    Q_PROPERTY(bool cmdGetDateMouseDown READ cmdGetDateMouseDown WRITE setcmdGetDateMouseDown)

public:
    explicit frmHud1P2C(QWidget* parent = nullptr);

    // CALCULATE: the worksheet of the focused box.
    Q_INVOKABLE void OpenCalculationWorksheet(bool& Cancel);
    void CalculateRoutine(bool& Cancel) override { OpenCalculationWorksheet(Cancel); }

    // The two columns of a line left with a new amount (at most
    // 9,999,999.99): line 901 checked against the interest of its dates,
    // a reserve line against its months times its monthly amount, then the
    // totals.
    Q_INVOKABLE void ztTextBX_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztTextSX_Validate(int Index, bool& Cancel);
    // An amount paid outside closing: at most 9,999,999.99; no totals.
    Q_INVOKABLE void ztPOC_Validate(int Index, bool& Cancel);
    // The months (no limit) and the monthly amount (at most 999,999.99) of
    // a reserve line: the line again (UpdateEscrowLine).
    Q_INVOKABLE void ztMonthlyEscrow_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztMonthsEscrowed_Validate(int Index, bool& Cancel);
    // Months times the monthly amount into the buyer's column (an
    // "Aggregate" line 1008 as a credit), "0.00" to the seller's and the
    // totals; nothing while either is 0.
    void UpdateEscrowLine(int line);
    // A reserve's months or monthly amount `b` left with a checked entry:
    // the line worked again, or the refusal of one that would carry a
    // figure past the limit (`held` back in the box, Cancel set).
    void reserveLeft(QWidget* b, const QString& held, int line, bool& Cancel);

    // The daily interest left with a new value: the "Worksheet In Use"
    // guard, then shown with four decimals, line 901 and the totals.
    Q_INVOKABLE void ztTextRight_Validate(int Index, bool& Cancel);
    // The daily interest works line 901 over the days of its dates.
    QHash<QString, Currency> figuresWorkedBy(QWidget* box, const QString& text, bool& percentage) override;

    // Line 901's dates: a changed date is completed with this year,
    // checked, and line 901 computed again.
    Q_INVOKABLE void medAdvanceInterestDate_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void MedAdvanceInterestDateValidate(QObject* MyDateBox, bool& Cancel);
    // "901: Enter dates (auto)": from the disbursement date to the first
    // day of the next month.
    Q_INVOKABLE void cmdPrepaidInterestDates_Click();
    // The calendar for the date box that has the focus.
    Q_INVOKABLE void cmdGetDate_Click(int Index);

    QObject* TextBoxGetsDate() const { return m_textBoxGetsDate; }
    void setTextBoxGetsDate(QObject* box) { m_textBoxGetsDate = box; }
    bool cmdGetDateMouseDown() const { return m_calendarMouseDown; }
    void setcmdGetDateMouseDown(bool value) { m_calendarMouseDown = value; }

    MaskEdBox* interestDate(int index) const { return m_interestDates[index]; }
    QPushButton* cmdGetDate() const { return m_cmdGetDate; }
    QPushButton* cmdPrepaidInterestDates() const { return m_autoDates; }

protected:
    void activateOwn() override;

private:
    void columnLeft(QWidget* box, bool buyerColumn, int line, bool& Cancel);
    void balanceLine901(bool buyerColumn, Currency entered);
    void balanceReserve(QWidget* box, bool buyerColumn, int line);
    // Line 901 computed from the dates and the daily interest and written,
    // then the totals.
    void recomputeLine901();
    // True, once said, when the daily interest over these dates would work
    // line 901 or a total past what an amount box takes.
    bool line901Refused(const QString& fromDate, const QString& toDate);
    // A date box changed: the file is changed, and a date the calendar
    // wrote is checked at once.
    void interestDateChanged(MaskEdBox* box);

    MaskEdBox* m_interestDates[2] = {};
    QPushButton* m_cmdGetDate = nullptr;
    QPushButton* m_autoDates = nullptr;
    QPointer<QObject> m_textBoxGetsDate;
    bool m_calendarMouseDown = false;
    // True while the calendar writes its date into a box.
    bool m_calendarWriting = false;
};

}  // namespace brindle::ledra
