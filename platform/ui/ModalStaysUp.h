#pragma once
// A modal window cannot be minimised away. While it is up, every other
// window of the program refuses the mouse and the keyboard; minimised, it
// would leave them dead with nothing on the screen to bring it back (no
// task bar under a simple window manager). Window managers that honour the
// window's hints offer no minimise for it; others (openbox, twm) offer it
// whatever the hints say, so a modal window they minimise is shown again at
// once, in front, with the keyboard.
namespace brindle::modalstaysup {

// Watches the program's windows from now on; installing twice is the same
// as once. Needs the application object.
void install();

}  // namespace brindle::modalstaysup
