#pragma once
// The menu bar of the main window and of the program's own data-entry form
// that stands as a window of its own (the built-in addendum): one table of
// rows (control, caption, hub member, fixed arguments). Neither window owns
// a command: a click hands the window (or the clicked element's index) to
// the row's hub member, called by name, so members the hub does not offer
// are skipped.
#include <QString>
#include <QVariantList>
#include <optional>

class QObject;

namespace brindle {

class MenuEntry;
class MenuModel;

namespace formmenus {

enum class Window {
    Main,       // frmMain
    Addendum,   // frmFarBarAddendum
};

// A window's menu bar, built into its model (entries in table order).
void build(MenuModel& model, Window window);

// What a click on the entry `name` (element `index` of an array) calls:
// the hub member and its arguments, the window standing where the table
// passes the form. Nothing for an entry without a command.
struct Command {
    QString member;
    QVariantList args;
};
std::optional<Command> commandOf(Window window, const QString& name, int index, QObject* form,
                                 QObject* hub = nullptr);

// Runs the entry's command on the hub (callOptional).
void click(QObject* hub, MenuEntry* entry, QObject* form, Window window);

}  // namespace formmenus
}  // namespace brindle
