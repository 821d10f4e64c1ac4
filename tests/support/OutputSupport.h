#pragma once
// What the output tests share: a printer catalog and a print sink that
// record instead of printing, the PDF fixture document, and readers of PDF
// files through poppler's pdfinfo and pdftotext.
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrinterCatalog.h"
#include "platform/printdoc/PrinterOutput.h"
#include "platform/ui/CommonDialogObject.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace brindle::test {

// A print sink that keeps each job and the document it was given.
struct RecordingOutput : printdoc::PrinterOutput {
    std::vector<printdoc::PrintJob> jobs;
    std::vector<printdoc::DocumentData> documents;
    void printDocument(const printdoc::DocumentData& document, const printdoc::PrintJob& job) override {
        jobs.push_back(job);
        documents.push_back(document);
    }
};

// Installs a fixed printer catalog and a recording sink for the life of the
// object; on leaving the program's own printers and sink are back.
class FakePrinters {
public:
    explicit FakePrinters(QStringList names = {"Office Laser", "Front Desk"}, QString dflt = "Office Laser")
        : catalog(std::move(names), std::move(dflt)) {
        printdoc::setPrinterCatalog(&catalog);
        printdoc::setPrinterOutput(&output);
    }
    ~FakePrinters() {
        printdoc::setPrinterCatalog(nullptr);
        printdoc::setPrinterOutput(nullptr);
        setProgramDefaultPrinter(QString());
    }
    printdoc::FixedPrinterCatalog catalog;
    RecordingOutput output;
};

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each page's size in points and its paper name ("letter", "legal").
struct PdfPageInfo {
    double width = 0, height = 0;
    QString paper;
};

inline std::vector<PdfPageInfo> pdfPages(const QString& pdf) {
    std::vector<PdfPageInfo> out;
    static const QRegularExpression line(
        QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts(?: \\((\\w+)\\))?"),
        QRegularExpression::MultilineOption);
    const QString info = runTool("pdfinfo", {"-f", "1", "-l", "999", pdf});
    for (auto it = line.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return out;
}

inline QString pdfPageText(const QString& pdf, int page) {
    return runTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"}).simplified();
}

// What the jobs recorded from `from` on came out as on paper: for each job
// the copies it asked for (and whether it went into a file rather than to
// the printer), then each page it printed as PDF, its size in
// points (pdfinfo) and its words (pdftotext). Two prints that read the same
// came out the same.
inline QStringList printedAsPdf(const RecordingOutput& output, std::size_t from) {
    QStringList out;
    QTemporaryDir folder;
    for (std::size_t d = from; d < output.documents.size(); ++d) {
        const printdoc::PrintJob& job = output.jobs[d];
        printdoc::DocumentData printed;
        const auto& pages = output.documents[d].pages;
        for (int p = job.fromPage; p <= job.toPage && p <= int(pages.size()); ++p) printed.pages.push_back(pages[p - 1]);
        const QString pdf = folder.filePath(QStringLiteral("job%1.pdf").arg(d));
        printdoc::writePdfFile(printed, pdf);
        out << QStringLiteral("job, copies %1").arg(job.copies) +
                   (job.outputFile.isEmpty() ? QString() : QStringLiteral(", into a file"));
        const std::vector<PdfPageInfo> sizes = pdfPages(pdf);
        for (std::size_t p = 0; p < sizes.size(); ++p) {
            // The whole text compared, by its digest; its opening and its
            // close shown, to tell the pages apart in a failure.
            const QString text = pdfPageText(pdf, int(p) + 1);
            out << QStringLiteral("  page %1: %2 x %3 pt, text %4 \"%5 ... %6\"")
                       .arg(p + 1)
                       .arg(sizes[p].width)
                       .arg(sizes[p].height)
                       .arg(QString::fromLatin1(
                           QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(12)))
                       .arg(text.left(24), text.right(40));
        }
    }
    return out;
}

struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of a page with their boxes, in points from the top-left corner.
inline std::vector<PdfWord> pdfWords(const QString& pdf, int page) {
    std::vector<PdfWord> out;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const QString html =
        runTool("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        out.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble()});
    }
    return out;
}

// The pairs of words of a page whose boxes overlap, each as "a" over "b";
// boxes that only touch (within `slack` points) do not count.
inline QStringList pdfWordsOverlapping(const std::vector<PdfWord>& words, double slack = 0.5) {
    QStringList out;
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const PdfWord& a = words[i];
            const PdfWord& b = words[j];
            if (std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > slack &&
                std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > slack)
                out << QStringLiteral("\"%1\" over \"%2\"").arg(a.text, b.text);
        }
    return out;
}

inline const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text) {
    for (const PdfWord& w : words)
        if (w.text == text) return &w;
    return nullptr;
}

// The PDF fixture: legal, legal and letter pages with known text, as the
// statement sets them (page 3 the letter-size attachment). On page 1
// "Settlement" stands at (1440, 1440) and a ten-character Courier New 10 pt
// run at (1440, 2880).
inline void buildStatementFixture(PrintDocument& d) {
    d.setPaperSize(5);
    d.setMarginLeft(1440);
    d.setMarginTop(1440);
    d.setFontName(QStringLiteral("Arial"));
    d.setFontSize(10);
    d.StartDoc();
    d.setCurrentX(1440);
    d.setCurrentY(1440);
    d.setText(QStringLiteral("Settlement"));
    d.setFontName(QStringLiteral("Courier New"));
    d.setCurrentX(1440);
    d.setCurrentY(2880);
    d.setText(QStringLiteral("0123456789"));
    d.setFontName(QStringLiteral("Arial"));
    d.NewPage();
    d.setText(QStringLiteral("Borrower second page"));
    d.setPaperSize(1);
    d.NewPage();
    d.setText(QStringLiteral("Attachment letter page"));
    d.EndDoc();
}

}  // namespace brindle::test
