#include "statement/fields/StatementBoxKinds.h"

#include "host/fields/EntryRules.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/dispatch/CallByName.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/KeyRules.h"

namespace brindle::ledra {

namespace {

bool oneOf(const QString& ztName, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (ztName == QLatin1String(name)) return true;
    return false;
}

// The months and years a statement line multiplies or names.
bool monthsOrYears(const QString& ztName) {
    return ztName.endsWith(QLatin1String(" Months")) || ztName.endsWith(QLatin1String("Months Advance")) ||
           (ztName.startsWith(QLatin1String("Months")) && ztName.size() > 6);
}

// The amounts a worksheet or a reserve line works from, which are owed and
// never owed back: a late charge, a payoff's or a proration's base, the loan
// a prepaid interest runs on, what a page costs to record, a reserve's
// monthly amount, a stamp tax's least and most; and the HUD-1A's cash
// split, the cash the borrower brings (1601) and the cash paid out to the
// borrower (1604), neither of which is ever below 0.
bool neverACredit(const QString& ztName) {
    return oneOf(ztName, {"ztLateCharge", "ztBasis", "ztBaseAmount", "ztLoanAmount", "L1601Display", "L1604Display"}) ||
           ztName.startsWith(QLatin1String("ztCostToRecord")) || ztName.startsWith(QLatin1String("Monthly Escrow")) ||
           ztName.endsWith(QLatin1String("Maximum")) || ztName.endsWith(QLatin1String("Minimum"));
}

}  // namespace

vbctl::BoxKind statementBoxKind(int boxStyle, const QString& ztName) {
    using K = vbctl::BoxKind;
    if (boxStyle == keyrules::Dollars)
        return neverACredit(ztName) ? K::Amount : K::SignedAmount;
    if (boxStyle != keyrules::Numbers) return K::Text;
    if (oneOf(ztName, {fieldname::LoanOriginationFee, fieldname::LoanDiscount, fieldname::Commission1Percent,
                       fieldname::Commission2Percent, fieldname::CommissionTotalPercent, "ztInterestRate"}))
        return K::Percentage;
    if (ztName.startsWith(QLatin1String("ztNumberOf")) || ztName == QLatin1String("ztMailDays") ||
        monthsOrYears(ztName))
        return K::Count;
    if (ztName == QLatin1String(fieldname::DailyInterest) || ztName == QLatin1String("ztPerDiem") ||
        ztName.endsWith(QLatin1String("Rate")) || ztName.endsWith(QLatin1String("RateTier2")))
        return K::Rate;
    return K::Amount;
}

qint64 largestCountOf(const QString& maxLength) {
    bool digits = false;
    const int characters = maxLength.trimmed().toInt(&digits);
    if (!digits || characters <= 0 || characters > 7) return 9999999;
    qint64 most = 0;
    for (int i = 0; i < characters; ++i) most = most * 10 + 9;
    return most;
}

void declareStatementBox(QObject* box) {
    const vbctl::BoxKind kind =
        statementBoxKind(getRequired(box, u"BoxStyle").toInt(), getRequired(box, u"ztName").toString());
    if (kind == vbctl::BoxKind::Count)
        vbctl::declareCount(box, 0, largestCountOf(getRequired(box, u"MaxLength").toString()));
    else
        vbctl::declareBoxKind(box, kind);
}

void declareStatementDateBox(MaskEdBox* box) {
    vbctl::declareBoxKind(box, vbctl::BoxKind::Date);
    // The text goes into the box's edit line: its rule is that line's.
    entry::keepToWhatTypingTakes(box->editBox(), entry::EntryKind::Date);
}

}  // namespace brindle::ledra
