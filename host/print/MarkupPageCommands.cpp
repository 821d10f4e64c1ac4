// The markup commands that place the print position on the page, set the
// top and bottom margins and the indents, break lines and start sheets.
#include "host/print/MarkupCommands.h"
#include "host/markup/CommandTable.h"
#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "platform/core/VbConv.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

namespace brindle::markup {
namespace {

// Back pages taller than letter but below this (legal is 20160) need less
// of the pull-up.
constexpr double kShortBackPage = 19260;

void pullUp(MarkupPage& page) {
    PrintDocument& doc = page.document;
    double up = 3;
    if (page.host.loadedPage() == QLatin1String("back") && doc.PageHeight() < kShortBackPage) up += 3;
    doc.setCurrentY(doc.CurrentY().toDouble() - up);
}

double argumentValue(const MarkupPage& page) { return vb::Val(page.state.fieldPart); }

// A line break unless the rest of the line has the room asked for.
void breakUnlessRoom(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const double room = page.state.pageWidth - doc.CurrentX().toDouble() - doc.MarginRight().toDouble();
    if (room < argumentValue(page)) doc.setText(QStringLiteral("\r\n"));
}

// "l" indents a list item by its number less 230 and keeps the indent it
// found (for the rest of the run); "l e" goes back to the kept one. Before
// any "l" kept one, "l e" does nothing.
void listIndent(MarkupPage& page) {
    PrintDocument& doc = page.document;
    QString& saved = page.host.runState().savedIndentLeft;
    if (page.state.fieldPart == QLatin1String("e")) {
        if (!saved.isEmpty()) doc.setIndentLeft(saved);
        return;
    }
    saved = doc.IndentLeft().toString();
    doc.setIndentLeft(doc.IndentLeft().toDouble() + argumentValue(page) - 230);
}

}  // namespace

void plugPageCommands() {
    plugCommand(QStringLiteral("n"), pullUp);
    plugCommand(QStringLiteral("StartPrintingY"), [](MarkupPage& p) { p.document.setCurrentY(200); });
    plugCommand(QStringLiteral("SetCurrentY"), [](MarkupPage& p) { p.document.setCurrentY(argumentValue(p)); });
    plugCommand(QStringLiteral("GetCurrentY"), [](MarkupPage& p) {
        p.host.msgBox(QString::number(p.document.CurrentY().toDouble()), vbOKOnly, {});
    });
    plugCommand(QStringLiteral("NormalTextStartY"), [](MarkupPage& p) {
        p.document.setCurrentX(p.document.MarginLeft());
        p.document.setCurrentY(argumentValue(p) + 970);
    });
    plugCommand(QStringLiteral("IndentRightWrapForNewLogo"), [](MarkupPage& p) { p.document.setIndentRight(2200); });
    plugCommand(QStringLiteral("np"), startCountedSheet);
    // Measures go to the document as written; it refuses what is none.
    plugCommand(QStringLiteral("mt"), [](MarkupPage& p) { p.document.setMarginTop(p.state.fieldPart); });
    plugCommand(QStringLiteral("mb"), [](MarkupPage& p) { p.document.setMarginBottom(p.state.fieldPart); });
    plugCommand(QStringLiteral("nr"), breakUnlessRoom);
    plugCommand(QStringLiteral("li"), [](MarkupPage& p) { p.document.setIndentLeft(argumentValue(p)); });
    plugCommand(QStringLiteral("l"), listIndent);
    plugCommand(QStringLiteral("a"), [](MarkupPage& p) { p.document.setCurrentX(p.state.sideOffset + argumentValue(p)); });
    plugCommand(QStringLiteral("ai"), [](MarkupPage& p) {
        const double indent = argumentValue(p);
        p.document.setCurrentX(p.document.MarginLeft().toDouble() + indent);
        p.document.setIndentLeft(indent);
    });
}

}  // namespace brindle::markup
