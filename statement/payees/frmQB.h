#pragma once
// The window "Transfer Receipts and Disbursements to Quickbooks": the two
// account names, the log of the last transfer or roll-back, the post button
// and the six integration controls the QuickBooks link works through. A thin
// window over QbTransfer, which holds its values and runs the transfer; a
// fresh window for each opening, modal over the worksheet. While a transfer
// runs it refuses to close. Its texts name the link in use: the Web
// Connector's keep the instructions for QuickBooks Pro, the local company
// file's name the file; while a request waits for the Web Connector the
// window says so and offers Cancel.
#include "statement/dialogs/StatementDialog.h"
#include "statement/payees/QbTransfer.h"
#include "statement/payees/clsQB.h"

#include <memory>

class QFont;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace brindle::qb {
class QbConnection;
}

namespace brindle::ledra {

class QbWaitPanel;

// The font of the QuickBooks windows' frames and labels: Arial 8.25.
QFont QbWindowFont(bool bold);

class frmQB : public StatementDialog, public QbTransferWindow {
    Q_OBJECT

public:
    // The controls share `connection` (one to the company file the user's
    // setting names when null). The window loads at once.
    frmQB(QbWorksheet& worksheet, const QString& appTitle, const QString& openFileName,
          std::shared_ptr<qb::QbConnection> connection = nullptr, QWidget* parent = nullptr);
    ~frmQB() override;

    QbTransfer& transfer() { return *m_transfer; }
    clsQB& QB() { return m_transfer->QB(); }

    qb::Check& Check1() override;
    qb::Customer& Customer1() override;
    qb::Deposit& Deposit1() override;
    qb::Account& Account1() override;
    qb::ObjSearch& ObjSearch1() override;
    qb::Vendor& Vendor1() override;
    QbProgressBar& PBar() override;

    // The click of "Post Checks and Deposits to QuickBooks".
    void cmdPost_Click();

    QLabel* Label4[2] = {};
    QLabel* lblFireWall = nullptr;
    QLineEdit* txtBankAccount = nullptr;
    QLineEdit* txtAssignedAccount = nullptr;
    QPushButton* cmdPost = nullptr;
    QPlainTextEdit* txtErrorMessage = nullptr;
    QPushButton* cmdRollback[2] = {};
    QPushButton* cmdClose = nullptr;
    QProgressBar* PBarControl = nullptr;
    // The link in use, and in its place the wait for the Web Connector.
    QLabel* lblLink = nullptr;
    QbWaitPanel* waitPanel = nullptr;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Controls;
    class Bar;
    void showValues();

    std::unique_ptr<Controls> m_controls;
    std::unique_ptr<Bar> m_bar;
    std::unique_ptr<QbTransfer> m_transfer;
};

}  // namespace brindle::ledra
