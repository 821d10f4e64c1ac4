#pragma once
// The interpreter's command names, in the order in which a command name is
// compared with them (exactly, letter case included), and the handler of
// each. The commands themselves are plugged in by their own code; a name
// without a handler does nothing. A name that is not in the table goes to
// the data-entry form its argument names (Interpreter.h).
#include <QString>
#include <QStringList>
#include <functional>

namespace brindle::markup {

class MarkupPage;

// Runs one command on the page; a failure it does not handle itself is
// thrown and ends the page.
using CommandHandler = std::function<void(MarkupPage&)>;

// The 127 names, in order.
const QStringList& commandNames();
// The position of an exactly equal name in commandNames(), or -1.
int commandIndex(const QString& name);

// The handler of the name at `index` (empty when none is plugged).
const CommandHandler& commandHandler(int index);
// Plugs (or, with an empty handler, unplugs) the handler of a name of the
// table and returns the one it replaces. VbError 5 for a name not in it.
CommandHandler plugCommand(const QString& name, CommandHandler handler);

// Plugs a handler for as long as it lives, then puts the previous one back.
class ScopedCommand {
public:
    ScopedCommand(const QString& name, CommandHandler handler);
    ~ScopedCommand();
    ScopedCommand(const ScopedCommand&) = delete;
    ScopedCommand& operator=(const ScopedCommand&) = delete;

private:
    QString m_name;
    CommandHandler m_previous;
};

}  // namespace brindle::markup
