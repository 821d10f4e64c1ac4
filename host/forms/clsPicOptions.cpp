#include "host/forms/clsPicOptions.h"

#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"

#include <QApplication>

namespace brindle {

clsPicOptions& clsPicOptions::instance() {
    static clsPicOptions* object = [] {
        auto* o = new clsPicOptions();
        o->setParent(qApp);
        return o;
    }();
    return *object;
}

void clsPicOptions::ScrollTbs(qint16 KeyCode, QWidget* MyForm) {
    constexpr qint16 pageUp = 33;
    constexpr qint16 pageDown = 34;
    if (KeyCode != pageUp && KeyCode != pageDown) return;
    QWidget* form = MyForm ? MyForm : MyFormSubs().pubActiveForm();
    if (!form) return;
    for (QWidget* panel : vbctl::formControls(form)) {
        if (panel->objectName().compare(QLatin1String("picOptions"), Qt::CaseInsensitive) != 0) continue;
        // Through the control model, so that its twips stay the panel's.
        tabgeo::set(panel, tabgeo::Edge::Top, tabgeo::top(panel) + (KeyCode == pageUp ? 75 : -75));
    }
}

}  // namespace brindle

#include "moc_clsPicOptions.cpp"
