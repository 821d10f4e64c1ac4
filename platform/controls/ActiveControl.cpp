#include "platform/controls/ActiveControl.h"

#include "platform/controls/VbControls.h"

namespace brindle::vbctl {

QWidget* controlOf(const QWidget* form, const QWidget* widget) {
    if (!form || !widget || widget == form) return nullptr;
    if (!form->isAncestorOf(widget)) return nullptr;
    const QList<QWidget*> controls = formControls(form);
    // Innermost first: walk up from the widget until a listed control.
    for (const QWidget* w = widget; w && w != form; w = w->parentWidget()) {
        for (QWidget* c : controls)
            if (c == w) return c;
    }
    return nullptr;
}

QWidget* activeControl(const QWidget* form) {
    if (!form) return nullptr;
    return controlOf(form, form->focusWidget());
}

}  // namespace brindle::vbctl
