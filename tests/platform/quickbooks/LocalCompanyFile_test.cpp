#include "platform/quickbooks/LocalCompanyFile.h"

#include "CompanyFixture.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdexcept>

namespace brindle::test {
namespace {

using qb::LocalCompanyFile;

class CompanyFile : public CompanyFixture {};

int openFailure(const QString& path) {
    LocalCompanyFile f(path);
    try {
        f.BeginSession();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

TEST_F(CompanyFile, NoSettingMissingOrForeignFileMeansNoCompanyFile) {
    const QString dir = QFileInfo(path).absolutePath();
    QFile garbage(dir + QStringLiteral("/garbage.cbq"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is no database at all, just some bytes of text");
    garbage.close();
    // A SQLite file of someone else: a company file with its application id changed.
    const QString foreign = dir + QStringLiteral("/foreign.cbq");
    ASSERT_TRUE(QFile::copy(path, foreign));
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(68);  // the application id in the database header
        f.write("\0\0\0\1", 4);
    }
    for (const QString& p : {QString(), dir + QStringLiteral("/missing.cbq"), garbage.fileName(), foreign}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(openFailure(p), qb::qberr::NoCompanyFile);
    }
    EXPECT_EQ(openFailure(path), 0);

    // Through the setting: unset, then naming the file.
    const QString oldRoot = PerUserSettings::instance().root();
    PerUserSettings::instance().setRoot(dir + QStringLiteral("/settings"));
    const QString title = QStringLiteral("Corvane Brindle");
    qb::QbConnection bySetting(title);
    try {
        bySetting.open(QStringLiteral("ApplicationName = 'Corvane Brindle'"));
        ADD_FAILURE() << "opened without a company file";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), qb::qberr::NoCompanyFile);
    }
    EXPECT_FALSE(bySetting.isOpen());
    LocalCompanyFile::setConfiguredPath(title, path);
    bySetting.open(QStringLiteral("ApplicationName = 'Corvane Brindle'"));
    EXPECT_EQ(bySetting.companyFileName(), path);
    bySetting.close();
    PerUserSettings::instance().setRoot(oldRoot);
}

// A company file of the first version (no tags on its transactions) opens,
// is brought up to date in place, and keeps what it held.
TEST_F(CompanyFile, AFileOfTheFirstVersionOpensAndTakesTags) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE transactions DROP COLUMN external_guid; PRAGMA user_version=1", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    for (int open = 0; open < 2; ++open) {
        LocalCompanyFile f(path);
        f.BeginSession();
        EXPECT_EQ(f.accounts().size(), 3);
        EXPECT_EQ(f.integrityCheck(), QLatin1String("ok"));
        EXPECT_TRUE(f.dumpTables().contains(QLatin1String("table transactions")));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT external_guid FROM transactions", -1, &st, nullptr), SQLITE_OK);
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 2);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(CompanyFileCreate, RefusesToOverwriteAFile) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("c.cbq"));
    LocalCompanyFile::create(p);
    EXPECT_THROW(LocalCompanyFile::create(p), VbError);
    EXPECT_EQ(openFailure(p), 0);
}

TEST_F(CompanyFile, BalancesAreOpeningPlusTheEffectsOfTheLines) {
    addVendor(QStringLiteral("Title Co"));
    addCustomer(QStringLiteral("Buyer"));
    ASSERT_EQ(addCheck(QStringLiteral("Title Co"), {QStringLiteral("10000"), QStringLiteral("-2500")}), QString());
    ASSERT_EQ(addCheck(QStringLiteral("Title Co"), {QStringLiteral("700")}, QStringLiteral("Recording Fees")), QString());
    ASSERT_EQ(addDeposit(QStringLiteral("Buyer"), {QStringLiteral("30000"), QStringLiteral("1")}), QString());
    // Bank: -75.00 - 7.00 + 300.01; settlement (a liability) rises on the
    // deposit's credits and falls on the check's debits; the expense rises.
    EXPECT_EQ(balance(QStringLiteral("Trust Account")), kBankOpening - 7500 - 700 + 30001);
    EXPECT_EQ(balance(QStringLiteral("Settlement")), 30001 - 7500);
    EXPECT_EQ(balance(QStringLiteral("Recording Fees")), 1000 + 700);
    const QList<LocalCompanyFile::Transaction> txns = file->transactions();
    ASSERT_EQ(txns.size(), 3);
    EXPECT_EQ(txns[0].totalCents, 7500);
    EXPECT_EQ(txns[0].application, QLatin1String("Corvane Brindle"));
    EXPECT_EQ(txns[0].batch, QString());
    EXPECT_EQ(txns[2].lines[0].entity, QLatin1String("Buyer"));
}

TEST_F(CompanyFile, TxnIdsAreNeverIssuedTwiceAcrossFilesOrRolledBackBatches) {
    addVendor(QStringLiteral("Smith"));
    connection->BeginBatch();
    ASSERT_EQ(addCheck(QStringLiteral("Smith"), {QStringLiteral("100")}), QString());
    const QString rolledBack = check->RefId();
    connection->RollbackBatch();
    EXPECT_TRUE(file->transactions().isEmpty());

    connection->BeginBatch();
    ASSERT_EQ(addCheck(QStringLiteral("Smith"), {QStringLiteral("100")}), QString());
    const QString posted = check->RefId();
    connection->CommitBatch();
    EXPECT_NE(posted, rolledBack);
    ASSERT_EQ(file->transactions().size(), 1);
    EXPECT_FALSE(file->transactions()[0].batch.isEmpty());

    // A second file, made the same way, draws its own prefix.
    QTemporaryDir other;
    const QString otherPath = other.filePath(QStringLiteral("c.cbq"));
    LocalCompanyFile::create(otherPath);
    LocalCompanyFile second(otherPath);
    second.BeginSession();
    EXPECT_NE(posted.section(QLatin1Char('-'), 0, 0), QString());
    second.addAccount(QStringLiteral("Trust Account"), QStringLiteral("Bank"), 0);
    second.addAccount(QStringLiteral("Settlement"), QStringLiteral("OtherCurrentLiability"), 0);
    second.ProcessRequest(requests.filter(QStringLiteral("<VendorAddRq")).first());
    second.ProcessRequest(requests.filter(QStringLiteral("<CheckAddRq")).last());
    ASSERT_EQ(second.transactions().size(), 1);
    EXPECT_NE(second.transactions()[0].txnId.section(QLatin1Char('-'), 0, 0), posted.section(QLatin1Char('-'), 0, 0));
}

// Every named point of a check's request, failed by a thrown error and by a
// refusing status, alone and inside a batch: the tables stay as they were
// before the request (in a batch, as they were after the requests before it).
TEST_F(CompanyFile, AFailureAtAnyStepLeavesTheTablesAsBefore) {
    addVendor(QStringLiteral("Smith"));
    ASSERT_EQ(addCheck(QStringLiteral("Smith"), {QStringLiteral("100")}), QString());
    const QStringList steps = {QStringLiteral("begun"), QStringLiteral("stored transaction"),
                               QStringLiteral("stored line"), QStringLiteral("applied"), QStringLiteral("commit")};
    for (const bool inBatch : {false, true}) {
        for (const QString& failAt : steps) {
            if (inBatch && failAt == QLatin1String("commit")) continue;  // a batch's requests have no commit of their own
            for (const bool thrown : {true, false}) {
                SCOPED_TRACE((failAt + (thrown ? " thrown" : " refused") + (inBatch ? " in a batch" : "")).toStdString());
                if (inBatch) {
                    connection->BeginBatch();
                    ASSERT_EQ(addCheck(QStringLiteral("Smith"), {QStringLiteral("200")}), QString());
                }
                const QString before = file->dumpTables();
                int lines = 0;
                file->setStepHook([&](const QString& step) {
                    // The second line, so that one line is stored before.
                    if (step == QLatin1String("stored line") && ++lines < 2) return 0;
                    if (step != failAt) return 0;
                    if (thrown) throw std::runtime_error("disk gone");
                    return 3999;
                });
                if (thrown) {
                    EXPECT_ANY_THROW(addCheck(QStringLiteral("Smith"), {QStringLiteral("300"), QStringLiteral("400")}));
                } else {
                    EXPECT_NE(addCheck(QStringLiteral("Smith"), {QStringLiteral("300"), QStringLiteral("400")}), QString());
                    EXPECT_EQ(check->RefId(), QString());
                }
                file->setStepHook({});
                EXPECT_EQ(file->dumpTables(), before);
                if (inBatch) {
                    connection->CommitBatch();
                    EXPECT_EQ(file->dumpTables(), before);  // the earlier request of the batch landed
                }
            }
        }
    }
    EXPECT_EQ(file->transactions().size(), 1 + 8);  // the first, and one per batch
    EXPECT_EQ(file->integrityCheck(), QLatin1String("ok"));
}

TEST_F(CompanyFile, AFailedBatchCommitLeavesNothingOfTheBatch) {
    addVendor(QStringLiteral("Smith"));
    const QString before = file->dumpTables();
    for (const bool thrown : {true, false}) {
        SCOPED_TRACE(thrown ? "thrown" : "refused");
        connection->BeginBatch();
        ASSERT_EQ(addCheck(QStringLiteral("Smith"), {QStringLiteral("100")}), QString());
        ASSERT_EQ(addDeposit(QStringLiteral("Smith"), {QStringLiteral("100")}), QString());
        file->setStepHook([&](const QString& step) {
            if (step != QLatin1String("batch commit")) return 0;
            if (thrown) throw VbError(qb::qberr::RequestFailed, QStringLiteral("disk full"));
            return 1;
        });
        EXPECT_THROW(connection->CommitBatch(), VbError);
        file->setStepHook({});
        EXPECT_EQ(file->dumpTables(), before);
    }
    // The file works on: a new batch commits.
    connection->BeginBatch();
    ASSERT_EQ(addCheck(QStringLiteral("Smith"), {QStringLiteral("100")}), QString());
    connection->CommitBatch();
    EXPECT_EQ(file->transactions().size(), 1);
}

TEST_F(CompanyFile, ABatchLeftOpenIsGoneWhenTheFileIsOpenedAgain) {
    addVendor(QStringLiteral("Smith"));
    const QString before = file->dumpTables();
    connection->BeginBatch();
    ASSERT_EQ(addCheck(QStringLiteral("Smith"), {QStringLiteral("100")}), QString());
    for (qb::QbControl* c : controls()) c->CloseQBConnection();
    LocalCompanyFile again(path);
    again.BeginSession();
    EXPECT_EQ(again.dumpTables(), before);
}

// Post, then delete every posted transaction through a search: the
// transactions, their lines and every balance are exactly as before.
TEST_F(CompanyFile, DeletingEveryPostedTransactionRestoresTheFileExactly) {
    addVendor(QStringLiteral("Smith & Sons <LLC>"));
    addVendor(QStringLiteral("Jones"));
    addCustomer(QStringLiteral("Buyer"));
    const QString before = file->dumpTables();
    const QList<std::int64_t> balancesBefore = {balance(QStringLiteral("Trust Account")),
                                                balance(QStringLiteral("Settlement")),
                                                balance(QStringLiteral("Recording Fees"))};
    connection->BeginBatch();
    ASSERT_EQ(addCheck(QStringLiteral("Smith & Sons <LLC>"), {QStringLiteral("12345"), QStringLiteral("-45")}), QString());
    ASSERT_EQ(addCheck(QStringLiteral("Jones"), {QStringLiteral("99")}, QStringLiteral("Recording Fees")), QString());
    ASSERT_EQ(addDeposit(QStringLiteral("Buyer"), {QStringLiteral("500000")}), QString());
    connection->CommitBatch();
    ASSERT_NE(file->dumpTables(), before);

    int deleted = 0;
    for (const int type : {qb::ObjSearch::QueryChecks, qb::ObjSearch::QueryDeposits}) {
        search->Reset();
        search->setQueryType(type);
        search->setAccountName(QStringLiteral("trust account"));
        search->Search();
        for (int i = 0; i < search->ResultCount(); ++i) {
            qb::QbControl* control = type == qb::ObjSearch::QueryChecks ? static_cast<qb::QbControl*>(check.get())
                                                                        : deposit.get();
            const QString id = control->QBRequestId();
            if (type == qb::ObjSearch::QueryChecks) {
                check->setQBResponseAggregate(search->ResultAggregate(i));
                check->Delete();
            } else {
                deposit->setQBResponseAggregate(search->ResultAggregate(i));
                deposit->Delete();
            }
            EXPECT_EQ(search->CheckRequestStatus(id), QString());
            ++deleted;
        }
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(file->dumpTables(), before);
    EXPECT_EQ((QList<std::int64_t>{balance(QStringLiteral("Trust Account")), balance(QStringLiteral("Settlement")),
                                   balance(QStringLiteral("Recording Fees"))}),
              balancesBefore);
}

}  // namespace
}  // namespace brindle::test

namespace brindle::test {
namespace {

// A program killed at every step of a batch of three checks (and just before
// and after its commit) leaves a sound file: all of the batch or none of it,
// each transaction whole, every balance the opening plus what was committed.
TEST(CompanyFileKilled, AKilledBatchLeavesAllOrNothing) {
    QTemporaryDir dir;
    const QString fixture = dir.filePath(QStringLiteral("fixture.cbq"));
    LocalCompanyFile::create(fixture);
    {
        LocalCompanyFile f(fixture);
        f.OpenConnection(QStringLiteral("setup"));
        f.BeginSession();
        f.addAccount(QStringLiteral("Trust Account"), QStringLiteral("Bank"), 100000);
        f.addAccount(QStringLiteral("Settlement"), QStringLiteral("OtherCurrentLiability"), 0);
        for (const char* name : {"Smith", "Jones", "Brown"})
            f.ProcessRequest(QStringLiteral("<QBXML><QBXMLMsgsRq><VendorAddRq requestID=\"1\"><VendorAdd><Name>%1"
                                            "</Name></VendorAdd></VendorAddRq></QBXMLMsgsRq></QBXML>")
                                 .arg(QLatin1String(name)));
        // One check committed before: its effects stay whatever happens.
        f.ProcessRequest(QStringLiteral(
            "<QBXML><QBXMLMsgsRq><CheckAddRq requestID=\"2\"><CheckAdd><AccountRef><FullName>Trust Account</FullName>"
            "</AccountRef><PayeeEntityRef><FullName>Smith</FullName></PayeeEntityRef><TxnDate>2026-12-01</TxnDate>"
            "<ExpenseLineAdd><AccountRef><FullName>Settlement</FullName></AccountRef><Amount>5.00</Amount>"
            "</ExpenseLineAdd></CheckAdd></CheckAddRq></QBXMLMsgsRq></QBXML>"));
        ASSERT_EQ(f.transactions().size(), 1);
    }
    const QString program = buildOutDir() + QStringLiteral("/../tests/qb_kill_poster");
    struct Kill {
        const char* step;
        int times;  // how often the batch reaches it
    };
    const Kill kills[] = {{"begun", 3}, {"stored transaction", 3}, {"stored line", 6}, {"applied", 3},
                          {"batch commit", 1}, {"batch committed", 1}};
    const std::int64_t posted = (1000 + 1001) + (2000 + 2001) + (3000 + 3001);
    int run = 0;
    for (const Kill& kill : kills) {
        for (int n = 1; n <= kill.times; ++n) {
            SCOPED_TRACE(QStringLiteral("%1 #%2").arg(QLatin1String(kill.step)).arg(n).toStdString());
            const QString copy = dir.filePath(QStringLiteral("run%1.cbq").arg(++run));
            ASSERT_TRUE(QFile::copy(fixture, copy));
            QProcess p;
            p.start(program, {copy, QLatin1String(kill.step), QString::number(n)});
            ASSERT_TRUE(p.waitForFinished(60000));
            ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAllStandardError().toStdString();

            LocalCompanyFile after(copy);
            after.BeginSession();
            EXPECT_EQ(after.integrityCheck(), QLatin1String("ok"));
            const bool committed = QLatin1String(kill.step) == QLatin1String("batch committed");
            const QList<LocalCompanyFile::Transaction> txns = after.transactions();
            ASSERT_EQ(txns.size(), committed ? 4 : 1);
            for (const LocalCompanyFile::Transaction& t : txns) {
                std::int64_t sum = 0;
                for (const LocalCompanyFile::Line& l : t.lines) sum += l.amountCents;
                EXPECT_EQ(t.lines.size(), t.txnId == txns[0].txnId ? 1 : 2);
                EXPECT_EQ(t.totalCents, sum);
            }
            const QList<LocalCompanyFile::Account> accounts = after.accounts();
            const std::int64_t paid = 500 + (committed ? posted : 0);
            EXPECT_EQ(accounts[0].name, QLatin1String("Settlement"));
            EXPECT_EQ(accounts[0].balanceCents, -paid);
            EXPECT_EQ(accounts[1].balanceCents, 100000 - paid);
        }
    }
    // Unkilled, the program posts the batch.
    const QString whole = dir.filePath(QStringLiteral("whole.cbq"));
    ASSERT_TRUE(QFile::copy(fixture, whole));
    QProcess p;
    p.start(program, {whole});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    LocalCompanyFile after(whole);
    after.BeginSession();
    EXPECT_EQ(after.transactions().size(), 4);
}

}  // namespace
}  // namespace brindle::test
