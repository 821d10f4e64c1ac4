// The transfer of the worksheet's checks and deposits on a temporary company
// file: the checks before posting, the posting in its batch, the result, and
// what the statement keeps when the save or the commit fails.
#include "statement/payees/QbTransfer.h"

#include "statement/payees/QbRollback.h"

#include "platform/core/Collection.h"
#include "platform/core/VbError.h"
#include "platform/quickbooks/QbRequestProcessor.h"
#include "platform/quickbooks/QbXml.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/calc/modDates.h"
#include "statement/payees/clsTransaction.h"
#include "statement/payees/frmQB.h"
#include "statement/payees/QbWaitPanel.h"
#include "statement/payees/frmRollback.h"
#include "host/commands/CommandWindows.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridView.h"
#include "platform/resizer/ScreenFacts.h"
#include "support/TestEnv.h"
#include "support/CaptionCheck.h"
#include "tests/platform/quickbooks/CompanyFixture.h"
#include "tests/platform/quickbooks/ScriptedWebConnector.h"
#include "tests/statement/payees/QbLinkSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QApplication>
#include <QTest>
#include <QTcpSocket>
#include <QSemaphore>
#include <QXmlStreamWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace brindle::test {
namespace {

using ledra::clsTransaction;
using ledra::QbTransfer;
using qb::LocalCompanyFile;

const QString kQbTransferApp = QStringLiteral("Corvane Brindle");
const QString kQbTransferTwoLines = QStringLiteral("\r\n\r\n");

// "Rollback" in the transfer window, then "Rollback Now" in the window it
// opens (after `before`, when given).
void rollBackInItsWindow(ledra::frmQB& w, const std::function<void(ledra::frmRollback&)>& before = {}) {
    commandwindows::setModalShower([&](QObject* opened) {
        auto* r = qobject_cast<ledra::frmRollback*>(opened);
        ASSERT_TRUE(r);
        if (before) before(*r);
        r->cmdRollback->click();
    });
    w.cmdRollback[0]->click();
    commandwindows::setModalShower({});
}

class QbTransferTest : public CompanyFixture {
public:
    void SetUp() override {
        CompanyFixture::SetUp();
        sheet = std::make_unique<QbTransferSheet>();
        window = std::make_unique<QbLinkWindow>(connection);
        transfer = std::make_unique<QbTransfer>(*sheet, *window, kQbTransferApp);
        QbTransfer::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(15, 5, 7)); });
        ledra::modDates::setClock([] { return QDate(2026, 12, 14); });
        qbTransferBalanced(*sheet);
        transfer->Load(QStringLiteral("C:\\Deals\\smith.jones.hud"));
        transfer->setTxtBankAccount(QStringLiteral("Trust Account"));
        transfer->setTxtAssignedAccount(QStringLiteral("Settlement"));
        scriptedUi().clear();
    }
    void TearDown() override {
        QbTransfer::setClock({});
        ledra::modDates::setClock({});
        transfer.reset();
        window.reset();
        CompanyFixture::TearDown();
    }
    // A fresh company file, worksheet and window, for the next row of a table.
    void restart() {
        TearDown();
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
        SetUp();
    }

    std::int64_t balanceOf(const QString& name) {
        for (const LocalCompanyFile::Account& a : file->accounts())
            if (a.name == name) return a.balanceCents;
        return -1;
    }
    bool hasAccount(const QString& name) { return balanceOf(name) != -1; }
    QStringList titles() const {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.title;
        return out;
    }
    // The references a stored posting holds.
    static QStringList storedRefs(const QString& text) {
        QStringList out;
        const CollectionPtr records = ledra::ReadStoredPosting(text);
        if (!records) return {QStringLiteral("unreadable")};
        for (int i = 1; i <= records->Count(); ++i) {
            const auto* r = qobject_cast<clsTransaction*>(records->At(i).qobject().get());
            if (!r->RefID().isEmpty()) out << r->RefID();
        }
        return out;
    }
    QStringList fileRefs() {
        QStringList out;
        for (const LocalCompanyFile::Transaction& t : file->transactions()) out << t.txnId;
        return out;
    }
    // A posting kept from before that QuickBooks took nothing of (a record
    // without a reference): nothing of it is in QuickBooks.
    static QString nothingHeldPosting() {
        Collection stored;
        stored.Add(std::shared_ptr<QObject>(qbLinkRecord(QStringLiteral("Seller"), QStringLiteral("170000"), true, "603")));
        return ledra::StoredPostingText(stored);
    }
    // The user deletes a check or deposit in QuickBooks by hand.
    void deleteInCompany(const QString& kind, const QString& txnId) {
        file->ProcessRequest(qb::requestDocument([&](QXmlStreamWriter& w) {
            w.writeStartElement(QStringLiteral("TxnDelRq"));
            w.writeTextElement(QStringLiteral("TxnDelType"), kind);
            w.writeTextElement(QStringLiteral("TxnID"), txnId);
            w.writeEndElement();
        }));
    }
    // The user deletes every check and deposit in QuickBooks by hand.
    void deleteAllInCompany() {
        for (const LocalCompanyFile::Transaction& t : file->transactions()) deleteInCompany(t.kind, t.txnId);
        ASSERT_TRUE(fileRefs().isEmpty());
    }
    // The user changes a check or deposit in QuickBooks by hand: its first
    // line, and with it its total, `cents` more.
    void changeInCompany(const QString& txnId, std::int64_t cents) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        const QByteArray sql = QStringLiteral("UPDATE lines SET amount_cents = amount_cents + %1 WHERE id = (SELECT "
                                              "min(l.id) FROM lines l JOIN transactions t ON l.txn = t.id WHERE "
                                              "t.txn_id = '%2'); UPDATE transactions SET total_cents = total_cents + "
                                              "%1 WHERE txn_id = '%2';")
                                   .arg(cents)
                                   .arg(txnId)
                                   .toUtf8();
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // The transfer window over this worksheet on `link`, the two account
    // names typed.
    std::unique_ptr<ledra::frmQB> typedTransferWindow(const std::shared_ptr<qb::QbConnection>& link) {
        auto w = std::make_unique<ledra::frmQB>(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), link);
        w->txtBankAccount->setText(QStringLiteral("Trust Account"));
        w->txtAssignedAccount->setText(QStringLiteral("Settlement"));
        return w;
    }
    QString companyRefOf(const QString& payee) {
        for (const LocalCompanyFile::Transaction& t : file->transactions())
            if (t.payee == payee) return t.txnId;
        return {};
    }
    void failAt(const QString& step, int n, bool raise) {
        file->setStepHook([step, n, raise, seen = 0](const QString& at) mutable {
            if (at != step || ++seen != n) return 0;
            if (raise) throw VbError(3180, QStringLiteral("Disk trouble"));
            return 3175;
        });
    }

    std::unique_ptr<QbTransferSheet> sheet;
    std::unique_ptr<QbLinkWindow> window;
    std::unique_ptr<QbTransfer> transfer;
};

TEST(QbTransferFileName, TakesTheNameAfterTheLastSeparatorCutAtTheFirstDot) {
    struct Case {
        const char* path;
        bool cut;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\Deals\\smith.jones.hud", true, "smith"},
        {"C:\\Deals\\smith.jones.hud", false, "smith.jones.hud"},
        {"/home/agent/deals/smith.hud", true, "smith"},
        {"smith", true, "smith"},
        {"smith", false, "smith"},
        {"C:\\Deals\\", true, ""},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ledra::FileNameOfPath(QString::fromUtf8(c.path), c.cut), QString::fromUtf8(c.name));
    }
}

TEST_F(QbTransferTest, LoadProposesTheStoredOrTheFileNameAndTheUsersBank) {
    EXPECT_EQ(transfer->txtErrorMessage(), QString());
    SaveSetting(kQbTransferApp, QStringLiteral("Preferences"), QStringLiteral("QuickBooksBankAccount"),
                QStringLiteral("Escrow"));
    sheet->log = QStringLiteral("Last Posting Result: earlier");
    QbTransfer fresh(*sheet, *window, kQbTransferApp);
    fresh.Load(QStringLiteral("C:\\Deals\\smith.jones.hud"));
    EXPECT_EQ(fresh.txtAssignedAccount(), QStringLiteral("smith"));
    EXPECT_EQ(fresh.txtBankAccount(), QStringLiteral("Escrow"));
    EXPECT_EQ(fresh.txtErrorMessage(), QStringLiteral("Last Posting Result: earlier"));
    EXPECT_EQ(fresh.QB().ConnectionString(), QStringLiteral("ApplicationName = 'Corvane Brindle'"));
    sheet->assigned = QStringLiteral("Smith Closing");
    fresh.Load(QStringLiteral("C:\\Deals\\smith.jones.hud"));
    EXPECT_EQ(fresh.txtAssignedAccount(), QStringLiteral("Smith Closing"));
    // Clearing the log reaches the worksheet too.
    fresh.setTxtErrorMessage({});
    EXPECT_EQ(sheet->log, QString());
}

TEST_F(QbTransferTest, PostsABalancedStatementAndKeepsThePostingWithTheStatement) {
    SaveSetting(kQbTransferApp, QStringLiteral("Preferences"), QStringLiteral("QuickBooksBankAccount"), QString());
    transfer->setTxtAssignedAccount(QStringLiteral(" Smith Closing "));
    scriptedUi().queueMsgBox(vbYes);  // create the account
    transfer->Post();

    const QString log = QStringLiteral("Last Posting Result: Transfer to QuickBooks was successfull!") +
                        kQbTransferTwoLines + QStringLiteral("4 checks and/or deposits were posted to QuickBooks.") +
                        kQbTransferTwoLines;
    EXPECT_EQ(sheet->log, log);
    EXPECT_EQ(transfer->txtErrorMessage(), log);
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Account Does Not Exist"),
                                     QStringLiteral("Result of Transfer to QuickBooks")}));
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith(QStringLiteral("Smith Closing does not exist")));
    EXPECT_EQ(scriptedUi().boxes()[1].prompt,
              QStringLiteral("Transfer to QuickBooks was successful.") + kQbTransferTwoLines + QStringLiteral(" ") + log);
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening + 0);
    EXPECT_EQ(balanceOf(QStringLiteral("Smith Closing")), 0);
    EXPECT_EQ(transfer->TotalNumberOfChecks(), 2);
    EXPECT_EQ(transfer->TotalNumberOfDeposits(), 2);
    // The trimmed name everywhere.
    EXPECT_EQ(transfer->txtAssignedAccount(), QStringLiteral("Smith Closing"));
    EXPECT_EQ(sheet->assigned, QStringLiteral("Smith Closing"));
    EXPECT_EQ(sheet->checks[2].AssignedAccountName(), QStringLiteral("Smith Closing"));
    // Checks first in the stored posting, each posted group's reference.
    const CollectionPtr stored = ledra::ReadStoredPosting(sheet->posting);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->Count(), 5);
    EXPECT_EQ(qobject_cast<clsTransaction*>(stored->At(1).qobject().get())->Payee(), QStringLiteral("Seller"));
    EXPECT_EQ(qobject_cast<clsTransaction*>(stored->At(4).qobject().get())->Payee(), QStringLiteral("First Bank"));
    QStringList refs = storedRefs(sheet->posting), inFile = fileRefs();
    refs.sort();
    inFile.sort();
    EXPECT_EQ(refs, inFile);
    EXPECT_EQ(refs.size(), 4);
    EXPECT_EQ(sheet->time, QStringLiteral("12/14/2026 3:05:07 PM"));
    // Saved when asked and once after posting, with the posting in it.
    EXPECT_EQ(sheet->savesAsked, 1);
    EXPECT_EQ(sheet->savesOutside, 1);
    EXPECT_EQ(sheet->fileText, sheet->posting);
    EXPECT_EQ(GetSetting(kQbTransferApp, QStringLiteral("Preferences"), QStringLiteral("QuickBooksBankAccount")),
              QStringLiteral("Trust Account"));
    EXPECT_FALSE(transfer->Busy());
    EXPECT_EQ(window->bar.Value(), Currency());
    EXPECT_TRUE(window->bar.written.contains(Currency::fromCents(9600)));
    EXPECT_TRUE(window->bar.written.contains(Currency::fromCents(24000)));

    // Posting again from the same window: the earlier posting is asked
    // about, the save is not asked again.
    scriptedUi().clear();
    scriptedUi().queueMsgBox(vbNo);
    transfer->Post();
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?")}));
    EXPECT_TRUE(scriptedUi().boxes().at(0).prompt.endsWith(
        QStringLiteral("Click Yes if you have already deleted the prior transfer to QuickBooks")));
    EXPECT_EQ(storedRefs(sheet->posting).size(), 4);
    deleteAllInCompany();
    scriptedUi().clear();
    scriptedUi().queueMsgBox(vbYes);
    transfer->Post();
    EXPECT_EQ(sheet->savesAsked, 1);
    EXPECT_EQ(fileRefs().size(), 4);
}

TEST_F(QbTransferTest, EachCheckBeforePostingStopsWithItsBox) {
    struct Case {
        const char* name;
        std::function<void(QbTransferTest&)> arrange;
        QList<int> answers;
        QStringList titles;
        const char* settlementAfter;
        const char* bankStored;  // nullptr: not stored
    };
    const QString m7 = QStringLiteral("Settlement Account name length exceeded");
    const QString thirtyOne = QString(31, u'S');
    const Case cases[] = {
        {"prior posting, No",
         [](QbTransferTest& t) { t.sheet->posting = QStringLiteral(" earlier "); },
         {vbNo},
         {QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?")},
         "Settlement",
         nullptr},
        {"no checks", [](QbTransferTest& t) { t.sheet->checks.col.Clear(); }, {}, {QStringLiteral("No transactions.")},
         "Settlement", nullptr},
        {"no deposits", [](QbTransferTest& t) { t.sheet->deposits.col.Clear(); }, {},
         {QStringLiteral("No transactions.")}, "Settlement", nullptr},
        {"out of balance (12.50)",
         [](QbTransferTest& t) { t.sheet->balance = Currency::fromCents(-1250); },
         {},
         {QStringLiteral("Out of Balance")},
         "Settlement",
         nullptr},
        {"settlement blank", [](QbTransferTest& t) { t.transfer->setTxtAssignedAccount(QStringLiteral("   ")); }, {},
         {QStringLiteral("Settlement Account Name Required for Quickbooks")}, "", nullptr},
        {"settlement of 32, No keeps the cut",
         [](QbTransferTest& t) { t.transfer->setTxtAssignedAccount(QString(31, u'S') + u'X'); },
         {vbNo},
         {m7},
         nullptr,
         nullptr},
        {"bank blank", [](QbTransferTest& t) { t.transfer->setTxtBankAccount(QString()); }, {},
         {QStringLiteral("Bank Account Name Required for Quickbooks")}, "Settlement", nullptr},
        {"bank of 32", [](QbTransferTest& t) { t.transfer->setTxtBankAccount(QString(32, u'B')); }, {vbYes},
         {QStringLiteral("Bank Account name length exceeded")}, "Settlement", nullptr},
        {"unknown bank of 31 is stored",
         [](QbTransferTest& t) { t.transfer->setTxtBankAccount(QString(31, u'B')); },
         {},
         {QStringLiteral("Bank Account Speficied Must Exist in Quickbooks")},
         "Settlement",
         "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"},
        {"bank not a bank", [](QbTransferTest& t) { t.transfer->setTxtBankAccount(QStringLiteral("Settlement")); },
         {}, {QStringLiteral("Bank Account")}, "Settlement", "Settlement"},
        {"settlement not a liability",
         [](QbTransferTest& t) { t.transfer->setTxtAssignedAccount(QStringLiteral("Recording Fees")); },
         {},
         {QStringLiteral("Settlement Account")},
         "Recording Fees",
         "Trust Account"},
        {"new settlement, No",
         [](QbTransferTest& t) { t.transfer->setTxtAssignedAccount(QStringLiteral("Jones Closing")); },
         {vbNo},
         {QStringLiteral("Account Does Not Exist")},
         "Jones Closing",
         "Trust Account"},
        {"new settlement refused",
         [](QbTransferTest& t) { t.transfer->setTxtAssignedAccount(QStringLiteral("settlement")); },
         {vbYes},
         {QStringLiteral("Account Does Not Exist"), QStringLiteral("Account Not Created")},
         "settlement",
         "Trust Account"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.arrange(*this);
        const QString postingBefore = sheet->posting;
        for (int a : c.answers) scriptedUi().queueMsgBox(a);
        transfer->Post();
        EXPECT_EQ(titles(), c.titles);
        EXPECT_TRUE(fileRefs().isEmpty());
        EXPECT_EQ(sheet->posting, postingBefore);
        EXPECT_EQ(sheet->time, QString());
        EXPECT_EQ(window->bar.Value(), Currency());
        EXPECT_FALSE(transfer->Busy());
        if (c.settlementAfter) {
            EXPECT_EQ(transfer->txtAssignedAccount(), QString::fromUtf8(c.settlementAfter));
        } else {
            EXPECT_EQ(transfer->txtAssignedAccount(), thirtyOne);
            EXPECT_TRUE(scriptedUi().boxes()[0].prompt.endsWith(QStringLiteral("Proceed using ") + thirtyOne +
                                                                QStringLiteral(" for the account name?")));
        }
        const QString stored =
            GetSetting(kQbTransferApp, QStringLiteral("Preferences"), QStringLiteral("QuickBooksBankAccount"));
        EXPECT_EQ(stored, c.bankStored ? QString::fromUtf8(c.bankStored) : QString());
        EXPECT_FALSE(hasAccount(QStringLiteral("Jones Closing")));
    }
}

TEST_F(QbTransferTest, ASettlementAccountWithABalanceShowsItInDollars) {
    file->addAccount(QStringLiteral("Held"), QStringLiteral("OtherCurrentLiability"), 12345);
    transfer->setTxtAssignedAccount(QStringLiteral("Held"));
    transfer->Post();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].prompt,
              QStringLiteral("The specified account has a balance of $123.45") + kQbTransferTwoLines +
                  QStringLiteral("You must specify a new account or an existing account with a zero balance."));
    EXPECT_TRUE(fileRefs().isEmpty());
}

// The connection error is shown in its box; the log keeps the result of the
// last posting that ran.
TEST_F(QbTransferTest, WithoutACompanyFileTheConnectionErrorIsShownAndTheLastResultKept) {
    QbLinkWindow nowhere(std::make_shared<qb::QbConnection>(kQbTransferApp));
    QbTransfer lost(*sheet, nowhere, kQbTransferApp);
    const QString lastResult = QStringLiteral("Last Posting Result: Transfer to QuickBooks was successfull!");
    sheet->log = lastResult;
    lost.Load(QStringLiteral("smith.hud"));
    lost.setTxtBankAccount(QStringLiteral("Trust Account"));
    lost.Post();
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Unable to Connect to QuickBooks")}));
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.contains(QStringLiteral("Account Control Error: 20611")));
    EXPECT_EQ(sheet->log, lastResult);
    EXPECT_EQ(lost.txtErrorMessage(), lastResult);
    // The save was asked before QuickBooks was: nothing after it.
    EXPECT_EQ(sheet->savesAsked, 1);
    EXPECT_EQ(sheet->savesOutside, 0);
}

// An accounting program that answers but has no company file open.
class QbTransferNoCompanyOpen final : public qb::QbRequestProcessor {
public:
    void OpenConnection(const QString&) override {}
    void BeginSession() override {}
    QString GetCurrentCompanyFileName() const override { return {}; }
    QString ProcessRequest(const QString&) override {
        ++requests;
        raiseVb(qb::qberr::RequestFailed, QStringLiteral("No company file is open"));
    }
    void EndSession() override {}
    void CloseConnection() override {}
    bool CanBatch() const override { return true; }
    void BeginBatch() override {}
    void CommitBatch() override {}
    void RollbackBatch() override {}

    int requests = 0;
};

TEST_F(QbTransferTest, AProgramWithoutAnOpenCompanyFileStopsAtItsBox) {
    QbTransferNoCompanyOpen* program = nullptr;
    QbLinkWindow closed(std::make_shared<qb::QbConnection>([&] {
        auto p = std::make_unique<QbTransferNoCompanyOpen>();
        program = p.get();
        return p;
    }));
    QbTransfer transfer(*sheet, closed, kQbTransferApp);
    transfer.Load(QStringLiteral("smith.hud"));
    transfer.setTxtBankAccount(QStringLiteral("Trust Account"));
    transfer.Post();
    EXPECT_EQ(titles(), QStringList({QStringLiteral("QuickBooks Company File Must be Opened")}));
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, QStringLiteral("In QuickBooks, open your company file before proceeding."));
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->requests, 0);
    EXPECT_EQ(sheet->savesAsked, 1);
    EXPECT_EQ(sheet->savesOutside, 0);
    EXPECT_EQ(sheet->log, QString());
    EXPECT_FALSE(transfer.Busy());
}

// The settlement account's balance read fails (the link shows its box and
// answers nothing): before posting the transfer stops; after posting the
// result is no success and the log says why.
TEST_F(QbTransferTest, ASettlementBalanceThatCannotBeReadIsNeverTakenForZero) {
    // The queries naming the settlement account in a transfer that goes
    // through: whether it exists, its balance, its balance after posting.
    transfer->Post();
    QList<int> settlementQueries;
    for (int i = 0; i < requests.size(); ++i)
        if (requests[i].contains(QLatin1String("AccountQueryRq")) && requests[i].contains(QLatin1String(">Settlement<")))
            settlementQueries << i + 1;
    ASSERT_EQ(settlementQueries.size(), 3);

    restart();
    requests.clear();
    failAt(QStringLiteral("begun"), settlementQueries[1], true);
    transfer->Post();
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Error")}));
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith(QStringLiteral("Error getting account balance: ")));
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_EQ(sheet->posting, QString());
    EXPECT_EQ(sheet->log, QString());

    restart();
    requests.clear();
    failAt(QStringLiteral("begun"), settlementQueries[2], true);
    transfer->Post();
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Error"), QStringLiteral("Result of Transfer to QuickBooks")}));
    EXPECT_EQ(sheet->log, QStringLiteral("Last Posting Result: Transfer to QuickBooks was not completely successfull.") +
                              kQbTransferTwoLines + QStringLiteral("4 checks and/or deposits were posted to QuickBooks.") +
                              kQbTransferTwoLines + kQbTransferTwoLines +
                              QStringLiteral("You should Rollback or manually delete the transferred entries before "
                                             "trying again. Or, you can manually post the remaining entries to the "
                                             "assigned QuickBooks account.") +
                              kQbTransferTwoLines + QStringLiteral("The settlement account balance could not be read."));
    // Posted and kept: the statement holds what the company file holds.
    QStringList refs = storedRefs(sheet->posting), inFile = fileRefs();
    refs.sort();
    inFile.sort();
    EXPECT_EQ(refs, inFile);
    EXPECT_EQ(inFile.size(), 4);
    EXPECT_EQ(sheet->fileText, sheet->posting);
}

TEST_F(QbTransferTest, ABankNameTheSettingsRefuseTakesTheFailurePathAndPostsNothing) {
    const QString root = PerUserSettings::instance().root();
    QTemporaryDir elsewhere;
    const QString notAFolder = elsewhere.filePath(QStringLiteral("settings"));
    QFile blocker(notAFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PerUserSettings::instance().setRoot(notAFolder);
    const QString earlier = nothingHeldPosting();
    sheet->posting = earlier;
    sheet->time = QStringLiteral("1/2/2026 9:00:00 AM");
    scriptedUi().queueMsgBox(vbYes);  // the earlier posting was deleted
    transfer->Post();
    PerUserSettings::instance().setRoot(root);

    EXPECT_EQ(titles(), QStringList({QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?"),
                                     QStringLiteral("Error")}));
    EXPECT_TRUE(scriptedUi().boxes()[1].prompt.startsWith(QStringLiteral("Error Posting to QuickBooks: ")));
    EXPECT_TRUE(sheet->log.startsWith(QStringLiteral("Last Posting Result: \r\n\r\nError Posting to QuickBooks: ")));
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_EQ(sheet->posting, earlier);
    EXPECT_EQ(sheet->time, QStringLiteral("1/2/2026 9:00:00 AM"));
    EXPECT_EQ(sheet->fileText, earlier);
    EXPECT_FALSE(transfer->Busy());
}

TEST_F(QbTransferTest, APostingOfWhichNothingWasAcceptedIsLoggedAndNotSaved) {
    file->setStepHook([this](const QString& at) {
        const bool transaction = requests.last().contains(QLatin1String("CheckAddRq")) ||
                                 requests.last().contains(QLatin1String("DepositAddRq"));
        return at == QLatin1String("begun") && transaction ? 3175 : 0;
    });
    transfer->Post();
    EXPECT_TRUE(sheet->log.startsWith(QStringLiteral("Last Posting Result: Transfer to QuickBooks was not successfull.") +
                                      kQbTransferTwoLines +
                                      QStringLiteral("0 checks and/or deposits were posted to QuickBooks.")))
        << sheet->log.toStdString();
    EXPECT_EQ(titles().last(), QStringLiteral("Result of Transfer to QuickBooks"));
    EXPECT_TRUE(scriptedUi().boxes().last().prompt.startsWith(
        QStringLiteral("This program was not able to transfer the receipts and disbursements to QuickBooks.")));
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_EQ(sheet->savesOutside, 0);
    // The records are kept with the worksheet, none with a reference.
    EXPECT_TRUE(storedRefs(sheet->posting).isEmpty());
    EXPECT_EQ(ledra::ReadStoredPosting(sheet->posting)->Count(), 5);
}

TEST_F(QbTransferTest, AStatementThatCannotBeSavedOrACommitThatFailsLeavesTheEarlierPosting) {
    for (bool commitFails : {false, true}) {
        SCOPED_TRACE(commitFails ? "commit fails" : "save fails");
        restart();
        const QString earlier = nothingHeldPosting();
        sheet->posting = earlier;
        sheet->time = QStringLiteral("1/2/2026 9:00:00 AM");
        if (commitFails)
            failAt(QStringLiteral("batch commit"), 1, true);
        else
            sheet->saveWorks = false;
        scriptedUi().queueMsgBox(vbYes);
        transfer->Post();
        EXPECT_TRUE(fileRefs().isEmpty());
        EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);
        EXPECT_EQ(sheet->posting, earlier);
        EXPECT_EQ(sheet->time, QStringLiteral("1/2/2026 9:00:00 AM"));
        EXPECT_EQ(sheet->dataText, earlier);
        for (const auto& r : sheet->checks.list) EXPECT_EQ(r->RefID(), QString());
        ASSERT_FALSE(scriptedUi().boxes().isEmpty());
        EXPECT_EQ(scriptedUi().boxes().last().style, vbCritical);
        EXPECT_TRUE(scriptedUi().boxes().last().prompt.startsWith(
            QStringLiteral("This program was not able to transfer the receipts and disbursements to QuickBooks.")));
        if (commitFails) {
            EXPECT_TRUE(sheet->log.startsWith(QStringLiteral("Error saving to the company file: ")));
            EXPECT_EQ(sheet->fileText, earlier);
        } else {
            EXPECT_EQ(sheet->log,
                      QStringLiteral("The statement could not be saved, so nothing was posted to QuickBooks."));
        }
    }
}

TEST_F(QbTransferTest, AFailureAtAnyRequestLeavesTheLogAndThePostingAgreeingWithTheFile) {
    requests.clear();
    transfer->Post();
    const int total = int(requests.size());
    ASSERT_EQ(fileRefs().size(), 4);
    for (int k = 1; k <= total; ++k) {
        for (bool raise : {false, true}) {
            SCOPED_TRACE(QStringLiteral("request %1 %2").arg(k).arg(raise ? "raises" : "refused").toStdString());
            restart();
            requests.clear();
            failAt(QStringLiteral("begun"), k, raise);
            transfer->Post();
            QStringList stored = storedRefs(sheet->posting), inFile = fileRefs();
            stored.sort();
            inFile.sort();
            EXPECT_EQ(stored, inFile);
            EXPECT_FALSE(sheet->log.contains(QStringLiteral("was successfull!")));
            EXPECT_FALSE(transfer->Busy());
            if (!inFile.isEmpty()) {
                EXPECT_TRUE(sheet->log.startsWith(
                    QStringLiteral("Last Posting Result: Transfer to QuickBooks was not completely successfull.")));
                EXPECT_TRUE(sheet->log.contains(QStringLiteral("You should Rollback")));
                EXPECT_EQ(sheet->fileText, sheet->posting);
            } else if (sheet->log.contains(QStringLiteral("was not successfull."))) {
                EXPECT_EQ(sheet->savesOutside, 0);
            }
        }
    }
}

TEST_F(QbTransferTest, AFailureBeforePostingKeepsTheEarlierPostingByteForByte) {
    const QString earlier = ledra::StoredPostingText(sheet->checks.col);
    sheet->posting = earlier;
    sheet->time = QStringLiteral("1/2/2026 9:00:00 AM");
    sheet->balanceFails = true;
    scriptedUi().queueMsgBox(vbYes);
    transfer->Post();
    EXPECT_EQ(sheet->posting, earlier);
    EXPECT_EQ(sheet->time, QStringLiteral("1/2/2026 9:00:00 AM"));
    EXPECT_EQ(sheet->fileText, earlier);
    ASSERT_FALSE(scriptedUi().boxes().isEmpty());
    EXPECT_EQ(scriptedUi().boxes().last().title, QStringLiteral("Error"));
    EXPECT_TRUE(scriptedUi().boxes().last().prompt.startsWith(QStringLiteral("Error Posting to QuickBooks: ")));
    EXPECT_TRUE(sheet->log.startsWith(QStringLiteral("Last Posting Result: \r\n\r\nError Posting to QuickBooks: ")));
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_FALSE(transfer->Busy());
}

// A stored check sent without an answer that QuickBooks cannot be asked
// about (the query refused): the new posting is refused with a box that
// says why, nothing is sent, and the statement keeps the check unknown.
TEST_F(QbTransferTest, AnUnknownThatCannotBeAskedForRefusesANewPosting) {
    auto unknown = qbLinkRecord(QStringLiteral("Seller"), QStringLiteral("170000"), true, "603");
    ledra::MarkUnknownPosting(*unknown, QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"),
                              QStringLiteral("12/14/2026"), QStringLiteral("Trust Account"), QStringLiteral("Settlement"));
    Collection stored;
    stored.Add(std::shared_ptr<QObject>(unknown));
    sheet->posting = ledra::StoredPostingText(stored);
    sheet->log = QStringLiteral("Last Posting Result: earlier");
    const QString before = sheet->posting;
    failAt(QStringLiteral("begun"), 1, false);
    transfer->Post();
    // The prior-posting question comes before QuickBooks is asked anything.
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?"),
                                     QStringLiteral("Last Posting Not Known")}));
    EXPECT_TRUE(scriptedUi().boxes()[1].prompt.contains(QStringLiteral("Nothing new is posted until QuickBooks tells")));
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_EQ(sheet->posting, before);
    EXPECT_EQ(sheet->log, QStringLiteral("Last Posting Result: earlier"));
    EXPECT_EQ(sheet->savesOutside, 0);

    // Once QuickBooks answers, the check is found missing: not posted, and
    // the posting goes ahead after the prior-posting question.
    file->setStepHook({});
    scriptedUi().clear();
    transfer->Post();
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?"),
                                     QStringLiteral("Result of Transfer to QuickBooks")}));
    EXPECT_EQ(fileRefs().size(), 4);
}

// "Have you Deleted Prior Transfer to QuickBooks?" answered Yes on the
// company file on this computer: the file is asked for the prior transfer
// by its references first. Held, or the question refused: nothing is posted
// and the stored posting stays; deleted in the file: the posting runs.
TEST_F(QbTransferTest, AYesPostsAgainOnlyOnceTheCompanyFileNoLongerHoldsThePriorTransfer) {
    transfer->Post();
    const QString prior = sheet->posting;
    ASSERT_EQ(storedRefs(prior).size(), 4);
    struct Case {
        const char* what;
        bool refused;
        const char* title;
    };
    const Case cases[] = {{"still held", false, "Prior Transfer Still in QuickBooks"},
                          {"question refused", true, "Prior Transfer Not Known"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.refused) failAt(QStringLiteral("begun"), 1, false);
        scriptedUi().clear();
        transfer->Post();
        file->setStepHook({});
        EXPECT_EQ(titles(), QStringList({QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?"),
                                         QString::fromLatin1(c.title)}));
        EXPECT_EQ(fileRefs().size(), 4);
        EXPECT_EQ(sheet->posting, prior);
    }

    deleteAllInCompany();
    scriptedUi().clear();
    transfer->Post();
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?"),
                                     QStringLiteral("Result of Transfer to QuickBooks")}));
    QStringList refs = storedRefs(sheet->posting), inFile = fileRefs();
    refs.sort();
    inFile.sort();
    EXPECT_EQ(refs, inFile);
    EXPECT_EQ(refs.size(), 4);
}

TEST_F(QbTransferTest, AClickWhileATransferRunsIsIgnored) {
    int inner = -1;
    sheet->onSave = [&] {
        if (transfer->Busy()) {
            const int before = int(scriptedUi().boxes().size());
            transfer->Post();
            inner = int(scriptedUi().boxes().size()) - before;
        }
    };
    transfer->Post();
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(fileRefs().size(), 4);
    EXPECT_TRUE(sheet->log.contains(QStringLiteral("was successfull!")));
}

TEST_F(QbTransferTest, TheWindowPostsFromItsButtonAndStaysOpenWhileBusy) {
    ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("C:\\Deals\\smith.jones.hud"), connection);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Transfer Receipts and Disbursements to Quickbooks"));
    EXPECT_EQ(w.txtAssignedAccount->text(), QStringLiteral("smith"));
    // The local link names its file; no QuickBooks Pro to open.
    EXPECT_EQ(w.lblLink->text(), QStringLiteral("Postings go to the company file on this computer: company.cbq (") +
                                     path + QLatin1Char(')'));
    EXPECT_TRUE(w.Label4[1]->text().startsWith(
        QStringLiteral("Checks and deposits go to the company file on this computer, company.cbq.")));
    // Every box of "General Information" says something of this link.
    for (const QLabel* box : {w.Label4[1], w.Label4[0], w.lblFireWall}) {
        EXPECT_FALSE(box->isHidden());
        EXPECT_FALSE(box->text().isEmpty());
    }
    EXPECT_FALSE(w.lblFireWall->text().contains(QStringLiteral("prompted by QuickBooks")));
    w.txtBankAccount->setText(QStringLiteral("Trust Account"));
    w.txtAssignedAccount->setText(QStringLiteral("Settlement"));
    w.show();
    bool openWhileBusy = false;
    int innerBoxes = -1;
    sheet->onSave = [&] {
        if (!w.transfer().Busy()) return;
        w.reject();
        w.close();
        openWhileBusy = w.isVisible();
        const int before = int(scriptedUi().boxes().size());
        w.cmdPost->click();
        innerBoxes = int(scriptedUi().boxes().size()) - before;
    };
    w.cmdPost->click();
    EXPECT_TRUE(openWhileBusy);
    EXPECT_EQ(innerBoxes, 0);
    EXPECT_EQ(fileRefs().size(), 4);
    EXPECT_TRUE(w.txtErrorMessage->toPlainText().startsWith(
        QStringLiteral("Last Posting Result: Transfer to QuickBooks was successfull!")));
    EXPECT_EQ(sheet->log, w.transfer().txtErrorMessage());
    w.cmdClose->click();
    EXPECT_FALSE(w.isVisible());
}

// A posted statement, then its roll-back.
class QbRollbackTest : public QbTransferTest {
public:
    void SetUp() override {
        QbTransferTest::SetUp();
        transfer->Post();
        ASSERT_EQ(fileRefs().size(), 4);
        scriptedUi().clear();
        requests.clear();
    }
    // Refuses (status) or fails (throws) the n-th deletion request.
    void failDeletion(int n, bool raise) {
        file->setStepHook([this, n, raise, seen = 0](const QString& at) mutable {
            if (at != QLatin1String("begun") || !requests.last().contains(QLatin1String("TxnDelRq")) || ++seen != n)
                return 0;
            if (raise) throw VbError(3180, QStringLiteral("Disk trouble"));
            return 3175;
        });
    }
};

TEST_F(QbRollbackTest, RollsBackTheWholePostingAndForgetsIt) {
    ledra::QbRollback rollback(*transfer);
    const auto posting = rollback.Open();
    ASSERT_TRUE(posting);
    EXPECT_EQ(posting->TotalChecksAndDeposits, 4);
    EXPECT_EQ(posting->RollbackTotalSum, 0);
    EXPECT_EQ(posting->Checks.Count(), 3);
    EXPECT_EQ(posting->Deposits.Count(), 2);
    EXPECT_EQ(posting->BankAccountName, QStringLiteral("Trust Account"));
    EXPECT_EQ(posting->AssignedAccountName, QStringLiteral("Settlement"));
    EXPECT_EQ(rollback.InitialLog(), QString());
    const int savesBefore = sheet->savesOutside;
    rollback.RollbackNow(*posting);
    const QString log = QStringLiteral("Last Rollback Result: Rollback was successful.") + kQbTransferTwoLines +
                        QStringLiteral(" 4 out of  4 checks and deposits were successfully deleted from QuickBooks.");
    EXPECT_EQ(rollback.txtErrorMessage(), log);
    EXPECT_EQ(transfer->txtErrorMessage(), log);
    EXPECT_EQ(sheet->log, log);
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Rollback Result")}));
    EXPECT_EQ(sheet->posting, QString());
    EXPECT_EQ(sheet->time, QString());
    EXPECT_EQ(sheet->savesOutside, savesBefore + 1);
    EXPECT_EQ(sheet->fileText, QString());
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);
    EXPECT_EQ(balanceOf(QStringLiteral("Settlement")), 0);
    EXPECT_EQ(rollback.InitialLog(), log);
    EXPECT_FALSE(transfer->Busy());
    // Nothing stored any more.
    scriptedUi().clear();
    EXPECT_FALSE(rollback.Open());
    EXPECT_EQ(scriptedUi().boxes()[0].prompt,
              QStringLiteral("There are no transactions stored in your HUD file that can be removed from QuickBooks."));
}

// A stored posting that also holds a check sent without an answer, which
// QuickBooks cannot be asked about just now: the roll-back removes what it
// finds, says what it could not ask, counts the unknown nowhere and keeps
// it with the statement for the next roll-back.
TEST_F(QbRollbackTest, AnUnknownThatCannotBeAskedForStaysWhileTheRestIsRolledBack) {
    const CollectionPtr stored = ledra::ReadStoredPosting(sheet->posting);
    ASSERT_TRUE(stored);
    auto unknown = qbLinkRecord(QStringLiteral("Surveyor"), QStringLiteral("25000"), true, "1301");
    ledra::MarkUnknownPosting(*unknown, QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"),
                              QStringLiteral("12/14/2026"), QStringLiteral("Trust Account"), QStringLiteral("Settlement"));
    stored->Add(std::shared_ptr<QObject>(unknown));
    sheet->posting = ledra::StoredPostingText(*stored);
    ledra::QbRollback rollback(*transfer);
    const auto posting = rollback.Open();
    ASSERT_TRUE(posting);
    EXPECT_EQ(posting->TotalChecksAndDeposits, 4);
    EXPECT_EQ(posting->Unknown, 1);
    EXPECT_EQ(posting->RollbackTotalSum, 0);
    // The first request of the roll-back is the query for the unknown check.
    file->setStepHook([seen = 0](const QString& at) mutable { return at == QLatin1String("begun") && ++seen == 1 ? 3175 : 0; });
    rollback.RollbackNow(*posting);
    EXPECT_TRUE(rollback.txtErrorMessage().startsWith(
        QStringLiteral("Last Rollback Result: Rollback was successful.") + kQbTransferTwoLines +
        QStringLiteral(" 4 out of  4 checks and deposits were successfully deleted from QuickBooks.") +
        kQbTransferTwoLines + QStringLiteral("Some checks or deposits got no answer from QuickBooks")))
        << rollback.txtErrorMessage().toStdString();
    EXPECT_TRUE(fileRefs().isEmpty());
    const CollectionPtr left = ledra::ReadStoredPosting(sheet->fileText);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Count(), 1);
    EXPECT_EQ(ledra::CountUnknownPostings(*left), 1);
}

TEST_F(QbRollbackTest, ARefusedDeletionKeepsItsGroupStored) {
    failDeletion(1, false);  // the first deposit, "First Bank"
    ledra::QbRollback rollback(*transfer);
    const auto posting = rollback.Open();
    ASSERT_TRUE(posting);
    rollback.RollbackNow(*posting);
    // The deposit QuickBooks kept is named with its reason; the bank moved
    // as the three deletions say, so no error is reported.
    ASSERT_EQ(fileRefs().size(), 1);
    EXPECT_EQ(rollback.txtErrorMessage(),
              QStringLiteral("Last Rollback Result: Not all of the checks and deposits for the transaction were "
                             "deleted from QuickBooks.") +
                  kQbTransferTwoLines +
                  QStringLiteral(" 3 out of  4 checks and deposits were successfully deleted from QuickBooks.") +
                  kQbTransferTwoLines +
                  QStringLiteral("1 check or deposit stays in QuickBooks, and the statement keeps it:\r\n- Deposit "
                                 "from First Bank for 1,500.00, Ref# ") +
                  fileRefs()[0] +
                  QStringLiteral(": QuickBooks refused to delete it (status 3175): The request was refused at "
                                 "\"begun\".\r\nLook at it in QuickBooks: delete it there, or mend what keeps it, "
                                 "then roll back again (one deleted in QuickBooks counts as already gone)."));
    EXPECT_EQ(storedRefs(sheet->posting), fileRefs());
    EXPECT_NE(sheet->time, QString());
    EXPECT_EQ(sheet->fileText, sheet->posting);
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening + 150000);
}

TEST_F(QbRollbackTest, AFailingDeletionOrAForgedReferenceDeletesNothing) {
    for (const char* how : {"raises", "forged"}) {
        SCOPED_TRACE(how);
        restart();
        const QString stored = sheet->posting;
        if (QLatin1String(how) == QLatin1String("raises")) {
            failDeletion(2, true);
        } else {
            // The same references on a posting of other amounts, as another
            // company file's would be.
            const CollectionPtr records = ledra::ReadStoredPosting(stored);
            for (int i = 1; i <= records->Count(); ++i) {
                auto* r = qobject_cast<clsTransaction*>(records->At(i).qobject().get());
                r->setAmount(QString::number(r->Amount().toLongLong() + 1));
            }
            sheet->posting = ledra::StoredPostingText(*records);
        }
        const QString postingBefore = sheet->posting;
        ledra::QbRollback rollback(*transfer);
        const auto posting = rollback.Open();
        ASSERT_TRUE(posting);
        rollback.RollbackNow(*posting);
        EXPECT_EQ(fileRefs().size(), 4);
        EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);
        EXPECT_EQ(sheet->posting, postingBefore);
        EXPECT_TRUE(rollback.txtErrorMessage().contains(QStringLiteral(" 0 out of  4 checks")));
        if (QLatin1String(how) == QLatin1String("raises")) {
            // One box, the result, with the failure in it.
            EXPECT_EQ(titles(), QStringList({QStringLiteral("Rollback Result")}));
            EXPECT_TRUE(rollback.txtErrorMessage().contains(QStringLiteral("Error performing rollback: Disk trouble")))
                << rollback.txtErrorMessage().toStdString();
        }
        // A second run, with nothing in the way, completes.
        file->setStepHook({});
        sheet->posting = stored;
        const auto again = rollback.Open();
        ASSERT_TRUE(again);
        rollback.RollbackNow(*again);
        EXPECT_TRUE(fileRefs().isEmpty());
        EXPECT_EQ(sheet->posting, QString());
    }
}

TEST(QbRollbackFilter, KeepsThePostedPayeesIgnoringCase) {
    scriptedUi().clear();
    QbLinkRecords records;
    records.add(qbLinkRecord(QStringLiteral("Acme"), QStringLiteral("100"), true));
    records.add(qbLinkRecord(QStringLiteral("Refused"), QStringLiteral("200"), true));
    records.add(qbLinkRecord(QStringLiteral("ACME"), QStringLiteral("300"), true)).setRefID(QStringLiteral("1-1"));
    records.add(qbLinkRecord(QStringLiteral("acme"), QStringLiteral("400"), true)).setRefID(QStringLiteral("1-2"));
    ledra::FilterPostedPayees(records.col);
    ASSERT_EQ(records.col.Count(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NE(qobject_cast<clsTransaction*>(records.col.At(i).qobject().get())->Payee(), QStringLiteral("Refused"));
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(QbTransferTest, APostingThatReachedNothingHasNothingToRollBack) {
    sheet->posting = ledra::StoredPostingText(sheet->checks.col);
    ledra::QbRollback rollback(*transfer);
    EXPECT_FALSE(rollback.Open());
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Nothing to Rollback")}));
    scriptedUi().clear();
    sheet->posting = QStringLiteral("   ");
    EXPECT_FALSE(rollback.Open());
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].style, vbOKOnly);
}

// Every line shows under its open payee row, with its reference and its
// state: in QuickBooks, sent without an answer, its deletion unanswered.
TEST(QbRollbackGrid, ShowsDollarsEveryLineAndEachReferenceWithItsState) {
    QbLinkRecords records;
    records.add(qbLinkRecord(QStringLiteral("Zed"), QStringLiteral("125"), true, "1101"));
    ledra::MarkUnknownPosting(records[0], QStringLiteral("{TAG}"), QStringLiteral("12/14/2026"),
                              QStringLiteral("Trust Account"), QStringLiteral("Settlement"));
    records.add(qbLinkRecord(QStringLiteral("Acme"), QStringLiteral("100"), true, "1102"));
    records.add(qbLinkRecord(QStringLiteral("Acme"), QStringLiteral("-250"), true, "1103")).setRefID(QStringLiteral("9-9"));
    records.add(qbLinkRecord(QStringLiteral("Bay"), QStringLiteral("300"), true, "1104")).setRefID(QStringLiteral("9-8"));
    records[3].setStatus(ledra::kQbDeletionUnknownStatus);
    FlexGridModel grid;
    ledra::LoadRollbackGrid(grid, records.col, QStringLiteral("Checks"));
    EXPECT_EQ(grid.cols(), 8);
    EXPECT_EQ(grid.text(0, 0), QStringLiteral("Checks"));
    EXPECT_TRUE(grid.bold(0, 0));
    EXPECT_EQ(grid.text(0, 1), QStringLiteral("Name  Of  Payee"));
    EXPECT_EQ(grid.text(0, 4), QStringLiteral("Hud  Line  Description"));
    EXPECT_EQ(grid.text(0, 7), QStringLiteral("State"));
    EXPECT_EQ(grid.outlineCol(), 0);
    // Per row: payee, amount, line, payee total, reference, state, a payee row.
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        rows << QStringList({grid.text(r, 1), grid.text(r, 2), grid.text(r, 3), grid.text(r, 5), grid.text(r, 6),
                             grid.text(r, 7), grid.isSubtotal(r) ? QStringLiteral("node") : QString()})
                    .join(u'|');
        EXPECT_FALSE(grid.isCollapsed(r));
    }
    EXPECT_EQ(rows, QStringList({QStringLiteral("Acme|||-1.50|||node"), QStringLiteral("Acme|1.00|1102||||"),
                                 QStringLiteral("Acme|-2.50|1103||9-9|In QuickBooks|"),
                                 QStringLiteral("Bay|||3.00|||node"),
                                 QStringLiteral("Bay|3.00|1104||9-8|Deletion sent, no answer: asked for at the next "
                                                "roll-back|"),
                                 QStringLiteral("Zed|||1.25|||node"),
                                 QStringLiteral("Zed|1.25|1101|||Sent, no answer: asked for before the next posting "
                                                "or roll-back|")}))
        << rows.join(u'\n').toStdString();
    // A payee whose credit lines come first in the statement: its check was
    // kept with the credit posted last (403), yet its reference and state
    // show on its last line.
    {
        QbLinkRecords credits;
        const char* lines[][2] = {{"205", "-80000"}, {"403", "-22000"}, {"703", "150000"},
                                  {"809", "2500"},   {"1112", "4000"},  {"1506", "900"}};
        for (const auto& [line, cents] : lines)
            credits.add(qbLinkRecord(QStringLiteral("Lee"), QString::fromLatin1(cents), true, line));
        credits[1].setRefID(QStringLiteral("7-1"));
        FlexGridModel shown;
        ledra::LoadRollbackGrid(shown, credits.col, QStringLiteral("Checks"));
        QStringList got;
        for (int r = 1; r < shown.rows(); ++r)
            got << QStringList({shown.text(r, 3), shown.text(r, 6), shown.text(r, 7)}).join(u'|');
        EXPECT_EQ(got, QStringList({QStringLiteral("||"), QStringLiteral("205||"), QStringLiteral("403||"),
                                    QStringLiteral("703||"), QStringLiteral("809||"), QStringLiteral("1112||"),
                                    QStringLiteral("1506|7-1|In QuickBooks")}))
            << got.join(u'\n').toStdString();
    }
    // The payee row's marker closes it.
    grid.setCollapsed(1, true);
    EXPECT_TRUE(grid.isCollapsed(1));
    Collection none;
    ledra::LoadRollbackGrid(grid, none, QStringLiteral("Deposits"));
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.text(0, 0), QStringLiteral("Deposits"));
}

TEST_F(QbRollbackTest, TheTransferWindowReviewsThenRollsBackTheLastPosting) {
    ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), connection);
    QStringList captions;
    int checkRows = 0;
    bool rollbackShown = true;
    commandwindows::setModalShower([&](QObject* shown) {
        auto* r = qobject_cast<ledra::frmRollback*>(shown);
        ASSERT_TRUE(r);
        captions << r->windowTitle();
        checkRows = r->FG[1]->rows();
        rollbackShown = !r->cmdRollback->isHidden();
        EXPECT_EQ(r->txtBankAccount->text(), QStringLiteral("Trust Account"));
        if (rollbackShown) r->cmdRollback->click();
    });
    w.cmdRollback[1]->click();
    EXPECT_FALSE(rollbackShown);
    EXPECT_EQ(checkRows, 1 + 3 + 2);
    EXPECT_EQ(fileRefs().size(), 4);
    w.cmdRollback[0]->click();
    commandwindows::setModalShower({});
    EXPECT_EQ(captions, QStringList({QStringLiteral("Summary of Last Posting to QuickBooks"),
                                     QStringLiteral("Rollback Last Posting to QuickBooks")}));
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_TRUE(w.txtErrorMessage->toPlainText().startsWith(
        QStringLiteral("Last Rollback Result: Rollback was successful.")));
    EXPECT_EQ(sheet->posting, QString());
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);
}


TEST_F(QbRollbackTest, TheRollbackWindowStaysOpenAndIgnoresAnotherRollbackWhileOneRuns) {
    ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), connection);
    bool openWhileBusy = false;
    int innerBoxes = -1;
    int innerRequests = -1;
    bool closedAfter = false;
    commandwindows::setModalShower([&](QObject* shown) {
        auto* r = qobject_cast<ledra::frmRollback*>(shown);
        ASSERT_TRUE(r);
        r->show();
        sheet->onSave = [&] {
            if (!w.transfer().Busy()) return;
            r->reject();
            r->close();
            r->cmdClose->click();
            openWhileBusy = r->isVisible();
            const qsizetype boxes = scriptedUi().boxes().size(), sent = requests.size();
            r->cmdRollback->click();
            w.cmdPost->click();
            innerBoxes = int(scriptedUi().boxes().size() - boxes);
            innerRequests = int(requests.size() - sent);
        };
        r->cmdRollback->click();
        sheet->onSave = {};
        r->cmdClose->click();
        closedAfter = !r->isVisible();
    });
    w.cmdRollback[0]->click();
    commandwindows::setModalShower({});
    EXPECT_TRUE(openWhileBusy);
    EXPECT_EQ(innerBoxes, 0);
    EXPECT_EQ(innerRequests, 0);
    EXPECT_TRUE(closedAfter);
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_TRUE(sheet->log.startsWith(QStringLiteral("Last Rollback Result: Rollback was successful.")));
}

// The last posting's window at either screen size: every column shows
// without scrolling sideways, references and states whole, amounts as the
// statement shows them and each payee's total on its row.
TEST_F(QbRollbackTest, TheLastPostingsColumnsFitTheWindowAtEitherScreenSize) {
    ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), connection);
    struct ScreenBack {
        ~ScreenBack() { screen::setSource({}); }
    } screenBack;
    for (const QSize size : {QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(size.width());
        screen::setSource([size] { return screen::ScreenFacts{size.width(), size.height(), 96.0, 96.0}; });
        QStringList cut;
        QStringList firstBank;
        commandwindows::setModalShower([&](QObject* shown) {
            auto* r = qobject_cast<ledra::frmRollback*>(shown);
            ASSERT_TRUE(r);
            r->show();
            QApplication::processEvents();
            EXPECT_LE(r->frameGeometry().width(), size.width());
            for (FlexGridView* view : r->FGView) {
                const FlexGridModel& g = *view->grid();
                if (view->horizontalScrollBar()->maximum() > 0) cut << g.text(0, 0) + QStringLiteral(" scrolls sideways");
                for (int row = 0; row < g.rows(); ++row)
                    for (const int col : {6, 7}) {
                        QFont f = view->font();
                        f.setBold(row == 0);
                        if (QFontMetrics(f).horizontalAdvance(g.text(row, col)) > view->columnWidth(col))
                            cut << g.text(0, 0) + QStringLiteral(" cuts ") + g.text(row, col);
                    }
                for (int row = 1; row < g.rows(); ++row)
                    if (g.text(row, 1) == QLatin1String("First Bank"))
                        firstBank << g.text(row, 2) + QLatin1Char('|') + g.text(row, 5);
            }
            r->hide();
        });
        w.cmdRollback[1]->click();
        commandwindows::setModalShower({});
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        // The payee's row with its total, then its line.
        EXPECT_EQ(firstBank, QStringList({QStringLiteral("|1,500.00"), QStringLiteral("1,500.00|")}));
    }
}

// The stored posting with one record's amount replaced.
QString qbRollbackPostingWithAmount(const QString& stored, bool check, const QString& amount) {
    const CollectionPtr records = ledra::ReadStoredPosting(stored);
    for (int i = 1; i <= records->Count(); ++i) {
        auto* r = qobject_cast<clsTransaction*>(records->At(i).qobject().get());
        if (r->IsCheck() != check) continue;
        r->setAmount(amount);
        break;
    }
    return ledra::StoredPostingText(*records);
}

// A stored amount that cannot be read stops the opening in its box: no
// window opens.
TEST_F(QbRollbackTest, AnUnreadableStoredAmountStopsTheOpeningInItsBox) {
    sheet->posting = qbRollbackPostingWithAmount(sheet->posting, true, QStringLiteral("12x"));
    ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), connection);
    int opened = 0;
    commandwindows::setModalShower([&](QObject*) { ++opened; });
    scriptedUi().clear();
    w.cmdRollback[1]->click();
    commandwindows::setModalShower({});
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    const UiCall box = scriptedUi().boxes()[0];
    EXPECT_EQ(box.title, QStringLiteral("Error"));
    EXPECT_EQ(box.style, vbExclamation);
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Error Getting Transactions to Rollback\r\nError: ")));
    EXPECT_TRUE(box.prompt.endsWith(QStringLiteral(" Error Number: 13 Line: 5"))) << box.prompt.toStdString();
}

// A stored amount too large to show fails the deposits grid, which comes
// first: the box says so, the window opens with the checks grid as it was
// made, and nothing is rolled back.
TEST_F(QbRollbackTest, AGridThatCannotBeFilledIsReportedAndLeavesTheNextOneAlone) {
    sheet->posting = qbRollbackPostingWithAmount(sheet->posting, false, QStringLiteral("100000000000000000"));
    ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), connection);
    const FlexGridModel made;
    int opened = 0, checkRows = -1;
    QString bank;
    commandwindows::setModalShower([&](QObject* shown) {
        auto* r = qobject_cast<ledra::frmRollback*>(shown);
        ASSERT_TRUE(r);
        ++opened;
        checkRows = r->FG[1]->rows();
        bank = r->txtBankAccount->text();
        r->cmdClose->click();
    });
    scriptedUi().clear();
    w.cmdRollback[0]->click();
    commandwindows::setModalShower({});
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << shownBoxes();
    const UiCall box = scriptedUi().boxes()[0];
    EXPECT_EQ(box.title, QStringLiteral("Error"));
    EXPECT_EQ(box.style, vbExclamation);
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Error Displaying Transactions to Rollback\r\nError: ")));
    EXPECT_TRUE(box.prompt.endsWith(QStringLiteral(" Error Number: 6 Line: 1"))) << box.prompt.toStdString();
    EXPECT_EQ(checkRows, made.rows());  // not even its header row
    EXPECT_EQ(bank, QString());
    EXPECT_EQ(fileRefs().size(), 4);
}

// "Rollback Now" while the link cannot reach a company file: the box says
// why and nothing changes, in the company file or in the statement.
TEST_F(QbRollbackTest, RollbackNowWithoutAnOpenCompanyFileChangesNothing) {
    struct Case {
        const char* what;
        std::shared_ptr<qb::QbConnection> link;
        const char* title;
        QString prompt;
    };
    const Case cases[] = {
        {"no link", std::make_shared<qb::QbConnection>(kQbTransferApp),
         "Unable to Connect to QuickBooks During Rollback",
         QStringLiteral("Unable to connect to QuickBooks.") + kQbTransferTwoLines},
        {"no company file open",
         std::make_shared<qb::QbConnection>([] { return std::make_unique<QbTransferNoCompanyOpen>(); }),
         "QuickBooks Company File Must be Opened During Rollback",
         QStringLiteral("In QuickBooks, open your company file before proceeding.")},
    };
    const QString stored = sheet->posting, time = sheet->time, log = sheet->log;
    const int saves = sheet->savesOutside;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), c.link);
        QList<UiCall> boxes;
        QString windowLog = QStringLiteral("unread");
        commandwindows::setModalShower([&](QObject* shown) {
            auto* r = qobject_cast<ledra::frmRollback*>(shown);
            ASSERT_TRUE(r);
            scriptedUi().clear();
            r->cmdRollback->click();
            boxes = scriptedUi().boxes();
            windowLog = r->txtErrorMessage->toPlainText();
            r->cmdClose->click();
        });
        w.cmdRollback[0]->click();
        commandwindows::setModalShower({});
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(boxes[0].style, vbInformation);
        EXPECT_TRUE(boxes[0].prompt.startsWith(c.prompt)) << boxes[0].prompt.toStdString();
        EXPECT_EQ(windowLog, QString());
        EXPECT_EQ(sheet->posting, stored);
        EXPECT_EQ(sheet->time, time);
        EXPECT_EQ(sheet->log, log);
        EXPECT_EQ(sheet->savesOutside, saves);
        EXPECT_EQ(fileRefs().size(), 4);
        EXPECT_FALSE(w.transfer().Busy());
    }
}

// The transfer and the roll-back through the QuickBooks Web Connector: the
// fixture's company file is the QuickBooks a scripted Web Connector answers
// from, over a real socket on 127.0.0.1.
class QbTransferWebConnector : public QbTransferTest {
public:
    void SetUp() override {
        QbTransferTest::SetUp();
        link = std::make_unique<WebConnectorLinkFixture>(path);
        wcWindow = std::make_unique<QbLinkWindow>(link->connection);
        wcTransfer = std::make_unique<QbTransfer>(*sheet, *wcWindow, kQbTransferApp);
        wcTransfer->Load(QStringLiteral("C:\\Deals\\smith.jones.hud"));
        wcTransfer->setTxtBankAccount(QStringLiteral("Trust Account"));
        wcTransfer->setTxtAssignedAccount(QStringLiteral("Settlement"));
    }
    void TearDown() override {
        wcTransfer.reset();
        wcWindow.reset();
        link.reset();
        QbTransferTest::TearDown();
    }
    QStringList boxPrompts() const {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.prompt;
        return out;
    }
    // One Web Connector posted the whole statement: the result, and the
    // references the statement keeps are the company's.
    void expectPostedWhole() {
        ASSERT_EQ(link->clients.size(), 1u);
        EXPECT_EQ(link->clients[0]->error, QString());
        EXPECT_EQ(link->clients[0]->closeMessage, QStringLiteral("OK"));
        EXPECT_EQ(titles(), QStringList({QStringLiteral("Result of Transfer to QuickBooks")}));
        EXPECT_TRUE(sheet->log.startsWith(QStringLiteral("Last Posting Result: Transfer to QuickBooks was successfull!")))
            << sheet->log.toStdString();
        QStringList refs = storedRefs(sheet->fileText), inFile = fileRefs();
        refs.sort();
        inFile.sort();
        EXPECT_EQ(refs.size(), 4);
        EXPECT_EQ(refs, inFile);
    }
    // A fresh company file, statement and link.
    void restartWebConnector() {
        TearDown();
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
        SetUp();
    }

    std::unique_ptr<WebConnectorLinkFixture> link;
    std::unique_ptr<QbLinkWindow> wcWindow;
    std::unique_ptr<QbTransfer> wcTransfer;
};

TEST_F(QbTransferWebConnector, PostsAndRollsBackThroughTheWebConnector) {
    wcTransfer->Post();
    ASSERT_TRUE(link->clientsDone());
    expectPostedWhole();
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);

    scriptedUi().clear();
    ledra::QbRollback rollback(*wcTransfer);
    const auto posting = rollback.Open();
    ASSERT_TRUE(posting);
    rollback.RollbackNow(*posting);
    ASSERT_TRUE(link->clientsDone());
    EXPECT_EQ(link->clients.size(), 2u);
    EXPECT_EQ(rollback.txtErrorMessage(),
              QStringLiteral("Last Rollback Result: Rollback was successful.") + kQbTransferTwoLines +
                  QStringLiteral(" 4 out of  4 checks and deposits were successfully deleted from QuickBooks."));
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_EQ(sheet->fileText, QString());
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);
}

// A box that ends the transfer (its result, or a bank account QuickBooks
// does not have) or the roll-back (its result) shows only once the Web
// Connector is done: its last call was answered, 100 % after a response,
// and its session closed, however long the box stays.
TEST_F(QbTransferWebConnector, TheWebConnectorIsDoneBeforeABoxThatEndsTheAction) {
    struct Case {
        const char* bank;
        const char* title;
        bool posted;
    };
    const Case cases[] = {{"Trust Account", "Result of Transfer to QuickBooks", true},
                          {"No Such Bank", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        if (!c.posted) restartWebConnector();
        // Calls held as long as the Web Connector's own.
        qb::WebConnectorProcessor::Timing timing = qb::WebConnectorProcessor::timing();
        timing.holdMs = 10000;
        qb::WebConnectorProcessor::setTiming(timing);
        wcTransfer->setTxtBankAccount(QString::fromLatin1(c.bank));
        struct Watching : ScriptedUiServices {
            std::function<void()> before;
            int msgBox(const QString& prompt, int style, const QString& title) override {
                if (before) before();
                return scriptedUi().msgBox(prompt, style, title);
            }
        } watching;
        QList<bool> doneAtBox;
        watching.before = [&] { doneAtBox << (link->clients.size() == 1 && link->clients[0]->waitDone(5000)); };
        scriptedUi().clear();
        setUiServices(&watching);
        wcTransfer->Post();
        setUiServices(&scriptedUi());
        ASSERT_EQ(titles().size(), 1) << titles().join(QLatin1Char('|')).toStdString();
        if (c.title) EXPECT_EQ(titles()[0], QString::fromLatin1(c.title));
        EXPECT_EQ(doneAtBox, QList<bool>{true});
        ASSERT_TRUE(link->clientsDone());
        const ScriptedWebConnector& client = *link->clients[0];
        EXPECT_EQ(client.closeMessage, QStringLiteral("OK"));
        EXPECT_TRUE(client.methods().contains(QStringLiteral("sendRequestXML")));
        if (!c.posted) {
            EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith(QStringLiteral("The bank account does not exist")))
                << scriptedUi().boxes()[0].prompt.toStdString();
            continue;
        }
        EXPECT_EQ(client.lastError, QString());
        QString lastPercent;
        for (const ScriptedWebConnector::Call& call : client.calls)
            if (call.method == QLatin1String("receiveResponseXML")) lastPercent = call.result.value(0);
        EXPECT_EQ(lastPercent, QStringLiteral("100"));

        // The roll-back of that posting: its result too.
        doneAtBox.clear();
        watching.before = [&] { doneAtBox << (link->clients.size() == 2 && link->clients[1]->waitDone(5000)); };
        scriptedUi().clear();
        ledra::QbRollback rollback(*wcTransfer);
        const auto posting = rollback.Open();
        ASSERT_TRUE(posting);
        setUiServices(&watching);
        rollback.RollbackNow(*posting);
        setUiServices(&scriptedUi());
        EXPECT_EQ(titles(), QStringList({QStringLiteral("Rollback Result")}));
        EXPECT_EQ(doneAtBox, QList<bool>{true});
        ASSERT_TRUE(link->clientsDone());
        EXPECT_EQ(link->clients[1]->closeMessage, QStringLiteral("OK"));
        EXPECT_TRUE(fileRefs().isEmpty());
    }
}

// The exchange cut after the first check: the deposits and that check are
// in QuickBooks and in the saved statement; the posting is reported as not
// completely successful, and Rollback removes what was posted.
TEST_F(QbTransferWebConnector, AnExchangeCutMidPostingKeepsWhatWasPostedForRollback) {
    // Two account queries, the settlement balance, two customers, two
    // vendors, two deposits, then the first check.
    link->next.cutAfterResponses = 10;
    wcTransfer->Post();
    ASSERT_TRUE(link->clientsDone());
    // One box says what happened.
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Result of Transfer to QuickBooks")}));
    EXPECT_TRUE(boxPrompts()[0].contains(QStringLiteral("Error adding Transaction: The QuickBooks Web Connector "
                                                        "closed the exchange")))
        << boxPrompts()[0].toStdString();
    EXPECT_TRUE(sheet->log.startsWith(QStringLiteral("Last Posting Result: Transfer to QuickBooks was not completely "
                                                     "successfull.\r\n\r\n3 checks and/or deposits were posted")))
        << sheet->log.toStdString();
    QStringList refs = storedRefs(sheet->fileText), inFile = fileRefs();
    refs.sort();
    inFile.sort();
    EXPECT_EQ(refs.size(), 3);
    EXPECT_EQ(refs, inFile);

    link->next.cutAfterResponses = -1;
    scriptedUi().clear();
    ledra::QbRollback rollback(*wcTransfer);
    const auto posting = rollback.Open();
    ASSERT_TRUE(posting);
    EXPECT_EQ(posting->TotalChecksAndDeposits, 3);
    rollback.RollbackNow(*posting);
    ASSERT_TRUE(link->clientsDone());
    EXPECT_TRUE(rollback.txtErrorMessage().startsWith(QStringLiteral("Last Rollback Result: Rollback was successful.")))
        << rollback.txtErrorMessage().toStdString();
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_EQ(sheet->fileText, QString());
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);
}

// A wrong password, then Cancel while the transfer waits: one box tells the
// Cancel, and nothing was posted or saved.
TEST_F(QbTransferWebConnector, CancelWhileWaitingPostsNothing) {
    link->next.password = QStringLiteral("guess");
    // The user cancels once the Web Connector was turned away.
    QObject user;
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &user, [this, &user] {
        QTimer::singleShot(0, &user, [this] {
            link->clientsDone();
            qb::QbLinkWait::instance().cancel();
        });
    });
    wcTransfer->Post();
    ASSERT_TRUE(link->clientsDone());
    EXPECT_EQ(link->clients[0]->authStatus, QStringLiteral("nvu"));
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Posting Cancelled")}));
    EXPECT_TRUE(boxPrompts()[0].contains(QStringLiteral("cancelled"))) << boxPrompts()[0].toStdString();
    EXPECT_TRUE(fileRefs().isEmpty());
    // Only the save asked before the wait.
    EXPECT_EQ(sheet->savesAsked, 1);
    EXPECT_EQ(sheet->savesOutside, 0);
    EXPECT_EQ(sheet->posting, QString());
}

// QuickBooks applies each request at once, so the statement file is saved
// before each check or deposit goes out: one that cannot be saved stops the
// posting before the first of them, with nothing posted.
TEST_F(QbTransferWebConnector, AStatementThatCannotBeSavedStopsThePostingBeforeItsFirstCheckOrDeposit) {
    sheet->saveWorks = false;
    wcTransfer->Post();
    ASSERT_TRUE(link->clientsDone());
    EXPECT_TRUE(fileRefs().isEmpty());
    for (const QString& rq : link->clients[0]->requests) {
        EXPECT_FALSE(rq.contains(QStringLiteral("<DepositAddRq")) || rq.contains(QStringLiteral("<CheckAddRq")))
            << rq.toStdString();
    }
    EXPECT_TRUE(storedRefs(sheet->posting).isEmpty());
    EXPECT_TRUE(sheet->log.contains(QStringLiteral("The statement could not be saved, so nothing more was sent to "
                                                   "QuickBooks.")))
        << sheet->log.toStdString();
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Error"), QStringLiteral("Result of Transfer to QuickBooks")}));
}

// The transfer window waits for the Web Connector, says so (and what the
// service has seen: a wrong password) and offers Cancel; a Web Connector
// turned away for its password changes nothing, and Cancel ends the wait
// with nothing posted.
TEST_F(QbTransferWebConnector, TheWindowShowsTheWaitAndItsCancelSendsNothing) {
    ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), link->connection);
    EXPECT_EQ(w.lblLink->text(), QStringLiteral("Postings go to QuickBooks through the Web Connector."));
    // What this link needs, not QuickBooks on this computer.
    EXPECT_TRUE(w.Label4[1]->text().startsWith(QStringLiteral("The QuickBooks Web Connector must be running on the "
                                                              "QuickBooks computer, with the company file open")))
        << w.Label4[1]->text().toStdString();
    EXPECT_FALSE(w.Label4[1]->text().contains(QStringLiteral("on this computer")));
    w.txtBankAccount->setText(QStringLiteral("Trust Account"));
    w.txtAssignedAccount->setText(QStringLiteral("Settlement"));
    link->next.password = QStringLiteral("guess");
    QString shown, status, waited;
    bool linkHidden = false;
    QObject user;
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &user, [&] {
        QTimer::singleShot(0, &user, [&] {
            link->clientsDone();
            shown = w.waitPanel->isHidden() ? QString() : w.waitPanel->lblWaiting->text();
            waited = w.waitPanel->prgWaiting->text();
            status = w.waitPanel->lblWaitStatus->isHidden() ? QString() : w.waitPanel->lblWaitStatus->text();
            linkHidden = w.lblLink->isHidden();
            w.waitPanel->cmdCancelWait->click();
        });
    });
    w.cmdPost->click();
    EXPECT_EQ(shown, QStringLiteral("Waiting for the QuickBooks Web Connector: on the QuickBooks computer select "
                                    "Corvane Brindle and click Update Selected"));
    // What happened meanwhile, under the wait.
    EXPECT_EQ(status, QStringLiteral("1 wrong password from 127.0.0.1"));
    EXPECT_TRUE(linkHidden);
    EXPECT_TRUE(w.waitPanel->isHidden());
    EXPECT_FALSE(w.lblLink->isHidden());
    EXPECT_EQ(link->clients[0]->authStatus, QStringLiteral("nvu"));
    // How long it waited, of the 15 seconds the test allows.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Waited 0:[01][0-9] of 0:15$")).match(waited).hasMatch())
        << waited.toStdString();
    // The user's Cancel as such, no error number after it.
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Posting Cancelled")}));
    EXPECT_EQ(boxPrompts()[0], QStringLiteral("You cancelled the wait for QuickBooks. Nothing was posted."));
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_EQ(sheet->savesAsked, 1);
    EXPECT_EQ(sheet->savesOutside, 0);
}

TEST(QbWaitPanel, SaysHowLongItHasWaitedOfTheLimit) {
    ledra::QbWaitPanel panel;
    qb::QbLinkWait& wait = qb::QbLinkWait::instance();
    wait.begin(QStringLiteral("Waiting"), 5 * 60 * 1000);
    EXPECT_EQ(panel.prgWaiting->text(), QStringLiteral("Waited 0:00 of 5:00"));
    wait.setElapsed(62500);
    EXPECT_EQ(panel.prgWaiting->text(), QStringLiteral("Waited 1:02 of 5:00"));
    EXPECT_FALSE(panel.isHidden());
    // A later wait of the same action: the action's time goes on, and the
    // wait's own time is told against its limit, never the action's.
    wait.begin(QStringLiteral("Finishing"), 15 * 1000, 80000);
    EXPECT_EQ(panel.prgWaiting->text(), QStringLiteral("Waited 1:20; this wait 0:00 of 0:15"));
    wait.setElapsed(93500);
    EXPECT_EQ(panel.prgWaiting->text(), QStringLiteral("Waited 1:33; this wait 0:13 of 0:15"));
    EXPECT_EQ(panel.prgWaiting->value(), 13);
    wait.end();
    EXPECT_TRUE(panel.isHidden());
}

// Through the windows: a posting (a second Web Connector meanwhile is told
// "busy", or "none" once the exchange is cut), its review, its roll-back with the wait shown on the roll-back
// window; and a posting whose exchange is cut after the first check, kept
// with the statement and rolled back.
TEST_F(QbTransferWebConnector, TheWindowsPostReviewAndRollBackThroughTheWebConnector) {
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut after the first check" : "whole");
        if (cut) restartWebConnector();
        ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), link->connection);
        w.txtBankAccount->setText(QStringLiteral("Trust Account"));
        w.txtAssignedAccount->setText(QStringLiteral("Settlement"));
        std::unique_ptr<ScriptedWebConnector> second;
        // At the save after the posting (the statement is also saved
        // before and after each check or deposit, its log saying the
        // posting did not finish then).
        sheet->onSave = [&] {
            if (second || !w.transfer().Busy() || !sheet->log.startsWith(QStringLiteral("Last Posting Result: Transfer to QuickBooks was")))
                return;
            second = std::make_unique<ScriptedWebConnector>(link->next);
            second->start();
            second->waitDone();
        };
        link->next.cutAfterResponses = cut ? 10 : -1;
        w.cmdPost->click();
        sheet->onSave = {};
        ASSERT_TRUE(link->clientsDone());
        ASSERT_TRUE(second);
        // A cut exchange takes no new session either.
        EXPECT_EQ(second->authStatus, cut ? QStringLiteral("none") : QStringLiteral("busy"));
        const int posted = cut ? 3 : 4;
        EXPECT_EQ(fileRefs().size(), posted);
        EXPECT_EQ(storedRefs(sheet->fileText).size(), posted);
        EXPECT_TRUE(w.txtErrorMessage->toPlainText().startsWith(
            cut ? QStringLiteral("Last Posting Result: Transfer to QuickBooks was not completely successfull.")
                : QStringLiteral("Last Posting Result: Transfer to QuickBooks was successfull!")))
            << w.txtErrorMessage->toPlainText().toStdString();

        link->next.cutAfterResponses = -1;
        QStringList captions;
        bool waitShownAbove = false, waitShownBelow = false;
        commandwindows::setModalShower([&](QObject* opened) {
            auto* r = qobject_cast<ledra::frmRollback*>(opened);
            ASSERT_TRUE(r);
            captions << r->windowTitle();
            EXPECT_EQ(r->lblLink->text(), QStringLiteral("Postings go to QuickBooks through the Web Connector."));
            if (r->cmdRollback->isHidden()) return;
            QObject watcher;
            QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &watcher, [&] {
                waitShownAbove = waitShownAbove || !r->waitPanel->isHidden();
                waitShownBelow = waitShownBelow || !w.waitPanel->isHidden();
            });
            r->cmdRollback->click();
        });
        w.cmdRollback[1]->click();
        EXPECT_EQ(fileRefs().size(), posted);
        w.cmdRollback[0]->click();
        commandwindows::setModalShower({});
        ASSERT_TRUE(link->clientsDone());
        EXPECT_EQ(captions, QStringList({QStringLiteral("Summary of Last Posting to QuickBooks"),
                                         QStringLiteral("Rollback Last Posting to QuickBooks")}));
        EXPECT_TRUE(waitShownAbove);
        EXPECT_FALSE(waitShownBelow);
        EXPECT_TRUE(fileRefs().isEmpty());
        EXPECT_EQ(sheet->fileText, QString());
        EXPECT_TRUE(w.txtErrorMessage->toPlainText().startsWith(
            QStringLiteral("Last Rollback Result: Rollback was successful.")))
            << w.txtErrorMessage->toPlainText().toStdString();
        EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);
    }
}

// QuickBooks applied the second check (Acme Title) but its answer never
// came back, and the user cancelled the wait. Through the windows: one box
// says what happened, the saved statement keeps that check as unknown with
// the tag its request carried, and reports count it nowhere. Posting again
// first asks QuickBooks for it (by account, dates and tag) and finds it,
// so the prior-posting question comes; the roll-back asks for the posting
// by its references only and removes all four; posting anew leaves one
// check to Acme Title in QuickBooks, never two.
TEST_F(QbTransferWebConnector, ACheckAppliedWithoutAnAnswerIsFoundAgainAndNeverPostedTwice) {
    ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), link->connection);
    w.txtBankAccount->setText(QStringLiteral("Trust Account"));
    w.txtAssignedAccount->setText(QStringLiteral("Settlement"));
    // The user cancels once QuickBooks has the check and the Web Connector is gone.
    QObject user;
    QSet<QThread*> watched;
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &user, [&] {
        if (link->clients.empty() || watched.contains(link->clients.back()->thread())) return;
        QThread* client = link->clients.back()->thread();
        watched.insert(client);
        QObject::connect(client, &QThread::finished, &user, [] { qb::QbLinkWait::instance().cancel(); });
    });
    link->next.silentAfterResponses = 10;
    w.cmdPost->click();
    ASSERT_TRUE(link->clientsDone());
    QObject::disconnect(&qb::QbLinkWait::instance(), nullptr, &user, nullptr);
    link->next.silentAfterResponses = -1;

    // QuickBooks holds all four; the statement three references and one unknown.
    const QList<LocalCompanyFile::Transaction> inQuickBooks = file->transactions();
    ASSERT_EQ(inQuickBooks.size(), 4);
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Result of Transfer to QuickBooks")}));
    EXPECT_TRUE(boxPrompts()[0].contains(QStringLiteral("no answer came back"))) << boxPrompts()[0].toStdString();
    EXPECT_EQ(w.txtErrorMessage->toPlainText(), QString(sheet->log).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const QString log = sheet->log;
    EXPECT_TRUE(log.startsWith(QStringLiteral("Last Posting Result: Transfer to QuickBooks was not completely "
                                              "successfull.\r\n\r\n3 checks and/or deposits were posted")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("1 check(s) or deposit(s) went to QuickBooks and no answer came back")))
        << log.toStdString();
    // Never to enter by hand what QuickBooks may hold: post again, which asks first.
    for (const QString& told : {log, boxPrompts()[0]}) {
        EXPECT_FALSE(told.contains(QStringLiteral("manually post"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("Do not enter any of them in QuickBooks by hand")) &&
                    told.contains(QStringLiteral("Post again from this window")))
            << told.toStdString();
    }
    EXPECT_EQ(storedRefs(sheet->fileText).size(), 3);
    const CollectionPtr saved = ledra::ReadStoredPosting(sheet->fileText);
    ASSERT_TRUE(saved);
    ASSERT_EQ(ledra::CountUnknownPostings(*saved), 1);
    for (int i = 1; i <= saved->Count(); ++i) {
        const auto* r = qobject_cast<clsTransaction*>(saved->At(i).qobject().get());
        if (!ledra::IsUnknownPosting(*r)) continue;
        EXPECT_EQ(r->Payee(), QStringLiteral("Acme Title"));
        EXPECT_EQ(r->Reference(), inQuickBooks.last().externalGuid);
        EXPECT_EQ(r->TransactionDate(), QStringLiteral("12/14/2026"));
    }

    // Posting again: the question about the prior posting comes first
    // (before the wait); Yes asks QuickBooks, which finds the unknown, so the
    // prior posting is known whole and still held: nothing is posted.
    scriptedUi().clear();
    scriptedUi().queueMsgBox(vbYes);
    w.cmdPost->click();
    ASSERT_TRUE(link->clientsDone());
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?"),
                                     QStringLiteral("Prior Transfer Still in QuickBooks")}));
    EXPECT_EQ(fileRefs().size(), 4);
    QStringList refs = storedRefs(sheet->fileText), inFile = fileRefs();
    refs.sort();
    inFile.sort();
    EXPECT_EQ(refs, inFile);
    EXPECT_EQ(ledra::CountUnknownPostings(*ledra::ReadStoredPosting(sheet->fileText)), 0);
    // The log says what the statement now holds: the check found, nothing unknown.
    const QString known = w.txtErrorMessage->toPlainText();
    EXPECT_EQ(known, QString(sheet->log).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_FALSE(known.contains(QStringLiteral("not known"))) << known.toStdString();
    EXPECT_TRUE(known.contains(QStringLiteral("1 found in QuickBooks (counted as posted)"))) << known.toStdString();
    EXPECT_TRUE(known.contains(QStringLiteral("4 checks and/or deposits were posted to QuickBooks."))) << known.toStdString();
    // The unknown was asked for by its account and date, not by the whole account.
    const QStringList asked = link->clients.back()->requests;
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const QString& rq) {
        return rq.contains(QStringLiteral("<CheckQueryRq")) &&
               rq.contains(QStringLiteral("<FromTxnDate>2026-12-14</FromTxnDate>")) &&
               rq.contains(QStringLiteral("<AccountFilter>"));
    })) << asked.join(QLatin1Char('\n')).toStdString();

    // Rolled back through the window: the queries name the references only.
    scriptedUi().clear();
    rollBackInItsWindow(w);
    ASSERT_TRUE(link->clientsDone());
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_TRUE(sheet->log.startsWith(QStringLiteral(
        "Last Rollback Result: Rollback was successful.\r\n\r\n 4 out of  4 checks and deposits")))
        << sheet->log.toStdString();
    int queries = 0;
    for (const QString& rq : link->clients.back()->requests) {
        if (!rq.contains(QStringLiteral("QueryRq")) || rq.contains(QStringLiteral("AccountQueryRq"))) continue;
        ++queries;
        EXPECT_TRUE(rq.contains(QStringLiteral("<TxnID>"))) << rq.toStdString();
        EXPECT_FALSE(rq.contains(QStringLiteral("AccountFilter"))) << rq.toStdString();
    }
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);

    // Posted anew: one check to Acme Title, not two.
    scriptedUi().clear();
    w.cmdPost->click();
    ASSERT_TRUE(link->clientsDone());
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Result of Transfer to QuickBooks")}));
    int acme = 0;
    for (const LocalCompanyFile::Transaction& t : file->transactions()) acme += t.payee == QLatin1String("Acme Title");
    EXPECT_EQ(acme, 1);
    EXPECT_EQ(fileRefs().size(), 4);
}

// The request out when the exchange was cut never reached QuickBooks: the
// roll-back asks for it, finds nothing, and counts it nowhere; a cut or
// cancelled connection before any posting leaves the stored result of the
// last posting that ran.
TEST_F(QbTransferWebConnector, AnUnknownQuickBooksLacksIsNotPostedAndACancelledConnectionKeepsTheLastResult) {
    link->next.cutAfterResponses = 10;
    wcTransfer->Post();
    ASSERT_TRUE(link->clientsDone());
    link->next.cutAfterResponses = -1;
    EXPECT_EQ(fileRefs().size(), 3);
    ASSERT_EQ(ledra::CountUnknownPostings(*ledra::ReadStoredPosting(sheet->fileText)), 1);
    const QString lastResult = sheet->log;

    // A connection cancelled before anything is sent changes no stored result.
    scriptedUi().clear();
    link->startClients = false;
    QObject user;
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &user,
                     [&] { QTimer::singleShot(0, &user, [] { qb::QbLinkWait::instance().cancel(); }); });
    wcTransfer->Post();
    QObject::disconnect(&qb::QbLinkWait::instance(), nullptr, &user, nullptr);
    link->startClients = true;
    // The question about the prior posting comes before the wait.
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?"),
                                     QStringLiteral("Posting Cancelled")}));
    EXPECT_EQ(sheet->log, lastResult);
    EXPECT_EQ(ledra::CountUnknownPostings(*ledra::ReadStoredPosting(sheet->fileText)), 1);

    scriptedUi().clear();
    ledra::QbRollback rollback(*wcTransfer);
    const auto posting = rollback.Open();
    ASSERT_TRUE(posting);
    EXPECT_EQ(posting->TotalChecksAndDeposits, 3);
    EXPECT_EQ(posting->Unknown, 1);
    rollback.RollbackNow(*posting);
    ASSERT_TRUE(link->clientsDone());
    EXPECT_EQ(rollback.txtErrorMessage(),
              QStringLiteral("Last Rollback Result: Rollback was successful.") + kQbTransferTwoLines +
                  QStringLiteral(" 3 out of  3 checks and deposits were successfully deleted from QuickBooks."));
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_EQ(sheet->fileText, QString());
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);
}

// "Have you Deleted Prior Transfer to QuickBooks?" answered Yes, through the
// window: before anything goes out QuickBooks is asked for the prior
// transfer by its references. While it holds it nothing is posted and one
// box names what it holds and says to roll it back; a question that gets no
// answer posts nothing either; once the user deleted it in QuickBooks the
// posting runs and its references replace the prior ones.
TEST_F(QbTransferWebConnector, AYesPostsAgainOnlyOnceQuickBooksNoLongerHoldsThePriorTransfer) {
    ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), link->connection);
    w.txtBankAccount->setText(QStringLiteral("Trust Account"));
    w.txtAssignedAccount->setText(QStringLiteral("Settlement"));
    w.cmdPost->click();
    ASSERT_TRUE(link->clientsDone());
    const QString prior = sheet->fileText;
    const QStringList priorRefs = storedRefs(prior);
    ASSERT_EQ(priorRefs.size(), 4);
    const QString priorLog = sheet->log;

    struct Case {
        const char* what;
        bool deleted;
        int cutAfter;
        const char* title;
        const char* says;
    };
    const Case cases[] = {
        {"still in QuickBooks", false, -1, "Prior Transfer Still in QuickBooks",
         "QuickBooks still holds 2 checks and 2 deposits of the prior transfer"},
        {"the question unanswered", false, 0, "Prior Transfer Not Known", "could not be asked"},
        {"deleted in QuickBooks", true, -1, "Result of Transfer to QuickBooks", "Transfer to QuickBooks was successful."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.deleted) deleteAllInCompany();
        link->next.cutAfterResponses = c.cutAfter;
        const qsizetype clientsBefore = qsizetype(link->clients.size());
        scriptedUi().clear();
        scriptedUi().queueMsgBox(vbYes);
        w.cmdPost->click();
        ASSERT_TRUE(link->clientsDone());
        link->next.cutAfterResponses = -1;
        ASSERT_EQ(titles(), QStringList({QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?"),
                                         QString::fromLatin1(c.title)}));
        EXPECT_TRUE(boxPrompts()[1].contains(QString::fromLatin1(c.says))) << boxPrompts()[1].toStdString();
        QStringList sent;
        for (std::size_t i = std::size_t(clientsBefore); i < link->clients.size(); ++i) sent += link->clients[i]->requests;
        const bool posted = std::any_of(sent.begin(), sent.end(), [](const QString& rq) {
            return rq.contains(QStringLiteral("<CheckAddRq")) || rq.contains(QStringLiteral("<DepositAddRq"));
        });
        EXPECT_EQ(posted, c.deleted);
        // Asked by the references only (the deposits first).
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const QString& rq) {
            return rq.contains(QStringLiteral("<DepositQueryRq")) && rq.contains(QStringLiteral("<TxnID>")) &&
                   !rq.contains(QStringLiteral("AccountFilter"));
        })) << sent.join(QLatin1Char('\n')).toStdString();
        if (!c.deleted) {
            EXPECT_EQ(fileRefs().size(), 4);
            EXPECT_EQ(sheet->posting, prior);
            EXPECT_EQ(sheet->fileText, prior);
            EXPECT_EQ(sheet->log, priorLog);
            continue;
        }
        QStringList refs = storedRefs(sheet->fileText), inFile = fileRefs();
        refs.sort();
        inFile.sort();
        EXPECT_EQ(refs, inFile);
        EXPECT_EQ(refs.size(), 4);
        for (const QString& ref : priorRefs) EXPECT_FALSE(refs.contains(ref)) << ref.toStdString();
    }
}

// Settings the service cannot run with (no password, a certificate it
// refuses) stop the transfer at "Unable to Connect to QuickBooks", with what
// the Web Connector link needs and what is wrong; nothing listens and
// nothing is posted.
TEST_F(QbTransferWebConnector, SettingsItCannotRunWithStopAtTheConnectionBox) {
    QTemporaryDir certs;
    QString error;
    const QString expired = makeExpiredCertificate(certs.path(), error);
    ASSERT_FALSE(expired.isEmpty()) << error.toStdString();
    struct Case {
        const char* what;
        std::function<void(qb::QbLinkSettings&)> set;
        QString reason;
    };
    const Case cases[] = {
        {"no password", [](qb::QbLinkSettings& s) { s.passwordHash.clear(); },
         QStringLiteral("No password is set for the Web Connector.")},
        {"an expired certificate",
         [&](qb::QbLinkSettings& s) {
             s.certificateFile = expired;
             s.keyFile = certs.path() + QStringLiteral("/expired-key.pem");
         },
         QStringLiteral("The certificate \"%1\" expired on ").arg(expired)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartWebConnector();
        c.set(link->settings);
        wcTransfer->Post();
        EXPECT_TRUE(link->clients.empty());
        ASSERT_EQ(titles(), QStringList({QStringLiteral("Unable to Connect to QuickBooks")}));
        EXPECT_EQ(boxPrompts()[0].left(boxPrompts()[0].indexOf(c.reason)),
                  QStringLiteral("Unable to connect to QuickBooks.\r\n\r\nAccount Control Error: 20611 Line: 1002\r\n\r\n"
                                 "Before using this feature, the QuickBooks Web Connector must be running on the "
                                 "QuickBooks computer\r\nwith the Company File that you want to use open in "
                                 "QuickBooks Desktop\r\n\r\n"))
            << boxPrompts()[0].toStdString();
        EXPECT_TRUE(boxPrompts()[0].contains(c.reason)) << boxPrompts()[0].toStdString();
        EXPECT_TRUE(fileRefs().isEmpty());
    }
}

// Twenty clients from another address take every connection the service
// has and come back whenever they are dropped, while the Web Connector
// opens a connection for each call (and sends a call again when its
// connection went before the answer). The Web Connector's calls, held for
// the program or not, keep their connections, so the posting completes
// within the request limits (seconds here), never waiting out the
// session's minutes.
TEST_F(QbTransferWebConnector, ReconnectingStrangersCannotHoldTheServiceFromThePosting) {
    qb::WebConnectorProcessor::Timing timing = qb::WebConnectorProcessor::timing();
    timing.holdMs = 10000;  // calls held as long as the Web Connector's own
    qb::WebConnectorProcessor::setTiming(timing);
    link->next.newConnectionEachCall = true;
    link->next.resendDropped = 20;
    std::unique_ptr<ReconnectingSquatters> squatters;
    QObject user;
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &user, [&] {
        if (!squatters) squatters = std::make_unique<ReconnectingSquatters>(quint16(link->settings.port), 20);
    });
    // At each save (before and after each check or deposit, a call of the
    // Web Connector held meanwhile) the strangers come back many times.
    bool churned = true;
    sheet->onSave = [&] {
        if (!squatters) return;
        const int from = squatters->drops();
        churned = eventsUntil([&] { return squatters->drops() >= from + 40; }) && churned;
    };
    wcTransfer->Post();
    sheet->onSave = {};
    ASSERT_TRUE(link->clientsDone());
    squatters.reset();
    EXPECT_TRUE(churned);
    expectPostedWhole();
}


// QuickBooks no longer holding what a posting made: the closing of four
// checks and two deposits posted through the windows, some or all of it
// deleted in QuickBooks by hand, then posted again or rolled back. Run on
// the company file on this computer and through the Web Connector over a
// real socket; either way the company answers a query naming a reference it
// lacks with its 500 warning and a deletion of one with 3120.
class QbPriorTransferGone : public QbTransferWebConnector {
public:
    void SetUp() override {
        QbTransferWebConnector::SetUp();
        sixChecksAndDeposits();
    }
    void sixChecksAndDeposits() {
        sheet->deposits.add(qbLinkRecord(QStringLiteral("Buyer"), QStringLiteral("10000"), false, "304"));
        sheet->checks.add(qbLinkRecord(QStringLiteral("County Clerk"), QStringLiteral("5000"), true, "1201"));
        sheet->checks.add(qbLinkRecord(QStringLiteral("Harbor Realty"), QStringLiteral("5000"), true, "703"));
    }
    // A fresh company, statement and window on the link.
    void freshLink(bool webConnector) {
        window_.reset();
        restartWebConnector();
        this->webConnector = webConnector;
        window_ = std::make_unique<ledra::frmQB>(*sheet, kQbTransferApp, QStringLiteral("smith.hud"),
                                                webConnector ? link->connection : connection);
        window_->txtBankAccount->setText(QStringLiteral("Trust Account"));
        window_->txtAssignedAccount->setText(QStringLiteral("Settlement"));
    }
    void TearDown() override {
        window_.reset();
        QbTransferWebConnector::TearDown();
    }
    ledra::frmQB& w() { return *window_; }
    // Lets the Web Connector of the last action finish.
    void settle() {
        if (webConnector) ASSERT_TRUE(link->clientsDone());
    }
    // "Post Checks and Deposits to QuickBooks", the answers queued first.
    void post(std::initializer_list<int> answers = {}) {
        scriptedUi().clear();
        for (int a : answers) scriptedUi().queueMsgBox(a);
        w().cmdPost->click();
        settle();
    }
    // "Rollback", then "Rollback Now" in the window it opens.
    void rollBack(const std::function<void(ledra::frmRollback&)>& before = {}) {
        scriptedUi().clear();
        rollBackInItsWindow(w(), before);
        settle();
    }
    // The user deletes these payees' checks and deposits in QuickBooks.
    void deleteInQuickBooks(const QStringList& payees) {
        int deleted = 0;
        for (const LocalCompanyFile::Transaction& t : file->transactions()) {
            const QString payee = t.kind == QLatin1String("Deposit") ? t.lines.value(0).entity : t.payee;
            if (!payees.contains(payee)) continue;
            file->ProcessRequest(qb::requestDocument([&](QXmlStreamWriter& x) {
                x.writeStartElement(QStringLiteral("TxnDelRq"));
                x.writeTextElement(QStringLiteral("TxnDelType"), t.kind);
                x.writeTextElement(QStringLiteral("TxnID"), t.txnId);
                x.writeEndElement();
            }));
            ++deleted;
        }
        ASSERT_EQ(deleted, payees.size());
    }
    // What QuickBooks holds, one line per check or deposit.
    QStringList inQuickBooks() {
        QStringList out;
        for (const LocalCompanyFile::Transaction& t : file->transactions())
            out << t.kind + QLatin1Char(' ') + (t.kind == QLatin1String("Deposit") ? t.lines.value(0).entity : t.payee) +
                       QLatin1Char(' ') + QString::number(t.totalCents);
        out.sort();
        return out;
    }
    // The whole closing in QuickBooks once, and the saved statement keeping
    // exactly its references.
    void expectPostedOnce() {
        EXPECT_EQ(inQuickBooks(),
                  QStringList({QStringLiteral("Check Acme Title 10000"), QStringLiteral("Check County Clerk 5000"),
                               QStringLiteral("Check Harbor Realty 5000"), QStringLiteral("Check Seller 170000"),
                               QStringLiteral("Deposit Buyer 40000"), QStringLiteral("Deposit First Bank 150000")}));
        QStringList refs = storedRefs(sheet->fileText), held = fileRefs();
        refs.sort();
        held.sort();
        EXPECT_EQ(refs, held);
        EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);
        EXPECT_EQ(balanceOf(QStringLiteral("Settlement")), 0);
    }
    // A roll-back that left nothing of the posting in QuickBooks or in the
    // statement, its log `log`; then the next posting asks nothing and
    // enters the closing once.
    void expectGoneThenPostedOnce(const QString& log) {
        EXPECT_EQ(sheet->log, log);
        EXPECT_TRUE(fileRefs().isEmpty());
        EXPECT_EQ(sheet->fileText, QString());
        EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);
        post();
        EXPECT_EQ(titles(), QStringList({QStringLiteral("Result of Transfer to QuickBooks")}));
        expectPostedOnce();
    }
    QString linkName() const { return webConnector ? QStringLiteral("Web Connector") : QStringLiteral("local file"); }

    bool webConnector = false;
    std::unique_ptr<ledra::frmQB> window_;
};

const QString kPriorQuestion = QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?");
const QString kTransferResult = QStringLiteral("Result of Transfer to QuickBooks");

// All six deleted in QuickBooks, as the box and the README tell the user:
// Yes posts the closing once, its references replacing the prior ones; a
// roll-back of a posting QuickBooks no longer holds forgets it, counting
// nothing as deleted and nothing as failed.
TEST_F(QbPriorTransferGone, AllDeletedInQuickBooksThenYesPostsOnceOrRollbackForgetsIt) {
    for (const bool wc : {false, true}) {
        freshLink(wc);
        SCOPED_TRACE(linkName().toStdString());
        post();
        expectPostedOnce();
        const QStringList prior = storedRefs(sheet->fileText);
        ASSERT_EQ(prior.size(), 6);
        const QStringList everyone = {QStringLiteral("Seller"),     QStringLiteral("Acme Title"),
                                      QStringLiteral("County Clerk"), QStringLiteral("Harbor Realty"),
                                      QStringLiteral("First Bank"), QStringLiteral("Buyer")};

        deleteInQuickBooks(everyone);
        post({vbYes});
        EXPECT_EQ(titles(), QStringList({kPriorQuestion, kTransferResult}));
        expectPostedOnce();
        for (const QString& ref : storedRefs(sheet->fileText)) EXPECT_FALSE(prior.contains(ref));

        deleteInQuickBooks(everyone);
        rollBack();
        EXPECT_EQ(titles(), QStringList({QStringLiteral("Rollback Result")}));
        EXPECT_EQ(sheet->time, QString());
        // Nothing is kept, so no question: the closing goes in once more.
        expectGoneThenPostedOnce(QStringLiteral("Last Rollback Result: Rollback was successful.\r\n\r\n"
                                                " 0 out of  6 checks and deposits were successfully deleted from "
                                                "QuickBooks.\r\n\r\n6 checks and deposits were already gone from "
                                                "QuickBooks; the statement no longer keeps their references."));
    }
}

// One check and one deposit deleted in QuickBooks: Yes posts nothing and
// names the three checks and the deposit QuickBooks still holds; the
// statement keeps only those, which the roll-back then deletes.
TEST_F(QbPriorTransferGone, SomeDeletedThenYesNamesWhatQuickBooksStillHolds) {
    for (const bool wc : {false, true}) {
        freshLink(wc);
        SCOPED_TRACE(linkName().toStdString());
        post();
        deleteInQuickBooks({QStringLiteral("County Clerk"), QStringLiteral("Buyer")});
        const QStringList held = fileRefs();
        post({vbYes});
        ASSERT_EQ(titles(), QStringList({kPriorQuestion, QStringLiteral("Prior Transfer Still in QuickBooks")}));
        EXPECT_TRUE(scriptedUi().boxes()[1].prompt.startsWith(
            QStringLiteral("QuickBooks still holds 3 checks and 1 deposit of the prior transfer")))
            << scriptedUi().boxes()[1].prompt.toStdString();
        EXPECT_EQ(fileRefs(), held);
        QStringList kept = storedRefs(sheet->fileText), inFile = held;
        kept.sort();
        inFile.sort();
        EXPECT_EQ(kept, inFile);

        rollBack();
        expectGoneThenPostedOnce(QStringLiteral("Last Rollback Result: Rollback was successful.\r\n\r\n"
                                                " 4 out of  4 checks and deposits were successfully deleted from "
                                                "QuickBooks."));
    }
}

// One check deleted in QuickBooks, then Rollback: the other five are
// deleted, the deleted check counts as already gone, and no reference is
// kept, so the next posting asks nothing and posts the closing once.
TEST_F(QbPriorTransferGone, OneDeletedThenRollbackRemovesTheRestAndKeepsNoReference) {
    for (const bool wc : {false, true}) {
        freshLink(wc);
        SCOPED_TRACE(linkName().toStdString());
        post();
        deleteInQuickBooks({QStringLiteral("Harbor Realty")});
        rollBack();
        EXPECT_EQ(titles(), QStringList({QStringLiteral("Rollback Result")}));
        expectGoneThenPostedOnce(QStringLiteral("Last Rollback Result: Rollback was successful.\r\n\r\n"
                                                " 5 out of  6 checks and deposits were successfully deleted from "
                                                "QuickBooks.\r\n\r\n1 check or deposit was already gone from "
                                                "QuickBooks; the statement no longer keeps its reference."));
    }
}

// The roll-back through the Web Connector, QuickBooks making the second
// deletion but its answer never coming back, and the user's Cancel: one
// box says what was deleted and what is not known; the statement drops
// the confirmed deletion at once and keeps the unanswered one marked, shown
// so in the review. The next roll-back finds it gone and deletes the rest;
// posting again enters the closing once.
TEST_F(QbPriorTransferGone, ACancelledDeletionIsKeptAsUnknownAndTheNextRollbackFinishes) {
    freshLink(true);
    post();
    expectPostedOnce();
    // Each roll-back's answers: the bank balance, the deposits asked for,
    // then the first deletion; the second deletion's answer never comes.
    link->next.silentAfterResponses = 3;
    QObject user;
    QSet<QThread*> watched;
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &user, [&] {
        if (link->clients.empty() || watched.contains(link->clients.back()->thread())) return;
        QThread* client = link->clients.back()->thread();
        watched.insert(client);
        QObject::connect(client, &QThread::finished, &user, [] { qb::QbLinkWait::instance().cancel(); });
    });
    rollBack();
    QObject::disconnect(&qb::QbLinkWait::instance(), nullptr, &user, nullptr);
    link->next.silentAfterResponses = -1;
    // The roll-back's Web Connector (the one after the posting's) took the
    // second deletion last.
    ASSERT_GE(link->clients.size(), 2u);
    const QStringList sent = link->clients[1]->requests;
    ASSERT_FALSE(sent.isEmpty()) << titles().join(u',').toStdString();
    ASSERT_TRUE(sent.last().contains(QStringLiteral("<TxnDelRq"))) << sent.join(QLatin1Char('\n')).toStdString();

    // Both deposits are out of QuickBooks; the four checks are in it.
    EXPECT_EQ(inQuickBooks(),
              QStringList({QStringLiteral("Check Acme Title 10000"), QStringLiteral("Check County Clerk 5000"),
                           QStringLiteral("Check Harbor Realty 5000"), QStringLiteral("Check Seller 170000")}));
    ASSERT_EQ(titles(), QStringList({QStringLiteral("Rollback Result")}));
    const QString said = scriptedUi().boxes()[0].prompt;
    EXPECT_TRUE(said.startsWith(QStringLiteral("Last Rollback Result: Not all of the checks and deposits for the "
                                               "transaction were deleted from QuickBooks.\r\n\r\n 1 out of  6")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("1 deletion(s) went to QuickBooks and no answer came back")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("4 check(s) or deposit(s) were not asked for"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Error getting account balance"))) << said.toStdString();
    // The user's Cancel in its own words, without an error's number or line.
    EXPECT_TRUE(said.contains(QStringLiteral("Cancelled while QuickBooks had a request"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Number:"))) << said.toStdString();
    EXPECT_EQ(sheet->log, said);
    // Kept: the four checks and the deposit whose deletion is not known (the
    // second, Buyer's); First Bank's, confirmed, is dropped at once.
    const CollectionPtr kept = ledra::ReadStoredPosting(sheet->fileText);
    ASSERT_TRUE(kept);
    QStringList states;
    for (int i = 1; i <= kept->Count(); ++i) {
        const auto* r = qobject_cast<clsTransaction*>(kept->At(i).qobject().get());
        if (!r->RefID().isEmpty()) states << r->Payee() + QLatin1Char(' ') + ledra::PostingStateText(*r);
    }
    states.sort();
    EXPECT_EQ(states, QStringList({QStringLiteral("Acme Title In QuickBooks"),
                                   QStringLiteral("Buyer Deletion sent, no answer: asked for at the next roll-back"),
                                   QStringLiteral("County Clerk In QuickBooks"),
                                   QStringLiteral("Harbor Realty In QuickBooks"), QStringLiteral("Seller In QuickBooks")}))
        << states.join(u',').toStdString();

    // The review lists every line with its reference and state.
    QStringList deposits;
    commandwindows::setModalShower([&](QObject* opened) {
        auto* r = qobject_cast<ledra::frmRollback*>(opened);
        ASSERT_TRUE(r);
        const FlexGridModel& g = *r->FG[0];
        ASSERT_EQ(g.cols(), 8);
        EXPECT_EQ(g.text(0, 7), QStringLiteral("State"));
        for (int row = 1; row < g.rows(); ++row) {
            EXPECT_FALSE(g.isCollapsed(row));
            deposits << QStringList({g.text(row, 1), g.text(row, 2), g.text(row, 3), g.text(row, 4),
                                     g.text(row, 5), g.text(row, 6).isEmpty() ? QString() : QStringLiteral("ref"),
                                     g.text(row, 7)})
                            .join(u'|');
        }
    });
    w().cmdRollback[1]->click();
    commandwindows::setModalShower({});
    EXPECT_EQ(deposits, QStringList({QStringLiteral("Buyer||||400.00||"),
                                     QStringLiteral("Buyer|300.00|303|Settlement fee|||"),
                                     QStringLiteral("Buyer|100.00|304|Settlement fee||ref|Deletion sent, no answer: "
                                                    "asked for at the next roll-back")}))
        << deposits.join(u'\n').toStdString();

    rollBack();
    expectGoneThenPostedOnce(QStringLiteral("Last Rollback Result: Rollback was successful.\r\n\r\n"
                                            " 4 out of  5 checks and deposits were successfully deleted from "
                                            "QuickBooks.\r\n\r\n1 check or deposit was already gone from QuickBooks; "
                                            "the statement no longer keeps its reference."));
}

// A worksheet that cannot post (nothing to pay, or out of balance) says so
// before QuickBooks is asked anything: no wait for the Web Connector, and a
// Web Connector is never told there is work.
TEST_F(QbTransferWebConnector, AWorksheetThatCannotPostAsksNothingOfQuickBooks) {
    struct Case {
        const char* what;
        std::function<void(QbTransferSheet&)> spoil;
        const char* title;
    };
    const Case cases[] = {
        {"no checks", [](QbTransferSheet& s) { s.checks = QbLinkRecords(); }, "No transactions."},
        // Out of balance the worksheet holds no checks and deposits.
        {"out of balance",
         [](QbTransferSheet& s) {
             s.balance = Currency::fromCents(-1250);
             s.checks = QbLinkRecords();
             s.deposits = QbLinkRecords();
         },
         "Out of Balance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartWebConnector();
        c.spoil(*sheet);
        bool waited = false;
        QObject watcher;
        QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &watcher, [&] { waited = true; });
        scriptedUi().clear();
        wcTransfer->Post();
        EXPECT_FALSE(waited);
        EXPECT_TRUE(link->clients.empty());
        EXPECT_EQ(titles(), QStringList({QString::fromLatin1(c.title)}));
        EXPECT_EQ(sheet->savesAsked + sheet->savesOutside, 0);
    }
}

// A QuickBooks whose qbXML is too old is named as such, with what is needed
// and the action it stops, through the windows: the posting, and the
// roll-back of a posting made before with a newer QuickBooks. Nothing is
// sent.
TEST_F(QbTransferWebConnector, AQuickBooksTooOldIsToldUnderItsOwnTitleNamingTheAction) {
    const std::unique_ptr<ledra::frmQB> transferWindow = typedTransferWindow(link->connection);
    ledra::frmQB& w = *transferWindow;
    const QString needed = QStringLiteral("The company file is open in a QuickBooks that speaks qbXML 7.0; Corvane "
                                          "Brindle needs QuickBooks 2009 or later (qbXML 8.0).");
    link->next.qbXmlMajor = QStringLiteral("7");
    w.cmdPost->click();
    ASSERT_TRUE(link->clientsDone());
    ASSERT_EQ(titles(), QStringList({QStringLiteral("QuickBooks Version Too Old")}));
    EXPECT_TRUE(boxPrompts()[0].startsWith(
        QStringLiteral("This QuickBooks is too old for posting checks and deposits: nothing was posted.\r\n\r\n")))
        << boxPrompts()[0].toStdString();
    EXPECT_TRUE(boxPrompts()[0].endsWith(needed)) << boxPrompts()[0].toStdString();
    EXPECT_TRUE(link->clients[0]->requests.isEmpty());
    EXPECT_TRUE(fileRefs().isEmpty());

    link->next.qbXmlMajor = QStringLiteral("13");
    scriptedUi().clear();
    w.cmdPost->click();
    ASSERT_TRUE(link->clientsDone());
    ASSERT_EQ(fileRefs().size(), 4);
    link->next.qbXmlMajor = QStringLiteral("7");
    const qsizetype clients = link->clients.size();
    scriptedUi().clear();
    rollBackInItsWindow(w);
    ASSERT_TRUE(link->clientsDone());
    ASSERT_EQ(titles(), QStringList({QStringLiteral("QuickBooks Version Too Old")}));
    EXPECT_TRUE(boxPrompts()[0].startsWith(QStringLiteral(
        "This QuickBooks is too old for rolling back the last posting: nothing was deleted.\r\n\r\n")))
        << boxPrompts()[0].toStdString();
    EXPECT_TRUE(boxPrompts()[0].endsWith(needed)) << boxPrompts()[0].toStdString();
    ASSERT_EQ(link->clients.size(), std::size_t(clients + 1));
    EXPECT_TRUE(link->clients.back()->requests.isEmpty());
    EXPECT_EQ(fileRefs().size(), 4);
    EXPECT_EQ(storedRefs(sheet->posting).size(), 4);
}

// The user presses Cancel on the waits of one action once the Web Connector
// went away without a word while QuickBooks had a request: on the wait for
// its answer, and on the finishing of the exchange.
class CancelOnceTheWebConnectorIsGone {
public:
    explicit CancelOnceTheWebConnectorIsGone(WebConnectorLinkFixture& link) {
        QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &m_user, [this, &link] {
            if (link.clients.empty()) return;
            ScriptedWebConnector& client = *link.clients.back();
            if (!client.running()) {
                QTimer::singleShot(0, &m_user, [] { qb::QbLinkWait::instance().cancel(); });
                return;
            }
            if (m_watched.contains(client.thread())) return;
            m_watched.insert(client.thread());
            QObject::connect(client.thread(), &QThread::finished, &m_user,
                             [] { qb::QbLinkWait::instance().cancel(); });
        });
    }

private:
    QObject m_user;
    QSet<QThread*> m_watched;
};

// Boxes answered by the script, with a look around just before each.
struct LookingBeforeBoxes : ScriptedUiServices {
    std::function<void()> before;
    QString title;  // of the box about to show
    int msgBox(const QString& prompt, int style, const QString& title) override {
        this->title = title;
        if (before) before();
        return scriptedUi().msgBox(prompt, style, title);
    }
};

// A roll-back that leaves a check QuickBooks holds changed (Acme Title's,
// 100.00 in the statement, 150.00 in QuickBooks since) names it with why,
// and the statement keeps it; the roll-back window then shows that check
// alone. Deleted by hand in QuickBooks, a second "Rollback Now" from the
// same window counts only it, as already gone, and then nothing is left to
// roll back. Through the windows, on either link.
TEST_F(QbTransferWebConnector, ASecondRollbackFromTheSameWindowCountsWhatTheStatementHoldsNow) {
    for (const bool webConnector : {false, true}) {
        SCOPED_TRACE(webConnector ? "Web Connector" : "company file on this computer");
        if (webConnector) restartWebConnector();
        const std::unique_ptr<ledra::frmQB> transferWindow =
            typedTransferWindow(webConnector ? link->connection : connection);
        ledra::frmQB& w = *transferWindow;
        w.cmdPost->click();
        ASSERT_TRUE(link->clientsDone());
        ASSERT_EQ(fileRefs().size(), 4);
        const QString acme = companyRefOf(QStringLiteral("Acme Title"));
        changeInCompany(acme, 5000);

        struct Seen {
            QString log;
            int rows;
            bool canRollBack;
        };
        QList<Seen> seen;
        commandwindows::setModalShower([&](QObject* shown) {
            auto* r = qobject_cast<ledra::frmRollback*>(shown);
            ASSERT_TRUE(r);
            for (int press = 0; press < 3; ++press) {
                r->cmdRollback->click();
                ASSERT_TRUE(link->clientsDone());
                if (press == 0) deleteInCompany(QStringLiteral("Check"), acme);
                seen.append({r->txtErrorMessage->toPlainText(), r->FG[0]->rows() + r->FG[1]->rows(),
                             r->cmdRollback->isEnabled()});
            }
        });
        scriptedUi().clear();
        w.cmdRollback[0]->click();
        commandwindows::setModalShower({});
        ASSERT_EQ(seen.size(), 3);
        const auto shown = [](QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
        EXPECT_EQ(seen[0].log,
                  shown(QStringLiteral("Last Rollback Result: Not all of the checks and deposits for the transaction "
                                       "were deleted from QuickBooks.\r\n\r\n 3 out of  4 checks and deposits were "
                                       "successfully deleted from QuickBooks.\r\n\r\n1 check or deposit stays in "
                                       "QuickBooks, and the statement keeps it:\r\n- Check to Acme Title for 100.00, "
                                       "Ref# ") +
                        acme +
                        QStringLiteral(": QuickBooks holds it with the amount 150.00: it was changed in QuickBooks "
                                       "after the posting, so it was not deleted.\r\nLook at it in QuickBooks: delete "
                                       "it there, or mend what keeps it, then roll back again (one deleted in "
                                       "QuickBooks counts as already gone).")));
        // The deposits grid's header; the checks grid's, Acme Title's row and its two lines.
        EXPECT_EQ(seen[0].rows, 1 + 4);
        EXPECT_TRUE(seen[0].canRollBack);
        EXPECT_EQ(seen[1].log, shown(QStringLiteral("Last Rollback Result: Rollback was successful.\r\n\r\n 0 out of  1 "
                                                    "checks and deposits were successfully deleted from QuickBooks."
                                                    "\r\n\r\n1 check or deposit was already gone from QuickBooks; the "
                                                    "statement no longer keeps its reference.")));
        EXPECT_EQ(seen[1].rows, 2);
        EXPECT_FALSE(seen[1].canRollBack);
        EXPECT_EQ(seen[2].log, seen[1].log);
        EXPECT_EQ(titles(), QStringList({QStringLiteral("Rollback Result"), QStringLiteral("Rollback Result")}));
        EXPECT_EQ(w.txtErrorMessage->toPlainText(), seen[1].log);
        EXPECT_EQ(sheet->posting, QString());
        EXPECT_TRUE(fileRefs().isEmpty());
        EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);
        // The posting and two roll-backs.
        if (webConnector) {
            EXPECT_EQ(link->clients.size(), 3u);
        }
    }
}

// The user cancels a roll-back while QuickBooks has its second deletion
// (QuickBooks makes it; its answer never comes back): the statement keeps
// that deposit as sent without an answer, and the two checks not asked
// for, and the window shows those three. A second "Rollback Now" from the
// same window counts those three alone.
TEST_F(QbTransferWebConnector, ASecondRollbackAfterACancelledOneCountsWhatTheStatementHolds) {
    const std::unique_ptr<ledra::frmQB> transferWindow = typedTransferWindow(link->connection);
    ledra::frmQB& w = *transferWindow;
    w.cmdPost->click();
    ASSERT_TRUE(link->clientsDone());
    ASSERT_EQ(fileRefs().size(), 4);

    QStringList logs;
    QList<int> rows;
    commandwindows::setModalShower([&](QObject* shown) {
        auto* r = qobject_cast<ledra::frmRollback*>(shown);
        ASSERT_TRUE(r);
        {
            // The bank's balance, the deposits asked for, the first deletion
            // answered; the second made without an answer.
            link->next.silentAfterResponses = 3;
            CancelOnceTheWebConnectorIsGone user(*link);
            r->cmdRollback->click();
            ASSERT_TRUE(link->clientsDone());
            link->next.silentAfterResponses = -1;
        }
        logs << r->txtErrorMessage->toPlainText();
        rows << r->FG[0]->rows() + r->FG[1]->rows();
        r->cmdRollback->click();
        ASSERT_TRUE(link->clientsDone());
        logs << r->txtErrorMessage->toPlainText();
        rows << r->FG[0]->rows() + r->FG[1]->rows();
    });
    w.cmdRollback[0]->click();
    commandwindows::setModalShower({});
    ASSERT_EQ(logs.size(), 2);
    EXPECT_TRUE(logs[0].startsWith(QStringLiteral("Last Rollback Result: Not all of the checks and deposits for the "
                                                  "transaction were deleted from QuickBooks.\n\n 1 out of  4 checks")))
        << logs[0].toStdString();
    // Buyer's deposit (its row and line); Seller's check and Acme Title's
    // (their rows, one line and two).
    EXPECT_EQ(rows[0], 3 + 6);
    EXPECT_EQ(logs[1], QStringLiteral("Last Rollback Result: Rollback was successful.\n\n 2 out of  3 checks and "
                                      "deposits were successfully deleted from QuickBooks.\n\n1 check or deposit was "
                                      "already gone from QuickBooks; the statement no longer keeps its reference."));
    EXPECT_EQ(rows[1], 2);
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_EQ(sheet->posting, QString());
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening);
}

// The user cancels a posting while QuickBooks has a check (the Web
// Connector went away without its answer), and cancels the finishing of the
// exchange too. By the time the result box shows nothing listens: a Web
// Connector that calls then, or later, finds no service.
TEST_F(QbTransferWebConnector, NothingListensOnceACancelledPostingShowsItsBox) {
    const std::unique_ptr<ledra::frmQB> transferWindow = typedTransferWindow(link->connection);
    ledra::frmQB& w = *transferWindow;
    const auto listening = [this] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(link->settings.port));
        return probe.waitForConnected(3000);
    };
    LookingBeforeBoxes looking;
    QList<bool> listeningAtBox;
    looking.before = [&] { listeningAtBox << listening(); };
    link->next.silentAfterResponses = 9;
    {
        CancelOnceTheWebConnectorIsGone user(*link);
        setUiServices(&looking);
        w.cmdPost->click();
        setUiServices(&scriptedUi());
    }
    ASSERT_TRUE(link->clientsDone());
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Result of Transfer to QuickBooks")}));
    EXPECT_TRUE(sheet->log.contains(QStringLiteral("no answer came back"))) << sheet->log.toStdString();
    EXPECT_EQ(listeningAtBox, QList<bool>{false});
    EXPECT_FALSE(listening());
}

// While QuickBooks has a request the Web Connector took, the window says
// that QuickBooks is working on it (not that the user should click Update
// Selected).
TEST_F(QbTransferWebConnector, TheWaitSaysQuickBooksIsWorkingOnARequestItHas) {
    const std::unique_ptr<ledra::frmQB> transferWindow = typedTransferWindow(link->connection);
    ledra::frmQB& w = *transferWindow;
    // QuickBooks takes the first check only once the window has shown a wait
    // for an answer.
    QSemaphore shownWorking;
    link->next.onRequest = [&](const QString& request) {
        if (request.contains(QStringLiteral("<CheckAddRq"))) shownWorking.tryAcquire(1, 20000);
    };
    QStringList working;
    QObject watcher;
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &watcher, [&](const QString& text) {
        if (!text.startsWith(QStringLiteral("QuickBooks is working"))) return;
        working << w.waitPanel->lblWaiting->text();
        shownWorking.release();
    });
    w.cmdPost->click();
    ASSERT_TRUE(link->clientsDone());
    expectPostedWhole();
    ASSERT_FALSE(working.isEmpty());
    EXPECT_EQ(working[0], QStringLiteral("QuickBooks is working on the request the Web Connector handed it: waiting for "
                                         "its answer"));
}

// Post, the result box, then Enter: the focus has left Post, so nothing is
// posted again. On either link.
TEST_F(QbTransferWebConnector, EnterAfterTheResultBoxDoesNotPostAgain) {
    for (const bool webConnector : {false, true}) {
        SCOPED_TRACE(webConnector ? "Web Connector" : "company file on this computer");
        if (webConnector) restartWebConnector();
        const std::unique_ptr<ledra::frmQB> transferWindow =
            typedTransferWindow(webConnector ? link->connection : connection);
        ledra::frmQB& w = *transferWindow;
        w.show();
        QApplication::setActiveWindow(&w);
        QTest::mouseClick(w.cmdPost, Qt::LeftButton);
        ASSERT_TRUE(link->clientsDone());
        ASSERT_EQ(titles(), QStringList({QStringLiteral("Result of Transfer to QuickBooks")}));
        ASSERT_EQ(fileRefs().size(), 4);
        const QString posted = sheet->posting;
        QWidget* focused = QApplication::focusWidget();
        EXPECT_NE(focused, w.cmdPost);
        if (focused) QTest::keyClick(focused, Qt::Key_Return);
        ASSERT_TRUE(link->clientsDone());
        EXPECT_EQ(titles(), QStringList({QStringLiteral("Result of Transfer to QuickBooks")}));
        EXPECT_EQ(sheet->posting, posted);
        EXPECT_EQ(fileRefs().size(), 4);
        w.hide();
        scriptedUi().clear();
    }
}


// Whether the Web Connector service takes a connection just now.
bool qbServiceListens(const WebConnectorLinkFixture& link) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(link.settings.port));
    return probe.waitForConnected(3000);
}

// What the transfer tells or asks without an answer from QuickBooks (the
// account names, a prior posting, the save) comes before the program
// waits for the Web Connector: no wait begins, nothing listens and no Web
// Connector is kept on a box. On the local link the save is asked before
// anything is sent.
TEST_F(QbTransferWebConnector, ChecksThatNeedNoAnswerFromQuickBooksComeBeforeTheWait) {
    const QString tooLong = QString(32, QLatin1Char('S'));
    struct Case {
        const char* what;
        std::function<void(ledra::frmQB&, QbTransferSheet&)> set;
        QStringList titles;
        int answer;  // of the one question, 0 for none
        QStringList seen;
    };
    const QStringList saveThenBox = {QStringLiteral("save"), QStringLiteral("box")};
    const Case cases[] = {
        {"the save refused", [](ledra::frmQB&, QbTransferSheet& s) { s.saveAnswer = false; }, {}, 0,
         {QStringLiteral("save")}},
        {"no settlement account", [](ledra::frmQB& w, QbTransferSheet&) { w.txtAssignedAccount->clear(); },
         {QStringLiteral("Settlement Account Name Required for Quickbooks")}, 0, saveThenBox},
        {"a settlement account name cut, No",
         [&](ledra::frmQB& w, QbTransferSheet&) { w.txtAssignedAccount->setText(tooLong); },
         {QStringLiteral("Settlement Account name length exceeded")}, vbNo, saveThenBox},
        {"no bank account", [](ledra::frmQB& w, QbTransferSheet&) { w.txtBankAccount->clear(); },
         {QStringLiteral("Bank Account Name Required for Quickbooks")}, 0, saveThenBox},
        {"a bank account name too long", [&](ledra::frmQB& w, QbTransferSheet&) { w.txtBankAccount->setText(tooLong); },
         {QStringLiteral("Bank Account name length exceeded")}, 0, saveThenBox},
        {"a prior posting, No",
         [](ledra::frmQB&, QbTransferSheet& s) {
             Collection stored;
             auto r = qbLinkRecord(QStringLiteral("Seller"), QStringLiteral("170000"), true, "603");
             r->setRefID(QStringLiteral("1-1"));
             stored.Add(std::shared_ptr<QObject>(r));
             s.posting = ledra::StoredPostingText(stored);
         },
         {QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?")}, vbNo, {QStringLiteral("box")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartWebConnector();
        const std::unique_ptr<ledra::frmQB> w = typedTransferWindow(link->connection);
        c.set(*w, *sheet);
        bool waited = false;
        QObject watcher;
        QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &watcher, [&] { waited = true; });
        // At each box, and at the save's question: was there a wait, does
        // the service listen?
        QStringList seen;
        const auto look = [&](const QString& at) {
            seen << at + (waited ? QStringLiteral(" after a wait") : QString()) +
                        (qbServiceListens(*link) ? QStringLiteral(", listening") : QString());
        };
        LookingBeforeBoxes looking;
        looking.before = [&] { look(QStringLiteral("box")); };
        sheet->onSave = [&] { look(QStringLiteral("save")); };
        scriptedUi().clear();
        if (c.answer) scriptedUi().queueMsgBox(c.answer);
        setUiServices(&looking);
        w->cmdPost->click();
        setUiServices(&scriptedUi());
        EXPECT_EQ(titles(), c.titles);
        EXPECT_EQ(seen, c.seen);
        EXPECT_FALSE(waited);
        EXPECT_TRUE(link->clients.empty());
        EXPECT_EQ(sheet->savesOutside, 0);
        EXPECT_TRUE(fileRefs().isEmpty());
    }

    // The local link: the save is asked before anything is sent.
    restartWebConnector();
    const std::unique_ptr<ledra::frmQB> local = typedTransferWindow(connection);
    sheet->saveAnswer = false;
    requests.clear();
    qsizetype sentAtSave = -1;
    sheet->onSave = [&] { sentAtSave = requests.size(); };
    scriptedUi().clear();
    local->cmdPost->click();
    EXPECT_EQ(sentAtSave, 0);
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_TRUE(titles().isEmpty());
}

// A question that needs QuickBooks' answer first (is there such an
// account?) ends the Web Connector's exchange before its box: the Web
// Connector was told the session ends and nothing listens while the box
// waits. Yes then waits for the Web Connector anew, which creates the
// account and posts.
TEST_F(QbTransferWebConnector, AnAccountQuestionEndsTheExchangeBeforeItsBoxAndYesWaitsAnew) {
    const std::unique_ptr<ledra::frmQB> w = typedTransferWindow(link->connection);
    w->txtAssignedAccount->setText(QStringLiteral("Smith Closing"));
    QStringList atBox;
    LookingBeforeBoxes looking;
    looking.before = [&] {
        const ScriptedWebConnector& client = *link->clients.back();
        atBox << QStringLiteral("%1 client(s), done %2, told %3, listening %4")
                     .arg(link->clients.size())
                     .arg(link->clients.back()->waitDone(5000) ? "true" : "false")
                     .arg(client.closeMessage)
                     .arg(qbServiceListens(*link) ? "true" : "false");
    };
    scriptedUi().clear();
    scriptedUi().queueMsgBox(vbYes);
    setUiServices(&looking);
    w->cmdPost->click();
    setUiServices(&scriptedUi());
    ASSERT_TRUE(link->clientsDone());
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Account Does Not Exist"), kTransferResult}));
    EXPECT_EQ(atBox, QStringList({QStringLiteral("1 client(s), done true, told OK, listening false"),
                                  QStringLiteral("2 client(s), done true, told OK, listening false")}));
    EXPECT_TRUE(hasAccount(QStringLiteral("Smith Closing")));
    EXPECT_EQ(fileRefs().size(), 4);
    EXPECT_TRUE(sheet->log.startsWith(QStringLiteral("Last Posting Result: Transfer to QuickBooks was successfull!")))
        << sheet->log.toStdString();
}

// A payee group whose credit line stands between its other lines: its
// reference is saved on its last record, the payee's last line as the
// windows list it, on either link; the statement reopened from the saved
// file shows it on that line in "View Last QuickBooks Posting".
TEST_F(QbTransferWebConnector, APayeesReferenceIsSavedOnItsLastLineAndShownThereWhenReopened) {
    for (const bool webConnector : {false, true}) {
        SCOPED_TRACE(webConnector ? "Web Connector" : "company file on this computer");
        restartWebConnector();
        const std::shared_ptr<qb::QbConnection> onLink = webConnector ? link->connection : connection;
        sheet->checks = {};
        sheet->deposits = {};
        sheet->checks.add(qbLinkRecord(QStringLiteral("Seller"), QStringLiteral("170000"), true, "603"));
        sheet->checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("9000"), true, "1101"));
        sheet->checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("-500"), true, "1102"));
        sheet->checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("1500"), true, "1108"));
        sheet->deposits.add(qbLinkRecord(QStringLiteral("First Bank"), QStringLiteral("150000"), false, "202"));
        sheet->deposits.add(qbLinkRecord(QStringLiteral("Buyer"), QStringLiteral("30000"), false, "303"));
        sheet->deposits.add(qbLinkRecord(QStringLiteral("Buyer"), QStringLiteral("-500"), false, "304"));
        sheet->deposits.add(qbLinkRecord(QStringLiteral("Buyer"), QStringLiteral("500"), false, "305"));
        QTemporaryDir dir;
        sheet->savedPath = dir.filePath(QStringLiteral("deal.posting"));
        {
            const std::unique_ptr<ledra::frmQB> w = typedTransferWindow(onLink);
            scriptedUi().clear();
            w->cmdPost->click();
            if (webConnector) ASSERT_TRUE(link->clientsDone());
        }
        ASSERT_EQ(titles(), QStringList({kTransferResult}));
        ASSERT_EQ(fileRefs().size(), 4);
        QFile saved(sheet->savedPath);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        EXPECT_EQ(qbLinkSavedRecords(text),
                  QStringList({QStringLiteral("check|Seller|170000|ref"), QStringLiteral("check|Acme Title|9000|"),
                               QStringLiteral("check|Acme Title|-500|"), QStringLiteral("check|Acme Title|1500|ref"),
                               QStringLiteral("deposit|First Bank|150000|ref"), QStringLiteral("deposit|Buyer|30000|"),
                               QStringLiteral("deposit|Buyer|-500|"), QStringLiteral("deposit|Buyer|500|ref")}));
        QStringList refs = storedRefs(text), inFile = fileRefs();
        refs.sort();
        inFile.sort();
        EXPECT_EQ(refs, inFile);

        // Reopened from the saved file: per line of each grid, its line
        // number and reference.
        QbTransferSheet reopened;
        reopened.posting = text;
        reopened.assigned = QStringLiteral("Settlement");
        ledra::frmQB w(reopened, kQbTransferApp, QStringLiteral("smith.hud"), onLink);
        QStringList shown;
        commandwindows::setModalShower([&](QObject* opened) {
            auto* r = qobject_cast<ledra::frmRollback*>(opened);
            ASSERT_TRUE(r);
            for (FlexGridModel* grid : {r->FG[1], r->FG[0]})
                for (int row = 1; row < grid->rows(); ++row)
                    if (!grid->isSubtotal(row)) {
                        const QString ref = grid->text(row, 6);
                        shown << grid->text(row, 3) + u'|' +
                                     (!ref.isEmpty() && inFile.contains(ref) ? QStringLiteral("a Ref#") : ref);
                    }
        });
        w.cmdRollback[1]->click();
        commandwindows::setModalShower({});
        EXPECT_EQ(shown, QStringList({QStringLiteral("1101|"), QStringLiteral("1102|"), QStringLiteral("1108|a Ref#"),
                                      QStringLiteral("603|a Ref#"), QStringLiteral("303|"), QStringLiteral("304|"),
                                      QStringLiteral("305|a Ref#"), QStringLiteral("202|a Ref#")}));
    }
}

// The wait line of one posting counts on from the posting's first wait,
// also across the "Account Does Not Exist" question (the time the question
// is up counts: the line tells the posting's time), and shows each wait's
// limit as set (to take a request, to answer it, to finish), never a figure
// that grows as requests flow or shrinks to what is left. The clock is the
// test's: the Web Connector comes 8 seconds after the click, the question
// is up for 30.
TEST_F(QbTransferWebConnector, TheWaitLineGoesOnAcrossTheAccountQuestionAndShowsTheLimitAsSet) {
    qint64 now = 1000000;
    qb::WebConnectorProcessor::Timing timing = qb::WebConnectorProcessor::timing();
    timing.connectMs = 15000;
    timing.answerMs = 20000;
    timing.finishMs = 12000;
    timing.clockMs = [&now] { return now; };
    qb::WebConnectorProcessor::setTiming(timing);
    const std::unique_ptr<ledra::frmQB> w = typedTransferWindow(link->connection);
    w->txtAssignedAccount->setText(QStringLiteral("Smith Closing"));
    // Each wait's kind, the limit set for it, and what the line says.
    const auto kindOf = [](const QString& text) {
        if (text.startsWith(QLatin1String("QuickBooks is working"))) return QStringLiteral("answer|0:20");
        if (text.startsWith(QLatin1String("Finishing"))) return QStringLiteral("finish|0:12");
        return QStringLiteral("take|0:15");
    };
    struct Entry {
        QString kind, limit;
        int seconds = -1;
        int thisWait = -1;  // -1: the wait began with the action
        bool afterQuestion = false;
    };
    QList<Entry> seen;
    bool questionAnswered = false;
    bool first = true;
    QObject user;
    qb::QbLinkWait& wait = qb::QbLinkWait::instance();
    QObject::connect(&wait, &qb::QbLinkWait::started, &user, [&] {
        if (!first) return;
        first = false;
        now += 8000;
    });
    static const QRegularExpression words(
        QStringLiteral("^Waited (\\d+):(\\d\\d)(?:; this wait (\\d+):(\\d\\d))? of (\\d+:\\d\\d)$"));
    QObject::connect(&wait, &qb::QbLinkWait::progress, &user, [&] {
        const QString line = w->waitPanel->lblWaited->text();
        const QRegularExpressionMatch m = words.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        const QStringList kind = kindOf(wait.text()).split(u'|');
        Entry e{kind[0], m.captured(5), m.captured(1).toInt() * 60 + m.captured(2).toInt(),
                m.hasCaptured(3) ? m.captured(3).toInt() * 60 + m.captured(4).toInt() : -1, questionAnswered};
        if (seen.isEmpty() || seen.last().kind != e.kind || seen.last().seconds != e.seconds ||
            seen.last().thisWait != e.thisWait || seen.last().limit != e.limit)
            seen.append(e);
        EXPECT_EQ(e.limit, kind[1]) << e.kind.toStdString() << " " << line.toStdString();
    });
    LookingBeforeBoxes question;
    question.before = [&] {
        if (question.title != QLatin1String("Account Does Not Exist")) return;
        now += 30000;
        questionAnswered = true;
    };
    scriptedUi().clear();
    scriptedUi().queueMsgBox(vbYes);
    setUiServices(&question);
    w->cmdPost->click();
    setUiServices(&scriptedUi());
    ASSERT_TRUE(link->clientsDone());
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Account Does Not Exist"), kTransferResult}));
    EXPECT_EQ(fileRefs().size(), 4);
    QStringList told;
    for (const Entry& e : seen)
        told << QStringLiteral("%1 %2:%3%4 of %5%6")
                    .arg(e.kind)
                    .arg(e.seconds / 60)
                    .arg(e.seconds % 60, 2, 10, QLatin1Char('0'))
                    .arg(e.thisWait < 0 ? QString() : QStringLiteral(", this wait 0:%1").arg(e.thisWait, 2, 10, QLatin1Char('0')))
                    .arg(e.limit, e.afterQuestion ? QStringLiteral(" (after Yes)") : QString());
    ASSERT_GE(seen.size(), 4) << told.join(u'\n').toStdString();
    EXPECT_EQ(told.first(), QStringLiteral("take 0:00 of 0:15"));
    // The count never starts again, and goes on after Yes from 8 seconds
    // before the question and the 30 it was up.
    for (qsizetype i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i].seconds, seen[i - 1].seconds) << told.join(u'\n').toStdString();
    const auto afterYes = std::find_if(seen.cbegin(), seen.cend(), [](const Entry& e) { return e.afterQuestion; });
    ASSERT_NE(afterYes, seen.cend()) << told.join(u'\n').toStdString();
    // A wait that began after the action's first says its own count
    // beside the action's, so no count reads past its limit.
    EXPECT_EQ(told[afterYes - seen.cbegin()], QStringLiteral("take 0:38, this wait 0:00 of 0:15 (after Yes)"))
        << told.join(u'\n').toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("answer 0:08, this wait 0:00 of 0:20"))) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("finish 0:08, this wait 0:00 of 0:12"))) << told.join(u'\n').toStdString();
}

// "Rollback Now" through the Web Connector: when each deletion request is
// handed out, the statement saved on disk (what a reopened statement reads,
// should the program be killed there) no longer holds a deletion QuickBooks
// confirmed before it, and holds the one going out marked as sent without
// an answer; every other reference is listed as in QuickBooks.
TEST_F(QbTransferWebConnector, RollbackNowDropsEachConfirmedDeletionFromTheSavedStatementAtOnce) {
    QTemporaryDir dir;
    sheet->savedPath = dir.filePath(QStringLiteral("deal.posting"));
    const std::unique_ptr<ledra::frmQB> w = typedTransferWindow(link->connection);
    w->cmdPost->click();
    ASSERT_TRUE(link->clientsDone());
    expectPostedWhole();
    const QStringList posted = storedRefs(sheet->fileText);

    // Read on the Web Connector's thread as each deletion goes to QuickBooks:
    // its reference and the saved statement's references with their states.
    struct Seen {
        QString deleting;
        QStringList saved;
    };
    QList<Seen> seen;
    const QString savedPath = sheet->savedPath;
    link->next.onRequest = [&seen, savedPath](const QString& request) {
        if (!request.contains(QLatin1String("<TxnDelRq"))) return;
        const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("<TxnID>([^<]*)</TxnID>")).match(request);
        QFile file(savedPath);
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        Seen s{id.captured(1), {}};
        const CollectionPtr records = ledra::ReadStoredPosting(text);
        for (int i = 1; records && i <= records->Count(); ++i) {
            const auto* r = qobject_cast<clsTransaction*>(records->At(i).qobject().get());
            if (!r->RefID().isEmpty()) s.saved << r->RefID() + QLatin1Char(' ') + ledra::PostingStateText(*r);
        }
        s.saved.sort();
        seen << s;
    };
    scriptedUi().clear();
    rollBackInItsWindow(*w);
    ASSERT_TRUE(link->clientsDone());
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Rollback Result")}));
    ASSERT_EQ(seen.size(), 4);
    QStringList confirmed;
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.deleting.toStdString());
        QStringList expected;
        for (const QString& ref : posted) {
            if (confirmed.contains(ref)) continue;
            expected << ref + (ref == s.deleting ? QStringLiteral(" Deletion sent, no answer: asked for at the next "
                                                                 "roll-back")
                                                 : QStringLiteral(" In QuickBooks"));
        }
        expected.sort();
        EXPECT_EQ(s.saved, expected);
        confirmed << s.deleting;
    }
    EXPECT_TRUE(fileRefs().isEmpty());
    EXPECT_EQ(sheet->fileText, QString());
}

// A posting whose check QuickBooks took but never answered, the user's
// Cancel ending the wait: while the program still waits, the window's log
// says so (no "no answer" yet); once the wait has ended the one box says
// what the program does next, and nothing of deleting by hand.
TEST_F(QbTransferWebConnector, AStalledPostingsLogWaitsAndItsBoxGivesOneInstruction) {
    const std::unique_ptr<ledra::frmQB> transferWindow = typedTransferWindow(link->connection);
    ledra::frmQB& w = *transferWindow;
    // Two account queries, the settlement balance, two customers, two
    // vendors, two deposits: the first check's answer never comes.
    link->next.silentAfterResponses = 9;
    QStringList logWhileWaiting;
    QObject watcher;
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &watcher, [&](const QString& text) {
        if (text.startsWith(QStringLiteral("QuickBooks is working"))) logWhileWaiting << w.txtErrorMessage->toPlainText();
    });
    {
        CancelOnceTheWebConnectorIsGone user(*link);
        w.cmdPost->click();
    }
    ASSERT_TRUE(link->clientsDone());
    ASSERT_FALSE(logWhileWaiting.isEmpty());
    const QString waiting = logWhileWaiting.last();
    EXPECT_TRUE(waiting.contains(QStringLiteral("waiting for QuickBooks' answer"))) << waiting.toStdString();
    EXPECT_FALSE(waiting.contains(QStringLiteral("no answer"))) << waiting.toStdString();
    EXPECT_FALSE(waiting.contains(QStringLiteral("did not finish"))) << waiting.toStdString();

    ASSERT_EQ(titles(), QStringList({kTransferResult}));
    const QString said = boxPrompts()[0];
    EXPECT_TRUE(said.contains(QStringLiteral("no answer came back"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Post again from this window (or click Rollback)"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("manually"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("You should Rollback"))) << said.toStdString();
    EXPECT_EQ(w.txtErrorMessage->toPlainText(), QString(sheet->log).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The wait's words ("Waited 0:01 of 0:15") are never under its fill: they
// stand whole beside the bar, in a window at 1024 x 768.
TEST_F(QbTransferWebConnector, TheWaitedWordsStandClearOfTheWaitsFill) {
    struct ScreenBack {
        ~ScreenBack() { screen::setSource({}); }
    } screenBack;
    screen::setSource([] { return screen::ScreenFacts{1024, 768, 96.0, 96.0}; });
    const std::unique_ptr<ledra::frmQB> transferWindow = typedTransferWindow(link->connection);
    ledra::frmQB& w = *transferWindow;
    w.show();
    link->startClients = false;  // no Web Connector comes: the wait goes on until Cancel
    QStringList found;
    CaptionFindings findings;
    QObject user;
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &user, [&] {
        QTimer::singleShot(0, &user, [&] {
            QApplication::processEvents();
            const QWidget* bar = w.waitPanel->prgWaiting;
            for (QLabel* label : w.waitPanel->findChildren<QLabel*>()) {
                if (!label->isVisible() || !label->text().startsWith(QStringLiteral("Waited"))) continue;
                const QRect words = QRect(label->mapTo(w.waitPanel, QPoint(0, 0)), label->size());
                const QRect fill = QRect(bar->mapTo(w.waitPanel, QPoint(0, 0)), bar->size());
                found << label->text() + (words.intersects(fill) ? QStringLiteral(" under the fill") : QString());
            }
            CaptionCheck(findings).check(&w, QStringLiteral("frmQB waiting"));
            w.waitPanel->cmdCancelWait->click();
        });
    });
    w.cmdPost->click();
    w.hide();
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Waited 0:0[0-9] of 0:15$")).match(found[0]).hasMatch())
        << found[0].toStdString();
    QStringList inPanel;
    for (const QString& f : findings.clipped + findings.overlapping)
        if (f.contains(QStringLiteral("lblWait")) || f.contains(QStringLiteral("prgWaiting"))) inPanel << f;
    EXPECT_TRUE(inPanel.isEmpty()) << inPanel.join(u'\n').toStdString();
}

// "View Last QuickBooks Posting" on the local link at 1024 x 768, with more
// lines than the checks grid shows (its vertical scroll bar on) and a long
// state: every heading stays whole, no description is cut, the long state
// wraps onto more lines of its row, and nothing scrolls sideways.
TEST_F(QbTransferTest, ViewLastPostingKeepsHeadingsAndDescriptionsWholeBesideALongState) {
    struct ScreenBack {
        ~ScreenBack() { screen::setSource({}); }
    } screenBack;
    screen::setSource([] { return screen::ScreenFacts{1024, 768, 96.0, 96.0}; });
    for (int i = 0; i < 6; ++i) {
        const QString payee = QStringLiteral("Payee %1").arg(i);
        sheet->checks.add(qbLinkRecord(payee, QStringLiteral("1000"), true, QString::number(1301 + i),
                                       QStringLiteral("Settlement or closing fee")));
    }
    sheet->deposits.add(qbLinkRecord(QStringLiteral("Buyer"), QStringLiteral("6000"), false, "304"));
    transfer->Post();
    ASSERT_EQ(fileRefs().size(), 10);
    // Seller's check: its deletion went out without an answer.
    const CollectionPtr stored = ledra::ReadStoredPosting(sheet->posting);
    ASSERT_TRUE(stored);
    for (int i = 1; i <= stored->Count(); ++i) {
        auto* r = qobject_cast<clsTransaction*>(stored->At(i).qobject().get());
        if (r->Payee() == QLatin1String("Seller") && !r->RefID().isEmpty()) r->setStatus(ledra::kQbDeletionUnknownStatus);
    }
    sheet->posting = ledra::StoredPostingText(*stored);

    ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), connection);
    QStringList cut;
    bool scrollBarShown = false;
    CaptionFindings findings;
    commandwindows::setModalShower([&](QObject* shown) {
        auto* r = qobject_cast<ledra::frmRollback*>(shown);
        ASSERT_TRUE(r);
        r->show();
        QApplication::processEvents();
        for (FlexGridView* view : r->FGView) {
            const FlexGridModel& g = *view->grid();
            const QString grid = g.text(0, 0);
            scrollBarShown = scrollBarShown || (grid == QLatin1String("Checks") && view->verticalScrollBar()->isVisible());
            if (view->horizontalScrollBar()->maximum() > 0) cut << grid + QStringLiteral(" scrolls sideways");
            const QHeaderView& header = *view->horizontalHeader();
            for (int col = 0; col < g.cols(); ++col)
                if (header.sectionSize(col) < header.sectionSizeHint(col))
                    cut << grid + QStringLiteral(" cuts the heading ") + g.text(0, col);
            const QFontMetrics fm(view->font());
            for (int row = 1; row < g.rows(); ++row) {
                if (view->isRowHidden(row - 1)) continue;
                // Payee, description and state whole, wrapped onto as many
                // lines as the row holds (the cell's text margins: three
                // pixels each side).
                for (const int col : {1, 4, 7}) {
                    const QString text = g.text(row, col);
                    const QRect needed =
                        fm.boundingRect(QRect(0, 0, view->columnWidth(col) - 6, 10000), Qt::TextWordWrap, text);
                    if (!text.isEmpty() &&
                        (needed.width() > view->columnWidth(col) - 6 || needed.height() > view->rowHeight(row - 1)))
                        cut << grid + QStringLiteral(" cuts ") + text;
                }
            }
        }
        CaptionCheck(findings).check(r, QStringLiteral("frmRollback"));
        r->hide();
    });
    w.cmdRollback[1]->click();
    commandwindows::setModalShower({});
    EXPECT_TRUE(scrollBarShown);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(findings.clipped.isEmpty()) << findings.clipped.join(QLatin1Char('\n')).toStdString();
}

// The user cancels the wait once the Web Connector has gone (QuickBooks took
// the request, its answer never comes), and the finishing wait after it:
// the action ends in one box that tells the Cancel as such, with no error
// number or line.
TEST_F(QbPriorTransferGone, EachCancelIsToldAsSuchAfterCancel) {
    QObject user;
    QSet<QThread*> watched;
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &user, [&](const QString& text) {
        if (link->clients.empty()) return;
        QThread* client = link->clients.back()->thread();
        if (client->isFinished()) {
            if (text.startsWith(QLatin1String("Finishing")))
                QTimer::singleShot(0, &user, [] { qb::QbLinkWait::instance().cancel(); });
            return;
        }
        if (watched.contains(client)) return;
        watched.insert(client);
        QObject::connect(client, &QThread::finished, &user, [] { qb::QbLinkWait::instance().cancel(); });
    });
    // The posting: the three account questions, two customers, four
    // vendors and the two deposits answered; the first check's answer never
    // comes.
    freshLink(true);
    link->next.silentAfterResponses = 11;
    post();
    ASSERT_EQ(titles(), QStringList({kTransferResult}));
    QString said = scriptedUi().boxes()[0].prompt;
    EXPECT_TRUE(said.contains(QStringLiteral("Cancelled while QuickBooks had a request"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Number:"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("balance could not be read"))) << said.toStdString();

    // A posting again, Yes to the prior transfer: QuickBooks is asked for
    // it, and the Cancel comes while QuickBooks has that question.
    freshLink(true);
    link->next.silentAfterResponses = -1;
    post();
    expectPostedOnce();
    link->next.silentAfterResponses = 0;
    post({vbYes});

    ASSERT_EQ(titles(), QStringList({QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?"),
                                     QStringLiteral("Posting Cancelled")}));
    EXPECT_EQ(scriptedUi().boxes()[1].prompt, QStringLiteral("You cancelled the wait for QuickBooks. Nothing was posted."));
    // QuickBooks had the question, and only it, when the user cancelled.
    ASSERT_TRUE(link->clientsDone());
    bool questionHeld = false;
    for (const auto& c : link->clients)
        questionHeld = questionHeld || (c->requests.size() == 1 && c->requests[0].contains(QStringLiteral("QueryRq")));
    EXPECT_TRUE(questionHeld);
    expectPostedOnce();
    QObject::disconnect(&qb::QbLinkWait::instance(), nullptr, &user, nullptr);
}

// "Account Does Not Exist", Yes, then Cancel while the program waits for the
// Web Connector to take the new account: one box says nothing was posted.
TEST_F(QbTransferWebConnector, TheNewAccountsWaitEndsInOneBoxAfterCancel) {
    wcTransfer->setTxtAssignedAccount(QStringLiteral("Smith Closing"));
    QObject user;
    bool armed = false;
    LookingBeforeBoxes looking;
    looking.before = [&] {
        if (armed) return;
        armed = true;
        // No Web Connector comes back; the user cancels the wait.
        ASSERT_TRUE(link->clientsDone());
        link->startClients = false;
        QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &user,
                         [&user] { QTimer::singleShot(0, &user, [] { qb::QbLinkWait::instance().cancel(); }); });
    };
    scriptedUi().clear();
    scriptedUi().queueMsgBox(vbYes);
    setUiServices(&looking);
    wcTransfer->Post();
    setUiServices(&scriptedUi());
    QObject::disconnect(&qb::QbLinkWait::instance(), nullptr, &user, nullptr);
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Account Does Not Exist"), QStringLiteral("Posting Cancelled")}));
    EXPECT_EQ(boxPrompts().value(1), QStringLiteral("You cancelled the wait for QuickBooks. Nothing was posted."));
    EXPECT_FALSE(hasAccount(QStringLiteral("Smith Closing")));
    EXPECT_TRUE(fileRefs().isEmpty());
}

// All of the prior transfer deleted in QuickBooks by hand, then a posting
// stopped at "Account Does Not Exist" (No): what QuickBooks said is gone is
// no longer kept as posted, in the statement nor in its log.
TEST_F(QbPriorTransferGone, WhatQuickBooksSaysIsGoneIsNotKeptWhenThePostingStopsAfter) {
    for (const bool wc : {false, true}) {
        freshLink(wc);
        SCOPED_TRACE(linkName().toStdString());
        post();
        expectPostedOnce();
        deleteInQuickBooks({QStringLiteral("Seller"), QStringLiteral("Acme Title"), QStringLiteral("County Clerk"),
                            QStringLiteral("Harbor Realty"), QStringLiteral("First Bank"), QStringLiteral("Buyer")});
        w().txtAssignedAccount->setText(QStringLiteral("Other Closing"));
        post({vbYes, vbNo});
        EXPECT_EQ(titles(), QStringList({kPriorQuestion, QStringLiteral("Account Does Not Exist")}));
        EXPECT_TRUE(storedRefs(sheet->fileText).isEmpty()) << sheet->fileText.toStdString();
        EXPECT_EQ(sheet->time, QString());
        EXPECT_TRUE(sheet->log.contains(QStringLiteral("6 check(s) or deposit(s) of the prior transfer are no longer "
                                                       "in QuickBooks")))
            << sheet->log.toStdString();
        EXPECT_TRUE(sheet->log.contains(QStringLiteral("0 checks and/or deposits were posted"))) << sheet->log.toStdString();
        EXPECT_FALSE(sheet->log.contains(QStringLiteral("You should Rollback"))) << sheet->log.toStdString();
        // Nothing is kept, so the next posting asks nothing of a prior one.
        w().txtAssignedAccount->setText(QStringLiteral("Settlement"));
        post();
        EXPECT_EQ(titles(), QStringList({kTransferResult}));
        expectPostedOnce();
    }
}

// The last posting's window shares the grids' place by what they hold: on a
// screen of 1280x1024, five payors' deposits (ten rows, payee rows open) all
// show while the checks take the rest; and at either screen size never does
// one grid scroll while the other has room to spare.
TEST_F(QbRollbackTest, TheGridsShareTheirPlaceByWhatTheyHold) {
    ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), connection);
    struct ScreenBack {
        ~ScreenBack() { screen::setSource({}); }
    } screenBack;
    for (const QSize size : {QSize(1280, 1024), QSize(1024, 768)}) {
        SCOPED_TRACE(size.width());
        screen::setSource([size] { return screen::ScreenFacts{size.width(), size.height(), 96.0, 96.0}; });
        for (const auto& [checks, mode] : {std::pair{2, ledra::QbRollback::ReviewMode},
                                           std::pair{12, ledra::QbRollback::ReviewMode},
                                           std::pair{21, ledra::QbRollback::RollbackMode}}) {
            SCOPED_TRACE(checks);
            auto posting = std::make_unique<ledra::QbRollbackPosting>();
            for (int i = 0; i < 5; ++i) {
                auto r = qbLinkRecord(QStringLiteral("Payor %1").arg(i), QStringLiteral("10000"), false, "303");
                r->setRefID(QStringLiteral("D-%1").arg(i));
                posting->Deposits.Add(std::shared_ptr<QObject>(r));
            }
            for (int i = 0; i < checks; ++i) {
                auto r = qbLinkRecord(QStringLiteral("Payee %1").arg(i), QStringLiteral("10000"), true, "1101");
                r->setRefID(QStringLiteral("C-%1").arg(i));
                posting->Checks.Add(std::shared_ptr<QObject>(r));
            }
            posting->TotalChecksAndDeposits = 5 + checks;
            ledra::frmRollback r(w, std::move(posting), mode, &w);
            r.show();
            QApplication::processEvents();
            QApplication::processEvents();
            // The grids take the window's height: under the checks there is
            // only the row of "Rollback Now" and the link, with its gaps.
            const int checksBottom = r.FGView[1]->mapTo(&r, QPoint(0, r.FGView[1]->height())).y();
            const int gap = std::max(1, int(std::lround(120.0 * r.height() / 7620)));
            const int bottomRow = std::max(r.cmdRollback->isHidden() ? 0 : r.cmdRollback->height(),
                                           r.lblLink->heightForWidth(r.lblLink->width()));
            EXPECT_LE(r.height() - checksBottom, bottomRow + 2 * gap + 3) << r.lblLink->text().toStdString();
            EXPECT_GE(r.lblLink->height(), r.lblLink->heightForWidth(r.lblLink->width()));
            EXPECT_LE(r.lblLink->mapTo(&r, QPoint(0, r.lblLink->height())).y(), r.height());
            if (!r.cmdRollback->isHidden()) {
                EXPECT_GE(r.cmdRollback->mapTo(&r, QPoint()).y(), checksBottom);
                EXPECT_LE(r.cmdRollback->mapTo(&r, QPoint(0, r.cmdRollback->height())).y(), r.height());
            }
            const auto scrolls = [&](int i) { return r.FGView[i]->verticalScrollBar()->maximum() > 0; };
            const auto room = [&](int i) {
                FlexGridView& v = *r.FGView[i];
                return v.viewport()->height() - v.verticalHeader()->length();
            };
            const int rowHeight = r.FGView[0]->verticalHeader()->defaultSectionSize();
            if (checks == 2 && size.height() == 1024) {
                // Everything fits: every row of both grids shows.
                EXPECT_FALSE(scrolls(0));
                EXPECT_FALSE(scrolls(1));
            }
            // One grid scrolls only while the other has no row's room to spare.
            if (scrolls(0)) EXPECT_LT(room(1), rowHeight);
            if (scrolls(1)) EXPECT_LT(room(0), rowHeight);
            // The deposits show no more room than a row's below their last.
            EXPECT_LT(room(0), rowHeight);
            r.hide();
        }
    }
}

// The wait's status line (a TLS library's reason can be long) wraps onto
// more lines under the wait's text and shows whole in either window, at
// either screen size.
TEST_F(QbTransferWebConnector, TheWaitsStatusLineWrapsAndShowsWhole) {
    struct ScreenBack {
        ~ScreenBack() { screen::setSource({}); }
    } screenBack;
    const QString status = QStringLiteral("A secure connection from 192.168.1.31 failed: Error during SSL handshake: "
                                          "error:0A000126:SSL routines::unexpected eof while reading");
    for (const QSize size : {QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(size.width());
        screen::setSource([size] { return screen::ScreenFacts{size.width(), size.height(), 96.0, 96.0}; });
        ledra::frmQB w(*sheet, kQbTransferApp, QStringLiteral("smith.hud"), link->connection);
        w.show();
        qb::QbLinkWait& wait = qb::QbLinkWait::instance();
        wait.begin(QStringLiteral("Waiting for the QuickBooks Web Connector: on the QuickBooks computer select "
                                  "Corvane Brindle and click Update Selected"),
                   300000);
        wait.setStatus(status);
        QApplication::processEvents();
        QLabel* line = w.waitPanel->lblWaitStatus;
        EXPECT_EQ(line->text(), status);
        EXPECT_TRUE(line->wordWrap());
        // As tall as its wrapped text, and inside the panel.
        EXPECT_GE(line->height(), line->heightForWidth(line->width()));
        EXPECT_LE(line->geometry().bottom(), w.waitPanel->height());
        EXPECT_LE(w.waitPanel->lblWaiting->geometry().bottom(), w.waitPanel->height());
        wait.end();
    }
}

// While the transfer window waits for the Web Connector, Close, the close
// box and Escape stop the wait as Cancel does: the window stays open and
// one box says the posting was cancelled.
TEST_F(QbTransferWebConnector, CloseOrEscapeStopsTheWaitAsCancelDoesAfterCancel) {
    for (const char* how : {"Close", "close box", "Escape"}) {
        SCOPED_TRACE(how);
        const std::unique_ptr<ledra::frmQB> w = typedTransferWindow(link->connection);
        w->show();
        link->startClients = false;
        bool openAfter = false;
        QObject user;
        QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &user, [&] {
            QTimer::singleShot(0, &user, [&] {
                if (qstrcmp(how, "Close") == 0)
                    w->cmdClose->click();
                else if (qstrcmp(how, "close box") == 0)
                    w->close();
                else
                    QTest::keyClick(w.get(), Qt::Key_Escape);
                openAfter = w->isVisible();
            });
        });
        scriptedUi().clear();
        w->cmdPost->click();
        QObject::disconnect(&qb::QbLinkWait::instance(), nullptr, &user, nullptr);
        EXPECT_TRUE(openAfter);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(titles(), QStringList({QStringLiteral("Posting Cancelled")}));
        EXPECT_TRUE(fileRefs().isEmpty());
        // Not busy, Close closes.
        w->cmdClose->click();
        EXPECT_FALSE(w->isVisible());
    }
}

}  // namespace
}  // namespace brindle::test
