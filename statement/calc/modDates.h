#pragma once
// The statement's date helpers: the two date texts of the screens, the check
// of a typed date box, and the months, quarters, half years and years that
// hold a date.
//
// A MedDateText is the text of the library's masked date boxes and the
// stored value of their fields: eight digits "mmddyyyy", empty for no date.
// A DateText is "mm/dd/yyyy". Dates are whole days.
//
// Reading a date: month (characters 1-2), day (3-4) and year, always month
// first; the year has four digits (taken as written, 100 to 9999) or two (00
// to 29 are 2000-2029, 30 to 99 are 1930-1999); any other year, a month
// above 12, a day the month lacks or a character that is no digit makes no
// date.
#include <QDate>
#include <QString>
#include <functional>

namespace brindle::ledra::modDates {

// Today, from the system clock unless a clock was set (an empty function
// restores the system's); typed dates are completed with its year.
QDate Today();
void setClock(std::function<QDate()> clock);

// 11 November 1111: what MedTextToDate gives for an empty text or one that
// makes no date. Callers treat it as a missing date.
QDate SentinelDate();
bool IsSentinel(const QDate& date);

// "mmddyyyy" and "mm/dd/yyyy" of a date; VbError 13 for a date outside the
// years 100 to 9999.
QString DateToMedText(const QDate& date);
QString DateToDateText(const QDate& date);
// "mm/dd/yyyy" from the characters 1-2, 3-4 and 5-8, blanks around the text
// ignored; "" for an empty text. The digits are not checked.
QString MedTextToDateText(const QString& medText);
// The date of a MedDateText (blanks around ignored; the year is characters
// 5-8); the sentinel date when it is empty or makes no date.
QDate MedTextToDate(const QString& medText);
// The same, but a text that makes no date (the empty text included) raises
// VbError 13.
QDate MedTextToDateUnchecked(const QString& medText);

// A date typed without its year is completed before it is checked: three
// digits (month and one day digit, "123") become "1203" and the year, four
// digits ("0704") get the year appended. Any other text is returned as it is.
QString CompleteMedDate(const QString& text, int currentYear);

// The check of a typed date box, without a message: month (characters 1-2),
// day (3-4) and year (5 to the end). True when they make a date; the text
// then becomes the date's eight digits ("123105" -> "12312005"). False,
// the text unchanged, when it is empty or makes no date.
bool NormalizeMedText(QString& text);
// The validation of a date box leaving with a changed text: an empty text is
// accepted; a text that makes a date is normalised as above; any other sets
// Cancel (the focus stays in the box) and shows "Enter a valid date in the
// following format: mm/dd/yyyy" (title "Error", information icon), the text
// kept as typed.
void ValidateMedDate(QString& text, bool& Cancel);

// Period boundaries of the period that holds the date.
QDate MonthStart(const QDate& date);
QDate MonthEnd(const QDate& date);
QDate QuarterStart(const QDate& date);
QDate QuarterEnd(const QDate& date);
QDate HalfYearStart(const QDate& date);
QDate HalfYearEnd(const QDate& date);
QDate YearStart(const QDate& date);
QDate YearEnd(const QDate& date);

// Period lengths in days, the first and the last day both counted.
int MonthDays(const QDate& date);
int QuarterDays(const QDate& date);
int HalfYearDays(const QDate& date);
int YearDays(const QDate& date);

}  // namespace brindle::ledra::modDates
