// The menu model: entries by name, menu arrays loaded and unloaded at run
// time in index order, and which entries can be clicked.
#include "platform/core/VbError.h"
#include "platform/menu/MenuModel.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

using namespace brindle;

namespace {

class MenuModelTest : public ::testing::Test {
protected:
    MenuModelTest() : model(new MenuModel(&bar, &window)) {
        file = model->addMenu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("&File"));
        open = model->addCommand(file, QStringLiteral("mnuFileOpen"), QStringLiteral("Open"));
        sep = model->addArray(file, QStringLiteral("mnuFileSeparator1"), QStringLiteral("-"));
        model->addCommand(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"));
        tools = model->addArray(file, QStringLiteral("mnuToolsSubMenu"), QString(), false);
    }

    // The captions of the File menu's visible actions, separators as "-".
    QStringList shown() const {
        QStringList out;
        for (QAction* a : file->menu()->actions())
            if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

    int vbErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    }

    QWidget window;
    QMenuBar bar;
    MenuModel* model;
    MenuEntry* file;
    MenuEntry* open;
    MenuEntry* sep;
    MenuEntry* tools;
};

TEST_F(MenuModelTest, ArraysLoadInIndexOrderAndUnload) {
    EXPECT_EQ(MenuModel::of(&window), model);
    EXPECT_EQ(model->find(QStringLiteral("MNUFILEOPEN")), open);   // names ignore letter case

    for (int i : {2, 1, 5}) {
        MenuEntry* e = model->Load(QStringLiteral("mnuFileSeparator1"), i);
        EXPECT_EQ(e->Caption(), QStringLiteral("-"));   // taken from the lowest element
        e->setCaption(QStringLiteral("Form %1").arg(i));
    }
    EXPECT_EQ(shown(), (QStringList{"Open", "-", "Form 1", "Form 2", "Form 5", "E&xit"}));
    EXPECT_EQ(model->Count(QStringLiteral("mnuFileSeparator1")), 4);
    EXPECT_EQ(model->UBound(QStringLiteral("mnuFileSeparator1")), 5);

    EXPECT_EQ(vbErrorOf([&] { model->Load(QStringLiteral("mnuFileSeparator1"), 2); }), 360);
    EXPECT_EQ(vbErrorOf([&] { model->Unload(QStringLiteral("mnuFileSeparator1"), 0); }), 362);
    EXPECT_EQ(vbErrorOf([&] { model->Unload(QStringLiteral("mnuFileSeparator1"), 3); }), 340);
    EXPECT_EQ(vbErrorOf([&] { model->findElement(QStringLiteral("mnuFileSeparator1"), 3); }), 340);
    EXPECT_EQ(vbErrorOf([&] { model->Load(QStringLiteral("mnuNothing"), 1); }), 438);

    model->Unload(QStringLiteral("mnuFileSeparator1"), 2);
    EXPECT_EQ(shown(), (QStringList{"Open", "-", "Form 1", "Form 5", "E&xit"}));
    EXPECT_EQ(model->element(QStringLiteral("mnuFileSeparator1"), 2), nullptr);
    // Loaded again, it returns to its place.
    model->Load(QStringLiteral("mnuFileSeparator1"), 2)->setCaption(QStringLiteral("Again"));
    EXPECT_EQ(shown(), (QStringList{"Open", "-", "Form 1", "Again", "Form 5", "E&xit"}));
}

// A separator is drawn as a line alone: a separator action with a text is
// drawn as a section heading, which showed its "-".
TEST_F(MenuModelTest, ASeparatorDrawsAsALineWithoutItsDash) {
    EXPECT_EQ(sep->Caption(), QStringLiteral("-"));
    EXPECT_TRUE(sep->action()->isSeparator());
    EXPECT_EQ(sep->action()->text(), QString());
    // The same entry given a caption is a command that shows it.
    sep->setCaption(QStringLiteral("Recent"));
    EXPECT_FALSE(sep->action()->isSeparator());
    EXPECT_EQ(sep->action()->text(), QStringLiteral("Recent"));
    sep->setCaption(QStringLiteral("-"));
    EXPECT_TRUE(sep->action()->isSeparator());
    EXPECT_EQ(sep->action()->text(), QString());
}

TEST_F(MenuModelTest, OnlyReachableCommandsClick) {
    QSignalSpy clicks(model, &MenuModel::Click);
    sep->action()->trigger();     // a separator
    tools->action()->trigger();   // hidden
    open->setEnabled(false);
    open->action()->trigger();    // disabled
    EXPECT_EQ(clicks.count(), 0);

    open->setEnabled(true);
    open->setChecked(true);
    open->action()->trigger();
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<MenuEntry*>(), open);
    // The click leaves the tick to the program.
    EXPECT_TRUE(open->action()->isChecked());

    MenuEntry* loaded = model->Load(QStringLiteral("mnuToolsSubMenu"), 90);
    loaded->setVisible(true);
    loaded->setCaption(QStringLiteral("Access FAR Package"));
    loaded->action()->trigger();
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(1).at(0).value<MenuEntry*>()->Index(), 90);

    // Opening a menu is a click of its title.
    emit file->menu()->aboutToShow();
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks.at(2).at(0).value<MenuEntry*>(), file);
}

// A menu array whose designed element is a menu of its own: found as an
// element, it holds its entries and opens as any menu does.
TEST_F(MenuModelTest, AMenuArrayHoldsItsOwnEntries) {
    MenuEntry* view = model->addMenuArray(nullptr, QStringLiteral("mnuView"), QStringLiteral("View"));
    MenuEntry* toolbar = model->addCommand(view, QStringLiteral("mnuViewToolbar"), QStringLiteral("ToolBar"));
    EXPECT_EQ(model->findElement(QStringLiteral("mnuView"), 0), view);
    EXPECT_EQ(vbErrorOf([&] { model->find(QStringLiteral("mnuView")); }), 343);  // an array is reached by its elements
    EXPECT_EQ(model->Count(QStringLiteral("mnuView")), 1);
    EXPECT_EQ(toolbar->parentEntry(), view);
    EXPECT_EQ(view->menu()->actions(), QList<QAction*>{toolbar->action()});
    EXPECT_TRUE(bar.actions().contains(view->action()));

    QSignalSpy clicks(model, &MenuModel::Click);
    emit view->menu()->aboutToShow();
    toolbar->action()->trigger();
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(0).at(0).value<MenuEntry*>(), view);
    EXPECT_EQ(clicks.at(1).at(0).value<MenuEntry*>(), toolbar);
}

}  // namespace
