#pragma once
// A statement form's preparation from the transaction data, its first
// activation and its resizing.
class QWidget;

namespace brindle::ledra {

class StatementForm;

// The form's common preparation: its load layout when not yet laid out (or
// the host forces a reload), then PrepareStatementForm. BeenHere becomes
// True. No handler of its own: failures reach the caller.
void PreprocessForm(StatementForm* form, bool& BeenHere, bool& PrintTime);

// A new field-event handler; unless the library is preloading forms, the
// start picture from the host's SelectedTab (the form's first picture when
// that one is not the form's); unless the form is on screen at print time,
// FormActivated False and the values loaded by the host; unless at print
// time, the start picture shown and its tab selected; the locked boxes
// coloured. A failure is reported ("[PPC]") and ends it.
void PrepareStatementForm(StatementForm* form, bool PrintTime);

// The form's first activation since it was prepared: the focus-wrap boxes
// leave the tab order, FormActivated True, the normal pointer, the tips
// window once per run, and the Save button. A failure is reported
// ("[FormActivate]").
void ActivateStatementForm(StatementForm* form);

// The form was resized. The first resize of an activated form after one of
// a form not yet activated moves the window to the top-left corner, once
// it is not maximised; the memory is shared by the six forms.
void ResizeStatementForm(StatementForm* form);

// The focus-wrap boxes got the focus: nothing happens.
void FocusWrapGotFocus();

// The normal mouse pointer: every hourglass shown is taken down.
void RestoreDefaultPointer();

}  // namespace brindle::ledra
