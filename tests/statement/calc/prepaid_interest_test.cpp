#include "CalcTestSupport.h"

#include "statement/calc/PrepaidInterest.h"
#include "statement/calc/StampArithmetic.h"
#include "statement/fields/MoneyText.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class PrepaidInterestLine : public test::StatementCashTest {
protected:
    QString field(const char* name) { return storedField(QString::fromLatin1(name)); }
    void put(const char* name, const char* value) { storeField(QString::fromLatin1(name), QString::fromUtf8(value)); }
};

struct PrepaidCase {
    const char* from;
    const char* to;
    const char* daily;
    const char* s901Before;
    const char* piBefore;
    const char* days;  // the display after the call
    const char* pi;    // "Prepaid Interest" after
    const char* s901;  // "S901" after
    bool computed;     // the flag came back False
};

TEST_F(PrepaidInterestLine, DaysAndAmountGoIntoTheColumnTheAmountBelongsTo) {
    const PrepaidCase cases[] = {
        {"03152024", "04012024", "17.8082", "", "", "Number of Days:  17", "302.74", "0.00", true},
        {"03152024", "04012024", "17.8082", "250.00", "", "Number of Days:  17", "0.00", "302.74", true},
        {"03152024", "04012024", "17.8082", "250.00", "100.00", "Number of Days:  17", "302.74", "0.00", true},
        {"01012024", "09262026", "17.8082", "", "", "Number of Days:  999", "17,790.39", "0.00", true},
        {"03152024", "03172024", ".0125", "", "", "Number of Days:  2", ".03", "0.00", true},
        // A per-diem credit: the to date before the from date.
        {"04012024", "03272024", "17.8082", "", "", "Number of Days:  -5", "-89.04", "0.00", true},
        // Nothing to compute: the amounts stay as they were.
        {"", "04012024", "17.8082", "1.00", "2.00", "Number of Days:  0", "2.00", "1.00", false},
        {"0315202", "04012024", "17.8082", "1.00", "2.00", "Number of Days:  0", "2.00", "1.00", false},
        {"02302024", "04012024", "17.8082", "1.00", "2.00", "Number of Days:  0", "2.00", "1.00", false},
        {"03152024", "04012024", "0", "1.00", "2.00", "Number of Days:  17", "2.00", "1.00", false},
    };
    for (const PrepaidCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " at " + c.daily);
        put("S901", c.s901Before);
        put("Prepaid Interest", c.piBefore);
        QString amount;
        bool computeOnly = false;
        ComputePrepaidInterest(QString::fromLatin1(c.from), QString::fromLatin1(c.to),
                               MoneyToCurrency(QString::fromLatin1(c.daily)), amount, computeOnly);
        EXPECT_EQ(field("Advance Interest Days Display"), QString::fromLatin1(c.days));
        EXPECT_EQ(field("Prepaid Interest"), QString::fromLatin1(c.pi));
        EXPECT_EQ(field("S901"), QString::fromLatin1(c.s901));
        EXPECT_EQ(!computeOnly, c.computed);
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    }
}

TEST_F(PrepaidInterestLine, MoreThan999DaysApartSetsBothColumnsToZeroAfterTheMessage) {
    // 1,000 days apart, either way round.
    for (const auto& [from, to] : {std::pair{"01012024", "09272026"}, std::pair{"09272026", "01012024"}}) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        scriptedUi().clear();
        put("S901", "5.00");
        put("Prepaid Interest", "6.00");
        QString amount;
        bool computeOnly = false;
        ComputePrepaidInterest(QString::fromLatin1(from), QString::fromLatin1(to),
                               MoneyToCurrency(QStringLiteral("17.8082")), amount, computeOnly);
        EXPECT_TRUE(computeOnly);
        EXPECT_EQ(field("Prepaid Interest"), QStringLiteral("0.00"));
        EXPECT_EQ(field("S901"), QStringLiteral("0.00"));
        EXPECT_EQ(field("Advance Interest Days Display"), QStringLiteral("Number of Days:  0"));
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        EXPECT_EQ(scriptedUi().boxes()[0].prompt,
                  QStringLiteral("Number of days exceeds capacity; prepaid Interest set to 0"));
        EXPECT_EQ(scriptedUi().boxes()[0].title, QStringLiteral("Corvane"));
    }
}

TEST_F(PrepaidInterestLine, ComputeOnlyWritesTheDaysAndNothingElse) {
    put("S901", "1.00");
    put("Prepaid Interest", "2.00");
    QString amount;
    bool computeOnly = true;
    ComputePrepaidInterest(QStringLiteral("03152024"), QStringLiteral("04012024"),
                           MoneyToCurrency(QStringLiteral("17.8082")), amount, computeOnly);
    EXPECT_FALSE(computeOnly);
    EXPECT_EQ(amount, QStringLiteral("302.74"));
    EXPECT_EQ(field("Advance Interest Days Display"), QStringLiteral("Number of Days:  17"));
    EXPECT_EQ(field("Prepaid Interest"), QStringLiteral("2.00"));
    EXPECT_EQ(field("S901"), QStringLiteral("1.00"));

    // Too far apart: quiet, and the amounts untouched.
    computeOnly = true;
    ComputePrepaidInterest(QStringLiteral("01012024"), QStringLiteral("09272026"),
                           MoneyToCurrency(QStringLiteral("17.8082")), amount, computeOnly);
    EXPECT_TRUE(computeOnly);
    EXPECT_EQ(field("Prepaid Interest"), QStringLiteral("2.00"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// The per-diem worksheet's figures.

TEST(PerDiem, DailyInterestIsCutDownNeverRoundedUp) {
    struct Case {
        const char* loan;
        const char* rate;
        const char* at4;
        const char* at3;
        const char* at2;
    };
    const Case cases[] = {
        {"100,000.00", "6.5", "17.8082", "17.808", "17.80"},
        {"10,000.00", "5", "1.3698", "1.369", "1.36"},
        // Exactly 8.03 a day: no binary fraction may take a cent off.
        {"58,619.00", "5", "8.0300", "8.030", "8.03"},
        {"1,000.00", "0.5", ".0136", ".013", ".01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loan) + " at " + c.rate);
        const Currency loan = MoneyToCurrency(QString::fromLatin1(c.loan));
        const QString rate = QString::fromLatin1(c.rate);
        EXPECT_EQ(prepaid::ComputePerDiem(loan, rate, 4).dailyText, QString::fromLatin1(c.at4));
        EXPECT_EQ(prepaid::ComputePerDiem(loan, rate, 3).dailyText, QString::fromLatin1(c.at3));
        EXPECT_EQ(prepaid::ComputePerDiem(loan, rate, 2).dailyText, QString::fromLatin1(c.at2));
        // The page-1 screens take the same figure.
        EXPECT_EQ(prepaid::DailyInterestText(DailyInterest(loan, MoneyToDecimal(rate), 4), 4),
                  QString::fromLatin1(c.at4));
    }
}

TEST(PerDiem, NothingToAcceptWithoutARateAndALoan) {
    const Currency loan = MoneyToCurrency(QStringLiteral("100,000.00"));
    EXPECT_TRUE(prepaid::ComputePerDiem(loan, QStringLiteral("6.5"), 4).acceptable);
    for (const auto& [l, r] :
         {std::pair{loan, "0"}, std::pair{loan, ""}, std::pair{Currency(), "6.5"}, std::pair{-loan, "6.5"}}) {
        const prepaid::PerDiem p = prepaid::ComputePerDiem(l, QString::fromLatin1(r), 4);
        EXPECT_FALSE(p.acceptable);
        EXPECT_TRUE(p.dailyText.isEmpty());
    }
}

TEST(PerDiem, StartsOnTheDecimalsOfTheDailyInterestInFocus) {
    const Currency some = MoneyToCurrency(QStringLiteral("17.808"));
    EXPECT_EQ(prepaid::StartingDecimals(3, some), 3);
    EXPECT_EQ(prepaid::StartingDecimals(2, some), 2);
    EXPECT_EQ(prepaid::StartingDecimals(1, some), 2);
    EXPECT_EQ(prepaid::StartingDecimals(0, some), 4);
    EXPECT_EQ(prepaid::StartingDecimals(5, some), 4);
    EXPECT_EQ(prepaid::StartingDecimals(3, Currency()), 4);
}

TEST(PerDiem, ARateTypedAsAFractionIsRefused) {
    for (const char* r : {".0725", "0.5", "0.9999"})
        EXPECT_TRUE(prepaid::RateLooksLikeFraction(QString::fromLatin1(r))) << r;
    for (const char* r : {"1", "7.25", "0", "", "-0.5"})
        EXPECT_FALSE(prepaid::RateLooksLikeFraction(QString::fromLatin1(r))) << r;
}

TEST(PerDiem, DailyInterestTextHasExactlyTheChosenDecimals) {
    EXPECT_EQ(prepaid::DailyInterestText(MoneyToCurrency(QStringLiteral("1234.5")), 4), QStringLiteral("1,234.5000"));
    EXPECT_EQ(prepaid::DailyInterestText(MoneyToCurrency(QStringLiteral("0.0125")), 4), QStringLiteral(".0125"));
    EXPECT_EQ(prepaid::DailyInterestText(Currency(), 2), QStringLiteral(".00"));
    EXPECT_EQ(prepaid::DailyInterestText(MoneyToCurrency(QStringLiteral("-3.5")), 2), QStringLiteral("-3.50"));
}

}  // namespace
}  // namespace brindle::ledra
