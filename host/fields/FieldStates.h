#pragma once
// The VB properties the field-state members set on any control: Locked,
// TabStop, Enabled, BackColor, ForeColor, Value and Text. A control that
// declares the property (ztText, a library's ztCheckBox) gets it through its
// own member; Qt's plain widgets get the closest Qt equivalent:
//  - Locked: the edit box becomes read-only (a drop-down list without an
//    edit box only remembers it);
//  - TabStop False: the control keeps taking the focus when clicked but
//    leaves the Tab order (its focus proxy too);
//  - BackColor and ForeColor: the exact 32-bit colour is kept and painted
//    through the widget's palette (a system colour follows the palette);
//  - Value: a check box's 0/1/2, an option button's True/False (0 clears it).
// A control that has no such property raises VbError 438, as VB does.
//
// The hub members of this area (Disabler, DisablerZT, DisablerEither,
// YellowLockedTextBoxes, WhiteUnlockedTextBox, the frame select-all buttons
// and the developer's tab-order views) are declared in FormSubs.h and
// defined in FieldStates.cpp.
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace brindle::fieldstate {

// The colours of the field schemes, as 32-bit colour values.
inline constexpr qint32 kMyWhite = qint32(0x80000005u);      // system window colour
inline constexpr qint32 kMyGreyLight = qint32(0x8000000Fu);  // system button face
inline constexpr qint32 kWindowText = qint32(0x80000008u);   // system window text
inline constexpr qint32 kRed = 255;

QVariant get(QObject* control, const QString& name);
void set(QObject* control, const QString& name, const QVariant& value);

// Convenience forms.
QString text(QObject* control);
void setText(QObject* control, const QString& value);
qint32 color(QObject* control, const QString& name);

// The text without the blanks at both ends (blanks only, as VB's Trim).
QString trimBlanks(const QString& text);

// The control's type name (vbctl::controlTypeName); "" for nullptr.
QString typeName(const QObject* control);

// The controls of a control array, by Index: a list of controls
// (QVariantList of objects, QObjectList or QList<QWidget*>), or one element
// (every control of its form with the same name). An invalid argument gives
// VbError 424.
QList<QWidget*> controlArray(const QVariant& array);

// The control's TabIndex: its own member when it declares one, else its
// place in the form's design order (the order Tab follows there).
int tabIndex(QWidget* control);

}  // namespace brindle::fieldstate
