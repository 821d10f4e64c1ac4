#pragma once
// A command of a window's menus chosen as a user chooses it: by keys (the
// top menu's Alt key, Down to each item, Right into a sub-menu, Enter) or
// by the mouse (the top menu's title on the bar on show clicked, then each
// item down to the command). A command standing on the bar itself (no
// drop-down) is chosen by its own Alt key or by a click on it on the bar.
// The keys go to the window in front as a user's do, to its open menu, else
// to what it has focused.
#include "platform/menu/MenuModel.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

namespace brindle::test {

inline void keyAtFront(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* front = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                       : QApplication::activeWindow();
    if (!front) return;
    if (QApplication::activePopupWidget())
        QTest::keyClick(front, key, modifiers);
    else if (front->windowHandle())
        QTest::keyClick(front->windowHandle(), key, modifiers);
    QApplication::processEvents();
}

// The menu bar of the window in front that shows `action`; nullptr when none.
inline QMenuBar* barShowing(const QAction* action) {
    for (QObject* o : action->associatedObjects())
        if (auto* b = qobject_cast<QMenuBar*>(o); b && b->isVisible()) return b;
    return nullptr;
}

// The menus from the bar down to the command.
inline QList<MenuEntry*> menuChain(MenuEntry* entry) {
    QList<MenuEntry*> chain;
    for (MenuEntry* e = entry; e; e = e->parentEntry()) chain.prepend(e);
    return chain;
}

// The action that stands for an entry in the menu above it.
inline QAction* menuItemAction(MenuEntry* entry) {
    return entry->menu() ? entry->menu()->menuAction() : entry->action();
}

// True when the command was reached and chosen; the menus opened are
// closed again when it was not. A command standing on the bar itself is
// chosen by its Alt key alone.
inline bool chooseByKeys(MenuEntry* entry) {
    const QList<MenuEntry*> chain = menuChain(entry);
    // One entry: a command on the bar; more: a drop-down down to the command.
    if (chain.isEmpty() || (chain.size() == 1) == (chain.first()->menu() != nullptr)) return false;
    const QKeySequence letter = QKeySequence::mnemonic(chain.first()->Caption());
    if (letter.isEmpty()) return false;
    keyAtFront(Qt::Key(letter[0].key()), Qt::AltModifier);
    for (int i = 1; i < chain.size(); ++i) {
        QMenu* menu = chain.at(i - 1)->menu();
        QAction* next = menuItemAction(chain.at(i));
        for (int down = 0; down <= menu->actions().size() && menu->activeAction() != next; ++down)
            keyAtFront(Qt::Key_Down);
        if (QApplication::activePopupWidget() != menu || menu->activeAction() != next) {
            while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
            return false;
        }
        keyAtFront(i + 1 < chain.size() ? Qt::Key_Right : Qt::Key_Return);
    }
    return true;
}

inline bool chooseByMouse(MenuEntry* entry) {
    const QList<MenuEntry*> chain = menuChain(entry);
    // One entry: a command on the bar; more: a drop-down down to the command.
    if (chain.isEmpty() || (chain.size() == 1) == (chain.first()->menu() != nullptr)) return false;
    QAction* top = menuItemAction(chain.first());
    QMenuBar* bar = barShowing(top);
    if (!bar) return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QApplication::processEvents();
    for (int i = 1; i < chain.size(); ++i) {
        QMenu* menu = chain.at(i - 1)->menu();
        if (QApplication::activePopupWidget() != menu) {
            while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
            return false;
        }
        QAction* next = menuItemAction(chain.at(i));
        QTest::mouseMove(menu, menu->actionGeometry(next).center());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(next).center());
        if (QMenu* sub = chain.at(i)->menu())
            QTest::qWaitFor([sub] { return QApplication::activePopupWidget() == sub; }, 2000);
    }
    QApplication::processEvents();
    return true;
}

}  // namespace brindle::test
