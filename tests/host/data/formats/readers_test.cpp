// The readers of typed numbers: the leading number, the number test, text to
// money and the zero test, under a US and a German locale. Amounts are read
// in the US form whatever the locale.
#include "host/data/Formats.h"
#include "support/LocaleGuard.h"
#include "platform/core/VbError.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace brindle;
using namespace brindle::formats;

struct ReaderCase {
    const char* text;
    double leading;       // LeadingNumber
    bool number;          // ItsANumber
    const char* ttn;      // TTN, as Currency text
    bool zero;            // IsItZero
};

const ReaderCase kReaders[] = {
    {"33d3", 33000, true, "33000", false},
    {"&H1F", 31, false, "31", false},
    {" 1 2.5", 12.5, false, "12.5", false},
    {"1,234", 1, true, "1234", false},
    {"1,2,3", 1, true, "123", false},
    {"1.234,50", 1.234, true, "1.2345", false},  // a German amount is not read as one
    {"$1,234.50", 0, false, "1234.5", false},
    {"(1,234.50)", 0, false, "-1234.5", false},
    {"-1,234.50", -1, true, "-1234.5", false},
    {"(5", 0, false, "0", false},
    {"5-", 5, false, "5", false},
    {"-0-", 0, false, "0", true},
    {"-0.00", 0, true, "0", true},
    {".00", 0, true, "0", true},
    {"0x", 0, false, "0", false},
    {"", 0, false, "0", false},
    {"   ", 0, false, "0", false},
    {"abc", 0, false, "0", false},
    {"1e999", 0, false, nullptr, false},  // leading number overflows: TTN raises
};

class FormatsReaders : public ::testing::TestWithParam<test::LocaleCase> {};

TEST_P(FormatsReaders, ReadTheUsFormUnderEveryLocale) {
    test::LocaleGuard guard(GetParam());
    for (const ReaderCase& c : kReaders) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        if (c.ttn) {
            EXPECT_DOUBLE_EQ(LeadingNumber(text), c.leading);
            EXPECT_EQ(TTN(text), Currency::parse(QString::fromLatin1(c.ttn)));
        } else {
            EXPECT_THROW(LeadingNumber(text), VbError);
            EXPECT_THROW(TTN(text), VbError);
        }
        EXPECT_EQ(ItsANumber(text), c.number);
        EXPECT_EQ(IsItZero(text), c.zero);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, FormatsReaders, ::testing::ValuesIn(test::kLocales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatsReadersOfVariants, NumbersAndEmptyValues) {
    EXPECT_TRUE(ItsANumber(QVariant(12.5)));
    EXPECT_TRUE(ItsANumber(QVariant::fromValue(Currency::parse(u"-3.25"))));
    EXPECT_FALSE(ItsANumber(QVariant()));
    // A Currency keeps its four decimals on the way through text.
    EXPECT_EQ(TTN(QVariant::fromValue(Currency::parse(u"-1.2345"))), Currency::parse(u"-1.2345"));
    EXPECT_EQ(TTN(QVariant(1234.5)), Currency::parse(u"1234.5"));
    EXPECT_DOUBLE_EQ(TTN_Variant(QStringLiteral("(1,234.50)")), -1234.5);
    EXPECT_DOUBLE_EQ(TTN_Variant(QStringLiteral("5-")), 5.0);
}

}  // namespace
