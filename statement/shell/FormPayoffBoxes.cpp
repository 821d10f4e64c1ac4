/*
 * Reads and writes the payoff boxes by walking the form's controls anew on each call, so no list
 * is kept that could go stale when controls change.
 */
#include "statement/shell/FormPayoffBoxes.h"

#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/Module1.h"

#include <QWidget>

namespace brindle::ledra {

QString FormPayoffBoxes::FormName() const { return vbctl::formName(m_form); }

QList<QWidget*> FormPayoffBoxes::payoffBoxes() const {
    QList<QWidget*> boxes;
    for (QWidget* control : vbctl::formControls(m_form))
        if (vbctl::controlTypeName(control) == QLatin1String("ztTextRight")) boxes.append(control);
    return boxes;
}

QList<clsPayoffString> FormPayoffBoxes::Boxes() const {
    QList<clsPayoffString> boxes;
    for (QWidget* box : payoffBoxes())
        boxes.append({getRequired(box, u"ztName").toString(), getRequired(box, u"PayoffInfo").toString()});
    return boxes;
}

// Names are compared without regard to case, and only the first match in control order is written.
void FormPayoffBoxes::SetPayoffInfo(const QString& ztName, const QString& payoffInfo) {
    for (QWidget* box : payoffBoxes()) {
        if (getRequired(box, u"ztName").toString().compare(ztName, Qt::CaseInsensitive) != 0) continue;
        letRequired(box, u"PayoffInfo", payoffInfo);
        return;
    }
    // Reached only when no box matched; the form is then unchanged.
    ledra::MsgBox(ztName + QStringLiteral(": control not found"), vbCritical, QStringLiteral("Error"));
}

}  // namespace brindle::ledra
