#pragma once
// The statement as a HUD-1 (a purchase, borrower and seller) or a HUD-1A (a
// refinance without a seller), after Module1().Hud1AMode. Each statement
// form lays itself out for the mode when it is activated; the switch to
// HUD-1A clears the entries a HUD-1A has no place for in the transaction
// data at once, whichever form holds them.
//
// Locking a box: Locked and the host's field colour (MyYellow) in HUD-1A,
// open and the host's white (MyWhite) in HUD-1, both colours asked of the
// host at each use.
#include <QString>

class QObject;
class QWidget;

namespace brindle::ledra {

// Lays the statement form out for the current mode: the seller's boxes
// locked or opened, the paid-outside-closing lists, lines 905, 1306 and
// 1307, the 1500 caption and the carry box, the capacities of the
// description and payee boxes. It reaches boxes by field name, so it is
// only called for the host's active form; a box it cannot find fails it
// (after FieldControl's message). Any other form: nothing.
void LayoutFormsForMode(QWidget* form);

// The list of a paid-outside-closing box (designed "Buyer", "Seller"):
// "Buyer", "Seller", "Lender" in HUD-1, "Buyer", "Lender" in HUD-1A; the
// box keeps its choice, but "Seller" in HUD-1A. Applied twice it changes
// nothing more; errors are ignored.
void SetPocComboList(QObject* combo);

// Writes ".00" into every entry a HUD-1A has no place for (line 103, the
// settlement charges from page 2, stays).
void ClearEntriesForHud1A();

// The default descriptions of lines 806 and 807 for the current mode; the
// second with `hud1Text` gives the HUD-1 text whatever the mode.
QString Line806Description();
QString Line807Description(bool hud1Text);

}  // namespace brindle::ledra
