#pragma once
// The menus of the statement forms, from one table of entries (name,
// caption, parent, kind) in menu order. Every entry the host's menu builder
// shapes on a switch is there, so a switch to a statement form builds
// without complaint.
namespace brindle {
class MenuModel;
}

namespace brindle::ledra {

// The File menu's recent-file entries: element 0 is the separator, 1 to 5
// the files; all six hidden by design.
inline constexpr char kRecentFileMenu[] = "mnuRecentFile";
inline constexpr int kRecentFileEntries = 5;
// The Tools entries loaded at run time (the HUD-1A cash entry).
inline constexpr char kToolsSubMenu[] = "mnuToolsSubMenu";

// Lays the statement form's menus out in the model.
void buildStatementMenus(MenuModel& menus);

}  // namespace brindle::ledra
