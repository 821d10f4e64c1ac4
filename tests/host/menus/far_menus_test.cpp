// The FAR package's menus on the main window, the application title and
// the edition codes.
#include "MenuFixtures.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/data/Inventory.h"
#include "host/menus/FarMenus.h"
#include "host/menus/MenuBuilder.h"
#include "platform/settings/PerUserSettings.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QPointer>
#include <gtest/gtest.h>

namespace brindle::test {
namespace {

// There are two ways to qualify. A tag containing Hide, in exactly that case, is enough whatever
// the name or caption. Otherwise the name must be mnuFormSet followed by digits and the caption
// must mention neither Far/Bar nor older forms, and there case does not matter.
TEST(FarPackageMenu, Qualification) {
    struct Case {
        const char* name;
        const char* caption;
        const char* tag;
        bool qualifies;
    } cases[] = {
        {"mnuFormSet3", "Residential", "", true},
        {"mnuFormSet14", "Residential", "", true},
        {"MNUFORMSET7", "Commercial", "", true},
        {"mnuFormSet3", "Far/Bar Forms", "", false},
        {"mnuFormSet3", "FAR/BAR riders", "", false},
        {"mnuFormSet3", "older forms", "", false},
        {"mnuFormSet3", "Some OLDER FORMS too", "", false},
        {"mnuFormSet3Form", "Residential", "", false},   // an item array, not a set
        {"mnuFormSet", "Residential", "", false},
        {"mnuFormSet3Form", "Far/Bar contract", "Hide", true},
        {"mnuToolsWeb", "Web", "xHidex", true},
        {"mnuFormSet3Form", "Res C", "hide", false},     // the mark is case-exact
    };
    for (const Case& c : cases)
        EXPECT_EQ(menus::IsFarPackageMenu(c.name, c.caption, c.tag), c.qualifies) << c.name << " " << c.caption;
}

class FarMenusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The edition is a global that TearDown leaves at true, so a test of the contracts menus
        // has to switch it off first.
        SettlementEdition = false;
        hub.setIsExe(true);
        hub.setInForms(branchInventory());
        // The factory has to be stored before frmMainForm is asked for the window. The cast on the
        // next line is unchecked and holds only while this lambda returns a MainWindowStandIn.
        hub.storeMainWindow([this]() -> QWidget* { return new MainWindowStandIn; });
        main = static_cast<MainWindowStandIn*>(hub.frmMainForm());
    }
    void TearDown() override {
        // The window goes while the hub is still alive. The QPointer is null if the window has
        // already been destroyed, and deleting null does nothing.
        delete main.data();
        // Edition, local info and application title outlive the fixture, so they are set to fixed
        // values here; otherwise a later test would start with whatever the last case left.
        SettlementEdition = true;
        SetMyLocalInfo(nullptr);
        setApplicationTitle(QStringLiteral("Corvane Brindle"));
    }

    bool shown(const char* name) { return main->menus()->entry(name)->Visible(); }
    bool shown(const char* array, int index) { return main->menus()->element(array, index)->Visible(); }

    // What the FAR package owns on the main window of the branch inventory:
    // the plain sets and the marked older forms.
    void expectFarMenus(bool visible) {
        EXPECT_EQ(shown("mnuFormSet2"), visible);   // Residential
        EXPECT_EQ(shown("mnuFormSet4"), visible);   // Addenda
        // Set 3 holds Old D, Far/Bar older, Old E, FAR older and Old F as elements 0 to 4.
        // Elements 3 and 4 are the heading without Far/Bar and the form below it, so they come and
        // go with the package.
        EXPECT_EQ(shown("mnuFormSet3Form", 3), visible);
        EXPECT_EQ(shown("mnuFormSet3Form", 4), visible);
        EXPECT_EQ(shown("mnuFormSet4Form", 0), visible);
    }
    void expectFarBarMenusShown() {
        EXPECT_TRUE(shown("mnuFormSet0"));
        EXPECT_TRUE(shown("mnuFormSet1"));
        EXPECT_TRUE(shown("mnuFormSet3"));
        // Old E stands under the Far/Bar older heading, so it must stay when the two elements
        // after it are hidden.
        EXPECT_TRUE(shown("mnuFormSet3Form", 2));
    }

    FormSubs hub;
    QPointer<MainWindowStandIn> main;
};

TEST_F(FarMenusTest, BuildWithoutThePackageHidesItsMenus) {
    // No HideFarMenus call follows: with the flag off, the build itself has to hide the package's
    // menus.
    hub.setShowFar(false);
    QuillonMod::ManageMenus(hub, main);
    expectFarMenus(false);
    expectFarBarMenusShown();
    hub.UnHideFarMenus();
    expectFarMenus(true);
}

TEST_F(FarMenusTest, EveryMenuAnyPassHidesShowsAgain) {
    hub.UnHideFarMenus();   // before any pass: nothing to show
    hub.setShowFar(true);
    QuillonMod::ManageMenus(hub, main);
    expectFarMenus(true);

    hub.HideFarMenus();                                           // package off
    expectFarMenus(false);
    hub.UnHideFarMenus();                                         // on
    // The first pass left this set alone because its caption was far/bar riders. With the new
    // caption it qualifies, so the second pass hides it too, and the last UnHideFarMenus has to
    // bring back this set along with those hidden before.
    main->menus()->entry("mnuFormSet1")->setCaption("Commercial");   // a set that is FAR-only now
    hub.HideFarMenus();                                           // off
    EXPECT_FALSE(shown("mnuFormSet1"));
    expectFarMenus(false);
    hub.UnHideFarMenus();                                         // on
    expectFarMenus(true);
    EXPECT_TRUE(shown("mnuFormSet1"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(FarMenusTest, ApplicationTitles) {
    struct Case {
        const char* given;
        bool settlement, farBarFar, showFar;
        const char* title;
        bool showFarAfter;
    } cases[] = {
        {"My Own Title", true, false, true, "My Own Title", true},
        {"My Own Title", false, true, true, "My Own Title", true},
        {"", true, true, true, "Corvane Brindle", false},
        {"", false, true, true, "Corvane's FAR Real Estate Forms", true},
        {"", false, true, false, "Corvane's FAR/BAR Real Estate Forms", false},
        {"", false, false, true, "Corvane's FAR/BAR Contract for Sale", true},
    };
    // A given title wins over the edition and both flags and leaves ShowFar as it was. Without one
    // the settlement edition decides first and turns ShowFar off; in the contracts edition
    // farBarFar and showFar pick among the remaining titles.
    for (const Case& c : cases) {
        SettlementEdition = c.settlement;
        hub.setFarBarFar(c.farBarFar);
        // The flag must be set before the next call, which reads it and may clear it. Setter and
        // title method differ only in the case of their first letter.
        hub.setShowFar(c.showFar);
        hub.SetShowFar(QString::fromUtf8(c.given));
        EXPECT_EQ(hub.MyAppTitle(), c.title);
        EXPECT_EQ(applicationTitle(), c.title);
        EXPECT_EQ(hub.ShowFar(), c.showFarAfter) << c.title;
    }
}

TEST_F(FarMenusTest, NewTitleServesMessageBoxesAndSettings) {
    hub.setFarBarFar(true);
    hub.setShowFar(false);
    hub.SetShowFar(QString());
    const QString title = "Corvane's FAR/BAR Real Estate Forms";
    MsgBox("hello");
    EXPECT_EQ(scriptedUi().boxes().last().title, title);

    SaveSetting(hub.MyAppTitle(), "Options", "FirstTime", "0");
    EXPECT_EQ(GetSetting(title, "Options", "FirstTime", "1"), "0");
    // The value was saved under the other title, so this lookup falls back to its default of 1:
    // settings are kept apart by title.
    EXPECT_EQ(GetSetting("Corvane's FAR Real Estate Forms", "Options", "FirstTime", "1"), "1");
    EXPECT_TRUE(QFileInfo::exists(PerUserSettings::instance().iniFile(title)));
}

TEST_F(FarMenusTest, EditionCodes) {
    struct Case {
        const char* localId;
        bool settlement, showFar;
        const char* code;
    } cases[] = {
        {"MARBURY", true, false, "MARBURY"}, {"MARBURY", false, true, "MARBURY"}, {"", true, true, "BRND"},
        {"", false, true, "FARC"},           {"", false, false, "FBLY"},
    };
    // A local program ID is returned as it is in both editions. The other rows choose by edition
    // first and by ShowFar only in the contracts edition, whereas MyProgramName follows the
    // edition alone.
    for (const Case& c : cases) {
        auto info = std::make_shared<clsLocalInfo>();
        info->setProgramID(QString::fromUtf8(c.localId));
        SetMyLocalInfo(info);
        SettlementEdition = c.settlement;
        hub.setShowFar(c.showFar);
        EXPECT_EQ(hub.ProgramID(), c.code);
        EXPECT_EQ(hub.MyProgramName(), c.settlement ? "HUD" : "");
    }
}

}  // namespace
}  // namespace brindle::test
