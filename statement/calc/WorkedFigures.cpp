#include "statement/calc/WorkedFigures.h"

#include "host/data/Formats.h"
#include "host/fields/EntryRules.h"
#include "platform/core/VbError.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"

namespace brindle::ledra {

namespace {

const Currency kAmountLimit = Currency::fromCents(100'000'000'000);
const Currency kMostPercent = Currency::fromCents(10'000);

}  // namespace

bool WithinAmountLimit(Currency amount) { return amount < kAmountLimit && amount > -kAmountLimit; }

bool TotalsWithinAmountLimit(const StatementTotals& t) {
    for (Currency c : {t.b1305, t.s1305, t.total1400B, t.total1400S, t.l103, t.l502, t.total120, t.total220,
                       t.total420, t.total520, t.balance303, t.balance603})
        if (!WithinAmountLimit(c)) return false;
    return true;
}

bool WorkedFiguresFit(const QHash<QString, Currency>& worked) {
    for (Currency figure : worked)
        if (!WithinAmountLimit(figure)) return false;
    try {
        const auto amountOf = [&worked](const QString& field) {
            const auto it = worked.constFind(field);
            return it != worked.constEnd() ? *it : MoneyToCurrency(FieldValue(field));
        };
        return TotalsWithinAmountLimit(WorkStatementTotals(amountOf, Module1().Hud1AMode, CarryTotalsTo1305()));
    } catch (const VbError&) {
        // A sum beyond what the statement can hold at all.
        return false;
    }
}

bool PercentageFits(const QString& text) {
    try {
        const Currency percent = MoneyToCurrency(text);
        return percent >= Currency() && percent <= kMostPercent;
    } catch (const VbError&) {
        return false;
    }
}

QString PercentageRefusal(const QString& text) {
    if (text.trimmed().startsWith(QLatin1Char('-'))) return entry::belowZeroMessage();
    return QStringLiteral("Your number cannot be greater than 100");
}

QString WorkedFigureRefusal() {
    return QStringLiteral("Your number cannot make an amount greater than 999,999,999.99");
}

}  // namespace brindle::ledra
