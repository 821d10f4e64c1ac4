// Help > Contents. (About, Helpful Tips and Contacting Corvane are the
// information windows' members.)
#include "host/hub/FormSubs.h"
#include "host/commands/CommandWindows.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QWidget>

namespace brindle {

void FormSubs::ClickMenuHelpContents(QObject* MyForm) {
    // No guard: help never changes the transaction. The help is that of the
    // field in use, else of the window whose menu was used.
    QWidget* at = QApplication::focusWidget();
    if (!at) at = qobject_cast<QWidget*>(MyForm);
    if (!at) at = QApplication::activeWindow();
    try {
        commandwindows::openHelp(at);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("The help could not be opened. ") + errorTail(e, 1), vbExclamation,
               QStringLiteral("Help"));
    }
}

}  // namespace brindle
