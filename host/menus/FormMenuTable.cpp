/*
 * Keeps the menu bars of two windows as rows of plain data and turns a click on an entry into a
 * call by name on the hub. build walks the rows in table order and creates the entries in a
 * window's MenuModel, without storing a command there. click goes the other way: from the entry's
 * name and index, commandOf finds the row in a cached map and composes the arguments, and the hub
 * is called with them. The entry name is thus the one link between the two paths, and renaming a
 * row changes both.
 */
#include "host/menus/FormMenuTable.h"

#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"

#include <QByteArray>
#include <QObject>
#include <map>
#include <vector>

namespace brindle::formmenus {
namespace {

// Chooses the MenuModel call in build. Title and SubMenu both end in addMenu; a Title row has no
// parent. The elements of an Array share one name, so a click needs the index to tell them apart.
enum class Shape { Title, SubMenu, Command, Array };

// What a click (or, for a title, the opening of its menu) calls on the hub.
enum class Call {
    None,       // nothing
    Form,       // member(window)
    NoArgs,     // member()
    IndexForm,  // member(element's index, window)
    FormSet,    // SelectMenu(set number, element's index)
    HoaFB,      // SelectForm(active form, "frmFarHadRiderPF", "")
};

struct MenuRow {
    QString parent;  // "" for a menu title
    QString name;
    QString caption;
    Shape shape;
    bool visible;
    Call call;
    QString member;
    int formSet;
};

// The menu builder needs one of these menus for each set it shows: a sixteenth set would ask for
// mnuFormSet15, which the table does not make, and the build would end with the missing-menu
// message.
constexpr int kFormSets = 15;   // mnuFormSet0 to mnuFormSet14

// Produces the table for one window, parents ahead of their children because build depends on that
// order. The windows share their rows except where the addendum flag swaps a caption, leaves an
// entry out or adds one. A row left out here is also unknown to commandOf for that window.
std::vector<MenuRow> menuRows(Window window) {
    const bool addendum = window == Window::Addendum;
    std::vector<MenuRow> rows;
    const auto add = [&rows](const char* parent, const char* name, const QString& caption, Shape shape,
                             Call call = Call::None, const char* member = "", bool visible = true, int formSet = 0) {
        rows.push_back({QString::fromLatin1(parent), QString::fromLatin1(name), caption, shape, visible, call,
                        QString::fromLatin1(member), formSet});
    };
    // Captions are decoded as UTF-8 because two of them hold º and §, which take more than one
    // byte there; the entry names are plain ASCII.
    const auto text = [](const char* s) { return QString::fromUtf8(s); };
    using S = Shape;
    using C = Call;

    add("", "mnuFile", text("&File"), S::Title, C::Form, "ClickMenuFile");
    add("mnuFile", "mnuFileNew", text("New"), S::Command, C::Form, "ClickMenuFileNew");
    add("mnuFile", "mnuFileOpen", text("Open"), S::Command, C::Form, "ClickMenuFileOpen");
    add("mnuFile", "mnuFileSeparator1", text("-"), S::Array, C::FormSet, "SelectMenu", true, 1);
    add("mnuFile", "mnuFileSave", text("&Save"), S::Command, C::Form, "ClickMenuFileSave");
    add("mnuFile", "mnuFileSaveAs", text("Save As..."), S::Command, C::Form, "ClickMenuFileSaveAs");
    add("mnuFile", "mnuFileSeparator2", text("-"), S::Array, C::FormSet, "SelectMenu", true, 1);
    add("mnuFile", "mnuFileSelectPrinter", text("Select Printer"), S::Command, C::Form, "ClickMenuFileSelectPrinter");
    add("mnuFile", "mnuFilePrint", text("Print"), S::Command, C::Form, "ClickMenuFilePrint");
    add("mnuFile", "mnuFileDevPrint", text("DevPrint"), S::Command, C::Form, "ClickMenuFileDevPrint");
    add("mnuFile", "mnuFileSeparator3", text("-"), S::Array, C::FormSet, "SelectMenu", true, 1);
    add("mnuFile", "mnuFileExit", text("E&xit"), S::Command, C::Form, "ClickMenuFileExit");

    add("", "mnuFormat", text("&Format"), S::Title, C::Form, "ClickMenuFormat");
    add("mnuFormat", "mnuFormatBold", text("&Bold"), S::Command, C::Form, "ClickMenuFormatBold");
    add("mnuFormat", "mnuFormatUnderline", text("&Underline"), S::Command, C::Form, "ClickMenuFormatUnderline");
    add("mnuFormat", "mnuFormatSubMenu", QString(), S::Array, C::FormSet, "SelectMenu", false, 1);

    add("", "mnuSelectForm", text("&Select Form"), S::Title);
    add("mnuSelectForm", "mnuFarBar", text("Far/Bar Forms"), S::SubMenu);
    // No form is named for the first three entries: they stay hidden.
    add("mnuFarBar", "mnuSelectFarBarFront", text("Front of Main Contract"), S::Command, C::Form,
        "ClickMenuSelectFarBarFront",
        false);
    add("mnuFarBar", "mnuSelectFarBarBack", text("Standards on Back"), S::Command, C::Form,
        "ClickMenuSelectFarBarBack",
        false);
    add("mnuFarBar", "mnuSelectFarBarRider", text("Comprehensive Rider"), S::Command, C::Form,
        "ClickMenuSelectFarBarRider",
        false);
    add("mnuFarBar", "mnuFarBarAddendum",
        addendum ? text("Built-In Far Bar Addendum") : text("Built-In User Multi-Page Addendum"), S::Command, C::Form,
        "ClickMenuSelectFarBarAddendum");
    add("mnuFarBar", "mnuGenerateAddendum", text("Generate or Edit Word/WordPerfect Addendum"), S::Command, C::Form,
        "ClickMenuToolsGenerate");
    if (!addendum)
        add("mnuFarBar", "mnuHoaFB", text("Homeowners' Association Disclosure"), S::Command, C::HoaFB, "SelectForm");
    add("mnuSelectForm", "mnuFarRes", text("FAR Residential Forms"), S::SubMenu);
    add("mnuFarRes", "mnuSelectFarResMain", text("Main Residential Form"), S::Command);
    add("mnuFarRes", "mnuSelectFARResRider", text("Comprehensive Rider"), S::Command, C::Form,
        "ClickMenuSelectFarResRider");
    // Makes a hidden sub-menu without a caption and, inside it, one item array per set. For n = 3,
    // mnuFormSet3 holds mnuFormSet3Form with formSet 3, so a click on element 2 becomes
    // SelectMenu(3, 2). The names have to match formSetMenuName and formSetArrayName, by which the
    // menu builder finds these menus to caption and show them.
    for (int n = 0; n < kFormSets; ++n) {
        const QByteArray set = "mnuFormSet" + QByteArray::number(n);
        const QByteArray entries = set + "Form";
        add("mnuSelectForm", set.constData(), QString(), S::SubMenu, C::None, "", false);
        rows.push_back({QString::fromLatin1(set), QString::fromLatin1(entries), QString(), S::Array, true,
                        C::FormSet, QStringLiteral("SelectMenu"), n});
    }
    add("mnuSelectForm", "mnuFormSingle0", text("-"), S::Array, C::IndexForm, "ClickMenuFormSingle0");

    add("", "mnuTools", text("&Tools"), S::Title, C::Form, "ClickMenuTools");
    add("mnuTools", "mnuToolsStrikeout", text("Strikeout"), S::Command, C::Form, "ClickMenuToolsStrikeout");
    add("mnuTools", "mnuToolsInsertSymbol", text("Insert Symbol"), S::SubMenu);
    add("mnuToolsInsertSymbol", "mnuToolsInsertSymbolDegree", text("Insert º (degree symbol)"), S::Command, C::NoArgs,
        "ClickMenuToolsInsertSymbolDegree");
    add("mnuToolsInsertSymbol", "mnuToolsInsertSymbolSection", text("Insert § (section symbol)"), S::Command,
        C::NoArgs, "ClickMenuToolsInsertSymbolSection");
    add("mnuTools", "mnuToolsSetUserPreferences", text("&Set User Preferences"), S::Command, C::Form,
        "ClickMenuToolsSetUserPreferences");
    add("mnuTools", "mnuToolsGenerate", text("&Generate or Edit Addendum"), S::Command, C::Form,
        "ClickMenuToolsGenerate");
    add("mnuTools", "mnuToolsWeb", text("Go to Corvane's &Web Site"), S::Command, C::Form, "ClickMenuToolsWeb");
    // Starts hidden: the menu builder captions and shows element 0 and may load further ones,
    // whose clicks arrive at this one member with their own index.
    add("mnuTools", "mnuToolsSubMenu", QString(), S::Array, C::IndexForm, "ClickMenuToolsSubMenu", false);

    add("", "mnuDevTools", text("&Dev tools"), S::Title);
    add("mnuDevTools", "mnuDevToolsEditBackground", text("Edit Back"), S::Command, C::Form,
        "ClickMenuDevToolsEditBackground");
    add("mnuDevTools", "mnuDevToolsCancelEditBackground", text("Cancel Edit Back"), S::Command, C::Form,
        "ClickMenuDevToolsCancelEditBackground");
    add("mnuDevTools", "mnuCreateFormUntitled", text("Create Form Untitled"), S::Command, C::Form,
        "ClickMenuDevToolsCreateFormUntitledFile");
    add("mnuDevTools", "mnuSaveFactory", text("Save to Factory Default"), S::Command, C::Form,
        "ClickMenuDevToolsSaveToFactoryDefault");
    if (!addendum) {
        add("mnuDevTools", "mnuDevToolsWorkbench", text("Page-Text Workbench"), S::Command, C::Form,
            "ClickMenuDevToolsWorkbench");
    }
    // The designed element is a separator; the entries the menu builder
    // appends go to the developer command, so they work on this window too.
    // The addendum has no handler for them: there they do nothing.
    if (addendum)
        add("mnuDevTools", "mnuDevToolsSubMenu", text("-"), S::Array);
    else
        add("mnuDevTools", "mnuDevToolsSubMenu", text("-"), S::Array, C::IndexForm, "ClickMenuDevToolsSubMenu");

    add("", "mnuHelp", text("&Help"), S::Title);
    add("mnuHelp", "mnuHelpContents", text("Contents"), S::Command, C::Form, "ClickMenuHelpContents");
    add("mnuHelp", "mnuHelpHelpfulTips", text("Helpful Tips"), S::Command, C::Form, "ClickMenuHelpHelpfulTips");
    add("mnuHelp", "mnuHelpContact", text("Contacting Corvane"), S::Command, C::Form, "ClickMenuHelpContact");
    add("mnuHelp", "mnuHelpSeparator0", text("-"), S::Array, C::FormSet, "SelectMenu", true, 1);
    add("mnuHelp", "mnuHelpAbout", text("&About"), S::Command, C::Form, "ClickMenuHelpAbout");
    if (addendum) {
        // Empty slots of the addendum's bar, without commands.
        add("", "mnuMenu", QString(), S::Array, C::None, "", false);
        for (const char* slot : {"mnuX", "mnuY", "mnuZ"}) add("", slot, QString(), S::Title, C::None, "", false);
    }
    return rows;
}

// Keys are lower-cased so that commandOf can match a name in any letter case. emplace keeps the
// first row for a key, so a second row whose name differs in case alone would be built but would
// answer clicks with the first one's command.
std::map<QString, MenuRow> indexRows(Window window) {
    std::map<QString, MenuRow> m;
    for (const MenuRow& r : menuRows(window)) m.emplace(r.name.toLower(), r);
    return m;
}

// The rows by entry name (letter case ignored), built once per window.
const std::map<QString, MenuRow>& rowsByName(Window window) {
    // Both maps are filled on the first call and stay unchanged for the rest of the run, so the
    // row reference commandOf takes from them remains valid.
    static const std::map<QString, MenuRow> main = indexRows(Window::Main);
    static const std::map<QString, MenuRow> addendum = indexRows(Window::Addendum);
    return window == Window::Addendum ? addendum : main;
}

}  // namespace

// Creates the entries in table order and remembers them by exact name, so that later rows can hang
// under them. A parent that comes later in the table, is misspelt or differs in letter case makes
// parents.at throw std::out_of_range; unlike the click lookup, this one is case-sensitive.
void build(MenuModel& model, Window window) {
    std::map<QString, MenuEntry*> parents;
    for (const MenuRow& r : menuRows(window)) {
        MenuEntry* parent = r.parent.isEmpty() ? nullptr : parents.at(r.parent);
        MenuEntry* e = nullptr;
        switch (r.shape) {
        case Shape::Title:
        case Shape::SubMenu: e = model.addMenu(parent, r.name, r.caption, r.visible); break;
        case Shape::Command: e = model.addCommand(parent, r.name, r.caption, r.visible); break;
        case Shape::Array: e = model.addArray(parent, r.name, r.caption, r.visible); break;
        }
        parents[r.name] = e;
    }
}

// The row's call decides the arguments; visibility plays no part, so a hidden entry still has its
// command. An unknown name and a row with Call::None both give nullopt. For the name
// MNUFORMSET3FORM and index 2, the row found is mnuFormSet3Form with set 3, and the answer is
// SelectMenu with 3 and 2.
std::optional<Command> commandOf(Window window, const QString& name, int index, QObject* form, QObject* hub) {
    const auto& rows = rowsByName(window);
    const auto it = rows.find(name.toLower());
    if (it == rows.end()) return std::nullopt;
    const MenuRow& r = it->second;
    switch (r.call) {
    case Call::None: return std::nullopt;
    case Call::Form: return Command{r.member, {QVariant::fromValue(form)}};
    case Call::NoArgs: return Command{r.member, {}};
    case Call::IndexForm: return Command{r.member, {index, QVariant::fromValue(form)}};
    case Call::FormSet: return Command{r.member, {r.formSet, index}};
    case Call::HoaFB: {
        // The active form is read from the hub when the command is composed, not taken from the
        // window passed in. Without a hub the first argument is an empty QVariant, yet the command
        // is still answered.
        const QVariant active = hub ? getOptional(hub, u"pubActiveForm").value : QVariant();
        return Command{r.member, {active, QStringLiteral("frmFarHadRiderPF"), QString()}};
    }
    }
    return std::nullopt;
}

// A null hub or entry, or an entry without a command, ends the click quietly. The arguments keep
// commandOf's order, since they are passed by position.
void click(QObject* hub, MenuEntry* entry, QObject* form, Window window) {
    if (!hub || !entry) return;
    const std::optional<Command> command = commandOf(window, entry->Name(), entry->Index(), form, hub);
    if (!command) return;
    CallArgs args;
    for (const QVariant& a : command->args) args.push_back(CallArg(a));
    callOptional(hub, command->member, args);
}

}  // namespace brindle::formmenus
