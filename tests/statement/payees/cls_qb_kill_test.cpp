// A posting through the QuickBooks link killed at every step of every
// request, and just before and after the batch's commit, leaves a sound
// company file holding all of the posting or none of it. The whole transfer
// killed anywhere leaves the company file and the saved statement agreeing,
// and a roll-back killed before its commit deletes nothing.
#include "platform/core/Collection.h"
#include "platform/quickbooks/LocalCompanyFile.h"
#include "platform/quickbooks/QbXml.h"
#include "statement/payees/clsTransaction.h"
#include "tests/statement/payees/QbLinkSupport.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace brindle::test {
namespace {

using qb::LocalCompanyFile;

// What the program posts: three checks, two lines each.
constexpr std::int64_t kKillPosting = (1000 + 1001) + (2000 + 2001) + (3000 + 3001);

// Runs the program with these arguments to its end or its kill; `out` takes
// what it printed.
bool qbKillRun(const QStringList& args, QProcess::ExitStatus& status, int& code, QString* out = nullptr) {
    QProcess p;
    p.start(buildOutDir() + QStringLiteral("/../tests/qb_link_kill_poster"), args);
    if (!p.waitForFinished(60000)) return false;
    status = p.exitStatus();
    code = p.exitCode();
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

TEST(QbLinkKilled, APostingKilledAnywhereLeavesAllOfItOrNothing) {
    QTemporaryDir dir;
    const QString fixture = dir.filePath(QStringLiteral("fixture.cbq"));
    LocalCompanyFile::create(fixture);
    {
        LocalCompanyFile f(fixture);
        f.BeginSession();
        f.addAccount(QStringLiteral("Trust Account"), QStringLiteral("Bank"), 100000);
        f.addAccount(QStringLiteral("Settlement"), QStringLiteral("OtherCurrentLiability"), 0);
    }
    // One posting committed before: it stays whatever happens to the next.
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    ASSERT_TRUE(qbKillRun({fixture}, status, code));
    ASSERT_EQ(status, QProcess::NormalExit);
    ASSERT_EQ(code, 0);

    int run = 0;
    for (const char* step : {"begun", "stored transaction", "stored line", "applied", "batch commit",
                             "batch committed"}) {
        // Killed at the step's n-th passage, for every n until the program
        // gets through without passing it that often.
        int kills = 0;
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE(QStringLiteral("%1 #%2").arg(QLatin1String(step)).arg(n).toStdString());
            const QString copy = dir.filePath(QStringLiteral("run%1.cbq").arg(++run));
            ASSERT_TRUE(QFile::copy(fixture, copy));
            ASSERT_TRUE(qbKillRun({copy, QLatin1String(step), QString::number(n)}, status, code));
            if (status == QProcess::NormalExit) {
                EXPECT_EQ(code, 0);
                break;
            }
            ++kills;
            LocalCompanyFile after(copy);
            after.BeginSession();
            EXPECT_EQ(after.integrityCheck(), QLatin1String("ok"));
            const bool committed = QLatin1String(step) == QLatin1String("batch committed");
            const QList<LocalCompanyFile::Transaction> txns = after.transactions();
            ASSERT_EQ(txns.size(), committed ? 6 : 3);
            for (const LocalCompanyFile::Transaction& t : txns) {
                std::int64_t sum = 0;
                for (const LocalCompanyFile::Line& l : t.lines) sum += l.amountCents;
                EXPECT_EQ(t.lines.size(), 2);
                EXPECT_EQ(t.totalCents, sum);
            }
            const std::int64_t paid = kKillPosting * (committed ? 2 : 1);
            for (const LocalCompanyFile::Account& a : after.accounts()) {
                EXPECT_EQ(a.balanceCents, a.name == QLatin1String("Settlement") ? -paid : 100000 - paid) << a.name.toStdString();
            }
        }
        EXPECT_GT(kills, 0) << step;
    }
}


// The company file the transfer posts to (a trust account and an empty
// settlement account) and the file its statement saves the posting into.
class QbTransferKilled : public ::testing::Test {
protected:
    static constexpr std::int64_t kTrustOpening = 2500000;

    void SetUp() override {
        company = dir.filePath(QStringLiteral("company.cbq"));
        saved = dir.filePath(QStringLiteral("saved.txt"));
        LocalCompanyFile::create(company);
        LocalCompanyFile f(company);
        f.BeginSession();
        f.addAccount(QStringLiteral("Trust Account"), QStringLiteral("Bank"), kTrustOpening);
        f.addAccount(QStringLiteral("Settlement"), QStringLiteral("OtherCurrentLiability"), 0);
    }
    // Copies of the company file and the saved posting (when there is one)
    // for one run.
    std::pair<QString, QString> copies(const QString& from, const QString& fromSaved) {
        ++m_run;
        const QString c = dir.filePath(QStringLiteral("run%1.cbq").arg(m_run));
        const QString s = dir.filePath(QStringLiteral("run%1.txt").arg(m_run));
        EXPECT_TRUE(QFile::copy(from, c));
        if (QFile::exists(fromSaved)) {
            EXPECT_TRUE(QFile::copy(fromSaved, s));
        }
        return {c, s};
    }
    static QString savedText(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The references a saved posting holds, sorted.
    static QStringList savedRefs(const QString& text) {
        QStringList out;
        const CollectionPtr records = ledra::ReadStoredPosting(text);
        if (!records) return {QStringLiteral("unreadable")};
        for (int i = 1; i <= records->Count(); ++i) {
            const auto* r = qobject_cast<ledra::clsTransaction*>(records->At(i).qobject().get());
            if (!r->RefID().isEmpty()) out << r->RefID();
        }
        out.sort();
        return out;
    }
    // What the company file holds: sound, every transaction whole, and the
    // transactions' references, sorted.
    static QStringList companyRefs(const QString& path) {
        LocalCompanyFile f(path);
        f.BeginSession();
        EXPECT_EQ(f.integrityCheck(), QLatin1String("ok"));
        QStringList refs;
        for (const LocalCompanyFile::Transaction& t : f.transactions()) {
            std::int64_t sum = 0;
            for (const LocalCompanyFile::Line& l : t.lines) sum += l.amountCents;
            EXPECT_EQ(t.totalCents, sum) << t.txnId.toStdString();
            refs << t.txnId;
        }
        // The posting is balanced: whether it is there or not, no balance moved.
        std::map<QString, std::int64_t> balances;
        for (const LocalCompanyFile::Account& a : f.accounts()) balances[a.name] = a.balanceCents;
        EXPECT_EQ(balances, (std::map<QString, std::int64_t>{{QStringLiteral("Settlement"), 0},
                                                             {QStringLiteral("Trust Account"), kTrustOpening}}));
        refs.sort();
        return refs;
    }

    // "Rollback Now" through the Web Connector on copies of the company file
    // and the saved statement, killed right after the n-th save of the
    // statement, for n = 1, 2, ... until a run ends by itself: `each` is
    // given the copies, the statement's log and the references it kept.
    void eachKilledWebConnectorRollback(
        const std::function<void(const QString& company, const QString& log, const QStringList& left)>& each) {
        QProcess::ExitStatus status = QProcess::NormalExit;
        int code = -1;
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE(n);
            const auto [c, s] = copies(company, saved);
            ASSERT_TRUE(qbKillRun({QStringLiteral("wcrollback"), c, s, QStringLiteral("saved"), QString::number(n)},
                                  status, code));
            if (status == QProcess::NormalExit) break;
            QFile logFile(s + QStringLiteral(".log"));
            ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
            each(c, QString::fromUtf8(logFile.readAll()), savedText(s).isEmpty() ? QStringList() : savedRefs(savedText(s)));
        }
    }

    QTemporaryDir dir;
    QString company, saved;

private:
    int m_run = 0;
};

TEST_F(QbTransferKilled, KilledAnywhereTheCompanyFileNeverHoldsAPostingTheStatementLacks) {
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    std::map<QString, int> outcomes;
    for (const char* step : {"begun", "stored transaction", "stored line", "applied", "saved", "batch commit",
                             "batch committed"}) {
        int kills = 0;
        for (int n = 1; n <= 40; ++n) {
            SCOPED_TRACE(QStringLiteral("%1 #%2").arg(QLatin1String(step)).arg(n).toStdString());
            const auto [c, s] = copies(company, saved);
            QString log;
            ASSERT_TRUE(qbKillRun({QStringLiteral("transfer"), c, s, QLatin1String(step), QString::number(n)}, status,
                                  code, &log));
            if (status == QProcess::NormalExit) {
                EXPECT_EQ(code, 0);
                EXPECT_TRUE(log.startsWith(QStringLiteral("Last Posting Result: Transfer to QuickBooks was successfull!")))
                    << log.toStdString();
                break;
            }
            ++kills;
            const QString text = savedText(s);
            const QStringList inFile = companyRefs(c);
            const QStringList inText = text.isEmpty() ? QStringList() : savedRefs(text);
            QString outcome;
            if (!inFile.isEmpty()) {
                outcome = QStringLiteral("both");
                EXPECT_EQ(inText, inFile);
                EXPECT_EQ(inFile.size(), 4);
            } else if (!text.isEmpty()) {
                outcome = QStringLiteral("statement only");
                EXPECT_EQ(inText.size(), 4);
            } else {
                outcome = QStringLiteral("neither");
            }
            ++outcomes[outcome];
            if (text.isEmpty()) continue;

            // Rolled back: what the company file holds goes, exactly; what it
            // never took is deleted nowhere, and the statement, told so, keeps
            // no reference to it.
            ASSERT_TRUE(qbKillRun({QStringLiteral("rollback"), c, s}, status, code, &log));
            ASSERT_EQ(status, QProcess::NormalExit);
            EXPECT_EQ(code, 0);
            EXPECT_TRUE(companyRefs(c).isEmpty());
            if (outcome == QLatin1String("both")) {
                EXPECT_TRUE(log.startsWith(QStringLiteral("Last Rollback Result: Rollback was successful."))) << log.toStdString();
                EXPECT_EQ(savedText(s), QString());
            } else {
                EXPECT_TRUE(log.contains(QStringLiteral(" 0 out of  4 checks"))) << log.toStdString();
                EXPECT_TRUE(log.contains(QStringLiteral("4 checks and deposits were already gone from QuickBooks")))
                    << log.toStdString();
                EXPECT_EQ(savedText(s), QString());
            }
        }
        EXPECT_GT(kills, 0) << step;
    }
    // Every outcome was met: killed before the statement took the posting,
    // between its save and the commit, and after the commit.
    EXPECT_GT(outcomes[QStringLiteral("neither")], 0);
    EXPECT_GT(outcomes[QStringLiteral("statement only")], 0);
    EXPECT_GT(outcomes[QStringLiteral("both")], 0);
}

TEST_F(QbTransferKilled, ARollBackKilledBeforeItsCommitDeletesNothingAndASecondRunCompletes) {
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    ASSERT_TRUE(qbKillRun({QStringLiteral("transfer"), company, saved}, status, code));
    ASSERT_EQ(status, QProcess::NormalExit);
    ASSERT_EQ(code, 0);
    const QString posted = savedText(saved);
    const QStringList refs = companyRefs(company);
    ASSERT_EQ(refs.size(), 4);
    ASSERT_EQ(savedRefs(posted), refs);

    for (const char* step : {"begun", "applied", "batch commit"}) {
        int kills = 0;
        for (int n = 1; n <= 40; ++n) {
            SCOPED_TRACE(QStringLiteral("%1 #%2").arg(QLatin1String(step)).arg(n).toStdString());
            const auto [c, s] = copies(company, saved);
            ASSERT_TRUE(qbKillRun({QStringLiteral("rollback"), c, s, QLatin1String(step), QString::number(n)}, status,
                                  code));
            if (status == QProcess::NormalExit) {
                EXPECT_EQ(code, 0);
                break;
            }
            EXPECT_EQ(savedText(s), posted);
            if (companyRefs(c).isEmpty()) {
                // Past the commit (the balance read after it): the deletions
                // are done and the statement forgets them at its save.
                break;
            }
            ++kills;
            EXPECT_EQ(companyRefs(c), refs);
            QString log;
            ASSERT_TRUE(qbKillRun({QStringLiteral("rollback"), c, s}, status, code, &log));
            ASSERT_EQ(status, QProcess::NormalExit);
            EXPECT_TRUE(log.startsWith(QStringLiteral("Last Rollback Result: Rollback was successful."))) << log.toStdString();
            EXPECT_TRUE(companyRefs(c).isEmpty());
            EXPECT_EQ(savedText(s), QString());
        }
        EXPECT_GT(kills, 0) << step;
    }
}

// Through the QuickBooks Web Connector each check and deposit is applied at
// once: the statement on disk follows the posting request by request. The
// program killed when its third check or deposit request reaches the Web
// Connector (the first two answered) leaves a statement holding both
// references, and the third marked unknown; the roll-back asks QuickBooks
// for that one, finds it was never applied, and removes the two.
TEST_F(QbTransferKilled, ThroughTheWebConnectorKilledAfterTheSecondAnswerTheStatementHoldsBoth) {
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    ASSERT_TRUE(qbKillRun({QStringLiteral("wctransfer"), company, saved, QStringLiteral("add"), QStringLiteral("3")},
                          status, code));
    ASSERT_EQ(status, QProcess::CrashExit);
    QStringList inFile;
    {
        LocalCompanyFile f(company);
        f.BeginSession();
        for (const LocalCompanyFile::Transaction& t : f.transactions()) inFile << t.txnId;
    }
    inFile.sort();
    ASSERT_EQ(inFile.size(), 2);
    const QString text = savedText(saved);
    EXPECT_EQ(savedRefs(text), inFile);
    const CollectionPtr records = ledra::ReadStoredPosting(text);
    ASSERT_TRUE(records);
    EXPECT_EQ(ledra::CountUnknownPostings(*records), 1);
    // The statement's log, shown when the transfer window opens again, says
    // what the saved records say.
    {
        QFile logFile(saved + QStringLiteral(".log"));
        ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
        test::QbTransferSheet reopened;
        reopened.log = QString::fromUtf8(logFile.readAll());
        test::QbLinkWindow window(std::make_shared<qb::QbConnection>(QStringLiteral("Corvane Brindle")));
        ledra::QbTransfer transfer(reopened, window, QStringLiteral("Corvane Brindle"));
        transfer.Load(QStringLiteral("deal.hud"));
        const QString shown = transfer.txtErrorMessage();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Last Posting Result: Transfer to QuickBooks did not finish")))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("2 checks and/or deposits were posted to QuickBooks.")))
            << shown.toStdString();
        // Saved as it was handed on: the program knows it queued it, no more.
        EXPECT_TRUE(shown.contains(QStringLiteral("1 check(s) or deposit(s) were queued for QuickBooks when the "
                                                  "transfer stopped, and no answer came back: whether QuickBooks "
                                                  "received them and holds them is not known")))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("went to QuickBooks"))) << shown.toStdString();
    }

    QString log;
    ASSERT_TRUE(qbKillRun({QStringLiteral("rollback"), company, saved}, status, code, &log));
    ASSERT_EQ(status, QProcess::NormalExit);
    EXPECT_TRUE(log.startsWith(QStringLiteral("Last Rollback Result: Rollback was successful.\r\n\r\n 2 out of  2 "
                                              "checks")))
        << log.toStdString();
    EXPECT_TRUE(companyRefs(company).isEmpty());
    EXPECT_EQ(savedText(saved), QString());
}

// A roll-back through the Web Connector killed right after a statement save
// (each deletion is saved before it goes and after its answer): reopened,
// the statement's log tells where the roll-back stood. Killed once the last
// answer is saved, nothing is left to remove and the log says the roll-back
// is complete; killed before, it says it did not finish and how to finish.
TEST_F(QbTransferKilled, ARollbackThroughTheWebConnectorAfterKillSaysCompleteOnceNothingIsLeft) {
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    ASSERT_TRUE(qbKillRun({QStringLiteral("wctransfer"), company, saved}, status, code));
    ASSERT_EQ(status, QProcess::NormalExit);
    ASSERT_EQ(companyRefs(company).size(), 4);
    int complete = 0, unfinished = 0;
    eachKilledWebConnectorRollback([&](const QString& c, const QString& log, const QStringList& left) {
        QStringList held;
        {
            LocalCompanyFile f(c);
            f.BeginSession();
            for (const LocalCompanyFile::Transaction& t : f.transactions()) held << t.txnId;
        }
        held.sort();
        EXPECT_EQ(left, held);
        if (left.isEmpty()) {
            ++complete;
            EXPECT_EQ(log, QStringLiteral("Last Rollback Result: Rollback was successful.\r\n\r\n 4 out of  4 checks and "
                                          "deposits were successfully deleted from QuickBooks."));
        } else {
            ++unfinished;
            EXPECT_TRUE(log.startsWith(QStringLiteral("Last Rollback Result: Rollback did not finish.")))
                << log.toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral("Click Rollback, then Rollback Now, to finish"))) << log.toStdString();
        }
    });
    EXPECT_GT(complete, 0);
    EXPECT_GT(unfinished, 0);
}

// The deposit deleted in QuickBooks by hand before the roll-back: a roll-back
// killed once it has found that out says so with what it deleted, and of a
// deletion it had only queued, that it was queued.
TEST_F(QbTransferKilled, ARollbackKilledMidWaySaysWhatItFoundGoneAndWhatItOnlyQueued) {
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    ASSERT_TRUE(qbKillRun({QStringLiteral("wctransfer"), company, saved}, status, code));
    ASSERT_EQ(status, QProcess::NormalExit);
    QString depositRef;
    {
        LocalCompanyFile f(company);
        f.BeginSession();
        for (const LocalCompanyFile::Transaction& t : f.transactions())
            if (t.kind == QLatin1String("Deposit")) depositRef = t.txnId;
        ASSERT_FALSE(depositRef.isEmpty());
        f.ProcessRequest(qb::requestDocument([&](QXmlStreamWriter& w) {
            w.writeStartElement(QStringLiteral("TxnDelRq"));
            w.writeTextElement(QStringLiteral("TxnDelType"), QStringLiteral("Deposit"));
            w.writeTextElement(QStringLiteral("TxnID"), depositRef);
            w.writeEndElement();
        }));
        ASSERT_EQ(f.transactions().size(), 3);
    }
    int foundGone = 0, queued = 0;
    eachKilledWebConnectorRollback([&](const QString&, const QString& log, const QStringList& left) {
        // Dropped from the statement: this run found it gone, and its log says so.
        if (!left.contains(depositRef)) {
            ++foundGone;
            EXPECT_TRUE(log.contains(QStringLiteral("1 check or deposit was already gone from QuickBooks")))
                << log.toStdString();
        }
        EXPECT_FALSE(log.contains(QStringLiteral("went to QuickBooks"))) << log.toStdString();
        if (log.contains(QStringLiteral("A deletion was queued for QuickBooks when the roll-back stopped"))) ++queued;
    });
    EXPECT_GT(foundGone, 0);
    EXPECT_GT(queued, 0);
}

}  // namespace
}  // namespace brindle::test
