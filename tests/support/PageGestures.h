#pragma once
// What a user does with the mouse on a page of a picture-fill form: a press
// and a release (a click, or a drag between two points), and a right click
// that opens a context menu, at points given in twips of the page.
#include "platform/resizer/ScreenFacts.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

namespace brindle::test {

inline QPointF pagePixels(QPointF twips) { return {screen::xPixels(twips.x()), screen::yPixels(twips.y())}; }

// The left button pressed at `from` and released at `to`.
inline void dragOnPage(QWidget* page, QPointF from, QPointF to) {
    const auto send = [page](QEvent::Type type, QPointF twips) {
        const QPointF pixels = pagePixels(twips);
        QMouseEvent e(type, pixels, page->mapToGlobal(pixels), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(page, &e);
    };
    send(QEvent::MouseButtonPress, from);
    send(QEvent::MouseButtonRelease, to);
}

inline void clickOnPage(QWidget* page, QPointF at) { dragOnPage(page, at, at); }

// A right click on `at` (at a point in its own pixels), then the item of the
// menu that opens with that caption; False when no menu opened or it has no
// such item.
inline bool chooseFromContextMenu(QWidget* at, QPoint pixels, const QString& caption) {
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, pixels, at->mapToGlobal(pixels));
    QApplication::sendEvent(at, &menuEvent);
    QMenu* menu = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible()) menu = m;
    if (!menu) return false;
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == caption) chosen = a;
    if (chosen) chosen->trigger();
    menu->close();
    QApplication::processEvents();
    return chosen != nullptr;
}

}  // namespace brindle::test
