#include "statement/shell/Module1.h"

#include "host/data/HostContract.h"
#include "platform/ui/UiServices.h"

namespace brindle::ledra {

LibraryGlobals& Module1() {
    static LibraryGlobals globals;
    return globals;
}

QWidget* statementForm(StatementForm which) {
    QPointer<QWidget>& ref = Module1().forms[static_cast<size_t>(which)];
    if (!ref) {
        auto* form = new StatementPage();
        const QString name = QString::fromLatin1(kStatementFormNames[static_cast<size_t>(which)]);
        form->setObjectName(name);
        form->setWindowTitle(name);
        ref = form;
    }
    return ref;
}

void StatementPage::Preprocess() {
    if (auto* host = dynamic_cast<HostContract*>(Module1().Host.data())) host->LoadControlsFromCol(this);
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
