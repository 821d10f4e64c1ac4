#pragma once
// Where a document goes to be printed: the print sink. A print document
// hands its pages to the installed output at `EndDoc` with `Preview` False
// and at `PrintDoc`. The program prints through QPrinter (QtPrinterOutput);
// tests install a recording output.
#include "platform/printdoc/DisplayList.h"

#include <QString>

namespace brindle::printdoc {

// One print job. The device is the printer's name as the catalog spells it;
// the pages are fromPage..toPage, counted from 1.
struct PrintJob {
    QString device;
    int copies = 1;
    int fromPage = 1;
    int toPage = 1;
    // A PDF file to print into instead of the device; "" prints on the device.
    QString outputFile;
};

class PrinterOutput {
public:
    virtual ~PrinterOutput() = default;
    // Prints the job's pages of the document. Throws VbError when it cannot
    // (no such printer, a printer that does not start): never a silent failure.
    virtual void printDocument(const DocumentData& document, const PrintJob& job) = 0;
};

// Printing through QPrinter on the job's device: each page on its own paper
// size, full page (no margins), the copy count (at least one).
class QtPrinterOutput : public PrinterOutput {
public:
    void printDocument(const DocumentData& document, const PrintJob& job) override;
    // Prints into this PDF file instead of on the device (the job's device
    // must still be a known printer); "" prints on the device again.
    void setPdfOutputFile(const QString& path) { m_pdfFile = path; }

private:
    QString m_pdfFile;
};

// The output in use: the installed one, else QPrinter printing.
PrinterOutput* printerOutput();
// Installs an output (not owned); nullptr goes back to QPrinter printing.
void setPrinterOutput(PrinterOutput* output);

}  // namespace brindle::printdoc
