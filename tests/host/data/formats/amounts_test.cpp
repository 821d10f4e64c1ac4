// Amount formatting: the entry check of amount fields, the formatting when
// a field is left, FormatCurrency, RoundUp and the masked-date helpers.
#include "host/data/Formats.h"
#include "support/LocaleGuard.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace brindle;
using namespace brindle::formats;

// Set as the application title by the fixture, so an amount box is shown to take its title from
// there. The failure box alone is expected under "Error" instead.
const QString kTitle = QStringLiteral("Brindle Title");
const QString kTwoDecimals = QStringLiteral("Your number cannot have two decimals, please re-enter!");
const QString kTooLarge = QStringLiteral("Your number cannot be greater than 999,999,999.99");
// Differs from kTooLarge in the first letter only. Prompts are compared exactly, and
// FormatIfNumberDollarSign is expected to use this spelling while the other two formatters use the
// capital one.
const QString kTooLargeLower = QStringLiteral("your number cannot be greater than 999,999,999.99");

// The marker %1 stands twice in the text and one arg() call fills both places. With "Type
// mismatch", 13 and 5 the end reads "Error: Type mismatch No.: 13 Type mismatch Line: 5".
QString numberFormatFailure(const QString& description, int number, int step) {
    return QStringLiteral("The program has detected a possible error in the field you were editing [NumberFormat]. "
                          "Please try again. If the problem persists, please reinstall this program. Error: %1 No.: %2 %1 "
                          "Line: %3")
        .arg(description)
        .arg(number)
        .arg(step);
}

// The one box a call showed ("" when none), checked for its style and title.
QString onlyBox(int style, const QString& title) {
    // The expectations below do not stop the test, so with several boxes the count is reported and
    // the first prompt is still returned. With no box, style and title go unchecked, and the
    // caller's comparison with the expected prompt decides.
    const QList<UiCall> boxes = test::scriptedUi().boxes();
    if (boxes.isEmpty()) return QString();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].style, style);
    EXPECT_EQ(boxes[0].title, title);
    return boxes[0].prompt;
}

// The application title outlives a single test, so the fixture reads the old one before replacing
// it and puts it back afterwards. Tests that expect kTitle on a box need this fixture.
class FormatsAmountTest : public test::UiTest {
protected:
    void SetUp() override {
        test::UiTest::SetUp();
        m_savedTitle = applicationTitle();
        setApplicationTitle(kTitle);
    }
    void TearDown() override { setApplicationTitle(m_savedTitle); }

private:
    QString m_savedTitle;
};

// One typed value through the three formatters of amount fields.
struct FormatCase {
    // A variant, so that a row can hold a double as well as typed text. MyNumberFormat gets it as
    // it is; the other two formatters get its toString(), which turns 1234.5 into "1234.5".
    QVariant entry;
    // MyNumberFormat with the default digits and limit; result "" = refused.
    const char* myResult;
    // MyNumberFormat writes to its argument: "1,234.5" loses its comma and becomes "1234.5", even
    // a refused "-5,000,000,000" does, and both "-" and the empty text become 0.
    QVariant myEntryAfter;
    QString myBox;
    // FormatIfNumber2 on the field text: the field afterwards, its result
    // ("" = refused), Cancel and IsNumber.
    const char* fieldAfter;
    // Text that is no amount is handed back rather than refused: "abc" gives "abc" with Cancel
    // false and no box. An empty field also gives "", so fieldCancel is needed to tell it from a
    // refusal.
    const char* fieldResult;
    bool fieldCancel;
    // False for more than plain text: a zero typed with a minus turns into the marker "-0-", which
    // does not count as a number, and neither does an amount over the limit.
    bool fieldIsNumber;
    QString fieldBox;
    // FormatIfNumberDollarSign: result ("" = refused) and its box.
    const char* dollarResult;
    QString dollarBox;
};

// A null string, which compares equal to what onlyBox returns when nothing was shown.
const QString kNoBox;

class FormatsTable : public FormatsAmountTest, public ::testing::WithParamInterface<test::LocaleCase> {};

// The expected texts are the same for each locale: comma for thousands, point for decimals, no
// zero before the point. A negative that rounds to nothing loses its sign, so "-0.001" gives
// ".00", and the dollar sign goes before the minus, as in "$-.50".
TEST_P(FormatsTable, TypedAmountsUnderEveryLocale) {
    test::LocaleGuard guard(GetParam());
    const FormatCase cases[] = {
        {1234.5, "1,234.50", "1234.5", kNoBox, "1,234.50", "1,234.50", false, true, kNoBox, "$1,234.50", kNoBox},
        {"1,234.5", "1,234.50", "1234.5", kNoBox, "1,234.50", "1,234.50", false, true, kNoBox, "$1,234.50", kNoBox},
        {0.5, ".50", "0.5", kNoBox, ".50", ".50", false, true, kNoBox, "$.50", kNoBox},
        {-0.5, "-.50", "-0.5", kNoBox, "-.50", "-.50", false, true, kNoBox, "$-.50", kNoBox},
        {"-0.001", ".00", "-0.001", kNoBox, ".00", ".00", false, true, kNoBox, "$.00", kNoBox},
        {"-0", ".00", "-0", kNoBox, "-0-", "-0-", false, false, kNoBox, "$.00", kNoBox},
        {"-0.00", ".00", "-0.00", kNoBox, "-0-", "-0-", false, false, kNoBox, "$.00", kNoBox},
        {"-0-", "", "-0-", numberFormatFailure("Type mismatch", 13, 5), "-0-", "-0-", false, false, kNoBox, "-0-", kNoBox},
        {"-", ".00", 0, kNoBox, "-", "-", false, false, kNoBox, "-", kNoBox},
        {"", ".00", 0, kNoBox, "", "", false, false, kNoBox, "", kNoBox},
        {"1.2.3", "", "1.2.3", kTwoDecimals, "1.2.3", "1.2.3", false, false, kNoBox, "1.2.3", kNoBox},
        {"abc", "", "abc", numberFormatFailure("Type mismatch", 13, 5), "abc", "abc", false, false, kNoBox, "abc", kNoBox},
        {"999,999,999.99", "999,999,999.99", "999999999.99", kNoBox, "999,999,999.99", "999,999,999.99", false, true,
         kNoBox, "$999,999,999.99", kNoBox},
        {"1000000000", "", "1000000000", kTooLarge, "1000000000", "", true, false, kTooLarge, "", kTooLargeLower},
        // Rounds to 1,000,000,000.00, which the limit refuses.
        {"999999999.995", "", "999999999.995", kTooLarge, "999999999.995", "", true, false, kTooLarge, "", kTooLargeLower},
        // The limit holds as far below zero as above it.
        {"-5,000,000,000", "", "-5000000000", kTooLarge, "-5,000,000,000", "", true, false, kTooLarge, "", kTooLargeLower},
        {"-1000000000", "", "-1000000000", kTooLarge, "-1000000000", "", true, false, kTooLarge, "", kTooLargeLower},
        {"-999,999,999.99", "-999,999,999.99", "-999999999.99", kNoBox, "-999,999,999.99", "-999,999,999.99", false,
         true, kNoBox, "$-999,999,999.99", kNoBox},
        // Halves go away from zero on the typed digits, never a double's.
        {"1.005", "1.01", "1.005", kNoBox, "1.01", "1.01", false, true, kNoBox, "$1.01", kNoBox},
        {1.005, "1.01", "1.005", kNoBox, "1.01", "1.01", false, true, kNoBox, "$1.01", kNoBox},
        {"-2.675", "-2.68", "-2.675", kNoBox, "-2.68", "-2.68", false, true, kNoBox, "$-2.68", kNoBox},
        {"1,234.567", "1,234.57", "1234.567", kNoBox, "1,234.57", "1,234.57", false, true, kNoBox, "$1,234.57", kNoBox},
        {"1e20", "", "1e20", kTooLarge, "1e20", "", true, false, kTooLarge, "", kTooLargeLower},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.entry.toString().toStdString());

        // The recorder keeps boxes from earlier calls. Without clearing it before each of the
        // three formatters, onlyBox would count the boxes of the previous one too.
        test::scriptedUi().clear();
        QVariant entry = c.entry;
        bool cancel = false;
        const QVariant r = MyNumberFormat(entry, cancel);
        // Looks at the first character, so "" takes the other branch. A refusal has to be an
        // invalid variant there; a valid variant holding an empty string would fail.
        if (*c.myResult) {
            EXPECT_EQ(r, QVariant(QString::fromLatin1(c.myResult)));
        } else {
            EXPECT_FALSE(r.isValid());
        }
        EXPECT_EQ(cancel, !*c.myResult);
        EXPECT_EQ(entry, c.myEntryAfter);
        // Limit and decimal messages start with "Your number" and are plain boxes under the
        // application title. Only the failure text starts with "The program", and it comes with
        // the exclamation style and the title "Error".
        const bool failure = c.myBox.startsWith(u"The program");
        EXPECT_EQ(onlyBox(failure ? vbExclamation : vbOKOnly, failure ? QStringLiteral("Error") : kTitle), c.myBox);

        test::scriptedUi().clear();
        QString field = c.entry.toString();
        cancel = false;
        // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
        // fails the row.
        bool isNumber = !c.fieldIsNumber;
        const QVariant fr = FormatIfNumber2(field, cancel, isNumber);
        EXPECT_EQ(field, QString::fromLatin1(c.fieldAfter));
        // Both "" and "1000000000" expect an empty text. The first has Cancel false and is
        // compared as text; the second has Cancel true and must come back invalid.
        if (*c.fieldResult || !c.fieldCancel) {
            EXPECT_EQ(fr.toString(), QString::fromLatin1(c.fieldResult));
        } else {
            EXPECT_FALSE(fr.isValid());
        }
        EXPECT_EQ(cancel, c.fieldCancel);
        EXPECT_EQ(isNumber, c.fieldIsNumber);
        EXPECT_EQ(onlyBox(vbOKOnly, kTitle), c.fieldBox);

        test::scriptedUi().clear();
        cancel = false;
        // An invalid variant also reads as "" through toString(), so an empty entry and a refused
        // amount expect the same text. Cancel separates them: it must be set exactly when the row
        // expects a box.
        const QVariant dr = FormatIfNumberDollarSign(c.entry.toString(), cancel);
        EXPECT_EQ(dr.toString(), QString::fromLatin1(c.dollarResult));
        EXPECT_EQ(cancel, !c.dollarBox.isEmpty());
        EXPECT_EQ(onlyBox(vbOKOnly, kTitle), c.dollarBox);
    }
}

// The locale's name becomes the end of the test's name. GoogleTest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Locales, FormatsTable, ::testing::ValuesIn(test::kLocales),
                         [](const auto& info) { return std::string(info.param.name); });

// Digits and limits the statement library passes.
TEST_F(FormatsAmountTest, NumberFormatDigitsAndLimits) {
    struct Case {
        const char* entry;
        int digits;
        QVariant limit;
        const char* result;  // "" = refused
        QString box;
    };
    // The limit itself is already refused, so the message names the amount one cent below it: 100
    // gives 99.99, while 99.994 rounds to 99.99 and passes. A limit of -1, as number or text, lets
    // 1e20 through, and 0 digits still formats with two. The 24 digits before the point in the
    // second row are more than a double can hold and must all survive.
    const Case cases[] = {
        {"1e20", 2, -1, "100,000,000,000,000,000,000.00", kNoBox},
        {"-123456789012345678901234.5", 2, QStringLiteral("-1"), "-123,456,789,012,345,678,901,234.50", kNoBox},
        {"5", 4, QVariant(), "5.0000", kNoBox},
        {"0.00005", 4, QVariant(), ".0001", kNoBox},
        {"123456789.1234565", 6, QVariant(), "123,456,789.123457", kNoBox},
        {"0.0000005", 6, QVariant(), ".000001", kNoBox},
        {"5", 0, QVariant(), "5.00", kNoBox},
        {"99.994", 2, 100, "99.99", kNoBox},
        {"100", 2, 100, "", QStringLiteral("Your number cannot be greater than 99.99")},
        {"1000", 2, QVariant::fromValue(Currency::parse(u"1000")), "",
         QStringLiteral("Your number cannot be greater than 999.99")},
        {"1e400", 2, -1, "", numberFormatFailure("Overflow", 6, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        test::scriptedUi().clear();
        QVariant entry = QString::fromLatin1(c.entry);
        bool cancel = false;
        const QVariant r = MyNumberFormat(entry, cancel, c.digits, c.limit);
        EXPECT_EQ(r.toString(), QString::fromLatin1(c.result));
        // Checked apart from the text, because toString() gives "" for an invalid variant and for
        // an empty string alike.
        EXPECT_EQ(r.isValid(), *c.result != 0);
        EXPECT_EQ(cancel, !*c.result);
        const bool failure = c.box.startsWith(u"The program");
        EXPECT_EQ(onlyBox(failure ? vbExclamation : vbOKOnly, failure ? QStringLiteral("Error") : kTitle), c.box);
    }
}

// The answers differ from MyNumberFormat for a lone minus: here "-" is refused and stays as typed,
// there it becomes 0 and gives ".00".
TEST_F(FormatsAmountTest, NumberFormatTestIsSilent) {
    const struct {
        const char* entry;
        const char* result;  // "" = refused
    } cases[] = {
        {"-", ""}, {"-.", ""}, {".", ".00"}, {"", ".00"}, {"1.2.3", ""}, {"abc", ""},
        {"1,000,000,000", ""}, {"999,999,999.99", "999,999,999.99"}, {"-12.5", "-12.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        QVariant entry = QString::fromLatin1(c.entry);
        bool cancel = !*c.result;  // the opposite of the expected answer
        const QVariant r = MyNumberFormatTest(entry, cancel);
        EXPECT_EQ(r.toString(), QString::fromLatin1(c.result));
        EXPECT_EQ(cancel, !*c.result);
        // Commas are taken out of the caller's value even when the amount is refused:
        // "1,000,000,000" is left as "1000000000".
        EXPECT_EQ(entry.toString(), QString::fromLatin1(c.entry).remove(u','));
    }
    // The recorder is not cleared between rows, so this one check covers the calls of the whole
    // table.
    EXPECT_TRUE(test::scriptedUi().calls().isEmpty());
}

TEST_F(FormatsAmountTest, FormatIfNumber2KeepsARefusalCancelled) {
    QString field = QStringLiteral("12");
    bool cancel = true;
    bool isNumber = false;
    // Cancel is already true on entry, and that alone refuses "12", an amount that would otherwise
    // be formatted. The field stays as typed.
    EXPECT_FALSE(FormatIfNumber2(field, cancel, isNumber).isValid());
    EXPECT_EQ(field, QStringLiteral("12"));
    EXPECT_TRUE(cancel);

    // The zero marker is set even when the field is already refused.
    field = QStringLiteral(" -0 ");
    // Cancel is still true from the call above. The spaces around "-0" do not keep it from being
    // recognised.
    EXPECT_EQ(FormatIfNumber2(field, cancel, isNumber).toString(), QStringLiteral("-0-"));
    EXPECT_EQ(field, QStringLiteral("-0-"));
    EXPECT_TRUE(test::scriptedUi().calls().isEmpty());
}

TEST(FormatsRoundUp, CeilingInWholeUnitsOfTheDecimals) {
    const struct {
        QVariant value;
        int decimals;
        const char* expected;
    } cases[] = {
        {1.1, 2, "1.10"},     {0.07, 2, "0.07"},   {2.001, 2, "2.01"},
        {-2.001, 2, "-2.00"}, {2.5, 2, "2.5"},     {QStringLiteral("2.001"), 2, "2.01"},
        {1.0001, 0, "2"},     {-1.9999, 0, "-1"},  {QVariant::fromValue(Currency::parse(u"1.2345")), 2, "1.24"},
        {1.2345, 4, "1.2345"}, {1.23456, 6, "1.2346"}, {15, -1, "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(RoundUp(c.value, c.decimals), Currency::parse(QString::fromLatin1(c.expected)));
    }
    EXPECT_THROW(RoundUp(QStringLiteral("abc"), 2), VbError);
    // This is the largest amount Currency can hold. Rounding it up to two decimals would need
    // 922337203685477.59, which is out of range, so an error is raised.
    EXPECT_THROW(RoundUp(QStringLiteral("922337203685477.5807"), 2), VbError);
}

TEST(FormatsFormatCurrency, CurrencyDoubleTextAndEmpty) {
    EXPECT_EQ(FormatCurrency(Currency::parse(u"1234.5")), QStringLiteral("1,234.50"));
    // Rounded to cents this is zero, and the minus goes with it. The next amount, -0.005, is a
    // half and moves away from zero to -.01.
    EXPECT_EQ(FormatCurrency(Currency::parse(u"-0.004")), QStringLiteral(".00"));
    EXPECT_EQ(FormatCurrency(Currency::parse(u"-0.005")), QStringLiteral("-.01"));
    EXPECT_EQ(FormatCurrency(0.5), QStringLiteral(".50"));
    EXPECT_EQ(FormatCurrency(1.005), QStringLiteral("1.01"));
    EXPECT_EQ(FormatCurrency(0.1 + 0.2), QStringLiteral(".30"));

    // Held in a variable because FormatCurrency can write to its argument: this text must keep its
    // comma, while the empty ones below are replaced by "0".
    QString text = QStringLiteral("-1,234.5");
    EXPECT_EQ(FormatCurrency(text), QStringLiteral("-1,234.50"));
    EXPECT_EQ(text, QStringLiteral("-1,234.5"));

    QString emptyText;
    EXPECT_EQ(FormatCurrency(emptyText), QStringLiteral(".00"));
    EXPECT_EQ(emptyText, QStringLiteral("0"));
    QVariant emptyVariant;
    EXPECT_EQ(FormatCurrency(emptyVariant), QStringLiteral(".00"));
    EXPECT_EQ(emptyVariant, QVariant(QStringLiteral("0")));
    QVariant money = QVariant::fromValue(Currency::parse(u"999999999.99"));
    EXPECT_EQ(FormatCurrency(money), QStringLiteral("999,999,999.99"));

    // Only a truly empty text counts as zero; two spaces are a type mismatch. So is "-0-", the
    // marker that FormatIfNumber2 writes for a negative zero.
    for (const char* bad : {"abc", "$5", "(5)", "-0-", "  "}) {
        SCOPED_TRACE(bad);
        QVariant v = QString::fromLatin1(bad);
        try {
            FormatCurrency(v);
            ADD_FAILURE() << "no error";
        } catch (const VbError& e) {
            // The error number matters as well as the type, which is why the call is wrapped in
            // try and catch and not in EXPECT_THROW.
            EXPECT_EQ(e.number(), vberr::TypeMismatch);
        }
    }
}

TEST(FormatsFormatCurrency, WritesTheUsFormUnderAGermanLocale) {
    // The test relies on the German locale being the second entry of kLocales; reordering that
    // table would change what is tested.
    test::LocaleGuard guard(test::kLocales[1]);
    EXPECT_EQ(FormatCurrency(1234.5), QStringLiteral("1,234.50"));
    EXPECT_EQ(AmountText(Currency::parse(u"-1234567.891")), QStringLiteral("-1,234,567.89"));
    // What is written reads back as the same amount.
    EXPECT_EQ(TTN(FormatCurrency(1234.5)), Currency::parse(u"1234.5"));
}

// Zeros are cut from the end with no regard to a decimal point, so "100" shrinks to "1" and "2.00"
// keeps its point as "2.". Cutting stops before the first character, which leaves "0" of "000".
TEST(FormatsNoTrailingZeros, KeepsTheFirstCharacter) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"2.50", "2.5"}, {"2.00", "2."}, {"100", "1"}, {"0", "0"}, {"000", "0"}, {"", ""}, {"2.9.0", "2.9."}};
    for (const auto& c : cases) EXPECT_EQ(NoTrailingZeros(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(FormatsMaskedDates, ConvertAndValidate) {
    test::LocaleGuard guard(test::kLocales[1]);
    // The display text is cut by position, two characters, two more and the rest, without checking
    // them: "0315" gives "03/15/" and "" gives "//". Only DateFromMED validates, refusing 29
    // February 2023 and a year of three digits. The year 0100 is taken literally as 100.
    const struct {
        const char* masked;
        const char* display;
        QDate date;  // invalid: DateFromMED raises
    } cases[] = {
        {"03152024", "03/15/2024", QDate(2024, 3, 15)},
        {"02292024", "02/29/2024", QDate(2024, 2, 29)},
        {"12310100", "12/31/0100", QDate(100, 12, 31)},
        {"02292023", "02/29/2023", QDate()},
        {"13012024", "13/01/2024", QDate()},
        {"00102024", "00/10/2024", QDate()},
        {"0315", "03/15/", QDate()},
        {"0315202", "03/15/202", QDate()},
        {"ab152024", "ab/15/2024", QDate()},
        {"", "//", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.masked);
        const QString masked = QString::fromLatin1(c.masked);
        EXPECT_EQ(TextDateFromMED(masked), QString::fromLatin1(c.display));
        EXPECT_EQ(TextDateFromMEDString(masked), QString::fromLatin1(c.display));
        if (c.date.isValid()) {
            EXPECT_EQ(DateFromMED(masked), c.date);
            // A valid date has to turn back into the same eight digits, including the leading
            // zeros of the year 0100.
            EXPECT_EQ(TextDateFromDate(c.date), masked);
        } else {
            EXPECT_THROW(DateFromMED(masked), VbError);
        }
    }
    EXPECT_EQ(TextDateFromDate(QDate(2024, 3, 5)), QStringLiteral("03052024"));
    EXPECT_THROW(TextDateFromDate(QDate()), VbError);
}

}  // namespace
