// The markup commands that draw a shadowed check box at the command
// position and mark it with a bold "x" when its field holds "1".
#include "host/print/MarkupCommands.h"
#include "host/markup/CommandTable.h"
#include "host/markup/Interpreter.h"
#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "platform/printdoc/PrintDocument.h"

namespace brindle::markup {
namespace {

// The font size and position at the start of a command, kept because printing the mark changes
// both.
struct BoxStart {
    double fontSize = 0;  // F0
    double x = 0;
    double y = 0;
};

// Must run before anything is printed, as it notes the starting position while setting the pens
// for the outline.
BoxStart boxPens(PrintDocument& doc) {
    BoxStart b;
    b.fontSize = doc.FontSize().toDouble();
    doc.setBrushStyle(1);
    doc.setPenStyle(0);
    doc.setPenWidth(6);
    b.x = doc.CurrentX().toDouble();
    b.y = doc.CurrentY().toDouble();
    return b;
}

// Puts font and position back afterwards. The box drawn next depends on that, because its baseline
// is worked out from the current font size and Y.
void checkMark(MarkupPage& page, const BoxStart& b) {
    PrintDocument& doc = page.document;
    cmd::saveFont(page);
    cmd::fixedPitch10(page);
    doc.setCurrentY(b.y);
    const bool bold = doc.FontBold();
    doc.setFontBold(true);
    // In small print the mark rises to sit inside the smaller box.
    const bool small = b.fontSize < 8;
    const double keptY = doc.CurrentY().toDouble();
    // The smaller the print, the larger the rise: about 45 twips at 6 points and 68 at 4.
    if (small) doc.setCurrentY(keptY - 34.0 * 8.0 / b.fontSize);
    doc.setText(QStringLiteral("x"));
    if (small) doc.setCurrentY(keptY);
    doc.setFontBold(bold);
    cmd::restoreFont(page);
    doc.setCurrentX(b.x);
    doc.setCurrentY(b.y);
}

// A square of 123 twips standing on the baseline, with thicker shadow lines to its right and
// below. At x 1000, y 2000 and 10 points the baseline is 2200: the square runs from 1000, 2077 to
// 1123, 2200, and the shadows lie at x 1133 and y 2206.
void shadowedBox(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const double x = doc.CurrentX().toDouble();
    doc.DrawRectangle(x, cmd::baseline(page) - 123, x + 123, cmd::baseline(page));
    doc.setPenWidth(16);
    doc.DrawLine(x + 133, cmd::baseline(page), x + 133, cmd::baseline(page) - 113);
    doc.DrawLine(x + 25, cmd::baseline(page) + 6, x + 138, cmd::baseline(page) + 6);
}

void checkBox(MarkupPage& page, const QString& field, bool blankDrawsNothing) {
    PrintDocument& doc = page.document;
    const BoxStart b = boxPens(doc);
    if (!blankDrawsNothing || !field.trimmed().isEmpty()) {
        if (cmd::fieldValue(page, field, page.state.formPart) == QLatin1String("1")) checkMark(page, b);
        shadowedBox(page);
    }
    // Also done when a blank field drew nothing, so what follows keeps its column either way.
    doc.setCurrentX(doc.CurrentX().toDouble() + 130);
    doc.setCurrentY(b.y);
    // Undoes the width of 16 that the shadow lines left behind.
    doc.setPenWidth(0);
}

// The mark of "x2" and "xold": printed where the command stood, 15 twips
// up, the position left where the mark ends. `fontMember` is the member the
// font name is kept in.
bool lateMark(MarkupPage& page, const BoxStart& b, const char* fontMember) {
    PrintDocument& doc = page.document;
    // Both callers ignore this result; checkBoxOld tells from the changed height whether a mark
    // was printed.
    if (cmd::fieldValue(page) != QLatin1String("1")) return false;
    // Name and size go to the same two places cmd::saveFont uses, so a font saved there earlier is
    // overwritten.
    page.state.savedFontName = doc.property(fontMember).toString();
    page.host.runState().savedFontSize = doc.FontSize().toDouble();
    doc.setProperty(fontMember, page.host.myCourier());
    doc.setFontSize(10);
    doc.setCurrentY(b.y - 15);
    const bool bold = doc.FontBold();
    doc.setFontBold(true);
    doc.setText(QStringLiteral("x"));
    doc.setFontBold(bold);
    doc.setFontSize(page.host.runState().savedFontSize);
    doc.setProperty(fontMember, page.state.savedFontName);
    return true;
}

// The same figure as shadowedBox, set 50 twips further left and standing on a given bottom edge: x
// 1000 puts its sides at 950 and 1073.
void shadowedBoxAt(PrintDocument& doc, double x, double bottom) {
    doc.DrawRectangle(x - 50, bottom - 123, x + 73, bottom);
    doc.setPenWidth(16);
    doc.DrawLine(x + 83, bottom, x + 83, bottom - 113);
    doc.DrawLine(x - 25, bottom + 6, x + 88, bottom + 6);
}

void checkBoxAfterMark(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const BoxStart b = boxPens(doc);
    lateMark(page, b, "FontName");
    // lateMark has put the font back by now, so this is the width of an "x" in the field's font,
    // not in the mark's.
    doc.setCurrentX(doc.CurrentX().toDouble() - doc.TextWidth(QStringLiteral("x")) - 15);
    doc.setCurrentY(doc.CurrentY().toDouble() + 20);
    doc.setCurrentX(doc.CurrentX().toDouble() + 42);
    shadowedBoxAt(doc, doc.CurrentX().toDouble(), cmd::baseline(page));
    // Counted from the start of the command, not from the box, so the following text begins 130
    // twips on with or without a mark.
    doc.setCurrentX(b.x + 130);
    doc.setCurrentY(b.y);
    doc.setPenWidth(0);
}

void checkBoxOld(MarkupPage& page) {
    PrintDocument& doc = page.document;
    BoxStart b = boxPens(doc);
    lateMark(page, b, "Font");
    if (doc.CurrentY().toDouble() != b.y) {
        doc.setCurrentX(doc.CurrentX().toDouble() - doc.TextWidth(QStringLiteral("x")) - 15);
        // A mark leaves the position 15 twips up, so adding 15 finds the starting height again:
        // 2000, 1985, 2000. b.x moves to the mark, and both the box and the final position below
        // are then counted from there.
        b.y = doc.CurrentY().toDouble() + 15;
        b.x = doc.CurrentX().toDouble();
    } else {
        doc.setCurrentY(b.y);
        doc.setCurrentX(b.x);
    }
    doc.setCurrentX(b.x + 42);
    doc.setCurrentY(b.y + 5);
    // The bottom edge is the current Y itself, with no font size added: a start at 2000 puts the
    // box between 1882 and 2005.
    shadowedBoxAt(doc, doc.CurrentX().toDouble(), doc.CurrentY().toDouble());
    doc.setCurrentX(b.x + 130);
    doc.setCurrentY(b.y);
    doc.setPenWidth(0);
}

}  // namespace

// Ties the command names to their drawing functions. The handlers capture nothing and take what
// they need from the page passed in.
void plugCheckBoxCommands() {
    plugCommand(QStringLiteral("x"), [](MarkupPage& p) {
        // Picture-fill forms draw their own boxes.
        if (p.host.activeFormName().endsWith(QLatin1String("PF"))) return;
        checkBox(p, p.state.fieldPart, true);
    });
    plugCommand(QStringLiteral("SADFASDF"), [](MarkupPage& p) {
        // The form and field parts together pick the index, and the index names the check box that
        // is read: 3 gives "chkVarious3". The false below has the box drawn whatever the field
        // holds.
        const int index = variantIndex(p.window, p.state.formPart + p.state.fieldPart);
        checkBox(p, QStringLiteral("chkVarious") + QString::number(index), false);
    });
    plugCommand(QStringLiteral("x2"), checkBoxAfterMark);
    plugCommand(QStringLiteral("xold"), checkBoxOld);
}

}  // namespace brindle::markup
