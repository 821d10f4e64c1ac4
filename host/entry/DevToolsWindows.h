#pragma once
// Windows the developer tools and the builder bridges reach by name: the
// print windows ("frmPrintFarRes"), the legal-description builder
// ("frmLotwright") and the names dialog ("dlgNames"). The subsystem that
// owns a window registers how to make it; until one does, a window
// registered in the hub's MyForms under that name is used, and otherwise
// there is none.
#include <QString>
#include <functional>

class QWidget;

namespace brindle::devtools {

// Makes (or hands out) the named window; nullptr when it cannot.
using WindowMaker = std::function<QWidget*()>;

// Registers the maker of a window name (letter case ignored); an empty
// maker removes the registration.
void registerWindow(const QString& name, WindowMaker maker);

// The named window: the registered maker's, else the one in MyForms, else
// nullptr. The makers of builder dialogs ("frmLotwright", "dlgNames") give
// a new window on every call, which the caller releases after use; those
// of print windows may hand out the same window each time.
QWidget* namedWindow(const QString& name);

// Shows a window the way VB's Show does: modally (waits until it is closed)
// or not. A window with a member "Show" is shown through it, with 1 for
// modal and 0 for modeless; a dialog otherwise runs its own loop.
void showWindow(QWidget* window, bool modal);

// Releases a builder dialog after use: closes it and has it deleted once
// control returns to the event loop. A window registered in MyForms is
// left alone.
void releaseWindow(QWidget* window);

}  // namespace brindle::devtools
