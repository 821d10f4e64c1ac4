#pragma once
// The payoff worksheet without its window: the inputs of one payoff, its
// total as shown, and the recomputation of every stored payoff when the
// statement's disbursement date changes.
//
// Besides the six payoff values (Payoff.h), a PayoffInfo carries whether a
// per-diem credit is allowed for an early payoff as a seventh value, "0" or
// "1", after the sixth "»"; a text without it (as older files hold) allows
// the credit.
#include "platform/core/Currency.h"

#include <QHash>
#include <QList>
#include <QString>

namespace brindle::ledra {

class PayoffBoxes;

struct PayoffInputs {
    QString BaseAmount;
    QString PerDiem;
    QString LateChargeAmount;
    QString LateChargeDate;
    QString MailDays;
    QString AsOfDate;
    bool AllowNegativeInterest = true;
};

// The inputs a PayoffInfo holds.
PayoffInputs PayoffInputsOf(const QString& payoffInfo);
// The PayoffInfo with these inputs written into it, everything after the
// seventh value kept. VbError 5 for an input holding a separator.
QString PayoffInfoWith(const QString& payoffInfo, const PayoffInputs& inputs);

struct PayoffResult {
    // The total as shown (two decimals, FormatCurrency), "" when the inputs
    // are incomplete or the total is exactly 0.
    QString Total;
    // "mm/dd/yyyy" when the lender receives the payoff after 01/01/2002, else "".
    QString ReceiptDate;
};
PayoffResult ComputePayoffResult(const PayoffInputs& inputs);
// The same for the disbursement date `disbursed` in place of the statement's.
PayoffResult ComputePayoffResultOn(const QString& disbursed, const PayoffInputs& inputs);

// "Total Payoff cannot be zero. ..." (title "Payoff Information not
// Complete", information icon): an accepted worksheet needs a total.
void ShowPayoffIncomplete();

// Every payoff the statement value "PayoffInfo" holds with a base amount is
// recomputed for the disbursement date now: its total written into its
// field, its PayoffInfo rebuilt (the seventh value honoured and kept). The
// boxes of `form` get their PayoffInfo back first; the value is rewritten
// with every record in its order, and the totals are refreshed once at the
// end when a payoff was recomputed. A payoff whose total comes out empty is
// left as it was after the incomplete message.
void RecomputeStoredPayoffs(PayoffBoxes& form);

// The totals RecomputeStoredPayoffs would write were the disbursement date
// `disbursed` (field name -> amount at cents), without writing anything: a
// payoff whose total comes out empty is left out. VbError as ComputePayoff.
QHash<QString, Currency> StoredPayoffFiguresOn(const QString& disbursed);

}  // namespace brindle::ledra
