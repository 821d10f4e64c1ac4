#pragma once
// The commands of a statement form's menus and tool bar that do more than
// hand the form to the host: CALCULATE and PAYEES on the focused box, the
// tool bar's buttons, the quick-start guide and the tips of the Help menu,
// the developer's LineDescrip, and the closing of the window.
//
// Every command that validates first runs the form's own validation of its
// focused box (ValidateActiveControl) and is dropped, without a message of
// its own, when the box refuses its value.
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace brindle::ledra {

// The focused box's validation, as a command runs it before it acts: False
// when the box refused its value.
bool ValidateFirst(QWidget* form);

// ---- CALCULATE and PAYEES ------------------------------------------------------

// Whether the focused box is linked to its offsetting entry (its link check
// box ticked), so that it takes no payee.
using LinkRoutine = std::function<bool(QWidget* form, QObject* box)>;
void setLinkRoutine(LinkRoutine routine);
bool FocusedBoxLinked(QWidget* form, QObject* box);

// CALCULATE: the form's WorksheetAnswered cleared, the box validated; the
// form's CALCULATE routine (StatementForm::CalculateRoutine) runs unless
// the box refused or its validation dealt with the worksheet itself
// (WorksheetAnswered set again).
void CalculateCommand(QWidget* form);
// PAYEES: the box validated; a linked box gets "Selected Entry Cannot Have
// a Payee"; any other, the payees of the file's list for it (its failures
// pass in silence).
void PayeesCommand(QWidget* form);

// ---- Tool bar --------------------------------------------------------------------

// The tool bar's Save runs Save As, not Save, for the untitled transaction,
// for a file without changes, and whenever the host cannot tell which file
// is open or whether it changed (Save would write an untitled transaction
// over whatever its name points at).
bool ToolbarSavesAs();
// A tool bar button by its key: New, Open, Print and Save run the File
// menu's commands; the other keys do nothing. Failures end quietly.
void ToolbarButtonCommand(QWidget* form, const QString& key);

// ---- Help --------------------------------------------------------------------------

// Opens the program folder's quick-start guide ("hudquickstart.pdf") with
// the desktop; a missing guide or a desktop that cannot open it is said.
void OpenQuickStartGuide();
// The library's tips, shown modally.
void ShowHelpfulTips();

// ---- Developer items -----------------------------------------------------------

// "LineDescrip": the registry data of a field (page 1, asked for by name)
// or the line of the focused box (page 2).
void ShowLineDescription(QWidget* form, bool pageTwo);

// ---- Closing ---------------------------------------------------------------------

// The closing of a statement window from code: the focused box validated
// (a refusal keeps the window), then the host's unloader. True when the
// window must stay. A closing the host makes itself (OkToUnload) closes at
// once, the box unchecked. A failure other than automation error 440 is
// shown.
bool CloseRefused(QWidget* form);

}  // namespace brindle::ledra
