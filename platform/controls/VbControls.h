#pragma once
// The control model of data-entry forms. A form is a QWidget whose
// objectName is the form's name; each control is a child widget whose
// objectName is the control's name. Controls of one control array share
// that name and carry an integer "Index" property (dynamic or Q_PROPERTY).
//
// A control's type name is the name the data layer decides by ("TextBox",
// "CheckBox", "ztText", ...). Qt's own widgets map to their counterparts;
// a widget class of ours declares its type name with
//     Q_CLASSINFO("VbTypeName", "ztText")
// and, when its value is not its "Text" property, the property that holds it:
//     Q_CLASSINFO("VbValueProperty", "Value")
// A "VbTypeName" dynamic property on one widget overrides both.
//
// Values are read and written as text. Writing goes through the widget's
// ordinary setters, so the widget's change signals (textChanged,
// stateChanged, toggled, ...) fire exactly as when the user types: a form's
// change handlers run on every write and decide for themselves whether to
// mark anything.
#include <QList>
#include <QString>
#include <QWidget>

namespace brindle::vbctl {

// The form's controls in design order: children in their creation order,
// depth first, a container before what it contains (frames, panels, tab
// pages), every element of a control array. Widgets without a name, and
// Qt's internal widgets ("qt_..."), are not listed but are looked through;
// the inner parts of a value control (the edit box of a combo box, the
// viewport of a text area) are never listed.
// Note: QWidget::raise() and lower() move a widget within its parent's
// children and so within this order; forms must not restack data fields.
QList<QWidget*> formControls(const QWidget* form);

// The type name of a control: "TextBox" (line edits and plain text areas),
// "MaskEdBox" (a line edit with an input mask), "ComboBox", "CheckBox",
// "OptionButton", "Label", "CommandButton", "ListBox", "RichTextBox",
// "Frame" (frames, group boxes), "SSTab" (tab widgets), "TabStrip",
// "PictureBox" (any other plain widget), or what the class declares.
// "" for nullptr.
QString controlTypeName(const QObject* control);

// True for controls that hold other controls (frames, panels, tabs).
bool isContainerType(const QString& typeName);

// The control's index within its control array as text without blanks;
// "" for a control that belongs to no array.
QString indexText(const QObject* control);

// The form a control stands on: its nearest ancestor that is a window, the
// content of an MDI child window or a page of a shared window (PageHost).
// nullptr when there is none.
QWidget* controlForm(const QObject* control);

// A form's Name (objectName) and Tag (its "Tag" property as text).
QString formName(const QObject* form);
QString formTag(const QObject* form);

// The control named `name` (letter case ignored, as control names are);
// with a non-empty `index`, the element of that control array whose Index
// is that number. Throws VbError 438 when the form has no such control,
// 340 when the array has no such element, 13 when `index` is no number.
QWidget* findControl(const QWidget* form, const QString& name, const QString& index = {});

// The control's value as text: the text of text boxes, masked edit boxes,
// combo boxes and declared text controls (multi-line text with CR LF line
// breaks); "0", "1" or "2" (greyed) for check boxes; "True" or "False" for
// option buttons; the declared value property of other declared controls.
// Throws VbError 438 for a control that has no value.
QString valueText(const QWidget* control);

// Writes the value as text, as valueText reads it. A value the control
// refuses throws VbError: 13 for a check box or option button given no
// number or truth value, 380 for a check box value outside 0..2, 383 for a
// drop-down list given a text that is none of its items, 438 for a control
// that has no value. Writing "False" into the selected option button
// clears it (no button of its group is then selected).
void setValueText(QWidget* control, const QString& value);

// VB's `control.Text`: text boxes, masked edit boxes, combo boxes and
// controls with a "Text" property; VbError 438 for check boxes, option
// buttons, labels and any control without a text.
QString text(const QWidget* control);

// VB's `control.Container`: the widget that directly holds the control (a
// page container, a frame, the form itself); nullptr for a window.
QWidget* container(const QObject* control);

// VB's `control.Visible` as the control's own setting: False only when the
// control itself was hidden. A hidden form or container leaves it True
// (forms print while hidden), unlike QWidget::isVisible().
bool visibleSetting(const QWidget* control);

// VB's `control.Text = value`: text boxes, masked edit boxes, combo boxes
// and controls with a "Text" property; VbError 438 for check boxes, option
// buttons and any control without a text.
void setText(QWidget* control, const QString& value);

// VB's `checkBox.Value = value`; VbError 380 outside 0..2, 438 for a
// control that is no check box.
void setCheckValue(QWidget* control, int value);

// VB's `control.Caption = text`: the text of labels, buttons, check boxes,
// option buttons, menu actions and the title of frames and group boxes;
// any other control through its "Caption" property (VbError 438 without
// one).
void setCaption(QObject* control, const QString& text);

// VB's Unload of a form window: closes it and has it deleted once control
// returns to the event loop. Whoever holds the window through a QPointer
// sees it gone; a library then makes a fresh window on the next request.
void unloadForm(QWidget* form);
// True once unloadForm closed the window, while it waits to be deleted:
// holders that hand a window out treat it as gone already.
bool isUnloaded(const QWidget* form);

}  // namespace brindle::vbctl
