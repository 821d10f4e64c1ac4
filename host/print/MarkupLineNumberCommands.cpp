// The markup commands of line numbering: the page text opens and closes
// numbered stretches, and at its end "StartNum" draws the numbers beside
// every line the document started inside one; a number placed by hand, the
// margins of numbered and unnumbered pages, and the start number carried
// from one page to the next.
#include "host/print/MarkupCommands.h"
#include "host/markup/CommandTable.h"
#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "host/markup/NewLine.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintDocument.h"

#include <limits>
#include <memory>

namespace brindle::markup {
namespace {

constexpr double kNumColumnWidth = 300;
constexpr double kNumFontSize = 7;
constexpr double kNumDrop = 20;
constexpr double kNumFirstLineRise = 40;
constexpr int kNumAlignRight = 5;
constexpr int kNumAlignJustified = 10;
constexpr double kNumShortPage = 19260;

// The line the page text stands on: the last one recorded.
std::shared_ptr<NewLine> numberedLineNow(MarkupHost& host) {
    const CollectionPtr lines = host.newLines();
    if (!lines || lines->IsEmpty()) return nullptr;
    return newLineOf(lines->At(lines->Count()));
}

void openNumberedStretch(MarkupPage& page) {
    if (const auto line = numberedLineNow(page.host)) {
        line->PrintLineNo = true;
        // No line recorded yet on the page: the number goes just above the
        // text the command stands before.
        if (lineY(line->CurrentY).value_or(0) == 0)
            line->CurrentY = page.document.CurrentY().toDouble() - kNumFirstLineRise;
    }
    page.host.setLineNumberingOn(true);
}

void closeNumberedStretch(MarkupPage& page) {
    if (const auto line = numberedLineNow(page.host)) line->PrintLineNo = false;
    page.host.setLineNumberingOn(false);
}

int nextLineNumber(int number) {
    if (number >= std::numeric_limits<qint16>::max()) raiseVb(vberr::Overflow);
    return number + 1;
}

// Draws the numbers of the marked lines over the page being printed, in a
// column at the page's left edge, then starts the page's line records
// afresh.
void drawNumbers(MarkupPage& page) {
    MarkupHost& host = page.host;
    PrintDocument& doc = page.document;
    RunState& run = host.runState();
    const QVariant marginLeft = doc.MarginLeft();
    const QVariant marginRight = doc.MarginRight();
    // The text's own indents would push the numbers out of their column
    // (a page that left room for a logo has IndentRight 2200): they are
    // off while the numbers are drawn and back afterwards.
    const QVariant indentRight = doc.IndentRight();
    const QVariant indentFirst = doc.IndentFirst();
    host.setStartNum(true);
    run.iLineNumber = host.startingLineNo() == 0 ? 1 : host.startingLineNo();
    doc.setTextAlign(kNumAlignRight);
    doc.StartOverlay(1, true);
    doc.setMarginLeft(0);
    doc.setIndentLeft(0);
    doc.setIndentRight(0);
    doc.setIndentFirst(0);
    const QString& widthText = page.state.fieldPart;
    const double width = widthText.isEmpty() ? kNumColumnWidth : vb::CInt(vb::Val(widthText));
    doc.setMarginRight(doc.PageWidth() - width);
    doc.setCurrentX(0);
    doc.setSpaceAfter(0);
    doc.setFontSize(kNumFontSize);
    try {
        if (const CollectionPtr lines = host.newLines()) {
            for (const Collection::Entry& e : *lines) {
                const auto line = newLineOf(e.item);
                if (!line || !line->PrintLineNo) continue;
                doc.setCurrentY(lineY(line->CurrentY).value_or(0) + kNumDrop);
                doc.setParagraph(QString::number(run.iLineNumber));
                run.iLineNumber = nextLineNumber(run.iLineNumber);
            }
        }
    } catch (...) {
        // The page ends; later pages record their lines again.
        doc.EndOverlay();
        host.setStartNum(false);
        throw;
    }
    doc.EndOverlay();
    host.setStartNum(false);
    doc.setIndentRight(indentRight);
    doc.setIndentFirst(indentFirst);
    auto fresh = std::make_shared<Collection>();
    fresh->Add(CollItem(std::make_shared<NewLine>()));
    host.setNewLines(fresh);
    doc.setMarginLeft(marginLeft);
    doc.setMarginRight(marginRight);
}

void numberPage(MarkupPage& page) {
    if (page.host.lineNumbering()) drawNumbers(page);
    page.host.setStartingLineNo(page.host.runState().iLineNumber);
    page.document.setTextAlign(kNumAlignJustified);
}

// A number placed by hand, ending at the line-number edge.
void numberByHand(MarkupPage& page) {
    PrintDocument& doc = page.document;
    PageState& s = page.state;
    const QString& number = s.argument;
    if (page.host.loadedPage() == QLatin1String("front") && doc.PageHeight() < kNumShortPage) {
        if (number == QLatin1String("64")) doc.setCurrentY(doc.CurrentY().toDouble() - 104);
        else if (number == QLatin1String("*62")) doc.setCurrentY(doc.CurrentY().toDouble() - 65);
    }
    const double width = qMin(doc.TextWidth(number), s.lineNumberEdge);
    doc.setCurrentX(s.lineNumberEdge - width);
    if (page.host.lineNumbering()) doc.setText(number);
    else s.sideOffset = 80;
    doc.setCurrentX(s.sideOffset);
}

// "l" or "r", the unnumbered page's margin in characters 2-4 and the
// numbered page's in 6-8.
void numberingMargin(MarkupPage& page) {
    const QString& arg = page.state.fieldPart;
    const QChar side = arg.isEmpty() ? QChar() : arg.front();
    if (side != u'l' && side != u'r') return;
    const double margin = vb::Val(arg.mid(page.host.lineNumbering() ? 5 : 1, 3));
    if (side == u'l') page.document.setMarginLeft(margin);
    else page.document.setMarginRight(margin);
}

}  // namespace

void plugLineNumberCommands() {
    plugCommand(QStringLiteral("StartLineNumbering"), openNumberedStretch);
    plugCommand(QStringLiteral("EndLineNumbering"), closeNumberedStretch);
    plugCommand(QStringLiteral("StartNum"), numberPage);
    plugCommand(QStringLiteral("SetStartLineNumberPF"),
                [](MarkupPage& p) { p.state.rememberedStartNumber = p.host.runState().iLineNumber; });
    plugCommand(QStringLiteral("GetStartLineNumberPF"),
                [](MarkupPage& p) { p.host.setStartingLineNo(p.state.rememberedStartNumber); });
    plugCommand(QStringLiteral("laskdf"), numberByHand);
    plugCommand(QStringLiteral("LineNumberMargin"), numberingMargin);
    // Kept in page texts of earlier versions; they do nothing.
    plugCommand(QStringLiteral("EndNumPos"), [](MarkupPage&) {});
    plugCommand(QStringLiteral("SetLineNumber"), [](MarkupPage&) {});
}

}  // namespace brindle::markup
