#include "statement/fields/Module1.h"

#include "host/hub/HostContract.h"
#include "platform/core/Collection.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"
#include "platform/ui/PageHost.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/LibraryHooks.h"

namespace brindle::ledra {

LibraryGlobals& Module1() {
    static LibraryGlobals globals;
    return globals;
}

void resetLibraryGlobals() {
    LibraryGlobals& g = Module1();
    for (QPointer<QWidget>& form : g.forms) delete form.data();
    delete g.pageHost.data();
    delete g.backgroundForm.data();
    g = LibraryGlobals();
    libraryhooks::resetPrintState();
}

HostContract* hostContract() { return qobject_cast<HostContract*>(Module1().Host.data()); }

HostContract& host() {
    HostContract* h = hostContract();
    if (!h) raiseVb(vberr::ObjectNotSet);
    return *h;
}

QWidget* statementForm(StatementFormId which) {
    QPointer<QWidget>& ref = Module1().forms[static_cast<size_t>(which)];
    if (!ref) {
        QWidget* form = libraryhooks::makeStatementForm(which);
        ref = form;
        // Laid out for the design screen, the form is fitted to this one as
        // it loads; its fonts are the load layout's to set.
        if (HostContract* h = hostContract()) {
            try {
                h->FormSizer(form, nullptr, true);
            } catch (...) {
                // A form that cannot be fitted keeps its design size.
            }
        }
        // The forms switch many times a second: as pages of one window they
        // never ask the window manager to show or hide a window. The window
        // takes the fitted size of its first page as its normal size.
        QPointer<QWidget>& pages = Module1().pageHost;
        if (!pages) {
            pages = new PageHost();
            pages->resize(form->size());
        }
        static_cast<PageHost*>(pages.data())->addPage(form);
    }
    return ref;
}

void dropStatementForm(StatementFormId which) {
    QPointer<QWidget>& ref = Module1().forms[static_cast<size_t>(which)];
    QWidget* form = ref;
    ref = nullptr;
    if (form) form->deleteLater();
}

QString systemErrorText(const QString& tag, const VbFailure& failure) {
    return QStringLiteral("System Error [") + tag + QStringLiteral("]. ") + kCrLf + QStringLiteral("Error : ") +
           failure.description + QStringLiteral(" Error Number:  ") + QString::number(failure.number);
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    return brindle::MsgBox(prompt, style, title.isEmpty() ? Module1().messageTitle : title);
}

}  // namespace brindle::ledra
