#include "statement/print/modPrint.h"

#include "host/background/frmBackgroundForm.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/Printer.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/LibraryHooks.h"

namespace brindle::ledra::modPrint {

namespace {

TextWidthSource& widthSource() {
    static TextWidthSource source;
    return source;
}

}  // namespace

PrintState& state() {
    static PrintState s;
    return s;
}

void resetState() { state() = PrintState{}; }

qint16 PrintFontSize() { return 9; }

QString TimesNewRomanName() {
    PrintState& s = state();
    if (s.timesFound) return s.timesName;
    const Printer& printer = Printer::instance();
    const int count = printer.FontCount();
    for (int i = 0; i < count; ++i) {
        const QString name = printer.Fonts(i);
        if (name.toUpper().remove(QLatin1Char(' ')) == QLatin1String("TIMESNEWROMAN")) {
            s.timesName = name;
            s.timesFound = true;
            break;
        }
    }
    return s.timesName;
}

double TextWidth(const QString& text) {
    if (const TextWidthSource& source = widthSource()) return source(text);
    PrintDocument* prt = LibraryBackgroundForm()->prt();
    prt->setFontSize(PrintFontSize());
    try {
        prt->setFontName(TimesNewRomanName());
    } catch (const VbError&) {
        // No Times New Roman on the printer: the document refuses the empty
        // name and measures in the font it had.
    }
    return prt->TextWidth(text);
}

void setTextWidthSource(TextWidthSource source) { widthSource() = std::move(source); }

double ScaleToPage(double amount) { return amount * state().HorizontalScale; }

QDate Today() {
    const PrintState& s = state();
    return s.clock ? s.clock() : QDate::currentDate();
}

QString ShortDate(const QDate& date) { return date.toString(QStringLiteral("M/d/yyyy")); }

namespace {

// The field framework measures the statement's printed text and clears the
// print state with the library's globals through these.
const bool g_printHooksInstalled = (libraryhooks::setPrintedWidth(&TextWidth),
                                    libraryhooks::setPrintStateReset(&resetState), true);

}  // namespace

}  // namespace brindle::ledra::modPrint
