// The program's services behind the hub's menu commands: the start-up form
// decision of the start routine and the help file. Put in place when the
// program's library is loaded.
#include "host/commands/CommandWindows.h"
#include "host/commands/HelpTopics.h"
#include "host/hub/FormSubs.h"
#include "host/shell/StartMain.h"
#include "host/shell/modOrig.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace brindle {
namespace {

// The help of the window in use: its own page of the help folder, which
// lies beside the contents the window's form names (a form library's forms
// name their own) or else beside the program's; without a page of its own,
// that contents page.
QString helpFileFor(QWidget* focused) {
    QString contents = startValues().HelpFile;
    QWidget* form = focused ? vbctl::controlForm(focused) : nullptr;
    if (!form && focused) form = focused->window();
    if (form) {
        const CallResult own = getByName(form, u"HelpFile");
        if (own.done() && !own.value.toString().isEmpty()) contents = own.value.toString();
    }
    if (const QString page = helptopics::pageAround(focused); !page.isEmpty()) {
        const QString programFolder = contents.isEmpty() ? MyFormSubs().ProgDir() : QFileInfo(contents).absolutePath();
        return QDir(helptopics::helpFolder(programFolder)).filePath(page);
    }
    return contents;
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
