// The markup commands that draw on the baseline of the current line: a
// filled box, rules of a given length or to the right margin, underlines to
// the margin, underlined text, and a field text whose runs of underscores
// print as rules.
#include "host/print/MarkupCommands.h"
#include "host/markup/CommandTable.h"
#include "host/markup/MarkupPage.h"
#include "platform/core/VbConv.h"
#include "platform/printdoc/PrintDocument.h"

namespace brindle::markup {
namespace {

constexpr int kRuleCmdSolid = 0;
constexpr int kRuleCmdBlack = 0;
constexpr double kRuleCmdUnderlinePen = 15;
constexpr double kRuleCmdTermsPen = 30;
constexpr double kRuleCmdSecondGap = 50;

double ruleRightMarginX(MarkupPage& page) { return page.state.pageWidth - page.document.MarginRight().toDouble(); }

// Width in columns 1-5 (fractions kept), height in 7-11 (whole twips).
void filledBox(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const QString& arg = page.state.fieldPart;
    const double width = cmd::fixedColumn(arg, 1);
    const int height = vb::CInt(cmd::fixedColumn(arg, 7));
    doc.setPenStyle(kRuleCmdSolid);
    doc.setPenWidth(0);
    doc.setBrushColor(kRuleCmdBlack);
    doc.setBrushStyle(kRuleCmdSolid);
    const double x = page.state.commandX;
    const double top = cmd::baseline(page);
    doc.DrawRectangle(x, top, x + width, top + height);
    cmd::returnToCommand(page);
}

// Length in columns 1-5 (whole twips), pen in 7-11; the pen stays set.
void ruleOfLength(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const QString& arg = page.state.fieldPart;
    doc.setPenStyle(kRuleCmdSolid);
    const int length = vb::CInt(cmd::fixedColumn(arg, 1));
    doc.setPenWidth(cmd::fixedColumn(arg, 7));
    const double x = doc.CurrentX().toDouble();
    const double y = cmd::baseline(page);
    doc.DrawLine(x, y, x + length, y);
}

void ruleToMargin(MarkupPage& page) {
    PrintDocument& doc = page.document;
    doc.setPenStyle(kRuleCmdSolid);
    doc.setPenWidth(vb::Val(page.state.fieldPart));
    const double y = cmd::baseline(page);
    doc.DrawLine(doc.CurrentX(), y, ruleRightMarginX(page), y);
}

// One rule from the current point to the right margin, the underline drop
// below the baseline; a second one 50 further down when asked. The line's
// Y is the command's again afterwards.
void underlineToMargin(MarkupPage& page, bool twice) {
    PrintDocument& doc = page.document;
    doc.setCurrentY(doc.CurrentY().toDouble() + page.state.underlineDrop);
    doc.setPenWidth(kRuleCmdUnderlinePen);
    const double width = ruleRightMarginX(page) - doc.CurrentX().toDouble();
    const auto rule = [&] {
        const double x = doc.CurrentX().toDouble();
        const double y = cmd::baseline(page);
        doc.DrawLine(x, y, x + width, y);
    };
    rule();
    if (twice) {
        doc.setCurrentX(page.state.commandX);
        doc.setCurrentY(doc.CurrentY().toDouble() + kRuleCmdSecondGap);
        rule();
    }
    doc.setPenWidth(0);
    doc.setCurrentY(page.state.commandY);
}

void underlinedText(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const QString& text = page.state.argument;
    doc.setFontUnderline(true);
    doc.setText(text.isEmpty() ? QString(19, u' ') : text);
    doc.setFontUnderline(false);
}

// The field's text with every run of underscores left as a gap of its width
// and a rule under the gap; the underscores themselves never print.
void termsWithRules(MarkupPage& page) {
    PrintDocument& doc = page.document;
    QString rest = cmd::fieldValue(page);
    for (qsizetype at = rest.indexOf(u'_'); at >= 0; at = rest.indexOf(u'_')) {
        doc.setText(rest.left(at));
        const double textY = doc.CurrentY().toDouble();
        const double textEnd = doc.CurrentX().toDouble();
        qsizetype end = at;
        while (end < rest.size() && rest[end] == u'_') ++end;
        const double width = doc.TextWidth(rest.mid(at, end - at));
        rest = rest.mid(end);
        doc.setCurrentY(textY + page.state.underlineDrop);
        doc.setPenWidth(kRuleCmdTermsPen);
        const double y = cmd::baseline(page);
        doc.DrawLine(textEnd, y, textEnd + width, y);
        doc.setPenWidth(0);
        doc.setCurrentX(textEnd + width);
        doc.setCurrentY(textY);
    }
    doc.setText(rest);
}

}  // namespace

void plugRuleCommands() {
    plugCommand(QStringLiteral("ck"), filledBox);
    plugCommand(QStringLiteral("dl"), ruleOfLength);
    plugCommand(QStringLiteral("de"), ruleToMargin);
    plugCommand(QStringLiteral("ue"), [](MarkupPage& p) { underlineToMargin(p, false); });
    plugCommand(QStringLiteral("DoubleUe"), [](MarkupPage& p) { underlineToMargin(p, true); });
    plugCommand(QStringLiteral("ul"), underlinedText);
    plugCommand(QStringLiteral("AddlTermsText"), termsWithRules);
}

}  // namespace brindle::markup
