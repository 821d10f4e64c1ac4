#pragma once
// Windows that are meant to be shown maximised. Maximising is a request to
// the window manager; where there is none (a bare X server, a kiosk
// session) nothing maximises the window and it would open at whatever size
// it happened to have, its form hidden beyond its edges.
class QWidget;

namespace brindle::screen {

// Gives the window the available area of its screen (the primary screen
// while it has none) as its normal place, its frame included, and then asks
// for it maximised, so that it fills the screen with or without a window
// manager. The frame is kept on the screen (keepFrameOnScreen).
void maximizeFillingScreen(QWidget* window);

// A window manager adds a frame (a title bar, borders) around the window
// only once it is shown, so a window sized to the screen before it is shown
// reaches past the screen's edges by its frame: the title bar above the
// top, or the status bar below the bottom. Once the frame is known, the
// window is moved and shrunk so that the frame lies within the available
// area of its screen: when it is first shown, and each time it leaves the
// maximised or full-screen state (restored to its normal size). Between
// those moments the user may place it where he likes. Installing twice is
// the same as once.
void keepFrameOnScreen(QWidget* window);

// A window manager shows the caption in the window's title bar, beside its
// buttons, in a bold face of its own, and cuts what does not fit the
// window's width ("Contacting Corva..."). A small dialog is made at least as
// wide as its caption needs there (never wider than its screen).
void keepCaptionWhole(QWidget* window);

// The width, in pixels, that the window's caption needs in such a title bar
// (never more than its screen's).
int captionWidthNeeded(const QWidget* window);

}  // namespace brindle::screen
