#pragma once
// The active control of a form: the control (a member of formControls) that
// holds the form's focus widget or contains it. A focus widget inside a
// composite control (the edit box of a combo box, the editor of a ztText)
// gives the control itself. A menu bar holding the keyboard (the user in
// the menus, or out of a menu by Escape) gives the control it hands the
// keyboard back to.
#include <QWidget>

namespace brindle::vbctl {

// nullptr when the form has no focus widget or the focus widget belongs to
// no control of the form.
QWidget* activeControl(const QWidget* form);

// The control of `form` that holds or contains `widget`; nullptr when none.
QWidget* controlOf(const QWidget* form, const QWidget* widget);

}  // namespace brindle::vbctl
