#pragma once
// The HUD-1A cash adjustment window ("Adjust Cash To/From Borrower"): the
// net cash of line 303 split between line 1601 (cash from the borrower) and
// line 1604 (disbursed to the borrower). What it shows and keeps is the
// CashAdjustment model (statement/calc/CashAdjustment.h), loaded when the
// window is made. Typing in it marks nothing changed; Save stores the split
// with the statement, Cancel and the close box store nothing.
#include "statement/calc/CashAdjustment.h"
#include "statement/dialogs/StatementDialog.h"

#include <QString>

class QLabel;
class QPushButton;

namespace brindle::ledra {

class frmCash : public StatementDialog {
    Q_OBJECT

public:
    explicit frmCash(QWidget* parent = nullptr);

    const CashAdjustment& model() const { return m_model; }

    // The amount boxes' focus and validation, called by the field router and
    // handed to the window's field-event handler: a changed amount is
    // formatted there, then the other line follows, or the amount is refused
    // and keeps the focus.
    Q_INVOKABLE void ztL1601Display_GotFocus();
    Q_INVOKABLE void ztL1604Display_GotFocus();
    Q_INVOKABLE void ztL1601Display_LostFocus();
    Q_INVOKABLE void ztL1604Display_LostFocus();
    Q_INVOKABLE void ztL1601Display_Validate(bool& Cancel);
    Q_INVOKABLE void ztL1604Display_Validate(bool& Cancel);

    void cmdReset_Click();
    void OKButton_Click();

    QLabel* Label1 = nullptr;
    QLabel* lblLine7 = nullptr;  // lblLine(7)
    QLabel* lblLine9 = nullptr;  // lblLine(9)
    QWidget* ztL1601Display = nullptr;
    QWidget* ztL1604Display = nullptr;
    QLabel* lblNetCash = nullptr;
    QWidget* ztL303 = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    ElasticOne* elStatus = nullptr;

private:
    void showModel();
    void showNetCash();
    void validateAmount(QWidget* box, bool is1601, bool& Cancel);
    void setStatus(const QString& text);

    CashAdjustment m_model;
};

}  // namespace brindle::ledra
