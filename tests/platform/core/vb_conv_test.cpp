/*
 * Checks how brindle::vb turns text and doubles into numbers, Booleans and exact decimals, using
 * tables of inputs and expected results. Inputs that must be refused go through vbErrorOf, which
 * gives the error number to compare: 6 for a value out of range, 13 for text that does not convert
 * as a whole. Val, ValCurrency and ValRate take the number a text starts with and give zero when
 * there is none; CBool, CInt and CLng accept the whole text or raise. The tests share no state, so
 * their order does not matter.
 */
#include "platform/core/VbConv.h"
#include "CoreTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vb = brindle::vb;
using brindle::Currency;
using brindle::test::vbErrorOf;

TEST(CoreVbConv, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // Spaces, tabs and line feeds are skipped even between digits, but a carriage return ends the
    // number. An exponent without digits is dropped, so "1e" is 1. Hex that fits 16 bits is
    // signed: &HFFFF is 65535 - 65536 = -1, while a trailing & keeps it at 65535.
    const Case cases[] = {
        {"$12", 0},          {"1,234", 1},        {" 1 2 3", 123},     {"\t-4\n5", -45},
        {"12abc", 12},       {"", 0},             {"abc", 0},          {"-3.25", -3.25},
        {".5", 0.5},         {"+7", 7},           {"--1", 0},          {"1.2.3", 1.2},
        {"0.1", 0.1},        {"1\r2", 1},         {"007", 7},          {"-0", 0},
        {"1.5e2", 150},      {"1.5E+2", 150},     {"25e-1", 2.5},      {"2D3", 2000},
        {"2d-3", 0.002},     {"1e", 1},           {"1e+", 1},          {"1 e 2", 100},
        {"1e-400", 0},       {"12%", 12},         {"1.7976931348623157e308", 1.7976931348623157e308},
        {"&HFF", 255},       {"&hff", 255},       {"&HFFFF", -1},      {"&H8000", -32768},
        {"&HFFFF&", 65535},  {"&H10000", 65536},  {"&HFFFFFFFF", -1},  {"&H7FFFFFFF", 2147483647},
        {"&O17", 15},        {"&o177777", -1},    {"&O8", 0},          {"&H", 0},
        {"&HFFx", 255},      {"&12", 0},          {"-&H1", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::Val(QString::fromUtf8(c.text)), c.value) << c.text;
    // The table cannot show this, because -0.0 == 0.0 holds for doubles; only the sign bit tells
    // them apart.
    EXPECT_FALSE(std::signbit(vb::Val(QStringLiteral("-0"))));
    // Too large raises, though too small ("1e-400") quietly gives 0. Both the hex and the octal
    // text need 33 bits.
    for (const char* t : {"1e400", "&H100000000", "&O77777777777"})
        EXPECT_EQ(vbErrorOf([&] { vb::Val(QString(t)); }), 6) << t;
}

TEST(CoreVbConv, ValCurrencyIsDecimalExact) {
    struct Case {
        const char* text;
        std::int64_t raw;
    };
    // Raw counts ten-thousandths, and ties go to the even one: 0.00015 is 1.5 units and gives 2,
    // 0.00025 is 2.5 and also gives 2. A double holds neither tie exactly.
    const Case cases[] = {
        {"0.1", 1000},        {"1,234.56", 10000},  {"123.456789", 1234568}, {"-12.345", -123450},
        {"0.00005", 0},       {"0.00015", 2},       {"0.000151", 2},         {"0.00025", 2},
        {"1e-10", 0},         {"1.5e3", 15000000},  {"&HFF", 2550000},       {"$5", 0},
        {" 9 9 . 9 9", 999900},
        {"922337203685477.5807", Currency::MaxRaw}, {"-922337203685477.5807", Currency::MinRaw},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::ValCurrency(QString(c.text)).raw(), c.raw) << c.text;
    for (const char* t : {"922337203685477.5808", "1e16", "1e400"})
        EXPECT_EQ(vbErrorOf([&] { vb::ValCurrency(QString(t)); }), 6) << t;
}

TEST(CoreVbConv, ValRateKeepsTheDigitsExactly) {
    struct Case {
        const char* text;
        std::int64_t numerator;
        int power;
    };
    // The value is numerator / 10^power, without trailing zeros in the decimals. In
    // "123456789.1234567895" the 19th digit is a tie after an odd 9, so the decimals become
    // .123456790 and the last zero goes, leaving power 8.
    const Case cases[] = {
        {"0.0035", 35, 4},
        {"1E3", 1000, 0},
        {"-2.50x", -25, 1},
        {"$5", 0, 0},
        {"&H10", 16, 0},
        {"0.1234567890123456785", 123456789012345678, 18},  // 19 decimals: half to even
        {"0.1234567890123456775", 123456789012345678, 18},
        {"123456789.1234567895", 12345678912345679, 8},      // 19 digits: the 18th rounds up
        {"1e-19", 0, 0},
        {"6e-19", 1, 18},
        {"922337203685477.5807", 922337203685477581, 3},
    };
    for (const Case& c : cases) {
        const Currency::Rate r = vb::ValRate(QString(c.text));
        EXPECT_EQ(r.numerator, c.numerator) << c.text;
        EXPECT_EQ(r.powerOfTen, c.power) << c.text;
    }
    // Whole numbers have no decimals to give up, so these cannot fit; the second is 2^63, one
    // above the 64-bit maximum.
    for (const char* t : {"1E30", "9223372036854775808", "-1e19"})
        EXPECT_EQ(vbErrorOf([&] { vb::ValRate(QString(t)); }), 6) << t;
    // What it reads multiplies exactly.
    EXPECT_EQ(Currency::parse(u"150000").timesRate(vb::ValRate(QStringLiteral("0.0035")),
                                                   Currency::Rounding::FourPlacesHalfEven),
              Currency::parse(u"525"));
}

TEST(CoreVbConv, CBool) {
    struct Case {
        const char* text;
        bool value;
    };
    const Case cases[] = {
        {"True", true}, {"TRUE", true}, {"false", false}, {" tRuE\t", true}, {"1", true},  {"0", false},
        {"-1", true},   {"0.0", false}, {"2.5", true},    {"&H0", false},    {"1,000", true}, {" -0 ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::CBool(QString(c.text)), c.value) << c.text;
    // Commas must group thousands: "1,00" is refused where "1,000" converts.
    for (const char* t : {"", "yes", "T", "1x", "Truee", "True False", "1,00"})
        EXPECT_EQ(vbErrorOf([&] { vb::CBool(QString(t)); }), 13) << t;
}

TEST(CoreVbConv, CIntAndCLngRoundHalfToEvenWithinRange) {
    struct Case {
        double value;
        int cint;  // 0 with cintError set when it overflows
        bool cintOverflows;
        std::int64_t clng;
        bool clngOverflows;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The range applies after rounding: 32767.5 goes to the even 32768 and overflows CInt, while
    // -32768.5 goes to the even -32768 and fits.
    const Case cases[] = {
        {0.5, 0, false, 0, false},
        {1.5, 2, false, 2, false},
        {2.5, 2, false, 2, false},
        {-0.5, 0, false, 0, false},
        {-1.5, -2, false, -2, false},
        {-2.5, -2, false, -2, false},
        {2.4999999, 2, false, 2, false},
        {32767.4, 32767, false, 32767, false},
        {32767.5, 0, true, 32768, false},
        {-32768.5, -32768, false, -32768, false},
        {-32768.6, 0, true, -32769, false},
        {2147483647.4, 0, true, 2147483647, false},
        {2147483647.5, 0, true, 0, true},
        {-2147483648.5, 0, true, -2147483648LL, false},
        {-2147483648.6, 0, true, 0, true},
        {1e300, 0, true, 0, true},
        {nan, 0, true, 0, true},
        {-inf, 0, true, 0, true},
    };
    for (const Case& c : cases) {
        if (c.cintOverflows)
            EXPECT_EQ(vbErrorOf([&] { vb::CInt(c.value); }), 6) << c.value;
        else
            EXPECT_EQ(vb::CInt(c.value), c.cint) << c.value;
        if (c.clngOverflows)
            EXPECT_EQ(vbErrorOf([&] { vb::CLng(c.value); }), 6) << c.value;
        else
            EXPECT_EQ(vb::CLng(c.value), c.clng) << c.value;
    }
}

TEST(CoreVbConv, CIntAndCLngFromText) {
    struct Case {
        const char* text;
        int value;
    };
    const Case good[] = {
        {"2.5", 2}, {"3.5", 4}, {" 12 ", 12}, {"1,234", 1234}, {"-$5", -5}, {"&HFFFF", -1},
        {"1.5e1", 15}, {"-32768", -32768}, {"32767.49", 32767}, {".5", 0}, {"+1", 1},
    };
    for (const Case& c : good) {
        EXPECT_EQ(vb::CInt(QString(c.text)), c.value) << c.text;
        EXPECT_EQ(vb::CLng(QString(c.text)), c.value) << c.text;
    }
    // Val would read a number from the start of "12abc" or "1e"; here any leftover refuses the
    // whole text.
    for (const char* t : {"", "abc", "12abc", "1,23", "1 2", "$", "1e", "&H", "&HFFG", "(5)", "5-"}) {
        EXPECT_EQ(vbErrorOf([&] { vb::CInt(QString(t)); }), 13) << t;
        EXPECT_EQ(vbErrorOf([&] { vb::CLng(QString(t)); }), 13) << t;
    }
    // Well-formed text that is out of range raises 6, not 13.
    EXPECT_EQ(vbErrorOf([] { vb::CInt(QStringLiteral("32767.5")); }), 6);
    EXPECT_EQ(vb::CLng(QStringLiteral("32768")), 32768);
    EXPECT_EQ(vb::CLng(QStringLiteral("-2,147,483,648")), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(vbErrorOf([] { vb::CLng(QStringLiteral("2147483648")); }), 6);
    EXPECT_EQ(vb::CLng(QStringLiteral("&HFFFF&")), 65535);
}
