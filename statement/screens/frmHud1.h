#pragma once
// frmHud1: the general information (picture 0), lines 101 to 112 and 401
// to 412 (pictures 1 and 2) of the statement.
//
// Picture 0 carries the parties, the numbers, the property, the type of
// loan, the three statement dates with their calendar button and the
// HUD-1A switch chkRefi with the refinance loan amount L1600. Pictures 1 and
// 2 carry the gross amounts of both sides with the link boxes of the
// offsetting lines between them (PageOneEntry.h).
#include "platform/core/Currency.h"
#include "statement/screens/DesignSheet.h"

#include <QHash>
#include <QPointer>

class QCheckBox;
class QPushButton;

namespace brindle {
class MaskEdBox;
}

namespace brindle::ledra {

class frmHud1 : public StatementForm {
    Q_OBJECT
    // The date box the calendar writes into: the date box that last had
    // the focus, until the calendar returns.
    Q_PROPERTY(QObject* TextBoxGetsDate READ TextBoxGetsDate WRITE setTextBoxGetsDate)
    // True from a press on the calendar button to its click, so that the
    // date box's losing the focus leaves the button in sight.
    Q_PROPERTY(bool cmdGetDateMouseDown READ cmdGetDateMouseDown WRITE setcmdGetDateMouseDown)

public:
    explicit frmHud1(QWidget* parent = nullptr);

    // CALCULATE: the worksheet of the focused field (proration, payoff or
    // instrument).
    Q_INVOKABLE void CalculateActiveField(bool& Cancel);
    void CalculateRoutine(bool& Cancel) override { CalculateActiveField(Cancel); }

    // Runs the library's start-up.
    Q_INVOKABLE void InitializeFormApp();

    // The boxes of the form left with a new value (PageOneEntry.h): the
    // amounts of lines 100 and 400 (L101 updates the commissions), the text
    // boxes (a party's address updates its payee), the multi-line property
    // and the refinance loan amount.
    // (Virtual, so that a test form of its own answers the calls by name.)
    Q_INVOKABLE virtual void ztTextRight_Validate(int Index, bool& Cancel);
    Q_INVOKABLE virtual void ztText_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztTextRightMulti_Validate(int Index, bool& Cancel);
    // L1600: nothing for an unchanged amount; an amount of 100,000,000 or
    // more refused; then lines 801 and 802 and the daily interest follow
    // the new loan (PageOneFollowUps.h), the stamps and the totals.
    Q_INVOKABLE void ztLoanAmountRefi_Validate(int Index, bool& Cancel);
    // Copies an accepted text into its linked partner (PageOneEntry.h).
    Q_INVOKABLE void TextLinker(QObject* MyActiveControl, bool Cancel);

    // The date boxes: a changed date is completed with the year, checked,
    // and carried to the dates and amounts that follow it.
    Q_INVOKABLE void medSettleDate_Validate(bool& Cancel);
    Q_INVOKABLE void medDisburseDate_Validate(bool& Cancel);
    Q_INVOKABLE void medProrateDate_Validate(bool& Cancel);
    Q_INVOKABLE void MedSettleDateValidate(QObject* MyDateBox, bool& Cancel);
    Q_INVOKABLE void MedDisburseDateValidate(QObject* MyDateBox, bool& Cancel);
    Q_INVOKABLE void MedProrateDateValidate(QObject* MyDateBox, bool& Cancel);
    // The calendar for the date box that has the focus.
    Q_INVOKABLE void cmdGetDate_Click(int Index);

    // The HUD-1 / HUD-1A switch: a change of chkRefi's value, by the user
    // or by the host's fill of a stored statement.
    Q_INVOKABLE void chkRefi_Click();
    Q_INVOKABLE void chkRefi_KeyPress(qint16& KeyAscii);
    Q_INVOKABLE void optLoanType_Click(int Index);

    // Every stored payoff recomputed for the disbursement date, in the
    // stored order; nothing before the form's first activation.
    void RecalculatePayoffs();

    // Developer mode: a double click on a text box shows the open file's
    // name, on an amount box the payee of its field.
    Q_INVOKABLE void ztText_DblClick(int Index);
    Q_INVOKABLE void ztTextRight_DblClick(int Index);

    QObject* TextBoxGetsDate() const { return m_textBoxGetsDate; }
    void setTextBoxGetsDate(QObject* box) { m_textBoxGetsDate = box; }
    bool cmdGetDateMouseDown() const { return m_calendarMouseDown; }
    void setcmdGetDateMouseDown(bool value) { m_calendarMouseDown = value; }
    // The stamp lines wait for the form's preparation to end: the switch
    // to HUD-1A emptied L202 while the statement was being filled.
    bool StampsPending() const { return m_stampsPending; }

    QCheckBox* chkRefi() const { return m_chkRefi; }
    QPushButton* cmdGetDate() const { return m_cmdGetDate; }

protected:
    // The prorations and the link states (not at print time), then the
    // stamp types, the totals with the payee lists, and the totals
    // refreshed.
    void preprocessOwn(bool printTime) override;
    // The form is laid out for the statement's kind once after each load
    // and whenever the kind changed since.
    void activateOwn() override;

private:
    void switchToHud1();
    void switchToHud1A();
    // Sets chkRefi's value without running the switch.
    void setRefiQuietly(int value);
    void linkClicked(int line);
    // The text validation of a date box leaving with a changed text: True
    // when it now holds an accepted date (or nothing).
    bool acceptDate(QObject* box, bool& Cancel);
    // Line 901's first date follows a moved date (`before`: the date it
    // held): moved and recomputed when it held that date, else the
    // "not updated" message.
    void followInterestStart(const QString& before, const QString& start);
    // What a statement date moves with it: the prorations re-dated from
    // `prorateFrom` to `prorateTo` (both set and different), every stored
    // payoff worked to the disbursement date `disbursement` (when set), line
    // 901's start followed from `interestBefore` to `interestStart` (when
    // set and it follows).
    struct DateMove {
        QString prorateTo, prorateFrom;
        QString disbursement;
        QString interestBefore, interestStart;
    };
    // The figures `move` would write (field name -> amount), writing nothing.
    QHash<QString, Currency> figuresMovedBy(const DateMove& move) const;
    // True when `move` would work a proration, a payoff, line 901 or a total
    // they feed past the limit; the refusal is then said, the date box
    // `box` given back `held` and Cancel set.
    bool dateMoveRefused(MaskEdBox* box, const QString& held, const DateMove& move, bool& Cancel);

    MaskEdBox* m_settleDate = nullptr;
    MaskEdBox* m_disburseDate = nullptr;
    MaskEdBox* m_prorateDate = nullptr;
    QPushButton* m_cmdGetDate = nullptr;
    QCheckBox* m_chkRefi = nullptr;
    QPointer<QObject> m_textBoxGetsDate;
    bool m_calendarMouseDown = false;
    bool m_stampsPending = false;
    bool m_switchGuard = false;
};

// The message of a failed page-1 preparation: `what`, the failure that has
// just been caught and the step it failed at.
void ReportPageOnePreparationFailure(const QString& what, int step);

}  // namespace brindle::ledra
