#include "platform/ui/FocusReturn.h"

#include "platform/ui/XServer.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

// The X keyboard as the server keeps it. When the window with the keyboard
// goes, the server moves the keyboard to the window it lay in (under twm its
// frame, which goes too: then to no window at all), at the server's own
// time; a request that carries an earlier time, as the program's own
// request to give the keyboard back does (it carries the time of the last
// event the program had), is then ignored. twm does not hand the keyboard on
// itself, so under load a box closed now and then left every key going
// nowhere until a click. The keyboard left with no window, or with the window
// that went, is given back with the server's time.
void keyboardBackOnX(QWidget* back, quint32 gone) {
    if (!back || !back->isVisible() || !xserver::onX()) return;
    const QWindow* handle = back->windowHandle();
    if (!handle || !handle->isExposed()) return;   // a window off the screen cannot have the keyboard
    const quint32 target = xserver::windowOf(back);
    const quint32 now = xserver::keyboardWindow();
    if (target == 0 || now == target) return;
    const bool adrift = now == 0 || now == 1 /* the pointer's window */ || now == xserver::rootWindow() ||
                        (gone != 0 && (now == gone || now == xserver::parentOf(gone)));
    if (adrift) xserver::giveKeyboard(target);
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

    // The box of the bar's window the keyboard left for the bar or its
    // menus; nullptr when it has gone, hides or takes no keys now.
    QWidget* boxBefore(const QMenuBar* bar) const {
        QWidget* before = m_beforeMenuBar.data();
        if (!before || before->window() != bar->window() || !before->isVisible() || !before->isEnabled()) return nullptr;
        return before;
    }

    // Remembers the box the keyboard left for the menu bar (Alt). A menu
    // left by Escape hands the keyboard from its popup to the bar, which
    // stays in use for the next Alt: that is no box of the window, and the
    // box from before is still the one to give back.
    void focusChanged(QWidget* old, QWidget* now) {
        if (!now || !old || qobject_cast<QMenuBar*>(old) || passingWindow(old->window())) return;
        // Alt+letter opens the menu at once: the keyboard goes from the box
        // to the menu, and to the bar only when Escape closes the menu.
        if (qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now->window())) m_beforeMenuBar = old;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress) return escapeLeavesTheMenus(watched, static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusIn) {
            menuBarGivesBack(watched, static_cast<QFocusEvent*>(event));
            return false;
        }
        if (type != QEvent::WindowActivate && type != QEvent::Show && type != QEvent::Hide) return false;
        if (!watched->isWidgetType()) return false;
        if (type == QEvent::Hide && qobject_cast<QMenu*>(watched)) {
            QTimer::singleShot(0, this, [this] { idleBarGivesBack(); });
            return false;
        }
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
        const quint32 gone = xserver::windowOf(window);
        m_handedBack = back;
        if (m_lastActive == window) m_lastActive = back;
        // Handed back at once, as the dialog goes: the window manager takes
        // its time (or never acts), and keys typed meanwhile went to no
        // window, or to a box of a window that had not its field back yet.
        // A window the user went to while the dialog was open keeps the
        // keyboard.
        const QWidget* active = QApplication::activeWindow();
        if (!active || active == window || !active->isVisible()) handBack(back);
        keyboardBackOnX(back, gone);
        // Checked again once the closing has run its course: a manager that
        // hands the keyboard back has done so by then, or at least a window
        // of the program is active.
        QTimer::singleShot(0, this, [back, gone] {
            if (!back || !back->isVisible()) return;
            const QWidget* active = QApplication::activeWindow();
            if (!active || !active->isVisible()) back->activateWindow();
            keyboardBackOnX(back, gone);
        });
        return false;
    }

private:
    // The bar whose menu `menu` is, while it is open from that bar's title
    // (a title may be an action of its own that carries the menu).
    static QMenuBar* barOpening(const QMenu* menu) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || passingWindow(window)) continue;
            for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
                const QAction* title = bar->activeAction();
                if (title && title->menu() == menu && bar->isVisible()) return bar;
            }
        }
        return nullptr;
    }

    // Escape in a menu of the bar, opened by its Alt key or by a click on
    // its title, closes it and leaves the menus, as desktop programs do:
    // the keyboard is back in the box it came from. Qt closes the menu and
    // keeps the bar holding the keyboard for arrows and Alt keys, which
    // under the window managers shows no title lit: digits typed next went
    // nowhere and a letter opened a menu, until a second Escape. So the
    // menu closes Qt's way and the bar is then left as its own Escape
    // leaves it. Escape in a sub-menu goes back to the menu above, as ever.
    bool escapeLeavesTheMenus(QObject* watched, QKeyEvent* event) {
        if (m_escaping || event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu || QApplication::activePopupWidget() != menu) return false;
        QPointer<QMenuBar> bar = barOpening(menu);
        if (!bar) return false;
        m_escaping = true;
        QCoreApplication::sendEvent(menu, event);
        if (bar && QApplication::focusWidget() == bar && !QApplication::activePopupWidget()) {
            QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &leave);
        }
        m_escaping = false;
        // Qt hands the keyboard back only to a box it saw it leave.
        if (bar && (!QApplication::focusWidget() || QApplication::focusWidget() == bar))
            if (QWidget* before = boxBefore(bar)) before->setFocus(Qt::MenuBarFocusReason);
        return true;
    }

    // Alt puts the keyboard in the menu bar while its menu is open. When the
    // window loses the keyboard meanwhile (the window manager, a click
    // elsewhere), the menu closes and the bar stays the window's focus: on
    // return, keys and Tab went to the bar, not to a box. The box that had
    // the keyboard before Alt gets it back.
    void menuBarGivesBack(QObject* watched, const QFocusEvent* event) {
        auto* bar = qobject_cast<QMenuBar*>(watched);
        if (!bar) return;
        if (event->reason() != Qt::ActiveWindowFocusReason || QApplication::activePopupWidget()) return;
        if (QWidget* before = boxBefore(bar)) before->setFocus(Qt::ActiveWindowFocusReason);
    }

    // A command chosen by keys from the bar that a menu left by Escape kept
    // in use leaves the keyboard in the bar once its menu has gone (the bar
    // takes itself for the box to go back to), with nothing lit in it:
    // keys typed next went to no box. The box from before the menus gets
    // it back. A bar with its menu lit is still the user's, for arrows and
    // Alt keys.
    void idleBarGivesBack() {
        if (QApplication::activePopupWidget()) return;
        auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
        if (!bar || bar->activeAction()) return;
        if (QWidget* before = boxBefore(bar)) before->setFocus(Qt::MenuBarFocusReason);
    }

    // The window is made the active one here and now, its field with the
    // keyboard, and the window system asked to follow.
    static void handBack(QWidget* back) {
        if (!back->isVisible()) return;
        QApplication::setActiveWindow(back);
        back->activateWindow();
    }

    QHash<QObject*, QPointer<QWidget>> m_inUse;
    QPointer<QWidget> m_lastActive;
    QPointer<QWidget> m_handedBack;
    QPointer<QWidget> m_lastShown;
    QPointer<QWidget> m_beforeMenuBar;
    bool m_escaping = false;
};

// The X focus events as the server sends them (the Qt xcb plugin hands
// each event to the program's filters before it acts on it).
struct XFocusEvent {
    quint8 responseType;
    quint8 detail;
    quint16 sequence;
    quint32 window;
    quint8 mode;
    quint8 pad[3];
};
constexpr quint8 kXFocusOut = 10;
constexpr quint8 kXNotifyWhileGrabbed = 3;

// A window manager whose focus follows the pointer (twm) moves the X
// focus off the program as soon as the pointer is over a menu it does not
// manage, a menu the program just dropped under the resting pointer by
// its Alt key. Qt takes that for the program losing the keyboard and
// closes the menu at once. While the program's own menu holds the
// keyboard grab, that move changes nothing: the keys still come to the
// menu, and a click anywhere else still closes it. So the focus loss is
// not passed on while a menu of the program is open with the pointer in
// it; once the menu closes, the server reports where the focus really is.
class KeepMenuUnderPointer final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || !message) return false;
        const auto* event = static_cast<const XFocusEvent*>(message);
        if ((event->responseType & 0x7f) != kXFocusOut || event->mode != kXNotifyWhileGrabbed) return false;
        return menuUnderPointer();
    }

private:
    static bool menuUnderPointer() {
        if (!QApplication::activePopupWidget()) return false;
        const QPoint pointer = QCursor::pos();
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->windowType() == Qt::Popup && w->isVisible() && w->frameGeometry().contains(pointer)) return true;
        return false;
    }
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
    if (auto* widgets = qobject_cast<QApplication*>(app))
        QObject::connect(widgets, &QApplication::focusChanged, watcher, &FocusReturn::focusChanged);
    static KeepMenuUnderPointer keepMenu;
    app->installNativeEventFilter(&keepMenu);
}

QWidget* windowInUse() {
    if (const FocusReturn* watcher = installed()) return watcher->inUse();
    return QApplication::activeWindow();
}

QWidget* boxBeforeMenuBar(const QMenuBar* bar) {
    const FocusReturn* watcher = installed();
    return watcher && bar ? watcher->boxBefore(bar) : nullptr;
}

}  // namespace brindle::focusreturn
