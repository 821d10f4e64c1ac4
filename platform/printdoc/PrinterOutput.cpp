#include "platform/printdoc/PrinterOutput.h"

namespace brindle::printdoc {

namespace {
PrinterOutput* g_output = nullptr;
}  // namespace

PrinterOutput* printerOutput() { return g_output; }
void setPrinterOutput(PrinterOutput* output) { g_output = output; }

}  // namespace brindle::printdoc
