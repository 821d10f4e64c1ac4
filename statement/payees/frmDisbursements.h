#pragma once
// The "Receipts and Disbursements" window: the worksheet (DisbursementsWorksheet)
// on screen. The grid is built when the window is first shown; the user
// ticks PAY boxes, enters the net loan proceeds, recalculates, regenerates,
// prints, and opens the QuickBooks transfer. Save Changes stores the marks
// and the window's boxes with the statement and closes (a failed store
// keeps the window open and the statement as it was); Cancel and the close
// box store nothing (after a Regenerate they put back what was stored at
// opening).
//
// The transfer window works on this window while it is open: its Checks and
// Deposits, its hidden posting boxes, SaveQB and SaveData.
#include "statement/dialogs/StatementDialog.h"
#include "statement/payees/DisbursementsWorksheet.h"

#include <QPointer>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brindle {
class FlexGridView;
class PrintDocument;
}

namespace brindle::ledra {

class frmDisbursements;

// The key filter of the grid's cell editor.
class clsVsFlexGrid {
public:
    QObject* Subs = nullptr;
    frmDisbursements* MyForm = nullptr;
    void KeyPress(int& KeyAscii);
};

class frmDisbursements : public StatementDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* HudForm READ HudForm WRITE setHudForm)

public:
    explicit frmDisbursements(QWidget* parent = nullptr);
    ~frmDisbursements() override;

    QObject* HudForm() const { return m_hudForm; }
    void setHudForm(QObject* form) { m_hudForm = form; }

    DisbursementsWorksheet& worksheet() { return m_ws; }
    CollectionPtr Checks() const { return m_ws.Checks; }
    CollectionPtr Deposits() const { return m_ws.Deposits; }
    int MissingPayeeCount() const { return m_ws.MissingPayeeCount; }

    // Stores the marks and the window's boxes (with the posting boxes as
    // they are now); False when it failed.
    bool SaveData(bool OutsideForm);
    // The same, then File > Save; asks first unless OutsideForm. False when
    // not asked to, or the store or the file save failed.
    bool SaveQB(bool OutsideForm);

    // The loan proceeds box's events (its field handlers).
    Q_INVOKABLE void ztTextRight_GotFocus(int Index);
    Q_INVOKABLE void ztTextRight_LostFocus(int Index);
    Q_INVOKABLE void ztTextRight_Validate(int Index, bool& Cancel);

    void OKButton_Click();
    void CancelButton_Click();
    void cmdRecalc_Click();
    void cmdRegenerate_Click();
    void cmdQB_Click();
    void mnuPrint_Click();
    void mnuCollapse_Click();
    void mnuExpand_Click();

    void done(int result) override;

    FlexGridView* fg = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* cmdRegenerate = nullptr;
    QPushButton* cmdQB = nullptr;
    QPushButton* CancelButton = nullptr;
    ElasticOne* elBalanceFrame0 = nullptr;
    QWidget* ztTextRight0 = nullptr;  // "Loan Proceeds"
    QPushButton* cmdRecalc = nullptr;
    std::array<QLabel*, 3> lblRecap{};
    std::array<QLabel*, 3> lblRecapAmount{};
    QLabel* lblInBalance = nullptr;
    QWidget* ztLastQBPostingTime = nullptr;
    QWidget* ztQbPosting = nullptr;
    ElasticOne* elStatus = nullptr;
    QLineEdit* txtAssignedAccountQB = nullptr;
    QLineEdit* txtErrorMessage = nullptr;
    QLabel* lblMaxFGWidthPos = nullptr;
    PrintDocument* VSPrinter1 = nullptr;
    clsVsFlexGrid GridEditor;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void formActivate();
    void showModel();
    void fitGridWidth();
    void takeBoxes();
    bool hasLoanRow();
    void proceedsKeyPress(qint16& KeyAscii);

    DisbursementsWorksheet m_ws;
    QPointer<QObject> m_hudForm;
};

}  // namespace brindle::ledra
