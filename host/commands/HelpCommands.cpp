// Help > Contents. (About, Helpful Tips and Contacting Corvane are the
// information windows' members.)
#include "host/hub/FormSubs.h"
#include "host/commands/CommandWindows.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QApplication>

namespace brindle {

void FormSubs::ClickMenuHelpContents(QObject* MyForm) {
    Q_UNUSED(MyForm);
    // No guard: help never changes the transaction.
    try {
        commandwindows::openHelp(QApplication::focusWidget());
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("The help could not be opened. ") + errorTail(e, 1), vbExclamation,
               QStringLiteral("Help"));
    }
}

}  // namespace brindle
