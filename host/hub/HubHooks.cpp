#include "host/hub/HubHooks.h"

#include "platform/core/VbError.h"

#include <array>
#include <utility>

namespace brindle::hubhooks {

namespace {
std::array<Installer, 4>& hubInstallers() {
    static std::array<Installer, 4> installers;
    return installers;
}

HubSource& workingHubSource() {
    static HubSource source;
    return source;
}

FormActivator& formActivator() {
    static FormActivator activator;
    return activator;
}

PanelScroller& panelScroller() {
    static PanelScroller scroller;
    return scroller;
}

DatePickerWindow& datePickerWindow() {
    static DatePickerWindow window;
    return window;
}

LoanPercentWindow& loanPercentWindow() {
    static LoanPercentWindow window;
    return window;
}

WorkbenchPreparer& workbenchPreparer() {
    static WorkbenchPreparer preparer;
    return preparer;
}

template <class Hook>
const Hook& inPlace(const Hook& hook) {
    if (!hook) raiseVb(vberr::CantCreateObject);
    return hook;
}
}  // namespace

void setHubInstaller(HubInstaller which, Installer install) {
    hubInstallers()[static_cast<size_t>(which)] = std::move(install);
}

void installOnHub(HubInstaller which, FormSubs& hub) {
    const Installer& install = hubInstallers()[static_cast<size_t>(which)];
    if (install) install(hub);
}

void setWorkingHubSource(HubSource source) { workingHubSource() = std::move(source); }

FormSubs* workingHub() { return workingHubSource() ? workingHubSource()() : nullptr; }

void setFormActivator(FormActivator activator) { formActivator() = std::move(activator); }

void activateForm(FormSubs& hub, QWidget* form, const std::function<void(QWidget*)>& fontSizeNotice) {
    if (formActivator()) formActivator()(hub, form, fontSizeNotice);
}

void setPanelScroller(PanelScroller scroller) { panelScroller() = std::move(scroller); }

void scrollPanels(qint16 KeyCode) {
    if (panelScroller()) panelScroller()(KeyCode);
}

void setDatePickerWindow(DatePickerWindow window) { datePickerWindow() = std::move(window); }

void showDatePicker(QObject* MyActiveControl, QObject* MyCommandButton) {
    inPlace(datePickerWindow())(MyActiveControl, MyCommandButton);
}

void setLoanPercentWindow(LoanPercentWindow window) { loanPercentWindow() = std::move(window); }

void showLoanPercent(QObject* txtSalesPrice, QObject* txtLoanAmount) {
    inPlace(loanPercentWindow())(txtSalesPrice, txtLoanAmount);
}

void setWorkbenchPreparer(WorkbenchPreparer preparer) { workbenchPreparer() = std::move(preparer); }

void prepareWorkbench(FormSubs& hub, QWidget* workbench) { inPlace(workbenchPreparer())(hub, workbench); }

}  // namespace brindle::hubhooks
