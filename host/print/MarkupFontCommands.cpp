// The markup commands that choose fonts, print field texts and fixed texts,
// switch the alignment and strike texts through.
#include "host/data/Formats.h"
#include "host/print/MarkupCommands.h"
#include "host/markup/CommandTable.h"
#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintDocument.h"

namespace brindle::markup {
namespace {

const QString kTimesNewRoman = QStringLiteral("Times New Roman");

// The control's alignment values.
// What the print document throws for a value it refuses.
constexpr int kInvalidPropertyValue = 380;

constexpr int kAlignJustified = 10, kAlignLeft = 3, kAlignCentred = 4, kAlignRight = 5;

void chooseFont(MarkupPage& page) {
    try {
        page.document.setFontName(page.state.argument);
    } catch (const VbError& e) {
        // A font the printer lacks keeps the one in force; the page goes on.
        if (e.number() != kInvalidPropertyValue) throw;
    }
}

void timesValue(MarkupPage& page, bool returnAfter) {
    const QString kept = page.document.FontName();
    page.document.setFontName(kTimesNewRoman);
    page.document.setText(cmd::fieldValue(page));
    page.document.setFontName(kept);
    if (returnAfter) cmd::returnToCommand(page);
}

void textBlock(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const QVariant kept = doc.LineSpacing();
    doc.setLineSpacing(page.state.baseLineSpacing);
    QString text = cmd::fieldValue(page);
    static const QString marker = QStringLiteral("<<PB>>");
    for (qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(marker, 0, Qt::CaseInsensitive)) {
        doc.setText(text.left(at));
        // Counted, so the end-of-page check takes no such sheet for text
        // running over.
        startCountedSheet(page);
        text = text.mid(at + marker.size());
    }
    doc.setText(text);
    doc.setLineSpacing(kept);
    page.state.baseLineSpacing = kept.toDouble();
}

// "s" and "e" of the alignment commands; other arguments do nothing.
void alignment(MarkupPage& page, int start, int end) {
    if (page.state.argument == QLatin1String("s")) page.document.setTextAlign(start);
    else if (page.state.argument == QLatin1String("e")) page.document.setTextAlign(end);
}

void flushRight(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const double width = doc.TextWidth(page.state.argument);
    doc.setTextAlign(kAlignRight);
    doc.setText(page.state.argument);
    doc.setTextAlign(kAlignJustified);
    doc.setCurrentX(page.state.pageWidth - width - doc.MarginRight().toDouble());
}

// A ticked check box reads 1 ("1", "1.00"); anything that is no number,
// a missing value included, reads 0 so the caption prints plain.
bool readsAsOne(const QString& value) {
    if (!formats::ItsANumber(value)) return false;
    return vb::Val(QString(value).remove(u',')) == 1.0;
}

void struckCaption(MarkupPage& page) {
    PrintDocument& doc = page.document;
    if (readsAsOne(cmd::fieldValue(page))) doc.setFontStrikethru(true);
    doc.setText(page.state.strikeCaption);
    doc.setFontStrikethru(false);
}

}  // namespace

void plugFontCommands() {
    plugCommand(QStringLiteral("BaseFont"), [](MarkupPage& p) { p.document.setFontName(p.state.baseFontName); });
    plugCommand(QStringLiteral("TimesNewRoman"), [](MarkupPage& p) { p.document.setFontName(kTimesNewRoman); });
    plugCommand(QStringLiteral("FontName"), chooseFont);
    plugCommand(QStringLiteral("tnr"), [](MarkupPage& p) { timesValue(p, false); });
    plugCommand(QStringLiteral("tnrU"), [](MarkupPage& p) { timesValue(p, true); });
    plugCommand(QStringLiteral("FixedTextBaseFontReturn"), [](MarkupPage& p) {
        p.document.setText(p.state.argument);
        cmd::returnToCommand(p);
    });
    plugCommand(QStringLiteral("tb"), textBlock);
    plugCommand(QStringLiteral("p"), [](MarkupPage&) {});
    plugCommand(QStringLiteral("Justify"), [](MarkupPage& p) { alignment(p, kAlignJustified, kAlignLeft); });
    plugCommand(QStringLiteral("c"), [](MarkupPage& p) { alignment(p, kAlignCentred, kAlignJustified); });
    plugCommand(QStringLiteral("h"), [](MarkupPage& p) { alignment(p, kAlignRight, kAlignJustified); });
    plugCommand(QStringLiteral("r"), flushRight);
    plugCommand(QStringLiteral("xo"), [](MarkupPage& p) {
        if (p.state.argument == QLatin1String("s")) p.document.setFontStrikethru(true);
        else if (p.state.argument == QLatin1String("e")) p.document.setFontStrikethru(false);
    });
    plugCommand(QStringLiteral("cn"), [](MarkupPage& p) { p.state.strikeCaption = p.state.argument; });
    plugCommand(QStringLiteral("cs"), struckCaption);
    plugCommand(QStringLiteral("so"), [](MarkupPage& p) {
        p.document.setFontStrikethru(true);
        p.document.setText(cmd::fieldValue(p));
        p.document.setFontStrikethru(false);
    });
}

}  // namespace brindle::markup
