// The start routine run whole in a temporary installation tree.
#include "StartFixture.h"

#include "host/commands/CommandWindows.h"
#include "host/data/RecordFile.h"
#include "host/data/Records.h"
#include "host/menus/MenuBuilder.h"
#include "host/shell/SystemHelpers.h"
#include "host/shell/frmMain.h"
#include "host/shell/frmSplashHUD.h"
#include "host/texttools/TextToolsWindows.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/TestFormsControl.h"
#include "platform/menu/MenuModel.h"
#include "support/TmpfsMount.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <csignal>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace brindle;
using namespace brindle::test;

namespace {

class StartRoutine : public StartFixture {};

// A window of the program's own in MyForms under this name.
bool ownWindowRegistered(FormSubs& hub, const QString& name) {
    for (const Collection::Entry& e : *hub.MyForms()) {
        const auto data = e.item.as<FormData>();
        if (data && data->Name == name && !data->aDLL && data->Form) return true;
    }
    return false;
}

SplashWindow* shownSplash() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<SplashWindow*>(w); s && s->isVisible()) return s;
    return nullptr;
}

TEST_F(StartRoutine, NormalStartPreparesEverythingAndShowsTheSplash) {
    writeFile(root + QStringLiteral("/closing.hud"), "x");
    env.arguments = {QStringLiteral("closing.hud")};   // relative to the start folder
    ASSERT_EQ(start(), StartOutcome::SplashShown);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();

    FormSubs& hub = MyFormSubs();
    EXPECT_EQ(hub.ProgPath(), install);
    EXPECT_EQ(hub.ProgDir(), install + QStringLiteral("/system"));
    EXPECT_EQ(hub.MyAppTitle(), QStringLiteral("Corvane Brindle"));
    EXPECT_EQ(hub.MainAppVersion(), QStringLiteral("Version ") + QuillonMod::VersionText());
    EXPECT_EQ(hub.StartUpForm(), QStringLiteral("frmHud1"));
    EXPECT_EQ(hub.OldVal(), hub.OldValRandomString());
    // The contracts edition's print windows are no part of the settlement edition.
    for (const char* window : {"frmPrintFarBarFar", "frmPrintFarBar"})
        EXPECT_FALSE(ownWindowRegistered(hub, QLatin1String(window))) << window;

    // The start-up library was handed the program and its arguments.
    EXPECT_EQ(library.created, 1);
    EXPECT_EQ(library.MyExe, install + QStringLiteral("/CorvaneBrindle"));
    EXPECT_EQ(library.MyExeCommandLine, QStringLiteral("closing.hud"));
    EXPECT_EQ(library.MyMainAppPath, install);
    EXPECT_EQ(library.AssociationExtension, QStringLiteral("HUD"));
    EXPECT_EQ(library.IcoName, QStringLiteral("ZT32_16.ico"));
    EXPECT_EQ(startValues().CommandLineFile, root + QStringLiteral("/closing.hud"));

    const QString title = QStringLiteral("Corvane Brindle");
    EXPECT_EQ(setting(title, "ProductInfo", "MainAppVersion"), hub.MainAppVersion());
    EXPECT_EQ(setting(title, "ProductInfo", "Exe Name"), QStringLiteral("CorvaneBrindle"));
    EXPECT_EQ(setting(title, "ProductInfo", "Exe Path"), install);
    EXPECT_EQ(setting("Corvane", "Hud Info", "Exe Path"), install);
    EXPECT_EQ(setting("Corvane", "Hud Info", "App Title"), title);
    EXPECT_EQ(setting("Corvane", "Hud Info", "Exe Name"), QStringLiteral("CorvaneBrindle"));
    EXPECT_EQ(setting(title, "Preferences", "Path"), install);
    EXPECT_EQ(setting(title, "Options", "FirstTime"), QStringLiteral("0"));
    EXPECT_EQ(setting(title, "Preferences", "Drive"), QStringLiteral("<none>"));

    // The user files folder is the current folder; the legal text is this year's.
    EXPECT_EQ(QDir::currentPath() + '/', runFacts().FilesDir);
    EXPECT_TRUE(runFacts().UnreachableFilesDir.isEmpty());
    EXPECT_TRUE(runFacts().CopyrightWarningText.contains(QStringLiteral("1998-2026")));
    EXPECT_TRUE(runFacts().CopyrightWarningText.endsWith(QStringLiteral("  ")));

    SplashWindow* splash = shownSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->objectName(), QStringLiteral("frmSplashHUD"));
    EXPECT_FALSE(QuillonMod::StartMainHasRun());
}

// The program's icon is read once the splash window has been drawn, so
// that the splash comes up without waiting for the picture; every window
// carries it from then on, and a main window made before the splash was
// drawn reads it itself.
class ProgramIcon : public StartRoutine {
protected:
    void SetUp() override {
        StartRoutine::SetUp();
        ASSERT_TRUE(QFile::copy(test::buildOutDir() + QStringLiteral("/ZT32_16.png"), install + QStringLiteral("/ZT32_16.png")));
        QApplication::setWindowIcon(QIcon());
        ASSERT_EQ(start(), StartOutcome::SplashShown);
        EXPECT_FALSE(hasTheIcon());
    }
    static bool hasTheIcon() { return QApplication::windowIcon().availableSizes().contains(QSize(32, 32)); }
};

TEST_F(ProgramIcon, IsReadOnceTheSplashIsDrawn) {
    SplashWindow* splash = shownSplash();
    ASSERT_NE(splash, nullptr);
    splash->repaint();
    for (int i = 0; i < 20 && !hasTheIcon(); ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(hasTheIcon());
}

TEST_F(ProgramIcon, IsReadForAMainWindowMadeFirst) {
    ASSERT_NE(MyFormSubs().frmMainForm(), nullptr);
    EXPECT_TRUE(hasTheIcon());
}

TEST_F(StartRoutine, RootInstallationEndsBeforeAnySetting) {
    env.installDir = QStringLiteral("/");
    EXPECT_EQ(start(), StartOutcome::Ended);
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(scriptedUi().calls().size(), 1);
    const UiCall& box = scriptedUi().calls().front();
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("This software was installed in a root directory.")));
    EXPECT_TRUE(box.prompt.endsWith(QStringLiteral("Program will now end.\r\nError:  No. 0")));
    EXPECT_EQ(box.style, vbCritical);
    EXPECT_EQ(box.title, QStringLiteral("Error"));
    EXPECT_TRUE(storedFiles().isEmpty());
}

TEST_F(StartRoutine, LibraryEndingTheProgramStopsBeforeTheSplash) {
    endMainApp = true;
    createMyFormSubs().setStartUpForm(QString());
    EXPECT_EQ(start(), StartOutcome::Ended);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(shownSplash(), nullptr);
    // Nothing after the library ran: no start-up form, FirstTime still 1.
    EXPECT_NE(MyFormSubs().StartUpForm(), QStringLiteral("frmHud1"));
    EXPECT_EQ(setting("Corvane Brindle", "Options", "FirstTime"), QStringLiteral("<none>"));
}

TEST_F(StartRoutine, UpdateSwitchFile) {
    struct Case {
        const char* content;   // nullptr: no file
        bool libraryUsed;
    } cases[] = {
        {nullptr, true},
        {"no update check", false},
        {"No Update Check", false},
        {"NO UPDATE CHECK\r\n", true},
        {"NO UPDATE CHECKS", true},
    };
    writeFile(root + QStringLiteral("/deal.hud"), "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(missing)");
        TearDown();
        SetUp();
        writeFile(root + QStringLiteral("/deal.hud"), "x");
        if (c.content) writeFile(install + QStringLiteral("/updateck"), c.content);
        env.arguments = {root + QStringLiteral("/deal.hud")};
        ASSERT_EQ(start(), StartOutcome::SplashShown);
        EXPECT_EQ(library.created, c.libraryUsed ? 1 : 0);
        EXPECT_EQ(startValues().CommandLineFile, c.libraryUsed ? root + QStringLiteral("/deal.hud") : QString());
        EXPECT_TRUE(boxes().isEmpty());
    }
}

// A name that leads to no file stays the command-line file, so that the
// start can say what became of it; no argument names none.
TEST_F(StartRoutine, ANamedFileThatIsNotThereIsKeptAsGiven) {
    env.arguments = {QStringLiteral("gone.hud")};
    ASSERT_EQ(start(), StartOutcome::SplashShown);
    EXPECT_EQ(startValues().CommandLineFile, QStringLiteral("gone.hud"));
    TearDown();
    SetUp();
    env.arguments = {};
    ASSERT_EQ(start(), StartOutcome::SplashShown);
    EXPECT_EQ(startValues().CommandLineFile, QString());
}

TEST_F(StartRoutine, ShippedCopiesNeverReplaceTheUsersFiles) {
    // A prepared folder with the user's own payee list and untitled file.
    writeFile(settingsFolder() + QStringLiteral("/MasterPayees.sys"), "payees of the user\r\n");
    writeFile(settingsFolder() + QStringLiteral("/UNTITLED.HUD"), "user untitled\r\n");
    ASSERT_EQ(start(), StartOutcome::SplashShown);
    EXPECT_EQ(readFile(settingsFolder() + QStringLiteral("/MasterPayees.sys")), "payees of the user\r\n");
    EXPECT_EQ(readFile(settingsFolder() + QStringLiteral("/UNTITLED.HUD")), "user untitled\r\n");
    EXPECT_FALSE(QFileInfo::exists(settingsFolder() + QStringLiteral("/untitled.hud")));
    EXPECT_FALSE(QFileInfo::exists(settingsFolder() + QStringLiteral("/masterpayees.sys")));
    // The marker was missing: copied.
    EXPECT_EQ(readFile(settingsFolder() + '/' + SettingsMarkerFileName()),
              readFile(install + QStringLiteral("/system/") + SettingsMarkerFileName()));
}

TEST_F(StartRoutine, MissingCopiesComeFromTheProgramFolder) {
    ASSERT_EQ(start(), StartOutcome::SplashShown);
    const QString system = install + QStringLiteral("/system/");
    EXPECT_EQ(readFile(settingsFolder() + QStringLiteral("/untitled.hud")), readFile(system + "untitled.sys"));
    EXPECT_EQ(readFile(settingsFolder() + QStringLiteral("/MasterPayees.sys")), readFile(system + "masterpayees.tem"));
    EXPECT_TRUE(QFileInfo::exists(settingsFolder() + '/' + SettingsMarkerFileName()));
}

TEST_F(StartRoutine, MissingShippedFileEndsTheStartAndItStaysAFirstStart) {
    QFile::remove(install + QStringLiteral("/system/masterpayees.tem"));
    EXPECT_EQ(start(), StartOutcome::Ended);
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith(QStringLiteral(
        "Error starting program. Please reinstall this software. Program will now end.\r\nError: ")));
    EXPECT_TRUE(boxes()[0].endsWith(QStringLiteral(" No. 53 Line: 3171")));
    EXPECT_EQ(setting("Corvane Brindle", "Options", "FirstTime"), QStringLiteral("<none>"));
    EXPECT_EQ(shownSplash(), nullptr);
}

// The first start on a disk with no room left: nothing of the settings or
// the first copies can be stored, yet the program starts (on the shipped
// untitled transaction) and says once that its settings were not stored.
TEST_F(StartRoutine, AFirstStartOnAFullDiskStartsAndSaysSettingsWereNotStored) {
    const QString full = root + QStringLiteral("/full");
    QDir().mkpath(full);
    const TmpfsMount disk(full, QStringLiteral("64k"));
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    PerUserSettings::instance().setRoot(full + QStringLiteral("/store"));
    modSystemFolders::OverrideSpecialFolder(csidl::CommonAppData, full + QStringLiteral("/data"));
    {
        QFile filler(full + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        while (filler.write(QByteArray(4096, 'f')) == 4096) {}
    }

    ASSERT_EQ(start(), StartOutcome::SplashShown);
    EXPECT_EQ(ended, 0);
    const QList<UiCall> shown = scriptedUi().boxes();
    ASSERT_EQ(shown.size(), 1) << boxes().join('\n').toStdString();
    EXPECT_EQ(shown[0].title, QStringLiteral("Settings Not Stored"));
    const std::string prompt = shown[0].prompt.toStdString();
    EXPECT_TRUE(shown[0].prompt.startsWith(QStringLiteral("Your settings could not be stored: "))) << prompt;
    EXPECT_TRUE(shown[0].prompt.contains(QStringLiteral("could not be written"))) << prompt;
    EXPECT_TRUE(startValues().FirstRun);

    // The start goes on with the untitled transaction the program brought.
    commands.fileStartUpForm.clear();
    QuillonMod::StartMain(nullptr, &commands);
    EXPECT_EQ(commands.opened, QStringList{install + QStringLiteral("/system/untitled.sys")});
    EXPECT_EQ(commands.endAll, 0);
    EXPECT_EQ(MyFormSubs().OpenFile(), QStringLiteral("UNTITLED.HUD"));
    EXPECT_TRUE(MyFormSubs().PendingRecentFile().isEmpty());
    PerUserSettings::instance().setRoot(settingsRoot);
}

TEST_F(StartRoutine, UnreadableSettingsTakeTheirDefaultsAndAreRewritten) {
    const QString title = QStringLiteral("Corvane Brindle");
    store("Corvane", "App Info", "ShowFar", "maybe");
    store(title, "Options", "PrintBold", "x");
    store(title, "Options", "FirstTime", "abc");
    store(title, "Options", "FieldBackColor", "254.5 and more");
    store(title, "Options", "ReverseTitle", "True");
    ASSERT_EQ(start(), StartOutcome::SplashShown);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
    FormSubs& hub = MyFormSubs();
    EXPECT_FALSE(hub.ShowFar());
    EXPECT_TRUE(hub.BoldIt());
    EXPECT_EQ(hub.MyYellow(), 254);   // the leading number, half to even
    EXPECT_FALSE(hub.ReverseTitle()); // only "TRUE" exactly
    EXPECT_TRUE(startValues().FirstRun);
    EXPECT_EQ(setting("Corvane", "App Info", "ShowFar"), QStringLiteral("False"));
    EXPECT_EQ(setting(title, "Options", "PrintBold"), QStringLiteral("True"));
    EXPECT_EQ(setting(title, "Options", "FirstTime"), QStringLiteral("0"));
}

TEST_F(StartRoutine, InstallSourceFile) {
    modFilesAndDrives::SetMountTableSource([] { return QStringLiteral("/dev/sda1 / ext4 rw 0 0\n"); });
    const QString calibration = root + QStringLiteral("/data/Corvane/PrinterCalibration/brsrc.qlb");
    struct Case {
        QString content;
        QString expected;
    } cases[] = {
        {root + QStringLiteral("/share/setup/."), root + QStringLiteral("/share/setup")},
        {root + QStringLiteral("/share/setup/\r\n"), root + QStringLiteral("/share/setup")},
        {root + QStringLiteral("/share/gone/."), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        TearDown();
        SetUp();
        modFilesAndDrives::SetMountTableSource([] { return QStringLiteral("/dev/sda1 / ext4 rw 0 0\n"); });
        QDir().mkpath(root + QStringLiteral("/share/setup"));
        writeFile(calibration, c.content.toUtf8());
        ASSERT_EQ(start(), StartOutcome::SplashShown);
        FormSubs& hub = MyFormSubs();
        EXPECT_EQ(hub.InstallSourceDir(), c.expected);
        EXPECT_TRUE(hub.NetworkUserDir().isEmpty());
        EXPECT_EQ(hub.PeerToPeerInstall(), !c.expected.isEmpty());
        hub.setPeerToPeerInstall(false);
        hub.setInstallSourceDir(QString());
    }
    modFilesAndDrives::SetMountTableSource({});
}

TEST_F(StartRoutine, StoredUserFolderThatIsGoneFallsBackOnTheDefault) {
    const QString gone = root + QStringLiteral("/gone/Data/");
    store("Corvane Brindle", "Preferences", "UserFilesDirectory", gone);
    ASSERT_EQ(start(), StartOutcome::SplashShown);
    EXPECT_EQ(runFacts().UnreachableFilesDir, QStringLiteral("--") + gone);
    EXPECT_EQ(runFacts().FilesDir, root + QStringLiteral("/docs/Corvane/"));
    EXPECT_EQ(QDir::currentPath(), root + QStringLiteral("/docs/Corvane"));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(StartRoutine, SecondInstanceOnAnOldSystem) {
    InstanceLock other(env.instanceLockPath);
    ASSERT_TRUE(other.registerRunning());
    env.isWin2000OrLater = [] { return false; };
    EXPECT_EQ(start(), StartOutcome::Ended);
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(scriptedUi().calls().size(), 1);
    EXPECT_EQ(scriptedUi().calls()[0].prompt,
              QStringLiteral("This program is already running! Click OK, then switch to the running program."));
    EXPECT_EQ(scriptedUi().calls()[0].title, QStringLiteral("Program Already Running"));
    EXPECT_EQ(scriptedUi().calls()[0].style, vbInformation);
    EXPECT_TRUE(storedFiles().isEmpty());
}

TEST_F(StartRoutine, SecondInstanceOnACurrentSystemStarts) {
    {
        InstanceLock other(env.instanceLockPath);
        ASSERT_TRUE(other.registerRunning());
        EXPECT_EQ(start(), StartOutcome::SplashShown);
    }
    // This instance stays detectable for its whole run, though it made no test.
    InstanceLock third(env.instanceLockPath);
    EXPECT_TRUE(third.anotherInstanceRunning());
}

TEST_F(StartRoutine, AKilledInstanceDoesNotCount) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const QByteArray path = QFile::encodeName(env.instanceLockPath);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
        ::flock(fd, LOCK_SH);
        ::write(ready[1], "r", 1);
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    {
        InstanceLock probe(env.instanceLockPath);
        EXPECT_TRUE(probe.anotherInstanceRunning());
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    env.isWin2000OrLater = [] { return false; };
    EXPECT_EQ(start(), StartOutcome::SplashShown);
    EXPECT_TRUE(boxes().isEmpty());
}

// A data-entry form with a help file of its own, as a form library's forms
// have.
class FormWithHelp : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString HelpFile READ HelpFile)
public:
    FormWithHelp() { setObjectName(QStringLiteral("frmWithHelp")); }
    QString HelpFile() const { return helpFile; }
    QString helpFile;
};

TEST_F(StartRoutine, F1OpensTheHelpFile) {
    env.installHelpKey = true;
    ASSERT_EQ(start(), StartOutcome::SplashShown);
    EXPECT_EQ(startValues().HelpFile, install + QStringLiteral("/system/QuillonFarBar.html"));
    // The help ships; without it, F1 says so.
    EXPECT_TRUE(QFileInfo(startValues().HelpFile).isFile());
    QFile::remove(startValues().HelpFile);
    QWidget target;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&target, &f1);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith(QStringLiteral("The help file could not be found")));
    writeFile(startValues().HelpFile, "<html></html>");
    scriptedUi().clear();
    QApplication::sendEvent(&target, &f1);
    ASSERT_EQ(scriptedUi().calls().size(), 1);
    EXPECT_EQ(scriptedUi().calls()[0].kind, QStringLiteral("openDesktop"));
    EXPECT_EQ(scriptedUi().calls()[0].prompt, startValues().HelpFile);

    // F1 in the box that says the help could not be opened (or any other
    // message or input box) opens nothing more: no second box.
    QMessageBox notOpened(QMessageBox::Warning, QStringLiteral("Unable to Open"),
                          QStringLiteral("No web browser is set to open HTML pages."), QMessageBox::Ok);
    QInputDialog input;
    for (QWidget* inBox : {static_cast<QWidget*>(notOpened.button(QMessageBox::Ok)), static_cast<QWidget*>(&input)}) {
        scriptedUi().clear();
        QApplication::sendEvent(inBox, &f1);
        EXPECT_TRUE(scriptedUi().calls().isEmpty());
    }

    // A form that names its own help file gets that one, from F1 and from
    // Help > Contents alike; a missing one is reported.
    FormWithHelp form;
    auto* box = new QLineEdit(&form);
    box->setObjectName(QStringLiteral("txtName"));
    form.helpFile = install + QStringLiteral("/system/LibraryOwnHelp.html");
    for (bool present : {false, true}) {
        if (present) writeFile(form.helpFile, "<html></html>");
        scriptedUi().clear();
        QApplication::sendEvent(box, &f1);
        form.show();
        QApplication::setActiveWindow(&form);
        box->setFocus();
        MyFormSubs().ClickMenuHelpContents(&form);
        const QList<UiCall> calls = scriptedUi().calls();
        ASSERT_EQ(calls.size(), 2);
        for (const UiCall& c : calls) {
            EXPECT_EQ(c.kind, present ? QStringLiteral("openDesktop") : QStringLiteral("msgBox"));
            EXPECT_EQ(c.prompt, present ? form.helpFile
                                        : QStringLiteral("The help file could not be found: ") + form.helpFile);
        }
    }
}

// The whole start of the contracts edition with the program's own command
// layer: the start routine, then the splash's dismissal.
class ContractsStart : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        SettlementEdition = false;
        env.commands = nullptr;
    }
    void TearDown() override {
        FormSubs& hub = MyFormSubs();
        if (hub.mainWindowLoaded()) delete hub.frmMainForm();
        SettlementEdition = true;
        StartFixture::TearDown();
    }
    void startAndDismiss() {
        ASSERT_EQ(start(), StartOutcome::SplashShown);
        ASSERT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
        SplashWindow* splash = shownSplash();
        ASSERT_NE(splash, nullptr);
        QuillonMod::StartMain(splash);
    }
    // Starts and dismisses the splash: no box, nothing ended, the form of
    // that name the active one, shown and chosen as the start-up form.
    QWidget* startOn(const QString& name) {
        startAndDismiss();
        FormSubs& hub = MyFormSubs();
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
        QWidget* form = hub.pubActiveForm();
        if (!form) return nullptr;
        EXPECT_EQ(form->objectName(), name);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(hub.StartUpForm(), name);
        EXPECT_EQ(shownSplash(), nullptr);
        return form;
    }
};

// The shipped program folder: the inventory names the built-in addendum as
// the start-up form, and the edition starts on it.
TEST_F(ContractsStart, TheShippedProgramFolderStartsOnTheBuiltInAddendum) {
    // The program's own windows work with the program's hub.
    texttools::install(MyFormSubs());
    QWidget* form = startOn(QStringLiteral("frmFarBarAddendum"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->window()->isVisible());
    EXPECT_EQ(MyFormSubs().fMainForm(), form);
    // Its Select Form offers it under the Far/Bar forms.
    bool offered = false;
    for (MenuEntry* e : MenuModel::of(form)->entries())
        offered = offered || (e->Caption() == QLatin1String("Built-In User Multi-Page Addendum") && e->Visible());
    EXPECT_TRUE(offered);
    form->hide();
}

TEST_F(ContractsStart, WithoutContractFormsTheMainWindowStaysUpWithItsMenus) {
    // An inventory whose only form is one of the program's own that this
    // build cannot make, and no start-up form.
    RecordFileWriter inventory;
    inventory.Add(QStringLiteral("FormSet"), QStringLiteral("Far/Bar Forms"), {}, {});
    inventory.Add(QStringLiteral("frmFarBarAddendum"), {}, QStringLiteral("Built-In User Multi-Page Addendum"), {});
    inventory.Commit(install + QStringLiteral("/system/informs.txt"));
    // Removed once the program's hub exists: making it installs the maker.
    MyFormSubs();
    commandwindows::setWindowMaker(QStringLiteral("frmFarBarAddendum"), {});
    struct MakersBack {
        ~MakersBack() { texttools::install(MyFormSubs()); }
    } makersBack;
    startAndDismiss();
    FormSubs& hub = MyFormSubs();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(boxes(), QStringList{QString::fromUtf8(NoContractFormsText)});
    auto* mainWindow = qobject_cast<frmMain*>(hub.mainWindowLoaded() ? hub.frmMainForm() : nullptr);
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_EQ(hub.fMainForm(), mainWindow);
    EXPECT_EQ(hub.pubActiveForm(), nullptr);
    EXPECT_EQ(shownSplash(), nullptr);
    // The program's own print windows are registered for the run.
    for (const char* window : {"frmPrintFarBarFar", "frmPrintFarBar"})
        EXPECT_TRUE(ownWindowRegistered(hub, QLatin1String(window))) << window;
    MenuModel* model = mainWindow->menus();

    // Help answers.
    scriptedUi().clear();
    model->entry(QStringLiteral("mnuHelpContents"))->action()->trigger();
    EXPECT_EQ(scriptedUi().calls().size(), 1);

    // Select Form lists the inventory; a form that cannot be had is
    // reported and the main window stays.
    MenuEntry* addendum = nullptr;
    for (MenuEntry* e : model->entries())
        if (e->property(menus::FormNameProperty).toString() == QLatin1String("frmFarBarAddendum")) addendum = e;
    ASSERT_NE(addendum, nullptr);
    EXPECT_TRUE(addendum->Visible());
    scriptedUi().clear();
    addendum->action()->trigger();
    EXPECT_FALSE(boxes().isEmpty());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_EQ(hub.pubActiveForm(), nullptr);

    // Exit ends the program (the exit sequence and the command each ask
    // for the end; the real end is the same however often it is asked).
    scriptedUi().clear();
    model->entry(QStringLiteral("mnuFileExit"))->action()->trigger();
    EXPECT_GE(ended, 1);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(ContractsStart, TheFirstFormOfTheInventoryThatCanBeHadIsShown) {
    ASSERT_FALSE(copyPluginTo(testFormsPluginFile(), install).isEmpty());
    RecordFileWriter inventory;
    inventory.Add(QStringLiteral("FormSet"), QStringLiteral("Test Forms"), {}, {});
    inventory.Add(QStringLiteral("frmLostPF"), QStringLiteral("Missing"), QStringLiteral("Lost form"), {});
    inventory.Add(QStringLiteral("frmBeta"), QStringLiteral("TestForms"), QStringLiteral("Beta form"), {});
    inventory.Add(QStringLiteral("frmAlpha"), QStringLiteral("TestForms"), QStringLiteral("Alpha form"), {});
    inventory.Commit(install + QStringLiteral("/system/informs.txt"));

    QWidget* form = startOn(QStringLiteral("frmBeta"));
    ASSERT_NE(form, nullptr);
    form->hide();
}

TEST(LongPathName, ExistingPathsOnly) {
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath(QStringLiteral("a b/c"));
    QFile f(tmp.path() + QStringLiteral("/a b/c/x.hud"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const std::pair<QString, QString> cases[] = {
        {tmp.path() + QStringLiteral("/a b/c/x.hud"), tmp.path() + QStringLiteral("/a b/c/x.hud")},
        {tmp.path() + QStringLiteral("/a b/./c/../c/x.hud"), tmp.path() + QStringLiteral("/a b/c/x.hud")},
        {tmp.path() + QStringLiteral("/a b/c/."), tmp.path() + QStringLiteral("/a b/c")},
        {tmp.path() + QStringLiteral("/a b/c/y.hud"), QString()},
        {tmp.path() + QStringLiteral("/missing/../a b/c/x.hud"), QString()},
        {QString(), QString()},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(modOrig::LongPathName(in), out) << in.toStdString();
}

}  // namespace

#include "start_routine_test.moc"
