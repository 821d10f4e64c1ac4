#pragma once
// The menu builder's plan for one window: what the build does to the
// window's menus, step by step, worked out from the form inventory, the
// kind of window, the edition, the FAR package switch, developer mode and
// which record collections were already filled. The plan needs no window;
// MenuBuilder.h carries it out on a window's menus, in order, stopping where
// the window cannot follow it.
#include "host/data/InventoryRecordTypes.h"
#include "host/menus/clsMenuItem.h"
#include "platform/core/Collection.h"

#include <QString>
#include <memory>
#include <vector>

namespace brindle::menus {

// Names and captions the build uses.
inline constexpr char FarBarSubMenu[] = "mnuFarBar";
inline constexpr char FarResSubMenu[] = "mnuFarRes";
inline constexpr char ToolsSubMenu[] = "mnuToolsSubMenu";
inline constexpr char DevToolsSubMenu[] = "mnuDevToolsSubMenu";
inline constexpr char GroupWindowName[] = "frmGroupB";
inline constexpr char HideMark[] = "Hide";
inline constexpr char HistoryCaption[] = "Transaction History -- Select/Print Forms Used";
inline constexpr int PackageElement = 90;

// "mnuFormSet3" and its item array "mnuFormSet3Form".
QString formSetMenuName(int set);
QString formSetArrayName(int set);

// Without regard to letter case, the text holds "Far/Bar".
bool containsFarBar(const QString& text);
// In capitals the text is "OLDER FORMS".
bool namesOlderForms(const QString& text);

struct MenuBuildInput {
    // The inventory records (DataItem) in order; nullptr is an empty one.
    const Collection* inventory = nullptr;
    QString windowName;
    bool mainWindow = false;          // the multiple-document main window
    bool settlementEdition = true;
    bool showFar = false;             // the FAR package switch
    bool developerMode = false;
    bool recordsMDIEmpty = true;      // MenuItemsMDI held no record when the build began
    bool recordsNonMDIEmpty = true;   // MenuItemsNonMDI held no record when the build began
};

// Which program-wide index an appended entry's index goes to.
enum class IndexSlot { None, ClauseLib, Calculators, Updates, GenXO, SpellField };

struct MenuOp {
    enum class Kind {
        HideOptional,            // `menu` hidden; a failure is ignored
        DisableAndHide,          // `menu`: Enabled false, then Visible false
        Hide,                    // `menu` hidden
        HideElement,             // element `index` of array `menu` hidden
        ShowSet,                 // formSetMenuName(set): Caption := caption, Visible
        Item,                    // element `index` of formSetArrayName(set), see below
        ShowElement,             // element `index` of array `menu`: Caption := caption, Visible
        HideStrikeoutIfPicFill,  // the window's PicFillForm True: mnuToolsStrikeout hidden; failures ignored
        AppendEntry,             // array `menu` gains element Count(): Visible, Caption; its index to `slot`
        LoadPackageEntry,        // element `index` of array `menu` loaded, Visible, Caption
        HideFarMenus,            // the hub's HideFarMenus
        Fail,                    // the build ends with the system-error message
    };

    Kind kind = Kind::Hide;
    int step = 0;        // the build's step, shown by a failure
    QString menu;
    int index = 0;
    int set = -1;
    QString caption;
    // Item: loaded first when index > 0; "Hide" appended to its Tag when
    // hideMark; enabled unless a category heading; formName stored on the
    // element (a heading stores ""); then `record` added to the collection
    // of the window's kind when there is one.
    bool enabled = true;
    bool hideMark = false;
    bool heading = false;
    QString formName;
    std::shared_ptr<clsMenuItem> record;
    bool recordToMDI = false;
    IndexSlot slot = IndexSlot::None;
    // Fail.
    int errorNumber = 0;
    QString errorDescription;
};

struct MenuPlan {
    std::vector<MenuOp> ops;
};

// Errors of a build that the window or the inventory cause.
// A menu the window lacks (a set beyond the window's last set menu among them).
inline constexpr int MissingMenuError = 730;
QString missingMenuDescription(const QString& name);
// An item record ahead of the first set record.
inline constexpr int ItemBeforeSetError = 9;
inline constexpr char ItemBeforeSetDescription[] =
    "Subscript out of range: the form inventory lists a form before its first form set";

MenuPlan PlanMenus(const MenuBuildInput& input);

}  // namespace brindle::menus
