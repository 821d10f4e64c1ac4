#pragma once
// What a box or window shown modally does to the window under it on a
// desktop with a window manager: it takes the activation, and the window
// gets it back only after the answer was acted on, so the focus the answer
// put back shows a moment later. Tests that answer boxes without showing
// them call this from their answer.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace brindle::test {

inline void yieldActivation() {
    QPointer<QWidget> window = QApplication::activeWindow();
    QApplication::setActiveWindow(nullptr);
    QTimer::singleShot(0, qApp, [window] {
        if (window) QApplication::setActiveWindow(window);
    });
}

}  // namespace brindle::test
