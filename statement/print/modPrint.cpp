#include "statement/print/modPrint.h"

#include "host/background/frmBackgroundForm.h"
#include "platform/printdoc/PrintDocument.h"
#include "statement/shell/LibraryStart.h"

namespace brindle::ledra::modPrint {

namespace {

TextWidthSource& widthSource() {
    static TextWidthSource source;
    return source;
}

}  // namespace

qint16 PrintFontSize() { return 9; }

double TextWidth(const QString& text) {
    if (const TextWidthSource& source = widthSource()) return source(text);
    PrintDocument* prt = LibraryBackgroundForm()->prt();
    prt->setFontSize(PrintFontSize());
    prt->setFontName(QStringLiteral("Times New Roman"));
    return prt->TextWidth(text);
}

void setTextWidthSource(TextWidthSource source) { widthSource() = std::move(source); }

}  // namespace brindle::ledra::modPrint
