// The markup commands that print field values on the blanks of a page
// ("wi", "u", "BaseFontReturn", "ds", "dt", "tf", "pr") and the fixed lines
// of the personal property and the legal description with the struck-out
// blocks ("pp", "tl", "cd", "cr", "kb", "ke").
#include "host/data/Formats.h"
#include "host/data/TextFit.h"
#include "host/print/MarkupCommands.h"
#include "host/markup/CommandTable.h"
#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "platform/core/VbConv.h"
#include "platform/printdoc/PrintDocument.h"

namespace brindle::markup {
namespace {

// Bold values: FontBold is kept and switched on; at the end FontBold takes
// the kept value, which stays False (its page-start value) when bold values
// are off.
void fieldBoldOn(MarkupPage& page) {
    if (!page.host.boldIt()) return;
    page.state.savedBold = page.document.FontBold();
    page.document.setFontBold(true);
}

void fieldValueEnd(MarkupPage& page) {
    cmd::returnToCommand(page);
    page.document.setFontBold(page.state.savedBold);
    cmd::restoreFont(page);
}

}  // namespace

void cmd::printValueStyled(MarkupPage& page, const QString& field, const QString& value) {
    PrintDocument& doc = page.document;
    const double rule = cmd::ruleAfterCommand(page);
    cmd::saveFont(page);
    fieldBoldOn(page);
    if ((field != QLatin1String("txtBalanceDue") && field != QLatin1String("txtAddlDeposit")) ||
        formats::ItsANumber(value.trimmed())) {
        cmd::fixedPitch10(page);
    } else {
        // Words in an amount blank ("see addendum") print small and bold.
        doc.setFontBold(true);
        doc.setFontSize(8);
    }
    // A value too wide even so runs on past its rule whole: a figure is
    // never cut.
    cmd::fitToRule(page, rule, value);
    doc.setText(value);
    fieldValueEnd(page);
}

namespace {

void underlineValue(MarkupPage& page) { cmd::printValueStyled(page, page.state.fieldPart, cmd::fieldValue(page)); }

void rightAlignedValue(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const double rule = cmd::ruleAfterCommand(page);
    cmd::saveFont(page);
    QString value = cmd::fieldValue(page);
    fieldBoldOn(page);
    if (formats::ItsANumber(value) || formats::IsItZero(value)) {
        cmd::fixedPitch10(page);
        // A number wider than the field prints unpadded rather than failing
        // the rest of the page.
        const qsizetype blanks = std::max<qsizetype>(0, page.state.fieldWidth - value.size());
        value = QString(blanks, u' ') + value;
    } else {
        doc.setFontBold(true);
        doc.setFontSize(8);
        value = QStringLiteral(" ") + value.trimmed();
    }
    cmd::fitToRule(page, rule, value);
    doc.setText(value);
    fieldValueEnd(page);
}

void textField(MarkupPage& page) {
    PrintDocument& doc = page.document;
    cmd::saveFont(page);
    cmd::fixedPitch10(page);
    fieldBoldOn(page);
    const QString value = cmd::fieldValue(page);
    doc.setText(page.host.textFieldPrintValue(page.state.fieldPart, value));
    doc.setFontName(page.state.savedFontName);
    doc.setFontBold(page.state.savedBold);
    doc.setFontSize(page.host.runState().savedFontSize);
}

// Prints a text in the fixed-pitch font at 10 points, then returns to the
// command position with bold off and the font as it was.
void printFixedAndReturn(MarkupPage& page, const QString& text) {
    cmd::saveFont(page);
    cmd::fixedPitch10(page);
    page.document.setText(text);
    cmd::returnToCommand(page);
    page.document.setFontBold(false);
    cmd::restoreFont(page);
}

void paidMark(MarkupPage& page) {
    if (page.host.farBarFar()) return;
    static const char* const fields[] = {"txtNewLoanRate", "txtDiscount", "txtAssumedCharges",
                                         "txtAssumedLoanRateIncrease"};
    bool paid = false;
    for (const char* field : fields) {
        // Every field is read, so each one's own lookup message shows.
        if (cmd::fieldValue(page, QString::fromLatin1(field), page.state.formPart).trimmed().toUpper() ==
            QLatin1String("P"))
            paid = true;
    }
    if (paid) printFixedAndReturn(page, page.state.fieldPart);
}

// "1", "2" or "3" as 0..2; -1 for anything else.
int lineNumber(const QString& argument) {
    if (argument == QLatin1String("1")) return 0;
    if (argument == QLatin1String("2")) return 1;
    if (argument == QLatin1String("3")) return 2;
    return -1;
}

const QString kGroupA = QStringLiteral("frmGroupA");

// Prints the line of an entry ("pp", "cd" and "cr" the personal property,
// "tl" the legal description) on the rule that follows it, fitted as a
// field's text is. What does not fit even at the smallest size goes on at
// the start of the entry's next line; the third line prints whatever is
// left, past the end of its rule if it must: a word of an entry is never
// left off the page.
void printLine(MarkupPage& page, const QString& entry, int n) {
    PageState& s = page.state;
    PrintDocument& doc = page.document;
    if (n == 0 || s.carryEntry != entry) s.lineCarry.clear();
    QString line = s.lastLine;
    if (n >= 0 && !s.lineCarry.isEmpty())
        line = line.trimmed().isEmpty() ? s.lineCarry : s.lineCarry + u' ' + line;
    s.lineCarry.clear();
    const double rule = cmd::ruleAfterCommand(page);
    cmd::saveFont(page);
    cmd::fixedPitch10(page);
    // Only the first two lines have a line of the entry after them.
    const bool nextLineFollows = n == 0 || n == 1;
    if (!cmd::fitToRule(page, rule, line) && nextLineFollows) {
        const qsizetype fit =
            textfit::FittingStart(line, rule, [&doc](const QString& piece) { return doc.TextWidth(piece); });
        s.lineCarry = line.mid(fit).trimmed();
        s.carryEntry = entry;
        line = line.left(fit);
    }
    doc.setText(line);
    cmd::returnToCommand(page);
    doc.setFontBold(false);
    cmd::restoreFont(page);
}

void propertyLine(MarkupPage& page) {
    PageState& s = page.state;
    const QString entry = cmd::fieldValue(page, QStringLiteral("txtPersonalProperty"), kGroupA);
    textfit::TrimPP(entry, s.propertyLines[0], s.propertyLines[1], s.propertyLines[2]);
    const int n = lineNumber(s.argument);
    if (n >= 0) s.lastLine = s.propertyLines[n];
    printLine(page, QStringLiteral("property"), n);
}

void legalLine(MarkupPage& page) {
    PageState& s = page.state;
    const int n = lineNumber(s.argument);
    if (n >= 0) s.lastLine = cmd::fieldValue(page, QStringLiteral("txtLegalLine") + QString::number(n + 1), kGroupA);
    printLine(page, QStringLiteral("legal"), n);
}

void propertyLineAgain(MarkupPage& page) {
    PageState& s = page.state;
    const int n = lineNumber(s.argument);
    if (n >= 0) s.lastLine = s.propertyLines[n];
    printLine(page, QStringLiteral("property"), n);
}

void blockBegin(MarkupPage& page) {
    page.host.runState().blockTop = vb::CInt(cmd::baseline(page) - 40);
    page.state.blockBegun = true;
}

void blockEnd(MarkupPage& page) {
    if (cmd::fieldValue(page) != QLatin1String("1")) return;
    // Without a "kb" on this page the block top is left from another page:
    // a stroke from there would cross the wrong text.
    if (!page.state.blockBegun) return;
    PrintDocument& doc = page.document;
    const double y = cmd::baseline(page) - 40;
    const double top = page.host.runState().blockTop;
    doc.setPenWidth(25);
    const double marginLeft = doc.MarginLeft().toDouble();
    const double width = page.state.pageWidth - marginLeft - doc.MarginRight().toDouble();
    const double left = marginLeft + (page.host.farBarFar() ? 0 : page.state.sideOffset);
    const double right = marginLeft + width;
    doc.DrawLine(left, top, right, top);
    if (top != y) {
        doc.DrawLine(left, y, right, y);
        doc.DrawLine(left, y, right, top);
    }
    doc.setCurrentY(page.state.commandY);
    doc.setPenWidth(0);
}

}  // namespace

void plugFieldValueCommands() {
    plugCommand(QStringLiteral("wi"), [](MarkupPage& p) { p.state.defaultForm = p.state.argument; });
    plugCommand(QStringLiteral("u"), underlineValue);
    plugCommand(QStringLiteral("BaseFontReturn"), [](MarkupPage& p) {
        p.document.setText(cmd::fieldValue(p));
        cmd::returnToCommand(p);
    });
    plugCommand(QStringLiteral("ds"), [](MarkupPage& p) { p.state.fieldWidth = vb::CInt(p.state.argument); });
    plugCommand(QStringLiteral("dt"), rightAlignedValue);
    plugCommand(QStringLiteral("tf"), textField);
    plugCommand(QStringLiteral("pr"), paidMark);
}

void plugLineCommands() {
    plugCommand(QStringLiteral("pp"), propertyLine);
    plugCommand(QStringLiteral("tl"), legalLine);
    plugCommand(QStringLiteral("cd"), propertyLineAgain);
    plugCommand(QStringLiteral("cr"), propertyLineAgain);
    plugCommand(QStringLiteral("kb"), blockBegin);
    plugCommand(QStringLiteral("ke"), blockEnd);
}

}  // namespace brindle::markup
