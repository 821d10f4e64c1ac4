#pragma once
// Windows that are meant to be shown maximised. Maximising is a request to
// the window manager; where there is none (a bare X server, a kiosk
// session) nothing maximises the window and it would open at whatever size
// it happened to have, its form hidden beyond its edges.
class QWidget;

namespace brindle::screen {

// Gives the window the available area of its screen (the primary screen
// while it has none) and then asks for it maximised, so that it fills the
// screen with or without a window manager.
void maximizeFillingScreen(QWidget* window);

}  // namespace brindle::screen
