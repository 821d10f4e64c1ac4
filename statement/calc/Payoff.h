#pragma once
// Loan payoffs: the worksheet's inputs kept with a payoff box as its
// PayoffInfo (a packed text, PackedValues.h), the payoff computation, and the
// statement value "PayoffInfo" that carries the PayoffInfo of every payoff box
// of the statement (a FieldAttributeList) in the transaction file.
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <utility>

namespace brindle::ledra {

// The six payoff values inside a PayoffInfo text, in this order. A setter
// replaces its value and keeps the rest of the text (VbError 5 for a value
// holding "»", "¥" or "Œ").
class clsPayoffInfo {
public:
    clsPayoffInfo() = default;
    explicit clsPayoffInfo(QString payoffInfo) : m_text(std::move(payoffInfo)) {}

    const QString& PayoffInfo() const { return m_text; }
    void setPayoffInfo(const QString& text) { m_text = text; }

    // The lender's payoff amount as of AsOfDate; empty when the box has no worksheet.
    QString BaseAmount() const;
    void setBaseAmount(const QString& value);
    QString PerDiem() const;
    void setPerDiem(const QString& value);
    QString LateChargeAmount() const;
    void setLateChargeAmount(const QString& value);
    // "mmddyyyy"
    QString LateChargeDate() const;
    void setLateChargeDate(const QString& value);
    // Days allowed for mailing.
    QString MailDays() const;
    void setMailDays(const QString& value);
    // The payoff due date, "mmddyyyy".
    QString AsOfDate() const;
    void setAsOfDate(const QString& value);

private:
    QString m_text;
};

// One field name with its PayoffInfo.
struct clsPayoffString {
    QString ztName;
    QString PayoffInfo;
    friend bool operator==(const clsPayoffString&, const clsPayoffString&) = default;
};

// A statement form seen as its payoff boxes: its ztTextRight boxes, in the
// form's control order, each with its field name and PayoffInfo. The forms
// implement it.
class PayoffBoxes {
public:
    virtual ~PayoffBoxes() = default;
    virtual QString FormName() const = 0;
    virtual QList<clsPayoffString> Boxes() const = 0;
    virtual void SetPayoffInfo(const QString& ztName, const QString& payoffInfo) = 0;
};

// The payoff total as of the statement's disbursement date (frmHud1's
// medDisburseDate, read by ControlPropertyOnForm), as a plain number text
// ("100135.8016"; shown amounts are rounded to cents by their caller), or ""
// when the inputs are incomplete: no disbursement date, a base amount of 0,
// no payoff due date, or a date that makes no date.
//  - receipt date = disbursement date + the whole mailing days (the floor of
//    the text's leading number; none counts 0); set whenever the
//    disbursement date makes a date;
//  - interest = per diem x (days from the due date to the disbursement date +
//    mailing days), exact; a negative interest counts 0 unless
//    `allowNegativeInterest`; set when the total is computed;
//  - the late charge is added when its date makes a date and the receipt
//    date is not earlier.
// Amounts are read as money texts (MoneyToCurrency). VbError 6 for a result
// beyond Currency's range or a receipt date beyond the year 9999.
QString ComputePayoff(bool allowNegativeInterest, const QString& baseAmount, const QString& perDiem,
                      const QString& lateChargeAmount, const QString& lateChargeDate, const QString& mailDays,
                      const QString& asOfDate, Currency& interest, QDate& receiptDate);
// The statement's disbursement date as frmHud1's medDisburseDate holds it.
QString StatementDisbursementDate();
// The same for the disbursement date `disbursed` (a MedDateText) in place
// of the statement's: what a date not yet taken would make of the payoff.
QString ComputePayoffOn(const QString& disbursed, bool allowNegativeInterest, const QString& baseAmount,
                        const QString& perDiem, const QString& lateChargeAmount, const QString& lateChargeDate,
                        const QString& mailDays, const QString& asOfDate, Currency& interest, QDate& receiptDate);

// Writes the form's payoff boxes into the statement value "PayoffInfo": the
// records of every box whose PayoffInfo is not empty replace the records of
// the fields the registry places on this form; records of the other forms'
// fields (and of names the registry lacks) are kept, in their order, before
// them. VbError 5 for a box text holding "¥" or "Œ", before anything is
// written.
void SavePayoffInfoList(const PayoffBoxes& form);

// Reads the statement value "PayoffInfo": each record of a field that the
// registry places on this form (form names compared without regard to case)
// sets that box's PayoffInfo. When `collected` is given, every record,
// whatever its form, is appended to it in order.
void RestorePayoffInfo(PayoffBoxes& form, QList<clsPayoffString>* collected = nullptr);

}  // namespace brindle::ledra
