// A click on a Select Form item of the main window (contracts edition)
// makes that form the active one, filled from the transaction data.
#include "SwitchFixtures.h"

#include "host/menus/MenuPlan.h"
#include "host/shell/frmMain.h"
#include "platform/menu/MenuModel.h"

#include <QAction>

namespace brindle {
namespace {

using test::FullForm;

// Drives one form switch from end to end. The inventory gives the real menu builder its items, a
// first switch to frmStart brings up the main window with them, and triggering the second item
// must make frmPlain the active form. The transaction record has to be in DataCol before the
// click, because the form takes its field from there while it is being switched to.
class SelectFormFromMenuTest : public test::SwitchTest {};

TEST_F(SelectFormFromMenuTest, ClickingASelectFormItemShowsThatFormWithItsFields) {
    useEdition(false);
    formswitch::setMenuBuilder({});   // the program's own menu builder
    hub->setIsExe(true);
    hub->setShowFar(true);
    auto inventory = std::make_shared<Collection>();
    const auto add = [&inventory](const char* type, const char* name, const char* index) {
        auto item = std::make_shared<DataItem>();
        item->DataType = type;
        item->DataName = name;
        item->DataIndex = index;
        inventory->Add(item);
    };
    add("FormSet", "Far/Bar Forms", "");
    add("frmStart", "HUD", "Start Form");
    add("frmPlain", "HUD", "Plain Contract");
    hub->setInForms(inventory);
    QPointer<frmMain> main;
    hub->storeMainWindow([&]() -> QWidget* { return main = new frmMain(hub.get()); });

    auto record = std::make_shared<DataItem>();
    record->DataType = "frmPlain";
    record->DataName = "txtBuyer";
    record->DataValue = "Carol Buyer";
    // The key joins the form name and the field name, so frmPlain and txtBuyer give
    // frmPlaintxtBuyer.
    hub->DataCol()->Add(record, "frmPlaintxtBuyer");
    library->frmStartObject()->setProperty("MDIChild", true);
    library->frmPlainObject()->setProperty("MDIChild", true);
    qobject_cast<FullForm*>(library->frmPlainObject())->loadsFromCol = true;

    QWidget* old = nullptr;
    // The maker given to storeMainWindow has run by the time this returns, so main is set and can
    // be asked for its menu.
    select(old, "frmStart");
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmStart");
    ASSERT_NE(main, nullptr);
    // The items count from 0 in inventory order: 0 is frmStart, 1 is frmPlain.
    MenuEntry* item = MenuModel::of(main)->element(menus::formSetArrayName(0), 1);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->action(), nullptr);

    item->action()->trigger();

    auto* plain = qobject_cast<FullForm*>(hub->pubActiveForm());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->objectName(), "frmPlain");
    EXPECT_TRUE(plain->isVisible());
    EXPECT_EQ(plain->txtBuyer->text(), "Carol Buyer");
    EXPECT_EQ(hub->fMainForm(), main.data());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
    delete main.data();
}

}  // namespace
}  // namespace brindle
