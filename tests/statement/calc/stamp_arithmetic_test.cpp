// The tax of one instrument and the rounding helpers the worksheets share.
// Rows marked "exact" fail when a value is scaled in binary floating point.
#include "statement/calc/StampArithmetic.h"

#include "CalcTestSupport.h"
#include "statement/fields/MoneyText.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using brindle::test::vbErrorOf;

Currency money(const char* text) { return MoneyToCurrency(QString::fromLatin1(text)); }

TEST(StatementStampTax, TiersUnitsAndRounding) {
    const struct {
        const char* unit;
        Currency::Rate rate;
        const char* amount;
        const char* level;
        const char* tierRate;
        const char* tax;
    } cases[] = {
        {"100", {70, 2}, "99.99", "", "", ".70"},
        {"100", {70, 2}, "100.00", "", "", ".70"},
        {"100", {70, 2}, "100.01", "", "", "1.40"},
        {"100", {70, 2}, "150,000.00", "", "", "1,050.00"},
        {"100", {70, 2}, "150,000.01", "", "", "1,050.70"},
        {"100", {70, 2}, "0", "", "", "0"},
        {"100", {70, 2}, "150,050.00", "100,000.00", ".35", "875.35"},  // 700.00 + 501 x .35
        {"100", {70, 2}, "100,000.00", "100,000.00", ".35", "700.00"},  // at the level: first tier only
        {"100", {70, 2}, "100,000.01", "100,000.00", ".35", "700.35"},  // a started unit of excess
        {"100", {70, 2}, "150,000.00", "0", ".35", "1,050.00"},         // no level: one tier
        {"100", {70, 2}, "150,000.00", "100,000.00", "0", "1,050.00"},  // no tier rate: one tier
        {"100", {60, 2}, "150,000.01", "", "", "900.60"},               // Miami-Dade deed
        {"100", {45, 2}, "150,000.01", "", "", "675.45"},               // and surtax
        {"100", {35, 4}, "150,050.00", "", "", "5.26"},                 // 5.2535 up
        {"1", {2, 3}, "123,456.78", "", "", "246.92"},
        {"1", {2, 3}, "200,000.00", "", "", "400.00"},
        {"100", {70, 2}, "101,900.00", "100,000.00", ".45", "708.55"},  // exact: 19 x .45
        {"1", {35, 4}, "100,100.00", "100,000.00", ".00345", "350.34"}, // tier rate held as .0034
        {".01", {1, 2}, ".07", "", "", ".07"},                          // exact: .07 / .01 is 7 units
        {"0", {70, 2}, "150,000.00", "", "", "0"},
        {"-1", {70, 2}, "150,000.00", "", "", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " per " + c.unit + " level " + c.level);
        EXPECT_EQ(StampTax(money(c.unit), c.rate, money(c.amount), money(c.level), money(c.tierRate)), money(c.tax));
    }
}

TEST(StatementRounding, UpAndDownAtPlaces) {
    const struct {
        const char* value;
        int places;
        const char* up;
        const char* down;
    } cases[] = {
        {"3", 0, "3", "3"},         {"3.0001", 0, "4", "3"},       {"3.9999", 0, "4", "3"},
        {"-2.5", 0, "-2", "-3"},    {".07", 2, ".07", ".07"},      {"1.2345", 2, "1.24", "1.23"},
        {"-1.2345", 2, "-1.23", "-1.24"},                          {"1.2345", 4, "1.2345", "1.2345"},
        {"1.2345", 7, "1.2345", "1.2345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " at " + std::to_string(c.places));
        EXPECT_EQ(RoundUp(money(c.value), c.places), money(c.up));
        EXPECT_EQ(RoundDown(money(c.value), c.places), money(c.down));
    }
    EXPECT_EQ(vbErrorOf([] { RoundUp(money("1"), -1); }), 5);
    EXPECT_EQ(vbErrorOf([] { RoundDown(money("1"), -1); }), 5);
}

TEST(StatementRounding, DailyInterestIsCutDownNeverRoundedUp) {
    const struct {
        const char* loan;
        const char* rate;
        int places;
        const char* daily;
    } cases[] = {
        {"120,000.00", "6", 4, "19.726"},     {"120,000.00", "6", 2, "19.72"}, {"120,000.00", "6", 0, "19"},
        {"50,000.00", "1", 4, "1.3698"},      // 1.369863...: the nearest would be 1.3699
        {"100,000.00", "6.875", 4, "18.8356"}, // the rate's own decimals count, exactly
        {"1,000.00", "18.25", 4, ".5"},       {"0", "6", 4, "0"},
        {"120,000.00", "6", 9, "19.726"},     // a Currency holds four places
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loan) + " at " + c.rate + " to " + std::to_string(c.places));
        EXPECT_EQ(DailyInterest(money(c.loan), MoneyToDecimal(QString::fromLatin1(c.rate)), c.places), money(c.daily));
    }
    EXPECT_EQ(vbErrorOf([] { DailyInterest(money("1"), {6, 0}, -1); }), 5);
}

TEST(StatementRounding, HalvesAddUpAndTheFirstCarriesTheOddCent) {
    const struct {
        const char* value;
        const char* first;
        const char* second;
    } cases[] = {
        {"100.01", "50.01", "50.00"}, {".01", ".01", "0"},          {".03", ".02", ".01"},
        {"1,024.14", "512.07", "512.07"},  // exact: half of an exact cent amount
        {"0", "0", "0"},              {"-100.01", "-50.00", "-50.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Currency first, second;
        SplitInHalves(money(c.value), first, second);
        EXPECT_EQ(first, money(c.first));
        EXPECT_EQ(second, money(c.second));
        EXPECT_EQ(first + second, money(c.value));
    }
}

TEST(StatementRounding, CountDecimalsRewritesTheText) {
    const struct {
        const char* text;
        int decimals;
        const char* after;
    } cases[] = {
        {"7.0163", 4, "7.0163"}, {"7", 0, "7"},          {"$2,000.00", 0, "2000"}, {"", 0, "0"},
        {"0.125", 3, ".125"},    {"12.34565", 4, "12.3456"}, {"$1,234.50", 1, "1234.5"},
        {"(0.5)", 1, "-.5"},     {"abc", 0, "0"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(CountDecimals(text), c.decimals) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.after)) << c.text;
    }
}

}  // namespace
}  // namespace brindle::ledra
