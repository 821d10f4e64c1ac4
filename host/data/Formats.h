#pragma once
// Numbers, amounts and dates as the data-entry fields show and read them.
//
// Everything here uses the US form whatever the user's locale: "." is the
// decimal point, "," groups thousands and "-" leads a negative amount. The
// same texts are written to transaction files and read back by TTN and
// LeadingNumber, so a locale-dependent format would corrupt amounts on the
// next read.
//
// Amounts typed by users never go through double: the digits are read into
// an exact decimal of any size, rounded once (half away from zero) to the
// decimals asked for, and only then compared with a limit. The comparison
// uses the rounded amount, so a text that shows as 1,000,000,000.00 is never
// accepted under a limit of 1,000,000,000.
//
// Amount text: "," grouping, a leading "-", and no zero before the point for
// amounts below one: 1234.5 -> "1,234.50", 0.5 -> ".50", -0.5 -> "-.50",
// 0 -> ".00". An amount that rounds to zero never shows a minus sign.
//
// Number text: optional blanks around, an optional "+" or "-", digits with
// at most one "." (at least one digit), and an optional exponent ("E" or
// "D", either case, an optional sign and digits). The empty or blank text is
// not a number; neither are "$", parentheses or thousands commas (the
// members that accept commas remove them first). Converting a number text
// beyond the range of a double raises VbError 6; as a test (IsNumberText,
// ItsANumber, FormatIfNumber) such a text is no number.
//
// Variants: members that the form libraries pass variants to take QVariant.
// A variant holding text is read as above; integers, doubles and Currency
// are taken as numbers (a double by its 15 significant digits, the digits it
// was meant to hold); an invalid QVariant is the empty value.
//
// The members that show messages do so through brindle::MsgBox; those that
// "raise to the caller" throw brindle::VbError.
#include "platform/core/Currency.h"
#include "platform/core/VbConv.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace brindle::formats {

// The leading number of a text: the foundation's Val ("33d3" -> 33000,
// "1,234" -> 1, "$5" -> 0, " 1 2.5" -> 12.5).
inline double LeadingNumber(const QString& text) { return vb::Val(text); }

// True when the text is a number text as described above.
bool IsNumberText(const QString& text);

// The amount text of a Currency with two decimals (".50", "-1,234.00").
QString AmountText(Currency amount);

// True when the entry, with every "," removed, is a number text. Never
// shows a message; an empty or invalid entry is False.
bool ItsANumber(const QVariant& Entry);

// Text to money: "$", blanks and "," are dropped; a text ending in ")" or
// starting with "-" is negative ("(1,234.50)" -> -1234.5, "-0-" -> 0);
// otherwise the leading number ("(5" -> 0, "5-" -> 5, "abc" -> 0). Rounded
// half to even to four decimals. VbError 6 beyond Currency's range.
Currency TTN(const QVariant& MyText);
// The same reading as a double.
double TTN_Variant(const QVariant& MyText);
// The same reading as an exact rate for Currency::timesRate (vb::ValRate:
// 18 significant digits and 18 decimals at most, half to even; VbError 6
// for a magnitude of 2^63 or more).
Currency::Rate TTNRate(const QVariant& MyText);

// Checks and formats a typed amount.
//  - Entry is written back without its commas; "", ".", "-" and "-." become
//    the number 0.
//  - NoOfDigits below 1 means 2. MaxNumber: an invalid QVariant means
//    1,000,000,000; -1 means no limit; the limit is strict.
//  - Refusals set Cancel True and return an invalid QVariant after a
//    message: two decimal points, an amount not below the limit on either
//    side of zero ("Your
//    number cannot be greater than " and FormatCurrency(MaxNumber - 0.01)),
//    and any failure (a text that is not a number among them), which shows
//    the "[NumberFormat]" error box.
//  - Otherwise Cancel becomes False and the result is the amount text with
//    NoOfDigits decimals.
QVariant MyNumberFormat(QVariant& Entry, bool& Cancel, int NoOfDigits = 2, const QVariant& MaxNumber = QVariant());

// The silent check of column entries: two decimals, a limit of
// 1,000,000,000, Entry written back without commas; "" and "." are 0 but
// "-" and "-." are refused. Refusals set Cancel True and return an invalid
// QVariant; never shows a message.
QVariant MyNumberFormatTest(QVariant& Entry, bool& Cancel);

// The amount text with two decimals. The by-name form takes any variant:
// an empty one (invalid, or the empty text) is set to the text "0" and gives
// ".00"; a text is read as a number text after its "," are removed; a value
// that is not a number raises VbError 13.
QString FormatCurrency(QVariant& NumericAmount);
QString FormatCurrency(QString& NumericAmount);
QString FormatCurrency(Currency NumericAmount);
QString FormatCurrency(double NumericAmount);

// Rounds toward positive infinity at `decimals` places: the value is made a
// Currency first (half to even at four places) and the ceiling is taken in
// whole units, so 1.1 stays 1.10 and -2.001 gives -2. VbError 13 for a value
// that is not a number, 6 when the result leaves Currency's range.
Currency RoundUp(const QVariant& number, int decimals);

// Drops trailing "0"s but never the first character ("2.50" -> "2.5",
// "2.00" -> "2.", "100" -> "1", "0" -> "0").
QString NoTrailingZeros(const QString& MyText);

// Amount formatting when a field is left.
//
// The text is zero: a number text (once "," are removed and the zero marker
// "-0-" is read as "-0") whose leading number is 0. Any failure is False.
bool IsItZero(const QString& MyText);

// Formats an amount text with two decimals. A text that is not a number is
// returned unchanged (IsNumber False, Cancel False). An amount of
// 1,000,000,000 or more, either side of zero, is refused: Cancel True, IsNumber False, a box
// "Your number cannot be greater than 999,999,999.99" (OK only, no icon,
// the application title) and an invalid result.
QVariant FormatIfNumber(const QVariant& Entry, bool& Cancel, bool& IsNumber);
// The same with "$" before a formatted result and the refusal spelled
// "your number cannot be greater than 999,999,999.99".
QVariant FormatIfNumberDollarSign(const QVariant& Entry, bool& Cancel);
// The field form: a zero written with "-" becomes the zero marker "-0-";
// then, when Cancel is False, the text is formatted by FormatIfNumber and,
// unless refused, written back to FieldText. Returns the new text, or an
// invalid QVariant when Cancel was already True (and the text no zero) or
// the amount was refused.
QVariant FormatIfNumber2(QString& FieldText, bool& Cancel, bool& IsNumber);

// Masked dates: the masked text is "mmddyyyy" without separators.
// "03152024" -> "03/15/2024"; no validation (short texts give short pieces).
QString TextDateFromMED(const QString& masked);
QString TextDateFromMEDString(const QString& MyText);
// The date of a masked text, read as month, day and year. VbError 13 when
// it is no valid date (month 1-12, a day of that month, a four-digit year
// from 100 to 9999).
QDate DateFromMED(const QString& masked);
// The masked text of a date ("mmddyyyy"). VbError 13 for an invalid date.
QString TextDateFromDate(const QDate& MyDate);

}  // namespace brindle::formats
