// The program's services behind the hub's menu commands: the start-up form
// decision of the start routine and the help file. Put in place when the
// program's library is loaded.
#include "host/commands/CommandWindows.h"
#include "host/shell/StartMain.h"
#include "host/shell/modOrig.h"
#include "platform/ui/UiServices.h"

#include <QFileInfo>
#include <QWidget>

namespace brindle {
namespace {

void openHelpFile(QWidget* /*focused*/) {
    // One help file serves every window.
    const QString help = startValues().HelpFile;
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
