// The program's services behind the hub's menu commands: the start-up form
// decision of the start routine and the help file. Put in place when the
// program's library is loaded.
#include "host/commands/CommandWindows.h"
#include "host/shell/StartMain.h"
#include "host/shell/modOrig.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QFileInfo>
#include <QWidget>

namespace brindle {
namespace {

// The help of the window in use: the help file its form names (a form
// library's forms name their own), else the program's.
QString helpFileFor(QWidget* focused) {
    QWidget* form = focused ? vbctl::controlForm(focused) : nullptr;
    if (!form && focused) form = focused->window();
    if (form) {
        const CallResult own = getByName(form, u"HelpFile");
        if (own.done() && !own.value.toString().isEmpty()) return own.value.toString();
    }
    return startValues().HelpFile;
}

void openHelpFile(QWidget* focused) {
    const QString help = helpFileFor(focused);
    if (QFileInfo(help).isFile())
        ui().openWithDesktop(help);
    else
        MsgBox(QStringLiteral("The help file could not be found: ") + help, vbExclamation, QStringLiteral("Help"));
}

const bool kProgramCommandsInstalled = [] {
    commandwindows::setStartUpFormDecider([](FormSubs& hub) { QuillonMod::DecideStartUpForm(hub); });
    commandwindows::setHelpOpener(&openHelpFile);
    return true;
}();

}  // namespace
}  // namespace brindle
