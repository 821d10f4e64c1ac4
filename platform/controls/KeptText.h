#pragma once
// A plain box that takes only some texts (a page number, a paper size): a
// text it does not take is put back, when the box is left, to the last text
// it kept, and the user is told why.
#include <QLineEdit>
#include <QString>
#include <functional>

namespace brindle::vbctl {

// `allowed` says whether the box takes a text. The text the box holds when
// this is set up, any text the program writes into it that it takes, and
// any text typed that it takes once the box is left, are kept. Left with a
// text it does not take (by Tab, a click, Enter, a button's Alt key or a
// menu's), the box shows the text it kept again at once, before anything
// that follows can read it, and `refused(typed, kept)` tells the user. The
// telling waits until the event that moved the keyboard has ended and any
// menu the user opened is closed: a message box never stands while a menu
// bar or a shortcut is in the middle of its own handling. It comes once,
// however many times the box is left meanwhile.
void keepAllowedTextOnly(QLineEdit* box, std::function<bool(const QString&)> allowed,
                         std::function<void(const QString& typed, const QString& kept)> refused);

// Runs `say` once the event now being handled has ended and no menu is
// open (at once when a menu closes without a command, or after the command
// chosen from it). Nothing is run when `context` is gone by then.
void sayOnceNoMenuIsOpen(QObject* context, std::function<void()> say);

}  // namespace brindle::vbctl
