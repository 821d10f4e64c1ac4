#pragma once
// Statement values by field name. A field of the form on screen (the host's
// active form) is read from its box; any other is read from the host's
// transaction data, so a calculation over fields of several forms never
// loads a form. Writes always go to the transaction data and, for the form
// on screen, into the box as well, without marking anything changed; a box
// so written while it holds the focus holds the written value, so leaving
// it is no typed change.
#include <QString>

class QObject;
class QWidget;

namespace brindle::ledra {

class clsField;

// The field's text. An empty name gives "" silently; a name the registry
// lacks, or a value the transaction does not hold, shows the "ztControlValue
// Error" box and gives "" (or what the host found). On a form that is not
// on screen a stored ".00" reads as "".
QString FieldValue(const QString& fieldName);

// Writes the value under the field's form, control and index (the host
// stores it and shows it when the form is on screen); `written` becomes
// True. VbError 5 for a name the registry lacks, to the caller.
void SetFieldValue(const QString& fieldName, const QString& value, bool& written);

// The field's box while its form is on screen; else nullptr after the
// ": control not found" box. `activeForm` receives the host's active form
// in either case.
QWidget* FieldControl(const QString& fieldName, QWidget*& activeForm);

// A control's value by form, control name and index ("" outside a control
// array): from the control when the form (letter case ignored) is on
// screen, a failure there reaching the caller; else the stored value, or ""
// after the "VFControl Error" box when none is stored.
QString ControlPropertyOnForm(const QString& formName, const QString& controlName, const QString& index);

// The same value without a message: a value the transaction never stored
// (as in a new file) reads as "". On the form on screen the control is read
// when the form carries it; otherwise the stored value is read.
QString ControlValueOnForm(const QString& formName, const QString& controlName, const QString& index);

// The host's ChangeColEntry with these arguments and force True; `written`
// becomes True.
void WriteHostEntry(const QString& formName, const QString& formTag, const QString& controlName,
                    const QString& index, const QString& value, bool& written);

// A dialog's box registered under the field name with the dialog's field
// handler; nullptr after the "ztControlObject Error" box when there is none
// (an empty name gives the entry "ztTextNothing").
QObject* ZtControlObject(const QString& fieldName, QObject* form);

// Runs the form's own validation of its active box, as a command does
// before it acts (the host's rule: text, masked date and combo boxes have a
// "<name>_Validate" handler; a box without one is accepted). False when the
// box refused its value or its handler failed (after the "[Control
// Validate]" message).
bool ValidateActiveControl(QWidget* form, QObject* activeControl);

// The name of the payee that applies to a field, from the file's payee list:
// for a registry record, its own payee when its PayeeInfo is "True" (in any
// case), else the payee of the field its PayeeInfo names; for a field box,
// that of its record (an unnamed payee box "ztPayTo" first takes the name
// "ztPayTo" and its index); for a field name, the payee assigned to it.
// Any other box gives "". VbError 5 for a named box the registry lacks,
// 91 while the statement has no payee lists.
QString PayeeNameOf(const clsField& record);
QString PayeeNameOf(QObject* box);
QString PayeeNameOf(const QString& fieldName);

}  // namespace brindle::ledra
