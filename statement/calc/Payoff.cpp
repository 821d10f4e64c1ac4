/*
 * Computes a loan payoff from text inputs and moves each box's packed worksheet between a form and
 * one shared statement value. ComputePayoff only supplies the stored disbursement date;
 * ComputePayoffOn does the arithmetic. Saving rereads the shared value and merges one form's boxes
 * into it, so forms can save in turn without losing each other's records, and restoring hands the
 * records back to the boxes they belong to.
 */
#include "statement/calc/Payoff.h"

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "statement/calc/PackedValues.h"
#include "statement/calc/modDates.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/MoneyText.h"

#include <cmath>
#include <optional>

namespace brindle::ledra {
namespace {

// The place of each value in a PayoffInfo text.
constexpr int kBaseAmountAt = 1, kPerDiemAt = 2, kLateChargeAmountAt = 3, kLateChargeDateAt = 4, kMailDaysAt = 5,
              kAsOfDateAt = 6;

const QString kPayoffInfoField = QStringLiteral("PayoffInfo");  // the statement value on frmHud1B

// The date of a MedDateText, or none for an empty text or one that makes no
// date (the sentinel would charge interest from the year 1111).
std::optional<QDate> payoffDate(const QString& medText) {
    const QDate d = modDates::MedTextToDate(medText);
    if (modDates::IsSentinel(d)) return std::nullopt;
    return d;
}

// The whole days of a mailing-days text: the floor of its leading number.
qint64 mailingDays(const QString& text) {
    // The floor goes down for negative texts too: "2.5" gives 2 and "-1.5" gives -2.
    const double days = std::floor(vb::Val(text));
    // No date lies further apart than this; beyond it the receipt date overflows.
    if (!(std::fabs(days) < 1e7)) raiseVb(vberr::Overflow);
    // The negated comparison above also turns away a value that is not a number, so this cast has
    // a finite value well inside the range of qint64.
    return static_cast<qint64>(days);
}

// A name the registry lacks has no box on any form: its record is only
// carried along.
bool isPayoffFieldOnForm(const QString& fieldName, const QString& formName) {
    const std::shared_ptr<clsField> record = FindField(fieldName);
    return record && record->Form.compare(formName, Qt::CaseInsensitive) == 0;
}

}  // namespace

// Nothing is cached: each accessor searches m_text anew, and a setter on a text that is too short
// adds the separators it needs. setPerDiem("12.5") on an empty text gives "»12.5»". Amounts and
// dates are not checked here, only the separators.
QString clsPayoffInfo::BaseAmount() const { return PackedValue(m_text, kBaseAmountAt); }
void clsPayoffInfo::setBaseAmount(const QString& value) { SetPackedValue(m_text, kBaseAmountAt, value); }
QString clsPayoffInfo::PerDiem() const { return PackedValue(m_text, kPerDiemAt); }
void clsPayoffInfo::setPerDiem(const QString& value) { SetPackedValue(m_text, kPerDiemAt, value); }
QString clsPayoffInfo::LateChargeAmount() const { return PackedValue(m_text, kLateChargeAmountAt); }
void clsPayoffInfo::setLateChargeAmount(const QString& value) { SetPackedValue(m_text, kLateChargeAmountAt, value); }
QString clsPayoffInfo::LateChargeDate() const { return PackedValue(m_text, kLateChargeDateAt); }
void clsPayoffInfo::setLateChargeDate(const QString& value) { SetPackedValue(m_text, kLateChargeDateAt, value); }
QString clsPayoffInfo::MailDays() const { return PackedValue(m_text, kMailDaysAt); }
void clsPayoffInfo::setMailDays(const QString& value) { SetPackedValue(m_text, kMailDaysAt, value); }
QString clsPayoffInfo::AsOfDate() const { return PackedValue(m_text, kAsOfDateAt); }
void clsPayoffInfo::setAsOfDate(const QString& value) { SetPackedValue(m_text, kAsOfDateAt, value); }

QString ComputePayoff(bool allowNegativeInterest, const QString& baseAmount, const QString& perDiem,
                      const QString& lateChargeAmount, const QString& lateChargeDate, const QString& mailDays,
                      const QString& asOfDate, Currency& interest, QDate& receiptDate) {
    return ComputePayoffOn(StatementDisbursementDate(), allowNegativeInterest, baseAmount, perDiem, lateChargeAmount, lateChargeDate, mailDays,
                           asOfDate, interest, receiptDate);
}

QString StatementDisbursementDate() {
    return ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), QString());
}

QString ComputePayoffOn(const QString& disbursed, bool allowNegativeInterest, const QString& baseAmount,
                        const QString& perDiem, const QString& lateChargeAmount, const QString& lateChargeDate,
                        const QString& mailDays, const QString& asOfDate, Currency& interest, QDate& receiptDate) {
    const std::optional<QDate> disbursement = disbursed.isEmpty() ? std::nullopt : payoffDate(disbursed);
    qint64 mail = 0;
    QDate receipt;
    if (disbursement) {
        // Read only when there is a disbursement date, so an oversized mailing-days text raises no
        // error without one.
        mail = mailingDays(mailDays);
        receipt = disbursement->addDays(mail);
        if (!receipt.isValid() || receipt.year() > 9999) raiseVb(vberr::Overflow);
        // Handed out before the completeness checks below, so the caller can have a receipt date
        // with an empty total. Without a disbursement date both output arguments keep the values
        // the caller gave them.
        receiptDate = receipt;
    }
    const Currency base = MoneyToCurrency(baseAmount);
    if (!disbursement || base.isZero() || asOfDate.trimmed().isEmpty()) return QString();
    const std::optional<QDate> due = payoffDate(asOfDate);
    if (!due) return QString();

    // Due 03/01/2024, disbursed 03/05/2024, 2 mailing days and 10.00 per diem: 4 + 2 = 6 days,
    // 60.00. Disbursed 02/25/2024 instead, the days are -5 + 2 = -3, a credit of 30.00 that the
    // next line turns into 0 when credits are not allowed.
    Currency dayInterest = MoneyToCurrency(perDiem).times(due->daysTo(*disbursement) + mail);
    if (dayInterest < Currency() && !allowNegativeInterest) dayInterest = Currency();
    // Taken after the credit rule, so the caller sees the interest that really goes into the
    // total.
    interest = dayInterest;

    Currency lateCharge;
    const std::optional<QDate> lateDue = payoffDate(lateChargeDate);
    // The day the lender receives the money counts, not the day it is sent: disbursed 03/14 with 2
    // mailing days arrives 03/16, so a late date of 03/15 or 03/16 adds the charge and 03/17 does
    // not.
    if (lateDue && receipt >= *lateDue) lateCharge = MoneyToCurrency(lateChargeAmount);
    return (base + dayInterest + lateCharge).toNumberText();
}

void SavePayoffInfoList(const PayoffBoxes& form) {
    const QString formName = form.FormName();
    QList<FieldAttribute> records;
    // Drops this form's old records first; the loop over its boxes then adds the current ones.
    // Keeping them would leave two records for one field.
    for (const FieldAttribute& r : ReadFieldAttributeList(FieldValue(kPayoffInfoField)))
        if (!isPayoffFieldOnForm(r.FieldName, formName)) records.append(r);
    // A box with an empty text adds nothing, and its old record is already gone, so clearing a box
    // removes its payoff from the statement value.
    for (const clsPayoffString& box : form.Boxes())
        if (!box.PayoffInfo.isEmpty()) records.append({box.ztName, box.PayoffInfo});
    bool written = false;
    SetFieldValue(kPayoffInfoField, FieldAttributeListText(records), written);
}

void RestorePayoffInfo(PayoffBoxes& form, QList<clsPayoffString>* collected) {
    const QString formName = form.FormName();
    // The records are parsed into their own copies before the loop starts, so what a form does
    // when a box is set cannot disturb the iteration.
    for (const FieldAttribute& r : ReadFieldAttributeList(FieldValue(kPayoffInfoField))) {
        if (isPayoffFieldOnForm(r.FieldName, formName)) form.SetPayoffInfo(r.FieldName, r.Value);
        if (collected) collected->append({r.FieldName, r.Value});
    }
}

}  // namespace brindle::ledra
