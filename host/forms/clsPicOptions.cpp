/*
 * Stacks a form's option panels below one another and scrolls them together with Page Up and Page
 * Down. TopAndBottom remembers the panels it stacked, and ScrollTbs later moves that remembered
 * list, so stacking has to come first. The hooks at the end route hubs and field keys to one
 * shared object, so the latest stacking decides which panels scroll.
 */
#include "host/forms/clsPicOptions.h"

#include "host/forms/FormSwitch.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/HubHooks.h"
#include "platform/core/VbError.h"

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

void clsPicOptions::setPicOptions(const QList<QWidget*>& panels) {
    m_picOptions.clear();
    for (QWidget* p : panels) m_picOptions.append(p);
    // Set for an empty list too: this separates "stacked, but no panels" from "never stacked",
    // which ScrollTbs raises as an error.
    m_kept = true;
}

QList<QWidget*> clsPicOptions::picOptions() const {
    QList<QWidget*> out;
    // Panels deleted since the stacking have become null pointers and are left out.
    for (const QPointer<QWidget>& p : m_picOptions)
        if (p) out.append(p.data());
    return out;
}

void clsPicOptions::TopAndBottom(const QList<QWidget*>& MyPic) {
    setPicOptions(MyPic);
    using tabgeo::Edge;
    // The first panel stays put and anchors the rest. With Top 550 and Height 3000, the second
    // goes to 3550; if that is 2000 high, the third goes to 5550. Going in order matters, as each
    // Top builds on the one just written.
    for (qsizetype i = 1; i < MyPic.size(); ++i) {
        const QWidget* above = MyPic.at(i - 1);
        QWidget* panel = MyPic.at(i);
        tabgeo::set(panel, Edge::Top, tabgeo::top(above) + tabgeo::height(above));
        tabgeo::set(panel, Edge::Left, tabgeo::left(above));
        panel->setVisible(true);
    }
}

void clsPicOptions::ScrollTbs(qint16 KeyCode) {
    if (!m_kept) raiseVb(vberr::ObjectNotSet);
    slide(picOptions(), KeyCode);
}

void clsPicOptions::slide(const QList<QWidget*>& panels, qint16 KeyCode) {
    constexpr qint16 pageUp = 33;
    constexpr qint16 pageDown = 34;
    constexpr double step = 75;
    if (KeyCode != pageUp && KeyCode != pageDown) return;
    // Through the control model, so that its twips stay the panels'.
    const double by = KeyCode == pageUp ? step : -step;
    for (QWidget* panel : panels) tabgeo::set(panel, tabgeo::Edge::Top, tabgeo::top(panel) + by);
}

namespace {
// Every hub made stacks a form's option panels through these panels.
const bool g_optionPanelsInstallerSet =
    (hubhooks::setHubInstaller(hubhooks::HubInstaller::OptionPanels,
                               [](FormSubs&) {
                                   formswitch::setPanelStacker([](FormSubs&, const QList<QWidget*>& panels) {
                                       clsPicOptions::instance().TopAndBottom(panels);
                                   });
                               }),
     true);
// The option panels slide by the keys of the fields.
const bool g_panelScrollerSet =
    (hubhooks::setPanelScroller([](qint16 KeyCode) { clsPicOptions::instance().ScrollTbs(KeyCode); }), true);
}  // namespace

}  // namespace brindle

#include "moc_clsPicOptions.cpp"
