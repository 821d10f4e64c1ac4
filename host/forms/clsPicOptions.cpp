#include "host/forms/clsPicOptions.h"

#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"

#include <QApplication>
#include <cmath>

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
        const double dpi = panel->logicalDpiY() > 0 ? panel->logicalDpiY() : 96;
        const int step = static_cast<int>(std::lround(75.0 * dpi / 1440.0));
        panel->move(panel->x(), panel->y() + (KeyCode == pageUp ? step : -step));
    }
}

}  // namespace brindle

#include "moc_clsPicOptions.cpp"
