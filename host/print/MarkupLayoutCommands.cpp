// The markup commands that switch the font style, change and restore the
// font size, set the line spacing, move the current point, remember points
// and set the side margins.
#include "host/print/MarkupCommands.h"
#include "host/markup/CommandTable.h"
#include "host/markup/Interpreter.h"
#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintDocument.h"

namespace brindle::markup {
namespace {

// What the document raises for a value it refuses.
constexpr int kOffTheSheet = 380;

// "s" switches on, "e" off; other arguments (capitals and the empty one
// included) leave the style as it is.
template <typename Setter>
void styleSwitch(MarkupPage& page, Setter set) {
    const QString& arg = page.state.fieldPart;
    if (arg == QLatin1String("s")) (page.document.*set)(true);
    else if (arg == QLatin1String("e")) (page.document.*set)(false);
}

void temporarySize(MarkupPage& page) {
    page.host.runState().savedFontSize = page.document.FontSize().toDouble();
    // The text goes to the document as written: it refuses what is no size.
    page.document.setFontSize(page.state.fieldPart);
}

void savedSizeBack(MarkupPage& page) {
    // Nothing saved a size yet in this run: the size in force stays.
    const double saved = page.host.runState().savedFontSize;
    if (saved > 0) page.document.setFontSize(saved);
}

void sizeMarkBack(MarkupPage& page) {
    if (page.state.fontSizeMark > 0) page.document.setFontSize(page.state.fontSizeMark);
}

// "ml" and "mr": a side margin the document takes, and one that leaves the
// text on the sheet. One that would put it off the sheet (below 0, or
// leaving no room between the margins) is refused with the number the
// document gives a measure it cannot read, as a fault of the page text that
// says which margin puts the text where.
void sideMargin(MarkupPage& page, bool left) {
    PrintDocument& doc = page.document;
    const QVariant before = left ? doc.MarginLeft() : doc.MarginRight();
    const QString which = left ? QStringLiteral("left") : QStringLiteral("right");
    const QString written = page.state.fieldPart.trimmed();
    const auto offTheSheet = [&] {
        return VbError(kOffTheSheet, QStringLiteral("The %1 margin %2 puts the text off the sheet").arg(which, written),
                       kPageTextFault);
    };
    try {
        if (left)
            doc.setMarginLeft(page.state.fieldPart);
        else
            doc.setMarginRight(page.state.fieldPart);
    } catch (const VbError&) {
        // The document takes no negative measure; any other it cannot read
        // stays its own refusal.
        if (written.startsWith(u'-')) throw offTheSheet();
        throw;
    }
    const double margin = (left ? doc.MarginLeft() : doc.MarginRight()).toDouble();
    const double other = (left ? doc.MarginRight() : doc.MarginLeft()).toDouble();
    if (margin >= 0 && margin + other < doc.PageWidth()) return;
    if (left)
        doc.setMarginLeft(before);
    else
        doc.setMarginRight(before);
    if (margin < 0) throw offTheSheet();
    throw VbError(kOffTheSheet,
                  QStringLiteral("The %1 margin %2 leaves no room on the sheet for the text between the margins")
                      .arg(which, written),
                  kPageTextFault);
}

void reduceSpacing(MarkupPage& page) {
    // The new level replaces the page's for the rest of it, the end-of-page
    // check included.
    const int level = vb::CInt(vb::Val(page.state.fieldPart));
    page.state.level = level;
    page.document.setLineSpacing(page.document.LineSpacing().toDouble() - level);
}

void spacingFromArgument(MarkupPage& page) {
    // Fractions stay: the base spacing of a page may be 145.5.
    page.document.setLineSpacing(vb::Val(page.state.fieldPart) - page.state.level);
    page.state.baseLineSpacing = page.document.LineSpacing().toDouble();
}

// A distance the current point moves by: a plain number, else the page ends
// as arithmetic on a text that is no number does.
void pushY(MarkupPage& page, double sign) {
    PrintDocument& doc = page.document;
    doc.setCurrentY(doc.CurrentY().toDouble() + sign * cmd::strictNumber(page.state.fieldPart));
}

// "s" marks the current Y; "e" goes to the mark and marks where it came from.
void yBookmark(MarkupPage& page, double& mark) {
    PrintDocument& doc = page.document;
    const QString& arg = page.state.fieldPart;
    if (arg == QLatin1String("s")) {
        mark = doc.CurrentY().toDouble();
    } else if (arg == QLatin1String("e")) {
        const double here = doc.CurrentY().toDouble();
        doc.setCurrentY(mark);
        mark = here;
    }
}

double markupLineStart(PrintDocument& doc) { return doc.MarginLeft().toDouble() + doc.IndentLeft().toDouble(); }

void storePosition(MarkupPage& page) {
    page.state.storedX = page.document.CurrentX().toDouble();
    page.state.storedY = page.document.CurrentY().toDouble();
}

// Between the two ends of a blank: back to the stored X while the text is
// still on the stored line, else to the line start; the X it left is stored.
void swapOnLine(MarkupPage& page, bool amountRoom) {
    PrintDocument& doc = page.document;
    PageState& s = page.state;
    const double left = doc.CurrentX().toDouble();
    const double y = doc.CurrentY().toDouble();
    doc.setCurrentX(s.storedY == y ? s.storedX : markupLineStart(doc));
    if (amountRoom) doc.setCurrentX(doc.CurrentX().toDouble() + doc.TextWidth(QStringLiteral("   ")));
    s.storedX = left;
    s.storedY = doc.CurrentY().toDouble();
}

void blankPosition(MarkupPage& page) {
    const QString& arg = page.state.fieldPart;
    PrintDocument& doc = page.document;
    if (arg.isEmpty()) doc.setCurrentX(markupLineStart(doc));
    else if (arg == QLatin1String("1")) storePosition(page);
    else if (arg == QLatin1String("2")) swapOnLine(page, false);
    else if (arg == QLatin1String("$")) swapOnLine(page, true);
    else if (arg == QLatin1String("3")) doc.setCurrentX(page.state.storedX);
}

}  // namespace

void plugFontStyleCommands() {
    plugCommand(QStringLiteral("un"), [](MarkupPage& p) { p.document.setFontUnderline(true); });
    plugCommand(QStringLiteral("uo"), [](MarkupPage& p) { p.document.setFontUnderline(false); });
    plugCommand(QStringLiteral("b"), [](MarkupPage& p) { styleSwitch(p, &PrintDocument::setFontBold); });
    plugCommand(QStringLiteral("i"), [](MarkupPage& p) { styleSwitch(p, &PrintDocument::setFontItalic); });
    plugCommand(QStringLiteral("f"), temporarySize);
    plugCommand(QStringLiteral("t"), savedSizeBack);
    plugCommand(QStringLiteral("sf"),
                [](MarkupPage& p) { p.state.fontSizeMark = p.document.FontSize().toDouble(); });
    plugCommand(QStringLiteral("rf"), sizeMarkBack);
    plugCommand(QStringLiteral("LineSpacingReduction"), reduceSpacing);
    plugCommand(QStringLiteral("ls"), spacingFromArgument);
}

void plugPositionCommands() {
    // Texts the document reads as numbers or measures ("3 in"), else refuses.
    plugCommand(QStringLiteral("GoToX"), [](MarkupPage& p) { p.document.setCurrentX(p.state.fieldPart); });
    plugCommand(QStringLiteral("GoToY"), [](MarkupPage& p) { p.document.setCurrentY(p.state.fieldPart); });
    plugCommand(QStringLiteral("ml"), [](MarkupPage& p) { sideMargin(p, true); });
    plugCommand(QStringLiteral("mr"), [](MarkupPage& p) { sideMargin(p, false); });
    plugCommand(QStringLiteral("PushDown"), [](MarkupPage& p) { pushY(p, 1); });
    plugCommand(QStringLiteral("PushUp"), [](MarkupPage& p) { pushY(p, -1); });
    plugCommand(QStringLiteral("yp"), [](MarkupPage& p) { yBookmark(p, p.state.firstYMark); });
    plugCommand(QStringLiteral("y2"), [](MarkupPage& p) { yBookmark(p, p.state.secondYMark); });
    plugCommand(QStringLiteral("StorePos"), storePosition);
    plugCommand(QStringLiteral("RestorePos"), [](MarkupPage& p) {
        p.document.setCurrentX(p.state.storedX);
        p.document.setCurrentY(p.state.storedY);
    });
    plugCommand(QStringLiteral("gb"), blankPosition);
}

}  // namespace brindle::markup
