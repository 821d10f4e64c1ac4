#include "statement/calc/ProrationWorksheet.h"

#include "host/data/Formats.h"
#include "statement/calc/modDates.h"
#include "statement/fields/MoneyText.h"

#include <QDate>

namespace brindle::ledra {

namespace {

// A worksheet date: exactly eight characters that make a date.
std::optional<QDate> prorationWorksheetDate(const QString& medText) {
    if (medText.size() != 8) return std::nullopt;
    const QDate d = modDates::MedTextToDate(medText);
    if (modDates::IsSentinel(d)) return std::nullopt;
    return d;
}

}  // namespace

ProrationCaptions ProrationCaptionsOf(int typeDigit) {
    if (AnchorIsFromDate(typeDigit))
        return {QStringLiteral("Charge to: Buyer"), QStringLiteral("Amount Charged to: Buyer"),
                QStringLiteral("Proration of Item Paid in Advance by Seller"),
                QStringLiteral("Closing Date/Other Proration Date"), QStringLiteral("Ending Date of Periodic Expense")};
    return {QStringLiteral("Charge to: Seller"), QStringLiteral("Amount Charged to: Seller"),
            QStringLiteral("Proration of Item Unpaid by Seller"), QStringLiteral("Beginning Date of Periodic Expense"),
            QStringLiteral("Closing Date/Other Proration Date")};
}

QString ProrationFarDate(const QString& anchorMedText, int period, bool anchorIsFrom) {
    const QDate anchor = modDates::MedTextToDate(anchorMedText);
    if (modDates::IsSentinel(anchor)) return {};
    QDate far;
    switch (period) {
    case 30: far = anchorIsFrom ? modDates::MonthEnd(anchor) : modDates::MonthStart(anchor); break;
    case 91: far = anchorIsFrom ? modDates::QuarterEnd(anchor) : modDates::QuarterStart(anchor); break;
    case 182: far = anchorIsFrom ? modDates::HalfYearEnd(anchor) : modDates::HalfYearStart(anchor); break;
    case 365: far = anchorIsFrom ? modDates::YearEnd(anchor) : modDates::YearStart(anchor); break;
    default: return {};
    }
    return modDates::DateToMedText(far);
}

QString FourPlaceAmountText(Currency amount) {
    const qint64 raw = amount.raw();
    const qint64 magnitude = raw < 0 ? -raw : raw;
    const qint64 whole = magnitude / Currency::Scale;
    QString text = raw < 0 ? QStringLiteral("-") : QString();
    if (whole > 0) {
        // The grouped whole part, as the two-decimal text writes it.
        const QString grouped = Currency::fromRaw(whole * Currency::Scale).toString();
        text += grouped.left(grouped.size() - 3);
    }
    text += u'.' + QStringLiteral("%1").arg(magnitude % Currency::Scale, 4, 10, QLatin1Char('0'));
    return text;
}

QString ProrationResult::AmountText() const { return formats::FormatCurrency(Amount); }

QString ProrationResult::PerDiemText() const { return FourPlaceAmountText(PerDiem); }

std::optional<ProrationResult> RecalculateProration(const QString& fromMedText, const QString& toMedText, int period,
                                                    const QString& baseText, int typeDigit, ThroughRule rule) {
    const std::optional<QDate> from = prorationWorksheetDate(fromMedText);
    const std::optional<QDate> to = prorationWorksheetDate(toMedText);
    if (period <= 0 || !from || !to || baseText.trimmed().isEmpty() || !IsAcceptedAmountText(baseText))
        return std::nullopt;
    const qint64 span = from->daysTo(*to);
    if (span < 1 || span > kProrationMaxDays) return std::nullopt;
    const int shift = ThroughShift(typeDigit, rule);
    const Currency base = MoneyToCurrency(baseText);
    ProrationResult result;
    result.Amount = ProratedAmount(from->addDays(-shift), *to, base, period);
    result.PerDiem = DailyAmount(base, *to, period);
    result.Days = static_cast<int>(span) + shift;
    return result;
}

}  // namespace brindle::ledra
