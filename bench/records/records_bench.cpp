// Reading the 20,000-record benchmark transaction into a fresh DataCol
// against the decode-and-split floor (the least work any reader must do),
// and writing it back with the record writer against a synced atomic write
// of the same bytes. Each pair runs alternately, run for run; the goals are
// the medians of the ratios of the runs of one round.
#include "bench/support/BenchSupport.h"
#include "host/data/RecordFile.h"
#include "platform/core/FileUtil.h"
#include "platform/ui/ScriptedUiServices.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace brindle;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kReadLimit = 4.0;
constexpr double kWriteLimit = 3.0;
constexpr int kReadRounds = 41;
constexpr int kWriteRounds = 21;

bool readInto(const QString& path, Collection& col) {
    SimpleRecordReadContext ctx;
    bool cancel = false;
    records::AddToCol(ctx, path, cancel, col);
    return !cancel && col.Count() == bench::kTransactionRecords;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Message boxes are recorded, never shown.
    ScriptedUiServices quietUi;
    setUiServices(&quietUi);

    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/deal.hud");
    const QString target = dir.path() + QStringLiteral("/out.hud");
    const QByteArray bytes = bench::makeTransaction();
    files::writeAllAtomic(source, bytes);

    Collection col;
    if (!readInto(source, col)) {
        for (const UiCall& box : quietUi.boxes()) std::fprintf(stderr, "%s\n", qPrintable(box.prompt));
        std::fprintf(stderr, "the benchmark transaction did not read back (%d records)\n", col.Count());
        return 2;
    }
    QString text;
    std::vector<QStringView> fields;
    if (!bench::decodeAndSplit(source, text, fields) ||
        fields.size() != static_cast<std::size_t>(bench::kTransactionRecords) * 4) {
        std::fprintf(stderr, "the floor did not split the transaction (%zu fields)\n", fields.size());
        return 2;
    }

    // ---- records-read
    bool readFailed = false;
    const bench::TimedRun floor = [&] {
        const auto t0 = Clock::now();
        bench::decodeAndSplit(source, text, fields);
        const double s = bench::secondsSince(t0);
        text = QString();
        fields = {};
        return s;
    };
    const bench::TimedRun reader = [&] {
        auto fresh = std::make_unique<Collection>();
        const auto t0 = Clock::now();
        const bool ok = readInto(source, *fresh);
        const double s = bench::secondsSince(t0);
        readFailed |= !ok;
        return s;
    };
    floor();
    reader();
    const auto reads = bench::interleave(kReadRounds, {reader, floor});

    // ---- records-write: one synced write a run on both sides.
    const bench::TimedRun plainWrite = [&] {
        const auto t0 = Clock::now();
        files::writeAllAtomic(target, bytes);
        return bench::secondsSince(t0);
    };
    const bench::TimedRun recordWrite = [&] {
        const auto t0 = Clock::now();
        RecordFileWriter writer;
        writer.AddAll(col);
        writer.Commit(target);
        return bench::secondsSince(t0);
    };
    plainWrite();
    recordWrite();
    const auto writes = bench::interleave(kWriteRounds, {recordWrite, plainWrite});

    std::printf("info records-read: reader %.3f ms, floor %.3f ms (medians of %d runs); %.3f us a record\n",
                bench::median(reads[0]) * 1e3, bench::median(reads[1]) * 1e3, kReadRounds,
                bench::median(reads[0]) * 1e6 / bench::kTransactionRecords);
    std::printf("info records-write: writer %.3f ms, synced atomic write %.3f ms (medians of %d runs)\n",
                bench::median(writes[0]) * 1e3, bench::median(writes[1]) * 1e3, kWriteRounds);
    if (readFailed)
        bench::printGoalNotMeasured("records-read", "read failed", kReadLimit);
    else
        bench::printGoal("records-read", bench::medianRatio(reads[0], {reads[1]}), kReadLimit);
    bench::printGoal("records-write", bench::medianRatio(writes[0], {writes[1]}), kWriteLimit);
    return 0;
}
