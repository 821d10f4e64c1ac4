#include "platform/resizer/FillScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace brindle::screen {

void maximizeFillingScreen(QWidget* window) {
    if (!window) return;
    QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen && !(window->windowState() & Qt::WindowMaximized)) window->setGeometry(screen->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

}  // namespace brindle::screen
