#pragma once
// Two things the statement's worksheet dialogs (recording charges, stamps,
// setup, receipts and disbursements) share.
//
// Cost defaults per user: the dialog's controls tagged "lockable" show the
// values the user saved for new files, locked until the user asks to edit
// them and saved back when the user asks to keep them. They are per-user
// settings under the host's application title, in the section the dialog
// names in its HudFormDefaultsString, keyed by the control's name and its
// index in its control array (optChargeTo2; ztDeedRate outside an array).
// Option buttons are "True" or "False".
//
// The dialog's state kept with the statement: the values of its saved
// controls (the host's SaveType) as one ControlStateList
// (host/fields/ControlStateList.h) in a statement field named after the
// dialog. A dialog is filled from its state list first, then from the
// defaults into what is still empty.
//
// The charge-to options (optChargeTo) name the seller, whom a HUD-1A lacks:
// there they are neither saved as defaults nor enabled.
#include <QString>

class QWidget;

namespace brindle::ledra {

// Fills the dialog's empty lockable controls (not its option buttons) from
// the saved defaults.
void LoadLockableDefaults(QWidget* dialog);

// `lock` True (the user keeps the defaults): saves the lockable controls'
// values, locks them and enables `editButton`; False (the user edits):
// unlocks them and enables `saveButton`. A failure to save a default, or to
// switch the two buttons after an unlock, reaches the caller.
void SetLockableControls(bool lock, QWidget* dialog, QWidget* editButton, QWidget* saveButton);

// Shows the lockable controls locked (read-only, the menu-bar colour,
// option buttons disabled) without saving anything: how a worksheet opens.
void ShowLockableControlsLocked(QWidget* dialog);

// Writes the dialog's ControlStateList into the field.
void SaveControlsToField(QWidget* dialog, const QString& fieldName);

// Sets the dialog's controls from the field's ControlStateList; True when
// the list holds a record of that control name and index (compared
// exactly; "" for a control outside an array).
bool RestoreControlsFromField(QWidget* dialog, const QString& fieldName, const QString& controlName,
                              const QString& index);

}  // namespace brindle::ledra
