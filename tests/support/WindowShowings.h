#pragma once
// The program's windows as the window manager meets them while a test
// runs: each plain window (not a dialog, menu or tool tip) shown or hidden,
// and the windows on the screen. A window that is shown and hidden before
// the manager has answered for it may be left on the screen outside the
// manager's care (twm), so switches that happen many times a second must
// not show or hide windows at all.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QWidget>

namespace brindle::test {

inline bool plainWindow(const QWidget* w) { return w->isWindow() && w->windowType() == Qt::Window; }

// The plain windows on the screen, by name.
inline QStringList windowsOnScreen() {
    QStringList out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (plainWindow(w) && w->isVisible()) out << w->objectName();
    return out;
}

// Notes "show <name>" and "hide <name>" for each plain window shown or
// hidden while it lives.
class WindowShowings final : public QObject {
public:
    WindowShowings() { qApp->installEventFilter(this); }
    ~WindowShowings() override { qApp->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if ((t == QEvent::Show || t == QEvent::Hide) && watched->isWidgetType() &&
            plainWindow(static_cast<QWidget*>(watched)))
            seen << (t == QEvent::Show ? QStringLiteral("show ") : QStringLiteral("hide ")) + watched->objectName();
        return false;
    }
};

}  // namespace brindle::test
