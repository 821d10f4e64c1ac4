#pragma once
// What the page-1 forms (frmHud1: lines 100 and 400 with the general
// information, frmHud1B: lines 200 and 500) do when the user leaves one of
// their boxes with a new value, and their offsetting line links. Each form
// names its own follow-ups; the rules they share live here once.
//
// A line pair links a borrower line (1xx, 2xx) to the seller line 300
// higher: while its link box "chkLink" & line reads 1, the seller's boxes
// are locked and repeat the borrower's (ToggleLink, LinkedLines.h).
#include "platform/core/Currency.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace brindle::ledra {

class FieldEventHandler;
class StatementForm;

// The form's TextLinker: the accepted text of `box` goes into the box its
// RelatedObject names while the link box its RelatedCheckBox names on this
// form reads 1, with the form's change handling off around the write. Only
// the text is copied; the partner is not validated. Nothing happens when
// `cancel` is set, or when the box names no partner or a link box the form
// lacks. A failure from the link box on (a partner the form cannot show)
// shows "TextLinker error: Please try again. If the problem persists,
// please reinstall this program." (exclamation, "Error"); the edit that
// called it stays accepted.
// The figure an amount typed into a box works: its field (the box's
// ztName) -> the amount, for the limit's check of the line and the totals
// it feeds. None for a text the box refuses on its own.
QHash<QString, Currency> TypedAmountFigures(QObject* box, const QString& text);

// The limit's check as a box is left: when the figures `work` gives (see
// WorkedFiguresFit) do not fit, the refusal is said, the box shows its held
// value again (put back by `events`), Cancel is set and the answer is true.
bool RefusedPastLimit(FieldEventHandler* events, QWidget* box, bool& Cancel,
                      const std::function<QHash<QString, Currency>()>& work);
// The same for the amount typed into `box`, when it is below `most` either
// way (a larger one is the box's own to refuse), with what `follows` gives
// for the typed text: the figures the amount works on other lines.
bool AmountRefusedPastLimit(FieldEventHandler* events, QWidget* box, qint64 most, bool& Cancel,
                            const std::function<QHash<QString, Currency>(const QString& typed)>& follows = {});

void CopyToLinkedPartner(StatementForm& form, QObject* box, bool cancel);

// After an accepted amount: its field name and the text it had at focus.
using AmountFollowUp = std::function<void(const QString& ztName, const QString& oldVal)>;

// The amount validation of the page-1 forms (ztTextRight_Validate):
//  1. a text equal to the one the box had at focus (exactly) does nothing;
//  2. the field handler's validation (money format; an accepted text
//     becomes the new OldVal); a refused figure ends it here, before any
//     question, so that it leaves the worksheet behind the line as it was;
//  3. a value a worksheet computed (a payoff with a base amount other than
//     0, or a proration) asks "Worksheet In Use", only while CALCULATE is
//     enabled and the accepted figure is not the one the box had: Cancel
//     puts the old text back and keeps the focus, Yes drops the
//     worksheet's values (the payoff's base amount, the proration), No
//     opens the worksheet (a cancelled worksheet cancels); either answer
//     sets the form's WorksheetAnswered;
//  4. the copy to a linked partner, the follow-up, then the stamp lines for
//     L101, L202 and L204-L209 (RecalculateStamps), the totals for any other.
void ValidateLineAmount(StatementForm& form, QWidget* box, bool& Cancel, const AmountFollowUp& followUp = {});

// Step 3 above, the "Worksheet In Use" question of a value a worksheet
// computed (also that of a payoff on frmHud1P2D), asked once the typed
// figure was accepted; `oldVal` is the box's value before the edit, held
// for the box until the answer keeps the typed figure. False when the
// validation ends there (Cancel set, the box back at `oldVal`).
bool ProtectCalculatedValue(StatementForm& form, QWidget* box, const QString& oldVal, bool& Cancel);

// The text validation of the page-1 forms (ztText_Validate): nothing when
// the text without surrounding blanks equals the old one; else MyOldVal
// takes the old text trimmed, the field handler validates, the text is
// trimmed, and (not when refused) an address line of a party
// (`partyAddresses`, frmHud1) updates that party's payee and ends there;
// any other box is copied to its linked partner and builds its default
// payee. The totals are not refreshed.
void ValidateLineText(StatementForm& form, QWidget* box, bool& Cancel, bool partyAddresses);

// A click on the link box of `line` (the box itself is the active
// control): ToggleLink with the pair's field names.
void LinkLine(int line);
// The look of the pairs after the form was filled: ToggleLink restoring,
// in the order given.
void RestoreLinks(const QList<int>& lines);

// The link boxes of a page: "chkLink" & line at the design place, checked
// (linked), visible for the pairs the user may switch, whose Click (every
// change of value, by a click or by the host's fill) runs `clicked`. A
// click that reaches the box while the focus stayed in a box that refused
// its value is undone.
void AddLinkBox(StatementForm& form, int picture, int line, int row, bool switchable,
                const std::function<void(int line)>& clicked);
// The "Link/" and "Unlink" labels over the link column of a page, and its
// two column headings.
void AddLineHeadings(StatementForm& form, int picture, const QString& borrower, const QString& seller);

// The row of the first line on a page-1 picture, under its headings.
inline constexpr int kFirstLineRow = 2;

}  // namespace brindle::ledra
