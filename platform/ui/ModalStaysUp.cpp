#include "platform/ui/ModalStaysUp.h"

#include "platform/ui/XServer.h"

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

// Minimised: so the window says, or the window manager keeps it as an icon
// while the program still shows it (openbox iconifies a dialog without the
// state reaching it). A window off the screen for a moment is no icon:
// twm takes every window off the screen as it puts its frame round it, and
// a box taken for minimised then was shown again after the user had closed
// it, the keyboard going to no window.
bool minimised(const QWindow* window) {
    return (window->windowStates() & Qt::WindowMinimized) ||
           (!window->isExposed() && xserver::iconic(static_cast<quint32>(window->winId())));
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
