#pragma once
// Line 901: the interest the borrower prepays from one date to another at a
// daily rate, and the per-diem worksheet's arithmetic behind that rate.
//
// The daily interest itself is DailyInterest (StampArithmetic.h): loan x
// yearly percentage / 36,500, exact, cut down to 2, 3 or 4 places, never
// rounded up; the page-1 screens show the same figure. Line 901 is that
// daily interest times the days, exact, shown at cents.
#include "platform/core/Currency.h"

#include <QHash>

#include <QString>

namespace brindle::ledra {

// Days between the two interest dates ("mmddyyyy"; to minus from, negative
// when the to date is earlier) and line 901, written into the statement:
//  - "Advance Interest Days Display" is first "Number of Days:  0", then,
//    for two valid dates no more than 999 days apart, "Number of Days:  "
//    and the days;
//  - dates further apart: unless computeOnly, the "Corvane" message and
//    "0.00" into "Prepaid Interest" and "S901";
//  - with a daily interest above 0, `amountText` is the amount at cents
//    (formats::FormatCurrency) and, unless computeOnly, goes into "S901"
//    when only "S901" held an amount, else into "Prepaid Interest", the
//    other column becoming "0.00".
// On return computeOnly is False when an amount was computed, True
// otherwise. A missing or malformed date computes nothing. A failure of a
// field write reaches the caller.
void ComputePrepaidInterest(const QString& fromDate, const QString& toDate, Currency dailyInterest, QString& amountText,
                            bool& computeOnly);

// The amount ComputePrepaidInterest works for line 901, unrounded, without
// writing anything: 0 when it would work none.
Currency PrepaidInterestFor(const QString& fromDate, const QString& toDate, Currency dailyInterest);
// Line 901's two columns as ComputePrepaidInterest would write them (field
// name -> amount), the seller's column only where it held the line alone;
// none when it would work no amount.
QHash<QString, Currency> PrepaidInterestFigures(const QString& fromDate, const QString& toDate, Currency dailyInterest);

// The per-diem worksheet.
namespace prepaid {

// The daily interest shown with exactly `places` decimals, grouped, without
// the zero before the point (17.80, .0125, 1,234.5000).
QString DailyInterestText(Currency dailyInterest, int places);

// The decimals the worksheet starts with: those of the daily interest the
// statement form last had in focus (`formDecimals`, 1 to 4; one decimal
// starts on 2, the fewest the worksheet offers) while the statement holds
// a daily interest above 0; else 4.
int StartingDecimals(int formDecimals, Currency statementDailyInterest);

// What the worksheet shows for a loan and a rate text: the daily interest
// text (empty unless both are above 0) and whether it may be accepted.
struct PerDiem {
    QString dailyText;
    bool acceptable = false;
};
PerDiem ComputePerDiem(Currency loan, const QString& rateText, int places);

// A yearly rate typed as a fraction (above 0 and below 1, such as .0725)
// is refused: the worksheet asks for the percent.
bool RateLooksLikeFraction(const QString& rateText);

}  // namespace prepaid
}  // namespace brindle::ledra
