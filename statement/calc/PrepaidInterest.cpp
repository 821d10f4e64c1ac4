#include "statement/calc/PrepaidInterest.h"

#include "host/data/Formats.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/StampArithmetic.h"
#include "statement/calc/modDates.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"

#include <QDate>
#include <cstdlib>

namespace brindle::ledra {

namespace {

constexpr int kPrepaidMaxDays = 999;
const QString kZeroAmount = QStringLiteral("0.00");

void writePrepaidField(const char* field, const QString& value) {
    bool written = false;
    SetFieldValue(QString::fromLatin1(field), value, written);
}

// Line 901 goes to the seller's column only when it was there alone.
bool PrepaidInterestToSeller() {
    return !MoneyToCurrency(FieldValue(QStringLiteral("S901"))).isZero() &&
           MoneyToCurrency(FieldValue(QString::fromLatin1(fieldname::PrepaidInterest))).isZero();
}

QString daysText(qint64 days) { return QStringLiteral("Number of Days:  ") + QString::number(days); }

// The date of an eight-digit text, or no date.
bool prepaidDate(const QString& text, QDate& date) {
    const QString trimmed = text.trimmed();
    if (trimmed.size() != 8) return false;
    date = modDates::MedTextToDate(trimmed);
    return !modDates::IsSentinel(date);
}

}  // namespace

void ComputePrepaidInterest(const QString& fromDate, const QString& toDate, Currency dailyInterest, QString& amountText,
                            bool& computeOnly) {
    writePrepaidField(fieldname::AdvanceInterestDaysDisplay, daysText(0));
    const bool quiet = computeOnly;
    computeOnly = true;
    QDate from, to;
    if (fromDate.trimmed().isEmpty() || toDate.trimmed().isEmpty()) return;
    if (!prepaidDate(fromDate, from) || !prepaidDate(toDate, to)) return;
    const qint64 days = from.daysTo(to);
    if (std::llabs(days) > kPrepaidMaxDays) {
        if (!quiet) {
            ledra::MsgBox(QStringLiteral("Number of days exceeds capacity; prepaid Interest set to 0"), vbExclamation,
                          QStringLiteral("Corvane"));
            writePrepaidField(fieldname::PrepaidInterest, kZeroAmount);
            writePrepaidField("S901", kZeroAmount);
        }
        return;
    }
    writePrepaidField(fieldname::AdvanceInterestDaysDisplay, daysText(days));
    if (dailyInterest <= Currency()) return;
    amountText = formats::FormatCurrency(dailyInterest.times(days));
    computeOnly = false;
    if (quiet) return;
    const bool toSeller = PrepaidInterestToSeller();
    writePrepaidField(fieldname::PrepaidInterest, toSeller ? kZeroAmount : amountText);
    writePrepaidField("S901", toSeller ? amountText : kZeroAmount);
}

Currency PrepaidInterestFor(const QString& fromDate, const QString& toDate, Currency dailyInterest) {
    QDate from, to;
    if (dailyInterest <= Currency() || !prepaidDate(fromDate, from) || !prepaidDate(toDate, to)) return {};
    const qint64 days = from.daysTo(to);
    if (std::llabs(days) > kPrepaidMaxDays) return {};
    return dailyInterest.times(days);
}

QHash<QString, Currency> PrepaidInterestFigures(const QString& fromDate, const QString& toDate, Currency dailyInterest) {
    const Currency amount = PrepaidInterestFor(fromDate, toDate, dailyInterest);
    if (amount.isZero()) return {};
    const bool toSeller = PrepaidInterestToSeller();
    return {{QString::fromLatin1(fieldname::PrepaidInterest), toSeller ? Currency() : amount},
            {QStringLiteral("S901"), toSeller ? amount : Currency()}};
}

namespace prepaid {

QString DailyInterestText(Currency dailyInterest, int places) {
    places = qBound(0, places, 4);
    const bool negative = dailyInterest < Currency();
    const std::int64_t raw = negative ? -dailyInterest.raw() : dailyInterest.raw();
    const std::int64_t whole = raw / Currency::Scale;
    QString digits = QString::number(raw % Currency::Scale).rightJustified(4, u'0').left(places);
    QString grouped;
    if (whole != 0) {
        const QString w = QString::number(whole);
        for (qsizetype i = 0; i < w.size(); ++i) {
            if (i > 0 && (w.size() - i) % 3 == 0) grouped += u',';
            grouped += w[i];
        }
    }
    QString text = grouped;
    if (places > 0) text += u'.' + digits;
    if (text.isEmpty()) text = QStringLiteral("0");
    return negative ? u'-' + text : text;
}

int StartingDecimals(int formDecimals, Currency statementDailyInterest) {
    if (formDecimals < 1 || formDecimals > 4 || statementDailyInterest <= Currency()) return 4;
    return qMax(formDecimals, 2);
}

PerDiem ComputePerDiem(Currency loan, const QString& rateText, int places) {
    PerDiem result;
    const Currency rate = MoneyToCurrency(rateText);
    if (rate <= Currency() || loan <= Currency()) return result;
    result.dailyText = DailyInterestText(DailyInterest(loan, MoneyToDecimal(rateText), places), places);
    result.acceptable = true;
    return result;
}

bool RateLooksLikeFraction(const QString& rateText) {
    const Currency rate = MoneyToCurrency(rateText);
    return rate > Currency() && rate < Currency::fromCents(100);
}

}  // namespace prepaid
}  // namespace brindle::ledra
