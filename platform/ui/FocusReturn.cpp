#include "platform/ui/FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace brindle::focusreturn {
namespace {

bool passingWindow(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen;
}

// Dialogs and windows shown modally; not the windows a form switch hides
// and shows, which hand the keyboard on themselves.
bool returnsFocus(const QWidget* window) {
    if (!window->isWindow() || passingWindow(window)) return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Dialog || type == Qt::Sheet || window->windowModality() != Qt::NonModal;
}

class FocusReturn final : public QObject {
public:
    using QObject::QObject;

    // The window the keyboard belongs to: the active one, else the one
    // that had it last and has not gone, else the one it is being handed
    // back to, else the window shown last (the program's first window, not
    // yet given the keyboard when the start has something to say). Between
    // a dialog that closes and the next box (a Save As refused after its
    // dialog) no window is active on X until the window manager acts, and
    // some (twm) never do.
    QWidget* inUse(const QWidget* except = nullptr) const {
        QWidget* active = QApplication::activeWindow();
        if (active && active != except && active->isVisible()) return active;
        for (const QPointer<QWidget>& w : {m_lastActive, m_handedBack, m_lastShown})
            if (w && w != except && w->isVisible()) return w;
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::WindowActivate && type != QEvent::Show && type != QEvent::Hide) return false;
        if (!watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (type == QEvent::WindowActivate) {
            if (window->isWindow() && !passingWindow(window)) m_lastActive = window;
            return false;
        }
        if (type == QEvent::Show) {
            if (!window->isWindow() || passingWindow(window)) return false;
            if (returnsFocus(window)) {
                if (QWidget* back = inUse(window)) m_inUse.insert(window, back);
            }
            m_lastShown = window;
            return false;
        }
        if (!returnsFocus(window)) return false;
        const QPointer<QWidget> back = m_inUse.take(window);
        if (!back) return false;
        m_handedBack = back;
        if (m_lastActive == window) m_lastActive = back;
        // Checked once the closing has run its course: a manager that hands
        // the keyboard back has done so by then, or at least a window of
        // the program is active.
        QTimer::singleShot(0, this, [back] {
            if (!back || !back->isVisible()) return;
            const QWidget* active = QApplication::activeWindow();
            if (active && active->isVisible()) return;
            back->activateWindow();
        });
        return false;
    }

private:
    QHash<QObject*, QPointer<QWidget>> m_inUse;
    QPointer<QWidget> m_lastActive;
    QPointer<QWidget> m_handedBack;
    QPointer<QWidget> m_lastShown;
};

const char* const kName = "brindleFocusReturn";

FocusReturn* installed() {
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<FocusReturn*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void install() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installed()) return;
    auto* watcher = new FocusReturn(app);
    watcher->setObjectName(QString::fromLatin1(kName));
    app->installEventFilter(watcher);
}

QWidget* windowInUse() {
    if (const FocusReturn* watcher = installed()) return watcher->inUse();
    return QApplication::activeWindow();
}

}  // namespace brindle::focusreturn
