/*
 * Checks fixed-point money held as a 64-bit count of ten-thousandths: its texts, parsing,
 * arithmetic, rounding and range. Most tests walk a table of cases, build the amount with raw() or
 * Currency::parse, and compare the result exactly, with no tolerance. Failures are read through
 * vbErrorOf as VB numbers: 5 for an argument the call does not accept, 6 for overflow, 11 for a
 * zero divisor, 13 for unreadable text. Compile-time checks keep double out of the type
 * altogether. The tests share no state, but the last one changes process-wide locales and has to
 * put them back.
 */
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

// A requires-expression turns code that does not compile into false, so the absence of an overload
// can be asserted without breaking the build. It has to depend on a template parameter: written
// directly on Currency, the invalid expression would be a hard error.
template <class T>
concept MultipliesByDouble = requires(T c) { c * 1.5; };
template <class T>
concept DividesByDouble = requires(T c) { c.dividedBy(2.0, R::FourPlacesHalfEven); };
template <class T>
concept DividesByDoubleAtPlaces = requires(T c) { c.dividedBy(2.0, R::Up, 2); };
template <class T>
concept TimesDoubleRateAtPlaces = requires(T c) { c.timesRate(0.5, 0, R::Up, 2); };

// is_constructible covers explicit construction as well, while is_convertible covers implicit
// conversion alone. Both stay false so that a binary fraction cannot enter an amount unnoticed.
static_assert(!std::is_constructible_v<Currency, double>);
static_assert(!std::is_convertible_v<double, Currency>);
static_assert(!std::is_convertible_v<float, Currency>);
// An ordinary integer parameter would accept 1.5 by implicit conversion and cut it to 1. These
// expressions must therefore be rejected outright, which an added integer overload could easily
// undo.
static_assert(!MultipliesByDouble<Currency>);
static_assert(!DividesByDouble<Currency>);
static_assert(!DividesByDoubleAtPlaces<Currency>);
static_assert(!TimesDoubleRateAtPlaces<Currency>);

// The argument counts ten-thousandths: raw(12345600) is 1,234.56 and raw(1) the smallest step,
// 0.0001. It goes through fromRaw and so is subject to its range check.
Currency raw(std::int64_t r) { return Currency::fromRaw(r); }

}  // namespace

TEST(CoreCurrency, CentsFormatting) {
    struct Case {
        std::int64_t raw;
        const char* shown;
        const char* plain;
    };
    // One cent is 100 raw units, and what is left below a cent decides the rounding. For -250 that
    // is 2.5 cents, giving -0.03; for MaxRaw the last two digits are 07, so the text ends in .58
    // without a carry. The two text columns differ only in the thousands separators.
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
    // cents() returns a plain count of cents, whereas roundedToCents() stays a Currency in
    // ten-thousandths. 12345650 is 123456.5 cents, so it becomes 123457 cents, which is raw
    // 12345700.
    EXPECT_EQ(raw(-50).cents(), -1);
    EXPECT_EQ(raw(12345650).roundedToCents(), raw(12345700));
}

TEST(CoreCurrency, CentsHalfEvenAgainstHalfAway) {
    struct Case {
        std::int64_t raw;
        std::int64_t halfEven;
        std::int64_t halfAway;
    };
    // The two roundings part only on an exact half with an even cent below it: 1250 is 12.5 cents
    // and gives 12 or 13, but 1350 is 13.5 and gives 14 both ways. One unit off the half, as in
    // 1251 or 1249, they agree again.
    const Case cases[] = {
        {1250, 12, 13},     // 0.125
        {1350, 14, 14},     // 0.135
        {-1250, -12, -13},  // -0.125
        {-1350, -14, -14},
        {1251, 13, 13},  // past the half
        {1249, 12, 12},
        {214748364800, 2147483648, 2147483648},  // 21,474,836.48: beyond 32 bits
        {Currency::MaxRaw, Currency::MaxRaw / 100, Currency::MaxRaw / 100},
        {Currency::MinRaw, -(Currency::MaxRaw / 100), -(Currency::MaxRaw / 100)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(raw(c.raw).centsHalfEven(), c.halfEven) << c.raw;
        EXPECT_EQ(raw(c.raw).cents(), c.halfAway) << c.raw;
    }
}

TEST(CoreCurrency, ParsingUsText) {
    struct Case {
        const char* text;
        std::int64_t raw;
    };
    // The sign may stand before or after the dollar sign, and blanks around the number are
    // skipped. Digits past the fourth place are judged together: 1.23445 is 12344.5 units and goes
    // to the even 12344, while 1.234451 lies just past the half and goes to 12345.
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
        // tryParse returns an optional, and comparing it with a Currency is true only when it
        // holds a value, so this line checks success and amount at once.
        EXPECT_EQ(Currency::tryParse(QString(c.text)), raw(c.raw)) << c.text;
    }
    // Commas are optional, but once used they must split the whole part properly: one to three
    // digits first, then exactly three in each group, none after the point. Parentheses,
    // exponents, doubled signs and a trailing dollar sign are refused as well.
    const char* bad[] = {"", " ", "abc", "12abc", "1,23", "12,34.5", "1234,567", ",123", "1,234,56", "1.2.3",
                         "(12.00)", "1e5", "--1", "+-1", "$", "-", ".", "1 000", "1,234.5,6", "$$1", "1$"};
    for (const char* t : bad) {
        EXPECT_EQ(vbErrorOf([&] { Currency::parse(QString(t)); }), 13) << t;
        EXPECT_FALSE(Currency::tryParse(QString(t)).has_value()) << t;
    }
    // The first two lie a single unit outside the range, at raw 9223372036854775808 and its
    // negative. Well-formed text that is too large raises 6 instead of 13; tryParse makes no such
    // distinction and is empty for both.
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
    // min * -1 is exactly max and succeeds, because the range is symmetric. The overflow comes
    // from the doubling after it.
    EXPECT_EQ(vbErrorOf([&] { (void)(min * -1 * 2); }), 6);
    // 2 to the 63rd is one more than MaxRaw. Taken as a signed 64-bit number the factor would turn
    // negative, so unsigned factors need a range check of their own.
    EXPECT_EQ(vbErrorOf([&] { (void)(tick * (std::uint64_t(1) << 63)); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)max.timesRate(QStringLiteral("1.0001"), R::FourPlacesHalfEven); }), 6);
    // MaxRaw / 100 is the last whole cent in range. One cent more, times 100, ends in ...5900
    // where the limit ends in ...5807.
    EXPECT_EQ(vbErrorOf([&] { (void)Currency::fromCents(Currency::MaxRaw / 100 + 1); }), 6);
    // The lowest 64-bit value is shut out of the range. That is what lets negation work for every
    // amount, since that value has no positive counterpart.
    EXPECT_EQ(vbErrorOf([&] { (void)Currency::fromRaw(std::numeric_limits<std::int64_t>::min()); }), 6);
    Currency c = max;
    EXPECT_EQ(vbErrorOf([&] { c += tick; }), 6);
    EXPECT_EQ(c, max);  // a failed sum leaves the value as it was
    EXPECT_EQ(-min, max);
    // Evaluated from the left, the sum steps down before it steps up. Adding the tick first would
    // raise 6, as intermediate results are checked too.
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
    // In the four-place rows the amount is a few units of 0.0001. 3 units x 0.5 is 1.5 and goes to
    // the even 2; 1 unit x 0.5 is 0.5 and goes to 0, but with 0.5000001 it is past the half and
    // gives 1. The last row uses a rate with 18 decimal places, the most that is accepted.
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
    // This form takes the rate as an integer and its number of decimal places: 35 with 4 is
    // 0.0035. The places must lie between 0 and 18, hence error 5 for 19 and -1 below.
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
    // The last column is in ten-thousandths even where the result is rounded to cents, so 33.33
    // appears as 333300. 0.05 / 2 is 2.5 cents and moves away from zero to 3, whichever operand
    // carries the minus; 0.0005 / 2 is 2.5 units and goes to the even 2.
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

TEST(CoreCurrency, DirectedRoundingOfTheValue) {
    struct Case {
        const char* value;
        int places;
        const char* up;
        const char* down;
    };
    // Up means towards plus infinity and Down towards minus infinity, not away from and towards
    // zero: -2.5 gives -2 and -3. At -20 places the step is 10 to the 20th, so 1 goes down to 0
    // but has no upper neighbour in range. The smallest int as places must behave the same way,
    // although it cannot be negated.
    const Case cases[] = {
        {"3", 0, "3", "3"},           {"3", 2, "3", "3"},           {"3", 4, "3", "3"},
        {"3.0001", 0, "4", "3"},      {"3.0001", 2, "3.01", "3"},   {"3.0001", 4, "3.0001", "3.0001"},
        {"-2.5", 0, "-2", "-3"},      {"-2.5", 2, "-2.5", "-2.5"},  {"-2.5", 4, "-2.5", "-2.5"},
        // Exactly on a cent: a scaling in binary floating point would move it.
        {".07", 0, "1", "0"},         {".07", 2, ".07", ".07"},     {".07", 4, ".07", ".07"},
        {"-3.0001", 2, "-3", "-3.01"}, {"0", 0, "0", "0"},
        // Four places and more leave a Currency as it is; below 0, tens.
        {"1.2345", 6, "1.2345", "1.2345"}, {"15", -1, "20", "10"},  {"-15", -1, "-10", "-20"},
        {"1", -20, "", "0"},          {"-1", -20, "0", ""},  // "" = beyond the range
        {"1", std::numeric_limits<int>::min(), "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " at " + std::to_string(c.places));
        const Currency v = Currency::parse(QString(c.value));
        for (const auto& [dir, expected] : {std::pair{R::Up, c.up}, std::pair{R::Down, c.down}}) {
            // An empty text is tested by its first character and selects the overflow check;
            // parsing it would raise 13 instead.
            if (*expected)
                EXPECT_EQ(v.rounded(dir, c.places), Currency::parse(QString(expected)));
            else
                EXPECT_EQ(vbErrorOf([&] { v.rounded(dir, c.places); }), 6);
        }
    }
    // The next whole number above MaxRaw, and the next cent below MinRaw, are already out of
    // range. Rounding MaxRaw down stays inside it.
    EXPECT_EQ(vbErrorOf([] { raw(Currency::MaxRaw).rounded(R::Up, 0); }), 6);
    EXPECT_EQ(vbErrorOf([] { raw(Currency::MinRaw).rounded(R::Down, 2); }), 6);
    EXPECT_EQ(raw(Currency::MaxRaw).rounded(R::Down, 0), Currency::parse(u"922337203685477"));
    // Only Up and Down round at a number of places; they need their places.
    EXPECT_EQ(vbErrorOf([] { raw(1).rounded(R::FourPlacesHalfEven, 2); }), 5);
    EXPECT_EQ(vbErrorOf([] { raw(1).rounded(R::CentsHalfAwayFromZero, 2); }), 5);
    EXPECT_EQ(vbErrorOf([] { raw(1).timesRate(u"0.5", R::Up); }), 5);
    EXPECT_EQ(vbErrorOf([] { raw(1).dividedBy(2, R::Down); }), 5);
    EXPECT_EQ(vbErrorOf([] { raw(1).dividedBy(2, R::FourPlacesHalfEven, 2); }), 5);
}

TEST(CoreCurrency, DirectedRoundingOfExactProductsAndQuotients) {
    const Currency tick = raw(1);
    // 0.0001 x 100.49 = 0.010049: rounded from the exact product, not from
    // the product held in four places (0.0100).
    EXPECT_EQ(tick.timesRate(u"100.49", R::Up, 2), Currency::parse(u".02"));
    EXPECT_EQ(tick.timesRate(u"100.49", R::Down, 2), Currency::parse(u".01"));
    EXPECT_EQ(tick.timesRate(u"100.49", R::Down, 1), Currency());
    EXPECT_EQ(tick.timesRate(Currency::Rate{10049, 2}, R::Up, 2), Currency::parse(u".02"));
    // In units of 0.0001 the product is 100.49, so four places give 101 upwards and 100 downwards.
    EXPECT_EQ(tick.timesRate(10049, 2, R::Up, 4), raw(101));
    EXPECT_EQ(tick.timesRate(10049, 2, R::Down, 6), raw(100));  // a result has four places
    EXPECT_EQ(Currency::parse(u"-1").timesRate(u"0.001", R::Up, 2), Currency());
    EXPECT_EQ(Currency::parse(u"-1").timesRate(u"0.001", R::Down, 2), Currency::parse(u"-.01"));
    // 1,501 units at 0.0035 = 5.2535, up to the cent.
    EXPECT_EQ(Currency::parse(u"1501").timesRate(u"0.0035", R::Up, 2), Currency::parse(u"5.26"));
    // 50,000 / 36,500 = 1.369863...: floored 1.3698, where the nearest is 1.3699.
    const Currency loan = Currency::parse(u"50,000");
    EXPECT_EQ(loan.dividedBy(36500, R::Down, 4), Currency::parse(u"1.3698"));
    EXPECT_EQ(loan.dividedBy(36500, R::FourPlacesHalfEven), Currency::parse(u"1.3699"));
    // Down follows the signed quotient: -1.369863... goes to -1.3699, one unit further from zero
    // than the positive case.
    EXPECT_EQ(loan.dividedBy(-36500, R::Down, 4), Currency::parse(u"-1.3699"));
    // A yearly rate over 36,500 days, exact to the end: 120,000 x 6 / 36,500
    // = 19.726027..., floored; the product is never first held in four places.
    const Currency::Rate six{6, 0};
    EXPECT_EQ(loan.timesRateOver({1, 0}, 36500, R::Down, 4), Currency::parse(u"1.3698"));
    EXPECT_EQ(Currency::parse(u"120,000").timesRateOver(six, 36500, R::Down, 4), Currency::parse(u"19.726"));
    EXPECT_EQ(Currency::parse(u"120,000").timesRateOver(six, 36500, R::Down, 2), Currency::parse(u"19.72"));
    EXPECT_EQ(Currency::parse(u"120,000").timesRateOver(six, 36500, R::Up, 0), Currency::parse(u"20"));
    EXPECT_EQ(tick.timesRateOver({36501, 0}, 36500, R::Up, 4), raw(2));  // 1.00003 ticks
    EXPECT_EQ(tick.timesRateOver({-36501, 0}, 36500, R::Down, 4), raw(-2));
    // The widest operands stay within the arithmetic: MaxRaw x 9.22... / -MaxRaw.
    EXPECT_EQ(raw(Currency::MaxRaw).timesRateOver({Currency::MaxRaw, 18}, -Currency::MaxRaw, R::Down, 4), raw(-10));
    // The amount cancels against the divisor and leaves -9.22... units, between -10 and -9. The
    // product before division is near 8.5 x 10^37, so it needs about 126 bits.
    EXPECT_EQ(raw(Currency::MaxRaw).timesRateOver({Currency::MaxRaw, 18}, -Currency::MaxRaw, R::Up, 4), raw(-9));
    EXPECT_EQ(vbErrorOf([&] { loan.timesRateOver(six, 0, R::Down, 4); }), 11);
    EXPECT_EQ(vbErrorOf([&] { loan.timesRateOver({1, 19}, 1, R::Down, 4); }), 5);
    EXPECT_EQ(vbErrorOf([&] { loan.timesRateOver(six, 1, R::FourPlacesHalfEven, 4); }), 5);
    // A percent of an amount, one exact product rounded once: 120,100.50 at
    // 3 % is 3,603.015 exactly (3,603.01499... in binary floating point).
    const Currency price = Currency::parse(u"120,100.50");
    EXPECT_EQ(price.timesRateOver({3, 0}, 100, R::CentsHalfAwayFromZero), Currency::parse(u"3,603.02"));
    EXPECT_EQ((-price).timesRateOver({3, 0}, 100, R::CentsHalfAwayFromZero), Currency::parse(u"-3,603.02"));
    EXPECT_EQ(price.timesRateOver({3, 0}, 100, R::FourPlacesHalfEven), Currency::parse(u"3,603.015"));
    EXPECT_EQ(Currency::parse(u"123,456.78").timesRateOver({325, 2}, 100, R::CentsHalfAwayFromZero),
              Currency::parse(u"4,012.35"));  // 4,012.34535
    EXPECT_EQ(raw(Currency::MaxRaw).timesRateOver({Currency::MaxRaw, 18}, 100, R::CentsHalfAwayFromZero),
              Currency::parse(u"85,070,591,730,234.62"));
    EXPECT_EQ(vbErrorOf([&] { price.timesRateOver(six, 0, R::CentsHalfAwayFromZero); }), 11);
    EXPECT_EQ(vbErrorOf([&] { price.timesRateOver(six, 100, R::Up); }), 5);
    // Without a places argument a divisor of 2 to the 60th is refused with 5, though the directed
    // form above takes one as large as MaxRaw. The limit belongs to this form of the call.
    EXPECT_EQ(vbErrorOf([&] { price.timesRateOver(six, std::int64_t{1} << 60, R::CentsHalfAwayFromZero); }), 5);
    EXPECT_EQ(vbErrorOf([&] { raw(Currency::MaxRaw).timesRateOver({1000, 0}, 100, R::CentsHalfAwayFromZero); }), 6);
    EXPECT_EQ(Currency::parse(u"1,024.14").dividedBy(2, R::Up, 2), Currency::parse(u"512.07"));
    EXPECT_EQ(Currency::parse(u"0.01").dividedBy(3, R::Up, 2), Currency::parse(u"0.01"));
    EXPECT_EQ(vbErrorOf([&] { loan.dividedBy(0, R::Up, 2); }), 11);
    EXPECT_EQ(vbErrorOf([&] { loan.timesRate(1, 19, R::Up, 2); }), 5);
    EXPECT_EQ(vbErrorOf([&] { loan.timesRate(u"abc", R::Up, 2); }), 13);
    // The product passes the limit by far more than the part rounding down could remove, so the
    // direction does not save it.
    EXPECT_EQ(vbErrorOf([] { raw(Currency::MaxRaw).timesRate(u"1.00001", R::Down, 4); }), 6);
}

TEST(CoreCurrency, QuotientCeilingCountsStartedUnitsWhole) {
    struct Case {
        const char* amount;
        const char* unit;
        const char* units;
    };
    // The result is a whole number held as a Currency, rounded towards plus infinity: -150.5 / 100
    // is -1.505 and gives -1, not -2. However small the amount, a started unit counts, so 0.0001
    // over 1000000 is 1.
    const Case cases[] = {
        {"150,000.00", "100", "1500"}, {"150,000.01", "100", "1501"}, {"150,050", "100", "1501"},
        {"0.07", "0.01", "7"},  // exact: a binary quotient is a hair above 7
        {"1.10", "0.10", "11"},        {"0", "100", "0"},              {"-150.5", "100", "-1"},
        {"150.5", "-100", "-1"},       {"123,456.78", "1", "123457"},  {"0.0001", "1000000", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::parse(QString(c.amount)).quotientCeiling(Currency::parse(QString(c.unit))),
                  Currency::parse(QString(c.units)))
            << c.amount << " / " << c.unit;
    EXPECT_EQ(vbErrorOf([] { Currency::fromCents(1).quotientCeiling(Currency()); }), 11);
    // The quotient is MaxRaw whole units, which would need 10,000 times that in raw form.
    EXPECT_EQ(vbErrorOf([] { raw(Currency::MaxRaw).quotientCeiling(raw(1)); }), 6);
}

TEST(CoreCurrency, NumberTextIsThePlainValue) {
    // All four places are kept but trailing zeros go, along with a bare point: 12000000 gives
    // 1200. The value is not rounded to cents, so -1 shows as -0.0001.
    const std::pair<std::int64_t, const char*> cases[] = {
        {1001358016, "100135.8016"}, {12000000, "1200"}, {5000, "0.5"},     {-30000, "-3"},
        {0, "0"},                    {-1, "-0.0001"},    {10000500, "1000.05"},
        {Currency::MaxRaw, "922337203685477.5807"},      {Currency::MinRaw, "-922337203685477.5807"},
    };
    for (const auto& [r, text] : cases) EXPECT_EQ(raw(r).toNumberText(), QString(text)) << r;
}

TEST(CoreCurrency, UsFormWhateverTheLocale) {
    const QLocale before;
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied before the locale changes.
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Not every machine has a German C locale; Qt's default locale changes anyway.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(Currency::parse(u"1,234.56").raw(), 12345600);
    EXPECT_EQ(Currency::parse(u"1,234.56").toString(), "1,234.56");
    // In German form the comma is the decimal sign and the point groups digits. A conversion that
    // followed the C locale would stop at the point here and return 1.
    EXPECT_EQ(brindle::vb::Val(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(brindle::vb::CInt(QStringLiteral("1,234")), 1234);
    // Both settings are process-wide and would carry over into tests run later. The checks above
    // use EXPECT, which goes on after a failure, so a mismatch still reaches the restore.
    QLocale::setDefault(before);
    std::setlocale(LC_ALL, cBefore.c_str());
}
