// The main of every test executable: headless Qt with a private HOME and XDG
// folders, the per-user settings in a temporary folder, and the scripted UI
// responder installed so that no test can show a modal window. ctest runs a
// program's cases in one process, so each case starts with that home as a
// fresh process would have it: no settings, desktop files or recent lists
// left by the case before.
#include "support/TestEnv.h"

#include "platform/settings/PerUserSettings.h"
#include "platform/ui/ScreenFonts.h"
#include "platform/ui/ScriptedUiServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindle::test {
namespace {
ScriptedUiServices* g_ui = nullptr;
QTemporaryDir* g_home = nullptr;

// Empties the private home, keeping the runtime folder (private to its owner,
// and Qt may hold files in it for the whole run).
void freshHome() {
    const QString h = g_home->path();
    const QStringList entries =
        QDir(h).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        if (name == QLatin1String("runtime")) continue;
        const QString path = h + QLatin1Char('/') + name;
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    for (const char* sub : {"config", "data", "cache", "state"}) QDir(h).mkpath(QString::fromLatin1(sub));
}

class FreshHomeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { freshHome(); }
};
}  // namespace

ScriptedUiServices& scriptedUi() { return *g_ui; }
QString testHome() { return g_home->path(); }

QString fixturesDir() {
    const QByteArray env = qgetenv("BRINDLE_FIXTURES");
    return env.isEmpty() ? QStringLiteral(BRINDLE_TEST_FIXTURES) : QString::fromLocal8Bit(env);
}
QString buildOutDir() {
    const QByteArray env = qgetenv("BRINDLE_OUT");
    return env.isEmpty() ? QStringLiteral(BRINDLE_TEST_OUT) : QString::fromLocal8Bit(env);
}

void UiTest::SetUp() { scriptedUi().clear(); }

}  // namespace brindle::test

int main(int argc, char** argv) {
    // Offscreen, unless a case runs itself again on a real X server it
    // started, to see where the server puts the keyboard.
    if (const QByteArray display = qgetenv("BRINDLE_TEST_DISPLAY"); !display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display);
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The program's Open and Save As dialogs move the working folder to the
    // folder chosen, as the system's own dialog does; a build output folder
    // given relative to where the tests were started is fixed here, before
    // any test opens one, or a program restarted after it would be handed
    // files from a folder that is not there.
    if (const QByteArray out = qgetenv("BRINDLE_OUT"); !out.isEmpty())
        qputenv("BRINDLE_OUT", QFileInfo(QString::fromLocal8Bit(out)).absoluteFilePath().toLocal8Bit());
    auto* home = new QTemporaryDir();
    const QString h = home->path();
    for (const char* sub : {"config", "data", "cache", "state", "runtime"}) QDir(h).mkpath(QString::fromLatin1(sub));
    qputenv("HOME", h.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (h + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (h + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (h + "/cache").toLocal8Bit());
    qputenv("XDG_STATE_HOME", (h + "/state").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (h + "/runtime").toLocal8Bit());
    QFile::setPermissions(h + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QApplication app(argc, argv);
    // The windows tests make draw in the program's fonts.
    brindle::fonts::installScreenFonts();
    brindle::test::g_home = home;
    brindle::PerUserSettings::instance().setRoot(h + "/config/Corvane/settings");
    brindle::test::g_ui = new brindle::ScriptedUiServices();
    brindle::setUiServices(brindle::test::g_ui);

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new brindle::test::FreshHomeEachTest);
    const int rc = RUN_ALL_TESTS();
    brindle::setUiServices(nullptr);
    delete home;
    return rc;
}
