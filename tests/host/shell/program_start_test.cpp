// The start of the program: the developer switch, the hub before the
// window, and the main window shown at start.
#include "host/data/FormSubs.h"
#include "host/shell/ProgramStart.h"
#include "platform/ui/UiServices.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QMainWindow>

using namespace brindle;

namespace {

TEST(ProgramStart, DeveloperSwitch) {
    const std::pair<QStringList, bool> cases[] = {
        {{QStringLiteral("CorvaneBrindle")}, false},
        {{QStringLiteral("CorvaneBrindle"), QStringLiteral("--developer")}, true},
        {{QStringLiteral("CorvaneBrindle"), QStringLiteral("/home/a/closing.hud"), QStringLiteral("--developer")}, true},
        {{QStringLiteral("CorvaneBrindle"), QStringLiteral("--Developer")}, false},
        {{QStringLiteral("--developer")}, false},  // the program's own name, not a switch
    };
    for (const auto& [args, developer] : cases)
        EXPECT_EQ(ParseStartOptions(args).developerMode, developer) << args.join(' ').toStdString();
}

TEST(ProgramStart, CreatesTheHubAndShowsTheMainWindow) {
    const auto window = StartProgram({QStringLiteral("CorvaneBrindle"), QStringLiteral("--developer")});
    ASSERT_NE(window, nullptr);
    // The main window opens with its designed caption; the form switch retitles it.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane's 1998 FAR/BAR Contract"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(applicationTitle(), QStringLiteral("Corvane Brindle"));

    FormSubs& hub = MyFormSubs();
    EXPECT_FALSE(hub.IsExe());
    EXPECT_EQ(hub.MyAppTitle(), QStringLiteral("Corvane Brindle"));
    EXPECT_EQ(hub.ProgPath(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(hub.ProgDir(), QCoreApplication::applicationDirPath() + QStringLiteral("/system"));
    EXPECT_EQ(hub.OldVal(), hub.OldValRandomString());

    const auto normal = StartProgram({QStringLiteral("CorvaneBrindle")});
    EXPECT_EQ(&MyFormSubs(), &hub);
    EXPECT_TRUE(hub.IsExe());
}

}  // namespace
