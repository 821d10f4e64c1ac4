#include "statement/shell/Module1.h"

#include "platform/ui/UiServices.h"

namespace brindle::ledra {

LibraryGlobals& Module1() {
    static LibraryGlobals globals;
    return globals;
}

QWidget* statementForm(StatementForm which) {
    QPointer<QWidget>& ref = Module1().forms[static_cast<size_t>(which)];
    if (!ref) {
        // Until the statement screens are built, each form is a plain window
        // carrying the form's name.
        auto* form = new QWidget();
        const QString name = QString::fromLatin1(kStatementFormNames[static_cast<size_t>(which)]);
        form->setObjectName(name);
        form->setWindowTitle(name);
        ref = form;
    }
    return ref;
}

void dropStatementForm(StatementForm which) {
    QPointer<QWidget>& ref = Module1().forms[static_cast<size_t>(which)];
    QWidget* form = ref;
    ref = nullptr;
    if (form) form->deleteLater();
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    return brindle::MsgBox(prompt, style, title.isEmpty() ? Module1().messageTitle : title);
}

}  // namespace brindle::ledra
