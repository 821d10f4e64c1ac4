#pragma once
// CALCULATE: the worksheet of the focused box of a statement form, and the
// recomputation of the stamp lines after an instrument changed.
//
// Stand-ins, kept small and together until the linked-line checks and the
// stamps worksheet exist: CalculateField opens the worksheets without
// refusing linked lines and without carrying the 1500 section to line 1305;
// UpdateStamps only notes that the stamp lines are due for recomputation.
#include <QStringList>

class QWidget;

namespace brindle::ledra {

// The worksheet of the form's active box: a prorated line (ProrateBox) the
// proration worksheet, a payoff box (PayoffInfo) the payoff worksheet once
// the statement has a disbursement date, a deed or mortgage (CalculateType)
// the instrument dialog; any other box nothing. Cancel becomes the form's
// ModalCalculationCancelled, and a cancelled worksheet puts the box back to
// the value it had before the current edit.
void CalculateField(QWidget* form, bool& Cancel);

// The stamp lines 1202 to 1205 are to be recomputed for the form.
void UpdateStamps(QWidget* form);
// The forms (by name) UpdateStamps was called for, oldest first; cleared by
// the caller.
QStringList& StampUpdateRequests();

// The CALCULATE entry of frmHud1 and frmHud1B once the focused box has
// accepted its value; other forms' CALCULATE does nothing yet.
void CalculateOnPageOne(QWidget* form);

// The CALCULATE entry of every statement form: the page-1 forms as above,
// frmHud1P2, frmHud1P2B and frmHud1P2C by the focused box's calculation
// type (PageTwoCalculate.h).
void CalculateCommand(QWidget* form);

}  // namespace brindle::ledra
