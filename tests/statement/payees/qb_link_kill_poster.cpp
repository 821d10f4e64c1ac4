// Posts the checks of three payees, two lines each, through the QuickBooks
// link in one batch into the company file named first, and kills itself
// (SIGKILL, no clean-up of any kind) the N-th time the company file reaches
// the named step. With no step it posts and commits the batch.
//
//   qb_link_kill_poster FILE [STEP N]
#include "platform/quickbooks/LocalCompanyFile.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/statement/payees/QbLinkSupport.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>

int main(int argc, char** argv) {
    using namespace brindle;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 4) return 2;
    ScriptedUiServices boxes;  // a box would mean a failure: answered, and told by the exit code
    setUiServices(&boxes);
    const QString killAt = args.size() == 4 ? args[2] : QString();
    const int occurrence = args.size() == 4 ? args[3].toInt() : 0;
    int seen = 0;
    auto connection = std::make_shared<qb::QbConnection>([&] {
        auto file = std::make_unique<qb::LocalCompanyFile>(args[1]);
        file->setStepHook([&](const QString& step) {
            if (step == killAt && ++seen == occurrence) std::raise(SIGKILL);
            return 0;
        });
        return file;
    });
    int result = 0;
    {
        test::QbLinkWindow window(connection);
        ledra::clsQB link;
        test::qbLinkSetUp(link, window);
        test::QbLinkRecords deposits, checks;
        const QStringList payees = {QStringLiteral("Smith"), QStringLiteral("Jones"), QStringLiteral("Brown")};
        for (int p = 0; p < payees.size(); ++p)
            for (int i = 0; i < 2; ++i)
                checks.add(test::qbLinkRecord(payees[p], QString::number(1000 * (p + 1) + i), true));
        QString message;
        link.BeginBatch();
        link.AddChecksAndDeposits(deposits.col, checks.col, message);
        QString commitText;
        if (!link.CommitBatch(commitText) || !message.isEmpty() || !boxes.boxes().isEmpty()) result = 1;
    }
    setUiServices(nullptr);
    return result;
}
