#include "platform/core/Currency.h"
#include "platform/core/VbConv.h"
#include "CoreTestUtil.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

using brindle::Currency;
using brindle::test::vbErrorOf;
using R = Currency::Rounding;

namespace {

template <class T>
concept MultipliesByDouble = requires(T c) { c * 1.5; };
template <class T>
concept DividesByDouble = requires(T c) { c.dividedBy(2.0, R::FourPlacesHalfEven); };

static_assert(!std::is_constructible_v<Currency, double>);
static_assert(!std::is_convertible_v<double, Currency>);
static_assert(!std::is_convertible_v<float, Currency>);
static_assert(!MultipliesByDouble<Currency>);
static_assert(!DividesByDouble<Currency>);

Currency raw(std::int64_t r) { return Currency::fromRaw(r); }

}  // namespace

TEST(CoreCurrency, CentsFormatting) {
    struct Case {
        std::int64_t raw;
        const char* shown;
        const char* plain;
    };
    const Case cases[] = {
        {12345600, "1,234.56", "1234.56"},
        {-5000, "-0.50", "-0.50"},
        {0, "0.00", "0.00"},
        {-40, "0.00", "0.00"},  // -0.004 rounds to zero: no minus sign
        {40, "0.00", "0.00"},
        {50, "0.01", "0.01"},   // halves away from zero
        {-50, "-0.01", "-0.01"},
        {49, "0.00", "0.00"},
        {-250, "-0.03", "-0.03"},
        {150, "0.02", "0.02"},
        {99999950, "10,000.00", "10000.00"},
        {9999999900, "999,999.99", "999999.99"},
        {10000000000, "1,000,000.00", "1000000.00"},
        {-1234567890000, "-123,456,789.00", "-123456789.00"},
        {Currency::MaxRaw, "922,337,203,685,477.58", "922337203685477.58"},
        {Currency::MinRaw, "-922,337,203,685,477.58", "-922337203685477.58"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(raw(c.raw).toString(), QString(c.shown)) << c.raw;
        EXPECT_EQ(raw(c.raw).toPlain(), QString(c.plain)) << c.raw;
    }
    EXPECT_EQ(raw(-50).cents(), -1);
    EXPECT_EQ(raw(12345650).roundedToCents(), raw(12345700));
}

TEST(CoreCurrency, ParsingUsText) {
    struct Case {
        const char* text;
        std::int64_t raw;
    };
    const Case good[] = {
        {"1,234.56", 12345600},  {"-12.5", -125000},     {"$1,234.56", 12345600},
        {"-$1.00", -10000},      {"$-1.00", -10000},     {"+3", 30000},
        {" \t7 ", 70000},        {".5", 5000},           {"5.", 50000},
        {"1234567.89", 12345678900},                     {"1,234,567", 12345670000},
        {"0", 0},                {"-0.00", 0},
        {"1.23455", 12346},      {"1.23445", 12344},     {"1.234451", 12345},  // beyond four places: half to even
        {"922337203685477.5807", Currency::MaxRaw},      {"-922,337,203,685,477.5807", Currency::MinRaw},
    };
    for (const Case& c : good) {
        EXPECT_EQ(Currency::parse(QString(c.text)).raw(), c.raw) << c.text;
        EXPECT_EQ(Currency::tryParse(QString(c.text)), raw(c.raw)) << c.text;
    }
    const char* bad[] = {"", " ", "abc", "12abc", "1,23", "12,34.5", "1234,567", ",123", "1,234,56", "1.2.3",
                         "(12.00)", "1e5", "--1", "+-1", "$", "-", ".", "1 000", "1,234.5,6", "$$1", "1$"};
    for (const char* t : bad) {
        EXPECT_EQ(vbErrorOf([&] { Currency::parse(QString(t)); }), 13) << t;
        EXPECT_FALSE(Currency::tryParse(QString(t)).has_value()) << t;
    }
    for (const char* t : {"922337203685477.5808", "-922337203685477.5808", "99999999999999999999999.00"}) {
        EXPECT_EQ(vbErrorOf([&] { Currency::parse(QString(t)); }), 6) << t;
        EXPECT_FALSE(Currency::tryParse(QString(t)).has_value()) << t;
    }
}

TEST(CoreCurrency, OverflowRaisesAndNeverWraps) {
    const Currency max = raw(Currency::MaxRaw);
    const Currency min = raw(Currency::MinRaw);
    const Currency tick = raw(1);
    EXPECT_EQ(vbErrorOf([&] { (void)(max + tick); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)(min - tick); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)(max * 2); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)(min * -1 * 2); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)(tick * (std::uint64_t(1) << 63)); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)max.timesRate(QStringLiteral("1.0001"), R::FourPlacesHalfEven); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)Currency::fromCents(Currency::MaxRaw / 100 + 1); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)Currency::fromRaw(std::numeric_limits<std::int64_t>::min()); }), 6);
    Currency c = max;
    EXPECT_EQ(vbErrorOf([&] { c += tick; }), 6);
    EXPECT_EQ(c, max);  // a failed sum leaves the value as it was
    EXPECT_EQ(-min, max);
    EXPECT_EQ(max - tick + tick, max);
}

TEST(CoreCurrency, ArithmeticAndComparison) {
    const Currency a = Currency::parse(u"1.25");
    EXPECT_EQ(a * 3, Currency::parse(u"3.75"));
    EXPECT_EQ(3 * a, a * 3);
    EXPECT_EQ(a + a - Currency::fromCents(50), Currency::fromCents(200));
    EXPECT_LT(Currency::fromCents(-1), Currency());
    EXPECT_GT(a, Currency::fromCents(124));
    EXPECT_TRUE(Currency().isZero());
}

TEST(CoreCurrency, ExactRateProductsRoundedOnce) {
    struct Case {
        const char* amount;
        const char* rate;
        R rounding;
        const char* expected;  // as parsed, four places
    };
    const Case cases[] = {
        // 123,456.78 x 0.0035 = 432.09873 exactly
        {"123,456.78", "0.0035", R::CentsHalfAwayFromZero, "432.10"},
        {"123,456.78", "0.0035", R::FourPlacesHalfEven, "432.0987"},
        {"123,456.78", "0.00350000", R::FourPlacesHalfEven, "432.0987"},
        // 2.01 x 0.5 = 1.005: a double product would show 1.00
        {"2.01", "0.5", R::CentsHalfAwayFromZero, "1.01"},
        {"-2.01", "0.5", R::CentsHalfAwayFromZero, "-1.01"},
        {"2.01", "-.5", R::CentsHalfAwayFromZero, "-1.01"},
        // Four places, halves to even
        {"0.0001", "0.5", R::FourPlacesHalfEven, "0"},
        {"0.0003", "0.5", R::FourPlacesHalfEven, "0.0002"},
        {"-0.0003", "0.5", R::FourPlacesHalfEven, "-0.0002"},
        {"0.0003", "0.5000001", R::FourPlacesHalfEven, "0.0002"},
        {"0.0001", "0.5000001", R::FourPlacesHalfEven, "0.0001"},
        {"250,000.00", "1", R::CentsHalfAwayFromZero, "250,000.00"},
        {"100.00", "0.000000000000000001", R::FourPlacesHalfEven, "0"},
    };
    for (const Case& c : cases) {
        const Currency amount = Currency::parse(QString(c.amount));
        EXPECT_EQ(amount.timesRate(QString(c.rate), c.rounding), Currency::parse(QString(c.expected)))
            << c.amount << " x " << c.rate;
    }
    const Currency amount = Currency::parse(u"123,456.78");
    EXPECT_EQ(amount.timesRate(35, 4, R::CentsHalfAwayFromZero), Currency::parse(u"432.10"));
    EXPECT_EQ(amount.timesRate(35, 4, R::FourPlacesHalfEven).raw(), 4320987);
    EXPECT_EQ(vbErrorOf([&] { amount.timesRate(1, 19, R::FourPlacesHalfEven); }), 5);
    EXPECT_EQ(vbErrorOf([&] { amount.timesRate(1, -1, R::FourPlacesHalfEven); }), 5);
    for (const char* t : {"", "abc", "1,5", "0.5%", "1e-3", ".", "--1"})
        EXPECT_EQ(vbErrorOf([&] { amount.timesRate(QString(t), R::FourPlacesHalfEven); }), 13) << t;
}

TEST(CoreCurrency, DivisionRoundedAsAsked) {
    struct Case {
        const char* amount;
        std::int64_t divisor;
        R rounding;
        std::int64_t raw;
    };
    const Case cases[] = {
        {"100.00", 3, R::CentsHalfAwayFromZero, 333300},
        {"100.00", 3, R::FourPlacesHalfEven, 333333},
        {"200.00", 3, R::FourPlacesHalfEven, 666667},
        {"0.05", 2, R::CentsHalfAwayFromZero, 300},
        {"-0.05", 2, R::CentsHalfAwayFromZero, -300},
        {"0.05", -2, R::CentsHalfAwayFromZero, -300},
        {"0.05", 2, R::FourPlacesHalfEven, 250},
        {"0.0005", 2, R::FourPlacesHalfEven, 2},
        {"0.0007", 2, R::FourPlacesHalfEven, 4},
        {"-0.0007", 2, R::FourPlacesHalfEven, -4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::parse(QString(c.amount)).dividedBy(c.divisor, c.rounding).raw(), c.raw)
            << c.amount << " / " << c.divisor;
    EXPECT_EQ(vbErrorOf([] { Currency::fromCents(1).dividedBy(0, R::FourPlacesHalfEven); }), 11);
}

TEST(CoreCurrency, UsFormWhateverTheLocale) {
    const QLocale before;
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Not every machine has a German C locale; Qt's default locale changes anyway.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(Currency::parse(u"1,234.56").raw(), 12345600);
    EXPECT_EQ(Currency::parse(u"1,234.56").toString(), "1,234.56");
    EXPECT_EQ(brindle::vb::Val(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(brindle::vb::CInt(QStringLiteral("1,234")), 1234);
    QLocale::setDefault(before);
    std::setlocale(LC_ALL, cBefore.c_str());
}
