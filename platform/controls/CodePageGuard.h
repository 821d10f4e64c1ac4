#pragma once
// Refuses, where it is typed or pasted, a character that Windows-1252 cannot
// hold: every file an entry goes to is in that code page, and a save would
// otherwise have to refuse the whole file later.
//
// One guard, on the whole application, serves every text box of the
// program's windows and of the form libraries' forms: ztText, ztTextRight,
// the plain text boxes, the rich-text box (any QTextEdit), multi-line boxes
// and the edit line of a combo box, in data-entry forms and dialogs alike.
// The windows of Qt's own (file, printer, font and colour dialogs, input
// boxes, message boxes) are left alone: what is typed there names a file or
// a setting.
//  - A typed character the code page lacks (a key, a compose sequence or an
//    input method's text) beeps and inserts nothing.
//  - A paste (Ctrl+V or Shift+Insert, the context menu's Paste, the middle
//    button) or a drop whose text holds such characters beeps and inserts
//    the rest of the text.
//  - Read-only boxes and text written by code are not touched, nor a box
//    with a validator of its own, which decides what it takes.
// The beep is the refused key's (vbctl::FieldRouter::beep); the program
// says what was left out through the refusal notice.
//
// The same guard keeps menu keys out of the boxes: a key held with Alt
// (not AltGr, nor Ctrl+Alt) that no menu or shortcut took types nothing in
// a text box or a combo box; the box and its form still get the key.
//
// A form may add rules of its own for what is pasted or dropped into its
// field controls (an insertion rule): once a form has one, every paste and
// drop into its ztText, ztTextRight, rich-text and combo boxes goes through
// it, after the characters the code page lacks are taken out, and inserts
// what it answers. A single box of any kind (a plain text box too) may have
// a rule of its own, which goes before its form's.
//
// A box under a rule takes no other way round it:
//  - Undo and Redo (by their keys or the context menu) are asked of the rule
//    as the whole text they would leave; a step it refuses beeps and leaves
//    the box as it was.
//  - A drop on a box the keyboard is not in enters the box first, as a click
//    into it would, once the drop has ended (the drag is never held up by
//    the box's or the form's handling): the box's focus events run, so that
//    what the box held before the drop is what a later refusal puts back,
//    and the text goes in only when the box took the focus. The drop is then
//    taken as a copy, so that nothing leaves the box it was dragged from
//    unless it arrived. A drop the rule refuses whole is ignored.
#include <QString>
#include <functional>

class QWidget;

namespace brindle::vbctl {

// Installs the guard; done as the application starts, more calls do nothing.
void installCodePageGuard();

// Told of every refusal of characters the code page lacks, after the beep
// and after whatever of a paste could go in: the control (the ztText or the
// combo box, not its inner box), the first character left out, and whether
// it came by a paste or a drop (else by a key or an input method). Answers
// the notice it replaces.
using RefusalNotice = std::function<void(QWidget* control, const QString& character, bool pasted)>;
RefusalNotice setRefusalNotice(RefusalNotice notice);

// Text about to go into a box: the control (the ztText, not its inner
// box), the text, and where it goes in the box (the first position and
// the number of characters it replaces).
struct Insertion {
    QWidget* control = nullptr;
    QString text;
    int start = 0;
    int replaced = 0;
};
// What goes in instead ("" for nothing); `refused` when any of the text was
// left out (the guard then beeps once).
struct InsertionVerdict {
    QString text;
    bool refused = false;
};
using InsertionRule = std::function<InsertionVerdict(const Insertion&)>;
// The rule for the boxes of `form`, replacing any earlier one; an empty
// function removes it. A form that is deleted loses its rule.
void setInsertionRule(QWidget* form, InsertionRule rule);
// The rule of one box (the control: the ztText, not its inner box),
// replacing any earlier one; an empty function removes it. A box that is
// deleted loses its rule.
void setBoxInsertionRule(QWidget* control, InsertionRule rule);

}  // namespace brindle::vbctl
