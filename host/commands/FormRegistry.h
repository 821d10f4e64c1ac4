#pragma once
// What the hub's form registry (FormRegistry.cpp; FormSubs::FormFromString)
// offers beyond the hub's members.
class QString;
class QWidget;

namespace brindle {

class Collection;
class FormSubs;
struct clsDllObject;

// FormFromString without any message: the window of the form, made and
// registered as FormFromString does, or nullptr when it cannot be had. The
// names reported and the hub's message switch are left as they were. The
// start tries forms with it before it selects one.
QWidget* FormIfAvailable(FormSubs& hub, const QString& MyFormName);

// Lets go of a library's entry object: the entry no longer holds it, and
// the object goes once the command running now has returned (as
// vbctl::unloadForm lets a window go). A library deletes the windows it
// made with its entry object, and the command may be the click of a menu
// or button of one of those windows (File > Exit, a New or Open that
// clears the forms): deleted at once, the window and its menu would be
// gone under the click still running in them.
void ReleaseLibraryObject(clsDllObject& library);
// The same for every entry of the hub's DllObjects, which is left empty.
void ReleaseLibraryObjects(Collection& dllObjects);

}  // namespace brindle
