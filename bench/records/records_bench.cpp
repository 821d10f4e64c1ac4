// Reading a large transaction file into a fresh DataCol, and writing it back
// with the record writer, each against a plain read or write of the same
// bytes measured in the same run. Prints the goals records-read and
// records-write as median ratios over repeated, interleaved runs.
#include "host/data/RecordFile.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/ui/ScriptedUiServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace brindle;

namespace {

constexpr int kRecords = 20000;
constexpr double kReadLimit = 4.0;
constexpr double kWriteLimit = 3.0;

// A deterministic transaction: form headers, field records with short and
// long values, multi-line values and Windows-1252 high bytes.
QByteArray makeTransaction() {
    quint32 seed = 0x2c1b3c6d;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const char* words[] = {"Lot",   "Block", "Parcel", "Seller", "Buyer", "Escrow",  "Closing", "Title",
                           "Miami", "Tampa", "Ocala",  "Naples", "Main",  "Street",  "County",  "Deed",
                           "Jos\xe9", "Pe\xf1" "a", "\x80" "1,250.00", "Fran\xe7ois", "\x93quoted\x94", "Stra\xdf" "e"};
    const int nWords = sizeof(words) / sizeof(words[0]);
    const QByteArray sep("\xa4");
    QByteArray out;
    out.reserve(2300000);
    int form = 0;
    for (int n = 0; n < kRecords; ++n) {
        const QByteArray formName = "frmForm" + QByteArray::number(form);
        if (n % 1000 == 0) {
            out += "formname" + sep + "Tag" + QByteArray::number(form % 7) + sep +
                   cp1252::encode(VersionLiteral()) + sep + formName + sep + "\r\n";
            ++form;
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
        out += formName + sep + "txtL" + QByteArray::number(n) + "v" + sep + index + sep + value + sep + "\r\n";
    }
    return out;
}

// Message boxes are recorded, never shown.
ScriptedUiServices& quietUi() {
    static ScriptedUiServices ui;
    return ui;
}

struct Files {
    QTemporaryDir dir;
    QString source;      // the transaction file read by both read benchmarks
    QString target;      // written by both write benchmarks
    QByteArray bytes;
    Collection col;      // the transaction read once, for the writers
    Files() {
        bytes = makeTransaction();
        source = dir.path() + "/deal.hud";
        target = dir.path() + "/out.hud";
        files::writeAllAtomic(source, bytes);
        SimpleRecordReadContext ctx;
        bool cancel = false;
        records::OpenToCol(ctx, source, cancel, col);
        if (cancel || col.Count() != kRecords) {
            for (const UiCall& box : quietUi().boxes()) std::fprintf(stderr, "%s\n", qPrintable(box.prompt));
            std::fprintf(stderr, "benchmark data did not read back (%d records)\n", col.Count());
            std::exit(2);
        }
    }
};

Files& data() {
    static Files f;
    return f;
}

void BM_PlainRead(benchmark::State& state) {
    Files& f = data();
    for (auto _ : state) {
        QFile file(f.source);
        file.open(QIODevice::ReadOnly);
        QByteArray b = file.readAll();
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_RecordRead(benchmark::State& state) {
    Files& f = data();
    SimpleRecordReadContext ctx;
    for (auto _ : state) {
        state.PauseTiming();
        auto col = std::make_unique<Collection>();
        bool cancel = false;
        state.ResumeTiming();
        records::AddToCol(ctx, f.source, cancel, *col);
        benchmark::DoNotOptimize(col->Count());
        state.PauseTiming();
        if (cancel || col->Count() != kRecords) state.SkipWithError("read failed");
        col.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// The same bytes written the same way the record writer writes them: to a
// temporary file that replaces the target (durably) once complete.
void BM_PlainWrite(benchmark::State& state) {
    Files& f = data();
    for (auto _ : state) files::writeAllAtomic(f.target, f.bytes);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// For reference only: the same bytes written in place, without a sync.
void BM_PlainWriteInPlace(benchmark::State& state) {
    Files& f = data();
    const QString path = f.target + ".inplace";
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(f.bytes);
        file.close();
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_RecordWrite(benchmark::State& state) {
    Files& f = data();
    for (auto _ : state) {
        RecordFileWriter writer;
        writer.AddAll(f.col);
        writer.Commit(f.target);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

constexpr int kRepetitions = 15;
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_RecordRead)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainWriteInPlace)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_RecordWrite)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Keeps the median of every benchmark while reporting as usual.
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

void printGoal(const MedianReporter& rep, const char* id, const char* measured, const char* baseline, double limit) {
    const auto m = rep.medians.find(measured);
    const auto b = rep.medians.find(baseline);
    if (m == rep.medians.end() || b == rep.medians.end() || b->second <= 0) {
        std::printf("goal %s: not measured (limit %.1f) FAIL\n", id, limit);
        return;
    }
    const double ratio = m->second / b->second;
    std::printf("goal %s: %.2f (limit %.1f) %s\n", id, ratio, limit, ratio <= limit ? "PASS" : "FAIL");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    setUiServices(&quietUi());
    // Interleave the repetitions so that a noisy neighbour slows the plain
    // and the record runs alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    data();   // the files exist before anything is timed
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    printGoal(reporter, "records-read", "BM_RecordRead", "BM_PlainRead", kReadLimit);
    printGoal(reporter, "records-write", "BM_RecordWrite", "BM_PlainWrite", kWriteLimit);
    const auto& m = reporter.medians;
    if (m.count("BM_RecordRead"))
        std::printf("info records-read: %.2f us per record\n", m.at("BM_RecordRead") * 1e6 / kRecords);
    if (m.count("BM_RecordWrite") && m.count("BM_PlainWriteInPlace"))
        std::printf("info records-write against an in-place write without sync: %.2f\n",
                    m.at("BM_RecordWrite") / m.at("BM_PlainWriteInPlace"));
    benchmark::Shutdown();
    return 0;
}
