/*
 * Builds the QuickBooks transfer window and joins its boxes, buttons and progress bar to the
 * QbTransfer that does the posting. The constructor lays out the widgets, words the labels for the
 * link in use, and then creates the transfer, which reaches the integration controls and the bar
 * through this window. A click on Post copies the account names into the transfer, runs it, and
 * copies its values back into the boxes; the roll-back buttons open the other window and then
 * refresh the boxes the same way. While the transfer is busy, Post does nothing and closing
 * cancels the wait for QuickBooks instead.
 */
#include "statement/payees/frmQB.h"

#include "platform/controls/BoxKind.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbLinkWait.h"
#include "platform/quickbooks/QbControls.h"
#include "statement/payees/QbWaitPanel.h"
#include "statement/payees/frmRollback.h"

#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace brindle::ledra {

namespace {

// Design sizes are in twips. frmRollback.cpp writes 11910 out again to work out how much wider its
// own window is, so a change here does not reach it.
constexpr double kFrmQbWidth = 11910;
// Taller than the first design by the room the wait's texts take when they
// wrap (its status line included).
constexpr double kFrmQbHeight = 8070;
// Starting at 6630, this height ends at 7680, 90 twips above the progress bar, whose top is at
// 8070 - 300 = 7770.
constexpr double kFrmQbWaitHeight = 1050;

// The label belongs to `in` as its Qt parent, so callers may drop the returned pointer. An index
// of -1 means the label gets no Index property.
QLabel* frmQbLabel(ElasticOne* in, const char* name, const QString& text, const QRectF& twips, bool bordered,
                   int index = -1) {
    auto* l = new QLabel(text, in);
    l->setObjectName(QString::fromLatin1(name));
    // Several controls share one object name (Label3, Label4, cmdRollback); the Index property
    // tells them apart.
    if (index >= 0) l->setProperty("Index", index);
    l->setWordWrap(true);
    // A label without a border keeps the font it inherits unless the caller sets one, as the two
    // account headings do.
    if (bordered) {
        l->setFrameShape(QFrame::Box);
        l->setFont(QbWindowFont(false));
    }
    in->setDesignRect(l, twips);
    return l;
}

// The frame is a sibling of the controls drawn inside it, not their parent: moving it leaves them
// where they are. It has to be created before them, since Qt stacks later siblings on top.
QGroupBox* frmQbFrame(ElasticOne* in, const QString& caption, const QRectF& twips) {
    auto* g = new QGroupBox(caption, in);
    g->setFont(QbWindowFont(true));
    in->setDesignRect(g, twips);
    return g;
}

}  // namespace

QFont QbWindowFont(bool bold) {
    QFont f(QStringLiteral("Arial"));
    // The size is fractional, so it needs setPointSizeF; setPointSize takes whole points.
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

// Defined here so that the header needs just the forward declaration. All six are built on the
// same connection, which is why the constructor can ask the account control alone about the link.
struct frmQB::Controls {
    explicit Controls(const std::shared_ptr<qb::QbConnection>& c)
        : check(c), customer(c), deposit(c), account(c), search(c), vendor(c) {}
    qb::Check check;
    qb::Customer customer;
    qb::Deposit deposit;
    qb::Account account;
    qb::ObjSearch search;
    qb::Vendor vendor;
};

// The progress bar as the posting moves it: the value in hundredths, the
// control showing whole steps and repainted at once (no events are processed
// while a transfer runs).
class frmQB::Bar final : public QbProgressBar {
public:
    // The QProgressBar is borrowed: its Qt parent deletes it, not this wrapper.
    explicit Bar(QProgressBar* bar) : m_bar(bar) {}
    Currency Value() const override { return m_value; }
    void setValue(Currency value) override {
        // The exact value is kept beside the control's rounded one. 12.75 is 1275 cents and shows
        // as 12, yet Value() still gives 12.75, so a caller adding fractions to it loses none.
        m_value = value;
        m_bar->setValue(int(value.cents() / 100));
        m_bar->repaint();
    }
    Currency Max() const override { return m_max; }
    // Qt ignores a value beyond the control's maximum, so a larger maximum must be set before the
    // values that need it. A maximum below 1.00 becomes 0 here, which Qt draws as a busy bar when
    // the minimum is 0 too.
    void setMax(Currency max) override {
        m_max = max;
        m_bar->setMaximum(int(max.cents() / 100));
    }

private:
    QProgressBar* m_bar;
    Currency m_value;
    // 10000 cents is 100.00, the same as QProgressBar's default maximum of 100, so the two agree
    // before setMax is first called.
    Currency m_max = Currency::fromCents(10000);
};

frmQB::frmQB(QbWorksheet& worksheet, const QString& appTitle, const QString& openFileName,
             std::shared_ptr<qb::QbConnection> connection, QWidget* parent)
    : StatementDialog(QStringLiteral("frmQB"), QStringLiteral("Transfer Receipts and Disbursements to Quickbooks"),
                      QSizeF(kFrmQbWidth, kFrmQbHeight), parent),
      m_controls(std::make_unique<Controls>(connection ? connection : std::make_shared<qb::QbConnection>(appTitle))) {
    frmQbFrame(ElasticOne1, QStringLiteral("General Information"), QRectF(120, 60, 11655, 1500));
    // Left empty for now: its text depends on the link, which is asked for further down.
    Label4[1] = frmQbLabel(ElasticOne1, "Label4", {}, QRectF(240, 300, 3735, 1140), true, 1);
    Label4[0] = frmQbLabel(ElasticOne1, "Label4",
                           QStringLiteral("Within QuickBooks you must have open the Company Account to which you want "
                                          "to post the checks and deposits."),
                           QRectF(4080, 300, 3735, 1140), true, 0);
    lblFireWall = frmQbLabel(ElasticOne1, "lblFireWall",
                             QStringLiteral("If prompted by QuickBooks to allow access, choose \"Yes, This Time\" or for "
                                            "quickest results choose \"Yes, Always\". (It is not necessary for this "
                                            "program to access social security numbers or personal information.)"),
                             QRectF(7920, 300, 3735, 1140), true);

    frmQbFrame(ElasticOne1, QStringLiteral("QuickBooks Account Names"), QRectF(120, 1620, 5895, 4995));
    frmQbLabel(ElasticOne1, "Label3",
               QStringLiteral("This program will create checks and deposits in the specified QuickBooks Bank "
                              "Account, which will be entered as transfers to the specified Settlement Account in "
                              "Quickbooks."),
               QRectF(240, 1860, 5655, 660), false, 2);
    QLabel* bank = frmQbLabel(ElasticOne1, "Label1", QStringLiteral("Bank Account:"), QRectF(240, 2580, 5655, 255), false);
    bank->setFont(QbWindowFont(true));
    txtBankAccount = new QLineEdit(ElasticOne1);
    txtBankAccount->setObjectName(QStringLiteral("txtBankAccount"));
    vbctl::declareBoxKind(txtBankAccount, vbctl::BoxKind::Text);
    ElasticOne1->setDesignRect(txtBankAccount, QRectF(240, 2850, 5655, 315));
    frmQbLabel(ElasticOne1, "Label3",
               QStringLiteral("For the Bank Account, enter an existing QuickBooks Bank account name."),
               QRectF(240, 3210, 5655, 420), false, 1);
    QLabel* settlement =
        frmQbLabel(ElasticOne1, "Label2", QStringLiteral("Settlement Account:"), QRectF(240, 3690, 5655, 255), false);
    settlement->setFont(QbWindowFont(true));
    txtAssignedAccount = new QLineEdit(ElasticOne1);
    txtAssignedAccount->setObjectName(QStringLiteral("txtAssignedAccount"));
    vbctl::declareBoxKind(txtAssignedAccount, vbctl::BoxKind::Text);
    ElasticOne1->setDesignRect(txtAssignedAccount, QRectF(240, 3960, 5655, 315));
    frmQbLabel(ElasticOne1, "lblSettlementAccount",
               QStringLiteral("Enter the name of an empty QuickBooks \"Other Current Liability\" account to associate "
                              "with the settlement deposits and checks; or specify a new account which will be "
                              "created by this program."),
               QRectF(240, 4320, 5655, 855), false);
    cmdPost = new QPushButton(QStringLiteral("Post Checks and Deposits to QuickBooks"), ElasticOne1);
    cmdPost->setObjectName(QStringLiteral("cmdPost"));
    ElasticOne1->setDesignRect(cmdPost, QRectF(240, 5880, 5655, 495));

    frmQbFrame(ElasticOne1, QStringLiteral("Result Log: Last QuickBooks Transfer or Rollback"),
               QRectF(6135, 1620, 5640, 3255));
    txtErrorMessage = new QPlainTextEdit(ElasticOne1);
    txtErrorMessage->setObjectName(QStringLiteral("txtErrorMessage"));
    // Read-only stops the user's typing, while showValues can still write the log. Without a focus
    // policy, Tab and clicks pass the box by.
    txtErrorMessage->setReadOnly(true);
    txtErrorMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtErrorMessage->setFocusPolicy(Qt::NoFocus);
    vbctl::declareBoxKind(txtErrorMessage, vbctl::BoxKind::Text);
    ElasticOne1->setDesignRect(txtErrorMessage, QRectF(6255, 1860, 5400, 2355));
    // The position in cmdRollback matters: the connecting loop below uses the QbRollback mode as
    // the index.
    cmdRollback[1] = new QPushButton(QStringLiteral("View Last QuickBooks Posting"), ElasticOne1);
    cmdRollback[1]->setObjectName(QStringLiteral("cmdRollback"));
    cmdRollback[1]->setProperty("Index", 1);
    ElasticOne1->setDesignRect(cmdRollback[1], QRectF(6255, 4290, 5400, 435));

    frmQbFrame(ElasticOne1, QStringLiteral("Rollback Transactions"), QRectF(6135, 4935, 5640, 1680));
    frmQbLabel(ElasticOne1, "Label5",
               QStringLiteral("If you make revisions to entries in Corvane Brindle after you transferred the entries "
                              "to QuickBooks, you must rollback the prior transfer or manually delete the prior "
                              "QuickBooks entries before re-posting to QuickBooks."),
               QRectF(6255, 5175, 5400, 855), true);
    cmdRollback[0] = new QPushButton(QStringLiteral("Rollback"), ElasticOne1);
    cmdRollback[0]->setObjectName(QStringLiteral("cmdRollback"));
    cmdRollback[0]->setProperty("Index", 0);
    ElasticOne1->setDesignRect(cmdRollback[0], QRectF(6255, 6090, 5400, 435));

    cmdClose = new QPushButton(QStringLiteral("Close"), ElasticOne1);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    ElasticOne1->setDesignRect(cmdClose, QRectF(9855, 6690, 1920, 375));
    PBarControl = new QProgressBar(ElasticOne1);
    PBarControl->setObjectName(QStringLiteral("PBar"));
    PBarControl->setTextVisible(false);
    ElasticOne1->setDesignRect(PBarControl, QRectF(0, kFrmQbHeight - 300, kFrmQbWidth, 300));
    // Must exist before the transfer is created, because PBar() dereferences it.
    m_bar = std::make_unique<Bar>(PBarControl);
    lblLink = frmQbLabel(ElasticOne1, "lblLink", {}, QRectF(120, 6630, 9600, kFrmQbWaitHeight), false);
    lblLink->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    waitPanel = new QbWaitPanel(ElasticOne1);
    ElasticOne1->setDesignRect(waitPanel, QRectF(120, 6630, 9600, kFrmQbWaitHeight));
    // The label and the wait panel occupy the same rectangle, so one is hidden while the other
    // shows. With the label as context object, Qt drops the connection when the label is
    // destroyed.
    connect(waitPanel, &QbWaitPanel::shownChanged, lblLink, [this](bool shown) { lblLink->setVisible(!shown); });

    beginLoad();
    const qb::QbLinkInfo link = m_controls->account.connection().link();
    lblLink->setText(QbLinkText(link.webConnector, link.localPath));
    if (link.webConnector) {
        // QuickBooks runs on another computer, reached through its Web Connector.
        // As many lines as the box holds at either screen size.
        Label4[1]->setText(QStringLiteral("The QuickBooks Web Connector must be running on the QuickBooks computer, "
                                          "with the company file open in QuickBooks Desktop.\n"
                                          "After you click Post, select Corvane Brindle there and click Update "
                                          "Selected."));
    } else {
        // No QuickBooks to open: the company file on this computer.
        Label4[1]->setText(
            (link.localPath.isEmpty()
                 ? QStringLiteral("No company file on this computer is set.")
                 : QStringLiteral("Checks and deposits go to the company file on this computer, %1.")
                       .arg(FileNameOfPath(link.localPath, false))) +
            QStringLiteral("\n\nSet User Preferences (QuickBooks page) chooses where postings go."));
        Label4[0]->setText(QStringLiteral("The company file must hold the Bank Account named below."));
        // No QuickBooks asks for access here: the third box says what a
        // posting does to the file instead.
        lblFireWall->setText(QStringLiteral("Each posting goes into the company file whole or not at all. Rollback "
                                            "removes the last posting from it again."));
    }
    // Created after the controls and the bar, since it is handed this window and may reach both
    // through it.
    m_transfer = std::make_unique<QbTransfer>(worksheet, *this, appTitle);
    // Set before Load, so that box changes reported during loading are shown. It cannot be set
    // earlier, because showValues reads m_transfer.
    m_transfer->setBoxesChanged([this] { showValues(); });
    m_transfer->Load(openFileName);
    m_transfer->QB().setFrmQB(this);

    connect(cmdPost, &QPushButton::clicked, this, &frmQB::cmdPost_Click);
    // Close goes through reject(), so it meets the same busy check as Escape.
    connect(cmdClose, &QPushButton::clicked, this, &frmQB::reject);
    // The modes double as array indexes, so RollbackMode has to be 0 and ReviewMode 1 to match the
    // captions given above.
    for (const QbRollback::Mode mode : {QbRollback::RollbackMode, QbRollback::ReviewMode}) {
        // The mode is captured by value because the loop variable is gone by the time of a click.
        // The boxes are refreshed afterwards, as the roll-back works on this window's transfer and
        // can change its log.
        connect(cmdRollback[mode], &QPushButton::clicked, this, [this, mode] {
            ShowLastPosting(*this, mode);
            showValues();
        });
    }
}

// Reset in the body, while this is still a complete frmQB and Check1() and its fellows can still
// answer. The child widgets go later, in the QWidget base. The destructor has to stand in this
// file, where Controls and Bar are complete types.
frmQB::~frmQB() {
    // The link closes the controls: it goes before them.
    m_transfer.reset();
}

// These accessors are the transfer's way to the controls. The references stay valid as long as the
// window does.
qb::Check& frmQB::Check1() { return m_controls->check; }
qb::Customer& frmQB::Customer1() { return m_controls->customer; }
qb::Deposit& frmQB::Deposit1() { return m_controls->deposit; }
qb::Account& frmQB::Account1() { return m_controls->account; }
qb::ObjSearch& frmQB::ObjSearch1() { return m_controls->search; }
qb::Vendor& frmQB::Vendor1() { return m_controls->vendor; }
// Gives the wrapper, not the QProgressBar, so that hundredths are kept.
QbProgressBar& frmQB::PBar() { return *m_bar; }

// Copies one way, from the transfer to the boxes; text that differs from the transfer's is
// replaced. Equal text is left alone, because setting it again would move the cursor and clear the
// undo history.
void frmQB::showValues() {
    if (txtBankAccount->text() != m_transfer->txtBankAccount()) txtBankAccount->setText(m_transfer->txtBankAccount());
    if (txtAssignedAccount->text() != m_transfer->txtAssignedAccount())
        txtAssignedAccount->setText(m_transfer->txtAssignedAccount());
    if (txtErrorMessage->toPlainText() != m_transfer->txtErrorMessage())
        txtErrorMessage->setPlainText(m_transfer->txtErrorMessage());
}

void frmQB::cmdPost_Click() {
    // Leaves before the account names are handed over, so a click during a run cannot change them
    // under it.
    if (m_transfer->Busy()) return;
    // The transfer holds its own copies of the names, so they must be passed on before Post() or
    // it would use the earlier ones.
    m_transfer->setTxtBankAccount(txtBankAccount->text());
    m_transfer->setTxtAssignedAccount(txtAssignedAccount->text());
    m_transfer->Post();
    showValues();
    // After a posting's result the focus leaves Post, so that the Enter
    // that follows the result box (or a second one) never posts again.
    if (m_transfer->PostingRan()) cmdClose->setFocus();
}

void frmQB::reject() {
    // Busy, the window stays: while it waits for QuickBooks, Close and
    // Escape stop the wait as its Cancel does, and the action's one box says
    // what it left.
    if (m_transfer && m_transfer->Busy()) {
        // The wait is a single shared object, which the roll-back window cancels in the same way.
        // Cancelling does not close this window: the user has to close it again once the action
        // has ended.
        qb::QbLinkWait::instance().cancel();
        return;
    }
    StatementDialog::reject();
}

void frmQB::closeEvent(QCloseEvent* event) {
    if (m_transfer && m_transfer->Busy()) {
        // A close event arrives accepted, so it must be ignored explicitly or Qt would go on to
        // close the window in the middle of a transfer.
        event->ignore();
        qb::QbLinkWait::instance().cancel();
        return;
    }
    StatementDialog::closeEvent(event);
}

}  // namespace brindle::ledra

#include "moc_frmQB.cpp"
