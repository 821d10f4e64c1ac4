#pragma once
// What the File, Tools, Select Form and Help commands of the hub reach
// outside the hub's own library: the windows of other parts of the program
// (the addendum window "frmOle", the clause library "frmClauseLib", the
// transaction-history dialog "dlgHistory"), made by name from the makers
// their owners install here; the modal showing of such a window; and the
// few program services the commands need (the start-up form decision, the
// immediate end of the program, the help file). Until an owner installs its
// piece, the command that needs it reports its failure.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace brindle {

class FormSubs;

namespace commandwindows {

// Makers of windows by name (letter case ignored). An empty function removes
// the maker.
using WindowMaker = std::function<std::unique_ptr<QObject>()>;
void setWindowMaker(const QString& name, WindowMaker maker);
// A new window of that name; VbError 429 when no maker is installed or the
// maker gives nothing.
std::unique_ptr<QObject> createWindow(const QString& name);

// Shows a window modally and returns when it is closed: its own
// Show(vbModal) member when it has one, else a dialog's exec, else a window
// made modal and waited on. Tests install a runner that records the window
// instead; an empty function restores the normal way.
using ModalShower = std::function<void(QObject* window)>;
void setModalShower(ModalShower shower);
void showModal(QObject* window);

// Decides the run's start-up form again (after the FAR package switch). The
// program installs its start routine's decision.
using StartUpFormDecider = std::function<void(FormSubs& hub)>;
void setStartUpFormDecider(StartUpFormDecider decider);
// VbError 429 when none is installed.
void decideStartUpForm(FormSubs& hub);

// Ends the program at once (File > Exit when the exit sequence came back
// without cancelling). By default the hub's EXITTER, called by name.
using ProgramEnder = std::function<void(FormSubs& hub)>;
void setProgramEnder(ProgramEnder ender);
void endProgram(FormSubs& hub);

// Opens the program's help for the window that has the focus (nullptr:
// none). The program installs its help file; VbError 429 when none is.
using HelpOpener = std::function<void(QWidget* focused)>;
void setHelpOpener(HelpOpener opener);
void openHelp(QWidget* focused);

// The hidden background window of the program ("frmBackgroundForm"): from
// the source its owner installs (which loads it on first use), else the
// top-level window of that name; nullptr when there is none.
using BackgroundWindowSource = std::function<QWidget*()>;
void setBackgroundWindowSource(BackgroundWindowSource source);
QWidget* backgroundWindow();

}  // namespace commandwindows
}  // namespace brindle
