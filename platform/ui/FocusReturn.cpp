#include "platform/ui/FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace brindle::focusreturn {
namespace {

// Dialogs and windows shown modally; not the windows a form switch hides
// and shows, which hand the keyboard on themselves.
bool returnsFocus(const QWidget* window) {
    if (!window->isWindow()) return false;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return false;
    return type == Qt::Dialog || type == Qt::Sheet || window->windowModality() != Qt::NonModal;
}

class FocusReturn final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!returnsFocus(window)) return false;
        if (type == QEvent::Show) {
            QWidget* inUse = QApplication::activeWindow();
            if (inUse && inUse != window) m_inUse.insert(window, inUse);
            return false;
        }
        const QPointer<QWidget> back = m_inUse.take(window);
        if (!back) return false;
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
};

const char* const kName = "brindleFocusReturn";

}  // namespace

void install() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<FocusReturn*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly)) return;
    auto* watcher = new FocusReturn(app);
    watcher->setObjectName(QString::fromLatin1(kName));
    app->installEventFilter(watcher);
}

}  // namespace brindle::focusreturn
