#pragma once
// Form switching as the form-set menus reach it. By default a click hands
// the form to the hub's SelectForm, called by name; tests put a recorder in
// its place.
#include <QString>
#include <functional>

class QWidget;

namespace brindle {

class FormSubs;

namespace menus {

using FormSwitch =
    std::function<void(FormSubs& hub, QWidget* oldForm, const QString& formName, const QString& caption)>;
// Replaces form switching; an empty function goes back to the hub's SelectForm.
void setFormSwitch(FormSwitch formSwitch);
// Switches from oldForm to the named form.
void switchForm(FormSubs& hub, QWidget* oldForm, const QString& formName, const QString& caption);

}  // namespace menus
}  // namespace brindle
