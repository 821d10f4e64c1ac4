#pragma once
// CALCULATE on the page-2 forms frmHud1P2, frmHud1P2B and frmHud1P2C: the
// worksheet the focused box names, shown for the form and released
// afterwards, first match: a prorated box without a calculation type the
// proration worksheet; by the calculation type ("Daily Interest": the per-diem worksheet of
// line 901; "Recording": the recording charges of line 1201; a type naming
// "tax/stamps": the stamps and taxes of its line). A worksheet closed
// without OK puts the box back to the value it had before the current
// edit. A box of any other type, and any other form, opens nothing.
class QWidget;

namespace brindle::ledra {

void CalculateOnPageTwo(QWidget* form);

}  // namespace brindle::ledra
