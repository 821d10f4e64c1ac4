#pragma once
// The tax of one instrument (a deed or a mortgage) and the rounding helpers
// the worksheets share. Everything is exact: amounts are Currency, the
// first-tier rate an exact decimal; a quotient or a rate product is rounded
// where it is made (Currency::dividedBy / timesRate with Rounding::Up or
// Down), never first held in four places.
#include "platform/core/Currency.h"

#include <QString>

namespace brindle::ledra {

// The tax of an instrument of `amount` at `rate` per `unit`, a started unit
// counting whole, rounded up to the cent. Above `tierLevel` (when the level
// and `tierRate` are both above 0 and the amount exceeds the level) the
// excess is taxed apart at `tierRate`: its units times the tier rate, up to
// the cent. A unit of 0 or less gives 0. The minimum and maximum of a kind
// are the caller's. VbError 6 beyond Currency's range.
Currency StampTax(Currency unit, Currency::Rate rate, Currency amount, Currency tierLevel, Currency tierRate);

// The value rounded towards plus infinity (RoundUp) or minus infinity
// (RoundDown) at `places` decimals: -2.5 at 0 gives -2 and -3. Four places
// or more leave it as it is. VbError 5 for places below 0.
Currency RoundUp(Currency value, int places);
Currency RoundDown(Currency value, int places);

// The interest of one day on a loan at a yearly percentage (6 for 6 %):
// loan x rate / 36,500, exact, cut down (never rounded up) to `places`
// decimals: 120,000.00 at 6 gives 19.7260 at 4 places, 19.72 at 2. Every
// screen and worksheet that shows a daily interest takes it from here, so
// they never differ by a cent. VbError 5 for places below 0.
Currency DailyInterest(Currency loan, Currency::Rate rate, int places);

// Splits a value into two halves that add up to it, the first carrying the
// odd cent: the half (to four places, halves to even) up to the cent, and
// the rest (100.01 -> 50.01 + 50.00).
void SplitInHalves(Currency value, Currency& firstHalf, Currency& secondHalf);

// The number of decimals of a money text as the money it reads as (formats'
// MoneyToCurrency), and the text rewritten as that number: plain, without the zero before
// the point ("$2,000.00" -> 0 and "2000"; "0.125" -> 3 and ".125"; "" -> 0
// and "0"). At most 4.
int CountDecimals(QString& text);

}  // namespace brindle::ledra
