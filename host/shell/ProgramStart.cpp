#include "host/shell/ProgramStart.h"

#include "host/shell/modOrig.h"

namespace brindle {

StartOptions ParseStartOptions(const QStringList& arguments) {
    StartOptions options;
    // Skip the program's own name; every other argument may be the switch.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i] == QLatin1String(DeveloperSwitch)) options.developerMode = true;
    return options;
}

StartOutcome StartProgram(const QStringList& arguments) { return modOrig::Main(ProgramEnvironment(arguments)); }

}  // namespace brindle
