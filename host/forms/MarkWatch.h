#pragma once
// The marks a user places on a picture-fill form (inserted texts and
// strike-out segments, made by the form's library on a click after the
// markup dialog) change the form as a typed field does: the form and the
// transaction are marked changed, so Save is offered, leaving asks, and the
// marks are stored with the form. The form library keeps its marks in its
// `XOs` object; the watch compares that object's text whenever a mark
// control on a page comes, goes, is shown, hidden or moved, so placing,
// moving and deleting count, while the window's own rescaling does not.
class QWidget;

namespace brindle {
class FormSubs;
}

namespace brindle::picfill {

// Watches the marks of `form` for the rest of its life (once per form; a
// second call takes the form's marks as they are now as the starting point).
void watchMarks(FormSubs& hub, QWidget* form);

}  // namespace brindle::picfill
