// Form-set menu clicks: which form a click switches to, the message when
// there is none, the field guard, and Help > About.
#include "MenuFixtures.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/menus/MenuBuilder.h"
#include "host/menus/MenuServices.h"
#include "platform/controls/ActiveControl.h"
#include "support/TestEnv.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

namespace brindle::test {
namespace {

const QString kNoForm =
    "Error: the form you selected could not be loaded; Try again. If that does not work then please reinstall this "
    "software.\r\nError:  Error Number: 0 Line: 4";

class SelectMenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SettlementEdition = false;
        hub.setIsExe(true);
        hub.setShowFar(true);
        hub.setInForms(branchInventory());
        hub.setPubActiveForm(&plainForm);
        menus::setFormSwitch([this](FormSubs&, QWidget* oldForm, const QString& name, const QString& caption) {
            switches << QStringLiteral("%1 -> %2 \"%3\"").arg(oldForm ? oldForm->objectName() : "Nothing", name,
                                                              caption);
        });
    }
    void TearDown() override {
        menus::setFormSwitch(nullptr);
        delete main.data();
        SettlementEdition = true;
    }

    MainWindowStandIn* mainWindow() {
        hub.storeMainWindow([this]() -> QWidget* { return new MainWindowStandIn; });
        main = static_cast<MainWindowStandIn*>(hub.frmMainForm());
        return main;
    }
    QStringList boxTexts() {
        QStringList out;
        for (const UiCall& b : scriptedUi().boxes()) out << b.prompt;
        return out;
    }

    FormSubs hub;
    QWidget plainForm;   // no active field: the guard lets every command go on
    QPointer<MainWindowStandIn> main;
    QStringList switches;
};

TEST_F(SelectMenuTest, MainWindowItemsSwitchToTheirForms) {
    plainForm.setObjectName("frmFarBarFront");
    QuillonMod::ManageMenus(hub, mainWindow());
    struct Case {
        int set, index;
        const char* form;   // "" = the message
    } cases[] = {
        {0, 0, "frmA"}, {3, 2, "frmE"}, {3, 4, "frmF"},
        {0, 1, ""},   // an item without a form
        {3, 1, ""},   // a heading
        {9, 0, ""},   // no such item, no record
    };
    for (const Case& c : cases) {
        switches.clear();
        scriptedUi().clear();
        hub.SelectMenu(static_cast<qint16>(c.set), static_cast<qint16>(c.index));
        if (*c.form) {
            EXPECT_EQ(switches, QStringList{QStringLiteral("frmFarBarFront -> %1 \"\"").arg(c.form)});
            EXPECT_TRUE(scriptedUi().boxes().isEmpty());
        } else {
            EXPECT_TRUE(switches.isEmpty()) << c.set << "." << c.index;
            ASSERT_EQ(scriptedUi().boxes().size(), 1);
            EXPECT_EQ(scriptedUi().boxes()[0].prompt, kNoForm);
            EXPECT_EQ(scriptedUi().boxes()[0].style, vbExclamation);
            EXPECT_EQ(scriptedUi().boxes()[0].title, "Error");
        }
    }
}

TEST_F(SelectMenuTest, RecordsServeAWindowWithoutBuiltItemsByTheActiveFormsKind) {
    QWidget carrier;   // carries the menus, none of them built
    hub.setFMainForm(&carrier);
    const auto record = [](const char* form) {
        auto r = std::make_shared<clsMenuItem>();
        r->FormSet = 0;
        r->IndexNo = 1;
        r->formname = form;
        return r;
    };
    hub.MenuItemsMDI()->Add(record("frmFromMain"));
    hub.MenuItemsNonMDI()->Add(record("frmFromOwnMenus"));

    QMdiArea area;
    auto* child = new QWidget;
    child->setObjectName("frmChild");
    area.addSubWindow(child);
    hub.setPubActiveForm(child);
    hub.SelectMenu(0, 1);
    plainForm.setObjectName("frmAlone");
    hub.setPubActiveForm(&plainForm);
    hub.SelectMenu(0, 1);
    EXPECT_EQ(switches, (QStringList{"frmChild -> frmFromMain \"\"", "frmAlone -> frmFromOwnMenus \"\""}));

    // After the package switch emptied them, no record: the message.
    hub.setMenuItemsNonMDI(nullptr);
    hub.SelectMenu(0, 1);
    EXPECT_EQ(boxTexts(), QStringList{kNoForm});
}

TEST_F(SelectMenuTest, OlderWindowsItemOpensTheFormItShowsAfterRecordsWereMadeAgain) {
    // Window A was built without the FAR package: its set 2 is Older Forms.
    hub.setShowFar(false);
    OwnMenuWindow older("frmHud1");
    QuillonMod::ManageMenus(hub, &older);
    // The package switch empties the records; window B, built with the
    // package, makes them again: its set 2 is Residential.
    hub.setShowFar(true);
    hub.setMenuItemsNonMDI(nullptr);
    OwnMenuWindow newer("frmHud1P2");
    QuillonMod::ManageMenus(hub, &newer);

    older.setObjectName("frmOlder");
    hub.setPubActiveForm(&older);
    hub.setFMainForm(&older);
    hub.SelectMenu(2, 0);
    hub.setPubActiveForm(&newer);
    hub.setFMainForm(&newer);
    hub.SelectMenu(2, 0);
    EXPECT_EQ(switches, (QStringList{"frmOlder -> frmD \"\"", "frmHud1P2 -> frmC \"\""}));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(SelectMenuTest, RefusingFieldStopsTheSwitch) {
    QuillonMod::ManageMenus(hub, mainWindow());
    for (bool refuse : {true, false}) {
        switches.clear();
        FieldForm form(refuse);
        ASSERT_EQ(vbctl::activeControl(&form), form.field);
        hub.setPubActiveForm(&form);
        hub.SelectMenu(0, 0);
        EXPECT_EQ(form.validations, 1);
        EXPECT_EQ(switches.size(), refuse ? 0 : 1);
        EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    }
}

TEST_F(SelectMenuTest, SeparatorDoesNothing) {
    hub.ClickMenuFormSingle0(0, mainWindow());
    EXPECT_TRUE(switches.isEmpty());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// Help > About validates the active field first. The guard belongs in
// FormSubs::ClickMenuHelpAbout (host/hub/InfoWindowMembers.cpp); enable
// this test once it is there.
TEST_F(SelectMenuTest, AboutShowsOnceUnlessTheFieldRefuses) {
    QStringList shown;
    FormSubs::setInfoWindowHandler([&shown](const QString& member, QWidget*) { shown << member; });
    for (bool refuse : {true, false}) {
        FieldForm form(refuse);
        hub.setPubActiveForm(&form);
        hub.ClickMenuHelpAbout(&form);
    }
    FormSubs::setInfoWindowHandler(nullptr);
    EXPECT_EQ(shown, QStringList{"ClickMenuHelpAbout"});
}

}  // namespace
}  // namespace brindle::test
