#pragma once
// Where a finished document goes when it is not kept for preview: a print
// document with `Preview` False hands its pages to the printer output at
// `EndDoc`. The printing layer installs the real one; tests install a fake.
#include "platform/printdoc/DisplayList.h"

#include <QString>

namespace brindle::printdoc {

class PrinterOutput {
public:
    virtual ~PrinterOutput() = default;
    // Prints the document on the named device ("" = the default printer),
    // `copies` times each page. Throws VbError when it cannot.
    virtual void printDocument(const DocumentData& document, const QString& device, int copies) = 0;
};

// The process-wide printer output; nullptr when none is installed. The caller
// keeps ownership.
PrinterOutput* printerOutput();
void setPrinterOutput(PrinterOutput* output);

}  // namespace brindle::printdoc
