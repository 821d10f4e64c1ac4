// The Edit > Find menu of the page-text windows: prepared, enabled only on
// a rich-text box, and opening the find dialog on the focused box.
#include "TextToolsFixtures.h"

#include "host/fields/RichTextBox.h"
#include "host/texttools/clsMenu.h"
#include "host/windows/SmallDialogs.h"
#include "host/windows/frmFinder.h"
#include "platform/core/VbError.h"
#include "platform/menu/MenuModel.h"

#include <QApplication>
#include <QMenuBar>

namespace brindle::test {
namespace {

class FindMenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* menus = new MenuModel(new QMenuBar(&form), &form);
        edit = menus->addMenuArray(nullptr, "mnuEdit", "&Edit", false);
        menus->addArray(edit, "mnuFind", "Find...");
        menus->Load("mnuFind", 1);
        page = new RichTextBox(&form);
        page->setObjectName("RichTextBox1");
        line = form.addText("txtName");
        form.show();
        QApplication::setActiveWindow(&form);
    }
    void TearDown() override {
        smalldialogs::setModalRunner({});
        UiTest::TearDown();
    }
    static void focus(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
    }
    MenuEntry* find(int index) { return MenuModel::of(&form)->element("mnuFind", index); }

    ToolForm form{QStringLiteral("frmPageText")};
    MenuEntry* edit = nullptr;
    RichTextBox* page = nullptr;
    QLineEdit* line = nullptr;
    clsMenu menu;
};

TEST_F(FindMenuTest, PreparingShowsEditAndCaptionsFind) {
    menu.PreProcessMenu(&form);
    EXPECT_TRUE(edit->Visible());
    EXPECT_EQ(find(0)->Caption(), "&Find");
    EXPECT_EQ(find(1)->Caption(), "Find...");   // only the designed element
}

TEST_F(FindMenuTest, FindIsEnabledOnlyWhileARichTextBoxHasTheFocus) {
    focus(page);
    menu.MenuFindVisible(&form);
    EXPECT_TRUE(find(0)->Enabled());
    EXPECT_TRUE(find(1)->Enabled());
    focus(line);
    menu.MenuFindVisible(&form);
    EXPECT_FALSE(find(0)->Enabled());
    EXPECT_FALSE(find(1)->Enabled());
    focus(page);
    menu.MenuFindVisible(&form);
    EXPECT_TRUE(find(1)->Enabled());
}

TEST_F(FindMenuTest, TheFirstItemOpensTheFinderOnTheFocusedBox) {
    focus(page);
    QObject* searched = nullptr;
    int shown = 0;
    smalldialogs::setModalRunner([&](QDialog& d) {
        auto& finder = dynamic_cast<frmFinder&>(d);
        ++shown;
        searched = finder.target();
        finder.CancelButton_Click();
    });
    menu.MenuFindClicked(1, &form);
    EXPECT_EQ(shown, 0);
    menu.MenuFindClicked(0, &form);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(searched, page);
}

TEST(FindMenuErrors, AWindowWithoutTheMenusFails) {
    QWidget bare;
    clsMenu menu;
    EXPECT_THROW(menu.PreProcessMenu(&bare), VbError);
    EXPECT_THROW(menu.MenuFindVisible(&bare), VbError);
    QWidget withOther;
    auto* menus = new MenuModel(new QMenuBar(&withOther), &withOther);
    menus->addMenu(nullptr, "mnuFile", "&File");
    EXPECT_THROW(menu.MenuFindVisible(&withOther), VbError);
}

}  // namespace
}  // namespace brindle::test
