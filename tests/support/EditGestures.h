#pragma once
// What a user does to a text box: a key pressed and released, a command of
// its context menu (Paste, Undo), and a drop of text.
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
// chooses its entry whose caption starts with `caption` ("&Paste", "&Undo").
inline void chooseFromContextMenu(QWidget* at, const QString& caption) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(at)) at = area->viewport();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), at->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(at, &menuEvent);
    QMenu* menu = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible()) menu = m;
    ASSERT_NE(menu, nullptr);
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(caption)) chosen = a;
    ASSERT_NE(chosen, nullptr) << caption.toStdString();
    chosen->trigger();
    menu->close();
    QApplication::processEvents();
}

// Opens the context menu of `at` and chooses its Paste.
inline void pasteFromContextMenu(QWidget* at) { chooseFromContextMenu(at, QStringLiteral("&Paste")); }

// Drops the text on `at` at `where` (in its own coordinates; the part of it
// that takes drops): what the drop came to, IgnoreAction when it was refused.
inline Qt::DropAction dropTextAt(QWidget* at, const QString& text, QPoint where) {
    if (auto* combo = qobject_cast<QComboBox*>(at)) at = combo->lineEdit();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(at)) at = area->viewport();
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enterEvent(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(at, &enterEvent);
    QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(at, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// Drops the text at the end of `at`, on the part of it that takes drops.
inline void dropText(QWidget* at, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(at)) at = combo->lineEdit();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(at)) at = area->viewport();
    dropTextAt(at, text, QPoint(at->width() - 3, at->height() - 3));
}

}  // namespace brindle::test
