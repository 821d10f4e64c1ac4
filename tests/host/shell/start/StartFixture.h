/*
 * Lets a test run the program's whole start inside a temporary folder and then look at what it
 * did. SetUp points the process-wide state (settings root, special folders, current directory, end
 * handler) at the fixture and fills the environment; a test then scripts the fakes, writes its
 * files and calls start(). The fakes note what they were asked, and the fixture's helpers read
 * back settings, files and message boxes. TearDown undoes the redirections, which would otherwise
 * reach the next test in the same process.
 */
#pragma once
// A temporary installation tree, settings store and user folders for the
// whole start, with a recording start-up library and command layer.
#include "host/commands/ProgramEnd.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/hub/SplashServices.h"
#include "host/shell/StartMain.h"
#include "host/shell/frmAbout.h"
#include "host/shell/modOrig.h"
#include "platform/settings/PerUserSettings.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <map>

namespace brindle::test {

// The start-up library as the start sees it.
struct FakeStartUp final : StartUpObject {
    // Kept apart from the fake because the start owns the fake through a unique_ptr and may have
    // destroyed it by the time a test looks.
    struct Record {
        int created = 0;
        QString MyExe, MyExeCommandLine, MyMainAppPath, MyCurrentVersion;
        QString AssociationExtension, IcoName, AppTitle;
    };
    FakeStartUp(Record& record, bool endMainApp) : m_record(record), m_endMainApp(endMainApp) { ++record.created; }
    void SubMainStart(const QString& MyExe, const QString& MyExeCommandLine, const QString& MyMainAppPath,
                      bool& EndMainApp, const QString& MyCurrentVersion) override {
        m_record.MyExe = MyExe;
        m_record.MyExeCommandLine = MyExeCommandLine;
        m_record.MyMainAppPath = MyMainAppPath;
        m_record.MyCurrentVersion = MyCurrentVersion;
        // These three are not arguments but inherited members, so they are copied as they stand at
        // the moment of the call.
        m_record.AssociationExtension = AssociationExtension;
        m_record.IcoName = IcoName;
        m_record.AppTitle = AppTitle;
        // Set only to true; otherwise the caller's own value is left alone.
        if (m_endMainApp) EndMainApp = true;
        // For the command line "a.hud" this yields "a.hud", the character 0xA4 and
        // "Path=/opt/lib". Before this call MyCommandLine() is empty.
        m_commandLine = MyExeCommandLine + QChar(0xA4) + QStringLiteral("Path=/opt/lib");
    }
    QString MyCommandLine() const override { return m_commandLine; }
    void CheckForUpdateManually() override {}

    Record& m_record;
    bool m_endMainApp;
    QString m_commandLine;
};

// The command layer of the start, recorded.
struct FakeCommands final : StartCommands {
    // Holds the title, lock, caption and lone-window calls in one sequence. Opened, selected and
    // probed names go to lists of their own, so their order against these entries is not recorded.
    QStringList log;
    QStringList opened;
    QStringList selected;
    // The open file when each form was selected.
    QStringList openFileAtSelect;
    int endAll = 0;
    // Paths whose opening fails (Cancel), by how many more times.
    std::map<QString, int> failOpen;
    // Files of another version, with the reason the opener gives.
    std::map<QString, QString> otherVersion;
    // Runs inside MyOpener (a box spinning a nested loop, say).
    std::function<void()> duringOpen;
    // Start-up form the opened file names.
    QString fileStartUpForm;
    // The form switch falls back on this form.
    QString fallbackForm;
    // The forms that can be had (any letter case), and every form asked about.
    QStringList availableForms;
    QStringList probed;

    void SetShowFar(FormSubs& hub, const QString& title) override {
        log << QStringLiteral("SetShowFar");
        hub.setMyAppTitle(title.isEmpty() ? QStringLiteral("Corvane Brindle") : title);
    }
    void SelectForm(FormSubs& hub, QString& formName) override {
        // The name asked for is noted before the fallback replaces it, so this list shows the
        // request and the caller's variable shows the result.
        selected << formName;
        openFileAtSelect << hub.OpenFile();
        if (!fallbackForm.isEmpty()) formName = fallbackForm;
    }
    bool FormAvailable(FormSubs&, const QString& formName) override {
        probed << formName;
        return availableForms.contains(formName, Qt::CaseInsensitive);
    }
    void ShowMainWindowAlone(FormSubs&) override { log << QStringLiteral("ShowMainWindowAlone"); }
    // The locks are the hub's own, on disk.
    bool CreateLockFile(FormSubs& hub, QString& path) override {
        log << QStringLiteral("CreateLockFile:") + path;
        return hub.CreateLockFile(path);
    }
    void CloseLockFile(FormSubs& hub) override {
        // Logged before the lock is closed, so the entry names the file that was open at that
        // moment.
        log << QStringLiteral("CloseLockFile:") + hub.OpenFile();
        hub.CloseLockFile();
    }
    // Has three outcomes. A scripted failure sets cancel and gives a reason; another version gives
    // a reason and renames the path but does not cancel; otherwise the hub receives the start-up
    // form. The path is noted first, so the list keeps the name asked for even when it is changed
    // below.
    void MyOpener(FormSubs& hub, QString& path, bool& cancel, QString* whyNot) override {
        opened << path;
        if (duringOpen) duringOpen();
        auto it = failOpen.find(path);
        if (it != failOpen.end() && it->second > 0) {
            // With a count of 1 the first opening of the path fails and the second goes on to the
            // checks below, which lets a test cover a retry.
            --it->second;
            cancel = true;
            if (whyNot) *whyNot = QStringLiteral("it is not a transaction file");
            return;
        }
        // A file of another version: read, under the untitled name, and told.
        if (auto other = otherVersion.find(path); other != otherVersion.end()) {
            if (whyNot) *whyNot = other->second;
            path = QStringLiteral("UNTITLED.HUD");
            return;
        }
        hub.setOpenStartUpForm(fileStartUpForm);
    }
    bool HasProperExtension(FormSubs&, const QString& extension) override {
        // The extension is expected without its dot: "hud" and "Hud" pass, ".hud" does not.
        return extension.toUpper() == QLatin1String("HUD");
    }
    void SetFormCaption(FormSubs& hub, QWidget*) override { log << QStringLiteral("SetFormCaption:") + hub.OpenFile(); }
    void EndAll(FormSubs&) override { ++endAll; }
};

class StartFixture : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Must come before the removal below: the path of a failed temporary folder is empty, and
        // QDir takes an empty path as the current directory.
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path();
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        library = FakeStartUp::Record();
        endMainApp = false;
        commands = FakeCommands();
        ended = 0;
        install = root + QStringLiteral("/inst");
        QDir().mkpath(install + QStringLiteral("/system"));
        for (const QString& name : QDir(buildOutDir() + QStringLiteral("/system")).entryList(QDir::Files))
            QFile::copy(buildOutDir() + QStringLiteral("/system/") + name, install + QStringLiteral("/system/") + name);
        settingsRoot = root + QStringLiteral("/store");
        // Read before setRoot replaces it, since TearDown needs the old root.
        previousRoot = PerUserSettings::instance().root();
        PerUserSettings::instance().setRoot(settingsRoot);
        // Only the documents folder is made here. The data and desktop folders are merely named,
        // so they exist only if the start or a test creates them.
        QDir().mkpath(root + QStringLiteral("/docs"));
        modSystemFolders::OverrideSpecialFolder(csidl::CommonAppData, root + QStringLiteral("/data"));
        modSystemFolders::OverrideSpecialFolder(csidl::Personal, root + QStringLiteral("/docs"));
        modSystemFolders::OverrideSpecialFolder(csidl::Desktop, root + QStringLiteral("/desk"));
        modSystemFolders::OverrideSpecialFolder(csidl::DesktopDirectory, root + QStringLiteral("/desk"));
        ResetKeptFolders();
        modOrig::ResetForTests();
        QuillonMod::ResetStartMainForTests();
        resetSplashScreenForTests();
        startDir = QDir::currentPath();
        QDir::setCurrent(root);
        // A global that is set anew for each test, so a test may switch the edition without
        // changing the next one.
        SettlementEdition = true;
        // Counts the requests to end the program. The handler captures this fixture, so TearDown
        // must replace it before the object goes.
        setEndProgramHandler([this] { ++ended; });

        env.installDir = install;
        env.exeFileName = QStringLiteral("CorvaneBrindle");
        // A fixed day keeps results independent of the clock.
        env.today = [] { return QDate(2026, 12, 13); };
        env.isWin2000OrLater = [] { return true; };
        env.isVista = [] { return true; };
        env.instanceLockPath = root + QStringLiteral("/instance.lock");
        // Runs when the start asks for the library, so endMainApp may still be changed after
        // SetUp.
        env.startUpFactory = [this] { return std::make_unique<FakeStartUp>(library, endMainApp); };
        env.commands = &commands;
    }
    void TearDown() override {
        resetSplashScreenForTests();
        modOrig::ResetForTests();
        setEndProgramHandler({});
        // Leaves the temporary folder before its owner, tmp, deletes it.
        QDir::setCurrent(startDir);
        modSystemFolders::ClearSpecialFolderOverrides();
        ResetKeptFolders();
        PerUserSettings::instance().setRoot(previousRoot);
    }

    QString setting(const QString& app, const QString& section, const QString& key) const {
        // The marker tells a key that was never stored from one stored with empty text.
        return GetSetting(app, section, key, QStringLiteral("<none>"));
    }
    void store(const QString& app, const QString& section, const QString& key, const QString& value) {
        SaveSetting(app, section, key, value);
    }
    // Every file the settings store holds.
    QStringList storedFiles() const {
        // QDirIterator promises no order, so sort the result before comparing it with a list.
        QStringList found;
        QDirIterator it(settingsRoot, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) found << it.next();
        return found;
    }
    QString settingsFolder() const { return root + QStringLiteral("/data/Corvane/Brindle"); }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failure here leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList boxes() const {
        QStringList texts;
        for (const UiCall& call : scriptedUi().calls())
            if (call.kind == QLatin1String("msgBox")) texts << call.prompt;
        return texts;
    }
    // A second call in one test does not reset the fakes: their lists and counts add up, while the
    // library's recorded texts are overwritten.
    StartOutcome start() { return modOrig::Main(env); }

    QTemporaryDir tmp;
    QString root, install, settingsRoot, previousRoot, startDir;
    StartEnvironment env;
    FakeStartUp::Record library;
    bool endMainApp = false;
    FakeCommands commands;
    int ended = 0;
};

}  // namespace brindle::test
