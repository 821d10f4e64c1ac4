#include "host/print/PrintWindows.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/hub/HubHooks.h"
#include "host/print/dlgDisplayForm.h"
#include "host/print/dlgHistory.h"
#include "host/print/frmPrint.h"
#include "host/print/frmPrintFarBar.h"
#include "host/print/frmPrintFarBarFar.h"
#include "host/print/frmPrintFarRes.h"
#include "host/print/frmMarkup.h"
#include "host/print/frmPrintPicFill.h"
#include "host/print/clsPrint.h"
#include "platform/dispatch/CallByName.h"

#include <QPointer>

namespace brindle::printwindows {
namespace {
QPointer<FormSubs>& lastInstalled() {
    static QPointer<FormSubs> hub;
    return hub;
}
}  // namespace

FormSubs* installedHub() { return lastInstalled().data(); }

void install(FormSubs& hub) {
    lastInstalled() = &hub;
    QPointer<FormSubs> owner(&hub);
    commandwindows::setWindowMaker(QStringLiteral("dlgHistory"), [owner]() -> std::unique_ptr<QObject> {
        if (!owner) return nullptr;
        return std::make_unique<dlgHistory>(*owner);
    });
    commandwindows::setWindowMaker(QStringLiteral("frmPrint"), [owner]() -> std::unique_ptr<QObject> {
        if (!owner) return nullptr;
        return std::make_unique<frmPrint>(*owner);
    });
    commandwindows::setWindowMaker(QStringLiteral("dlgDisplayForm"),
                                   []() -> std::unique_ptr<QObject> { return std::make_unique<dlgDisplayForm>(); });
    commandwindows::setWindowMaker(QStringLiteral("frmPrintPicFill"), [owner]() -> std::unique_ptr<QObject> {
        if (!owner) return nullptr;
        return std::make_unique<frmPrintPicFill>(*owner);
    });
    commandwindows::setWindowMaker(QStringLiteral("frmMarkup"), [owner]() -> std::unique_ptr<QObject> {
        if (!owner) return nullptr;
        return std::make_unique<frmMarkup>(*owner);
    });
}

// Every hub made gets the print windows; the hub they were last installed
// on is the one at work.
const bool g_printWindowsInstallerSet =
    (hubhooks::setHubInstaller(hubhooks::HubInstaller::PrintWindows, &install),
     hubhooks::setWorkingHubSource(&installedHub), true);

// The developer's page-text workbench prints through the hub's print object.
const bool g_workbenchPreparerSet = (hubhooks::setWorkbenchPreparer([](FormSubs& hub, QWidget* workbench) {
                                         hub.PrintSubs()->setvsP(objectOf(getRequired(workbench, u"vsPrinter1")));
                                         hub.PrintSubs()->setMyPrintForm(workbench);
                                     }),
                                     true);

namespace {
// One FAR/BAR print window of the hub, marked as a print window and gone
// with the hub.
template <class Window>
QWidget* makeFarBarWindow(FormSubs& hub) {
    auto* window = new Window(hub);
    window->setProperty(kPrintWindowMark, true);
    QObject::connect(&hub, &QObject::destroyed, window, [window] { delete window; });
    return window;
}

template <class Window>
void registerFarBarWindow(FormSubs& hub) {
    QWidget* window = makeFarBarWindow<Window>(hub);
    QuillonMod::RegisterFormModule(*hub.MyForms(), window->objectName(), QString(), window, false, QString());
    // A print window unloaded (the transaction history closes the one it was
    // opened from) is made again on the next request for it.
    QPointer<FormSubs> owner(&hub);
    commandwindows::setWindowMaker(window->objectName(), [owner]() -> std::unique_ptr<QObject> {
        if (!owner) return nullptr;
        return std::unique_ptr<QObject>(makeFarBarWindow<Window>(*owner));
    });
}
}  // namespace

void registerFarBarWindows(FormSubs& hub) {
    registerFarBarWindow<frmPrintFarBarFar>(hub);
    registerFarBarWindow<frmPrintFarBar>(hub);
    registerFarBarWindow<frmPrintFarRes>(hub);
}

}  // namespace brindle::printwindows
