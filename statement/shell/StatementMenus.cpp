#include "statement/shell/StatementMenus.h"

#include "host/hub/HostContract.h"
#include "platform/controls/ActiveControl.h"
#include "platform/menu/MenuModel.h"
#include "statement/screens/CalculateCommand.h"
#include "statement/screens/dlgOptions.h"
#include "statement/shell/FieldAccess.h"
#include "statement/shell/Module1.h"
#include "statement/shell/StatementCommands.h"

#include <QString>
#include <QWidget>
#include <map>

namespace brindle::ledra {
namespace {

enum class MenuKind { Title, Command, Array };

// What a click on an entry runs, with the statement form.
using MenuCommand = void (*)(QWidget* form);

struct MenuRow {
    const char* parent;  // "" for an entry of the menu bar
    const char* name;
    const char* caption;
    MenuKind kind;
    bool visible;
    // The focused box must accept its value before the command runs.
    bool validateFirst = false;
    MenuCommand command = nullptr;
    // Disabled by design (CALCULATE and Payees follow the focused box).
    bool disabled = false;
    // The caption on the page-2 forms, when it differs.
    const char* page2Caption = nullptr;
};

// Menu order. Later parts of the statement add their commands here.
constexpr MenuRow kMenuRows[] = {
    {"", "mnuFile", "&File", MenuKind::Title, true},
    {"mnuFile", "mnuFileSelectPrinter", "Select Printer", MenuKind::Command, true, true,
     [](QWidget*) { SelectPrinter(); }},
    {"mnuFile", "mnuFilePrint", "Print", MenuKind::Command, true, true, [](QWidget*) { PrintStatement(); }},
    {"mnuFile", "mnuFileDevPrint", "DevPrint", MenuKind::Command, true},
    {"mnuFile", kRecentFileMenu, "-", MenuKind::Array, false},
    {"", "mnuFormat", "&Format", MenuKind::Title, true},
    {"", "mnuSelectForm", "&Select Form", MenuKind::Title, true},
    // Opening the menu refreshes its entries.
    {"", "mnuTools", "&Tools", MenuKind::Title, true, false, [](QWidget* form) { ToolsMenuClick(form); }},
    {"mnuTools", "mnuCalculator", "&Calculator", MenuKind::Command, true, false, [](QWidget*) { RunCalculator(); }},
    {"mnuTools", "mnuToolsStrikeout", "Strikeout", MenuKind::Command, true},
    {"mnuTools", kHudOptionsMenu, "&Hud Options", MenuKind::Command, true, false,
     [](QWidget* form) { ShowHudOptions(form); }},
    {"mnuTools", "mnuSetupDefaults", "&Setup Stamps/Taxes (Lines 1202-1205)", MenuKind::Command, true, false,
     [](QWidget*) { SetupStampsTaxes(); }},
    {"mnuTools", "mnuSetupSettlementAgent", "&Setup Settlement Agent", MenuKind::Command, true, false,
     [](QWidget*) { SetupSettlementAgent(); }},
    {"mnuTools", "mnuToolsGenerate", "&Generate or Edit Addendum", MenuKind::Command, true},
    {"mnuTools", "mnu1099", "Form 1099", MenuKind::Command, true, false, [](QWidget*) { Print1099(); }, false,
     "Print 1099"},
    {"mnuTools", "mnuUpdate", "Check for Update", MenuKind::Command, true, false, [](QWidget*) { CheckForUpdate(); }},
    {"mnuTools", kToolsSubMenu, "", MenuKind::Array, false},
    {"", "mnuDevTools", "Dev tools", MenuKind::Title, true},
    {"", "mnuHelp", "&Help", MenuKind::Title, true},
    {"mnuHelp", "mnuHelpContents", "Contents", MenuKind::Command, true},
    {"mnuHelp", "mnuQuickStart", "Quick Start Guide", MenuKind::Command, true},
    {"", "mnuView", "View", MenuKind::Array, true},
    // Commands on the menu bar itself. CALCULATE and Payees open the
    // worksheet and the payees of the focused box, which come with those
    // parts of the statement.
    {"", "mnuCalculate", "&CALCULATE", MenuKind::Command, true, true, [](QWidget* form) { CalculateCommand(form); },
     true},
    {"", "mnuPayees", "&Payees", MenuKind::Command, true, true, nullptr, true, "&PAYEES"},
    {"", "mnuDisbursements", "Receipts/Disbursements", MenuKind::Command, true, true,
     [](QWidget* form) { ShowDisbursements(form); }},
};

const MenuRow* rowOf(const QString& name) {
    for (const MenuRow& r : kMenuRows)
        if (name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

}  // namespace

void buildStatementMenus(MenuModel& menus, bool pageTwo) {
    std::map<QString, MenuEntry*> parents;
    for (const MenuRow& r : kMenuRows) {
        const QString name = QString::fromLatin1(r.name);
        const QString caption = QString::fromUtf8(pageTwo && r.page2Caption ? r.page2Caption : r.caption);
        MenuEntry* parent = r.parent[0] ? parents.at(QString::fromLatin1(r.parent)) : nullptr;
        MenuEntry* entry = nullptr;
        switch (r.kind) {
        case MenuKind::Title: entry = parents[name] = menus.addMenu(parent, name, caption, r.visible); break;
        case MenuKind::Command: entry = menus.addCommand(parent, name, caption, r.visible); break;
        case MenuKind::Array: entry = menus.addArray(parent, name, caption, r.visible); break;
        }
        if (r.disabled) entry->setEnabled(false);
    }
    for (int n = 1; n <= kRecentFileEntries; ++n) {
        MenuEntry* e = menus.Load(QString::fromLatin1(kRecentFileMenu), n);
        e->setCaption(QStringLiteral("RecentFile") + QString::number(n));
        e->setVisible(false);
    }
}

void RunMenuCommand(QWidget* form, MenuEntry* entry) {
    if (!form || !entry) return;
    if (entry->Name().compare(QLatin1String(kToolsSubMenu), Qt::CaseInsensitive) == 0) {
        try {
            if (!ValidateActiveControl(form, vbctl::activeControl(form))) return;
            // The host's own run-time entries first; the cash entry is the
            // library's. Each reports what it has to say.
            qint16 index = static_cast<qint16>(entry->Index());
            host().ClickMenuToolsSubMenu(index, form);
            AdjustCash(index, form);
        } catch (...) {
            // A run-time Tools entry has no failure of its own to report.
        }
        return;
    }
    const MenuRow* row = rowOf(entry->Name());
    if (!row || !row->command) return;
    try {
        if (row->validateFirst && !ValidateActiveControl(form, vbctl::activeControl(form))) return;
    } catch (...) {
        // Without a host there is no box to validate and nothing to run.
        return;
    }
    row->command(form);
}

}  // namespace brindle::ledra
