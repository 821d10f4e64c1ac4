#pragma once
// The splash windows belong to the program's shell (host/shell), which the
// form libraries do not link. The program installs the maker of the
// edition's splash window here when its library is loaded; the hub's
// SplashScreen and EndSplashScreen reach the window through it.
class QWidget;

namespace brindle {

class FormSubs;

class SplashServices {
public:
    virtual ~SplashServices();
    // A new, unloaded splash window of this run's edition.
    virtual QWidget* CreateSplashScreen(FormSubs& hub) = 0;
};

// Installs the maker (not owned); nullptr removes it.
void setSplashServices(SplashServices* services);
SplashServices* splashServices();

// Forgets the splash window and the ended flag of a previous start, so that
// a test can start again.
void resetSplashScreenForTests();

}  // namespace brindle
