#include "platform/controls/WindowHandles.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace brindle::vbctl {
namespace {

struct HandleTable {
    QHash<qint32, QPointer<QWidget>> widgets;
    QHash<const QObject*, qint32> handles;
    // Handles are never reused within a run, so a stale handle finds nothing.
    qint32 next = 0x00010000;
};

HandleTable& table() {
    static HandleTable t;
    return t;
}

}  // namespace

qint32 windowHandle(QWidget* widget) {
    if (!widget) return 0;
    HandleTable& t = table();
    const auto found = t.handles.constFind(widget);
    if (found != t.handles.constEnd()) return found.value();
    const qint32 handle = t.next;
    t.next += 4;
    t.widgets.insert(handle, widget);
    t.handles.insert(widget, handle);
    QObject::connect(widget, &QObject::destroyed, [handle](QObject* gone) {
        HandleTable& table_ = table();
        table_.widgets.remove(handle);
        table_.handles.remove(gone);
    });
    return handle;
}

QWidget* widgetOfHandle(qint32 handle) {
    if (handle == 0) return nullptr;
    return table().widgets.value(handle).data();
}

}  // namespace brindle::vbctl
