// Kills itself (SIGKILL, no clean-up of any kind) in the middle of work on
// the company file named, the N-th time it reaches the named step:
//
//   qb_link_kill_poster FILE [STEP N]
//     posts the checks of three payees, two lines each, through the
//     QuickBooks link in one batch and commits it;
//   qb_link_kill_poster transfer FILE SAVED [STEP N]
//     runs the whole transfer of a balanced statement whose saves write the
//     stored posting into the file SAVED (replaced whole, or not at all);
//   qb_link_kill_poster rollback FILE SAVED [STEP N]
//     runs "Rollback Now" on the posting stored in SAVED;
//   qb_link_kill_poster wctransfer FILE SAVED add N
//     runs the whole transfer through the QuickBooks Web Connector link, a
//     scripted Web Connector on 127.0.0.1 answering from FILE, and is killed
//     when the N-th check or deposit request reaches that Web Connector
//     (the answers to the ones before it were in); without "add N" it
//     runs to its end;
//   qb_link_kill_poster wcrollback FILE SAVED saved N
//     runs "Rollback Now" through the Web Connector link on the posting
//     stored in SAVED, and is killed right after the N-th write of SAVED.
//
// STEP is one of the company file's steps, or "saved" (right after SAVED
// was written). With no step the work runs to its end; the transfer and the
// roll-back then print their log.
#include "platform/quickbooks/LocalCompanyFile.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/ScriptedUiServices.h"
#include "statement/payees/QbRollback.h"
#include "tests/platform/quickbooks/ScriptedWebConnector.h"
#include "tests/statement/payees/QbLinkSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

namespace {

using namespace brindle;

// The link's own posting: three payees, two lines each, in one batch.
int qbKillLinkPosting(test::QbLinkWindow& window, const ScriptedUiServices& boxes) {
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
    return !link.CommitBatch(commitText) || !message.isEmpty() || !boxes.boxes().isEmpty() ? 1 : 0;
}

// The transfer window's work on a worksheet whose file is `saved`: a
// transfer, or "Rollback Now" on the posting the file holds.
int qbKillTransferWork(test::QbLinkWindow& window, const QString& mode, const QString& saved,
                       const std::function<void()>& afterSave) {
    test::QbTransferSheet sheet;
    QFile stored(saved);
    if (stored.open(QIODevice::ReadOnly)) sheet.posting = QString::fromUtf8(stored.readAll());
    sheet.savedPath = saved;
    sheet.afterFileWrite = afterSave;
    ledra::QbTransfer transfer(sheet, window, QStringLiteral("Corvane Brindle"));
    transfer.Load(QStringLiteral("deal.hud"));
    transfer.setTxtBankAccount(QStringLiteral("Trust Account"));
    transfer.setTxtAssignedAccount(QStringLiteral("Settlement"));
    if (mode == QLatin1String("transfer")) {
        test::qbTransferBalanced(sheet);
        sheet.time = QStringLiteral("before");
        transfer.Post();  // every question answered by its default, Yes
    } else {
        ledra::QbRollback rollback(transfer);
        const auto posting = rollback.Open();
        if (!posting) return 3;
        rollback.RollbackNow(*posting);
    }
    std::fputs(sheet.log.toUtf8().constData(), stdout);
    return 0;
}

// The transfer through the Web Connector link, killed at the N-th check or
// deposit request its Web Connector receives.
int qbKillWebConnectorTransfer(const QString& file, const QString& saved, int occurrence) {
    test::WebConnectorLinkFixture link(file);
    int adds = 0;
    link.next.onRequest = [&](const QString& request) {
        if (request.contains(QLatin1String("<CheckAddRq")) || request.contains(QLatin1String("<DepositAddRq")))
            if (++adds == occurrence) std::raise(SIGKILL);
    };
    test::QbLinkWindow window(link.connection);
    return qbKillTransferWork(window, QStringLiteral("transfer"), saved, {});
}

// "Rollback Now" through the Web Connector link, killed right after the
// N-th write of the statement's file.
int qbKillWebConnectorRollback(const QString& file, const QString& saved, int occurrence) {
    test::WebConnectorLinkFixture link(file);
    test::QbLinkWindow window(link.connection);
    int writes = 0;
    return qbKillTransferWork(window, QStringLiteral("rollback"), saved, [&] {
        if (++writes == occurrence) std::raise(SIGKILL);
    });
}

}  // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const QString mode = args.value(1) == QLatin1String("transfer") || args.value(1) == QLatin1String("rollback") ||
                                 args.value(1) == QLatin1String("wctransfer") ||
                                 args.value(1) == QLatin1String("wcrollback")
                             ? args.value(1)
                             : QString();
    if (!mode.isEmpty()) args.removeAt(1);
    const qsizetype fixed = mode.isEmpty() ? 2 : 3;  // the program, FILE [, SAVED]
    if (args.size() != fixed && args.size() != fixed + 2) return 2;
    const QString file = args[1];
    const QString killAt = args.size() == fixed + 2 ? args[fixed] : QString();
    const int occurrence = args.size() == fixed + 2 ? args[fixed + 1].toInt() : 0;

    // The transfer shows the hourglass: it needs the graphical application.
    std::unique_ptr<QCoreApplication> app;
    if (mode.isEmpty()) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // The bank account the transfer stores goes next to the company file.
    PerUserSettings::instance().setRoot(QFileInfo(file).absoluteDir().filePath(QStringLiteral("settings")));
    ScriptedUiServices boxes;  // every box answered by its default button and recorded
    setUiServices(&boxes);
    int seen = 0;
    const auto killHere = [&](const QString& step) {
        if (step == killAt && ++seen == occurrence) std::raise(SIGKILL);
    };
    auto connection = std::make_shared<qb::QbConnection>([&] {
        auto company = std::make_unique<qb::LocalCompanyFile>(file);
        company->setStepHook([&](const QString& step) {
            killHere(step);
            return 0;
        });
        return company;
    });
    int result = 0;
    if (mode == QLatin1String("wctransfer") || mode == QLatin1String("wcrollback")) {
        result = mode == QLatin1String("wctransfer") ? qbKillWebConnectorTransfer(file, args[2], occurrence)
                                                     : qbKillWebConnectorRollback(file, args[2], occurrence);
        setUiServices(nullptr);
        return result;
    }
    {
        test::QbLinkWindow window(connection);
        result = mode.isEmpty() ? qbKillLinkPosting(window, boxes)
                                : qbKillTransferWork(window, mode, args[2],
                                                     [&] { killHere(QStringLiteral("saved")); });
    }
    setUiServices(nullptr);
    return result;
}
