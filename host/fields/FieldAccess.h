#pragma once
// Reading and writing the parts of a field the entry logic works with, the
// same way for our text-box controls, Qt's own boxes and a library's
// controls: the text, the caret and selection, Tag, MaxLength, the size in
// twips and the container. Members a control lacks raise VbError 438, as a
// late-bound call would.
#include <QObject>
#include <QString>

class QWidget;

namespace brindle::entry {

QString fieldText(QObject* field);
void setFieldText(QObject* field, const QString& text);
int selStart(QObject* field);
int selLength(QObject* field);
void setSelStart(QObject* field, int start);
void setSelLength(QObject* field, int length);
// Selects the whole text.
void selectAll(QObject* field);

// The Tag and MaxLength properties as text ("" when the control has none).
QString tagText(const QObject* field);
QString maxLengthText(QObject* field);
// The control's Width and Height in twips (its own properties when it has
// them, else its size on screen).
double widthTwips(QObject* field);
double heightTwips(QObject* field);
// The control that contains the field (a frame, panel or page box); nullptr
// when the field stands on its form directly.
QWidget* containerOf(QObject* field);
// The form of a field.
QWidget* formOf(QObject* field);

// The value of a form's field as the transaction stores it and a page prints
// it. A box with a rule gives only a text its rule accepted: a draft still
// being edited, which no way out has validated, is validated here first, so
// that an entry the rule takes is formatted and kept, and one it refuses is
// refused (the box shows what it held again) and never stored. Any other
// field gives its value as it stands.
QString valueToStore(QWidget* form, QWidget* field);

// Field messages go to the main window's status line: SimpleText of
// sbStatusBar when it is a status-bar control, else its Caption. Errors are
// ignored.
void writeStatusLine(const QString& text);

// What the status line says when a character the file's code page lacks was
// refused: typed (a key or an input method) or left out of a paste or drop.
QString refusedCharacterMessage(const QString& character, bool pasted);
// Says it for the control's window: in the dialog's own status line when it
// shows one, else in the main window's.
void sayCharacterRefused(QWidget* control, const QString& character, bool pasted);
// What the status line says when a box that takes only some characters
// refused one: `takes` says what the box takes ("a percentage, the digits 0
// to 9 and one decimal point").
QString takesOnlyMessage(const QString& character, const QString& takes);
// What the status line says when an amount box refused a typed character.
QString amountOnlyMessage(const QString& character);
// A field message for the control's window, where sayCharacterRefused says
// its own.
void sayFieldMessage(QWidget* control, const QString& text);

// "The program has detected a possible error in the field you were editing
// [<tag>]. Please try again. If the problem persists, please reinstall this
// program."
QString fieldErrorText(const QString& tag);
// An error box: exclamation icon, title "Error".
void showErrorBox(const QString& text);

// The field's ToolTipText ("" when it has none).
QString toolTipText(QObject* field);

// The name a user knows a field by: the caption of the label that names it
// (its buddy), its accessible name, its tool tip, or else the words of its
// control name without the kind prefix and the common-field marker
// ("txtCOMPropertyAddress" is "Property Address"). `field` may be nullptr
// (a form not loaded): the control name serves.
QString fieldCaption(QWidget* field, const QString& controlName, const QString& index);

}  // namespace brindle::entry
