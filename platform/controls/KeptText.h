#pragma once
// A plain box that takes only some texts (a page number, a paper size, a
// number of copies): a text it does not take is put back, when the box is
// left or a command of its window is asked for, to the last text it kept,
// and the user is told why.
#include <QLineEdit>
#include <QString>
#include <functional>

namespace brindle::vbctl {

// `allowed` says whether the box takes a text. The text the box holds when
// this is set up, any text the program writes into it that it takes, and
// any text typed that it takes once the box is left, are kept. Left with a
// text it does not take (by Tab, a click, Enter, a button's Alt key or a
// menu's), the box shows the text it kept again at once, before anything
// that follows can read it, and `refused(typed, kept)` tells the user, with
// the caret back in the box. The telling waits until the event that moved
// the keyboard has ended and any menu the user opened is closed: a message
// box never stands while a menu bar or a shortcut is in the middle of its
// own handling. It comes once, however many times the box is left
// meanwhile.
void keepAllowedTextOnly(QLineEdit* box, std::function<bool(const QString&)> allowed,
                         std::function<void(const QString& typed, const QString& kept)> refused);

// Asked by every command of `window` before it acts (its buttons, its
// menus' commands by key or mouse, its closing): True when the command must
// be dropped. The box being edited, holding a text it does not take, is
// put back and the user told as when it is left; a refusal of a box of the
// window not yet told (the click on the command's button left the box)
// drops the command too. The user chooses again once told. The shortcuts
// of such a window (a button's Alt key, a menu bar command's) are dropped
// so of themselves, before they start.
bool keptTextRefuses(const QWidget* window);

// Runs `say` once the event now being handled has ended and no menu is
// open (at once when a menu closes without a command, or after the command
// chosen from it). Nothing is run when `context` is gone by then.
void sayOnceNoMenuIsOpen(QObject* context, std::function<void()> say);

}  // namespace brindle::vbctl
