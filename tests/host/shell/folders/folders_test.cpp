// The program's folders over roots the tests choose: nothing here touches
// the real home.
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace brindle;

namespace {

class FoldersTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path();
        QDir(root).mkpath(QStringLiteral("data"));
        QDir(root).mkpath(QStringLiteral("docs"));
        QDir(root).mkpath(QStringLiteral("prog"));
        modSystemFolders::OverrideSpecialFolder(csidl::CommonAppData, root + "/data");
        modSystemFolders::OverrideSpecialFolder(csidl::Personal, root + "/docs");
        modSystemFolders::OverrideSpecialFolder(csidl::Desktop, root + "/desk");
        ResetKeptFolders();
        SettlementEdition = true;
    }
    void TearDown() override {
        modSystemFolders::ClearSpecialFolderOverrides();
        ResetKeptFolders();
        SettlementEdition = true;
    }
public:
    // Puts a plain file where a folder is expected, so the folder cannot be made
    // (the tests run as root, for whom permissions refuse nothing).
    void blockWithFile(const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList boxTexts() const {
        QStringList texts;
        for (const UiCall& c : test::scriptedUi().boxes()) texts << c.prompt;
        return texts;
    }

    QTemporaryDir tmp;
    QString root;
};

TEST_F(FoldersTest, SpecialFoldersFollowTheUsersFoldersAndKnowNoOthers) {
    modSystemFolders::ClearSpecialFolderOverrides();
    // The shared test main points XDG_DATA_HOME at <home>/data.
    EXPECT_EQ(modSystemFolders::SpecialFolder(csidl::CommonAppData), test::testHome() + "/data");
    EXPECT_EQ(modSystemFolders::SpecialFolder(csidl::Personal), test::testHome() + "/Documents");
    EXPECT_EQ(modSystemFolders::SpecialFolder(csidl::Desktop | csidl::FlagCreate), test::testHome() + "/Desktop");
    for (int other : {1, 2, 26, 28, 36, 38}) EXPECT_EQ(modSystemFolders::SpecialFolder(other), "") << other;
}

TEST_F(FoldersTest, UserFilesFolderFallsBackInTheRightOrder) {
    struct Case {
        const char* what;
        std::function<void(FoldersTest&)> prepare;
        QString expected;   // relative to root
    };
    const Case cases[] = {
        {"documents folder usable", [](FoldersTest&) {}, "/docs/Corvane/"},
        {"documents refuses the subfolder", [](FoldersTest& t) { t.blockWithFile(t.root + "/docs/Corvane"); },
         "/docs/"},
        {"documents folder missing on disk: made with its subfolder",
         [](FoldersTest& t) { modSystemFolders::OverrideSpecialFolder(csidl::Personal, t.root + "/home/Docs"); },
         "/home/Docs/Corvane/"},
        {"documents folder cannot be made",
         [](FoldersTest& t) {
             t.blockWithFile(t.root + "/blocked");
             modSystemFolders::OverrideSpecialFolder(csidl::Personal, t.root + "/blocked/Docs");
         },
         "<home>/"},
        {"no documents folder known",
         [](FoldersTest&) { modSystemFolders::OverrideSpecialFolder(csidl::Personal, QString()); }, "<home>/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(root + "/docs/Corvane");
        QDir(root + "/docs/Corvane").removeRecursively();
        modSystemFolders::OverrideSpecialFolder(csidl::Personal, root + "/docs");
        ResetKeptFolders();
        c.prepare(*this);
        const QString expected = c.expected.startsWith("<home>")
                                     ? QDir::homePath() + c.expected.mid(6)
                                     : root + c.expected;
        EXPECT_EQ(QuillonMod::UserFilesFolder(root + "/prog"), expected);
        EXPECT_TRUE(QFileInfo(expected).isDir());
    }
    // Never a folder of the installation.
    EXPECT_FALSE(QFileInfo::exists(root + "/prog/user"));
}

// A new account: no documents or desktop folder yet, the documents folder
// named by the desktop's folder list. The user files folder and the desktop
// are made where the desktop would make them.
TEST_F(FoldersTest, AFreshHomeGetsItsDocumentsAndDesktopFoldersMade) {
    modSystemFolders::ClearSpecialFolderOverrides();
    const QString home = test::testHome();
    ASSERT_FALSE(QFileInfo::exists(home + "/Documents"));
    ASSERT_FALSE(QFileInfo::exists(home + "/Desktop"));
    EXPECT_EQ(QuillonMod::UserFilesFolder(root + "/prog"), home + "/Documents/Corvane/");
    EXPECT_TRUE(QFileInfo(home + "/Documents/Corvane").isDir());
    EXPECT_EQ(Module3::DesktopFolder(), home + "/Desktop");
    EXPECT_TRUE(QFileInfo(home + "/Desktop").isDir());

    ResetKeptFolders();
    QFile dirs(home + "/config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    dirs.close();
    EXPECT_EQ(QuillonMod::UserFilesFolder(root + "/prog"), home + "/Papers/Corvane/");
    EXPECT_TRUE(QFileInfo(home + "/Papers/Corvane").isDir());
    EXPECT_EQ(Module3::DesktopFolder(), home + "/Bureau");
    EXPECT_TRUE(QFileInfo(home + "/Bureau").isDir());
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(FoldersTest, UserFilesFolderIsKeptForTheRun) {
    const QString first = QuillonMod::UserFilesFolder(root + "/prog");
    EXPECT_TRUE(QFileInfo(first).isDir());
    modSystemFolders::OverrideSpecialFolder(csidl::Personal, QString());
    EXPECT_EQ(QuillonMod::UserFilesFolder(root + "/elsewhere"), first);
}

TEST_F(FoldersTest, EnsureFolderMakesOneLevelOnly) {
    EXPECT_FALSE(modSettings::EnsureFolder(root + "/a/b"));
    EXPECT_FALSE(QFileInfo::exists(root + "/a"));
    EXPECT_TRUE(modSettings::EnsureFolder(root + "/a"));
    EXPECT_TRUE(QFileInfo(root + "/a").isDir());
    EXPECT_TRUE(modSettings::EnsureFolder(root + "/a"));   // already there
    blockWithFile(root + "/file");
    EXPECT_FALSE(modSettings::EnsureFolder(root + "/file"));
    EXPECT_FALSE(modSettings::EnsureFolder(QString()));
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(FoldersTest, CalibrationFolderIsKeptOnceMade) {
    const QString expected = root + "/data/Corvane/PrinterCalibration";
    EXPECT_EQ(modSettings::CalibrationFolder(), expected);
    ASSERT_TRUE(QFileInfo(expected).isDir());
    // Stays writable: "brsrc.qlb" must be creatable there.
    QFile probe(expected + "/brsrc.qlb");
    EXPECT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.close();
    // The second call answers from memory without touching the disk.
    QDir(root + "/data/Corvane").removeRecursively();
    EXPECT_EQ(modSettings::CalibrationFolder(), expected);
    EXPECT_FALSE(QFileInfo::exists(expected));
}

TEST_F(FoldersTest, CalibrationFolderLastLevelFailingGivesEmptyAndRetries) {
    const QString expected = root + "/data/Corvane/PrinterCalibration";
    blockWithFile(expected);
    EXPECT_EQ(modSettings::CalibrationFolder(), "");
    QFile::remove(expected);
    EXPECT_EQ(modSettings::CalibrationFolder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(FoldersTest, CalibrationFolderWithoutDataFolderIsTheSystemFolder) {
    blockWithFile(root + "/data/Corvane");
    EXPECT_EQ(modSettings::CalibrationFolder(), modSettings::SystemFolder());
    EXPECT_EQ(modSettings::SystemFolder(), "/usr/bin");
}

TEST_F(FoldersTest, SettingsFolderHasOneNamePerEdition) {
    EXPECT_EQ(modSettings::SettingsFolder(), root + "/data/Corvane/Brindle");
    SettlementEdition = false;
    EXPECT_EQ(modSettings::SettingsFolder(), root + "/data/Corvane/Contracts");
    EXPECT_TRUE(QFileInfo(root + "/data/Corvane/Contracts").isDir());
    EXPECT_EQ(edition::GetSettingsFolderAllUsers(), root + "/data/Corvane/Contracts");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(FoldersTest, SettingsFilePathFindsTheFileWhateverItsCase) {
    const QString folder = modSettings::SettingsFolder();
    QFile f(folder + "/untitled.hud");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(modSettings::SettingsFilePath("UNTITLED.HUD"), folder + "/untitled.hud");
    EXPECT_EQ(modSettings::SettingsFilePath("MasterPayees.sys"), folder + "/MasterPayees.sys");
}

TEST_F(FoldersTest, UnusableSettingsFolderNeverGivesAPathUnderTheRoot) {
    struct Case {
        const char* what;
        std::function<void(FoldersTest&)> prepare;
        int line;
    };
    const Case cases[] = {
        {"no data folder", [](FoldersTest&) { modSystemFolders::OverrideSpecialFolder(csidl::CommonAppData, QString()); },
         1},
        {"maker level blocked", [](FoldersTest& t) { t.blockWithFile(t.root + "/data/Corvane"); }, 2},
        {"edition level blocked", [](FoldersTest& t) { t.blockWithFile(t.root + "/data/Corvane/Brindle"); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(root + "/data").removeRecursively();
        QDir(root).mkpath("data");
        modSystemFolders::OverrideSpecialFolder(csidl::CommonAppData, root + "/data");
        c.prepare(*this);
        test::scriptedUi().clear();
        EXPECT_EQ(modSettings::SettingsFolder(), "");
        EXPECT_EQ(modSettings::SettingsFilePath("UNTITLED.HUD"), "");
        EXPECT_EQ(modSettings::SettingsFilePath("MasterPayees.sys"), "");
        const QList<UiCall> boxes = test::scriptedUi().boxes();
        ASSERT_EQ(boxes.size(), 3);   // one per ask
        EXPECT_TRUE(boxes[0].prompt.startsWith("Error getting settings folder.\r\n\r\n"));
        EXPECT_TRUE(boxes[0].prompt.endsWith(QStringLiteral(" Line %1").arg(c.line))) << boxes[0].prompt.toStdString();
        EXPECT_EQ(boxes[0].title, "Error");
        EXPECT_EQ(boxes[0].style, vbExclamation);
    }
}

TEST_F(FoldersTest, DesktopFolderIsMadeWhenMissing) {
    EXPECT_EQ(Module3::DesktopFolder(), root + "/desk");
    EXPECT_TRUE(QFileInfo(root + "/desk").isDir());
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(FoldersTest, DesktopFolderThatCannotBeHadSaysSo) {
    for (bool unknown : {true, false}) {
        test::scriptedUi().clear();
        if (unknown)
            modSystemFolders::OverrideSpecialFolder(csidl::Desktop, QString());
        else {
            modSystemFolders::OverrideSpecialFolder(csidl::Desktop, root + "/blocked/desk");
            blockWithFile(root + "/blocked");
        }
        EXPECT_EQ(Module3::DesktopFolder(), "");
        const QList<UiCall> boxes = test::scriptedUi().boxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, "The Desktop Folder could not be found.");
        EXPECT_EQ(boxes[0].title, "Error");
        EXPECT_EQ(boxes[0].style, vbOKOnly);
    }
}

}  // namespace
