#pragma once
// Pieces the menu commands of the hub share (MenuCommands*.cpp,
// ToolsCommands.cpp, HelpCommands.cpp).
#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;

namespace brindle {

class FormSubs;
class MenuEntry;

namespace menucmds {

// The command guard every command shares: True when the active field
// refused its value (or the guard itself failed) and the command must stop.
bool guardRefuses(FormSubs& hub);

// The active control of the active form; nullptr when there is none.
QWidget* activeField(FormSubs& hub);

// A window whose strike-out editor has an end point selected gets the focus
// back on it (its XOs object's ActiveEndPoint); every failure is ignored.
void refocusEndPoint(QObject* MyForm);

// The window's menu entry / array element by name; VbError 438 or 340 when
// the window lacks it (424 for a window without menus).
MenuEntry* menuEntry(QObject* MyForm, const QString& name);
MenuEntry* menuElement(QObject* MyForm, const QString& name, int index);

// The object a property holds, read by name; VbError when it cannot be read.
QObject* objectProperty(QObject* object, const QString& name);

// Tools > Strikeout of the window carrying the menus follows the form: enabled
// only when the form's StrikeOutForm names an editor, so a form without one
// never offers it, whether or not the Tools menu was opened since the form
// was chosen. Failures leave it disabled.
void enableStrikeOut(QObject* carrier, QObject* form);

// The text a field's selection is replaced with, the caret after it; the
// write raises the field's change handling as typing does.
void replaceSelection(QObject* field, const QString& text);

// The rich-text formatting of a field's selection: True only when the whole
// selection is bold (underlined); a mixed selection is False.
bool selBold(QObject* field);
bool selUnderline(QObject* field);
void setSelBold(QObject* field, bool on);
void setSelUnderline(QObject* field, bool on);
bool isRichTextBox(const QObject* field);

}  // namespace menucmds
}  // namespace brindle
