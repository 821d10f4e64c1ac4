// What the update check hands the start-up library, against a recording double.
#include "host/data/Inventory.h"
#include "host/hub/Edition.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace brindle;

namespace {

struct Record {
    int created = 0;
    int released = 0;
    int manualChecks = 0;
    QString appTitleAtCheck;
    QString versionFileAtCheck;
};

class RecordingStartUp : public StartUpObject {
public:
    explicit RecordingStartUp(Record& r, bool failCheck = false) : rec(r), fail(failCheck) { ++rec.created; }
    ~RecordingStartUp() override { ++rec.released; }
    void SubMainStart(const QString&, const QString&, const QString&, bool&, const QString&) override {}
    QString MyCommandLine() const override { return {}; }
    void CheckForUpdateManually() override {
        ++rec.manualChecks;
        rec.appTitleAtCheck = AppTitle;
        rec.versionFileAtCheck = CurrentVersionFileName;
        if (fail) raiseVb(vberr::PathFileAccess, "no network");
    }
    Record& rec;
    bool fail;
};

class UpdateCheckTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetMyLocalInfo(nullptr);
        SaveSetting("Corvane", "Hud Info", "Exe Path", "/opt/brindle");
        SaveSetting("Corvane", "App Info", "Exe Path", "/opt/contracts");
    }
    void TearDown() override {
        SettlementEdition = true;
        SetMyLocalInfo(nullptr);
        SetStartUpFactory(nullptr);
        SetProgramFilePath(QString());
    }
};

TEST_F(UpdateCheckTest, EachEditionGetsItsSiteAndVersionFile) {
    struct Case {
        bool settlement;
        bool showFar;
        const char* localVersionFile;
        const char* versionFile;
        const char* updatesPage;
        const char* versionFolder;
        const char* existingPath;
    };
    const QString s = QLatin1String(sites::SettlementSite);
    const QString m = QLatin1String(sites::MakerSite);
    const Case cases[] = {
        {true, false, "", "BrindleCurVer.html", "/updates.htm", "/vovurev/", "/opt/brindle"},
        // The settlement edition never takes the local information's file.
        {true, true, "Local.html", "BrindleCurVer.html", "/updates.htm", "/vovurev/", "/opt/brindle"},
        {false, false, "Local.html", "Local.html", "/download.htm", "/vovurev/", "/opt/contracts"},
        {false, true, "Local.html", "Local.html", "/download.htm", "/vovurev/", "/opt/contracts"},
        {false, true, "", "ZurEdiDozI.vuda", "/download.htm", "/vovurev/", "/opt/contracts"},
        {false, false, "", "CurVerFarBar.html", "/download.htm", "/vovurev/", "/opt/contracts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("settlement %1 showFar %2 local '%3'")
                         .arg(c.settlement)
                         .arg(c.showFar)
                         .arg(c.localVersionFile)
                         .toStdString());
        SettlementEdition = c.settlement;
        MyLocalInfo()->setVersionFileName(QLatin1String(c.localVersionFile));
        Record rec;
        RecordingStartUp startUp(rec);
        startUp.AssociationExtension = "keep-ext";
        startUp.IcoName = "keep.ico";
        startUp.MyIconPath = "/keep";
        QuillonMod::SetUpUpdateCheck(startUp, "Title Of Run", c.showFar);

        const QString site = c.settlement ? s : m;
        EXPECT_EQ(startUp.AppTitle, "Title Of Run");
        EXPECT_EQ(startUp.CurrentVersionFileName, c.versionFile);
        EXPECT_EQ(startUp.UpdatesPageURL, site + c.updatesPage);
        EXPECT_EQ(startUp.CurrentVersionFileUrlPath, site + c.versionFolder);
        EXPECT_EQ(startUp.ExistingSystemPath, c.existingPath);
        EXPECT_TRUE(startUp.UpdatesPageURL.startsWith("https://"));
        EXPECT_TRUE(startUp.CurrentVersionFileUrlPath.startsWith("https://"));
        // The association values belong to the start routine.
        EXPECT_EQ(startUp.AssociationExtension, "keep-ext");
        EXPECT_EQ(startUp.IcoName, "keep.ico");
        EXPECT_EQ(startUp.MyIconPath, "/keep");
    }
}

TEST_F(UpdateCheckTest, MissingExePathSettingGivesEmpty) {
    PerUserSettings::instance().DeleteSection("Corvane", "Hud Info");
    Record rec;
    RecordingStartUp startUp(rec);
    QuillonMod::SetUpUpdateCheck(startUp, "T", false);
    EXPECT_EQ(startUp.ExistingSystemPath, "");
}

TEST_F(UpdateCheckTest, ProgramNameComesFromTheProgramsOwnPathWhereverTheCurrentFolderIs) {
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    Record rec;
    RecordingStartUp startUp(rec);
    QuillonMod::SetUpUpdateCheck(startUp, "T", false);
    QDir::setCurrent(before);
    const QString expected = QFileInfo(QCoreApplication::applicationFilePath()).fileName().section('.', 0, 0);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(startUp.AppExeName, expected);
}

TEST_F(UpdateCheckTest, ManualCheckFillsCallsAndReleasesTheObject) {
    Record rec;
    SetStartUpFactory([&rec] { return std::make_unique<RecordingStartUp>(rec); });
    SettlementEdition = true;
    edition::HudCheckForUpdate("Corvane Brindle", false);
    EXPECT_EQ(rec.created, 1);
    EXPECT_EQ(rec.manualChecks, 1);
    EXPECT_EQ(rec.released, 1);
    EXPECT_EQ(rec.appTitleAtCheck, "Corvane Brindle");
    EXPECT_EQ(rec.versionFileAtCheck, "BrindleCurVer.html");
}

TEST_F(UpdateCheckTest, ManualCheckLetsErrorsThrough) {
    Record rec;
    SetStartUpFactory([&rec] { return std::make_unique<RecordingStartUp>(rec, true); });
    try {
        edition::HudCheckForUpdate("T", false);
        FAIL() << "the check's error was swallowed";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), vberr::PathFileAccess);
    }
    EXPECT_EQ(rec.released, 1);

    SetStartUpFactory(nullptr);   // no start-up library installed
    try {
        edition::HudCheckForUpdate("T", false);
        FAIL() << "no library, yet no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), vberr::CantCreateObject);
    }
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

}  // namespace
