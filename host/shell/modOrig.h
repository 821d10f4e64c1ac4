#pragma once
// The start routine of the program (modOrig.Main): separators, the hub and
// its folders, the form inventory, the application title, the single
// instance test, the start-up library, the settings folder's first copies,
// the install source and the user files folder, and finally the edition's
// splash window, whose dismissal runs the second half of the start
// (QuillonMod::StartMain, StartMain.h).
//
// Everything the routine asks of the machine comes through StartEnvironment,
// so the whole start can run offscreen in a temporary installation tree.
// The settings store (PerUserSettings), the message boxes (UiServices), the
// screen (ScreenFacts) and the end of the program (ProgramEnd.h) are the
// process-wide services tests already replace.
#include "host/hub/Edition.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace brindle {

class FormSubs;

// The members of the main-window command layer that the start uses. The
// program's implementation calls the hub; tests put a recorder in place.
class StartCommands {
public:
    virtual ~StartCommands();
    // Sets MyAppTitle and the application title from the local title.
    virtual void SetShowFar(FormSubs& hub, const QString& title) = 0;
    // Selects the named form as the first form (no old form, no caption).
    // The form switch may replace the name with its fallback form.
    virtual void SelectForm(FormSubs& hub, QString& formName) = 0;
    // Whether the form can be had now (then it is made and registered);
    // nothing is shown when it cannot.
    virtual bool FormAvailable(FormSubs& hub, const QString& formName) = 0;
    // Shows the main window with its menus and no form, and ends the splash.
    virtual void ShowMainWindowAlone(FormSubs& hub) = 0;
    // Locks a transaction file before it is read, as File > Open does;
    // False once the user has been told that another holds it or that the
    // lock could not be made.
    virtual bool CreateLockFile(FormSubs& hub, QString& path) = 0;
    // Deletes this program's lock of the open file.
    virtual void CloseLockFile(FormSubs& hub) = 0;
    // Reads the transaction file; a file that cannot be read sets cancel
    // and tells why in one box, or, with whyNot given, only there.
    virtual void MyOpener(FormSubs& hub, QString& path, bool& cancel, QString* whyNot) = 0;
    virtual bool HasProperExtension(FormSubs& hub, const QString& extension) = 0;
    virtual void SetFormCaption(FormSubs& hub, QWidget* form) = 0;
    // Ends the program without questions.
    virtual void EndAll(FormSubs& hub) = 0;
};

// The hub's own members.
StartCommands& programStartCommands();
// The command layer of this run: the start's environment's, else the hub's.
StartCommands& activeStartCommands();

// What the start needs to know of the machine and the run.
struct StartEnvironment {
    // The folder that holds the program file (the installation folder).
    QString installDir;
    // The program file's name without folder and extension ("CorvaneBrindle").
    QString exeFileName;
    // The program's arguments, without its own name and its own switches.
    QStringList arguments;
    bool developerMode = false;
    // Today's date (the copyright year).
    std::function<QDate()> today;
    // Operating-system answers; empty: the program's own (SystemHelpers.h).
    std::function<bool()> isWin2000OrLater;
    std::function<bool()> isVista;
    // The per-user file whose kernel lock marks a running instance; empty:
    // the user's runtime folder.
    QString instanceLockPath;
    // The start-up library object; empty: the host's one factory.
    std::function<std::unique_ptr<StartUpObject>()> startUpFactory;
    // The command layer; nullptr: the program's own.
    StartCommands* commands = nullptr;
    // F1 opens the help file (the program installs it; tests need not).
    bool installHelpKey = false;
};

// The environment of a real run: the executable's folder and name, the
// arguments Qt leaves less the program's own switches.
StartEnvironment ProgramEnvironment(const QStringList& arguments);

// Program-wide values the start gives their first value.
struct StartValues {
    QString RecordFieldEnd;     // Chr(164)
    QString NestedFieldEnd;     // Chr(187)
    QString NestedRecordEnd;    // Chr(138)
    QString VersionText;        // "Version 2.90.11"
    bool FarBarPackage = false;
    QString CommandLineFile;
    QString MyAddendumExtension;
    bool FirstRun = false;
    // The start-up form chosen for this run (DecideStartUpForm).
    QString StartUpFormName;
    // The help file: ProgDir/QuillonFarBar.html.
    QString HelpFile;
    // The settings the start found unreadable and wrote back with defaults.
    QStringList RepairedSettings;
};
StartValues& startValues();

// The copyright line of the program (its year range ends in 2007).
QString ProgramCopyrightText();
// The name of the file that marks a prepared settings folder.
QString SettingsMarkerFileName();

// The kernel lock every running instance of this user holds for its whole
// run (a crashed instance leaves nothing behind).
class InstanceLock {
public:
    explicit InstanceLock(QString path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // True when another process (or another lock object) holds the lock.
    bool anotherInstanceRunning();
    // Holds a shared lock from now on; True when held.
    bool registerRunning();
    const QString& path() const { return m_path; }

private:
    bool open();
    QString m_path;
    int m_fd = -1;
};
// The default lock file of this user.
QString DefaultInstanceLockPath();

enum class StartOutcome { SplashShown, Ended };

namespace modOrig {
// The start routine. SplashShown: the splash is up and the event loop is
// to run; Ended: the program has been ended (EndProgram) and main returns.
StartOutcome Main(const StartEnvironment& env);
// The absolute path when the file or folder and every folder above it
// exist, else "". A relative path resolves against the current folder.
QString LongPathName(const QString& Path);
// Forgets the lock and values of a previous start (tests run several).
void ResetForTests();
}  // namespace modOrig

}  // namespace brindle
