// The date helpers: periods that hold a date, the two date texts, and the
// check of a typed date box.
#include "statement/calc/modDates.h"

#include "platform/core/CoreTestUtil.h"

#include <gtest/gtest.h>

namespace brindle::ledra::modDates {
namespace {

using brindle::test::vbErrorOf;

QDate d(int y, int m, int day) { return QDate(y, m, day); }

TEST(StatementDates, PeriodBoundaries) {
    const struct {
        QDate (*f)(const QDate&);
        QDate date;
        QDate expected;
        const char* what;
    } cases[] = {
        {MonthStart, d(2008, 2, 15), d(2008, 2, 1), "MonthStart"},
        {MonthEnd, d(2008, 2, 15), d(2008, 2, 29), "MonthEnd leap"},
        {MonthEnd, d(2007, 1, 31), d(2007, 1, 31), "MonthEnd last day"},
        {QuarterStart, d(2006, 8, 15), d(2006, 7, 1), "QuarterStart"},
        {QuarterEnd, d(2006, 2, 15), d(2006, 3, 31), "QuarterEnd"},
        {QuarterEnd, d(2006, 3, 31), d(2006, 3, 31), "QuarterEnd last day"},
        {QuarterEnd, d(2006, 10, 1), d(2006, 12, 31), "QuarterEnd Q4"},
        {HalfYearStart, d(2006, 6, 30), d(2006, 1, 1), "HalfYearStart H1"},
        {HalfYearStart, d(2006, 9, 1), d(2006, 7, 1), "HalfYearStart H2"},
        {HalfYearEnd, d(2006, 3, 1), d(2006, 6, 30), "HalfYearEnd H1"},
        {HalfYearEnd, d(2006, 7, 1), d(2006, 12, 31), "HalfYearEnd H2"},
        {YearStart, d(2006, 5, 5), d(2006, 1, 1), "YearStart"},
        {YearEnd, d(2006, 5, 5), d(2006, 12, 31), "YearEnd"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.f(c.date), c.expected) << c.what;
}

TEST(StatementDates, PeriodLengthsCountBothEnds) {
    const struct {
        int (*f)(const QDate&);
        QDate date;
        int days;
        const char* what;
    } cases[] = {
        {MonthDays, d(2008, 2, 10), 29, "February 2008"}, {MonthDays, d(2007, 2, 28), 28, "February 2007"},
        {MonthDays, d(2007, 4, 1), 30, "April"},
        {QuarterDays, d(2006, 2, 1), 90, "Q1 2006"},      {QuarterDays, d(2008, 3, 31), 91, "Q1 2008"},
        {QuarterDays, d(2006, 5, 1), 91, "Q2"},           {QuarterDays, d(2006, 8, 1), 92, "Q3"},
        {QuarterDays, d(2006, 12, 31), 92, "Q4"},
        {HalfYearDays, d(2006, 1, 1), 181, "H1 2006"},    {HalfYearDays, d(2008, 6, 30), 182, "H1 2008"},
        {HalfYearDays, d(2006, 7, 1), 184, "H2"},
        {YearDays, d(2008, 7, 4), 366, "2008"},           {YearDays, d(2006, 7, 4), 365, "2006"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.f(c.date), c.days) << c.what;
}

TEST(StatementDates, TextConversions) {
    EXPECT_EQ(DateToMedText(d(2006, 3, 5)), QStringLiteral("03052006"));
    EXPECT_EQ(DateToDateText(d(2006, 3, 5)), QStringLiteral("03/05/2006"));
    EXPECT_EQ(MedTextToDateText(QStringLiteral("  03052006 ")), QStringLiteral("03/05/2006"));
    EXPECT_EQ(MedTextToDateText(QString()), QString());
    EXPECT_EQ(vbErrorOf([] { DateToDateText(QDate()); }), 13);

    const struct {
        const char* text;
        QDate date;  // invalid: no date
    } reads[] = {
        {"12312031", d(2031, 12, 31)},  // the year from all four digits
        {" 03052006 ", d(2006, 3, 5)},
        {"123105", d(2005, 12, 31)},    {"010130", d(1930, 1, 1)},
        {"", {}},                       {"02302006", {}},  // 30 February
        {"13012006", {}},                {"0101200", {}},   // month 13; three-digit year
        {"01010099", {}},                {"ab012006", {}},
    };
    for (const auto& r : reads) {
        const QString text = QString::fromLatin1(r.text);
        if (r.date.isValid()) {
            EXPECT_EQ(MedTextToDate(text), r.date) << r.text;
            EXPECT_EQ(MedTextToDateUnchecked(text), r.date) << r.text;
        } else {
            EXPECT_EQ(MedTextToDate(text), d(1111, 11, 11)) << r.text;
            EXPECT_TRUE(IsSentinel(MedTextToDate(text))) << r.text;
            EXPECT_EQ(vbErrorOf([&] { MedTextToDateUnchecked(text); }), 13) << r.text;
        }
    }
}

TEST(StatementDates, DatesTypedWithoutTheirYearAreCompleted) {
    EXPECT_EQ(CompleteMedDate(QStringLiteral("123"), 2024), "12032024");
    EXPECT_EQ(CompleteMedDate(QStringLiteral("0704"), 2024), "07042024");
    EXPECT_EQ(CompleteMedDate(QStringLiteral("07042023"), 2024), "07042023");
    EXPECT_EQ(CompleteMedDate(QStringLiteral("123105"), 2024), "123105");
    EXPECT_EQ(CompleteMedDate(QString(), 2024), "");
}

class StatementDateBox : public brindle::test::UiTest {};

TEST_F(StatementDateBox, ValidationNormalisesOrRefusesWithTheMessage) {
    const struct {
        const char* typed;
        const char* result;  // nullptr: refused, the text kept
    } cases[] = {
        {"123105", "12312005"}, {"010129", "01012029"}, {"010130", "01011930"}, {"12312031", "12312031"},
        {"1231999", nullptr},   {"02302006", nullptr},  {"13012006", nullptr},  {"00012006", nullptr},
        {"1231", nullptr},      {"12/31/05", nullptr},  {"123105xy", nullptr},
    };
    auto& ui = brindle::test::scriptedUi();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clear();
        QString text = QString::fromLatin1(c.typed);
        bool cancel = false;
        ValidateMedDate(text, cancel);
        QString silent = QString::fromLatin1(c.typed);
        const bool normalised = NormalizeMedText(silent);
        if (c.result) {
            EXPECT_FALSE(cancel);
            EXPECT_EQ(text, QString::fromLatin1(c.result));
            EXPECT_TRUE(normalised);
            EXPECT_EQ(silent, text);
            EXPECT_TRUE(ui.calls().isEmpty());
        } else {
            EXPECT_TRUE(cancel);
            EXPECT_EQ(text, QString::fromLatin1(c.typed));
            EXPECT_FALSE(normalised);
            EXPECT_EQ(silent, text);
            ASSERT_EQ(ui.boxes().size(), 1);
            EXPECT_EQ(ui.boxes()[0].prompt, QStringLiteral("Enter a valid date in the following format: mm/dd/yyyy"));
            EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Error"));
            EXPECT_EQ(ui.boxes()[0].style, brindle::vbInformation);
        }
    }
    // An empty box is accepted as it is; the silent check calls it no date.
    ui.clear();
    QString empty;
    bool cancel = false;
    ValidateMedDate(empty, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(NormalizeMedText(empty));
    EXPECT_TRUE(ui.calls().isEmpty());
}

}  // namespace
}  // namespace brindle::ledra::modDates
