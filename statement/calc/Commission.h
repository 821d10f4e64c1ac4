#pragma once
// The sales commission of section 700: up to two brokers, each with a
// percent of the sales price or an amount, the part of the buyer's deposit
// a broker keeps, and line 703, the commission paid at settlement. The
// values are statement fields, read and written by field name.
#include "platform/core/Currency.h"

#include <QHash>
#include <QString>

namespace brindle::ledra {

// A percent of an amount, as the statement charges it: amount x percent /
// 100 as one exact product, rounded to cents half away from zero (120,100.50
// at 3 % is 3,603.02). The percent is a money text ("3.25"; "" counts 0).
// VbError 6 beyond Currency's range.
Currency PercentCharge(Currency amount, const QString& percentText);

// The commission worksheet's summary: "Commission Price", "Commission Total
// Percent" (a plain number, "6.25") and "Commission Total"; emptied when
// there is nothing to base it on (no percents, an amount typed without its
// percent, percents adding up to 0, a price of 0). A summary whose total
// differs from price x total percent / 100 by more than half a cent per
// broker with an amount shows "A error occured in computing the
// commission.". The retained-deposit boxes chkRetainedCommission(0) and (1)
// follow their broker's amount: enabled above 0, else disabled (both only
// on frmHud1P2 on screen) and stored unchecked (on any form).
void ComputeCommission();

// Line 703 = the two brokers' amounts, in the seller's column, or in the
// buyer's while the seller's holds nothing above 0 and the buyer's holds an
// amount; both columns empty for a total of 0.
void UpdateLine703();

// What UpdateLine703 would write for the brokers' amounts `first` and
// `second`, without writing: line 703's two columns by their field names.
QHash<QString, Currency> Line703For(Currency first, Currency second);

// What a new sales price (line 101) would work, without writing, as the
// price's follow-up does: each broker with a percent above 0 that percent
// of the price, line 700's total and line 703, by their field names.
QHash<QString, Currency> CommissionWorkedFromPrice(Currency price);

// The most broker 0 or 1 may keep of the deposit: its own commission, but
// no more than the deposit (L201) less the other broker's retained amount;
// never below 0. The deposit, the broker's own amount and the other
// broker's retained amount are handed back. VbError 5 for another broker.
Currency MaxRetainedCommission(qint16 broker, Currency& deposit, Currency& ownAmount, Currency& otherRetained);

}  // namespace brindle::ledra
