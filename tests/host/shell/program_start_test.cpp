// The program's developer switch. (The start itself is tested under
// tests/host/shell/start/.)
#include "host/shell/ProgramStart.h"
#include "support/TestEnv.h"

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

}  // namespace
