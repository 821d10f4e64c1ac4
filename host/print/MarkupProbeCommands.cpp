// The markup command that prints the escrow signature block of the Marbury
// edition, and the probes that show a value of the print document while a
// page text is being written.
#include "host/print/MarkupCommands.h"
#include "host/markup/CommandTable.h"
#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

namespace brindle::markup {

void plugSignatureAndProbeCommands() {
    // The argument is the text itself: no field is looked up.
    plugCommand(QStringLiteral("MarburyEscrowSignature"), [](MarkupPage& p) {
        if (p.host.marburyEdition()) cmd::printValueStyled(p, p.state.argument, p.state.argument);
    });
    // The probes hold the page until the box is answered; pages users
    // print carry none of them.
    plugCommand(QStringLiteral("PageHeight"), [](MarkupPage& p) {
        p.host.msgBox(QString::number(p.document.PageHeight()), vbOKOnly, {});
    });
    plugCommand(QStringLiteral("MsgBox"), [](MarkupPage& p) {
        p.host.msgBox(QString::number(p.document.CurrentY().toDouble()), vbOKOnly, {});
    });
    plugCommand(QStringLiteral("MsgBoxCurY"), [](MarkupPage&) {});
}

}  // namespace brindle::markup
