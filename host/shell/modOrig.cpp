/*
 * Carries the program from its arguments to the splash window. ProgramEnvironment turns the
 * arguments into a StartEnvironment, and Main works through it in a fixed order: hub and program
 * folder, instance lock, stored settings, start-up library, settings folder, user files folder,
 * main window, splash. Results are left in the hub, startValues() and runFacts(), where the splash
 * and other windows find them. Settings that cannot be written are collected and reported once;
 * errors that Main does not handle on the spot reach failedStep with the number of the step under
 * way.
 */
#include "host/shell/modOrig.h"

#include "host/commands/CommandWindows.h"
#include "host/commands/ProgramEnd.h"
#include "host/hub/Folders.h"
#include "host/commands/FormRegistry.h"
#include "host/hub/FormSubs.h"
#include "host/data/Inventory.h"
#include "host/forms/FormSwitch.h"
#include "host/print/PrintWindows.h"
#include "host/shell/ProgramStart.h"
#include "host/shell/RegistrySettings.h"
#include "host/shell/StartMain.h"
#include "host/shell/SystemHelpers.h"
#include "host/shell/frmAbout.h"
#include "host/shell/frmMain.h"
#include "host/shell/frmSplashHUD.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace brindle {

using settings::RegistrySettings;
using settings::SettingId;

StartCommands::~StartCommands() = default;

namespace {

// The hub's own members of the command layer.
class HubStartCommands final : public StartCommands {
public:
    void SetShowFar(FormSubs& hub, const QString& title) override { hub.SetShowFar(title); }
    // The name travels as a variant because the hub may put another one in its place. The type
    // check leaves the caller's name alone when what comes back is not a string.
    void SelectForm(FormSubs& hub, QString& formName) override {
        QVariant oldForm;
        QVariant newForm(formName);
        hub.SelectForm(oldForm, newForm, QVariant(QString()));
        // The form switch hands its fallback form back through the name.
        if (newForm.typeId() == QMetaType::QString) formName = newForm.toString();
    }
    bool FormAvailable(FormSubs& hub, const QString& formName) override {
        return FormIfAvailable(hub, formName) != nullptr;
    }
    void ShowMainWindowAlone(FormSubs& hub) override { formswitch::showMainWindowAlone(hub); }
    bool CreateLockFile(FormSubs& hub, QString& path) override { return hub.CreateLockFile(path); }
    void CloseLockFile(FormSubs& hub) override { hub.CloseLockFile(); }
    // A null whyNot picks the overload that gives no reason, so callers that do not want one need
    // no dummy string.
    void MyOpener(FormSubs& hub, QString& path, bool& cancel, QString* whyNot) override {
        if (whyNot)
            hub.MyOpener(path, cancel, *whyNot);
        else
            hub.MyOpener(path, cancel);
    }
    bool HasProperExtension(FormSubs& hub, const QString& extension) override {
        QString choices;
        return hub.HasProperExtension(extension, choices);
    }
    void SetFormCaption(FormSubs& hub, QWidget* form) override { hub.SetFormCaption(form); }
    void EndAll(FormSubs& hub) override { hub.EndAll(); }
};

// Not owned: Main stores the pointer it is given, so that object has to live as long as commands
// are run through activeStartCommands(). Null means the program's own commands.
StartCommands* g_activeCommands = nullptr;
// Kept for the whole run, because destroying the object closes the descriptor and with it gives up
// the lock that tells other instances this one is running.
std::unique_ptr<InstanceLock> g_instanceLock;

// A message box or an input box has no help of its own: F1 there would
// open the help of the program behind it, and a failure to open that help
// would stack another box on the one the user is reading.
bool hasNoHelp(const QWidget* widget) {
    // The test is on the top-level window, so a key pressed in a button or edit field inside the
    // box counts as well.
    const QWidget* window = widget->window();
    return qobject_cast<const QMessageBox*>(window) || qobject_cast<const QInputDialog*>(window);
}

// F1 anywhere in the program opens the help of the window in use, as Help >
// Contents does.
class HelpKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    // Sits on the application object, so it sees every event before its receiver does. Qt hands a
    // key first to the native window object and then to the focused widget; the isWidgetType test
    // lets only the second delivery open the help, and makes the cast below valid.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            watched->isWidgetType()) {
            if (hasNoHelp(static_cast<QWidget*>(watched))) return true;
            try {
                commandwindows::openHelp(qobject_cast<QWidget*>(watched));
            } catch (const VbError& e) {
                MsgBox(QStringLiteral("The help could not be opened. ") + errorTail(e, 1), vbExclamation,
                       QStringLiteral("Help"));
            }
            // The key counts as handled even when the help failed to open; otherwise it would
            // travel on to the parent widgets and come through this filter again for each.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A normal file of that name (any letter case) is in the folder.
bool holdsFile(const QString& folder, const QString& name) {
    return files::isFile(files::findCaseInsensitive(folder, name));
}

// What the start could not store (a full disk): the program starts without
// it and says so once.
struct NotStored {
    QString description;
    void note(const VbError& e) {
        // Only the first failure is kept, since a full disk would make the later ones repeat it.
        if (description.isEmpty()) description = e.description();
    }
};

// Copies a shipped file of the program data folder; VbError 53 when the
// shipped file is missing. The copy replaces the target whole or not at all;
// one that cannot be written is noted.
void copyShipped(const QString& progDir, const QString& sourceName, const QString& targetFolder,
                 const QString& targetName, NotStored& notStored) {
    // Read outside the try on purpose: a missing shipped file ends the start, while a target that
    // cannot be written is only noted.
    const QByteArray bytes = files::readAll(files::findCaseInsensitive(progDir, sourceName));
    try {
        files::writeAllAtomic(QDir(targetFolder).filePath(targetName), bytes);
    } catch (const VbError& e) {
        notStored.note(e);
    }
}

QString settingsFolderOrFail() {
    const QString folder = modSettings::SettingsFolder();
    // Turned into an error here, because an empty folder name would make the later lookups and
    // copies work on the current folder.
    if (folder.isEmpty()) raiseVb(vberr::PathNotFound, QStringLiteral("The settings folder could not be had."));
    return folder;
}

// The Ended result makes main() return without entering the event loop, so every early exit that
// uses this must return its value at once.
StartOutcome endProgram() {
    EndProgram();
    return StartOutcome::Ended;
}

// Gives the windows the program's icon once the splash window has been
// drawn: the splash comes up without waiting for the reading.
class IconAfterFirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    // The filter runs before the widget paints, so the icon is put off with a zero timer until
    // control is back in the event loop. It removes itself on the first paint and returns false,
    // so that the painting still takes place.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { ShowProgramIcon(); });
            deleteLater();
        }
        return false;
    }
};

// The number is the step value Main had set last, not a source line. The icon is set first because
// the start may fail before the splash has painted, which is when it would normally be set.
StartOutcome failedStep(const VbError& e, int line) {
    ShowProgramIcon();
    MsgBox(QStringLiteral("Error starting program. Please reinstall this software. Program will now end.\r\n"
                          "Error: ") +
               e.description() + QStringLiteral(" No. ") + QString::number(e.number()) + QStringLiteral(" Line: ") +
               QString::number(line),
           vbCritical, QStringLiteral("Error"));
    return endProgram();
}

}  // namespace

StartCommands& programStartCommands() {
    static HubStartCommands commands;
    return commands;
}

StartCommands& activeStartCommands() { return g_activeCommands ? *g_activeCommands : programStartCommands(); }

StartValues& startValues() {
    static StartValues values;
    return values;
}

// Generated by the build (host/CMakeLists.txt).
QString ProgramCopyrightText() { return QStringLiteral(BRINDLE_COPYRIGHT_TEXT); }

QString SettingsMarkerFileName() { return QStringLiteral("settingsfolder.mrk"); }

// ---- The instance lock ---------------------------------------------------------

InstanceLock::InstanceLock(QString path) : m_path(std::move(path)) {}

// Closing the descriptor releases the lock. The file stays behind, which does no harm: the lock
// and not the file marks a running instance, so a crash leaves no stale mark.
InstanceLock::~InstanceLock() {
    if (m_fd >= 0) ::close(m_fd);
}

// Can be called again at no cost: an open descriptor is kept, since a second one would carry a
// separate lock. O_CLOEXEC keeps programs started from here from inheriting the descriptor and
// holding the lock after this one has ended. O_NOFOLLOW refuses a symbolic link under that name.
bool InstanceLock::open() {
    if (m_fd >= 0) return true;
    const QByteArray native = QFile::encodeName(m_path);
    m_fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    return m_fd >= 0;
}

// The first instance gets the exclusive lock, turns it into a shared one and answers false. A
// second one is refused with EWOULDBLOCK and answers true. A file that cannot be opened, or any
// other lock error, also answers false, so that a fault in the lock does not keep the program from
// starting.
bool InstanceLock::anotherInstanceRunning() {
    if (!open()) return false;
    // Every running instance holds a shared lock: an exclusive one is had
    // only when none runs. It is turned into this instance's shared lock.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK;
    ::flock(m_fd, LOCK_SH);
    return false;
}

// Needed even after the test above, since Main skips that test on some systems and this is then
// the only place where the shared lock is taken.
bool InstanceLock::registerRunning() {
    if (!open()) return false;
    // Waits only while another instance is between its test and its own
    // shared lock.
    return ::flock(m_fd, LOCK_SH) == 0;
}

// The user number keeps users apart where the temporary folder, shared by all, is the fallback:
// user 1000 gets "CorvaneBrindle-1000.instance". Two users can therefore run the program at the
// same time.
QString DefaultInstanceLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("CorvaneBrindle-%1.instance").arg(::getuid()));
}

// ---- The environment of a real run -----------------------------------------------

StartEnvironment ProgramEnvironment(const QStringList& arguments) {
    // The edition first: everything after it may ask which edition runs.
    const QStringList remaining = DecideEdition(arguments);
    // Fields not set here, such as the lock path and the system tests, keep their defaults, and
    // Main puts the real ones in their place.
    StartEnvironment env;
    env.developerMode = ParseStartOptions(remaining).developerMode;
    const QFileInfo exe(ProgramFilePath());
    env.installDir = exe.absolutePath();
    env.exeFileName = exe.completeBaseName();
    // Starts at 1 because the first argument is the program's own name. The developer switch is
    // left out so that it is not taken for a file name.
    for (qsizetype i = 1; i < remaining.size(); ++i)
        if (remaining[i] != QLatin1String(DeveloperSwitch)) env.arguments << remaining[i];
    env.installHelpKey = true;
    return env;
}

namespace modOrig {

// Gives an absolute, tidied path, or an empty string when nothing exists under the name. A
// relative name is resolved against the current folder: with /home/u current, "./b.hud" becomes
// "/home/u/b.hud". Main therefore has to call it for the command line before it changes the
// current folder.
QString LongPathName(const QString& Path) {
    if (Path.isEmpty()) return {};
    const QFileInfo info(Path);
    if (!info.exists()) return {};
    return QDir::cleanPath(info.absoluteFilePath());
}

// Dropping the lock lets a following Main in the same process take it afresh. The values are
// assigned in place, so references to them stay valid.
void ResetForTests() {
    g_instanceLock.reset();
    g_activeCommands = nullptr;
    startValues() = StartValues();
    runFacts() = RunFacts();
}

// Returns SplashShown when the splash is up and the caller should run the event loop, Ended in
// every other case. The order matters throughout: settings are written only after the instance
// test, and the texts and folders are settled before the splash loads.
StartOutcome Main(const StartEnvironment& env) {
    StartValues& values = startValues();
    RunFacts& facts = runFacts();
    g_activeCommands = env.commands;
    StartCommands& commands = activeStartCommands();
    const std::function<bool()> isWin2000OrLater =
        env.isWin2000OrLater ? env.isWin2000OrLater : std::function<bool()>([] { return modGetOs::IsWin2000OrLater(); });
    const std::function<bool()> isVista =
        env.isVista ? env.isVista : std::function<bool()>([] { return modGetOs::IsVista(); });
    // Tidied first so that the root test below sees through names such as "/opt/..", which becomes
    // "/".
    const QString installDir = QDir::cleanPath(env.installDir);

    // Names the step under way for failedStep. Each value is set just before its step; the numbers
    // are labels in no order, and 30 is used twice, for the program folder here and for an edition
    // decision further down.
    int line = 61002;
    try {
        // Separators, hub and program folder.
        values.RecordFieldEnd = QString(QChar(0xA4));
        values.NestedFieldEnd = QString(QChar(0xBB));
        values.NestedRecordEnd = QString(QChar(0x160));   // Windows-1252 138
        line = 26;
        values.VersionText = QStringLiteral("Version ") + QuillonMod::VersionText();
        line = 1;
        FormSubs& hub = createMyFormSubs();
        // The opposite of developer mode. The splash's minimum time depends on it, as does the
        // developer switch set further down.
        hub.setIsExe(!env.developerMode);
        hub.setMainAppVersion(values.VersionText);
        line = 30;
        hub.setProgDir(QDir(installDir).filePath(QStringLiteral("system")));
        line = 31;
        if (QDir(installDir).isRoot()) {
            MsgBox(QStringLiteral("This software was installed in a root directory. When you install this software, you "
                                  "must specify an installation subdirectory. Please uninstall [via Control Panel | "
                                  "Add/Remove Programs], and then reinstall in a subdirectory. Program will now end.\r\n"
                                  "Error: ") +
                       QStringLiteral(" No. 0"),
                   vbCritical, QStringLiteral("Error"));
            return endProgram();
        }
        line = 33;
        hub.setProgPath(installDir);

        // Edition (decided from the arguments before the start) and title.
        line = 48;
        hub.CreateInForms();
        line = 703;
        values.FarBarPackage = true;
        hub.setFarBarFar(true);
        line = 8;
        // A stored ShowFar that is no Boolean would end every start: the
        // default is taken and written back once the instance test passed.
        bool repairShowFar = false;
        try {
            hub.setShowFar(RegistrySettings(hub.MyAppTitle(), SettlementEdition).ShowFar());
        } catch (const VbError&) {
            hub.setShowFar(false);
            repairShowFar = true;
        }
        line = 9;
        const auto localInfo = MyLocalInfo();
        commands.SetShowFar(hub, localInfo ? localInfo->AppTitle() : QString());

        // Single instance: nothing has been written to the settings yet.
        line = 11;
        // An empty path in the environment means the user's default lock file.
        g_instanceLock = std::make_unique<InstanceLock>(env.instanceLockPath.isEmpty() ? DefaultInstanceLockPath()
                                                                                      : env.instanceLockPath);
        // The system test comes first, so where it is true no lock is tried here and several
        // instances may run side by side.
        if (!isWin2000OrLater() && g_instanceLock->anotherInstanceRunning()) {
            MsgBox(QStringLiteral("This program is already running! Click OK, then switch to the running program."),
                   vbInformation, QStringLiteral("Program Already Running"));
            g_instanceLock.reset();
            return endProgram();
        }
        // Reached on every start that goes on, so that a later instance which does make the test
        // can find this one.
        g_instanceLock->registerRunning();

        const RegistrySettings rs(hub.MyAppTitle(), SettlementEdition);
        // A setting that cannot be written (a full disk) keeps its value for
        // this run only.
        NotStored notStored;
        // Use this for every write during the start: a call to rs.write outside it would turn a
        // full disk into a failed start.
        const auto store = [&rs, &notStored](SettingId id, const QString& value) {
            try {
                rs.write(id, value);
            } catch (const VbError& e) {
                notStored.note(e);
            }
        };
        if (repairShowFar) {
            store(SettingId::ShowFar, QStringLiteral("False"));
            values.RepairedSettings << QStringLiteral("ShowFar");
        }

        // Product information.
        line = 1133;
        // Written on every start, so the stored version, name and paths follow an update or an
        // installation that has moved.
        store(SettingId::MainAppVersion, values.VersionText);
        line = 1135;
        store(SettingId::ProductExeName, env.exeFileName);
        line = 1136;
        store(SettingId::ProductExePath, installDir);
        line = 1139;
        store(SettingId::MakerExePath, installDir);
        line = 1140;
        store(SettingId::MakerAppTitle, hub.MyAppTitle());
        line = 1141;
        store(SettingId::MakerExeName, env.exeFileName);

        // Start-up library: update switch, association, update check, command line.
        line = 45901;
        const QString updateSwitch = hub.FileToStringB(QDir(installDir).filePath(QStringLiteral("updateck")), true);
        QString commandLine;
        line = 901;
        // The comparison ignores letter case. When the switch is set, the whole block is skipped,
        // the file association and the command line included, so commandLine stays empty below.
        if (updateSwitch.toUpper() != QLatin1String("NO UPDATE CHECK")) {
            line = 910;
            std::unique_ptr<StartUpObject> startUp = env.startUpFactory ? env.startUpFactory() : CreateStartUpObject();
            if (!startUp) raiseVb(vberr::CantCreateObject);
            line = 3100;
            QuillonMod::SetUpUpdateCheck(*startUp, hub.MyAppTitle(), hub.ShowFar());
            line = 913;
            if (SettlementEdition) {
                startUp->AssociationExtension = QStringLiteral("HUD");
                startUp->IcoName = QStringLiteral("ZT32_16.ico");
            } else {
                startUp->AssociationExtension = Publics::ContractsExtension().toUpper();
                startUp->IcoName = QStringLiteral("snow.ico");
                startUp->MyIconPath = hub.ProgDir();
            }
            line = 902;
            bool endMainApp = false;
            startUp->SubMainStart(QDir(installDir).filePath(env.exeFileName), env.arguments.join(QLatin1Char(' ')),
                                  installDir, endMainApp, QuillonMod::VersionText());
            line = 903;
            // The start-up library can ask for the program to end; this happens without a message
            // from here.
            if (endMainApp) return endProgram();
            line = 904;
            commandLine = startUp->MyCommandLine();
        }
        line = 18;
        if (!commandLine.isEmpty()) {
            // Cuts off what follows the name: "/home/u/a.hud" followed by the separator and
            // "Path=/opt/b" gives at = 13, and the first 13 characters are the file. Without that
            // mark the whole text is the file.
            const qsizetype at = commandLine.indexOf(values.RecordFieldEnd + QStringLiteral("Path="));
            const QString file = at >= 0 ? commandLine.left(at) : commandLine;
            line = 25;
            values.CommandLineFile = LongPathName(file);
            // A name that leads to no file is kept as given, so that the
            // user is told what became of it.
            if (values.CommandLineFile.isEmpty() && !env.arguments.isEmpty()) values.CommandLineFile = file.trimmed();
        }

        // Shared collections and display settings.
        line = 27;
        hub.setMenuItemsNonMDI(nullptr);
        hub.setPreProcessedForms(nullptr);
        line = 29;
        try {
            hub.setMyYellow(rs.FieldBackColor());
        } catch (const VbError&) {
            // A number beyond a colour's range: the default colour.
            hub.setMyYellow(46202879);
            store(SettingId::FieldBackColor, QStringLiteral("46202879"));
            values.RepairedSettings << QStringLiteral("FieldBackColor");
        }
        line = 34;
        hub.setDllObjects(nullptr);
        line = 1037;
        store(SettingId::PreferencesPath, installDir);
        line = 38;
        try {
            hub.setBoldIt(rs.PrintBold());
        } catch (const VbError&) {
            hub.setBoldIt(true);
            store(SettingId::PrintBold, QStringLiteral("True"));
            values.RepairedSettings << QStringLiteral("PrintBold");
        }
        line = 39;
        hub.setMyForms(nullptr);
        line = 47;
        hub.setStartUpForm(QStringLiteral("frmFarResMain9PF"));

        // Settings folder and its first copies. Names are looked up in any
        // letter case, so a copy the user already has is never replaced.
        line = 2152;
        const QString settingsFolder = settingsFolderOrFail();
        // The marker shows that the folder has been prepared, so the permissions are changed only
        // while it is missing. If its copy fails, the next start does both steps again.
        if (!holdsFile(settingsFolder, SettingsMarkerFileName())) {
            line = 55123;
            if (isWin2000OrLater())
                frmFastVersionComponents::SetFolderPermissionsToChange(settingsFolder, QStringLiteral("Users"),
                                                                       QStringLiteral("Change"));
            line = 2153;
            copyShipped(hub.ProgDir(), SettingsMarkerFileName(), settingsFolder, SettingsMarkerFileName(),
                        notStored);
        }
        line = 3156;
        // The shipped file has another extension than the user's copy, so the test is for the
        // target name and the copy is made from the source name.
        if (!SettlementEdition && !holdsFile(settingsFolder, QStringLiteral("formgrp.xml"))) {
            line = 3153;
            copyShipped(hub.ProgDir(), QStringLiteral("formgrp.sys"), settingsFolder, QStringLiteral("formgrp.xml"),
                        notStored);
        }
        line = 2149;
        if (!holdsFile(settingsFolder, QuillonMod::UntitledFileNameLower())) {
            line = 2150;
            copyShipped(hub.ProgDir(), QuillonMod::UntitledTemplateName(), settingsFolder,
                        QuillonMod::UntitledFileNameLower(), notStored);
        }

        // Developer switch and customer edition.
        line = 9101;
        hub.setInkhavenOn(!hub.IsExe());
        line = 30;
        DecideMarburyEdition();

        // The contracts edition's own print windows, for the run.
        line = 6106;
        if (!SettlementEdition) {
            line = 44;
            printwindows::registerFarBarWindows(hub);
        }
        // Start-up form.
        line = 49;
        QuillonMod::DecideStartUpForm(hub);

        // Transaction data and run state.
        line = 99;
        hub.setDataCol(nullptr);
        line = 101;
        values.MyAddendumExtension = rs.read(SettingId::AddendumExtension);
        line = 103;
        hub.setTipStart(true);
        hub.setMyAddendumFile(QString());
        hub.setCameFromSelectForm(false);
        hub.setMyBackDoor(false);
        hub.setOldVal(hub.OldValRandomString());
        line = 1131;
        try {
            // The value 1 stands for a first start. One that cannot be read as a number counts as
            // a first start too and is stored again as 1.
            values.FirstRun = rs.readLong(SettingId::FirstTime) == 1;
        } catch (const VbError&) {
            values.FirstRun = true;
            store(SettingId::FirstTime, QStringLiteral("1"));
            values.RepairedSettings << QStringLiteral("FirstTime");
        }

        // Install source of a shared installation. There are no drive
        // letters here: the drive steps have nothing to do.
        line = 13776;
        const QString calibration = modSettings::CalibrationFolder();
        QString installSource;
        // The file holds the path of the folder the program was installed from. Without it
        // installSource stays empty and the steps below end with no install source.
        if (!calibration.isEmpty() && holdsFile(calibration, QStringLiteral("brsrc.qlb"))) {
            line = 13777;
            installSource = hub.FileToString(files::findCaseInsensitive(calibration, QStringLiteral("brsrc.qlb")));
            // The installer's line end is not part of the folder.
            while (installSource.endsWith(QLatin1Char('\n')) || installSource.endsWith(QLatin1Char('\r')))
                installSource.chop(1);
            installSource = files::fromWindowsPath(installSource);
        }
        line = 960;
        QString longSource;
        if (!installSource.isEmpty()) {
            try {
                // A folder that cannot be found gives an empty result, and the name as read is
                // then used instead.
                longSource = LongPathName(installSource).trimmed();
            } catch (...) {
                longSource.clear();
            }
        }
        hub.setInstallSourceDir(longSource.isEmpty() ? installSource : longSource);
        line = 893;
        QString source = hub.InstallSourceDir();
        if (!source.isEmpty()) {
            // Takes off one trailing separator, because "/user/" is appended later: "/srv/app/."
            // and "/srv/app/" both become "/srv/app". The size tests keep a lone "/" from becoming
            // empty.
            if (source.size() > 2 && (source.endsWith(QLatin1String("/.")) || source.endsWith(QLatin1String("\\."))))
                source.chop(2);
            else if (source.size() > 1 && (source.endsWith(QLatin1Char('/')) || source.endsWith(QLatin1Char('\\'))))
                source.chop(1);
            hub.setInstallSourceDir(source);
        }
        line = 890;
        // From here on the install source is either an existing folder or empty, which is what the
        // File Paths window relies on when it shows "N/A".
        if (!QFileInfo(hub.InstallSourceDir()).isDir()) hub.setInstallSourceDir(QString());
        line = 7002;
        // A remote source sets the shared user folder at once; a fixed local one only sets a flag,
        // which the next step turns into a folder.
        if (!hub.InstallSourceDir().isEmpty()) {
            if (modFilesAndDrives::IsRemote(hub.InstallSourceDir()))
                hub.setNetworkUserDir(hub.InstallSourceDir() + QStringLiteral("/user/"));
            else if (modFilesAndDrives::IsFixedFso(hub.InstallSourceDir()))
                hub.setPeerToPeerInstall(true);
        }

        // User files folder.
        line = 7004;
        // Once true, the choice below is skipped. In the HUD edition a network folder comes first
        // and a peer-to-peer installation second; everything else falls through to the rules for a
        // local installation.
        bool decided = false;
        if (Publics::EditionExtensions() == QLatin1String("HUD")) {
            line = 3170;
            // Looked up in lower case although the copy is written as "MasterPayees.sys"; this
            // works because holdsFile ignores letter case.
            if (!holdsFile(settingsFolder, QStringLiteral("masterpayees.sys"))) {
                line = 3171;
                copyShipped(hub.ProgDir(), QStringLiteral("masterpayees.tem"), settingsFolder,
                            QStringLiteral("MasterPayees.sys"), notStored);
            }
            line = 7005;
            if (!hub.NetworkUserDir().isEmpty()) {
                // The network folder is taken without looking at the stored setting, so a user's
                // own choice has no effect here.
                facts.FilesDir = hub.NetworkUserDir();
                decided = true;
            } else if (hub.PeerToPeerInstall()) {
                line = 1383;
                facts.FilesDir = rs.read(SettingId::UserFilesDirectory, hub.InstallSourceDir() + QStringLiteral("/user/"));
                decided = true;
            }
        }
        line = 21468;
        if (!decided) {
            if (isVista()) {
                line = 1292;
                facts.FilesDir = rs.read(SettingId::UserFilesDirectory, QuillonMod::UserFilesFolder(hub.ProgPath()));
            } else {
                if (values.FirstRun) {
                    line = 12927;
                    facts.FilesDir =
                        rs.read(SettingId::UserFilesDirectory, QuillonMod::UserFilesFolder(hub.ProgPath()));
                    line = 12928;
                    // Stored because later starts take the branch below, which passes read a
                    // different folder; without this they could end up somewhere else than the
                    // first start did.
                    store(SettingId::UserFilesDirectory, facts.FilesDir);
                } else {
                    line = 129;
                    facts.FilesDir = rs.read(SettingId::UserFilesDirectory, hub.ProgPath() + QStringLiteral("/user/"));
                }
                line = 7009;
                if (!QuillonMod::CreateUserDirectory(hub)) return StartOutcome::Ended;
            }
        }

        // The user files folder becomes the current folder; one that cannot
        // be entered is remembered and the default folder taken instead.
        line = 11371;
        // The empty test comes first because an empty name is no folder to enter. On failure the
        // old name is kept behind "--", so "/mnt/x" becomes "--/mnt/x" and an empty name still
        // leaves "--" as a sign that something went wrong.
        if (facts.FilesDir.isEmpty() || !QDir::setCurrent(facts.FilesDir)) {
            facts.UnreachableFilesDir = QStringLiteral("--") + facts.FilesDir;
            facts.FilesDir = QuillonMod::UserFilesFolder(hub.ProgPath());
            // The fallback folder may not exist yet, so it is made before it is entered.
            modSettings::EnsureFolder(facts.FilesDir);
            QDir::setCurrent(facts.FilesDir);
        }

        // Help, legal text, main window, end of the first start, splash.
        line = 11382;
        values.HelpFile = QDir(hub.ProgDir()).filePath(QStringLiteral("QuillonFarBar.html"));
        // The application object owns the filter, so nothing has to delete it. Without an
        // application object there is nothing to install it on.
        if (env.installHelpKey && qApp) qApp->installEventFilter(new HelpKeyFilter(qApp));
        line = 11392;
        // Has to be complete before the splash loads, since both editions' Form_Load copy this
        // text into their box.
        facts.CopyrightWarningText = ProgramCopyrightText() + QStringLiteral("  ");
        {
            const QDate today = env.today ? env.today() : QDate::currentDate();
            const QString year = QString::number(today.year());
            // Only a later year is put in: in 2024 "2007" becomes "2024", while a clock set to
            // 2005 leaves the text as it is.
            if (year.size() == 4 && year.toInt() > 2007)
                facts.CopyrightWarningText.replace(QStringLiteral("2007"), year, Qt::CaseInsensitive);
        }
        line = 11140;
        InstallMainWindow(hub);
        line = 22001;
        hub.setReverseTitle(rs.ReverseTitle());
        line = 11328;
        // Left until nearly the end, so that a start which fails earlier still counts as the first
        // one next time.
        if (values.FirstRun) store(SettingId::FirstTime, QStringLiteral("0"));

        line = 11329;
        // Comes after the last write of the start, so one box covers them all. The icon is set
        // here because the splash has not painted yet.
        if (!notStored.description.isEmpty()) {
            ShowProgramIcon();
            MsgBox(QStringLiteral("Your settings could not be stored: ") + notStored.description +
                       QStringLiteral("\r\n\r\nThe program starts all the same, but what you change in its settings "
                                      "may not be kept. Free some space on the disk, then start the program again."),
                   vbExclamation, QStringLiteral("Settings Not Stored"));
        }

        line = 1149;
        QWidget* splash = hub.SplashScreen();
        // The texts and sizes have to be set before show(). A splash of another class is shown as
        // it comes.
        if (auto* window = qobject_cast<SplashWindow*>(splash)) window->Form_Load();
        line = 1150;
        // Installed before show() so that the first paint is not missed.
        splash->installEventFilter(new IconAfterFirstPaint(splash));
        splash->show();
        return StartOutcome::SplashShown;
    } catch (const VbError& e) {
        return failedStep(e, line);
    } catch (const std::exception& e) {
        // Other standard exceptions are wrapped, so they end the start with the same box and step
        // number as the program's own errors.
        return failedStep(VbError(vberr::InvalidProcedureCall, QString::fromLocal8Bit(e.what())), line);
    }
}

}  // namespace modOrig
}  // namespace brindle
