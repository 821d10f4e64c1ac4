#pragma once
// Lines that are not disbursements of their own: a 100 or 200 line linked
// to its offsetting line 300 higher (by the check box "chkLink" and the
// line on its page-1 form), and the 1500 section carried to line 1305.
#include <QString>

class QObject;

namespace brindle::ledra {

// Applies a pair's link on the host's active form, given the source line's
// description and amount fields and their partners' ("ld109", "ld409",
// "L109", "L409"). As a click (the clicked link box is the form's active
// control): the form is marked changed, and nothing more happens while it
// is not yet activated; a link whose partner, or a total it feeds, would
// pass 999,999,999.99 with the source's amount is refused with the
// limit's word and the link box cleared, nothing else changed; linked, the
// partner's own proration is dropped, it
// takes the source's description and amount, neither side keeps a payee
// and the totals are refreshed. From the form's preparation (`restoring`,
// the state read from "chkLink" and the line): only the locks. Either way a
// linked partner is locked, in the host's yellow and out of the tab order,
// an unlinked one open, white and in it (its texts kept). The form's field
// handler raises no change events meanwhile, whatever happens; a failure
// (a partner missing from the registry, after the field access's message)
// reaches the caller.
void ToggleLink(const QString& description, const QString& partnerDescription, const QString& amount,
                const QString& partnerAmount, bool restoring = false);

// True when the box is the source side of a linked pair: it names its
// partner (RelatedObject) and the link box it names (RelatedCheckBox) on
// its own form reads 1. A box without those properties, or whose link box
// the form lacks, is not linked, without a message; a link box that cannot
// be read shows "LinkTest error: ..." and counts as not linked.
bool LinkTest(QObject* box);

// The amount field of the offsetting line that a 100 or 200 line's amount
// field ("L104") is linked to ("L404"): "" for any other field, or when the
// line's link box on its page-1 form does not read 1 (read from the form on
// screen, else from the stored transaction). A failure reaches the caller.
QString LinkedPartnerOf(const QString& amountField);

// Carries the 1500 section to line 1305 in a HUD-1: the carry box of
// frmHud1P2B set, LD1305 "Total From Line 1520", the paid-outside-closing
// entries of line 1305 emptied, and the totals refreshed, which write the
// section's totals into B1305 and S1305. Line 1305 holding anything the
// carry replaces or empties (an amount, a description, a payer or an amount
// paid outside closing) while the carry is off is the user's own entry: the
// "Overwrite Warning" asks first, and Cancel leaves line 1305 and the carry
// as they are. False when
// nothing was carried (a HUD-1A, or the user said Cancel). A failure
// reaches the caller.
bool CarryAdditionalLinesTo1305();

}  // namespace brindle::ledra
