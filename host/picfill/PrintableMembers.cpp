// Whether a control of a picture-fill form prints on the page being drawn:
// the one decision the renderer asks for each control and page.
#include "host/forms/BuilderState.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"

#include <QWidget>

namespace brindle {
namespace {

// An Index that is a whole number; a control outside an indexed set has
// none, which is a failed read.
int printableIndex(const QObject* control) {
    bool ok = false;
    const int index = vbctl::indexText(control).toInt(&ok);
    if (!ok) raiseVb(vberr::NoSuchMember);
    return index;
}

// The control's Text as the test of empty values reads it; a control
// without one passes, as if its value were printable.
bool printableEmptyValue(const QWidget* control) {
    QString text;
    try {
        text = vbctl::text(control);
    } catch (const VbError& e) {
        if (e.number() == vberr::NoSuchMember) return false;
        throw;
    }
    return text.isEmpty() || text == QLatin1String(".00") || text == QLatin1String("$.00");
}

}  // namespace

bool FormSubs::Printable(QString& MyContainer, qint16& MyIndex, QObject* MyControl) {
    // Whatever cannot be read keeps the control off the page, silently.
    try {
        auto* control = qobject_cast<QWidget*>(MyControl);
        if (!control) return false;
        const QString type = vbctl::controlTypeName(control);
        const QString name = control->objectName();
        if (type == QLatin1String("TextBox") && name == QLatin1String("txtXOs")) return false;
        // A builder's entries kept in the form: the builder wrote its result
        // into a field of its own, which prints.
        if (builderstate::isStateBox(name)) return false;
        if ((type == QLatin1String("ztText") || type == QLatin1String("ztTextRight") ||
             type == QLatin1String("ztCheckBox")) &&
            getRequired(control, u"DontPrint").toBool())
            return false;
        if (type == QLatin1String("CheckBox") && !vbctl::visibleSetting(control)) return false;
        if (printableEmptyValue(control)) return false;
        if (name == QLatin1String("linPageEndEL") || name.contains(QLatin1String("noprint"), Qt::CaseInsensitive))
            return false;
        const QWidget* page = vbctl::container(control);
        if (!page) return false;
        if (page->objectName().toUpper() != MyContainer.toUpper() || printableIndex(page) != MyIndex) return false;
        if (name.left(12) == QLatin1String("ztInsertText") && printableIndex(control) == 0) return false;
        if (type == QLatin1String("Line") && printableIndex(control) == 0) return false;
        if (control->property("Tag").toString().contains(QLatin1String("noprint"), Qt::CaseInsensitive)) return false;
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace brindle
