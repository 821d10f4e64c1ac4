/*
 * Carries a changed sales price, deposit or loan amount over to the page-2 fields that depend on
 * it, reading and writing them by field name. The price and deposit paths share the helpers that
 * refit what a broker keeps of the deposit, and the order of brokers matters there because one's
 * maximum depends on what the other holds. The loan path exists twice, as a dry run that returns
 * figures and as the version that writes them, and both must apply the same conditions.
 */
#include "statement/screens/PageOneFollowUps.h"

#include "platform/ui/UiServices.h"
#include "statement/calc/Commission.h"
#include "statement/calc/LineNumbers.h"
#include "statement/calc/PrepaidInterest.h"
#include "statement/calc/StampArithmetic.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"

namespace brindle::ledra {

namespace pageonefollow {
namespace {

namespace fn = fieldname;

struct PercentCharge {
    const char* percent;
    const char* borrower;
    const char* seller;
    const char* pocIndex;
    const char* warning;
};

// Table order is the order of work and of any warnings. The pocIndex doubles as the index of the
// line's ztPOC control on frmHud1P2.
constexpr PercentCharge kCharges[] = {
    {fn::LoanOriginationFee, fn::LoanOriginationFeeBX, fn::LoanOriginationFeeSX, "801",
     "Verify Loan Origination Fee (Line 801). "},
    {fn::LoanDiscount, fn::LoanDiscountFeeBX, fn::LoanDiscountFeeSX, "802", "Verify Loan Discount (Line 802). "},
};

QString field(const char* name) { return FieldValue(QString::fromLatin1(name)); }

void write(const char* name, const QString& value) {
    bool written = false;
    SetFieldValue(QString::fromLatin1(name), value, written);
}

// A charge the user set other than its percent of the old loan: a seller
// part, a part paid outside closing, or a figure of the user's own.
bool chargedByHand(const PercentCharge& c, const QString& percent, Currency oldLoan) {
    // The field still holds the charge worked from the old loan, so that loan is the one to test
    // against. With 100,000 at 1 percent, a borrower figure of 1,000.00 still follows its percent;
    // 950.00 is the user's.
    const Currency expected = ledra::PercentCharge(oldLoan, percent);
    const Currency poc = MoneyToCurrency(
        ControlValueOnForm(QStringLiteral("frmHud1P2"), QStringLiteral("ztPOC"), QString::fromLatin1(c.pocIndex)));
    // Any one of the three is enough. The borrower figure is compared as money, so a difference in
    // formatting alone does not count.
    return MoneyToCurrency(field(c.seller)) > Currency() || poc > Currency() ||
           MoneyToCurrency(field(c.borrower)) != expected;
}

void followCharge(const PercentCharge& c, Currency oldLoan) {
    const QString percent = field(c.percent);
    if (MoneyToCurrency(percent) <= Currency()) return;
    if (chargedByHand(c, percent, oldLoan)) {
        ledra::MsgBox(QString::fromLatin1(c.warning), vbExclamation, QStringLiteral("Calulation Warning"));
        return;
    }
    // The new loan is read from its field, so the caller must have stored it first; oldLoan serves
    // only the test above. At 120,000 and 1 percent the borrower gets 1,200.00.
    const Currency loan = MoneyToCurrency(FieldValue(LoanAmountField()));
    write(c.borrower, formats::FormatCurrency(ledra::PercentCharge(loan, percent)));
    write(c.seller, QStringLiteral("0.00"));
}

const char* const kAmounts[] = {fn::Commission1Amount, fn::Commission2Amount};
const char* const kPercents[] = {fn::Commission1Percent, fn::Commission2Percent};
const char* const kRetained[] = {fn::Commission1Retained, fn::Commission2Retained};

Currency retained(int broker) { return MoneyToCurrency(field(kRetained[broker])); }

// Broker 0 or 1 keeps the most it may of the deposit; False when that is
// nothing (0 or less).
bool refit(int broker) {
    Currency deposit, own, other;
    const Currency most = MaxRetainedCommission(static_cast<qint16>(broker), deposit, own, other);
    // Written before the test, so the field takes the maximum even when the answer is false.
    write(kRetained[broker], formats::FormatCurrency(most));
    return most > Currency();
}

void refitOrUntick(int broker) {
    if (refit(broker)) return;
    bool written = false;
    WriteHostEntry(QStringLiteral("frmHud1P2"), QString(), QStringLiteral("chkRetainedCommission"),
                   QString::number(broker), QStringLiteral("0"), written);
}

}  // namespace
}  // namespace pageonefollow

void FollowNewSalesPrice() {
    using namespace pageonefollow;
    // L101 is read from its field, so the new price must be stored already. A broker missing from
    // the result keeps its amount.
    const QHash<QString, Currency> worked = CommissionWorkedFromPrice(MoneyToCurrency(FieldValue(fieldname::L(101))));
    bool recomputed[2] = {false, false};
    for (int broker = 0; broker < 2; ++broker) {
        const auto share = worked.constFind(QString::fromLatin1(kAmounts[broker]));
        if (share == worked.cend()) continue;
        write(kAmounts[broker], formats::FormatCurrency(*share));
        recomputed[broker] = true;
    }
    ComputeCommission();
    UpdateLine703();
    if (!recomputed[0] && !recomputed[1]) return;
    const int a = recomputed[0] ? 0 : 1;
    // When only broker 2 was recomputed, a is 1 and o is 0; when both were, a is 0 and o is 1.
    const int o = 1 - a;
    // Noted before the other's field may be emptied, since afterwards it would read as keeping
    // nothing.
    const bool otherKept = retained(o) > Currency();
    if (retained(a) > Currency()) {
        if (otherKept) write(kRetained[o], QString());
        refit(a);
    }
    // Unlike a changed deposit, a changed price leaves the tick boxes alone, whatever refit
    // answers.
    if (otherKept) refit(o);
}

void FollowNewDeposit(const QString& oldDeposit, const QString& newDeposit) {
    using namespace pageonefollow;
    if (MoneyToCurrency(newDeposit) > MoneyToCurrency(oldDeposit)) {
        // Broker 2's share stays in its field meanwhile, so it still counts against broker 1's
        // maximum.
        if (retained(0) > Currency()) refitOrUntick(0);
        if (retained(1) > Currency()) refitOrUntick(1);
        return;
    }
    // An unchanged deposit comes here too. Broker 2's state is remembered before its field is
    // cleared for broker 1's fit.
    const bool secondKept = retained(1) > Currency();
    if (retained(0) > Currency()) {
        if (secondKept) write(kRetained[1], QString());
        refitOrUntick(0);
    }
    if (secondKept) refitOrUntick(1);
}

QHash<QString, Currency> LoanAmountWorkedFigures(const QString& oldAmount, const QString& newAmount) {
    using namespace pageonefollow;
    const Currency oldLoan = MoneyToCurrency(oldAmount);
    const Currency newLoan = MoneyToCurrency(newAmount);
    QHash<QString, Currency> worked;
    for (const pageonefollow::PercentCharge& c : kCharges) {
        const QString percent = field(c.percent);
        // The same test as in followCharge, but a charge set by the user is passed over without a
        // warning.
        if (MoneyToCurrency(percent) <= Currency() || chargedByHand(c, percent, oldLoan)) continue;
        // Worked from the argument, since the loan field need not hold the new amount yet.
        worked.insert(QString::fromLatin1(c.borrower), ledra::PercentCharge(newLoan, percent));
        worked.insert(QString::fromLatin1(c.seller), Currency());
    }
    const QString rate = field(fieldname::NewLoanInterestRate);
    if (MoneyToCurrency(rate) <= Currency()) return worked;
    const int places = DailyInterestPlaces(field(fieldname::DailyInterest));
    const Currency daily = DailyInterest(newLoan, MoneyToDecimal(rate), places);
    const QString p2c = QStringLiteral("frmHud1P2C");
    worked.insert(PrepaidInterestFigures(ControlValueOnForm(p2c, QStringLiteral("medAdvanceInterestDate"), QStringLiteral("0")),
                                         ControlValueOnForm(p2c, QStringLiteral("medAdvanceInterestDate"), QStringLiteral("1")),
                                         daily));
    return worked;
}

int DailyInterestPlaces(const QString& oldDailyInterest) {
    if (MoneyToCurrency(oldDailyInterest) <= Currency()) return 4;
    QString text = oldDailyInterest;
    const int places = CountDecimals(text);
    // 32.88 gives 2; 32.87671, with five decimals, and a whole 33 both give 4.
    return places >= 1 && places <= 4 ? places : 4;
}

void FollowNewLoanAmount(const QString& oldAmount, const QString& newAmount) {
    const Currency oldLoan = MoneyToCurrency(oldAmount);
    // The charges have their own percents, so they are followed even when the missing rate ends
    // the work below.
    for (const pageonefollow::PercentCharge& c : pageonefollow::kCharges) pageonefollow::followCharge(c, oldLoan);

    const QString rate = pageonefollow::field(fieldname::NewLoanInterestRate);
    if (MoneyToCurrency(rate) <= Currency()) return;
    // Must be read before the write below replaces the text whose decimals are counted.
    const int places = DailyInterestPlaces(pageonefollow::field(fieldname::DailyInterest));
    const Currency daily = DailyInterest(MoneyToCurrency(newAmount), MoneyToDecimal(rate), places);
    pageonefollow::write(fieldname::DailyInterest, prepaid::DailyInterestText(daily, places));
    const QString p2c = QStringLiteral("frmHud1P2C");
    const QString from = ControlValueOnForm(p2c, QStringLiteral("medAdvanceInterestDate"), QStringLiteral("0"));
    const QString to = ControlValueOnForm(p2c, QStringLiteral("medAdvanceInterestDate"), QStringLiteral("1"));
    QString amount;
    bool quiet = false;
    ComputePrepaidInterest(from, to, daily, amount, quiet);
}

}  // namespace brindle::ledra
