#pragma once
// What the hub's form registry (FormRegistry.cpp; FormSubs::FormFromString)
// offers beyond the hub's members.
class QString;
class QWidget;

namespace brindle {

class FormSubs;

// FormFromString without any message: the window of the form, made and
// registered as FormFromString does, or nullptr when it cannot be had. The
// names reported and the hub's message switch are left as they were. The
// start tries forms with it before it selects one.
QWidget* FormIfAvailable(FormSubs& hub, const QString& MyFormName);

}  // namespace brindle
