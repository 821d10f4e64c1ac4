// The run-time entries at the end of the Tools menu (contracts edition):
// transaction history, clause library, the FAR package switch, the mortgage
// calculators page, the update check and the spell check of one field.
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/commands/CommandWindows.h"
#include "host/fields/FieldAccess.h"
#include "host/commands/MenuCommandsCommon.h"
#include "host/menus/MenuServices.h"
#include "host/menus/MenuPlan.h"
#include "host/menus/clsMenuItem.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/WindowHandles.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/SpellChecker.h"
#include "platform/ui/UiServices.h"

namespace brindle {

namespace {

QWidget* asWidget(QObject* object) { return qobject_cast<QWidget*>(object); }

// History: a picture-fill window opens the print selection in history mode;
// other windows the older history dialog.
void transactionHistory(FormSubs& hub, QObject* MyForm, int& step) {
    step = 10;
    const CallResult picFill = getByName(MyForm, u"PicFillForm");
    if (picFill.failed()) throw picFill.error();
    if (picFill.noSuchMember()) {
        step = 20;
        commandwindows::NamedWindow history = commandwindows::findWindow(QStringLiteral("dlgHistory"));
        if (!history) raiseVb(vberr::CantCreateObject);
        setRequired(history.get(), u"CurrentForm", MyForm);
        step = 21;
        if (getRequired(history.get(), u"ListCount").toInt() < 1) {
            MsgBox(QStringLiteral("There is no transaction history for this file because you have not used any "
                                  "forms in this file."),
                   vbExclamation, QStringLiteral("Notice"));
            return;
        }
        step = 22;
        commandwindows::showModal(history.get());
        return;
    }
    if (!picFill.value.toBool()) return;
    step = 11;
    qint16 historyMode = -1;   // True
    callRequired(&hub, u"SelectPrintPF", {byRef(historyMode)});
    step = 12;
    try {
        QObject* endPoint = menucmds::objectProperty(menucmds::objectProperty(MyForm, QStringLiteral("XOs")),
                                                     QStringLiteral("ActiveEndPoint"));
        if (auto* w = asWidget(endPoint)) w->setFocus();
    } catch (...) {
        // The focus stays where the print selection left it.
    }
}

// The field in use for a command of the clicked window's menus: its own
// active control, or, where the window carries the menus of the form shown
// in it (the contracts edition's main window), that form's.
QWidget* fieldInUse(FormSubs& hub, QObject* MyForm) {
    if (QWidget* own = vbctl::activeControl(asWidget(MyForm))) return own;
    return menucmds::activeField(hub);
}

void clauseLibrary(FormSubs& hub, QObject* MyForm, qint32 caret, int& step) {
    step = 30;
    commandwindows::NamedWindow library = commandwindows::findWindow(QStringLiteral("frmClauseLib"));
    if (!library) raiseVb(vberr::CantCreateObject);
    letRequired(library.get(), u"ActiveControlSelStart", caret);
    step = 31;
    const bool inserted = callRequired(library.get(), u"TextWasInserted").toBool();
    step = 32;
    if (!inserted) {
        try {
            entry::setSelStart(fieldInUse(hub, MyForm), caret);
        } catch (...) {
        }
    }
}

void packageSwitch(FormSubs& hub, int& step) {
    step = 40;
    // Windows built from now on record their form items anew.
    hub.setMenuItemsNonMDI(nullptr);
    step = 41;
    hub.setShowFar(!hub.ShowFar());
    brindle::SaveSetting(QStringLiteral("Corvane"), QStringLiteral("App Info"), QStringLiteral("ShowFar"),
                         hub.ShowFar() ? QStringLiteral("True") : QStringLiteral("False"));
    step = 42;
    hub.SetShowFar(QString());
    step = 43;
    // The new title counts as run already: its first-run welcome is not due.
    brindle::SaveSetting(hub.MyAppTitle(), QStringLiteral("Options"), QStringLiteral("FirstTime"),
                         QStringLiteral("0"));
    step = 44;
    commandwindows::decideStartUpForm(hub);
    step = 45;
    const bool far = hub.ShowFar();
    if (far) {
        hub.UnHideFarMenus();
        MsgBox(QStringLiteral("The FAR package is now available: the FAR residential forms are shown beside the "
                              "FAR/BAR forms."),
               vbInformation, QStringLiteral("FAR Forms Access"));
    } else {
        hub.HideFarMenus();
        MsgBox(QStringLiteral("Only the FAR/BAR forms are now shown."), vbInformation,
               QStringLiteral("FAR/BAR Only Access"));
    }
    step = 46;
    menus::switchForm(hub, hub.pubActiveForm(), hub.StartUpForm(), QString());
    step = 47;
    try {
        menucmds::menuElement(hub.frmMainForm(), menus::ToolsSubMenu, MenuIndexes().PackageIndex)
            ->setCaption(far ? QStringLiteral("Access FAR/BAR Only Package") : QStringLiteral("Access FAR Package"));
    } catch (...) {
        // The main window's menus were never built.
    }
}

// The spell check of the active form's field by the background window's
// checker, whose events the window answers (it also announces a field
// without misspellings).
void spellCheckField(FormSubs& hub, int& step) {
    step = 60;
    QWidget* background = commandwindows::backgroundWindow();
    QObject* checker = background ? menucmds::objectProperty(background, QStringLiteral("VSSpell"))
                                  : static_cast<QObject*>(&SpellChecker::background());
    if (!checker) raiseVb(vberr::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    step = 61;
    QWidget* field = menucmds::activeField(hub);
    if (background) {
        letRequired(background, u"BadWordCount", 0);
        letRequired(background, u"ManualOneWordCheck", false);
        setRequired(background, u"MyActiveControl", field);
    }
    step = 62;
    if (!field) raiseVb(vberr::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    letRequired(checker, u"FieldHandle", vbctl::windowHandle(field));
    letRequired(checker, u"CheckFrom", 0);
    // Setting the end of the check starts it.
    letRequired(checker, u"CheckTo", -1);
}

}  // namespace

void FormSubs::ClickMenuToolsSubMenu(qint16& MyIndex, QObject* MyForm) {
    int step = 1;
    // 1. The caret of the clicked window's field, for the clause library.
    qint32 caret = 0;
    try {
        caret = entry::selStart(fieldInUse(*this, MyForm));
    } catch (...) {
        caret = 0;
    }
    // 2. The field may refuse the command.
    step = 2;
    if (menucmds::guardRefuses(*this)) return;
    // 3. The settlement edition has none of these entries.
    step = 3;
    if (Brindle()) return;
    try {
        step = 4;
        const RunTimeMenuIndexes& index = MenuIndexes();
        const qint16 chosen = MyIndex;
        if (chosen == 0)
            transactionHistory(*this, MyForm, step);
        else if (chosen == index.ClauseLibIndex)
            clauseLibrary(*this, MyForm, caret, step);
        else if (chosen == index.PackageIndex)
            packageSwitch(*this, step);
        else if (chosen == index.CalculatorsIndex)
            ui().openWithDesktop(QLatin1String(sites::MakerSite) + QStringLiteral("/calculators.htm"));
        else if (chosen == index.UpdatesIndex)
            HudCheckForUpdate();
        else if (chosen == index.SpellFieldIndex)
            spellCheckField(*this, step);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Error CMTSM \r\n") + errorTail(e, step), vbExclamation, QStringLiteral("Error CMTSM"));
    }
}

}  // namespace brindle
