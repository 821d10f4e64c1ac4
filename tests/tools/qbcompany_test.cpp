// The company-file tool, as a user runs it: make a file, add its accounts,
// name it in the settings, and read back what the program posted into it.
#include "platform/quickbooks/LocalCompanyFile.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbControls.h"
#include "platform/settings/PerUserSettings.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace brindle {
namespace {

struct QbToolRun {
    int exitCode = -1;
    QString out;
    QString errors;
};

// Runs the tool to its end and gathers both output streams. A crash gives -1, which matches none
// of the exit codes the test expects (0, 1 and 2).
QbToolRun qbTool(const QStringList& args) {
    QProcess p;
    p.start(test::buildOutDir() + QStringLiteral("/../tools/qbcompany"), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The steps build on one company file and must keep their order: the accounts exist before the
// check names them, and the closing listings count on exactly these postings.
TEST(QbCompanyTool, MakesTheFileTheProgramPostsInto) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("company.cbq"));
    const QString title = QStringLiteral("Corvane Brindle");
    ASSERT_EQ(qbTool({QStringLiteral("create"), file}).exitCode, 0);
    EXPECT_EQ(qbTool({QStringLiteral("create"), file}).exitCode, 1);  // never over an existing file
    ASSERT_EQ(qbTool({QStringLiteral("add-account"), file, QStringLiteral("Trust Account"), QStringLiteral("Bank"),
                      QStringLiteral("25000.50")}).exitCode, 0);
    // The opening balance is left out here, and the listing below shows it as 0.00.
    ASSERT_EQ(qbTool({QStringLiteral("add-account"), file, QStringLiteral("Settlement"),
                      QStringLiteral("OtherCurrentLiability")}).exitCode, 0);
    // Account names clash whatever their case, even when the account type differs.
    const QbToolRun twin = qbTool({QStringLiteral("add-account"), file, QStringLiteral("SETTLEMENT"), QStringLiteral("Bank")});
    EXPECT_EQ(twin.exitCode, 1);
    EXPECT_TRUE(twin.errors.contains(QLatin1String("in use"))) << twin.errors.toStdString();
    // An amount with a third decimal ends with 2, unlike the 1 given for a name already taken.
    EXPECT_EQ(qbTool({QStringLiteral("add-account"), file, QStringLiteral("X"), QStringLiteral("Bank"),
                      QStringLiteral("1.005")}).exitCode, 2);

    // A file that is not ours is never named in the settings.
    const QString junk = dir.filePath(QStringLiteral("junk.cbq"));
    QFile j(junk);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write("not a company file");
    j.close();
    EXPECT_EQ(qbTool({QStringLiteral("use"), junk}).exitCode, 1);
    EXPECT_EQ(qb::LocalCompanyFile::configuredPath(title), QString());
    // The tool is a process of its own but inherits the private home, so its setting lands where
    // this process reads it. Without --title it goes under the title used here.
    ASSERT_EQ(qbTool({QStringLiteral("use"), file}).exitCode, 0);
    EXPECT_EQ(qb::LocalCompanyFile::configuredPath(title), file);
    ASSERT_EQ(qbTool({QStringLiteral("use"), file, QStringLiteral("--title"), QStringLiteral("Other")}).exitCode, 0);
    EXPECT_EQ(qb::LocalCompanyFile::configuredPath(QStringLiteral("Other")), file);

    // The program reaches the file through the setting and posts a batch.
    {
        // The block drops the connection and both controls before the tool opens the file again.
        auto connection = std::make_shared<qb::QbConnection>(title);
        qb::Vendor vendor(connection);
        qb::Check check(connection);
        vendor.OpenQBConnection();
        check.OpenQBConnection();
        vendor.setVendorName(QStringLiteral("Smith & Sons"));
        vendor.Add();
        connection->BeginBatch();
        check.setAccountName(QStringLiteral("Trust Account"));
        check.setPayeeName(QStringLiteral("Smith & Sons"));
        check.setTransactionDate(QStringLiteral("12/14/2026"));
        check.setExpenseCount(1);
        check.setExpenseAccountName(0, QStringLiteral("Settlement"));
        // The amount is in cents: -10000 is -100.00. A negative check puts money in, so the bank
        // account goes from 25000.50 to 25100.50 and the liability from 0.00 to 100.00.
        check.setExpenseAmount(0, QStringLiteral("-10000"));
        check.Add();
        connection->CommitBatch();
        ASSERT_FALSE(check.RefId().isEmpty());
    }
    const QbToolRun accounts = qbTool({QStringLiteral("accounts"), file});
    // Settlement is listed first although it was added second.
    EXPECT_EQ(accounts.out, QStringLiteral("Settlement\tOtherCurrentLiability\topening 0.00\tbalance 100.00\n"
                                           "Trust Account\tBank\topening 25000.50\tbalance 25100.50\n"));
    EXPECT_EQ(qbTool({QStringLiteral("names"), file}).out, QStringLiteral("Smith & Sons\tVendor\n"));
    const QStringList txns = qbTool({QStringLiteral("transactions"), file}).out.split(QLatin1Char('\n'));
    // One check gives its own line, one expense line, and the empty piece after the last line
    // feed.
    ASSERT_EQ(txns.size(), 3);
    EXPECT_TRUE(txns[0].contains(QLatin1String("\tCheck\t2026-12-14\tTrust Account\tSmith & Sons\t-100.00\tbatch ")));
    // The check was added between BeginBatch and CommitBatch, so a batch must be named here rather
    // than a dash.
    EXPECT_FALSE(txns[0].contains(QLatin1String("batch -")));
    EXPECT_EQ(txns[1], QStringLiteral("    Settlement\t\t-100.00\t"));
    const QbToolRun check = qbTool({QStringLiteral("check"), file});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.out, QStringLiteral("ok\n"));
}

}  // namespace
}  // namespace brindle
