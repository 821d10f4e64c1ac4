// Time to draw page 1 of the filled sample picture-fill form: the sample
// loaded from a program folder holding its page pictures and defaults,
// filled once and its page set limited to the first page, then on each
// iteration a fresh print document and the renderer's whole page on it (the
// vector picture, the title block and every control by its kind). Nothing
// is rendered. A warm-up run first; goal picture-fill-page: the median of
// 21 runs is under 30 ms.
#include "bench/GoalReporter.h"
#include "SamplePicFill.h"
#include "host/hub/FormSubs.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/ScriptedUiServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

using namespace brindle;

namespace {

constexpr double kLimitMs = 30;

void BM_PicFillPage(benchmark::State& state) {
    ScriptedUiServices ui;
    setUiServices(&ui);
    QTemporaryDir dir;
    for (const char* page : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg"})
        QFile::copy(QStringLiteral(PICFILL_PAGE_PICTURES "/") + QLatin1String(page), dir.filePath(QLatin1String(page)));
    QFile::copy(QStringLiteral(PICFILL_PAGE_DEFAULTS), dir.filePath(QStringLiteral("frmSamplePF.unt")));
    FormSubs hub;
    hub.setProgDir(dir.path());
    tabssample::frmSamplePF form(&hub);
    form.Preprocess();
    form.fillForPrinting();
    form.limitPagesTo(1);
    bool printed = true;
    const auto drawPage = [&] {
        PrintDocument doc;
        QObject* printer = &doc;
        printed = hub.PrintControlsPicFill(&form, printer) && printed;
        benchmark::DoNotOptimize(doc.document().pages.size());
    };
    drawPage();  // warm-up: fonts and the picture's first parse
    for (auto _ : state) drawPage();
    static std::string failure;
    if (!printed || !ui.boxes().isEmpty()) {
        failure = "the page raised a message box: " +
                  (ui.boxes().isEmpty() ? QString() : ui.boxes().first().prompt).toStdString();
        state.SkipWithError(failure.c_str());
    }
    setUiServices(nullptr);
}
BENCHMARK(BM_PicFillPage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(21);

}  // namespace

int main(int argc, char** argv) {
    // Widgets and fonts need an application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto page = reporter.medians.find("BM_PicFillPage");
    if (page == reporter.medians.end()) {
        std::printf("goal picture-fill-page: not measured (limit %.0f ms) FAIL\n", kLimitMs);
        return 0;
    }
    std::printf("goal picture-fill-page: %.2f ms (limit %.0f ms) %s\n", page->second, kLimitMs,
                page->second < kLimitMs ? "PASS" : "FAIL");
    return 0;
}
