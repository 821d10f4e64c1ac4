// The strike-out lines of picture-fill forms and the positions of printed
// lines: reading a form's line file, the lines of a page, the line nearest
// to a position, and baselines on a print control.
#include "host/commands/StrikeOutLines.h"
#include "host/hub/FormSubs.h"
#include "host/print/clsPrint.h"
#include "host/markup/NewLine.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

#include <cmath>

namespace brindle {
namespace {

// Turns a loosely typed control into the print document the position members need. A null raises
// ObjectNotSet and an object of another class NoSuchMember, so callers use the result without a
// test.
PrintDocument& lineControlDocument(QObject* control) {
    if (!control) raiseVb(vberr::ObjectNotSet);
    auto* doc = qobject_cast<PrintDocument*>(control);
    if (!doc) raiseVb(vberr::NoSuchMember);
    return *doc;
}

// Converts the font size from points to twips (1440 to the inch against 72 points) and takes that
// as the drop from line top to baseline: 12 points give 240 twips.
double baselineOffset(PrintDocument& doc) { return doc.FontSize().toDouble() * 1440.0 / 72.0; }

}  // namespace

void FormSubs::GetXOLines(const QString& MyFormName) {
    // Dropped before the file is looked for, so a form without a line file, which returns quietly
    // below, does not keep the lines of the form before it.
    setXOLines(nullptr);
    const QString path = files::findCaseInsensitive(ProgDir(), MyFormName + QStringLiteral(".lns"));
    if (!files::isFile(path)) return;
    strikeout::LineFileRead read;
    try {
        read = strikeout::readLineFile(cp1252::decode(files::readAll(path)), *XOLines());
    } catch (const VbError& e) {
        // A thrown VbError is put into the same result that readLineFile uses to report its own
        // failures, so both end in the one message below. Other exceptions pass on to the caller.
        read.failed = true;
        read.step = 10;
        read.number = e.number();
        read.description = e.description();
    }
    if (!read.failed) return;
    MsgBox(QStringLiteral("There was a system error [GXOL] opening your file: ") + path +
               QStringLiteral(". Try again or try a different file. If that does not work then please reinstall this "
                              "software.\r\n") +
               errorTail(read.description, read.number, read.step),
           vbExclamation, QStringLiteral("Error"));
}

std::shared_ptr<Collection> FormSubs::XOPageLines(const QVariant& PageNumber) {
    // A new list for each call, so adding to it or removing from it leaves XOLines alone.
    auto lines = std::make_shared<Collection>();
    // Null matches no page; Empty is page 0.
    if (PageNumber.metaType().id() == QMetaType::Nullptr) return lines;
    const int page = !PageNumber.isValid() ? 0
                     : PageNumber.typeId() == QMetaType::QString ? vb::CInt(PageNumber.toString())
                                                                  : vb::CInt(PageNumber.toDouble());
    for (const Collection::Entry& e : *XOLines()) {
        const auto line = newLineOf(e.item);
        // Entries that are not lines, and lines with a font size of 5 or less, are left out.
        if (line && line->FontSize > 5 && line->PageNumber == page) lines->Add(CollItem(line));
    }
    return lines;
}

int FormSubs::GetClosestLine(int Y, qint16 PageNumber) {
    Currency fontSize;
    return GetClosestLine(Y, PageNumber, fontSize, false);
}

// Walks down the lines, keeping the last one at or above Y, then lets the first one below win if
// it is as near or nearer. With lines at 1000, 1240 and 1480, Y 1300 gives 1240 (60 against 180)
// and Y 1400 gives 1480 (80 against 160). UseStrikeoutPos rules out the line below, so 1400 then
// gives 1240. A page number of 0 or less searches NewLines without a page test.
int FormSubs::GetClosestLine(int Y, qint16 PageNumber, Currency& PrintFontSize, bool UseStrikeoutPos) {
    try {
        const CollectionPtr lines = PageNumber <= 0 ? NewLines() : XOLines();
        if (lines->IsEmpty()) return Y;
        // The lines run from the top of the page down.
        int result = 0;
        // Stays 0 until a line at or above Y is met. If the page's first line is already below Y,
        // it fails the distance test, the result is 0 and PrintFontSize is left as it came in.
        qint64 distance = 0;
        for (const Collection::Entry& e : *lines) {
            const auto line = newLineOf(e.item);
            if (!line) raiseVb(vberr::TypeMismatch);
            if (PageNumber > 0 && line->PageNumber != PageNumber) continue;
            const std::optional<double> y = lineY(line->CurrentY);
            if (!y) raiseVb(vberr::TypeMismatch);
            if (*y <= Y) {
                distance = vb::CLng(Y - *y);
                result = vb::CLng(*y);
                PrintFontSize = Currency::fromRaw(line->FontSize * Currency::Scale);
                if (distance == 0) break;
                continue;
            }
            if (!UseStrikeoutPos && *y - Y <= distance) {
                result = vb::CLng(*y);
                PrintFontSize = Currency::fromRaw(line->FontSize * Currency::Scale);
            }
            // Because the lines are in order, those after the first one below Y can only be
            // farther away.
            break;
        }
        return result;
    } catch (...) {
        // Any line that cannot be read: the position as it was asked for.
        return Y;
    }
}

// Moves the position relative to where it is, so a second call moves it down again.
void FormSubs::MyBaseLine() {
    PrintDocument& doc = lineControlDocument(PrintSubs()->vsP());
    doc.setCurrentY(doc.CurrentY().toDouble() + baselineOffset(doc));
}

// Only reads: the position stays where it is. A null falls back to the hub's print control,
// whereas SetCursorBaseline raises an error for one.
double FormSubs::CurrentYValue(QObject* Vp) {
    PrintDocument& doc = lineControlDocument(Vp ? Vp : PrintSubs()->vsP());
    return doc.CurrentY().toDouble() + baselineOffset(doc);
}

// Y is the top of the line, and the position is set one font size below it: at 10 points, Y 500
// becomes 700.
void FormSubs::SetCursorBaseline(QObject* Vp, float x, float Y) {
    PrintDocument& doc = lineControlDocument(Vp);
    doc.setCurrentX(static_cast<double>(x));
    // Single precision, as the libraries compute it.
    const float y = static_cast<float>(doc.FontSize().toDouble()) * 1440.0f / 72.0f + Y;
    doc.setCurrentY(static_cast<double>(y));
}

}  // namespace brindle
