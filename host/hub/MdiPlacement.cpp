#include "host/hub/MdiPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace brindle::mdi {

bool isMdiChild(const QWidget* form) {
    if (!form) return false;
    if (qobject_cast<const QMdiSubWindow*>(form->parentWidget())) return true;
    return form->property("MDIChild").toBool();
}

void placeInMainWindow(QWidget* mainWindow, QWidget* form) {
    if (!mainWindow || !form) return;
    if (qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        if (!mainWindow->isVisible()) mainWindow->show();
        return;
    }
    auto* area = mainWindow->findChild<QMdiArea*>();
    if (!area) return;
    // The form keeps its own size; the frame around it is the area's.
    const QSize size = form->size();
    QMdiSubWindow* frame = area->addSubWindow(form);
    // The form is unloaded by the program, not by its frame: when it goes,
    // the empty frame goes with it.
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(form, &QObject::destroyed, frame, &QObject::deleteLater);
    frame->resize(frame->sizeHint().expandedTo(size));
    if (!mainWindow->isVisible()) mainWindow->show();
    frame->show();
    // At the top left of the area: a form wider or taller than the area
    // runs off to the right and bottom, where the area's scroll bars reach
    // it, never off to the left.
    frame->move(0, 0);
}

}  // namespace brindle::mdi
