#include "statement/calc/StampArithmetic.h"

#include "platform/core/VbError.h"
#include "statement/fields/MoneyText.h"

namespace brindle::ledra {
namespace {

using StampRounding = Currency::Rounding;

// Whole units count as plain numbers when multiplied by a money rate.
std::int64_t wholeUnitCount(Currency units) { return units.raw() / Currency::Scale; }

void requireRoundingPlaces(int places) {
    if (places < 0) raiseVb(vberr::InvalidProcedureCall);
}

}  // namespace

Currency StampTax(Currency unit, Currency::Rate rate, Currency amount, Currency tierLevel, Currency tierRate) {
    if (unit <= Currency()) return Currency();
    const bool secondTier = amount > tierLevel && tierLevel > Currency() && tierRate > Currency();
    if (!secondTier) return amount.quotientCeiling(unit).timesRate(rate, StampRounding::Up, 2);
    const Currency firstTax = tierLevel.quotientCeiling(unit).timesRate(rate, StampRounding::Up, 2);
    const Currency excessUnits = (amount - tierLevel).quotientCeiling(unit);
    const Currency secondTax = tierRate.times(wholeUnitCount(excessUnits)).rounded(StampRounding::Up, 2);
    return firstTax + secondTax;
}

Currency RoundUp(Currency value, int places) {
    requireRoundingPlaces(places);
    return value.rounded(StampRounding::Up, places);
}

Currency RoundDown(Currency value, int places) {
    requireRoundingPlaces(places);
    return value.rounded(StampRounding::Down, places);
}

Currency DailyInterest(Currency loan, Currency::Rate rate, int places) {
    requireRoundingPlaces(places);
    return loan.timesRateOver(rate, 36500, StampRounding::Down, places);
}

void SplitInHalves(Currency value, Currency& firstHalf, Currency& secondHalf) {
    firstHalf = value.dividedBy(2, StampRounding::FourPlacesHalfEven).rounded(StampRounding::Up, 2);
    secondHalf = value - firstHalf;
}

int CountDecimals(QString& text) {
    QString number = MoneyToCurrency(text).toNumberText();
    if (number.startsWith(QLatin1String("0.")))
        number.remove(0, 1);
    else if (number.startsWith(QLatin1String("-0.")))
        number.remove(1, 1);
    text = number;
    const qsizetype point = number.indexOf(u'.');
    return point < 0 ? 0 : static_cast<int>(number.size() - point - 1);
}

}  // namespace brindle::ledra
