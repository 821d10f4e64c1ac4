// Posts three checks of two lines each, in one batch, into the company file
// named first, and kills itself (SIGKILL, no clean-up of any kind) the
// N-th time the company file reaches the named step. With no step it posts
// and commits the batch.
//
//   qb_kill_poster FILE [STEP N]
#include "platform/quickbooks/LocalCompanyFile.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbControls.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <memory>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 4) return 2;
    const QString killAt = args.size() == 4 ? args[2] : QString();
    const int occurrence = args.size() == 4 ? args[3].toInt() : 0;
    int seen = 0;
    auto connection = std::make_shared<brindle::qb::QbConnection>([&] {
        auto file = std::make_unique<brindle::qb::LocalCompanyFile>(args[1]);
        file->setStepHook([&](const QString& step) {
            if (step == killAt && ++seen == occurrence) std::raise(SIGKILL);
            return 0;
        });
        return file;
    });
    brindle::qb::Check check(connection);
    check.setQBConnectionString(QStringLiteral("ApplicationName = 'Corvane Brindle'"));
    check.OpenQBConnection();
    connection->BeginBatch();
    const QStringList payees = {QStringLiteral("Smith"), QStringLiteral("Jones"), QStringLiteral("Brown")};
    for (int p = 0; p < payees.size(); ++p) {
        check.Reset();
        check.setAccountName(QStringLiteral("Trust Account"));
        check.setPayeeName(payees[p]);
        check.setTransactionDate(QStringLiteral("12/14/2026"));
        check.setExpenseCount(2);
        for (int i = 0; i < 2; ++i) {
            check.setExpenseAccountName(i, QStringLiteral("Settlement"));
            check.setExpenseAmount(i, QString::number(1000 * (p + 1) + i));
        }
        const QString id = check.QBRequestId();
        check.Add();
        if (!check.CheckRequestStatus(id).isEmpty()) return 1;
    }
    connection->CommitBatch();
    check.CloseQBConnection();
    return 0;
}
