// The statement printed as PDF: the full HUD-1 fixture (every printed field
// filled, the attachment page included) read into the transaction data with
// no form on screen, its document built as the print window builds it and
// written as a PDF file.
//
// Goal statement-pdf: the median (of 5 repetitions) of the build and the PDF
// file, in milliseconds; limit 300.
// Goal statement-layout-vs-pdf: the median build against the median PDF
// rendering of the built document; limit 0.10.
#include "bench/GoalReporter.h"
#include "bench/StatementBench.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/FormSubs.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/ScriptedUiServices.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"
#include "statement/print/PrintDisplay.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brindle;

namespace {

constexpr double kStatementPdfLimitMs = 300.0;
constexpr double kStatementLayoutVsPdfLimit = 0.10;
constexpr int kStatementPdfRepetitions = 5;

ScriptedUiServices& statementPdfUi() {
    static ScriptedUiServices ui;
    return ui;
}

struct PrintedStatement {
    QTemporaryDir folder;
    FormSubs hub;
};

PrintedStatement& printed() {
    static PrintedStatement s;
    return s;
}

// The shipped statement files in a program folder of their own, the library
// started, the full fixture read into the transaction data and its totals
// refreshed; no form is on screen.
bool prepareStatement() {
    PrintedStatement& s = printed();
    if (!bench::startStatementLibrary(s.folder, s.hub, QStringLiteral("Brindle Statement PDF Bench"))) return false;
    QString file = QStringLiteral(BRINDLE_FULL_STATEMENT);
    bool cancel = false;
    s.hub.MyOpener(file, cancel);
    if (cancel) return false;
    ledra::HudTotals().RefreshTotals();
    return statementPdfUi().boxes().isEmpty();
}

// One build of the document; false when it did not give the three pages or
// showed a message.
bool buildStatement(PrintDocument& vp) {
    ledra::PrintDisplay display(&vp);
    display.BuildDocument();
    return vp.PageCount() == 3 && statementPdfUi().boxes().isEmpty();
}

void BM_StatementPdf(benchmark::State& state) {
    const QString path = printed().folder.path() + QStringLiteral("/statement.pdf");
    PdfWriter writer;
    for (auto _ : state) {
        PrintDocument vp;
        if (!buildStatement(vp)) {
            state.SkipWithError("the statement did not build");
            return;
        }
        writer.ConvertDocument(QVariant::fromValue(static_cast<QObject*>(&vp)), path);
    }
}
BENCHMARK(BM_StatementPdf)->Unit(benchmark::kMillisecond)->Repetitions(kStatementPdfRepetitions);

void BM_StatementLayout(benchmark::State& state) {
    for (auto _ : state) {
        PrintDocument vp;
        if (!buildStatement(vp)) {
            state.SkipWithError("the statement did not build");
            return;
        }
        benchmark::DoNotOptimize(vp.document().pages.size());
    }
}
BENCHMARK(BM_StatementLayout)->Unit(benchmark::kMillisecond)->Repetitions(kStatementPdfRepetitions);

void BM_StatementRenderPdf(benchmark::State& state) {
    PrintDocument vp;
    if (!buildStatement(vp)) {
        state.SkipWithError("the statement did not build");
        return;
    }
    for (auto _ : state) {
        const QByteArray pdf = printdoc::renderPdf(vp.document());
        benchmark::DoNotOptimize(pdf.constData());
    }
}
BENCHMARK(BM_StatementRenderPdf)->Unit(benchmark::kMillisecond)->Repetitions(kStatementPdfRepetitions);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUiServices(&statementPdfUi());
    commandwindows::setModalShower([](QObject*) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!prepareStatement()) {
        for (const UiCall& box : statementPdfUi().boxes()) std::fprintf(stderr, "%s\n", qPrintable(box.prompt));
        std::printf("goal statement-pdf: not measured (limit %.0f ms) FAIL\n", kStatementPdfLimitMs);
        std::printf("goal statement-layout-vs-pdf: not measured (limit %.2f) FAIL\n", kStatementLayoutVsPdfLimit);
        return 2;
    }
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    for (const UiCall& box : statementPdfUi().boxes()) std::fprintf(stderr, "%s\n", qPrintable(box.prompt));

    const auto total = reporter.medians.find("BM_StatementPdf");
    if (total == reporter.medians.end())
        std::printf("goal statement-pdf: not measured (limit %.0f ms) FAIL\n", kStatementPdfLimitMs);
    else
        std::printf("goal statement-pdf: %.1f ms (limit %.0f ms) %s\n", total->second, kStatementPdfLimitMs,
                    total->second <= kStatementPdfLimitMs ? "PASS" : "FAIL");
    const auto layout = reporter.medians.find("BM_StatementLayout");
    const auto pdf = reporter.medians.find("BM_StatementRenderPdf");
    if (layout == reporter.medians.end() || pdf == reporter.medians.end() || pdf->second <= 0) {
        std::printf("goal statement-layout-vs-pdf: not measured (limit %.2f) FAIL\n", kStatementLayoutVsPdfLimit);
    } else {
        const double ratio = layout->second / pdf->second;
        std::printf("goal statement-layout-vs-pdf: %.3f (limit %.2f) %s\n", ratio, kStatementLayoutVsPdfLimit,
                    ratio < kStatementLayoutVsPdfLimit ? "PASS" : "FAIL");
    }
    return 0;
}
