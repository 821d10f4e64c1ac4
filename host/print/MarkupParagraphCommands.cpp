// The markup commands that switch the field font on and off, take the line
// spacing chosen on the data form, set the paragraph format and tab stops,
// move the print position and draw boxes, initials circles and the lines
// that stand for runs of underscores.
#include "host/print/MarkupCommands.h"
#include "host/markup/CommandTable.h"
#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "platform/core/VbConv.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintFonts.h"

#include <algorithm>

namespace brindle::markup {
namespace {

constexpr int kMarkPenSolid = 0;
constexpr int kMarkBrushTransparent = 1;
constexpr double kInitialsPen = 25;
constexpr double kUnderscorePen = 15;

void fieldFontOn(MarkupPage& page) {
    PrintDocument& doc = page.document;
    if (page.host.boldIt()) {
        page.state.savedBold = doc.FontBold();
        doc.setFontBold(true);
    }
    doc.setFontName(page.host.myCourier());
}

// One of a group of options (fields ending in 0, 1 and 2: single, one and a
// half, double) names the spacing "tb" prints with when it is ticked.
void optionSpacing(MarkupPage& page) {
    PageState& s = page.state;
    if (cmd::fieldValue(page) != QLatin1String("True")) return;
    const QChar last = s.fieldPart.isEmpty() ? QChar() : s.fieldPart.back();
    const double spacing = last == u'1' ? 150 : last == u'2' ? 200 : 100;
    // Fractions stay: 150 at level 3 is 145.5.
    s.baseLineSpacing = spacing - s.level * spacing / 100;
}

void boxBelowBaseline(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const QString& arg = page.state.argument;
    const double width = cmd::fixedColumn(arg, 1);
    const int height = vb::CInt(cmd::fixedColumn(arg, 7));
    const double pen = cmd::fixedColumn(arg, 13);
    doc.setPenStyle(kMarkPenSolid);
    doc.setBrushStyle(kMarkBrushTransparent);
    doc.setPenWidth(pen);
    const double x = doc.CurrentX().toDouble();
    const double top = cmd::baseline(page);
    doc.DrawRectangle(x, top, x + width, top + height);
}

void initialsCircle(MarkupPage& page) {
    PrintDocument& doc = page.document;
    doc.setPenWidth(kInitialsPen);
    doc.setBrushStyle(kMarkBrushTransparent);
    const double r = vb::Val(page.state.argument);
    const double x = doc.CurrentX().toDouble();
    const double y = doc.CurrentY().toDouble();
    doc.DrawCircle(x, y, r);
    doc.DrawLine(x - r, y, x + r, y);
}

// Where the rule of a blank a value is printed on goes: below the letters
// of the value to come. A page text prints a value over a blank by going
// back to the blank's start ("gb" with "2" or "$") and printing the value
// in the field font at 10 points ("tf", "u", "dt"), whose baseline lies
// below the page font's: a rule at the page font's baseline would cut
// through its letters. 0 for a blank no value follows.
double ruleOfValueBlank(MarkupPage& page) {
    static const QString backToStart = QStringLiteral("^gb^2^");
    static const QString backToStartAmount = QStringLiteral("^gb^$^");
    const PageState& s = page.state;
    QStringView rest = QStringView(s.text).mid(s.argumentEnd + 1);
    if (!rest.startsWith(backToStart) && !rest.startsWith(backToStartAmount)) return 0;
    rest = rest.mid(backToStart.size());
    while (rest.startsWith(u' ')) rest = rest.mid(1);
    static const QString values[] = {QStringLiteral("^tf^"), QStringLiteral("^u^"), QStringLiteral("^dt^")};
    if (std::none_of(std::begin(values), std::end(values), [&](const QString& v) { return rest.startsWith(v); }))
        return 0;
    PrintDocument& doc = page.document;
    const QString name = doc.FontName();
    const QVariant size = doc.FontSize();
    cmd::fixedPitch10(page);
    const double ascent = printdoc::lineMetrics(doc.settings().font).ascent;
    doc.setFontName(name);
    doc.setFontSize(size);
    return doc.CurrentY().toDouble() + ascent + cmd::kRuleClearance + kUnderscorePen / 2;
}

// A run of underscores prints as a line under the text, unless it would
// pass the right margin: then the underscores print and wrap as text.
void underscoreLine(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const QString& run = page.state.argument;
    const double width = doc.TextWidth(run);
    const double x = doc.CurrentX().toDouble();
    if (x + width > doc.PageWidth() - doc.MarginRight().toDouble()) {
        doc.setText(run);
        return;
    }
    // Under a value printed on this line, below its letters.
    const double valueRule = page.state.valueLineTop == doc.CurrentY().toDouble()
                                 ? page.state.valueBaseline + cmd::kRuleClearance + kUnderscorePen / 2
                                 : ruleOfValueBlank(page);
    doc.setCurrentY(doc.CurrentY().toDouble() + page.state.underlineDrop);
    doc.setPenWidth(kUnderscorePen);
    page.state.valueLineTop = -1;
    const double y = std::max(cmd::baseline(page), valueRule);
    doc.DrawLine(x, y, x + width, y);
    doc.setPenWidth(0);
    doc.setCurrentY(page.state.commandY);
    doc.setCurrentX(x + width);
}

void tabOrMove(MarkupPage& page) {
    PrintDocument& doc = page.document;
    if (page.state.argument.isEmpty()) doc.setText(QStringLiteral("\t"));
    else doc.setCurrentX(doc.CurrentX().toDouble() + vb::Val(page.state.argument));
}

}  // namespace

void plugParagraphCommands() {
    plugCommand(QStringLiteral("fc"), fieldFontOn);
    plugCommand(QStringLiteral("bf"), [](MarkupPage& p) {
        p.document.setFontBold(false);
        p.document.setFontName(p.state.baseFontName);
    });
    plugCommand(QStringLiteral("UserLineSpacing"), optionSpacing);
    // Texts the document reads as numbers or measures, else refuses.
    plugCommand(QStringLiteral("Columns"), [](MarkupPage& p) { p.document.setColumns(p.state.argument); });
    plugCommand(QStringLiteral("IndentFirst"), [](MarkupPage& p) { p.document.setIndentFirst(p.state.argument); });
    plugCommand(QStringLiteral("SpaceAfter"), [](MarkupPage& p) { p.document.setSpaceAfter(p.state.argument); });
    plugCommand(QStringLiteral("SpaceBefore"), [](MarkupPage& p) { p.document.setSpaceBefore(p.state.argument); });
    plugCommand(QStringLiteral("TabSet"), [](MarkupPage& p) { p.document.setIndentTab(p.state.argument); });
    plugCommand(QStringLiteral("Paragraph"), [](MarkupPage& p) { p.document.setParagraph(p.state.argument); });
    plugCommand(QStringLiteral("Tab"), tabOrMove);
    plugCommand(QStringLiteral("chkVarious"), [](MarkupPage& p) { p.document.setText(QStringLiteral("        ")); });
    plugCommand(QStringLiteral("MoveX"), [](MarkupPage& p) {
        p.document.setCurrentX(p.document.CurrentX().toDouble() + vb::Val(p.state.argument));
    });
    plugCommand(QStringLiteral("MoveY"), [](MarkupPage& p) {
        p.document.setCurrentY(p.document.CurrentY().toDouble() + vb::Val(p.state.argument));
    });
    plugCommand(QStringLiteral("bx"), boxBelowBaseline);
    plugCommand(QStringLiteral("InitialsCircle"), initialsCircle);
    plugCommand(QStringLiteral("undl"), underscoreLine);
}

}  // namespace brindle::markup
