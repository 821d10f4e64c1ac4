#include "statement/calc/WorkedFigures.h"

#include "host/data/Formats.h"
#include "host/fields/EntryRules.h"
#include "platform/core/VbError.h"
#include "statement/calc/LinkedLines.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"

#include <array>

namespace brindle::ledra {

namespace {

const Currency kAmountLimit = Currency::fromCents(100'000'000'000);
const Currency kMostPercent = Currency::fromCents(10'000);

}  // namespace

bool WithinAmountLimit(Currency amount) { return amount < kAmountLimit && amount > -kAmountLimit; }

namespace {

std::array<Currency, 12> everyTotal(const StatementTotals& t) {
    return {t.b1305,    t.s1305,    t.total1400B, t.total1400S, t.l103,       t.l502,
            t.total120, t.total220, t.total420,   t.total520,   t.balance303, t.balance603};
}

Currency sizeOf(Currency amount) { return amount < Currency() ? -amount : amount; }

// A 1500 line's amount field ("B1501" to "S1515").
bool isAdditionalLine(const QString& field) {
    if (field.size() != 5 || (field.at(0) != u'B' && field.at(0) != u'S')) return false;
    bool isLine = false;
    const int line = field.mid(1).toInt(&isLine);
    return isLine && line >= 1501 && line <= 1515;
}

}  // namespace

bool TotalsWithinAmountLimit(const StatementTotals& t) {
    for (Currency c : everyTotal(t))
        if (!WithinAmountLimit(c)) return false;
    return true;
}

bool WorkedFiguresFit(const QHash<QString, Currency>& worked) {
    for (Currency figure : worked)
        if (!WithinAmountLimit(figure)) return false;
    try {
        // A linked line's offsetting line takes its figure as it is written.
        QHash<QString, Currency> written = worked;
        for (auto it = worked.cbegin(); it != worked.cend(); ++it) {
            const QString partner = LinkedPartnerOf(it.key());
            if (!partner.isEmpty() && !worked.contains(partner)) written.insert(partner, *it);
        }
        const auto amountOf = [&written](const QString& field) {
            const auto it = written.constFind(field);
            return it != written.constEnd() ? *it : MoneyToCurrency(FieldValue(field));
        };
        const bool hud1A = Module1().Hud1AMode;
        // A HUD-1 carries its 1500 section to line 1305 as a 1500 line is
        // written.
        bool carry = CarryTotalsTo1305();
        for (auto it = worked.cbegin(); !carry && it != worked.cend(); ++it) carry = isAdditionalLine(it.key());
        const StatementTotals totals = WorkStatementTotals(amountOf, hud1A, carry);
        if (TotalsWithinAmountLimit(totals)) return true;
        const std::array<Currency, 12> after = everyTotal(totals);
        // A statement kept before the limit held below zero may show a total
        // past it: an entry that brings such a total back, or leaves it, is
        // taken, so that the statement can be mended. Only a total the entry
        // takes past the limit, or further past it, refuses it. What the
        // statement shows is the last refresh: the box being left already
        // shows the entry.
        const clsHud& shown = HudTotals();
        StatementTotals was;
        was.total1400B = shown.Total1400B();
        was.total1400S = shown.Total1400S();
        was.l103 = was.total1400B;
        was.l502 = was.total1400S;
        was.total120 = shown.Total120();
        was.total220 = shown.Total220();
        was.total420 = shown.Total420();
        was.total520 = shown.Total520();
        was.balance303 = shown.Balance303();
        was.balance603 = shown.Balance603();
        const std::array<Currency, 12> before = everyTotal(was);
        for (size_t i = 0; i < after.size(); ++i)
            if (!WithinAmountLimit(after[i]) && (WithinAmountLimit(before[i]) || sizeOf(after[i]) > sizeOf(before[i])))
                return false;
        return true;
    } catch (const VbError&) {
        // A sum beyond what the statement can hold at all.
        return false;
    }
}

bool CarriedTotalsFit(bool carried) {
    return WorkedFiguresFit([carried] {
        if (!carried) return QHash<QString, Currency>{{QStringLiteral("B1305"), {}}, {QStringLiteral("S1305"), {}}};
        // The 1500 lines as they stand: written, they are carried.
        QHash<QString, Currency> lines;
        for (int line = 1501; line <= 1515; ++line)
            for (const QString& field : {QStringLiteral("B%1").arg(line), QStringLiteral("S%1").arg(line)})
                lines.insert(field, MoneyToCurrency(FieldValue(field)));
        return lines;
    });
}

bool WorkedFiguresFit(const std::function<QHash<QString, Currency>()>& work) {
    try {
        const QHash<QString, Currency> worked = work();
        return worked.isEmpty() || WorkedFiguresFit(worked);
    } catch (const VbError&) {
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
    return entry::aboveMostMessage(100);
}

QString WorkedFigureRefusal() {
    return QStringLiteral("Your number cannot make an amount greater than 999,999,999.99");
}

}  // namespace brindle::ledra
