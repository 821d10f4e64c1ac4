#pragma once
// The form steps of the program's start: the form inventory of the edition
// decided from the arguments, and the statement form the settlement edition
// opens with.
class QWidget;

namespace brindle {

class FormSubs;

// Prepares the edition's settings, calibration and user files folders, then
// reads the edition's form inventory from the hub's ProgDir into InForms
// and AllForms, then decides the Marbury build (which reads the inventory's
// local information). Faulty lists show their messages; the start goes on.
void ReadFormInventoryAtStart(FormSubs& hub);

// Settlement edition: obtains "frmHud1" through the hub's FormFromString and
// shows it; the window, or nullptr after the hub's messages when the
// statement library cannot supply it. Contracts edition: nothing, nullptr.
// (The form switch takes this over once the program has one.)
QWidget* ShowStatementFormAtStart(FormSubs& hub);

}  // namespace brindle
