#pragma once
// Amounts read from the statement's field texts. The statement reads money
// exactly as the host does (host/data/Formats.h): "$", blanks and commas are
// ignored, a text ending in ")" or starting with "-" is negative, and the
// rest is the leading number ("(1,234.50)" -> -1234.5, "5-" -> 5, "abc" -> 0).
#include "host/data/Formats.h"

namespace brindle::ledra {

// The amount, rounded half to even to four decimals; VbError 6 beyond
// Currency's range.
inline Currency MoneyToCurrency(const QVariant& value) { return formats::TTN(value); }

// The same reading as an exact rate for Currency::timesRate, so that a
// product with an amount is exact ("0.0035" x 150,000.00 = 525.00); at most
// 18 significant digits and 18 decimals, half to even; VbError 6 for a
// magnitude of 2^63 or more.
inline Currency::Rate MoneyToDecimal(const QVariant& value) { return formats::TTNRate(value); }

// True when the text with its commas removed is a number; never a message.
inline bool IsNumberText(const QString& text) { return formats::ItsANumber(text); }

// True when an amount box would take the text as it is left: one point at
// most, a number, below 1,000,000,000 (empty counts as zero); never a
// message. What a box would refuse is worked into nothing.
inline bool IsAcceptedAmountText(const QString& text) {
    QVariant entry = text;
    bool refused = false;
    formats::MyNumberFormatTest(entry, refused);
    return !refused;
}

}  // namespace brindle::ledra
