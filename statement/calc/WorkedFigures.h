#pragma once
// Figures the statement works from a percentage, a rate or a count (a fee
// from its percent of the loan, a broker's share from the price, line 901
// from the daily interest) are held to what every amount box takes: a
// figure of 1,000,000,000 or more, on its line or in a total it feeds (the
// column totals and the cash from or to the borrower and the seller), is
// refused before anything is written, as a typed amount is.
//
// The checks read texts and amounts only; the boxes that work a figure ask
// here before they write it.
#include "platform/core/Currency.h"

#include <QHash>
#include <QString>
#include <functional>

namespace brindle::ledra {

// True for an amount an amount box would take: below 1,000,000,000 either
// way.
bool WithinAmountLimit(Currency amount);

// The statement's totals as the refresh works them (clsHud::RefreshTotals),
// every line read through `amountOf` (a field's amount by its name): what
// the refresh writes into lines 1305 (when `carryTo1305`), 103 and 502,
// the column totals and the two cash balances.
struct StatementTotals {
    bool carried = false;
    Currency b1305, s1305;
    Currency total1400B, total1400S;
    Currency l103, l502;
    Currency total120, total220, total420, total520;
    Currency balance303, balance603;
};
StatementTotals WorkStatementTotals(const std::function<Currency(const QString&)>& amountOf, bool hud1A,
                                    bool carryTo1305);

// True when every total and balance is within the limit.
bool TotalsWithinAmountLimit(const StatementTotals& totals);

// True when the figures `worked` (field name -> the amount the box would
// write there), put in place of what the statement holds, and every total
// they feed are within the limit. A 100 or 200 line linked to its
// offsetting line carries its figure there as well, and a 1500 line is
// carried to line 1305 in a HUD-1. Reads the statement's other fields.
bool WorkedFiguresFit(const QHash<QString, Currency>& worked);

// WorkedFiguresFit for the statement as it stands with its 1500 section
// carried to line 1305 (a HUD-1's carry box ticked), or, not `carried`,
// with line 1305 emptied of it (the box cleared).
bool CarriedTotalsFit(bool carried);

// WorkedFiguresFit for the figures `work` gives; none fit, and a figure
// beyond what the statement can hold at all (VbError while working them)
// does not.
bool WorkedFiguresFit(const std::function<QHash<QString, Currency>()>& work);

// A percentage box takes 0 to 100 with its decimals: what the page prints
// before its "%" (three figures and the decimals) and what a share of an
// amount can be, never below nothing. True for a text the box may keep (""
// reads 0).
bool PercentageFits(const QString& text);

// The words of the two refusals, in the words of the amount boxes' own: a
// percentage `text` below 0 or above 100, a worked figure past the limit.
QString PercentageRefusal(const QString& text = {});
QString WorkedFigureRefusal();

}  // namespace brindle::ledra
