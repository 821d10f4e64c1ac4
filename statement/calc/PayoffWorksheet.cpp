/*
 * Turns stored payoff texts into inputs and shown totals, and recomputes them for a disbursement
 * date. PayoffInputsOf unpacks a text, ComputePayoffResultOn computes and formats it, and
 * PayoffInfoWith packs the inputs again. RecomputeStoredPayoffs works in passes over one record
 * list: restore the boxes, compute every total, write the fields, then store the list.
 * StoredPayoffFiguresOn uses the same computation but writes nothing.
 */
#include "statement/calc/PayoffWorksheet.h"

#include "host/data/Formats.h"
#include "host/hub/HostContract.h"
#include "platform/core/Currency.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/PackedValues.h"
#include "statement/calc/Payoff.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"

#include <QDate>

namespace brindle::ledra {

namespace {

constexpr int kAllowCreditAt = 7;
const QString kStoredPayoffsField = QStringLiteral("PayoffInfo");

}  // namespace

PayoffInputs PayoffInputsOf(const QString& payoffInfo) {
    const clsPayoffInfo info(payoffInfo);
    PayoffInputs in;
    in.BaseAmount = info.BaseAmount();
    in.PerDiem = info.PerDiem();
    in.LateChargeAmount = info.LateChargeAmount();
    in.LateChargeDate = info.LateChargeDate();
    in.MailDays = info.MailDays();
    in.AsOfDate = info.AsOfDate();
    // Compared with "0" and not with "1", so a missing value, which reads as "", allows the credit
    // like any other text.
    in.AllowNegativeInterest = PackedValue(payoffInfo, kAllowCreditAt) != QLatin1String("0");
    return in;
}

QString PayoffInfoWith(const QString& payoffInfo, const PayoffInputs& inputs) {
    // Works on a copy: when a setter refuses an input, the caller's text is unchanged.
    clsPayoffInfo info(payoffInfo);
    info.setBaseAmount(inputs.BaseAmount);
    info.setPerDiem(inputs.PerDiem);
    info.setLateChargeAmount(inputs.LateChargeAmount);
    info.setMailDays(inputs.MailDays);
    info.setLateChargeDate(inputs.LateChargeDate);
    info.setAsOfDate(inputs.AsOfDate);
    QString text = info.PayoffInfo();
    // clsPayoffInfo knows only the first six values, so the seventh is written straight into its
    // text. On a text with six values it lands before the tail: "...»‡" becomes "...»1»‡".
    SetPackedValue(text, kAllowCreditAt, inputs.AllowNegativeInterest ? QStringLiteral("1") : QStringLiteral("0"));
    return text;
}

PayoffResult ComputePayoffResult(const PayoffInputs& in) {
    return ComputePayoffResultOn(StatementDisbursementDate(), in);
}

PayoffResult ComputePayoffResultOn(const QString& disbursed, const PayoffInputs& in) {
    Currency interest;
    QDate receipt;
    const QString total = ComputePayoffOn(disbursed, in.AllowNegativeInterest, in.BaseAmount, in.PerDiem,
                                          in.LateChargeAmount, in.LateChargeDate, in.MailDays, in.AsOfDate, interest,
                                          receipt);
    PayoffResult result;
    const Currency amount = MoneyToCurrency(total);
    // Leaves both texts empty, even when a receipt date was worked out, so callers need to test
    // only Total.
    if (amount.isZero()) return result;
    result.Total = formats::FormatCurrency(amount);
    if (receipt.isValid() && receipt > QDate(2002, 1, 1)) result.ReceiptDate = receipt.toString(QStringLiteral("MM/dd/yyyy"));
    return result;
}

void ShowPayoffIncomplete() {
    ledra::MsgBox(QStringLiteral("Total Payoff cannot be zero. Complete the required information and try again or cancel."),
                  vbInformation, QStringLiteral("Payoff Information not Complete"));
}

QHash<QString, Currency> StoredPayoffFiguresOn(const QString& disbursed) {
    QHash<QString, Currency> figures;
    for (const FieldAttribute& record : ReadFieldAttributeList(FieldValue(kStoredPayoffsField))) {
        const PayoffInputs inputs = PayoffInputsOf(record.Value);
        // Skipped before computing, so a record without a base amount cannot raise an error
        // through its other values.
        if (inputs.BaseAmount.isEmpty()) continue;
        const PayoffResult result = ComputePayoffResultOn(disbursed, inputs);
        // Read back from the shown text, so the figure is the rounded amount the field would get.
        // A field name that occurs twice keeps its last figure, just as the later write wins in
        // RecomputeStoredPayoffs.
        if (!result.Total.trimmed().isEmpty()) figures.insert(record.FieldName, MoneyToCurrency(result.Total));
    }
    return figures;
}

void RecomputeStoredPayoffs(PayoffBoxes& form) {
    QList<clsPayoffString> records;
    RestorePayoffInfo(form, &records);
    // Every total is computed before anything is written, so a payoff that
    // fails leaves the statement as it was.
    QList<PayoffResult> results;
    for (clsPayoffString& record : records) {
        const PayoffInputs inputs = PayoffInputsOf(record.PayoffInfo);
        // A record without a base amount gets an empty result as a placeholder, because the next
        // loop pairs results and records by index.
        results.append(inputs.BaseAmount.isEmpty() ? PayoffResult{} : ComputePayoffResult(inputs));
        // Only a payoff with a total has its text rebuilt, which also gives a text lacking the
        // seventh value an explicit "1". The others go back into the list as they were read.
        if (!inputs.BaseAmount.isEmpty() && !results.last().Total.trimmed().isEmpty())
            record.PayoffInfo = PayoffInfoWith(record.PayoffInfo, inputs);
    }
    bool recomputed = false;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // Passed over silently; the incomplete message is only for a record that has a base amount
        // but no total.
        if (PayoffInputsOf(records.at(i).PayoffInfo).BaseAmount.isEmpty()) continue;
        if (results.at(i).Total.trimmed().isEmpty()) {
            ShowPayoffIncomplete();
            continue;
        }
        bool written = false;
        SetFieldValue(records.at(i).ztName, results.at(i).Total, written);
        HostContract& h = host();
        h.MyOptClickEvent(h.pubActiveForm());
        recomputed = true;
    }
    QList<FieldAttribute> list;
    // Takes every record, including those of other forms and those skipped above, since this text
    // replaces the whole statement value and a record left out would be lost.
    for (const clsPayoffString& record : records) list.append({record.ztName, record.PayoffInfo});
    bool written = false;
    SetFieldValue(kStoredPayoffsField, FieldAttributeListText(list), written);
    // Comes after all field writes, so one refresh sees every new amount.
    if (recomputed) HudTotals().RefreshTotals();
}

}  // namespace brindle::ledra
