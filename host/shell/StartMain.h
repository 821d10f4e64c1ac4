#pragma once
// The second half of the start, run when the splash window is dismissed:
// the transaction to start with (the command-line file, locked as File >
// Open locks it, else the untitled file of the settings folder) and the
// start-up form. Also the start-up form
// decision and the user files folder the start routine makes sure of.
class QWidget;

namespace brindle {

class FormSubs;
class StartCommands;

// What the contracts edition says when no form of its inventory can be
// had at start; the main window then stays up with its menus.
inline constexpr char NoContractFormsTitle[] = "No Contract Forms";
inline constexpr char NoContractFormsText[] =
    "No contract forms are installed, so there is no form to show. The program stays open: once the contract "
    "forms are installed, choose one from the Select Form menu.";

namespace QuillonMod {
// Runs once per run (later calls return at once). OldForm is the splash
// window that was dismissed; commands nullptr: the program's own. In the
// contracts edition a start-up form that cannot be had gives way to the
// first form of the inventory that can; when none can, the main window
// stays up with its menus and the NoContractFormsText message.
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
