#include "statement/calc/Commission.h"

#include "host/data/Formats.h"
#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"

#include <QWidget>

namespace brindle::ledra {

namespace {

namespace fn = fieldname;

QString commissionField(const char* name) { return FieldValue(QString::fromUtf8(name)); }
Currency commissionAmount(const char* name) { return MoneyToCurrency(commissionField(name)); }

void commissionWrite(const char* name, const QString& value) {
    bool written = false;
    SetFieldValue(QString::fromUtf8(name), value, written);
}
void commissionWrite(const QString& name, const QString& value) {
    bool written = false;
    SetFieldValue(name, value, written);
}

// Broker `index`'s retained-deposit box follows its amount. The box is
// enabled or disabled only while the commission screen is on screen; a box
// without an amount is stored unchecked whichever form is.
void commissionFollowAmount(int index, Currency brokerAmount) {
    const QString indexText = QString::number(index);
    const bool hasAmount = brokerAmount > Currency();
    // There may be no active form at all, hence the null test before its name is read.
    QWidget* onScreen = host().pubActiveForm();
    if (onScreen && vbctl::formName(onScreen) == QLatin1String("frmHud1P2")) {
        for (QWidget* control : vbctl::formControls(onScreen)) {
            // The two boxes share one object name, so the index text is what tells the brokers
            // apart.
            if (control->objectName() == QLatin1String("chkRetainedCommission") &&
                vbctl::indexText(control) == indexText)
                control->setEnabled(hasAmount);
        }
    }
    if (!hasAmount) {
        bool written = false;
        WriteHostEntry(QStringLiteral("frmHud1P2"), QString(), QStringLiteral("chkRetainedCommission"), indexText,
                       QStringLiteral("0"), written);
    }
}

bool commissionBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The brokers' amounts, rounded to cents each, may differ from the total
// percent of the price by up to half a cent per broker; anything more is an
// inconsistent summary. Compared exactly: price x percent / 100 is held in
// 128 bits, never rounded.
bool commissionSummaryIsInconsistent() {
    const Currency price = commissionAmount(fn::CommissionPrice);
    const Currency percent = commissionAmount(fn::CommissionTotalPercent);
    const Currency total = commissionAmount(fn::CommissionTotal);
    // Each broker with an amount adds half a cent of tolerance. With none, the total must match
    // the product exactly.
    int brokersWithAmount = 0;
    for (const char* name : {fn::Commission1Amount, fn::Commission2Amount})
        if (!commissionAmount(name).isZero()) ++brokersWithAmount;
    using i128 = __int128;
    // In ten-thousandths: price x percent / 100 has the scale 10^4 x 10^4 x
    // 100 = 10^10 against the total's 10^4.
    constexpr i128 kScale = static_cast<i128>(Currency::Scale) * 100;
    // Price 120,100.50 at 3 percent with a total of 3,603.02: 1,201,005,000 x 30,000 is
    // 36,030,150,000,000, and 36,030,200 x 1,000,000 is 36,030,200,000,000. The difference of
    // 50,000,000 is exactly half a cent, which one broker with an amount is allowed.
    const i128 difference = static_cast<i128>(price.raw()) * percent.raw() - static_cast<i128>(total.raw()) * kScale;
    const i128 halfCent = static_cast<i128>(Currency::Scale / 200) * kScale;
    const i128 magnitude = difference < 0 ? -difference : difference;
    return magnitude > halfCent * brokersWithAmount;
}

}  // namespace

Currency PercentCharge(Currency amount, const QString& percentText) {
    return amount.timesRateOver(MoneyToDecimal(percentText), 100, Currency::Rounding::CentsHalfAwayFromZero);
}

// The retained-deposit boxes are brought in line first, so they follow the amounts even when the
// summary is then emptied. The amounts themselves are only read here, never recomputed from the
// percents.
void ComputeCommission() {
    try {
        const Currency amount1 = commissionAmount(fn::Commission1Amount);
        const Currency amount2 = commissionAmount(fn::Commission2Amount);
        commissionFollowAmount(0, amount1);
        commissionFollowAmount(1, amount2);

        const QString percent1 = commissionField(fn::Commission1Percent);
        const QString percent2 = commissionField(fn::Commission2Percent);
        const Currency percentTotal = MoneyToCurrency(percent1) + MoneyToCurrency(percent2);
        // The price goes through its currency text and back, so the zero test below judges the
        // same figure that the summary would store.
        const Currency price = MoneyToCurrency(formats::FormatCurrency(MoneyToCurrency(FieldValue(fn::L(101)))));
        // A blank percent is fine for a broker without an amount. With 3 percent for the first
        // broker, and a blank percent but 500 for the second, the summary is emptied, because the
        // total percent could not account for the 500.
        const bool clear = (commissionBlank(percent1) && commissionBlank(percent2)) || (commissionBlank(percent1) && amount1 > Currency()) ||
                           (commissionBlank(percent2) && amount2 > Currency()) || percentTotal.isZero() || price.isZero();
        if (clear) {
            commissionWrite(fn::CommissionPrice, QString());
            commissionWrite(fn::CommissionTotalPercent, QString());
            commissionWrite(fn::CommissionTotal, QString());
            return;
        }
        // The total is the sum of the stored amounts, not price x percent, and that gives the
        // check below something to find. At a price of 100,000 with 3 and 3 percent, amounts of
        // 3,000 and 2,500 total 5,500 against 6,000, and the message appears.
        commissionWrite(fn::CommissionTotal, formats::FormatCurrency(amount1 + amount2));
        commissionWrite(fn::CommissionPrice, formats::FormatCurrency(price));
        commissionWrite(fn::CommissionTotalPercent, percentTotal.toNumberText());
    } catch (...) {
        // A step that failed leaves the summary as far as it got; the check
        // below compares what the fields hold, so a half-written summary is
        // reported by its message.
    }
    if (commissionSummaryIsInconsistent())
        ledra::MsgBox(QStringLiteral("A error occured in computing the commission."), vbOKOnly);
}

// The column is chosen from what the two fields hold now. With the seller's blank and 5,000 in the
// buyer's, a new total of 6,000 goes to the buyer; if the seller's holds anything above 0, it goes
// to the seller. A total of 0 empties both, so the next total starts in the seller's column again.
void UpdateLine703() {
    const Currency total = commissionAmount(fn::Commission1Amount) + commissionAmount(fn::Commission2Amount);
    const QString seller = fn::S(703);
    const QString buyer = fn::B(703);
    if (total.isZero()) {
        commissionWrite(seller, QString());
        commissionWrite(buyer, QString());
    } else if (MoneyToCurrency(FieldValue(seller)) <= Currency() && MoneyToCurrency(FieldValue(buyer)) > Currency()) {
        commissionWrite(seller, QString());
        commissionWrite(buyer, formats::FormatCurrency(total));
    } else {
        commissionWrite(seller, formats::FormatCurrency(total));
        commissionWrite(buyer, QString());
    }
}

// The column test must stay the same as in UpdateLine703, or the forecast and the write would
// disagree. Both columns are in the result; the one that UpdateLine703 would empty is given as 0.
QHash<QString, Currency> Line703For(Currency first, Currency second) {
    const Currency total = first + second;
    const bool toBuyer = !total.isZero() && MoneyToCurrency(FieldValue(fn::S(703))) <= Currency() &&
                         MoneyToCurrency(FieldValue(fn::B(703))) > Currency();
    return {{fn::B(703), toBuyer ? total : Currency()}, {fn::S(703), toBuyer ? Currency() : total}};
}

QHash<QString, Currency> CommissionWorkedFromPrice(Currency price) {
    // The stored amounts are the starting point, so a broker without a percent still counts in the
    // totals. At a price of 200,000, with 3 percent for the first broker and a plain 1,000 for the
    // second, the result holds 6,000 for the first and a total of 7,000, but no entry for the
    // second.
    Currency amounts[2] = {commissionAmount(fn::Commission1Amount), commissionAmount(fn::Commission2Amount)};
    const char* const percents[2] = {fn::Commission1Percent, fn::Commission2Percent};
    const char* const names[2] = {fn::Commission1Amount, fn::Commission2Amount};
    QHash<QString, Currency> worked;
    for (int broker = 0; broker < 2; ++broker) {
        const QString percent = commissionField(percents[broker]);
        if (MoneyToCurrency(percent) <= Currency()) continue;
        amounts[broker] = PercentCharge(price, percent);
        worked.insert(QString::fromLatin1(names[broker]), amounts[broker]);
    }
    if (worked.isEmpty()) return worked;
    worked.insert(QString::fromLatin1(fn::CommissionTotal), amounts[0] + amounts[1]);
    worked.insert(Line703For(amounts[0], amounts[1]));
    return worked;
}

Currency MaxRetainedCommission(qint16 broker, Currency& deposit, Currency& ownAmount, Currency& otherRetained) {
    // Checked before anything is assigned, so a wrong broker number leaves the caller's three
    // variables as they were.
    if (broker != 0 && broker != 1) raiseVb(vberr::InvalidProcedureCall);
    ownAmount = commissionAmount(broker == 0 ? fn::Commission1Amount : fn::Commission2Amount);
    otherRetained = commissionAmount(broker == 0 ? fn::Commission2Retained : fn::Commission1Retained);
    deposit = MoneyToCurrency(FieldValue(fn::L(201)));
    // With a deposit of 5,000 and 3,000 kept by the other broker, 2,000 is available, so an own
    // commission of 2,500 is limited to 2,000. If the other broker kept 6,000, the -1,000 left
    // over becomes 0.
    const Currency available = deposit - otherRetained;
    const Currency limit = ownAmount <= available ? ownAmount : available;
    return limit < Currency() ? Currency() : limit;
}

}  // namespace brindle::ledra
