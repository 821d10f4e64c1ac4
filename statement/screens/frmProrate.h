#pragma once
// The proration worksheet ("Prorate") of one page-1 line: the amount for
// the full period, the period, the two dates and the through-date rule give
// the prorated amount, the per diem and the days charged
// (ProrationWorksheet.h). Accept writes the amount into the line, stores the
// proration and the file's rule and refreshes the totals; Cancel and the
// close box change nothing and report the cancel to the form that holds the
// prorations (clsProrate::HudForm). Typing marks nothing changed.
//
// A stored proration reopens on its own dates; a new one starts from the
// statement's proration date on "Annual", which sets the far date to the
// period's boundary. A period chosen by the user moves the far date too.
#include "statement/calc/clsProrate.h"
#include "statement/dialogs/WorksheetDialog.h"

class QLabel;
class QListWidget;
class QRadioButton;

namespace brindle::ledra {

class frmProrate : public WorksheetDialog {
    Q_OBJECT

public:
    // The worksheet for the current proration of `prorate`.
    explicit frmProrate(clsProrate& prorate, QWidget* parent = nullptr);

    // The activation: the focus to the amount box, and the advice once when
    // the statement has no proration date.
    void Form_Activate();
    void OKButton_Click();
    void cmdSetDefaultThroughDate_Click();

    QLabel* lblType = nullptr;
    QLabel* lblLine = nullptr;
    QLabel* lblChargeTo = nullptr;
    QLabel* lblPeriod = nullptr;
    QListWidget* lstPeriod = nullptr;
    MaskEdBox* medFromDate = nullptr;
    MaskEdBox* medToDate = nullptr;
    QLabel* lblFrom = nullptr;
    QLabel* lblTo = nullptr;
    QLabel* Label1 = nullptr;  // Label1(2)
    QWidget* ztBaseAmount = nullptr;
    QLabel* lblAmountChargedTo = nullptr;
    QLabel* lblProratedAmount = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblPerDiem = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblNumberOfDays = nullptr;
    QRadioButton* optThrough[2] = {};
    QPushButton* cmdSetDefaultThroughDate = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    ElasticOne* elStatus = nullptr;

    void done(int result) override;

protected:
    void entriesChanged() override { recalculate(); }
    // The prorated amount OK would write into the line.
    QHash<QString, Currency> figuresWorked() const override;
    // The same, with the other stored prorations re-prorated under the
    // chosen rule when `ruleChanged`.
    QHash<QString, Currency> figuresWorkedUnder(bool ruleChanged) const;
    void activated() override { Form_Activate(); }

private:
    void load();
    void recalculate();
    void periodChosen(int row);
    void throughClicked(int index);
    int selectedPeriod() const;
    ThroughRule chosenRule() const;
    MaskEdBox* anchorBox() const;
    MaskEdBox* farBox() const;

    clsProrate& m_prorate;
    int m_type = 0;
    bool m_accepted = false;
    bool m_showAdvice = false;
    bool m_ruleChanged = false;
    bool m_optionGuard = false;
    // The list is being set by the worksheet itself, not by the user.
    bool m_settingPeriod = false;
};

}  // namespace brindle::ledra
