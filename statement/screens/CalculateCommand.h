#pragma once
// CALCULATE: the worksheet of the focused box of a statement form.
#include <QStringList>

class QWidget;

namespace brindle::ledra {

// The worksheet of the form's active box: a deed or mortgage
// (CalculateType) the instrument dialog, else a prorated line (ProrateBox)
// the proration worksheet, else a payoff box (PayoffInfo) the payoff
// worksheet once the statement has a disbursement date; any other box
// nothing. A line linked to its offsetting line is no disbursement: it is
// refused a payoff and a basis (the sales price excepted, always linked to
// line 401), with a message. Cancel becomes the form's
// ModalCalculationCancelled, and a cancelled worksheet puts the box back to
// the field handler's OldVal. On frmHud1P2D in a HUD-1, a box the
// calculation changed carries the 1500 section to line 1305
// (CarryAdditionalLinesTo1305, LinkedLines.h).
void CalculateField(QWidget* form, bool& Cancel);

}  // namespace brindle::ledra
