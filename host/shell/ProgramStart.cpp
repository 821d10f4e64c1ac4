#include "host/shell/ProgramStart.h"

#include "host/data/Edition.h"
#include "host/data/FormSubs.h"
#include "host/shell/StartForms.h"
#include "host/shell/frmMain.h"
#include "platform/ui/UiServices.h"

#include <QCoreApplication>
#include <QDir>

namespace brindle {

StartOptions ParseStartOptions(const QStringList& arguments) {
    StartOptions options;
    // Skip the program's own name; every other argument may be the switch.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i] == QLatin1String(DeveloperSwitch)) options.developerMode = true;
    return options;
}

QPointer<QWidget> StartProgram(const QStringList& arguments) {
    // The edition first: everything after it may ask which edition runs.
    const QStringList remaining = DecideEdition(arguments);
    const StartOptions options = ParseStartOptions(remaining);
    const QString title = QString::fromLatin1(ProgramTitle);
    setApplicationTitle(title);

    FormSubs& hub = createMyFormSubs();
    hub.setIsExe(!options.developerMode);
    hub.setMyAppTitle(title);
    // The installation folder is the program's own folder; the shipped data
    // files are in its system/ folder.
    const QString progPath = QCoreApplication::applicationDirPath();
    hub.setProgPath(progPath);
    hub.setProgDir(QDir(progPath).filePath(QStringLiteral("system")));
    hub.setOldVal(hub.OldValRandomString());
    hub.setTipStart(true);
    hub.setMyBackDoor(false);
    ReadFormInventoryAtStart(hub);

    // The main window is stored without being loaded; until the form switch
    // shows it with the first child form, the start shows it.
    InstallMainWindow(hub);
    const QPointer<QWidget> window = hub.frmMainForm();
    window->show();
    ShowStatementFormAtStart(hub);
    return window;
}

}  // namespace brindle
