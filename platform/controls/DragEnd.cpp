#include "platform/controls/DragEnd.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace brindle::vbctl {
namespace {

class DragEndGuard : public QObject {
public:
    explicit DragEndGuard(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A multi-line box's only timer is its scrolling while the button
        // is held; a tick with no button held is one the drop left behind.
        if (event->type() != QEvent::Timer || QGuiApplication::mouseButtons() != Qt::NoButton) return false;
        QAbstractScrollArea* box = qobject_cast<QPlainTextEdit*>(watched);
        if (!box) box = qobject_cast<QTextEdit*>(watched);
        if (!box || !box->viewport()) return false;
        QWidget* area = box->viewport();
        const QPoint global = QCursor::pos();
        const QPoint at = area->mapFromGlobal(global);
        QMouseEvent release(QEvent::MouseButtonRelease, at, area->mapTo(area->window(), at), global, Qt::LeftButton,
                            Qt::NoButton, QGuiApplication::keyboardModifiers());
        QCoreApplication::sendEvent(area, &release);
        return true;
    }
};

}  // namespace

void installDragEndGuard() {
    // Owned by the application: a new application gets a new guard.
    static QPointer<DragEndGuard> guard;
    if (guard || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    guard = new DragEndGuard(qApp);
    qApp->installEventFilter(guard);
}

}  // namespace brindle::vbctl
