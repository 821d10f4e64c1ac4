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

namespace brindle::vbctl {

// Installs the guard; done as the application starts, more calls do nothing.
void installCodePageGuard();

}  // namespace brindle::vbctl
