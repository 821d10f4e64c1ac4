// The program's one way to the start-up library: its factory loads the
// plugin of the installation folder by registered name.
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/PluginRegistry.h"
#include "platform/settings/PerUserSettings.h"
#include "startup/StartUpApi.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace brindle;

namespace {

const QString kSep = QString(QChar(0xA4)) + QStringLiteral("Path=");

TEST(StartUpLibrary, TheProgramGetsTheLibraryFromItsOwnFolder) {
    test::scriptedUi().clear();
    const QString out = QDir::cleanPath(test::buildOutDir());
    MyFormSubs().setProgPath(out);
    MyFormSubs().pluginRegistry().rescan();
    ASSERT_TRUE(MyFormSubs().pluginRegistry().isRegistered("BRINDLESTARTUP.CLSSTARTUP"));

    QTemporaryDir home;
    const QString program = home.path() + "/Corvane Brindle/CorvaneBrindle";
    const QString file = home.path() + "/a b.hud";
    QDir().mkpath(QFileInfo(program).path());
    QFile(program).open(QIODevice::WriteOnly);
    QFile(file).open(QIODevice::WriteOnly);

    const QString app = "StartUp Library Test";
    std::unique_ptr<StartUpObject> startUp = CreateStartUpObject();
    startUp->AppTitle = app;
    startUp->AppExeName = "CorvaneBrindle";
    startUp->AssociationExtension = "HUD";
    startUp->IcoName = "ZT32_16.ico";
    bool end = false;
    startUp->SubMainStart(program, "\"" + file + "\"", out, end, "2.90.11");
    EXPECT_FALSE(end);
    EXPECT_EQ(startUp->MyCommandLine(), file + kSep + out);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());

    // First start: the date recorded, the association written to the user's
    // (here the test's private) data folder.
    EXPECT_EQ(GetSetting(app, "Update Options", "StoredExePathName"), program);
    EXPECT_EQ(GetSetting(app, "Update Options", "StartupVersion"), "2.90.11");
    EXPECT_FALSE(GetSetting(app, "Update Options", "DateLastCheckedForUpdate").isEmpty());
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_TRUE(data.startsWith(test::testHome()));
    const QString entry = QString::fromUtf8(files::readAll(data + "/applications/corvane-hud.desktop"));
    EXPECT_TRUE(entry.contains("Exec=\"" + program + "\" %f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("Icon=" + out + "/ZT32_16.png\n"));
    EXPECT_TRUE(QFileInfo::exists(out + "/ZT32_16.png"));
    EXPECT_TRUE(QFileInfo::exists(data + "/mime/packages/corvane-hud.xml"));
    // Without an update check the network libraries stay unloaded: the web
    // client is loaded by the first fetch.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libQt6Network"));

    // The library's state outlives the object.
    std::unique_ptr<StartUpObject> again = CreateStartUpObject();
    EXPECT_EQ(again->MyCommandLine(), file + kSep + out);
}

TEST(StartUpLibrary, WithoutTheLibraryTheFactoryFails) {
    QTemporaryDir empty;
    MyFormSubs().setProgPath(empty.path());
    try {
        CreateStartUpObject();
        FAIL() << "an object without a library";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), vberr::CantCreateObject);
    }
    MyFormSubs().setProgPath(QDir::cleanPath(test::buildOutDir()));
}

}  // namespace
