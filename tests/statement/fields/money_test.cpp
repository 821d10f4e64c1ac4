// Amounts read from field texts: the host's reading, to Currency and exactly
// as a rate for products.
#include "platform/core/CoreTestUtil.h"
#include "statement/fields/MoneyText.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::vbErrorOf;

TEST(StatementMoney, MoneyTextsReadAsTheHostReadsThem) {
    struct Case {
        const char* text;
        const char* amount;
    };
    const Case cases[] = {
        {"(1,234.50)", "-1234.5"}, {"$ 1,234.50", "1234.5"}, {"(5)", "-5"},       {"--5", "-5"},
        {"5-", "5"},               {"", "0"},                {"abc", "0"},        {"1E3", "1000"},
        {"12.34565", "12.3456"},   {"12.34575", "12.3458"},  {".00", "0"},        {"-.50", "-0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MoneyToCurrency(QString::fromUtf8(c.text)), Currency::parse(QString::fromUtf8(c.amount)));
    }
    EXPECT_EQ(vbErrorOf([] { MoneyToCurrency(QStringLiteral("1E30")); }), 6);
    EXPECT_EQ(vbErrorOf([] { MoneyToDecimal(QStringLiteral("1E30")); }), 6);
}

TEST(StatementMoney, MoneyToDecimalMultipliesExactly) {
    const Currency::Rate rate = MoneyToDecimal(QStringLiteral("0.0035"));
    EXPECT_EQ(rate, (Currency::Rate{35, 4}));
    EXPECT_EQ(Currency::parse(u"150,000.00").timesRate(rate, Currency::Rounding::FourPlacesHalfEven),
              Currency::parse(u"525"));
    // Beyond four places: nothing is lost before the caller rounds.
    EXPECT_EQ(Currency::parse(u"100").timesRate(MoneyToDecimal(QStringLiteral("$0.000015")),
                                                Currency::Rounding::FourPlacesHalfEven),
              Currency::parse(u"0.0015"));
    EXPECT_EQ(MoneyToDecimal(QStringLiteral("(2.5%)")), (Currency::Rate{-25, 1}));
}

TEST(StatementMoney, IsNumberTextIgnoresCommasAndNeverAsks) {
    EXPECT_TRUE(IsNumberText(QStringLiteral("1,234.5")));
    EXPECT_TRUE(IsNumberText(QStringLiteral("-3")));
    EXPECT_FALSE(IsNumberText(QStringLiteral("$5")));
    EXPECT_FALSE(IsNumberText(QString()));
    EXPECT_FALSE(IsNumberText(QStringLiteral("12a")));
}

}  // namespace
}  // namespace brindle::ledra
