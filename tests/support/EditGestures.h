#pragma once
// What a user does to a text box: a key pressed and released, Paste from
// its context menu, and a drop of text.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace brindle::test {

// The key pressed and released on `to`.
inline void pressKey(QWidget* to, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(to, &release);
}

// A click into the box where the keys go, unless the keyboard is there.
inline void clickIntoUnlessFocused(QWidget* target) {
    if (QApplication::focusWidget() != target) QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    QApplication::processEvents();
}

// Opens the context menu of `at` (an area box's menu is its viewport's) and
// chooses its Paste.
inline void pasteFromContextMenu(QWidget* at) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(at)) at = area->viewport();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), at->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(at, &menuEvent);
    QMenu* menu = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible()) menu = m;
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QLatin1String("&Paste"))) paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    QApplication::processEvents();
}

// Drops the text at the end of `at`, on the part of it that takes drops.
inline void dropText(QWidget* at, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(at)) at = combo->lineEdit();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(at)) at = area->viewport();
    const QPoint end(at->width() - 3, at->height() - 3);
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enterEvent(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(at, &enterEvent);
    QDropEvent drop(QPointF(end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(at, &drop);
}

}  // namespace brindle::test
