#pragma once
// What follows a new amount of page 1 on page 2: the sales price (L101)
// gives the brokers' commissions, the deposit (L201) what each broker may
// keep of it, and the loan amount (L202 of a HUD-1, L1600 of a HUD-1A) the
// origination fee (line 801), the discount (line 802) and the daily
// interest with line 901. The page-2 values are statement fields, read and
// written by field name while their forms are off screen.
#include "platform/core/Currency.h"

#include <QHash>
#include <QString>

namespace brindle::ledra {

// A broker with a percent above 0 ("Commission1 Percent", then broker 2)
// gets that percent of L101 at cents as its amount; then the commission
// summary and line 703 (ComputeCommission, UpdateLine703). When a broker
// was recomputed (A: broker 1 if it was, else broker 2; O the other), the
// deposits they keep are fitted again: when A keeps some, O's is first
// emptied (if O kept some) and A's becomes A's maximum; then O's, if O
// kept some, becomes O's maximum given A's new one (MaxRetainedCommission).
void FollowNewSalesPrice();

// The brokers' kept deposits after the deposit changed from `oldDeposit`
// to `newDeposit` (money compared). A larger deposit refits broker 1, then
// broker 2; any other refits broker 1 first from the whole deposit (broker
// 2's emptied meanwhile), then broker 2. Only a broker that keeps some is
// refitted, to its maximum; a maximum of 0 or less also unticks its box
// (frmHud1P2's chkRetainedCommission 0 or 1, stored "0").
void FollowNewDeposit(const QString& oldDeposit, const QString& newDeposit);

// `oldAmount` and `newAmount` are the loan box's texts before and after
// the change. Lines 801 and 802, in that order, each only when its percent
// is above 0: a charge that still is its percent of the old amount (the
// two compared as money), with no seller part and nothing paid outside
// closing (frmHud1P2's ztPOC), becomes its percent of the loan amount
// field (LoanAmountField) at cents, its seller part "0.00"; any other is
// the user's and stays, after "Verify Loan Origination Fee (Line 801). "
// (or "Verify Loan Discount (Line 802). ", exclamation, "Calulation
// Warning"). Then, with a "New Loan Interest Rate" above 0, "Daily
// Interest" becomes the new amount's daily interest (DailyInterest, cut
// down) with as many decimals as the old one showed when 1 to 4, else 4,
// and line 901 is recomputed from frmHud1P2C's two interest dates.
void FollowNewLoanAmount(const QString& oldAmount, const QString& newAmount);

// What FollowNewLoanAmount would write, without writing or asking (field
// name -> amount): the charges of lines 801 and 802 it would work again
// and line 901's columns.
QHash<QString, Currency> LoanAmountWorkedFigures(const QString& oldAmount, const QString& newAmount);

// The decimals of a new daily interest given the one it replaces: the old
// one's (CountDecimals) when it is above 0 with 1 to 4 of them, else 4.
int DailyInterestPlaces(const QString& oldDailyInterest);

}  // namespace brindle::ledra
