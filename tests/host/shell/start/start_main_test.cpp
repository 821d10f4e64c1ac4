// The second half of the start, the start-up form and the user folder.
#include "StartFixture.h"

#include "host/data/Inventory.h"
#include "host/data/Records.h"
#include "support/KilledWhileLocking.h"
#include "support/OneProgramLocks.h"

#include <sys/stat.h>

using namespace brindle;
using namespace brindle::test;

namespace {

class StartMainTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        QDir().mkpath(settingsFolder());
        writeFile(settingsFolder() + QStringLiteral("/untitled.hud"), readFile(install + "/system/untitled.sys"));
        FormSubs& hub = createMyFormSubs();
        hub.setProgDir(install + QStringLiteral("/system"));
        hub.setProgPath(install);
        hub.setStartUpForm(QStringLiteral("frmHud1"));
        hub.setOpenStartUpForm(QString());
        hub.setOpenFile(QString());
        untitled = settingsFolder() + QStringLiteral("/untitled.hud");
    }
    void run(const QString& commandLineFile) {
        startValues().CommandLineFile = commandLineFile;
        QuillonMod::StartMain(nullptr, &commands);
    }
    QString untitled;
};

// A file named on the command line that is not opened is passed over for
// the untitled file, and the user is told which and why once the start-up
// form is up.
TEST_F(StartMainTest, FilesThatAreNotOpenedFallBackOnTheUntitledFileAndSaySo) {
    QDir().mkpath(root + QStringLiteral("/a.hud"));
    writeFile(root + QStringLiteral("/x.txt"), "x");
    const QByteArray fifo = QFile::encodeName(root + QStringLiteral("/pipe.hud"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/loop2.hud"), root + QStringLiteral("/loop1.hud")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/loop1.hud"), root + QStringLiteral("/loop2.hud")));
    // Far larger than any transaction, and sparse: it costs no disk.
    const QString huge = root + QStringLiteral("/huge.hud");
    writeFile(huge, "x");
    ASSERT_TRUE(QFile::resize(huge, 3LL * 1024 * 1024 * 1024));
    const struct {
        QString file;
        const char* why;   // nullptr: nothing to tell
    } cases[] = {
        {QString(), nullptr},
        {root + QStringLiteral("/missing.hud"), "there is no such file"},
        {root + QStringLiteral("/x.txt"), "its name does not end with the extension HUD"},
        {root + QStringLiteral("/a.hud"), "it is a folder, not a file"},
        {root + QStringLiteral("/pipe.hud"), "it is not an ordinary file (a device, a pipe or a socket)"},
        {root + QStringLiteral("/loop1.hud"), "its symbolic links lead round in a loop"},
        {QStringLiteral("/dev/zero"), "it is not an ordinary file (a device, a pipe or a socket)"},
        {huge, "it is 3.0 GB, 2.9 GB more than the largest file this program opens (64 MB; a transaction stays "
               "well under 1 MB)"},
    };
    // Told over the form the user goes on with.
    int formsUpAtBox = -1;
    scriptedUi().setMsgBoxResponder([&](const UiCall& call) {
        formsUpAtBox = int(commands.selected.size());
        return defaultMsgBoxAnswer(call.style);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QuillonMod::ResetStartMainForTests();
        commands = FakeCommands();
        scriptedUi().clear();
        formsUpAtBox = -1;
        run(c.file);
        EXPECT_EQ(commands.opened, QStringList{untitled});
        EXPECT_EQ(MyFormSubs().OpenFile(), QStringLiteral("UNTITLED.HUD"));
        EXPECT_EQ(commands.selected, QStringList{QStringLiteral("frmHud1")});
        EXPECT_FALSE(commands.log.join(',').contains(QStringLiteral("SetFormCaption")));
        // Refused before it is locked or read.
        EXPECT_FALSE(commands.log.join(',').contains(QStringLiteral("CreateLockFile")));
        if (!c.why) {
            EXPECT_TRUE(boxes().isEmpty());
            continue;
        }
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("The file ") + c.file + QStringLiteral(" could not be opened: ") +
                                       QString::fromUtf8(c.why) +
                                       QStringLiteral(".\r\n\r\nA new, untitled transaction is open instead.")});
        for (const UiCall& box : scriptedUi().boxes()) EXPECT_EQ(box.title, QStringLiteral("Error"));
        EXPECT_EQ(formsUpAtBox, 1);
    }
    scriptedUi().setMsgBoxResponder({});
}

TEST_F(StartMainTest, CommandLineFileIsOpenedAndCaptioned) {
    const QString file = root + QStringLiteral("/a b.hud");
    writeFile(file, "x");
    run(file);
    EXPECT_EQ(commands.opened, QStringList{file});
    EXPECT_EQ(commands.selected, QStringList{QStringLiteral("frmHud1")});
    EXPECT_EQ(MyFormSubs().OpenFile(), file);
    EXPECT_EQ(commands.log.last(), QStringLiteral("SetFormCaption:") + file);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(StartMainTest, FileNamingItsStartUpFormOpensOnIt) {
    commands.fileStartUpForm = QStringLiteral("frmHud1P2");
    commands.availableForms = QStringList{QStringLiteral("frmHud1P2")};
    run(QString());
    EXPECT_EQ(commands.selected, QStringList{QStringLiteral("frmHud1P2")});
}

// A transaction saved on a form this installation lacks opens on the first
// statement page; it is the open file (and its lock the program's) before
// the form switch, which might still have to end the program.
TEST_F(StartMainTest, FileNamingAFormNotInstalledOpensOnTheFirstStatementPage) {
    const QString file = root + QStringLiteral("/bench.hud");
    writeFile(file, "x");
    commands.fileStartUpForm = QStringLiteral("frmStart");
    run(file);
    EXPECT_EQ(commands.probed, QStringList{QStringLiteral("frmStart")});
    EXPECT_EQ(commands.selected, QStringList{QStringLiteral("frmHud1")});
    EXPECT_EQ(commands.openFileAtSelect, QStringList{file});
    EXPECT_EQ(MyFormSubs().OpenFile(), file);
    EXPECT_EQ(commands.endAll, 0);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(StartMainTest, FallbackOfTheFormSwitchBecomesTheStartUpForm) {
    commands.fallbackForm = QStringLiteral("frmFarBarMain8PF");
    run(QString());
    EXPECT_EQ(MyFormSubs().StartUpForm(), QStringLiteral("frmFarBarMain8PF"));
}

TEST_F(StartMainTest, UnreadableCommandLineFileOpensTheUntitledFile) {
    const QString file = root + QStringLiteral("/bad.hud");
    writeFile(file, "x");
    commands.failOpen[file] = 1;
    // Told once, over the form the user goes on with.
    int formsUpAtBox = -1;
    scriptedUi().setMsgBoxResponder([&](const UiCall& call) {
        formsUpAtBox = int(commands.selected.size());
        return defaultMsgBoxAnswer(call.style);
    });
    run(file);
    scriptedUi().setMsgBoxResponder({});
    EXPECT_EQ(commands.opened, (QStringList{file, untitled}));
    EXPECT_EQ(MyFormSubs().OpenFile(), QStringLiteral("UNTITLED.HUD"));
    EXPECT_EQ(commands.selected.size(), 1);
    EXPECT_EQ(commands.endAll, 0);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("The file ") + file +
                                   QStringLiteral(" could not be opened: it is not a transaction file.\r\n\r\n"
                                                  "A new, untitled transaction is open instead.")});
    EXPECT_EQ(formsUpAtBox, 1);
}

// A file of another version given on the command line: what could be read
// of it is on the screen, untitled, and the one box says so in one
// sentence, as File > Open does: no word of a file not opened, nor of a new
// transaction in its place.
TEST_F(StartMainTest, ACommandLineFileOfAnotherVersionIsToldAsWhatIsOnTheScreen) {
    const QString file = root + QStringLiteral("/old.hud");
    writeFile(file, "x");
    const QString what = QStringLiteral("was written in version 2.00 of the transaction format, and this program "
                                        "reads version 2.01");
    commands.otherVersion[file] = what;
    run(file);
    EXPECT_EQ(commands.opened, QStringList{file});
    EXPECT_EQ(MyFormSubs().OpenFile(), QStringLiteral("UNTITLED.HUD"));
    EXPECT_EQ(commands.endAll, 0);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("The file ") + file + QLatin1Char(' ') + what +
                                   QStringLiteral(": what could be read of it is shown as a new, untitled "
                                                  "transaction, so that Save asks for a name and the file itself "
                                                  "is not written over.")});
}

// A file opened from the file manager is locked as File > Open locks it:
// another computer's lock refuses it, and a file that cannot be read leaves
// no lock behind.
class StartLockTest : public StartMainTest {
protected:
    void SetUp() override {
        StartMainTest::SetUp();
        lockAsOneProgram();
        file = root + QStringLiteral("/Smith.hud");
        lock = file + QStringLiteral(".ztlock");
        writeFile(file, "x");
    }
    void TearDown() override {
        txlocks::setLockEnvironment({});
        StartMainTest::TearDown();
    }
    QString file, lock;
};

TEST_F(StartLockTest, TheCommandLineFileIsLocked) {
    run(file);
    EXPECT_EQ(commands.opened, QStringList{file});
    EXPECT_EQ(MyFormSubs().OpenFile(), file);
    const txlocks::LockHolder holder = txlocks::ParseLockText(readFile(lock));
    EXPECT_EQ(holder.computer, QStringLiteral("OFFICE1"));
    EXPECT_EQ(holder.processId, 1000);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(StartLockTest, AFileAnotherComputerHoldsIsRefusedAndTheUntitledFileOpens) {
    writeFile(lock, "OFFICE2\r\n");
    run(file);
    EXPECT_EQ(commands.opened, QStringList{untitled});
    EXPECT_EQ(MyFormSubs().OpenFile(), QStringLiteral("UNTITLED.HUD"));
    EXPECT_EQ(readFile(lock), "OFFICE2\r\n");
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, QStringLiteral("File Already Open"));
    EXPECT_TRUE(boxes()[0].startsWith(file + QStringLiteral(" is already open by the computer named: OFFICE2")));
    EXPECT_EQ(commands.selected, QStringList{QStringLiteral("frmHud1")});
}

TEST_F(StartLockTest, AFileThatCannotBeReadKeepsNoLock) {
    commands.failOpen[file] = 1;
    run(file);
    EXPECT_EQ(commands.opened, (QStringList{file, untitled}));
    EXPECT_EQ(MyFormSubs().OpenFile(), QStringLiteral("UNTITLED.HUD"));
    EXPECT_FALSE(QFile::exists(lock));
}

// A program killed in a Save As into the user files folder, while it made
// the new name's lock, left the lock's temporary there; nothing collected
// the killed process. The next start removes it.
TEST_F(StartLockTest, TheStartRemovesALockTemporaryOfAProgramKilledInTheUserFilesFolder) {
    txlocks::LockEnvironment env = oneProgramLocks();
    const txlocks::LockEnvironment one = env;
    env.processRunning = [](qint64 pid) { return pid == 1000 || files::processRunning(pid); };
    env.processFacts = [one](qint64 pid) { return pid == 1000 ? one.processFacts(pid) : files::processFacts(pid); };
    txlocks::setLockEnvironment(env);
    const QString folder = MyFormSubs().FilesDirFunction();
    QDir().mkpath(folder);
    const KilledWhileLocking killed(folder + QStringLiteral("/other.hud"), QStringLiteral("OFFICE1"),
                                    QStringLiteral("machine-1"));
    ASSERT_FALSE(killed.temporary().isEmpty());

    run(QString());

    EXPECT_FALSE(QFile::exists(killed.temporary()));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(StartMainTest, UnreadableUntitledFileIsRestoredAndTheStartGoesOn) {
    writeFile(untitled, "corrupt");
    commands.failOpen[untitled] = 1;
    run(QString());
    EXPECT_EQ(commands.opened, (QStringList{untitled, untitled}));
    EXPECT_EQ(readFile(untitled), readFile(install + "/system/untitled.sys"));
    const QStringList aside =
        QDir(settingsFolder()).entryList({QStringLiteral("untitled.hud.unreadable-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readFile(settingsFolder() + '/' + aside[0]), "corrupt");
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith(QStringLiteral("The Untitled file could not be read.")));
    EXPECT_EQ(commands.selected.size(), 1);
    EXPECT_EQ(commands.endAll, 0);
}

TEST_F(StartMainTest, UntitledFileThatStaysUnreadableEndsTheProgram) {
    commands.failOpen[untitled] = 2;
    run(QString());
    EXPECT_EQ(commands.endAll, 1);
    EXPECT_TRUE(commands.selected.isEmpty());
    ASSERT_FALSE(boxes().isEmpty());
    const UiCall& last = scriptedUi().calls().last();
    EXPECT_EQ(last.prompt, QStringLiteral("There was an error opening the Untitled file [SM]. Please reinstall this "
                                          "software. This program will now end.\r\nError:  Error Number: 0"));
    EXPECT_EQ(last.style, vbCritical);
    EXPECT_EQ(last.title, QStringLiteral("Error"));
}

TEST_F(StartMainTest, RunsOncePerRun) {
    run(QString());
    run(QString());
    EXPECT_EQ(commands.opened.size(), 1);
    EXPECT_EQ(commands.selected.size(), 1);
}

// The contracts edition over an inventory of its own, with the forms the
// command layer says can be had.
class ContractsStartTest : public StartMainTest {
protected:
    void SetUp() override {
        StartMainTest::SetUp();
        SettlementEdition = false;
        FormSubs& hub = MyFormSubs();
        hub.setStartUpForm(QStringLiteral("frmFarBarMain8PF"));
        auto inventory = std::make_shared<Collection>();
        for (const char* name : {"FormSet", "frmFirstPF", "SubMenuCategory", "brochure.pdf", "frmSecondPF",
                                 "frmThirdPF"}) {
            auto record = std::make_shared<DataItem>();
            record->DataType = QString::fromLatin1(name);
            record->DataName = QStringLiteral("FarLib");
            inventory->Add(record);
        }
        hub.setInForms(inventory);
    }
    void TearDown() override {
        SettlementEdition = true;
        StartMainTest::TearDown();
    }
};

TEST_F(ContractsStartTest, AStartUpFormThatCannotBeHadGivesWayToTheFirstThatCan) {
    struct Case {
        const char* what;
        QStringList available;
        const char* fileForm;   // the start-up form the opened file names
        QStringList probed;
        QStringList selected;
        const char* startUpForm;   // afterwards
    } cases[] = {
        {"the start-up form", {"frmFarBarMain8PF", "frmFirstPF"}, "", {"frmFarBarMain8PF"}, {"frmFarBarMain8PF"},
         "frmFarBarMain8PF"},
        {"the first form that can be had, in inventory order",
         {"frmthirdpf", "frmSecondPF"},
         "",
         {"frmFarBarMain8PF", "frmFirstPF", "frmSecondPF"},
         {"frmSecondPF"},
         "frmSecondPF"},
        {"the file's form", {"frmFilePF"}, "frmFilePF", {"frmFilePF"}, {"frmFilePF"}, "frmFarBarMain8PF"},
        {"the file's form cannot be had",
         {"frmFirstPF"},
         "frmFilePF",
         {"frmFilePF", "frmFirstPF"},
         {"frmFirstPF"},
         "frmFarBarMain8PF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuillonMod::ResetStartMainForTests();
        commands = FakeCommands();
        commands.availableForms = c.available;
        commands.fileStartUpForm = QString::fromLatin1(c.fileForm);
        MyFormSubs().setStartUpForm(QStringLiteral("frmFarBarMain8PF"));
        run(QString());
        EXPECT_EQ(commands.probed, c.probed);
        EXPECT_EQ(commands.selected, c.selected);
        EXPECT_EQ(MyFormSubs().StartUpForm(), QString::fromLatin1(c.startUpForm));
        EXPECT_FALSE(commands.log.contains(QStringLiteral("ShowMainWindowAlone")));
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_EQ(commands.endAll, 0);
    }
}

TEST_F(ContractsStartTest, WithoutAnyFormTheMainWindowStaysUpWithOneMessage) {
    run(QString());
    EXPECT_EQ(commands.probed, (QStringList{"frmFarBarMain8PF", "frmFirstPF", "frmSecondPF", "frmThirdPF"}));
    EXPECT_TRUE(commands.selected.isEmpty());
    EXPECT_TRUE(commands.log.contains(QStringLiteral("ShowMainWindowAlone")));
    EXPECT_EQ(commands.endAll, 0);
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(scriptedUi().calls().size(), 1);
    const UiCall& box = scriptedUi().calls()[0];
    EXPECT_EQ(box.prompt, QString::fromUtf8(NoContractFormsText));
    EXPECT_EQ(box.title, QStringLiteral("No Contract Forms"));
    EXPECT_EQ(box.style, vbExclamation);
}

TEST_F(StartMainTest, TheSettlementEditionSelectsItsFormWithoutTryingIt) {
    // Nothing can be had: the statement form is selected all the same, and
    // the form switch reports and ends as it always has.
    run(QString());
    EXPECT_TRUE(commands.probed.isEmpty());
    EXPECT_EQ(commands.selected, QStringList{QStringLiteral("frmHud1")});
    EXPECT_FALSE(commands.log.contains(QStringLiteral("ShowMainWindowAlone")));
}

class StartUpFormTest : public StartFixture {
protected:
    void TearDown() override {
        SettlementEdition = true;
        SetMyLocalInfo(nullptr);
        StartFixture::TearDown();
    }
};

TEST_F(StartUpFormTest, DecidedByEditionPackageAndChoice) {
    struct Case {
        bool settlement;
        bool showFar;
        bool isExe;
        const char* stored;   // under the default's key (StartUpFormIDE in developer mode); nullptr: none
        const char* farBarLocal;
        const char* startUpForm;
        const char* startUpFormName;
    } cases[] = {
        {true, false, true, "frmFarBarMain8PF", nullptr, "frmHud1", "frmHud1"},
        {false, false, true, nullptr, nullptr, "frmFarBarMain8PF", "frmFarBarMain8PF"},
        {false, true, true, nullptr, nullptr, "frmFarResMain9PF", "frmFarResMain9PF"},
        {false, false, true, "frmOther", nullptr, "frmOther", "frmOther"},
        {false, false, true, "", nullptr, "frmFarResMain9PF", ""},
        {false, false, true, nullptr, "frmLocalPF", "frmLocalPF", "frmLocalPF"},
        {false, false, false, "frmDevPF", nullptr, "frmDevPF", "frmDevPF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startUpForm);
        TearDown();
        SetUp();
        SettlementEdition = c.settlement;
        auto info = std::make_shared<clsLocalInfo>();
        if (c.farBarLocal) info->setStartUpFormNameFARBAR(QString::fromLatin1(c.farBarLocal));
        SetMyLocalInfo(info);
        FormSubs& hub = createMyFormSubs();
        hub.setMyAppTitle(QStringLiteral("Corvane Brindle"));
        hub.setShowFar(c.showFar);
        hub.setIsExe(c.isExe);
        const QString key = c.isExe ? (c.showFar ? QStringLiteral("frmFarResMain9PF") : QStringLiteral("frmFarBarMain8PF"))
                                    : QStringLiteral("StartUpFormIDE");
        if (c.stored) store("Corvane Brindle", "Preferences", key, QString::fromLatin1(c.stored));
        QuillonMod::DecideStartUpForm(hub);
        EXPECT_EQ(hub.StartUpForm(), QString::fromLatin1(c.startUpForm));
        EXPECT_EQ(startValues().StartUpFormName, QString::fromLatin1(c.startUpFormName));
        hub.setIsExe(true);
    }
}

TEST_F(StartMainTest, UserDirectoryAndItsFallback) {
    FormSubs& hub = MyFormSubs();
    // A folder that can be made.
    runFacts().FilesDir = root + QStringLiteral("/mine/");
    EXPECT_TRUE(QuillonMod::CreateUserDirectory(hub));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/mine")).isDir());
    // Two levels missing: the program's own user folder, silently.
    runFacts().FilesDir = root + QStringLiteral("/no/such/");
    EXPECT_TRUE(QuillonMod::CreateUserDirectory(hub));
    EXPECT_EQ(runFacts().FilesDir, install + QStringLiteral("/user/"));
    EXPECT_TRUE(QFileInfo(install + QStringLiteral("/user")).isDir());
    EXPECT_TRUE(boxes().isEmpty());
    // Neither can be made: the message and the end.
    hub.setProgPath(root + QStringLiteral("/gone/away"));
    runFacts().FilesDir = root + QStringLiteral("/no/such/");
    EXPECT_FALSE(QuillonMod::CreateUserDirectory(hub));
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(scriptedUi().calls().size(), 1);
    EXPECT_EQ(scriptedUi().calls()[0].title, QStringLiteral("Error MFDF"));
    EXPECT_TRUE(scriptedUi().calls()[0].prompt.startsWith(
        QStringLiteral("The user directory could not be created. You should reinstall this software package. Program "
                       "will now end.\r\nError: ")));
    EXPECT_TRUE(scriptedUi().calls()[0].prompt.endsWith(QStringLiteral(" No. 76 Line: 2")));
}

}  // namespace
