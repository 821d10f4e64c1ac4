#pragma once
// The payoff worksheet ("Compute Loan Payoff") of one payoff box: the
// lender's payoff amount as of its due date, adjusted for per diem interest
// and a late charge up to the day the lender receives the payoff (the
// disbursement date plus the mailing days). The arithmetic is
// PayoffWorksheet.h; the stored payoffs are recomputed without this window
// (RecomputeStoredPayoffs).
//
// OK writes the total into the box, the inputs into its PayoffInfo and the
// statement value "PayoffInfo", and refreshes the totals as the window
// closes; Cancel and the close box change nothing and tell the box's form
// that the calculation was cancelled. Typing marks nothing changed.
#include "statement/calc/PayoffWorksheet.h"
#include "statement/dialogs/WorksheetDialog.h"

#include <QPointer>

class QCheckBox;
class QLabel;

namespace brindle::ledra {

class dlgPayoff : public WorksheetDialog {
    Q_OBJECT

public:
    // The worksheet of `box` (a payoff box of a statement form), starting
    // from its PayoffInfo.
    explicit dlgPayoff(QWidget* box, QWidget* parent = nullptr);

    // Captions the window after its line.
    void Form_Activate();
    void OKButton_Click();
    void cmdSetDefaultMailDays_Click();
    // Shows the total of the entries as they stand.
    void RefreshTotal();

    QWidget* ztBasis = nullptr;
    MaskEdBox* medAsOfDate = nullptr;
    QWidget* ztPerDiem = nullptr;
    MaskEdBox* medLateChargeDate = nullptr;
    QWidget* ztLateCharge = nullptr;
    QWidget* ztMailDays = nullptr;
    QPushButton* cmdSetDefaultMailDays = nullptr;
    QWidget* ztTotalPayoff = nullptr;
    QWidget* ztDisburseDate = nullptr;
    QLabel* lblReceiptDate = nullptr;
    QCheckBox* chkAllowNegativeInterest = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* Label1 = nullptr;
    ElasticOne* elStatus = nullptr;

    void done(int result) override;

protected:
    void entriesChanged() override { RefreshTotal(); }
    // The total, written into the payoff box's line.
    QHash<QString, Currency> figuresWorked() const override;
    void activated() override { Form_Activate(); }

private:
    PayoffInputs entries() const;
    QLabel* label(const char* text, const QRectF& twips);

    QPointer<QWidget> m_box;
    QString m_payoffInfo;
    bool m_accepted = false;
};

}  // namespace brindle::ledra
