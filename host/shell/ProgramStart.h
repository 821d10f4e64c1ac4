#pragma once
// The program's own start switches and the start of a real run.
#include <QStringList>

namespace brindle {

enum class StartOutcome;

// The documented switch of developer mode (FormSubs.IsExe answers False).
inline constexpr char DeveloperSwitch[] = "--developer";
// The title of the program's windows and message boxes.
inline constexpr char ProgramTitle[] = "Corvane Brindle";

struct StartOptions {
    bool developerMode = false;
};

// Reads the program's arguments (the program's own name first, as given).
StartOptions ParseStartOptions(const QStringList& arguments);

// Decides the edition from the arguments and runs the start routine
// (modOrig::Main) in the environment of this process.
StartOutcome StartProgram(const QStringList& arguments);

}  // namespace brindle
