// Time to print the dense sample page (chkSampleFront: a legal page of
// small type) from its page file: the page text read and restored once,
// then on each iteration a fresh print document, reset as a print window
// resets its control before a page, and the interpreter's whole page on it.
// Fonts are warm after the first run; nothing is rendered. Goal
// markup-page: the median of 25 runs is under 20 ms a page.
#include "bench/GoalReporter.h"
#include "host/data/BackgroundText.h"
#include "host/print/MarkupCommands.h"
#include "host/markup/Interpreter.h"
#include "host/markup/SimpleMarkupHost.h"
#include "platform/core/FileUtil.h"
#include "platform/printdoc/PrintDocument.h"
#include "tests/host/markup/MarkupDoubles.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace brindle;

namespace {

constexpr double kLimitMs = 20;

QString samplePage() {
    return bgtext::unscramble(bgtext::decodeFirstRecord(files::readAll(QStringLiteral(MARKUP_PAGE_FILE))),
                              bgtext::pageTextKey());
}

void BM_MarkupPage(benchmark::State& state) {
    // The sample print window and the sample contract's stand-ins: every
    // variant-array key is known, the signature lines are handed over.
    test::PrintWindowDouble window;
    window.rich.text = samplePage();
    window.controlsCollection.knowsEveryKey = true;
    window.controlsCollection.keepKeys = false;
    test::DataFormDouble contract(QStringLiteral("frmSampleContract"));
    contract.keepLog = false;
    std::size_t runs = 0, boxes = 0;
    markup::plugMarkupCommands();
    for (auto _ : state) {
        markup::SimpleMarkupHost host;
        host.addForm(QStringLiteral("frmSampleContract"), &contract);
        PrintDocument doc;
        host.setPrintControl(&doc);
        // As the print window's reset leaves its control.
        doc.setPaperSize(5);
        doc.setMarginTop(0);
        doc.setMarginBottom(0);
        doc.setMarginLeft(0);
        doc.setMarginRight(0);
        doc.setFontSize(7.12);
        doc.setLineSpacing(100);
        doc.StartDoc();
        QString name;
        markup::printPage(host, &window, name);
        runs = 0;
        for (const auto& page : doc.document().pages) runs += page.items.size();
        boxes = static_cast<std::size_t>(host.boxes().size());
        benchmark::DoNotOptimize(doc.document().pages.size());
    }
    // A page that ended early on a failure measures nothing.
    if (boxes > 0) state.SkipWithError("the page raised a message box");
    state.counters["items"] = static_cast<double>(runs);
}
BENCHMARK(BM_MarkupPage)->Unit(benchmark::kMillisecond)->Repetitions(25);

}  // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto page = reporter.medians.find("BM_MarkupPage");
    if (page == reporter.medians.end()) {
        std::printf("goal markup-page: not measured (limit %.0f ms) FAIL\n", kLimitMs);
        return 0;
    }
    std::printf("goal markup-page: %.2f ms (limit %.0f ms) %s\n", page->second, kLimitMs,
                page->second < kLimitMs ? "PASS" : "FAIL");
    return 0;
}

