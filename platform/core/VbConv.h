#pragma once
// VB's conversions, with VB's rules, so that values read from fields and
// stored files mean what they always meant. None of them looks at the user's
// locale: numbers are always in the US form.
//
// Val reads the leading number of a text and ignores the rest:
//  - blanks, tabs and line feeds are dropped wherever they stand
//    (" 1 2 3" -> 123); any other character ends the number;
//  - an optional "+" or "-", digits, an optional "." and digits, and an
//    optional exponent ("E" or "D", either case, with an optional sign):
//    "1.5e2" -> 150;
//  - "&H" (hex) and "&O" (octal) read an integer; up to FFFF it is a 16-bit
//    value ("&HFFFF" -> -1), else a 32-bit one ("&HFFFFFFFF" -> -1); a
//    trailing "&" makes it 32-bit ("&HFFFF&" -> 65535); a larger value
//    raises VbError 6;
//  - no number gives 0: "$12" -> 0, "1,234" -> 1, "" -> 0;
//  - a result too large for a double raises VbError 6.
// Val is therefore never the way to read a formatted amount; use
// Currency::parse for those.
//
// The text conversions (CBool, CInt, CLng from text) take a whole numeric
// text, as VB's coercion does in the US form: surrounding blanks and tabs,
// [sign] ["$"] [sign] digits (thousands commas in the US places allowed)
// [. digits] [exponent], or an "&H"/"&O" integer as for Val. Any other text,
// the empty text included, raises VbError 13 ("Type mismatch").
#include "platform/core/Currency.h"

#include <QString>
#include <cstdint>

namespace brindle::vb {

double Val(const QString& text);

// Val's reading without binary floating point: the number is taken digit by
// digit and rounded once, half to even, to four decimal places. VbError 6
// when it is outside Currency's range.
Currency ValCurrency(const QString& text);

// Val's reading as an exact decimal rate: the digits are kept as written,
// rounded once, half to even, to at most 18 significant digits and 18
// decimal places ("0.0035" -> {35, 4}, "1E3" -> {1000, 0}). VbError 6 when
// the value does not fit a rate (its magnitude 2^63 or more).
Currency::Rate ValRate(const QString& text);

// "True"/"False" in any letter case (blanks around allowed), or a numeric
// text: non-zero is True. Else VbError 13.
bool CBool(const QString& text);

// Round half to even ("banker's rounding"), then VbError 6 outside
// -32768..32767 (CInt) or -2147483648..2147483647 (CLng). Not-a-number and
// infinities raise 6.
int CInt(double value);
int CInt(const QString& text);
std::int32_t CLng(double value);
std::int32_t CLng(const QString& text);

// VB's Str of a whole number: a leading blank stands where a minus sign
// would, so Str(5) is " 5" and Str(-5) is "-5". Error messages put it right
// after their bracketed tag.
QString Str(long long value);

}  // namespace brindle::vb
