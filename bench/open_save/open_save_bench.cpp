// File > Open of a recent file followed by File > Save, through the hub's
// commands as the user reaches them (settlement edition, with its lock, a
// small start-up form, dialogs answered by a script), against a plain whole
// read and whole write of the same bytes through the same temporary-file
// and rename code. Prints the goal open-save as the ratio of the medians
// over repeated, interleaved runs.
#include "host/commands/TransactionFiles.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/ui/ScriptedUiServices.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace brindle;

namespace {

constexpr int kRecords = 20000;
constexpr int kFormEvery = 500;   // about 40 forms
constexpr double kLimit = 5.0;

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

QByteArray record(const QByteArray& type, const QByteArray& name, const QByteArray& index, const QByteArray& value) {
    const QByteArray sep("\xa4");
    return type + sep + name + sep + index + sep + value + sep + "\r\n";
}

// A deterministic transaction: the version and file records, about 40
// forms with short, long and multi-line values, the start-form record.
QByteArray makeTransaction() {
    quint32 seed = 0x5eed1234;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const char* words[] = {"Lot", "Block", "Parcel", "Seller", "Buyer", "Escrow", "Closing", "Title", "Miami",
                           "Tampa", "Deed", "Jos\xe9", "Pe\xf1" "a", "\x80" "1,250.00", "Fran\xe7ois"};
    const int nWords = sizeof(words) / sizeof(words[0]);
    const QByteArray version = cp1252::encode(VersionLiteral());
    QByteArray out;
    out.reserve(2400000);
    out += record("filedata", "Version", "", version);
    out += record("filedata", "MoleFile", "", "False");
    out += record("filedata", "MRtf", "", "");
    int form = 0;
    for (int n = 3; n < kRecords - 1; ++n) {
        const QByteArray formName = "frmForm" + QByteArray::number(form);
        if (n % kFormEvery == 3) {
            ++form;
            out += record("formname", "Tag" + QByteArray::number(form), version, "frmForm" + QByteArray::number(form));
            continue;
        }
        QByteArray value;
        const unsigned kind = next() % 10;
        if (kind < 5) {
            value = QByteArray::number(next() % 1000000) + "." + QByteArray::number(10 + next() % 90);
        } else {
            const int lines = kind < 8 ? 1 : 2 + next() % 4;
            for (int l = 0; l < lines; ++l) {
                if (l) value += "\r\n";
                const int count = 4 + next() % 16;
                for (int w = 0; w < count; ++w) {
                    if (w) value += ' ';
                    value += words[next() % nWords];
                }
            }
        }
        const QByteArray index = (n % 3 == 0) ? QByteArray::number(n % 40) : QByteArray();
        out += record("frmForm" + QByteArray::number(form), "txtL" + QByteArray::number(n) + "v", index, value);
    }
    out += record("filedata", "StartUpForm", "", "frmStart");
    return out;
}

// Dialogs and boxes are answered by the script, never shown.
ScriptedUiServices& quietUi() {
    static ScriptedUiServices ui;
    return ui;
}

struct Files {
    QTemporaryDir dir;
    QString deal;        // opened and saved by the commands
    QString plain;       // read and written by the baseline
    QByteArray bytes;
    Files() {
        bytes = makeTransaction();
        deal = dir.path() + "/deal.hud";
        plain = dir.path() + "/plain.hud";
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
    return saved && hub.OpenFile() == data().deal && hub.DataCol()->Count() == kRecords;
}

void BM_OpenSaveCommands(benchmark::State& state) {
    for (auto _ : state) {
        if (!openAndSave()) {
            state.SkipWithError("open or save failed");
            break;
        }
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_PlainReadWrite(benchmark::State& state) {
    Files& f = data();
    for (auto _ : state) {
        QFile file(f.plain);
        file.open(QIODevice::ReadOnly);
        const QByteArray b = file.readAll();
        file.close();
        files::writeAllAtomic(f.plain, b);
    }
}

constexpr int kRepetitions = 9;
BENCHMARK(BM_OpenSaveCommands)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainReadWrite)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;   // run name -> seconds per iteration
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median" && !r.error_occurred)
                medians[r.run_name.function_name] = r.real_accumulated_time / static_cast<double>(r.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quietMessages);
    setUiServices(&quietUi());
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    data();
    prepareHub();
    if (!openAndSave()) {
        for (const UiCall& box : quietUi().boxes()) std::fprintf(stderr, "%s\n", qPrintable(box.prompt));
        std::fprintf(stderr, "the transaction did not open and save (%d records)\n", MyFormSubs().DataCol()->Count());
        return 2;
    }
    if (!QFile::exists(data().deal + ".ztlock")) {
        std::fprintf(stderr, "the open transaction is not locked\n");
        return 2;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    const auto m = reporter.medians.find("BM_OpenSaveCommands");
    const auto b = reporter.medians.find("BM_PlainReadWrite");
    if (m == reporter.medians.end() || b == reporter.medians.end() || b->second <= 0) {
        std::printf("goal open-save: not measured (limit %.1f) FAIL\n", kLimit);
    } else {
        const double ratio = m->second / b->second;
        std::printf("goal open-save: %.2f (limit %.1f) %s\n", ratio, kLimit, ratio <= kLimit ? "PASS" : "FAIL");
    }
    benchmark::Shutdown();
    return 0;
}

#include "open_save_bench.moc"
