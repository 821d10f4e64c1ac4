#include "platform/ui/ModalStaysUp.h"

#include "platform/ui/XServer.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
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

class ModalStaysUp final : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    // Once the minimising has run its course: the window manager's state
    // first, then ours.
    void bringBackLater(QWindow* window) {
        if (!modalOnScreen(window) || !minimised(window)) return;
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
        m_returning.insert(window);
    }

    // The window manager records an icon in the window's WM_STATE, at times
    // only after the window has left the screen: the change is the sure sign.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || !message) return false;
        const quint32 window = xserver::wmStateChanged(message);
        if (window == 0) return false;
        for (QWindow* top : QGuiApplication::topLevelWindows())
            if (top->handle() && static_cast<quint32>(top->winId()) == window) bringBackLater(top);
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange && event->type() != QEvent::Expose) return false;
        QWindow* window = screenWindowOf(watched);
        if (!window) return false;
        if (!window->isVisible()) m_returning.remove(window);
        if (window->isExposed() && m_returning.remove(window)) keyboardToReturned(window);
        bringBackLater(window);
        return false;
    }

private:
    // Back on the screen, the window takes the keyboard it had. Its own
    // request went out before it was back and carries an old time, which the
    // X server ignores once the keyboard moved meanwhile (twm leaves it with
    // the window the modal one blocks): it is given with the server's time,
    // unless the user went to another program's window.
    static void keyboardToReturned(QWindow* window) {
        if (!xserver::onX() || !modalOnScreen(window)) return;
        const quint32 own = static_cast<quint32>(window->winId());
        const quint32 now = xserver::keyboardWindow();
        if (now == own) return;
        bool ours = now == 0 || now == 1 || now == xserver::rootWindow();
        for (QWindow* top : QGuiApplication::topLevelWindows())
            ours = ours || (top->handle() && static_cast<quint32>(top->winId()) == now);
        if (ours) xserver::giveKeyboard(own);
    }

    QSet<QWindow*> m_returning;
};

}  // namespace

void install() {
    static QPointer<ModalStaysUp> installed;
    if (installed || !qApp) return;
    installed = new ModalStaysUp(qApp);
    qApp->installEventFilter(installed);
    qApp->installNativeEventFilter(installed);
}

}  // namespace brindle::modalstaysup
