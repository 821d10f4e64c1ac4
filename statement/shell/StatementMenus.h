#pragma once
// The menus of the statement forms, from one table of entries (name,
// caption, parent, kind, the command a click runs and whether the focused
// box must accept its value first) in menu order. Every entry the host's
// menu builder shapes on a switch is there, so a switch to a statement form
// builds without complaint.
class QWidget;

namespace brindle {
class MenuEntry;
class MenuModel;
}  // namespace brindle

namespace brindle::ledra {

enum class StatementFormId;

// The File menu's recent-file entries: element 0 is the separator, 1 to 5
// the files; all six hidden by design.
inline constexpr char kRecentFileMenu[] = "mnuRecentFile";
inline constexpr int kRecentFileEntries = 5;
// Tools > "&Hud Options": the statement options dialog.
inline constexpr char kHudOptionsMenu[] = "mnuHudOptions";
// The Tools entries loaded at run time (the HUD-1A cash entry).
inline constexpr char kToolsSubMenu[] = "mnuToolsSubMenu";

// Lays the statement form's menus out in the model, the whole tree from the
// start; a page-2 form's 1099 and payees entries read "Print 1099" and
// "&PAYEES", and it has no "Setup 1099 Info" and no registry rebuild.
void buildStatementMenus(MenuModel& menus, StatementFormId form);

// A click on an entry of the form's menus (or the opening of its File,
// Format or Tools menu): the entry's command, after the focused box
// accepted its value where the command asks for it. A run-time Tools entry
// goes to the host, then to the HUD-1A cash entry, and a recent-file entry
// opens its file; their failures pass in silence. Any other failure is
// shown.
void RunMenuCommand(QWidget* form, MenuEntry* entry);

}  // namespace brindle::ledra
