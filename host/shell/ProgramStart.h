#pragma once
// The start of the program until the full start routine takes over: the
// application title, the hub (created before any window), developer mode
// and the main window.
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace brindle {

// The documented switch of developer mode (FormSubs.IsExe answers False).
inline constexpr char DeveloperSwitch[] = "--developer";
// The title of the program's windows and message boxes.
inline constexpr char ProgramTitle[] = "Corvane Brindle";

struct StartOptions {
    bool developerMode = false;
};

// Reads the program's arguments (the program's own name first, as given).
StartOptions ParseStartOptions(const QStringList& arguments);

// Sets the application title, creates the hub with developer mode as the
// arguments ask and its folders beside the program, stores the main window
// in the hub and shows it. The hub owns the window; the pointer clears when
// the window is unloaded.
QPointer<QWidget> StartProgram(const QStringList& arguments);

}  // namespace brindle
