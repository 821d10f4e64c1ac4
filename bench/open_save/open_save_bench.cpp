// File > Open of a recent file followed by File > Save, through the hub's
// commands as the user reaches them (settlement edition, with its lock, a
// small start-up form, dialogs answered by a script), against the least
// work any program must do for the same: the decode-and-split floor of the
// file plus a synced atomic write of the same bytes. Each round runs the
// three alternately; the goal open-save is the median over the rounds of
// the commands' time over the sum of the two baselines' times.
#include "bench/support/BenchSupport.h"
#include "host/commands/TransactionFiles.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/data/Records.h"
#include "platform/core/FileUtil.h"
#include "platform/ui/ScriptedUiServices.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <vector>

using namespace brindle;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kLimit = 4.0;
constexpr int kRounds = 21;

// The small start-up form the opened transaction names.
class BenchForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)

public:
    explicit BenchForm(const QString& name) {
        setObjectName(name);
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtName"));
    }
    bool Formchanged() const { return false; }
    void setFormchanged(bool) {}
    Q_INVOKABLE void Preprocess() { MyFormSubs().LoadControlsFromCol(this); }
};

// Dialogs and boxes are answered by the script, never shown.
ScriptedUiServices& quietUi() {
    static ScriptedUiServices ui;
    return ui;
}

struct Files {
    QTemporaryDir dir;
    QString deal;        // opened and saved by the commands
    QString plain;       // written by the baseline
    QByteArray bytes;
    Files() {
        bytes = bench::makeTransaction();
        deal = dir.path() + QStringLiteral("/deal.hud");
        plain = dir.path() + QStringLiteral("/plain.hud");
        files::writeAllAtomic(deal, bytes);
        files::writeAllAtomic(plain, bytes);
    }
};

Files& data() {
    static Files f;
    return f;
}

// The hub with its start-up form registered, the first open done.
void prepareHub() {
    FormSubs& hub = MyFormSubs();
    installTransactionFiles();
    SettlementEdition = true;
    auto* start = new BenchForm(QStringLiteral("frmStart"));
    auto entry = std::make_shared<FormData>();
    entry->Name = start->objectName();
    entry->Form = start;
    hub.MyForms()->Add(entry, start->objectName());
    hub.setStartUpForm(QStringLiteral("frmStart"));
}

bool openAndSave() {
    FormSubs& hub = MyFormSubs();
    // The switch unloads the form it leaves: a fresh one each time.
    auto* leaving = new BenchForm(QStringLiteral("frmLeaving"));
    hub.setPubActiveForm(leaving);
    QString path = data().deal;
    hub.ClickMenuMRU(path);
    bool saved = false;
    hub.ClickMenuFileSave(nullptr, saved);
    return saved && hub.OpenFile() == data().deal && hub.DataCol()->Count() == bench::kTransactionRecords;
}

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quietMessages);
    setUiServices(&quietUi());
    data();
    prepareHub();
    if (!openAndSave()) {
        for (const UiCall& box : quietUi().boxes()) std::fprintf(stderr, "%s\n", qPrintable(box.prompt));
        std::fprintf(stderr, "the transaction did not open and save (%d records)\n", MyFormSubs().DataCol()->Count());
        return 2;
    }
    if (!QFile::exists(data().deal + QStringLiteral(".ztlock"))) {
        std::fprintf(stderr, "the open transaction is not locked\n");
        return 2;
    }

    bool failed = false;
    const bench::TimedRun commands = [&] {
        const auto t0 = Clock::now();
        failed |= !openAndSave();
        const double s = bench::secondsSince(t0);
        // The form the switch left is deleted later, outside the time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return s;
    };
    QString text;
    std::vector<QStringView> fields;
    const bench::TimedRun floor = [&] {
        const auto t0 = Clock::now();
        bench::decodeAndSplit(data().deal, text, fields);
        const double s = bench::secondsSince(t0);
        text = QString();
        fields = {};
        return s;
    };
    const bench::TimedRun write = [&] {
        const auto t0 = Clock::now();
        files::writeAllAtomic(data().plain, data().bytes);
        return bench::secondsSince(t0);
    };
    const auto runs = bench::interleave(kRounds, {commands, floor, write});
    std::printf("info open-save: commands %.3f ms; floor %.3f ms, synced atomic write %.3f ms (medians of %d runs)\n",
                bench::median(runs[0]) * 1e3, bench::median(runs[1]) * 1e3, bench::median(runs[2]) * 1e3, kRounds);
    if (failed)
        bench::printGoalNotMeasured("open-save", "open or save failed", kLimit);
    else
        bench::printGoal("open-save", bench::medianRatio(runs[0], {runs[1], runs[2]}), kLimit);
    return 0;
}

#include "open_save_bench.moc"
