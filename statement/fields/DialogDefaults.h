#pragma once
// How the statement's worksheet dialogs (recording charges, stamps) show
// their cost defaults: the controls tagged "lockable" show the values the
// user saved for new files, locked until the user asks to edit them.
//
// The values themselves (the defaults kept per user under the dialog's
// HudFormDefaultsString, keyed by control name and index, and the state
// kept with the statement as a ControlStateList) are the worksheet's
// WorksheetValues (statement/calc/WorksheetValues.h), whether or not the
// dialog is shown.
//
// The charge-to options (optChargeTo) name the seller, whom a HUD-1A lacks:
// there they are never enabled.
class QWidget;

namespace brindle::ledra {

// `lock` True (the user kept the defaults): locks the lockable controls and
// enables `editButton`; False (the user edits): unlocks them and enables
// `saveButton`. A failure to switch the two buttons after an unlock reaches
// the caller.
void SetLockableControls(bool lock, QWidget* dialog, QWidget* editButton, QWidget* saveButton);

// Shows the lockable controls locked (read-only, the menu-bar colour,
// option buttons disabled): how a worksheet opens.
void ShowLockableControlsLocked(QWidget* dialog);

}  // namespace brindle::ledra
