#include "platform/controls/ActiveControl.h"

#include "platform/controls/VbControls.h"
#include "platform/ui/FocusReturn.h"

#include <QMenuBar>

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
    const QWidget* focus = form->focusWidget();
    // A window with a bar of its own gives the keyboard to the bar while
    // the user is in the menus, and leaves it there after a menu left by
    // Escape. The menus are no field: the box the bar gives the keyboard
    // back to stays the one in use, and the commands act on it.
    if (const auto* bar = qobject_cast<const QMenuBar*>(focus)) focus = focusreturn::boxBeforeMenuBar(bar);
    return controlOf(form, focus);
}

}  // namespace brindle::vbctl
