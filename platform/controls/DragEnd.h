#pragma once
// A drag of text out of a multi-line box ends with the button's release,
// wherever that release went.
//
// A multi-line box scrolls while a selection is dragged past its edge, on a
// timer whose every tick acts as a move with the left button held. When a
// quick gesture starts a drag of the selected text with the pointer already
// past the edge, the release goes to the drag and the drop, never to the
// box, so the timer outlives the drop; its next tick starts a second drag,
// which then waits for a release that never comes, and no key reaches the
// program until the user clicks again. The guard tells such a box that the
// button is up at the first tick that comes with no button held, which
// stops the timer and ends the box's drag gesture.
namespace brindle::vbctl {

// Installs the guard; the code page guard does as the application starts,
// more calls do nothing.
void installDragEndGuard();

}  // namespace brindle::vbctl
