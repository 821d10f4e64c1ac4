/*
 * Prints a range of a document's pages through QPrinter, on a named printer or into a PDF file.
 * Callers get the sink from printerOutput(), which a replacement can take over. printDocument
 * settles range, device and target before it starts the painter, then draws the pages pass by pass
 * and raises a printer error when a step fails.
 */
#include "platform/printdoc/PrinterOutput.h"

#include "platform/core/VbError.h"
#include "platform/printdoc/PagePainter.h"
#include "platform/printdoc/PrinterCatalog.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace brindle::printdoc {

namespace {

[[noreturn]] void printerError(const QString& reason) {
    throw VbError(vberr::PrinterError, QStringLiteral("Printer error: %1").arg(reason));
}

PrinterOutput* g_output = nullptr;

}  // namespace

PrinterOutput* printerOutput() {
    static QtPrinterOutput qtOutput;
    return g_output ? g_output : &qtOutput;
}

void setPrinterOutput(PrinterOutput* output) { g_output = output; }

void QtPrinterOutput::printDocument(const DocumentData& document, const PrintJob& job) {
    const int count = static_cast<int>(document.pages.size());
    if (count == 0) printerError(QStringLiteral("the document has no pages"));
    // The range is cut to the document: pages 0 to 9 of 4 become 1 to 4, while 5 to 9 leave 5
    // above 4 and are refused.
    const int from = std::max(1, job.fromPage);
    const int to = std::min(count, job.toPage);
    if (from > to) printerError(QStringLiteral("no pages %1 to %2 in a document of %3").arg(job.fromPage).arg(job.toPage).arg(count));
    // The job's own file wins over the one set on this output.
    const QString pdfFile = job.outputFile.isEmpty() ? m_pdfFile : job.outputFile;
    // A job into a file of its own needs no printer.
    const QString device = findPrinter(job.device);
    if (device.isEmpty() && job.outputFile.isEmpty())
        printerError(job.device.isEmpty() ? QStringLiteral("no printer is installed")
                                          : QStringLiteral("no printer named \"%1\"").arg(job.device));

    QPrinter printer(QPrinter::HighResolution);
    if (pdfFile.isEmpty()) {
        printer.setPrinterName(device);
        if (!printer.isValid()) printerError(QStringLiteral("the printer \"%1\" cannot be used").arg(device));
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    }
    const QString target = pdfFile.isEmpty() ? device : pdfFile;
    printer.setDocName(QStringLiteral("Corvane Brindle"));
    // Pages are laid out from the paper's corner: no printer margins.
    printer.setFullPage(true);
    const int copies = std::max(1, job.copies);
    printer.setCopyCount(copies);
    // A device that cannot make copies itself gets the pages again.
    const int passes = printer.supportsMultipleCopies() ? 1 : copies;

    const auto& pages = document.pages;
    // The first page's paper must be set before begin(), which opens that page; later pages set
    // theirs just before newPage().
    printer.setPageLayout(pageLayoutOf(pages[static_cast<std::size_t>(from - 1)]));
    QPainter painter;
    if (!painter.begin(&printer)) printerError(QStringLiteral("the printer \"%1\" did not start").arg(target));
    // Stays false after the first page of the first pass, so a second pass starts on a new sheet
    // and no blank one comes out in front.
    bool first = true;
    for (int pass = 0; pass < passes; ++pass) {
        for (int n = from; n <= to; ++n) {
            const Page& page = pages[static_cast<std::size_t>(n - 1)];
            if (!first) {
                // Each page on its own paper (legal statement pages with a
                // letter attachment, contracts mixing both).
                printer.setPageLayout(pageLayoutOf(page));
                if (!printer.newPage()) {
                    painter.end();
                    printerError(QStringLiteral("the printer \"%1\" refused page %2").arg(target).arg(n));
                }
            }
            first = false;
            paintPageOnDevice(painter, page);
        }
    }
    if (!painter.end()) printerError(QStringLiteral("the printer \"%1\" did not finish the job").arg(target));
}

}  // namespace brindle::printdoc
