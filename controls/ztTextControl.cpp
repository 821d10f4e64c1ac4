/*
 * Ties the registered names to the control classes, once for listing and once for creation. A
 * further control needs an entry in both functions.
 */
#include "controls/ztTextControl.h"

#include "controls/ztText.h"
#include "controls/ztTextRight.h"
#include "platform/core/VbError.h"

#include <QWidget>

namespace brindle::zttext {

QStringList registeredNames() {
    return {QString::fromLatin1(ztTextName), QString::fromLatin1(ztTextRightName)};
}

QWidget* createControl(const QString& registeredName, QWidget* parent, const QString& name) {
    QWidget* control = nullptr;
    if (registeredName.compare(QLatin1String(ztTextName), Qt::CaseInsensitive) == 0)
        control = new ztText(parent);
    else if (registeredName.compare(QLatin1String(ztTextRightName), Qt::CaseInsensitive) == 0)
        control = new ztTextRight(parent);
    else
        raiseVb(vberr::CantCreateObject);
    // An unknown name has already left through raiseVb, so control is not null here.
    control->setObjectName(name);
    return control;
}

}  // namespace brindle::zttext
