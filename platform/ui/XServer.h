#pragma once
// What the X server itself says of the program's windows, where Qt's view
// lags behind it or leaves it out. Every call is a no-op (or answers "no")
// when the program is not on X (the offscreen platform of the tests).
#include <QtGlobal>

class QWidget;

namespace brindle::xserver {

// The program runs on an X server.
bool onX();

// The X window that has the keyboard now: 0 for none, 1 for "the window
// under the pointer". A round trip: the server has done all the program
// asked before.
quint32 keyboardWindow();

// The X window of a top-level widget, and the window it lies in (a window
// manager's frame, or the root window).
quint32 windowOf(const QWidget* window);
quint32 parentOf(quint32 window);
quint32 rootWindow();

// The window manager keeps the window as an icon (ICCCM WM_STATE Iconic).
bool iconic(quint32 window);

// Gives the keyboard to the window at the server's current time, which no
// earlier change of the focus outdates. The window must be on the screen.
void giveKeyboard(quint32 window);

}  // namespace brindle::xserver
