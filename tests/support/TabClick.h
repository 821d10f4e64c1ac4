#pragma once
// A tab clicked as the user clicks it: on a strip too narrow for all its
// tabs, its scroll buttons are pressed first until the tab is in sight.
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace brindle::test {

// The point of tab `index` (from 0) to click, the strip scrolled to it.
inline QPoint tabInSight(QTabBar* strip, int index) {
    // Qt's own scroll arrows of the strip.
    QToolButton* left = strip->findChild<QToolButton*>(QStringLiteral("ScrollLeftButton"));
    QToolButton* right = strip->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
    for (int guard = 0; guard < 2 * strip->count(); ++guard) {
        QRect room = strip->rect();
        if (left && left->isVisible()) room.setRight(std::min(left->x(), right ? right->x() : left->x()) - 1);
        const QRect tab = strip->tabRect(index);
        if (room.contains(tab)) break;
        QToolButton* arrow = tab.left() < room.left() ? left : right;
        if (!arrow || !arrow->isVisible() || !arrow->isEnabled()) break;
        QTest::mouseClick(arrow, Qt::LeftButton);
        QApplication::processEvents();
    }
    return strip->tabRect(index).center();
}

inline void clickTabOf(QTabBar* strip, int index) {
    QTest::mouseClick(strip, Qt::LeftButton, {}, tabInSight(strip, index));
    QApplication::processEvents();
}

}  // namespace brindle::test
