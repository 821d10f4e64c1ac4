// The menu builder on real menus: the main window's and own-menu windows'
// menus after a build, a second build, the failures and the run-time Tools
// entries.
#include "MenuFixtures.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/menus/MenuBuilder.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <gtest/gtest.h>

namespace brindle::test {
namespace {

class MenuBuilderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SettlementEdition = false;
        // The indexes are program-wide, so they are cleared here; a value found after a build was
        // then set in the same test.
        MenuIndexes() = RunTimeMenuIndexes{};
        hub.setIsExe(true);
        hub.setShowFar(true);
        hub.setInForms(branchInventory());
    }
    void TearDown() override {
        delete main.data();
        SettlementEdition = true;
    }

    // The window is made on first use, so a test can change the hub beforehand. Once the window is
    // deleted the QPointer is null, and the next call stores the factory again and creates another
    // window.
    MainWindowStandIn* mainWindow() {
        if (!main) {
            hub.storeMainWindow([this]() -> QWidget* { return new MainWindowStandIn; });
            main = static_cast<MainWindowStandIn*>(hub.frmMainForm());
        }
        return main;
    }
    MenuModel* mainMenus() { return mainWindow()->menus(); }

    // Captions of the Tools menu's run-time entries as the menu shows them.
    QStringList toolsEntriesShown() {
        QStringList out;
        // Reads the actions of the real QMenu instead of the model, so both the order and the
        // visibility are those the user gets. The elements of the array share one object name.
        for (QAction* a : mainMenus()->entry("mnuTools")->menu()->actions())
            if (a->objectName() == "mnuToolsSubMenu" && a->isVisible()) out << a->text();
        return out;
    }

    FormSubs hub;
    QPointer<MainWindowStandIn> main;
};

TEST_F(MenuBuilderTest, ContractsBuildOfTheMainWindow) {
    QuillonMod::ManageMenus(hub, mainWindow());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    MenuModel* m = mainMenus();

    // Form sets and their items; set menus no record reaches stay hidden.
    EXPECT_TRUE(m->entry("mnuFormSet3")->Visible());
    // Sets are numbered from 0 in inventory order, and the stray record ahead of the first one
    // takes no number. Older Forms is therefore set 3, Addenda is set 4, and set 5 is the first
    // without a record.
    EXPECT_EQ(m->entry("mnuFormSet3")->Caption(), "Older Forms");
    EXPECT_FALSE(m->entry("mnuFormSet5")->Visible());
    // Three forms and two headings: headings take up an element of the array like the forms do.
    EXPECT_EQ(m->Count("mnuFormSet3Form"), 5);
    EXPECT_FALSE(m->element("mnuFormSet3Form", 1)->Enabled());   // a heading
    EXPECT_TRUE(m->element("mnuFormSet0Form", 1)->Enabled());    // an item without a form
    EXPECT_TRUE(m->element("mnuFormSet3Form", 4)->Tag().contains("Hide"));
    EXPECT_FALSE(m->element("mnuFormSet3Form", 2)->Tag().contains("Hide"));
    // The seven are frmA to frmG. The stray record, the item without a form name, frmIgnored,
    // which has no caption, and the headings leave no record.
    EXPECT_EQ(hub.MenuItemsMDI()->Count(), 7);
    EXPECT_EQ(hub.MenuItemsNonMDI()->Count(), 0);

    // Developer menus disabled and hidden; the design-time FAR sub-menus hidden.
    for (const char* name : {"mnuDevTools", "mnuFileDevPrint", "mnuFormat"}) {
        EXPECT_FALSE(m->entry(name)->Visible()) << name;
        EXPECT_FALSE(m->entry(name)->Enabled()) << name;
    }
    EXPECT_FALSE(m->entry("mnuFarBar")->Visible());
    EXPECT_FALSE(m->entry("mnuFarRes")->Visible());

    // Run-time entries in index order, their indexes program-wide.
    EXPECT_EQ(toolsEntriesShown(),
              (QStringList{"Transaction History -- Select/Print Forms Used", "Clause Library",
                           "Online Mortgage Calculators/Amortization", "Check for Updates",
                           "Spell Check Current Field", "Access FAR/BAR Only Package"}));
    const RunTimeMenuIndexes& ix = MenuIndexes();
    // The first five Tools entries have indexes 0 to 4 and the package entry has 90, so the array
    // has a gap and code must not take Count for the next free index. GenXOIndex is 1 again
    // because it counts in the developer array.
    EXPECT_EQ((std::vector<int>{ix.ClauseLibIndex, ix.CalculatorsIndex, ix.UpdatesIndex, ix.SpellFieldIndex,
                                ix.PackageIndex, ix.GenXOIndex}),
              (std::vector<int>{1, 2, 3, 4, 90, 1}));
    EXPECT_EQ(m->element("mnuDevToolsSubMenu", 1)->Caption(), "GenXO Lines");
}

TEST_F(MenuBuilderTest, SecondBuildRefreshesSetCaptionsAndStopsSilently) {
    QuillonMod::ManageMenus(hub, mainWindow());
    MenuModel* m = mainMenus();
    const int tools = m->Count("mnuToolsSubMenu");
    // Changed captions act as markers: one that is put back shows the second build reached that
    // set, one that stays shows it did not.
    m->entry("mnuFormSet0")->setCaption("changed");
    m->entry("mnuFormSet1")->setCaption("changed");

    QuillonMod::ManageMenus(hub, mainWindow());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    EXPECT_EQ(m->entry("mnuFormSet0")->Caption(), "Far/Bar Forms");
    // The build stopped at item 1 of set 0, which exists.
    EXPECT_EQ(m->entry("mnuFormSet1")->Caption(), "changed");
    // Stopping early also means that no record is added a second time and that the Tools entries
    // are not loaded again.
    EXPECT_EQ(hub.MenuItemsMDI()->Count(), 7);
    EXPECT_EQ(m->Count("mnuToolsSubMenu"), tools);
    EXPECT_EQ(m->Count("mnuFormSet0Form"), 2);
}

TEST_F(MenuBuilderTest, SecondOwnMenuWindowGetsTheSameSetsButNoRecords) {
    hub.setShowFar(false);
    OwnMenuWindow first("frmHud1"), second("frmHud1P2");
    QuillonMod::ManageMenus(hub, &first);
    const int records = hub.MenuItemsNonMDI()->Count();
    // With the package off, four of the seven records remain: Res C, Old F and Addendum G belong
    // to the FAR package.
    EXPECT_EQ(records, 4);
    // Cleared between the two builds, so the indexes checked at the end can only come from the
    // second one.
    MenuIndexes() = RunTimeMenuIndexes{};
    QuillonMod::ManageMenus(hub, &second);
    // Windows with their own menus share one record collection. The first build fills it, and the
    // second window gets its menus without adding to it.
    EXPECT_EQ(hub.MenuItemsNonMDI()->Count(), records);
    EXPECT_EQ(hub.MenuItemsMDI()->Count(), 0);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(second.model->entry(QStringLiteral("mnuFormSet%1").arg(s))->Caption(),
                  first.model->entry(QStringLiteral("mnuFormSet%1").arg(s))->Caption());
    // Every contracts-edition build sets the indexes again.
    EXPECT_EQ(MenuIndexes().SpellFieldIndex, 4);
    EXPECT_EQ(MenuIndexes().GenXOIndex, 1);
}

TEST_F(MenuBuilderTest, FailuresEndTheBuildWithTheMessageAndNoToolsEntries) {
    struct Case {
        const char* what;
        // Set menus count from 0. The main window has 15, up to mnuFormSet14, so the 16th set asks
        // for mnuFormSet15; a statement window has 8, so the 9th set asks for mnuFormSet8.
        CollectionPtr inventory;
        bool onMain;
        QString message;
    } cases[] = {
        {"item ahead of the first set", earlyItemInventory(), true,
         "System Error [MMM] 9 " + QString::fromLatin1(menus::ItemBeforeSetDescription) + " Line: 5"},
        {"16th set on the main window", manySetsInventory(16), true,
         "System Error [MMM] 730 Control 'mnuFormSet15' not found Line: 5"},
        {"9th set on a statement form", manySetsInventory(9), false,
         "System Error [MMM] 730 Control 'mnuFormSet8' not found Line: 5"},
    };
    for (const Case& c : cases) {
        scriptedUi().clear();
        // The records of the previous main window are dropped as well, so the build of a new one
        // starts as a first build.
        hub.setMenuItemsMDI(nullptr);
        hub.setInForms(c.inventory);
        OwnMenuWindow statement("frmHud1");
        // On the main window the comma expression deletes the old window first, which empties the
        // QPointer, and mainMenus then creates a new one. Menus filled by an earlier round would
        // otherwise change where the build stops.
        MenuModel* m = c.onMain ? (delete main.data(), mainMenus()) : statement.model;
        QuillonMod::ManageMenus(hub, c.onMain ? static_cast<QWidget*>(mainWindow()) : &statement);

        const QList<UiCall> boxes = scriptedUi().boxes();
        // An ASSERT, because the lines below read boxes[0].
        ASSERT_EQ(boxes.size(), 1) << c.what;
        EXPECT_EQ(boxes[0].prompt, c.message) << c.what;
        EXPECT_EQ(boxes[0].style, vbOKOnly);
        EXPECT_EQ(boxes[0].title, applicationTitle());
        // Only the design-time element 0 is left, still without a caption: the run-time entries
        // are added after the form sets, so a failure there leaves them out.
        EXPECT_EQ(m->Count("mnuToolsSubMenu"), 1) << c.what;
        EXPECT_EQ(m->element("mnuToolsSubMenu", 0)->Caption(), "") << c.what;
    }
}

TEST_F(MenuBuilderTest, AWindowWithoutMenusIsLeftAloneWithoutAMessage) {
    scriptedUi().clear();
    QWidget plain;
    // The name is one that windows with menus use in these tests, so it is the lack of a menu
    // model that makes the builder leave this one alone.
    plain.setObjectName(QStringLiteral("frmHud1"));
    QuillonMod::ManageMenus(hub, &plain);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    EXPECT_EQ(MenuModel::of(&plain), nullptr);
}

TEST_F(MenuBuilderTest, SettlementEditionKeepsOnlyItsOwnMenus) {
    SettlementEdition = true;
    // With setIsExe(true) the developer menus would be hidden anyway. In this mode mnuDevTools
    // stays, so it is the edition that hides mnuFormat.
    hub.setIsExe(false);   // developer mode: the developer menus stay
    QuillonMod::ManageMenus(hub, mainWindow());
    MenuModel* m = mainMenus();
    for (const char* name : {"mnuToolsGenerate", "mnuToolsStrikeout", "mnuSelectForm", "mnuFormat"})
        EXPECT_FALSE(m->entry(name)->Visible()) << name;
    EXPECT_TRUE(m->entry("mnuDevTools")->Visible());
    EXPECT_FALSE(m->element("mnuToolsSubMenu", 0)->Visible());
    // A count of 1 is the design-time element alone; this edition loads no run-time entries and
    // leaves the indexes as SetUp cleared them.
    EXPECT_EQ(m->Count("mnuToolsSubMenu"), 1);
    EXPECT_EQ(m->Count("mnuDevToolsSubMenu"), 1);
    EXPECT_EQ(MenuIndexes().PackageIndex, 0);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(MenuBuilderTest, PictureFillFormLosesStrikeout) {
    for (bool picFill : {true, false}) {
        // Both rounds use the same window name and the same menus, so only the PicFillForm
        // property can account for the difference.
        PicFillWindow window(picFill);
        QuillonMod::ManageMenus(hub, &window);
        EXPECT_EQ(window.model->entry("mnuToolsStrikeout")->Visible(), !picFill);
    }
    // A window without the member is no picture-fill form.
    OwnMenuWindow plain("frmHud1");
    QuillonMod::ManageMenus(hub, &plain);
    EXPECT_TRUE(plain.model->entry("mnuToolsStrikeout")->Visible());
}

}  // namespace
}  // namespace brindle::test
