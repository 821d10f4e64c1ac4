// Layout time of a statement-like document: three legal pages, each with a
// heading, 100 table rows (a caption, an amount set at its decimal point and
// a rule) and a wrapped certification paragraph; and the PDF rendering of the
// same document. Goal layout-vs-pdf: laying the document out takes under
// 0.08 of the time its PDF rendering takes (medians of the same run).
#include "bench/GoalReporter.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace brindle;

namespace {

constexpr int kPages = 3;
constexpr int kRows = 100;

const QString kCertification = QStringLiteral(
    "I have carefully reviewed the HUD-1 Settlement Statement and to the best of my knowledge and belief it is a "
    "true and accurate account of all receipts and disbursements made on my account or by me in this transaction.");

void layoutStatement(PrintDocument& d) {
    d.setPaperSize(5);
    d.setMarginLeft(720);
    d.setMarginRight(720);
    d.setMarginTop(720);
    d.setMarginBottom(0);
    d.StartDoc();
    for (int p = 0; p < kPages; ++p) {
        if (p) d.NewPage();
        d.setFontName(QStringLiteral("Arial"));
        d.setFontSize(11.25);
        d.setFontBold(true);
        d.setCurrentY(720);
        d.setText(QStringLiteral("A. Settlement Statement"));
        d.setFontBold(false);
        d.setPenWidth(10);
        double y = 1200;
        for (int r = 0; r < kRows; ++r) {
            d.DrawLine(720, y, 11520, y);
            d.setFontName(QStringLiteral("Arial"));
            d.setFontSize(8);
            d.setCurrentX(820);
            d.setCurrentY(y + 40);
            d.setText(QStringLiteral("%1. Settlement charges to borrower").arg(100 + r));
            d.setFontName(QStringLiteral("Times New Roman"));
            d.setFontSize(9);
            const QString amount = QStringLiteral("%1,%2.%3").arg(1 + r).arg(r * 7 % 1000, 3, 10, QLatin1Char('0')).arg(r % 100, 2, 10, QLatin1Char('0'));
            const QString whole = amount.left(amount.indexOf(QLatin1Char('.')));
            d.setCurrentX(10000 - d.TextWidth(whole));
            d.setText(amount);
            y += 180;
        }
        d.setFontName(QStringLiteral("Arial"));
        d.setFontSize(7);
        d.setCurrentX(11519);
        d.setText(kCertification);
    }
    d.EndDoc();
}

void BM_LayoutStatement(benchmark::State& state) {
    std::size_t runs = 0, lines = 0;
    for (auto _ : state) {
        PrintDocument d;
        layoutStatement(d);
        runs = lines = 0;
        for (const auto& page : d.document().pages)
            for (const auto& it : page.items) {
                if (std::holds_alternative<printdoc::TextRun>(it)) ++runs;
                if (std::holds_alternative<printdoc::LineItem>(it)) ++lines;
            }
        benchmark::DoNotOptimize(d.document().pages.size());
    }
    state.counters["text_runs"] = static_cast<double>(runs);
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_LayoutStatement)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PdfStatement(benchmark::State& state) {
    PrintDocument d;
    layoutStatement(d);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = printdoc::renderPdf(d.document());
        bytes = static_cast<std::size_t>(pdf.size());
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PdfStatement)->Unit(benchmark::kMillisecond)->Repetitions(5);

constexpr double kLayoutVsPdfLimit = 0.08;

}  // namespace

int main(int argc, char** argv) {
    // Fonts and the PDF writer need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    brindle::bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto layout = reporter.medians.find("BM_LayoutStatement");
    const auto pdf = reporter.medians.find("BM_PdfStatement");
    if (layout == reporter.medians.end() || pdf == reporter.medians.end() || pdf->second <= 0) {
        std::printf("goal layout-vs-pdf: not measured (limit %.2f) FAIL\n", kLayoutVsPdfLimit);
        return 0;
    }
    const double ratio = layout->second / pdf->second;
    std::printf("goal layout-vs-pdf: %.3f (limit %.2f) %s\n", ratio, kLayoutVsPdfLimit,
                ratio < kLayoutVsPdfLimit ? "PASS" : "FAIL");
    return 0;
}
