/*
 * Reads month-first digit texts into dates, writes dates back as text, and measures the calendar
 * month, quarter, half year or year around a date. The readers share dateOfParts and differ in
 * what they do with a bad text: MedTextToDate gives the sentinel, MedTextToDateUnchecked raises,
 * NormalizeMedText returns false. The day counts are built from the matching start and end
 * functions.
 */
#include "statement/calc/modDates.h"

#include "host/data/Formats.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <optional>

namespace brindle::ledra::modDates {
namespace {

// toInt alone would accept a sign or leading blanks, which this rules out.
bool allDateDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The date that month, day and year texts make, month first, or none.
std::optional<QDate> dateOfParts(const QString& month, const QString& day, const QString& year) {
    if (!allDateDigits(month) || !allDateDigits(day) || !allDateDigits(year)) return std::nullopt;
    int y = year.toInt();
    // Two digits pivot at 30: 29 gives 2029 and 30 gives 1930. Otherwise four digits are needed,
    // and 0099 is refused.
    if (year.size() == 2)
        y += y < 30 ? 2000 : 1900;
    else if (year.size() != 4 || y < 100)
        return std::nullopt;
    const QDate d(y, month.toInt(), day.toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

// Both ends count: 1/1 and 1/31 are 30 days apart and give 31.
int daysCounted(const QDate& first, const QDate& last) { return static_cast<int>(first.daysTo(last)) + 1; }

std::optional<QDate> storedDate(const QString& medText) {
    const QString t = medText.trimmed();
    // Characters after the eighth are ignored here, while NormalizeMedText takes the whole rest as
    // the year and so refuses them.
    return dateOfParts(t.mid(0, 2), t.mid(2, 2), t.mid(4, 4));
}

}  // namespace

namespace {
std::function<QDate()>& installedClock() {
    static std::function<QDate()> clock;
    return clock;
}
}  // namespace

QDate Today() {
    const std::function<QDate()>& clock = installedClock();
    // An empty function, as before the first setClock, means the system date.
    return clock ? clock() : QDate::currentDate();
}

void setClock(std::function<QDate()> clock) { installedClock() = std::move(clock); }

QDate SentinelDate() { return QDate(1111, 11, 11); }

// The sentinel is a valid QDate, so isValid does not find it; callers of MedTextToDate need this
// test.
bool IsSentinel(const QDate& date) { return date == SentinelDate(); }

QString DateToMedText(const QDate& date) { return formats::TextDateFromDate(date); }

QString DateToDateText(const QDate& date) {
    if (!date.isValid() || date.year() < 100 || date.year() > 9999) raiseVb(vberr::TypeMismatch);
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString MedTextToDateText(const QString& medText) {
    const QString t = medText.trimmed();
    return t.isEmpty() ? QString() : formats::TextDateFromMED(t);
}

QDate MedTextToDate(const QString& medText) { return storedDate(medText).value_or(SentinelDate()); }

QDate MedTextToDateUnchecked(const QString& medText) {
    const std::optional<QDate> d = storedDate(medText);
    if (!d) raiseVb(vberr::TypeMismatch);
    return *d;
}

QString CompleteMedDate(const QString& text, int currentYear) {
    const QString year = QString::number(currentYear).rightJustified(4, u'0');
    // Three characters are read as a two-digit month and a one-digit day: 125 with 2023 becomes
    // 12052023.
    if (text.size() == 3) return text.left(2) + u'0' + text.mid(2, 1) + year;
    if (text.size() == 4) return text + year;
    return text;
}

bool NormalizeMedText(QString& text) {
    const std::optional<QDate> d = dateOfParts(text.mid(0, 2), text.mid(2, 2), text.mid(4));
    if (!d) return false;
    text = DateToMedText(*d);
    return true;
}

void ValidateMedDate(QString& text, bool& Cancel) {
    if (text.isEmpty() || NormalizeMedText(text)) return;
    // Cancel is set here but not cleared on success, so the caller passes it in as false.
    Cancel = true;
    brindle::MsgBox(QStringLiteral("Enter a valid date in the following format: mm/dd/yyyy"), vbInformation,
           QStringLiteral("Error"));
}

QDate MonthStart(const QDate& date) { return QDate(date.year(), date.month(), 1); }
QDate MonthEnd(const QDate& date) { return QDate(date.year(), date.month(), date.daysInMonth()); }

// Whole-number division finds the quarter: August gives 7 / 3 * 3 + 1 = 7, so July 1.
QDate QuarterStart(const QDate& date) { return QDate(date.year(), (date.month() - 1) / 3 * 3 + 1, 1); }
QDate QuarterEnd(const QDate& date) { return MonthEnd(QuarterStart(date).addMonths(2)); }

QDate HalfYearStart(const QDate& date) { return QDate(date.year(), date.month() <= 6 ? 1 : 7, 1); }
QDate HalfYearEnd(const QDate& date) { return date.month() <= 6 ? QDate(date.year(), 6, 30) : QDate(date.year(), 12, 31); }

QDate YearStart(const QDate& date) { return QDate(date.year(), 1, 1); }
QDate YearEnd(const QDate& date) { return QDate(date.year(), 12, 31); }

int MonthDays(const QDate& date) { return daysCounted(MonthStart(date), MonthEnd(date)); }
int QuarterDays(const QDate& date) { return daysCounted(QuarterStart(date), QuarterEnd(date)); }
// Gives 181, or 182 in a leap year, for the first half and 184 for the second.
int HalfYearDays(const QDate& date) { return daysCounted(HalfYearStart(date), HalfYearEnd(date)); }
int YearDays(const QDate& date) { return daysCounted(YearStart(date), YearEnd(date)); }

}  // namespace brindle::ledra::modDates
