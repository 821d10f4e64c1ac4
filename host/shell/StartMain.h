#pragma once
// The second half of the start, run when the splash window is dismissed:
// the transaction to start with (the command-line file, else the untitled
// file of the settings folder) and the start-up form. Also the start-up form
// decision and the user files folder the start routine makes sure of.
class QWidget;

namespace brindle {

class FormSubs;
class StartCommands;

namespace QuillonMod {
// Runs once per run (later calls return at once). OldForm is the splash
// window that was dismissed; commands nullptr: the program's own.
void StartMain(QWidget* OldForm, StartCommands* commands = nullptr);
// Whether StartMain has run in this process; tests reset it.
bool StartMainHasRun();
void ResetStartMainForTests();

// Sets StartUpForm, the run's StartUpFormName and, in the contracts
// edition, StartUpFormDefault. Never reports; falls back on
// "frmFarResMain9PF".
void DecideStartUpForm(FormSubs& hub);

// Makes sure the folder FilesDir exists; on failure falls back on
// ProgPath/user/ (CreateFallbackUserDirectory). False when the program has
// been ended because neither could be made.
bool CreateUserDirectory(FormSubs& hub);
bool CreateFallbackUserDirectory(FormSubs& hub);
}  // namespace QuillonMod

}  // namespace brindle
