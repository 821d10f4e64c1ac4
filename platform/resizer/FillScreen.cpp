#include "platform/resizer/FillScreen.h"

#include "platform/resizer/ScreenFacts.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace brindle::screen {
namespace {

const char* const kKeeperName = "brindleFrameKeeper";

// The screen's available area. Where other screen facts are in place than
// the screen's own (a screen of another size, for a check of the windows),
// the whole of that screen.
QRect availableArea(const QWidget* window) {
    QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const ScreenFacts f = facts();
    if (screen && screen->geometry().size() == QSize(f.widthPixels, f.heightPixels)) return screen->availableGeometry();
    return QRect(0, 0, f.widthPixels, f.heightPixels);
}

// The frame's share of each side: what the window manager adds around the
// window's own area (nothing while it is not known, or without a manager).
QMargins frameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// `frame` shrunk to the room where it is larger and moved into it.
QRect fittedInto(const QRect& frame, const QRect& room) {
    QRect fitted(frame.topLeft(), QSize(std::min(frame.width(), room.width()), std::min(frame.height(), room.height())));
    fitted.moveLeft(std::clamp(fitted.left(), room.left(), room.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), room.top(), room.bottom() - fitted.height() + 1));
    return fitted;
}

class FrameKeeper final : public QObject {
public:
    explicit FrameKeeper(QWidget* window) : QObject(window), m_window(window) {
        setObjectName(QString::fromLatin1(kKeeperName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window) return false;
        switch (event->type()) {
        case QEvent::WindowStateChange: {
            const auto* change = static_cast<QWindowStateChangeEvent*>(event);
            const Qt::WindowStates filling = Qt::WindowMaximized | Qt::WindowFullScreen;
            if ((change->oldState() & filling) && !(m_window->windowState() & filling)) m_watching = true;
            break;
        }
        case QEvent::Show:
            // Each time it is shown again the window is placed anew (a
            // window hidden and shown to switch forms included).
            m_watching = true;
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
            if (m_watching && m_window->isVisible()) keepOnScreen();
            break;
        case QEvent::Paint:
            // A manager that frames the window where it stands (the frame
            // reaching above the window) moves nothing the window is told
            // of; by its first painting the frame is known. The window is
            // not placed from inside its own painting.
            if (m_watching && !m_checkQueued) {
                m_checkQueued = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_checkQueued = false;
                        if (m_window && m_watching && m_window->isVisible()) keepOnScreen();
                    },
                    Qt::QueuedConnection);
            }
            break;
        default: break;
        }
        return false;
    }

private:
    void keepOnScreen() {
        const QRect room = availableArea(m_window);
        if (room.isEmpty()) return;
        const QMargins margins = frameMargins(m_window);
        const QRect frame = m_window->frameGeometry();
        if (room.contains(frame)) {
            // Watched until the window manager's frame is known: before it
            // has framed the window, the bare window fits by itself.
            if (!margins.isNull()) m_watching = false;
            return;
        }
        // A window the manager maximises fills the room, frame and all; one
        // reaching past it is shown in its normal place, whatever it was
        // asked for (a manager that maximises nothing), or not yet
        // maximised. Placing it drops the request to maximise it, which is
        // made again: a manager that maximises it does so, with this as the
        // place it is restored to.
        if (m_fitting) return;
        const Qt::WindowStates state = m_window->windowState();
        m_fitting = true;
        m_window->setGeometry(fittedInto(frame, room).marginsRemoved(margins));
        if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) m_window->setWindowState(state);
        m_fitting = false;
    }

    QPointer<QWidget> m_window;
    bool m_watching = true;
    bool m_fitting = false;
    bool m_checkQueued = false;
};

}  // namespace

void keepFrameOnScreen(QWidget* window) {
    if (!window || window->findChild<FrameKeeper*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly))
        return;
    new FrameKeeper(window);
}

void maximizeFillingScreen(QWidget* window) {
    if (!window) return;
    keepFrameOnScreen(window);
    if (!(window->windowState() & Qt::WindowMaximized)) {
        const QRect room = availableArea(window);
        if (!room.isEmpty()) {
            // The normal place: the frame's corner at the room's (a window
            // manager places the frame there), the size what is known to be
            // left of the room once the frame is around it.
            window->move(room.topLeft());
            window->resize(room.marginsRemoved(frameMargins(window)).size());
        }
    }
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

int captionWidthNeeded(const QWidget* window) {
    if (!window) return 0;
    // Title bars use a bold face larger than the windows' own (twm's is a
    // 12-point bold sans), with a button or two and some room at each end.
    QFont title = QGuiApplication::font();
    title.setBold(true);
    title.setPixelSize(std::max(16, QFontMetrics(title).height()));
    const QFontMetrics metrics(title);
    const int need = metrics.horizontalAdvance(window->windowTitle()) + 4 * metrics.height() + 16;
    return std::min(need, availableArea(window).width());
}

void keepCaptionWhole(QWidget* window) {
    if (!window) return;
    window->setMinimumWidth(std::max(window->minimumWidth(), captionWidthNeeded(window)));
}

}  // namespace brindle::screen
