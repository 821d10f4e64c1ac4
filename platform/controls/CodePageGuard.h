#pragma once
// Refuses, where it is typed or pasted, a character that Windows-1252 cannot
// hold: every file an entry goes to is in that code page, and a save would
// otherwise have to refuse the whole file later.
//
// One guard, on the whole application, serves the text boxes of every form
// by their control type: ztText, ztTextRight, the rich-text box (any
// QTextEdit) and editable combo boxes. Other windows (file dialogs, input
// boxes) are left alone.
//  - A typed character the code page lacks (a key, a compose sequence or an
//    input method's text) beeps and inserts nothing.
//  - A paste (Ctrl+V or Shift+Insert, the context menu's Paste, the middle
//    button) or a drop whose text holds such characters beeps and inserts
//    the rest of the text.
//  - Read-only boxes and text written by code are not touched.
// The beep is the refused key's (vbctl::FieldRouter::beep).
//
// A form may add rules of its own for what is pasted or dropped into its
// boxes (an insertion rule): once a form has one, every paste and drop into
// its guarded boxes goes through it, after the characters the code page
// lacks are taken out, and inserts what it answers.
#include <QString>
#include <functional>

class QWidget;

namespace brindle::vbctl {

// Installs the guard; done as the application starts, more calls do nothing.
void installCodePageGuard();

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

}  // namespace brindle::vbctl
