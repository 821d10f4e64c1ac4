#pragma once
// The menu builder: shapes the menus of a window that carries the program's
// menu bar (the main window, the built-in addendum, the statement forms and
// the data-entry forms of the form libraries) for the edition, the FAR
// package switch and developer mode; fills "Select Form" with the form sets
// of the inventory and appends the run-time Tools and developer entries.
//
// The window's menus are its MenuModel (platform/menu/MenuModel.h), found by
// name. A build stops silently where it meets an element that exists (the
// window was built before: set captions are refreshed, nothing is added),
// and with the message "System Error [MMM]" where the window lacks a menu
// it needs or the inventory is out of order.
#include "host/menus/MenuPlan.h"

#include <QString>

class QWidget;

namespace brindle {

class FormSubs;

namespace QuillonMod {
// The build of one window, on the program's hub. Form switching calls it:
// the main window once per run when its first child form is shown, a form
// with its own menu bar each time it is prepared.
void ManageMenus(QWidget* MyForm);
void ManageMenus(FormSubs& hub, QWidget* MyForm);
}  // namespace QuillonMod

namespace menus {

// The dynamic property of a form item that holds the form it selects ("" for
// a category heading); set by every build, so a click can be answered from
// the menu the user sees.
inline constexpr char FormNameProperty[] = "menuFormName";

// The multiple-document main window (its control type "MDIForm").
bool isMainWindow(const QWidget* window);

// What the build of this window would do now on this hub.
MenuBuildInput buildInput(FormSubs& hub, const QWidget* window);

// Carries the plan out on the window's menus, in order: records go to the
// hub's collections, indexes to MenuIndexes(). Stops silently at an element
// that exists; any other failure ends it with the [MMM] message.
void ApplyMenuPlan(FormSubs& hub, QWidget* window, const MenuPlan& plan);

// The [MMM] message of a failed build.
QString buildFailureMessage(int number, const QString& description, int step);

}  // namespace menus
}  // namespace brindle
