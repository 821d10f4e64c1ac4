// The hub's splash members: the edition's splash window, made through the
// program's shell, and its end once the first form is up.
#include "host/hub/FormSubs.h"
#include "host/hub/SplashServices.h"
#include "platform/core/VbError.h"

#include <QPointer>
#include <QWidget>

namespace brindle {
namespace {

SplashServices* g_splashServices = nullptr;
// The one splash window of the run and whether it has been ended.
QPointer<QWidget> g_splash;
bool g_ended = false;

}  // namespace

SplashServices::~SplashServices() = default;

void setSplashServices(SplashServices* services) { g_splashServices = services; }
SplashServices* splashServices() { return g_splashServices; }

void resetSplashScreenForTests() {
    delete g_splash.data();
    g_splash = nullptr;
    g_ended = false;
}

QWidget* FormSubs::SplashScreen() {
    if (!g_splash) {
        if (!g_splashServices)
            raiseVb(vberr::CantCreateObject, QStringLiteral("The splash window of the program is not loaded."));
        g_splash = g_splashServices->CreateSplashScreen(*this);
    }
    return g_splash.data();
}

void FormSubs::EndSplashScreen() {
    if (g_ended) return;
    g_ended = true;
    if (QWidget* splash = g_splash.data()) {
        g_splash = nullptr;
        splash->hide();
        // The dismissal that runs the start may still be on the stack.
        splash->deleteLater();
    }
}

}  // namespace brindle
