#include "statement/shell/LibraryStart.h"

#include "host/background/frmBackgroundForm.h"
#include "host/hub/HostContract.h"
#include "host/data/QuillonMod.h"
#include "host/fields/FieldStates.h"
#include "host/print/clsPrint.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Collection.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "statement/screens/StatementForms.h"
#include "statement/shell/FieldRegistry.h"
#include "statement/shell/Module1.h"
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

// Colours as OLE colour numbers: palette-relative white, and palette-relative
// red 255, green 224, blue 192.
constexpr qint32 kPaletteWhite = 0x02FFFFFF;
constexpr qint32 kPaleOrange = 0x02C0E0FF;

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

QString AppTitle() { return host().MyAppTitle(); }

int ScreenWidthPixels() { return screen::facts().widthPixels; }

qint16 ScreenWidthClass() {
    const int width = ScreenWidthPixels();
    if (width >= 1280) return 1280;
    if (width >= 1024) return 1024;
    return 800;
}

frmBackgroundForm* LibraryBackgroundForm() {
    LibraryGlobals& g = Module1();
    if (!g.backgroundForm) {
        auto* form = new frmBackgroundForm(frmBackgroundForm::Mode::Library, g.Host.data());
        g.backgroundForm = form;
        form->Form_Load();
    }
    return static_cast<frmBackgroundForm*>(g.backgroundForm.data());
}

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
}

void SetBoxCapacityForMode(QWidget* control) {
    const QString name = control->objectName().toUpper();
    const bool hud1a = Module1().Hud1AMode;
    if (name == QLatin1String("ZTLD"))
        letRequired(control, u"MaxLength", hud1a ? QStringLiteral("1.2i") : QStringLiteral("1.375i"));
    else if (name == QLatin1String("ZTPAYTO"))
        letRequired(control, u"MaxLength", hud1a ? QStringLiteral("2.25i") : QStringLiteral("2.625i"));
}

void ColourFormControls(QWidget* form) {
    if (!form) return;
    const QList<QWidget*> controls = vbctl::formControls(form);
    const QString backColor = QStringLiteral("BackColor");
    for (QWidget* c : controls) {
        try {
            const QString type = vbctl::controlTypeName(c).toUpper();
            if (type == QLatin1String("ZTTEXT")) {
                SetBoxCapacityForMode(c);
            } else if (type == QLatin1String("ELASTICONE")) {
                const bool docked = getRequired(c, u"Align").toInt() != 0;
                if (c->objectName().toUpper().contains(QLatin1String("EL")) && !docked)
                    fieldstate::set(c, backColor, kPaleOrange);
            } else if (type == QLatin1String("TEXTBOX")) {
                fieldstate::set(c, backColor, kPaletteWhite);
            } else if (type == QLatin1String("FRAME")) {
                fieldstate::set(c, backColor, kPaleOrange);
            }
        } catch (...) {
            // A control that refuses keeps what it has.
        }
    }
    for (QWidget* c : controls) {
        try {
            const QString type = vbctl::controlTypeName(c);
            if (type != QLatin1String("Label") && type != QLatin1String("CheckBox") &&
                type != QLatin1String("OptionButton"))
                continue;
            QWidget* container = c->parentWidget();
            if (container && container != form) fieldstate::set(c, backColor, fieldstate::color(container, backColor));
        } catch (...) {
        }
    }
}

}  // namespace brindle::ledra
