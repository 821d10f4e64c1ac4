// The menu builder's plan: which sets and items a window gets, with which
// captions, states, "Hide" marks and records, for every kind of window,
// package, edition and developer mode.
#include "MenuFixtures.h"
#include "host/menus/MenuPlan.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace brindle::test {
namespace {

using menus::MenuOp;
using Kind = MenuOp::Kind;

// Each step becomes one line of text, so a whole plan compares as a string list and a mismatch
// prints readably. The switch has no default: a kind without a case falls through to the empty
// string at the end, which matches no expected step.
QString describe(const MenuOp& o) {
    switch (o.kind) {
    case Kind::HideOptional: return "hideOpt " + o.menu;
    case Kind::DisableAndHide: return "disableHide " + o.menu;
    case Kind::Hide: return "hide " + o.menu;
    case Kind::HideElement: return QStringLiteral("hideElement %1(%2)").arg(o.menu).arg(o.index);
    case Kind::ShowSet: return QStringLiteral("set %1 %2").arg(o.set).arg(o.caption);
    // The suffixes come in a fixed order: disabled, Hide, form name, rec. The expected strings
    // depend on it, as in "item 3.3 FAR older disabled Hide" and "item 3.4 Old F Hide ->frmF rec".
    // A plain item with no form and no record is just its numbers and caption.
    case Kind::Item: {
        QString s = QStringLiteral("item %1.%2 %3").arg(o.set).arg(o.index).arg(o.caption);
        if (!o.enabled) s += " disabled";
        if (o.hideMark) s += " Hide";
        if (!o.formName.isEmpty()) s += " ->" + o.formName;
        if (o.record) s += " rec";
        return s;
    }
    case Kind::ShowElement: return QStringLiteral("show %1(%2) %3").arg(o.menu).arg(o.index).arg(o.caption);
    case Kind::HideStrikeoutIfPicFill: return "picFill " + o.menu;
    case Kind::AppendEntry: return QStringLiteral("append %1 %2").arg(o.menu, o.caption);
    case Kind::LoadPackageEntry: return QStringLiteral("package %1(%2) %3").arg(o.menu).arg(o.index).arg(o.caption);
    case Kind::HideFarMenus: return "hideFar";
    case Kind::Fail: return QStringLiteral("fail %1 %2").arg(o.errorNumber).arg(o.errorDescription);
    }
    return {};
}

QStringList describe(const menus::MenuPlan& plan) {
    QStringList out;
    for (const MenuOp& o : plan.ops) out << describe(o);
    return out;
}

// ---- The table: window kind x package x edition x developer mode ---------

struct PlanCase {
    // allCases fills these four flags by position. All are bool, so reordering them compiles
    // without complaint but swaps their meaning.
    bool main;
    bool showFar;
    bool settlement;
    bool developer;
};

// The FAR flag changes the walk only for a window with its own menus: main with showFar off still
// gets all five sets. In the short walk Residential is skipped without using up a number, so Older
// Forms is set 2 there and set 3 in the full one.
QStringList expectedWalk(bool main, bool showFar) {
    if (!main && !showFar)
        // Only the FAR/BAR sets and the older forms up to their first
        // heading without Far/Bar; no set numbers for the others.
        return {"set 0 Far/Bar Forms",  "item 0.0 Contract A ->frmA rec", "item 0.1 No Form Item",
                "set 1 far/bar riders", "item 1.0 Rider B ->frmB rec",    "set 2 Older Forms",
                "item 2.0 Old D ->frmD rec", "item 2.1 Far/Bar older disabled", "item 2.2 Old E ->frmE rec"};
    // Every set; on the main window the older forms from their first
    // heading without Far/Bar on, and every later item, are marked.
    const QString hide = main ? " Hide" : "";
    // Marking starts at 3.3 because "Far/Bar older" at 3.1 still counts as Far/Bar while a bare
    // "FAR older" does not. From there it carries over into the next set, so 4.0 is marked too.
    return {"set 0 Far/Bar Forms",
            "item 0.0 Contract A ->frmA rec",
            "item 0.1 No Form Item",
            "set 1 far/bar riders",
            "item 1.0 Rider B ->frmB rec",
            "set 2 Residential",
            "item 2.0 Res C ->frmC rec",
            "set 3 Older Forms",
            "item 3.0 Old D ->frmD rec",
            "item 3.1 Far/Bar older disabled",
            "item 3.2 Old E ->frmE rec",
            "item 3.3 FAR older disabled" + hide,
            "item 3.4 Old F" + hide + " ->frmF rec",
            "set 4 Addenda",
            "item 4.0 Addendum G" + hide + " ->frmG rec"};
}

// Builds the expected steps in the order the plan must give them. Developer mode only drops the
// three disableHide steps; the edition decides how the plan ends.
QStringList expectedPlan(const PlanCase& c) {
    QStringList out{"hideOpt mnuFarBar"};
    if (!c.developer) out << "disableHide mnuDevTools" << "disableHide mnuFileDevPrint" << "disableHide mnuFormat";
    out << expectedWalk(c.main, c.showFar);
    out << "show mnuToolsSubMenu(0) Transaction History -- Select/Print Forms Used" << "hideOpt mnuFarRes";
    // The settlement edition stops here, so it gets no package entry and no hideFar even when
    // showFar is off. Its last step takes away the element 0 shown just before, and without
    // developer mode mnuFormat is named twice.
    if (c.settlement) {
        out << "hide mnuToolsGenerate" << "hide mnuToolsStrikeout" << "hide mnuSelectForm" << "hide mnuFormat"
            << "hideElement mnuToolsSubMenu(0)";
        return out;
    }
    out << "picFill mnuToolsStrikeout" << "append mnuToolsSubMenu Clause Library"
        << "append mnuToolsSubMenu Online Mortgage Calculators/Amortization"
        << "append mnuToolsSubMenu Check for Updates" << "append mnuDevToolsSubMenu GenXO Lines"
        << "append mnuToolsSubMenu Spell Check Current Field";
    // The entry offers the package not in use: with showFar on it leads to FAR/BAR only, with it
    // off to FAR.
    out << (c.showFar ? "package mnuToolsSubMenu(90) Access FAR/BAR Only Package"
                      : "package mnuToolsSubMenu(90) Access FAR Package");
    if (!c.showFar) out << "hideFar";
    return out;
}

class MenuPlanTable : public ::testing::TestWithParam<PlanCase> {};

TEST_P(MenuPlanTable, StepsInOrder) {
    const PlanCase c = GetParam();
    // The input holds a bare pointer to the inventory, so this owner has to outlive the PlanMenus
    // call.
    const CollectionPtr inventory = branchInventory();
    menus::MenuBuildInput in;
    in.inventory = inventory.get();
    in.windowName = c.main ? "frmMain" : "frmHud1";
    in.mainWindow = c.main;
    in.showFar = c.showFar;
    in.settlementEdition = c.settlement;
    in.developerMode = c.developer;
    EXPECT_EQ(describe(menus::PlanMenus(in)), expectedPlan(c));
}

// Two values for each of four flags make 16 cases, with developer changing fastest.
std::vector<PlanCase> allCases() {
    std::vector<PlanCase> out;
    for (bool main : {true, false})
        for (bool showFar : {true, false})
            for (bool settlement : {true, false})
                for (bool developer : {true, false}) out.push_back({main, showFar, settlement, developer});
    return out;
}

// Each flag adds its own word, giving names such as MainFarOffContractsUser. Test names must be
// unique within the suite, so a new flag in PlanCase needs a word here as well.
INSTANTIATE_TEST_SUITE_P(AllWindows, MenuPlanTable, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<PlanCase>& info) {
                             const PlanCase& c = info.param;
                             return std::string(c.main ? "Main" : "OwnMenus") + (c.showFar ? "FarOn" : "FarOff") +
                                    (c.settlement ? "Settlement" : "Contracts") + (c.developer ? "Dev" : "User");
                         });

// ---- Records ---------------------------------------------------------------

TEST(MenuPlanRecords, CarrySetItemFormAndCaptionsIntoTheCollectionOfTheWindowsKind) {
    const CollectionPtr inventory = branchInventory();
    for (bool main : {true, false}) {
        menus::MenuBuildInput in;
        in.inventory = inventory.get();
        in.mainWindow = main;
        in.showFar = true;
        QStringList records;
        // Looping over the member itself keeps a plan returned by value alive until the loop ends.
        for (const MenuOp& o : menus::PlanMenus(in).ops) {
            if (!o.record) continue;
            EXPECT_EQ(o.recordToMDI, main);
            const clsMenuItem& r = *o.record;
            EXPECT_FALSE(r.UniqueFormName);
            // The last call fills %3 to %5 in a single pass, so a percent sign in a caption can't
            // be taken for a placeholder.
            records << QStringLiteral("%1.%2 %3 [%4] %5").arg(r.FormSet).arg(r.IndexNo).arg(r.formname,
                                                                                           r.FormSetCaption, r.FormTitle);
        }
        // Items without a form (0.1) and headings (3.1, 3.3) leave no record, yet the others keep
        // their menu index: Older Forms gives 3.0, 3.2 and 3.4.
        EXPECT_EQ(records, (QStringList{"0.0 frmA [Far/Bar Forms] Contract A", "1.0 frmB [far/bar riders] Rider B",
                                        "2.0 frmC [Residential] Res C", "3.0 frmD [Older Forms] Old D",
                                        "3.2 frmE [Older Forms] Old E", "3.4 frmF [Older Forms] Old F",
                                        "4.0 frmG [Addenda] Addendum G"}));
    }
}

TEST(MenuPlanRecords, NoneWhenTheWindowsCollectionWasFilled) {
    const CollectionPtr inventory = branchInventory();
    struct Case {
        // The two empty flags are opposite in every row, so a plan that looked at the other kind's
        // collection would get each row wrong.
        bool main, mdiEmpty, nonMdiEmpty, expectRecords;
    } cases[] = {
        {true, false, true, false},
        {true, true, false, true},
        {false, true, false, false},
        {false, false, true, true},
    };
    for (const Case& c : cases) {
        menus::MenuBuildInput in;
        in.inventory = inventory.get();
        in.mainWindow = c.main;
        in.recordsMDIEmpty = c.mdiEmpty;
        in.recordsNonMDIEmpty = c.nonMdiEmpty;
        int records = 0, items = 0;
        for (const MenuOp& o : menus::PlanMenus(in).ops) {
            if (o.kind == Kind::Item) ++items;
            if (o.record) ++records;
        }
        // Items are still planned when records are not; without this check an empty plan would
        // pass the rows that expect no records.
        EXPECT_GT(items, 0);
        EXPECT_EQ(records > 0, c.expectRecords) << c.main << c.mdiEmpty << c.nonMdiEmpty;
    }
}

// ---- Early ends --------------------------------------------------------------

TEST(MenuPlanEnds, GroupWindowOnlyLosesTheFarBarMenu) {
    const CollectionPtr inventory = branchInventory();
    menus::MenuBuildInput in;
    in.inventory = inventory.get();
    // The window name alone ends the build, right after the first step and before any set is
    // walked.
    in.windowName = "frmGroupB";
    in.settlementEdition = false;
    EXPECT_EQ(describe(menus::PlanMenus(in)), QStringList{"hideOpt mnuFarBar"});
}

TEST(MenuPlanEnds, CaptionedItemAheadOfTheFirstSetEndsTheBuild) {
    const CollectionPtr inventory = earlyItemInventory();
    menus::MenuBuildInput in;
    in.inventory = inventory.get();
    in.mainWindow = true;
    in.settlementEdition = false;
    // Developer mode leaves out the disableHide steps, so only the first hide comes before the
    // failure.
    in.developerMode = true;
    const QStringList plan = describe(menus::PlanMenus(in));
    // The failure is a step of the plan, not an exception: earlier steps stay and nothing follows
    // it.
    EXPECT_EQ(plan, (QStringList{"hideOpt mnuFarBar", "fail 9 " + QString::fromLatin1(menus::ItemBeforeSetDescription)}));
}

}  // namespace
}  // namespace brindle::test

#include "moc_MenuFixtures.cpp"
