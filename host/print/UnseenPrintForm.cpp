/*
 * Borrows a form for printing: load returns the active form or loads and fills another, and
 * unload, which the destructor also runs, removes only what load brought in.
 */
#include "host/print/UnseenPrintForm.h"

#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"

#include <QWidget>
#include <exception>
#include <utility>

namespace brindle {

UnseenPrintForm::~UnseenPrintForm() {
    try {
        unload();
    } catch (...) {
        // The form is gone; a NoResize it refused has nothing left to change.
    }
}

QWidget* UnseenPrintForm::load(const QString& formName) {
    QWidget* active = m_hub.pubActiveForm();
    if (active && vbctl::formName(active).compare(formName, Qt::CaseInsensitive) == 0) return active;
    if (active && getRequired(active, u"Formchanged").toBool() && !m_hub.DeSelectForm(active, true, false))
        return nullptr;
    QWidget* form = m_hub.FormFromString(formName);
    if (!form) return nullptr;
    // Kept before the calls below, which may throw, so that the destructor still unloads the form.
    m_loaded = form;
    letRequired(form, u"NoResize", true);
    callRequired(form, u"Preprocess", {true});
    callRequired(objectOf(getRequired(form, u"pfControls")), u"RestoreXONoShow");
    return form;
}

void UnseenPrintForm::unload() {
    // Cleared first, so a second unload does nothing.
    const QPointer<QWidget> form = std::exchange(m_loaded, nullptr);
    if (!form) return;
    m_hub.setCameFromSelectForm(true);
    std::exception_ptr failure;
    try {
        letRequired(form, u"NoResize", false);
    } catch (...) {
        // Held back until the form is unloaded and CameFromSelectForm is off again.
        failure = std::current_exception();
    }
    vbctl::unloadForm(form);
    m_hub.setCameFromSelectForm(false);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace brindle
