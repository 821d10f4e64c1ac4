#include "statement/shell/StatementMenus.h"

#include "platform/menu/MenuModel.h"

#include <QString>
#include <map>

namespace brindle::ledra {
namespace {

enum class MenuKind { Title, Command, Array };

struct MenuRow {
    const char* parent;  // "" for an entry of the menu bar
    const char* name;
    const char* caption;
    MenuKind kind;
    bool visible;
};

// Menu order. Later parts of the statement add their commands here.
constexpr MenuRow kMenuRows[] = {
    {"", "mnuFile", "&File", MenuKind::Title, true},
    {"mnuFile", "mnuFileDevPrint", "DevPrint", MenuKind::Command, true},
    {"mnuFile", kRecentFileMenu, "-", MenuKind::Array, false},
    {"", "mnuFormat", "&Format", MenuKind::Title, true},
    {"", "mnuSelectForm", "&Select Form", MenuKind::Title, true},
    {"", "mnuTools", "&Tools", MenuKind::Title, true},
    {"mnuTools", "mnuToolsStrikeout", "Strikeout", MenuKind::Command, true},
    {"mnuTools", "mnuToolsGenerate", "&Generate or Edit Addendum", MenuKind::Command, true},
    {"mnuTools", kToolsSubMenu, "", MenuKind::Array, false},
    {"", "mnuDevTools", "Dev tools", MenuKind::Title, true},
    {"", "mnuHelp", "&Help", MenuKind::Title, true},
    {"mnuHelp", "mnuHelpContents", "Contents", MenuKind::Command, true},
    {"mnuHelp", "mnuQuickStart", "Quick Start Guide", MenuKind::Command, true},
    {"", "mnuView", "View", MenuKind::Array, true},
};

}  // namespace

void buildStatementMenus(MenuModel& menus) {
    std::map<QString, MenuEntry*> parents;
    for (const MenuRow& r : kMenuRows) {
        const QString name = QString::fromLatin1(r.name);
        const QString caption = QString::fromUtf8(r.caption);
        MenuEntry* parent = r.parent[0] ? parents.at(QString::fromLatin1(r.parent)) : nullptr;
        switch (r.kind) {
        case MenuKind::Title: parents[name] = menus.addMenu(parent, name, caption, r.visible); break;
        case MenuKind::Command: menus.addCommand(parent, name, caption, r.visible); break;
        case MenuKind::Array: menus.addArray(parent, name, caption, r.visible); break;
        }
    }
    for (int n = 1; n <= kRecentFileEntries; ++n) {
        MenuEntry* e = menus.Load(QString::fromLatin1(kRecentFileMenu), n);
        e->setCaption(QStringLiteral("RecentFile") + QString::number(n));
        e->setVisible(false);
    }
}

}  // namespace brindle::ledra
