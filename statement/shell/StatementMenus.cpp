#include "statement/shell/StatementMenus.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/HostContract.h"
#include "platform/controls/Toolbar.h"
#include "platform/core/VbError.h"
#include "platform/menu/MenuModel.h"
#include "platform/ui/UiServices.h"
#include "statement/dialogs/Calculator.h"
#include "statement/fields/Module1.h"
#include "statement/print/StatementPrinter.h"
#include "statement/shell/FormCommands.h"
#include "statement/shell/LibraryStart.h"
#include "statement/shell/StatementCommands.h"
#include "statement/shell/StatementForm.h"
#include "statement/shell/dlgOptions.h"
#include "statement/shell/modMru.h"

#include <QString>
#include <QWidget>
#include <map>
#include <vector>

namespace brindle::ledra {
namespace {

enum class MenuKind { Title, SubMenu, Command, Array, TitleArray };

// Whether the focused box must accept its value before the command runs.
enum class MenuValidation {
    No,
    Yes,
    PageTwo,  // on the page-2 forms only
};

// What a click on an entry (or the opening of a drop-down) runs, with the
// statement form and the entry.
using MenuCommand = void (*)(QWidget* form, MenuEntry* entry);

struct MenuRow {
    QString parent;  // "" for an entry of the menu bar
    QString name;
    QString caption;
    MenuKind kind;
    bool visible = true;
    MenuValidation validate = MenuValidation::No;
    MenuCommand command = nullptr;
    // Disabled by design (CALCULATE and PAYEES follow the focused box).
    bool disabled = false;
    // The caption on the page-2 forms, when it differs.
    QString page2Caption;
    // Only the page-1 forms carry the entry.
    bool pageOneOnly = false;
    bool checked = false;
    // The form set a click on an element selects from (SelectMenu).
    int formSet = 1;
};

// The Select Form menu's form-set sub-menus, mnuFormSet0 to mnuFormSet7.
constexpr int kStatementFormSets = 8;

StatementForm* menuStatementForm(QWidget* form) { return qobject_cast<StatementForm*>(form); }

bool onPageTwo(QWidget* form) {
    const StatementForm* f = menuStatementForm(form);
    return f && f->id() >= StatementFormId::Hud1P2;
}

qint16 menuIndexOf(const MenuEntry* entry) { return static_cast<qint16>(entry->Index()); }

// The form-set number of an element's row (SelectMenu's first argument).
int formSetOfEntry(const MenuEntry* entry);

void selectFromFormSet(QWidget*, MenuEntry* entry) {
    host().SelectMenu(static_cast<qint16>(formSetOfEntry(entry)), menuIndexOf(entry));
}

void toggleMenuCheck(MenuEntry* entry) { entry->setChecked(!entry->Checked()); }

std::vector<MenuRow> statementMenuRows() {
    std::vector<MenuRow> rows;
    using K = MenuKind;
    using V = MenuValidation;
    const auto add = [&rows](const char* parent, const char* name, const char* caption, K kind, V validate,
                             MenuCommand command, bool visible = true) -> MenuRow& {
        MenuRow r;
        r.parent = QString::fromLatin1(parent);
        r.name = QString::fromLatin1(name);
        r.caption = QString::fromUtf8(caption);
        r.kind = kind;
        r.visible = visible;
        r.validate = validate;
        r.command = command;
        rows.push_back(r);
        return rows.back();
    };

    // File: its opening enables Save for a titled file with changes.
    add("", "mnuFile", "&File", K::Title, V::No, [](QWidget* f, MenuEntry*) { host().ClickMenuFile(f); });
    add("mnuFile", "mnuFileNew", "New", K::Command, V::Yes, [](QWidget* f, MenuEntry*) { host().ClickMenuFileNew(f); });
    add("mnuFile", "mnuFileOpen", "Open", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuFileOpen(f); });
    add("mnuFile", "mnuFileSeparator1", "-", K::Array, V::Yes, selectFromFormSet);
    add("mnuFile", "mnuFileSave", "&Save", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuFileSave(f); });
    add("mnuFile", "mnuFileSaveAs", "Save As...", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuFileSaveAs(f); });
    add("mnuFile", "mnuFileSeparator2", "-", K::Array, V::Yes, selectFromFormSet);
    add("mnuFile", "mnuFileSelectPrinter", "Select Printer", K::Command, V::Yes,
        [](QWidget*, MenuEntry*) { SelectPrinter(); });
    add("mnuFile", "mnuFilePrint", "Print", K::Command, V::Yes, [](QWidget*, MenuEntry*) { PrintStatement(); });
    // The page-1 forms only tick it; the page-2 forms open the developer's print.
    add("mnuFile", "mnuFileDevPrint", "DevPrint", K::Command, V::No, [](QWidget* f, MenuEntry* e) {
        if (onPageTwo(f))
            host().ClickMenuFileDevPrint(f);
        else
            toggleMenuCheck(e);
    });
    add("mnuFile", "mnuFileSeparator3", "-", K::Array, V::Yes, selectFromFormSet);
    add("mnuFile", "mnuFileExit", "E&xit", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuFileExit(f); });
    // Run by RunMenuCommand itself (errors ignored).
    add("mnuFile", kRecentFileMenu, "-", K::Array, V::Yes, nullptr, false);

    add("", "mnuFormat", "&Format", K::Title, V::PageTwo, [](QWidget* f, MenuEntry*) { host().ClickMenuFormat(f); });
    add("mnuFormat", "mnuFormatBold", "&Bold", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuFormatBold(f); });
    add("mnuFormat", "mnuFormatUnderline", "&Underline", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuFormatUnderline(f); });
    add("mnuFormat", "mnuFormatSubMenu", "", K::Array, V::Yes, selectFromFormSet, false);

    add("", "mnuSelectForm", "&Select Form", K::Title, V::No, nullptr);
    add("mnuSelectForm", "mnuFarBar", "Far/Bar Forms", K::SubMenu, V::No, nullptr);
    add("mnuFarBar", "mnuSelectFarBarFront", "Front of Main Contract", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuSelectFarBarFront(f); });
    add("mnuFarBar", "mnuSelectFarBarBack", "Standards on Back", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuSelectFarBarBack(f); });
    add("mnuFarBar", "mnuSelectFarBarRider", "Comprehensive Rider", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuSelectFarBarRider(f); });
    add("mnuSelectForm", "mnuFarRes", "FAR Residential Forms", K::SubMenu, V::No, nullptr);
    add("mnuFarRes", "mnuSelectFarResMain", "Main Residential Form", K::Command, V::No, nullptr);
    add("mnuFarRes", "mnuSelectFARResRider", "Comprehensive Rider", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuSelectFarResRider(f); });
    for (int n = 0; n < kStatementFormSets; ++n) {
        const QByteArray set = "mnuFormSet" + QByteArray::number(n);
        const QByteArray forms = set + "Form";
        add("mnuSelectForm", set.constData(), "", K::SubMenu, V::No, nullptr, false);
        add(set.constData(), forms.constData(), "", K::Array, V::Yes, selectFromFormSet).formSet = n;
    }
    add("mnuSelectForm", "mnuFormSingle0", "-", K::Array, V::No, nullptr);

    // Tools: its opening offers Form 1099 in a HUD-1 only, then the host's
    // entries for the focused box.
    add("", "mnuTools", "&Tools", K::Title, V::No, [](QWidget* f, MenuEntry*) { ToolsMenuClick(f); });
    add("mnuTools", "mnuCalculator", "&Calculator", K::Command, V::No, [](QWidget*, MenuEntry*) { RunCalculator(); });
    add("mnuTools", "mnuToolsStrikeout", "Strikeout", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuToolsStrikeout(f); });
    add("mnuTools", "mnuToolsInsertSymbol", "Insert Symbol", K::SubMenu, V::No, nullptr);
    add("mnuToolsInsertSymbol", "mnuToolsInsertSymbolDegree", "Insert º (degree symbol)", K::Command, V::Yes,
        [](QWidget*, MenuEntry*) { host().ClickMenuToolsInsertSymbolDegree(); });
    add("mnuToolsInsertSymbol", "mnuToolsInsertSymbolSection", "Insert § (section symbol)", K::Command, V::Yes,
        [](QWidget*, MenuEntry*) { host().ClickMenuToolsInsertSymbolSection(); });
    add("mnuTools", "mnuToolsSetUserPreferences", "&Set User Preferences", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuToolsSetUserPreferences(f); });
    // The options dialog's command validates the focused box itself.
    add("mnuTools", kHudOptionsMenu, "&Hud Options", K::Command, V::No,
        [](QWidget* f, MenuEntry*) { ShowHudOptions(f); });
    add("mnuTools", "mnuSetupDefaults", "&Setup Stamps/Taxes (Lines 1202-1205)", K::Command, V::No,
        [](QWidget*, MenuEntry*) { SetupStampsTaxes(); });
    add("mnuTools", "mnuSetupSettlementAgent", "&Setup Settlement Agent", K::Command, V::No,
        [](QWidget*, MenuEntry*) { SetupSettlementAgent(); });
    add("mnuTools", "mnuToolsGenerate", "&Generate or Edit Addendum", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuToolsGenerate(f); });
    add("mnuTools", "mnu1099", "Form 1099", K::Command, V::No, [](QWidget*, MenuEntry*) { Print1099(); })
        .page2Caption = QStringLiteral("Print 1099");
    // frmHud1B carries the hidden entry without its command.
    add("mnuTools", "mnuSetup1099", "Setup 1099 Info", K::Command, V::No,
        [](QWidget* f, MenuEntry*) {
            if (menuStatementForm(f) && menuStatementForm(f)->id() == StatementFormId::Hud1) ShowSetup1099();
        },
        false)
        .pageOneOnly = true;
    add("mnuTools", "mnuUpdate", "Check for Update", K::Command, V::No, [](QWidget*, MenuEntry*) { CheckForUpdate(); });
    add("mnuTools", "mnuToolsWeb", "Go to Corvane's &Web Site", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuToolsWeb(f); });
    // Run by RunMenuCommand itself (errors ignored).
    add("mnuTools", kToolsSubMenu, "", K::Array, V::Yes, nullptr, false);

    add("", "mnuDevTools", "&Dev tools", K::Title, V::No, nullptr);
    add("mnuDevTools", "mnuDevToolsEditBackground", "Edit Back", K::Command, V::No,
        [](QWidget* f, MenuEntry*) { host().ClickMenuDevToolsEditBackground(f); });
    add("mnuDevTools", "mnuDevToolsCancelEditBackground", "Cancel Edit Back", K::Command, V::No,
        [](QWidget* f, MenuEntry*) { host().ClickMenuDevToolsCancelEditBackground(f); });
    add("mnuDevTools", "mnuCreateFormUntitled", "Create Form Untitled", K::Command, V::No,
        [](QWidget* f, MenuEntry*) { host().ClickMenuDevToolsCreateFormUntitledFile(f); });
    add("mnuDevTools", "mnuSaveFactory", "Save to Factory Default", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuDevToolsSaveToFactoryDefault(f); });
    add("mnuDevTools", "mnuInitializeFormApp", "InitializeFormApp and PreProcess", K::Command, V::No,
        [](QWidget* f, MenuEntry*) { InitializeFormAppAndPreProcess(f); })
        .pageOneOnly = true;
    add("mnuDevTools", "mnuLineAndDescription", "LineDescrip", K::Command, V::No,
        [](QWidget* f, MenuEntry*) { ShowLineDescription(f, onPageTwo(f)); });
    add("mnuDevTools", "mnuDevToolsSubMenu", "-", K::Array, V::No, nullptr);

    add("", "mnuHelp", "&Help", K::Title, V::No, nullptr);
    add("mnuHelp", "mnuHelpContents", "Contents", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuHelpContents(f); });
    add("mnuHelp", "mnuQuickStart", "Quick Start Guide", K::Command, V::No,
        [](QWidget*, MenuEntry*) { OpenQuickStartGuide(); });
    add("mnuHelp", "mnuHelpHelpfulTips", "Helpful Tips", K::Command, V::Yes,
        [](QWidget*, MenuEntry*) { ShowHelpfulTips(); });
    add("mnuHelp", "mnuHelpContact", "Contacting Corvane", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { host().ClickMenuHelpContact(f); });
    add("mnuHelp", "mnuHelpSeparator0", "-", K::Array, V::Yes, selectFromFormSet);
    add("mnuHelp", "mnuHelpAbout", "&About", K::Command, V::No,
        [](QWidget* f, MenuEntry*) { host().ClickMenuHelpAbout(f); });

    // The page-2 forms show or hide their tool bar; the page-1 forms leave it.
    add("", "mnuView", "View", K::TitleArray, V::No, nullptr);
    add("mnuView", "mnuViewToolbar", "ToolBar", K::Command, V::No, [](QWidget* f, MenuEntry* e) {
        StatementForm* form = menuStatementForm(f);
        if (!form || !onPageTwo(f)) return;
        toggleMenuCheck(e);
        form->toolbar()->setVisible(e->Checked());
    }).checked = true;

    // Commands on the menu bar itself. CALCULATE and PAYEES validate in
    // their own order.
    add("", "mnuCalculate", "&CALCULATE", K::Command, V::No, [](QWidget* f, MenuEntry*) { CalculateCommand(f); })
        .disabled = true;
    MenuRow& payees =
        add("", "mnuPayees", "&Payees", K::Command, V::No, [](QWidget* f, MenuEntry*) { PayeesCommand(f); });
    payees.disabled = true;
    payees.page2Caption = QStringLiteral("&PAYEES");
    add("", "mnuDisbursements", "Receipts/Disbursements", K::Command, V::Yes,
        [](QWidget* f, MenuEntry*) { ShowDisbursements(f); });
    return rows;
}

const std::vector<MenuRow>& menuTable() {
    static const std::vector<MenuRow> all = statementMenuRows();
    return all;
}

const MenuRow* menuRowOf(const QString& name) {
    for (const MenuRow& r : menuTable())
        if (name.compare(r.name, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

int formSetOfEntry(const MenuEntry* entry) {
    const MenuRow* r = menuRowOf(entry->Name());
    return r ? r->formSet : 1;
}

bool isMenuNamed(const MenuEntry* entry, const char* name) {
    return entry->Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

void buildStatementMenus(MenuModel& menus, StatementFormId form) {
    const bool secondPage = form >= StatementFormId::Hud1P2;
    std::map<QString, MenuEntry*> parents;
    for (const MenuRow& r : menuTable()) {
        if (r.pageOneOnly && secondPage) continue;
        const QString caption = secondPage && !r.page2Caption.isEmpty() ? r.page2Caption : r.caption;
        MenuEntry* parent = r.parent.isEmpty() ? nullptr : parents.at(r.parent);
        MenuEntry* entry = nullptr;
        switch (r.kind) {
        case MenuKind::Title:
        case MenuKind::SubMenu: entry = menus.addMenu(parent, r.name, caption, r.visible); break;
        case MenuKind::TitleArray: entry = menus.addMenuArray(parent, r.name, caption, r.visible); break;
        case MenuKind::Command: entry = menus.addCommand(parent, r.name, caption, r.visible); break;
        case MenuKind::Array: entry = menus.addArray(parent, r.name, caption, r.visible); break;
        }
        parents[r.name] = entry;
        if (r.disabled) entry->setEnabled(false);
        if (r.checked) entry->setChecked(true);
    }
    for (int n = 1; n <= kRecentFileEntries; ++n) {
        MenuEntry* e = menus.Load(QString::fromLatin1(kRecentFileMenu), n);
        e->setCaption(QStringLiteral("RecentFile") + QString::number(n));
        e->setVisible(false);
    }
}

void RunMenuCommand(QWidget* form, MenuEntry* entry) {
    if (!form || !entry) return;
    try {
        if (isMenuNamed(entry, kToolsSubMenu)) {
            if (!ValidateFirst(form)) return;
            try {
                // The host's own run-time entries first; the cash entry is
                // the library's. Each reports what it has to say.
                qint16 index = menuIndexOf(entry);
                host().ClickMenuToolsSubMenu(index, form);
                AdjustCash(index, form);
            } catch (...) {
                // A run-time Tools entry has no failure of its own to report.
            }
            return;
        }
        if (isMenuNamed(entry, kRecentFileMenu)) {
            if (entry->Index() <= 0 || !ValidateFirst(form)) return;
            try {
                OpenRecentFile(entry->Tag());
            } catch (...) {
                // The host reports what goes wrong in opening; a failure
                // before it leaves the transaction as it is.
            }
            return;
        }
        const MenuRow* row = menuRowOf(entry->Name());
        if (!row || !row->command) return;
        const bool validate = row->validate == MenuValidation::Yes || (row->validate == MenuValidation::PageTwo && onPageTwo(form));
        if (validate && !ValidateFirst(form)) return;
        row->command(form, entry);
    } catch (...) {
        // Nothing may leave a menu click unreported.
        ledra::MsgBox(systemErrorText(entry->Name(), currentVbFailure()), vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle::ledra
