#pragma once
// The proration worksheet without its window: the dates, period, base
// amount and through-date rule of one line's proration give the prorated
// amount, the per diem and the days charged.
//
// The anchor date is the proration date: the from-date of a type 1/4 line,
// the to-date of a 2/5 line; the far date is the other one, which a period
// choice moves to the boundary of the calendar period that holds the anchor.
#include "platform/core/Currency.h"
#include "statement/calc/clsProrate.h"

#include <QString>
#include <optional>

namespace brindle::ledra {

// The list entries of the period, in order, with their item data.
struct ProrationPeriod {
    const char* caption;
    int days;
};
inline constexpr ProrationPeriod kProrationPeriods[] = {
    {"Annual", 365}, {"Monthly", 30}, {"Quarterly", 91}, {"Semi-Annual (Twice per Year)", 182}};

// The worksheet's captions for a line type.
struct ProrationCaptions {
    QString ChargeTo;
    QString AmountChargedTo;
    QString Type;
    QString From;
    QString To;
};
ProrationCaptions ProrationCaptionsOf(int typeDigit);

// The anchor is the from-date for types 1 and 4.
inline bool AnchorIsFromDate(int typeDigit) { return typeDigit == 1 || typeDigit == 4; }

// The far date (a MedDateText) for the period around the anchor (a
// MedDateText); "" when the anchor makes no date or the period is none of
// the list's.
QString ProrationFarDate(const QString& anchorMedText, int period, bool anchorIsFrom);

// The longest span between the two dates as entered.
inline constexpr int kProrationMaxDays = 1825;

struct ProrationResult {
    Currency Amount;
    Currency PerDiem;
    // The days charged: the span plus the rule's shift.
    int Days = 0;
    QString AmountText() const;   // two decimals, grouped: "657.53"
    QString PerDiemText() const;  // four decimals, grouped: "3.2877"
};

// The result for the worksheet's entries, or none (the result blanked) when
// a date is not eight characters or makes no date, the period is 0, the
// base text is empty or an amount the worksheet's box refuses (too large, or
// no number), or the span is below 1 or above 1825 days.
std::optional<ProrationResult> RecalculateProration(const QString& fromMedText, const QString& toMedText, int period,
                                                    const QString& baseText, int typeDigit, ThroughRule rule);

// Four decimals, digits grouped, no zero before the point under 1 (".0250").
QString FourPlaceAmountText(Currency amount);

}  // namespace brindle::ledra
