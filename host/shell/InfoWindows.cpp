#include "host/shell/InfoWindows.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/FormSubs.h"
#include "host/windows/frmTip.h"
#include "host/forms/FormSwitch.h"
#include "platform/core/FileUtil.h"
#include "host/shell/SystemHelpers.h"
#include "host/shell/dlgFontSize.h"
#include "platform/resizer/FontSize.h"
#include "host/shell/frmAbout.h"
#include "host/shell/frmContact.h"
#include "host/shell/frmDisplayReleaseInfo.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"

#include <QDialog>

namespace brindle {
namespace {

// The settlement edition's helpful tips are its quick-start document,
// opened by the desktop's PDF reader.
void openQuickStart() { formswitch::openProgramPdf(MyFormSubs().ProgDir(), QStringLiteral("hudquickstart.pdf")); }
ModalRunner& runner() {
    static ModalRunner r;
    return r;
}

void showFrmTips() {
    int step = 1;
    try {
        FormSubs& hub = MyFormSubs();
        if (hub.TipStart()) {
            step = 2;
            if (GetSetting(hub.MyAppTitle(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"),
                           QStringLiteral("1")) == QStringLiteral("1")) {
                step = 3;
                frmTip tips(frmTip::Variant::Program);
                RunModal(tips);
            }
            step = 4;
            hub.setTipStart(false);
        }
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("System Error [Show Form Tips]. ") + QStringLiteral("\r\n") + QStringLiteral("Error : ") +
                   e.description() + QStringLiteral(" Error Number:  ") + QString::number(e.number()) +
                   QStringLiteral(" Line: ") + QString::number(step),
               vbCritical, QStringLiteral("Error"));
    }
}

void displayReleaseInfo() {
    static bool shown = false;   // at most once per run
    if (shown) return;
    shown = true;
    FormSubs& hub = MyFormSubs();
    const QString title = hub.MyAppTitle();
    const int current = QuillonMod::VersionNumber(QuillonMod::VersionText());
    const double recorded = vb::Val(GetSetting(title, QStringLiteral("Update Options"),
                                               QStringLiteral("Release Info Displayed"), QStringLiteral("0")));
    SaveSetting(title, QStringLiteral("Update Options"), QStringLiteral("Release Info Displayed"),
                QString::number(current));
    if (GetSetting(title, QStringLiteral("Options"), QStringLiteral("Show Release Info at Startup"),
                   QStringLiteral("1")) == QStringLiteral("1") ||
        recorded < current) {
        frmDisplayReleaseInfo notes;
        RunModal(notes);
    }
}

// The font-size notice, when a contract form is activated on a display with
// large fonts and the user has not turned the notice off.
void fontSizeNoticeIfDue(QWidget* form) {
    FormSubs& hub = MyFormSubs();
    if (hub.Brindle() || !form || form->objectName().endsWith(QStringLiteral("PF"), Qt::CaseInsensitive)) return;
    if (GetSetting(hub.MyAppTitle(), QStringLiteral("Options"), QStringLiteral("ShowFontSizeDialog"),
                   QStringLiteral("1")) != QStringLiteral("1"))
        return;
    if (!hub.IsExe()) return;
    qint16 height = 0;
    if (modFontSize::FontSizeName(height) == QStringLiteral("VGA")) return;
    dlgFontSize notice(form);
    RunModal(notice);
}

// The core library puts the windows behind the hub as it is loaded, before
// the start of the program creates any window.
const bool kInfoWindowHandlerInstalled = [] {
    FormSubs::setInfoWindowHandler(&ShowInfoWindow);
    return true;
}();
}  // namespace

void SetModalRunner(ModalRunner r) { runner() = std::move(r); }

void RunModal(QDialog& dialog) {
    if (runner())
        runner()(dialog);
    else
        commandwindows::showModal(&dialog);
}

void ShowInfoWindow(const QString& member, QWidget* form) {
    (void)kInfoWindowHandlerInstalled;
    if (member == u"ClickMenuHelpAbout") {
        frmAbout about(form);
        RunModal(about);
    } else if (member == u"ClickMenuHelpContact") {
        frmContact contact(form);
        RunModal(contact);
    } else if (member == u"ClickMenuHelpHelpfulTips") {
        if (MyFormSubs().Brindle()) {
            openQuickStart();
        } else {
            frmTip tips(frmTip::Variant::Program, form);
            RunModal(tips);
        }
    } else if (member == u"ShowFrmTips") {
        showFrmTips();
    } else if (member == u"MyFormActivate") {
        fontSizeNoticeIfDue(form);
    } else if (member == u"DisplayReleaseInfo") {
        displayReleaseInfo();
    }
}

}  // namespace brindle
