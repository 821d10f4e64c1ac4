// A posting through the QuickBooks link killed at every step of every
// request, and just before and after the batch's commit, leaves a sound
// company file holding all of the posting or none of it.
#include "platform/quickbooks/LocalCompanyFile.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindle::test {
namespace {

using qb::LocalCompanyFile;

// What the program posts: three checks, two lines each.
constexpr std::int64_t kKillPosting = (1000 + 1001) + (2000 + 2001) + (3000 + 3001);

bool qbKillRun(const QString& file, const QStringList& killAt, QProcess::ExitStatus& status, int& code) {
    QProcess p;
    p.start(buildOutDir() + QStringLiteral("/../tests/qb_link_kill_poster"), QStringList{file} + killAt);
    if (!p.waitForFinished(60000)) return false;
    status = p.exitStatus();
    code = p.exitCode();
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
    ASSERT_TRUE(qbKillRun(fixture, {}, status, code));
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
            ASSERT_TRUE(qbKillRun(copy, {QLatin1String(step), QString::number(n)}, status, code));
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

}  // namespace
}  // namespace brindle::test
