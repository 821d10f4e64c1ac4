#pragma once
// A dialog that closes hands the keyboard back to the window that was in
// use when it opened. The window manager is asked to do so, yet a simple
// one (twm) leaves the keyboard with no window at all, so that after an
// error box or a question nothing takes a key until the user clicks. Once
// a dialog or a modal window has gone, a window of the program left
// without the keyboard is activated again, with the field that had the
// focus in it, at once as the dialog goes. A menu dropped under the
// resting pointer keeps the keyboard where such a manager moves the X
// focus away only because the pointer is over it. One Escape in a menu of
// the bar (opened by its Alt key or a click) closes it and gives the
// keyboard back to the box it was in before the menus; so does a command
// chosen by keys from a bar that holds the keyboard (Alt pressed alone).
class QMenuBar;
class QWidget;

namespace brindle::focusreturn {

// Watches the program's windows from now on; installing twice is the same
// as once. Needs the application object.
void install();

// The window a box or dialog opened now belongs over, and gives the keyboard
// back to: the active window, else the one that had the keyboard last (none
// is active between a dialog that closed and the next box). Without the
// watcher installed, the active window.
QWidget* windowInUse();

// The box the keyboard left for `bar` (Alt, a menu opened by its Alt key
// or a click) and goes back to when the user leaves the menus. nullptr without
// the watcher installed, or when that box is gone, hidden or disabled.
QWidget* boxBeforeMenuBar(const QMenuBar* bar);

}  // namespace brindle::focusreturn
