#include "platform/ui/ModalStaysUp.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace brindle::modalstaysup {
namespace {

// The window on the screen behind an event's receiver: the receiver itself
// when it is one, else the native window of a top-level widget. The window
// manager's minimising reaches the window; the widget may not hear of it.
QWindow* screenWindowOf(QObject* receiver) {
    if (auto* window = qobject_cast<QWindow*>(receiver)) return window;
    if (!receiver->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(receiver);
    return widget->isWindow() ? widget->windowHandle() : nullptr;
}

bool modalOnScreen(const QWindow* window) {
    return window && window->isTopLevel() && window->isVisible() && window->modality() != Qt::NonModal;
}

// Minimised: so the window says, or the window manager took it off the
// screen while the program still shows it (openbox iconifies a dialog
// without the state reaching it).
bool minimised(const QWindow* window) {
    return (window->windowStates() & Qt::WindowMinimized) ||
           (!window->isExposed() && QGuiApplication::platformName() == QLatin1String("xcb"));
}

class ModalStaysUp final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange && event->type() != QEvent::Expose) return false;
        QWindow* window = screenWindowOf(watched);
        if (!modalOnScreen(window) || !minimised(window)) return false;
        // Once the minimising has run its course: the window manager's
        // state first, then ours.
        const QPointer<QWindow> guard(window);
        QTimer::singleShot(0, this, [guard] {
            if (!modalOnScreen(guard) || !minimised(guard)) return;
            // Minimised in our own state first: leaving that state maps the
            // window again, which brings it back from the window manager.
            guard->setWindowStates(guard->windowStates() | Qt::WindowMinimized);
            guard->setWindowStates(guard->windowStates() & ~Qt::WindowMinimized);
            guard->raise();
            guard->requestActivate();
        });
        return false;
    }
};

}  // namespace

void install() {
    static QPointer<ModalStaysUp> installed;
    if (installed || !qApp) return;
    installed = new ModalStaysUp(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace brindle::modalstaysup
