#include "statement/shell/LibraryStart.h"

#include "host/fields/QuillonMod.h"
#include "host/hub/HostContract.h"
#include "host/print/clsPrint.h"
#include "platform/core/Collection.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"
#include "statement/shell/clsScreens.h"

#include <QStringBuilder>
#include <array>

namespace brindle::ledra {

namespace {

constexpr int kMinimumWidth = 800;

// The default files of the six forms, in the order they are added.
constexpr std::array<const char*, 6> kDefaultFiles = {"frmHud1.unt",    "frmHud1B.unt",   "frmHud1P2.unt",
                                                      "frmHud1P2B.unt", "frmHud1P2C.unt", "frmHud1P2D.unt"};
// The forms listed as used, in this order.
constexpr std::array<const char*, 6> kFormsUsed = {"frmHud1",    "frmHud1P2",  "frmHud1P2C",
                                                   "frmHud1P2D", "frmHud1P2B", "frmHud1B"};

// Puts the host's and the library's start-up flags back however the
// start-up ends.
class StartFlagsGuard {
public:
    StartFlagsGuard() : m_preloading(Module1().PreloadingForms) {}
    ~StartFlagsGuard() {
        try {
            if (HostContract* h = hostContract()) h->setOkToUnload(false);
        } catch (...) {
        }
        Module1().PreloadingForms = m_preloading;
        Module1().LoadZtNameOn = false;
    }
    StartFlagsGuard(const StartFlagsGuard&) = delete;
    StartFlagsGuard& operator=(const StartFlagsGuard&) = delete;

private:
    bool m_preloading;
};

void warnOfSmallScreen() {
    const QString app = AppTitle();
    if (GetSetting(app, QStringLiteral("HudPreferences"), QStringLiteral("First Time"), QStringLiteral("True")) !=
        QLatin1String("True"))
        return;
    ledra::MsgBox(QStringLiteral("Your screen resolution should be set to a minimum of 800x600 for this progrom to display "
                          "correctly."),
           vbExclamation, QStringLiteral("Incorrect Screen Resolution"));
    SaveSetting(app, QStringLiteral("HudPreferences"), QStringLiteral("First Time"), QStringLiteral("False"));
}

// The library's preparation for a new transaction.
void prepareTransaction(HostContract& h) {
    LibraryGlobals& g = Module1();
    SaveSetting(AppTitle(), QStringLiteral("Hud App Info"), QStringLiteral("Version"),
                QStringLiteral(BRINDLE_VERSION_TEXT));
    g.StampFields.reset();
    g.Prorations.reset();
    g.HudTotals.reset();
    g.Hud1AMode = false;
    for (const char* file : kDefaultFiles) {
        bool cancel = false;
        h.AddHudUntitledToDataCol(QString::fromLatin1(file), cancel);
    }
    if (const std::shared_ptr<Collection> used = h.MyValueFormsUsed()) {
        for (const char* form : kFormsUsed) QuillonMod::AddUnique(*used, QString::fromLatin1(form));
    } else {
        h.PrintSubs()->InitilizeFormsUsed();
    }
    h.setDoNotInitializeFormApp(true);
}

// The developer's rebuild: each form is loaded, filled, stored, registered
// and unloaded.
void registerLoadedForms(HostContract& h) {
    for (StatementFormId id : kRegistrationOrder) {
        QWidget* form = statementForm(id);
        bool printTime = true;
        callRequired(form, u"Preprocess", {byRef(printTime)});
        h.DeSelectForm(form, true);
        RegisterFormFields(form);
        dropStatementForm(id);
    }
}

}  // namespace

void InitializeLibrary() {
    LibraryGlobals& g = Module1();
    StartFlagsGuard flags;
    try {
        HostContract& h = host();
        LibraryBackgroundForm();
        g.ScreenWidth = static_cast<qint16>(ScreenWidthPixels());
        if (g.ScreenWidth < kMinimumWidth) warnOfSmallScreen();
        if (!h.DoNotInitializeFormApp() && !g.LoadZtNameOn) prepareTransaction(h);
        if (!g.FieldRegistry || g.LoadZtNameOn) {
            g.FieldRegistry = std::make_shared<Collection>();
            if (!g.LoadZtNameOn) LoadFieldRegistry();
        }
        g.Screens = std::make_shared<clsScreens>();
        g.Screens->InitializeScreens();
        h.setOkToUnload(true);
        g.PreloadingForms = true;
        if (g.LoadZtNameOn) registerLoadedForms(h);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(QStringLiteral("An error occurred preparing the statement forms [InitializeLibrary]. Error: ") %
                   f.description % QStringLiteral(" Error Number: ") % QString::number(f.number),
               vbExclamation, QStringLiteral("Error"));
    }
}

void InitializeFormAppAndPreProcess(QWidget* callingForm) {
    {
        // Cleared however New ends: left set, every later start-up would
        // rebuild the registry from the forms.
        FlagGuard rebuilding(Module1().LoadZtNameOn);
        host().ClickMenuFileNew(callingForm);
    }
    SaveFieldRegistry();
    // The rebuild's New loaded the forms for their fields alone and
    // prepared no statement (no totals, no stamp fields): a second New, with
    // the registry in place, starts the statement as File > New does.
    host().ClickMenuFileNew(host().pubActiveForm());
}

}  // namespace brindle::ledra
