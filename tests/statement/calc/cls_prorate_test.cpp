// Prorations: the arithmetic of a span, the ProrationList text, the
// statement's through-date rule and the re-dating of every proration when
// the proration date moves.
#include "statement/calc/clsProrate.h"

#include "calc/CalcTestSupport.h"
#include "statement/calc/ProrationWorksheet.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;
using test::separatorText;

QDate day(const char* mdy) { return QDate::fromString(QString::fromLatin1(mdy), QStringLiteral("MM/dd/yyyy")); }

TEST(ProrationArithmetic, SpansRulesAndPeriodsGiveTheDaysAndTheAmounts) {
    struct Case {
        const char *base, *from, *to;
        int period, type;
        ThroughRule rule;
        int days;
        const char *kept, *shown;
    };
    const ThroughRule before = ThroughRule::DayBeforeClosing, of = ThroughRule::DayOfClosing;
    const Case cases[] = {
        {"1,200.00", "06152006", "12312006", 365, 1, before, 200, "657.5342", "657.53"},
        {"1,200.00", "06152006", "12312006", 365, 4, of, 199, "654.2466", "654.25"},
        {"1,200.00", "01012006", "06152006", 365, 2, of, 166, "545.7534", "545.75"},
        {"1,200.00", "01012006", "06152006", 365, 5, before, 165, "542.4658", "542.47"},
        {"300.00", "02152008", "02292008", 30, 1, before, 15, "155.1724", "155.17"},
        {"900.00", "04012006", "06152006", 91, 2, before, 75, "741.7582", "741.76"},
        // 23 / 184 of 1,000.01 is 125.00125: half to even at four places.
        {"1,000.01", "12082006", "12312006", 182, 1, of, 23, "125.0012", "125.00"},
        // Kept at four places, shown at cents half away from zero.
        {"1,200.01", "01012008", "07012008", 365, 2, of, 183, "600.005", "600.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.base);
        const auto result = RecalculateProration(QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.period,
                                                 QString::fromLatin1(c.base), c.type, c.rule);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->Days, c.days);
        EXPECT_EQ(result->Amount.toNumberText(), c.kept);
        EXPECT_EQ(result->AmountText(), c.shown);
    }
}

TEST(ProrationArithmetic, PerDiemAndPeriodLengthFollowTheToDate) {
    EXPECT_EQ(DailyAmount(Currency::parse(u"1200"), day("12/31/2006"), 365).toNumberText(), "3.2877");
    EXPECT_EQ(DailyAmount(Currency::parse(u"300"), day("02/29/2008"), 30).toNumberText(), "10.3448");
    EXPECT_EQ(DailyAmount(Currency::parse(u"900"), day("06/15/2006"), 91).toNumberText(), "9.8901");
    EXPECT_EQ(FourPlaceAmountText(Currency::parse(u"3.2877")), "3.2877");
    EXPECT_EQ(FourPlaceAmountText(Currency::parse(u"0.025")), ".0250");
    EXPECT_EQ(FourPlaceAmountText(Currency::parse(u"1234.5")), "1,234.5000");
    const struct {
        const char* to;
        int period, days;
    } periods[] = {
        {"03/31/2006", 91, 90}, {"08/15/2006", 91, 92}, {"05/01/2008", 91, 91}, {"10/01/2006", 182, 184},
        {"03/01/2006", 182, 181}, {"12/31/2008", 365, 366}, {"12/31/2006", 365, 365}, {"02/10/2007", 30, 28},
        {"02/10/2008", 30, 29}, {"06/30/2006", 45, 45},
    };
    for (const auto& p : periods) EXPECT_EQ(PeriodDays(day(p.to), p.period), p.days) << p.to << " " << p.period;
}

TEST(ProrationArithmetic, TheWorksheetBlanksSpansOutsideOneToFiveYearsAndIncompleteEntries) {
    const auto compute = [](const char* from, const char* to, int period = 365, const char* base = "1,200.00") {
        return RecalculateProration(QString::fromLatin1(from), QString::fromLatin1(to), period, QString::fromLatin1(base),
                                    1, ThroughRule::DayBeforeClosing);
    };
    EXPECT_FALSE(compute("01012006", "01012011").has_value());  // 1826 days
    ASSERT_TRUE(compute("01022006", "01012011").has_value());   // 1825 days
    EXPECT_EQ(compute("01022006", "01012011")->Days, 1826);     // the shift adds one
    EXPECT_FALSE(compute("06152006", "06152006").has_value());  // equal dates, whatever the shift
    EXPECT_FALSE(compute("0615206", "12312006").has_value());
    EXPECT_FALSE(compute("02302006", "12312006").has_value());
    EXPECT_FALSE(compute("06152006", "12312006", 0).has_value());
    EXPECT_FALSE(compute("06152006", "12312006", 365, " ").has_value());
}

TEST(ProrationArithmetic, TheFarDateLandsOnThePeriodBoundaryAroundTheAnchor) {
    EXPECT_EQ(ProrationFarDate(QStringLiteral("06152006"), 365, true), "12312006");
    EXPECT_EQ(ProrationFarDate(QStringLiteral("06152006"), 365, false), "01012006");
    EXPECT_EQ(ProrationFarDate(QStringLiteral("06152006"), 91, false), "04012006");
    EXPECT_EQ(ProrationFarDate(QStringLiteral("06152006"), 30, true), "06302006");
    EXPECT_EQ(ProrationFarDate(QStringLiteral("10152006"), 182, false), "07012006");
    EXPECT_EQ(ProrationFarDate(QString(), 365, true), "");
}

TEST(ProrationListText, RecordsReadBackAsWrittenInAnyLocale) {
    const QString list = separatorText("L106^6/15/2006^12/31/2006^1200^365^657.53^^L213^1/1/2006^6/15/2006^900.5^91^-3.2^^");
    for (const char* locale : {"en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        const QLocale saved;
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        const QList<clsProration> records = ReadProrationList(list);
        ASSERT_EQ(records.size(), 2);
        EXPECT_EQ(records[0].Index, "L106");
        EXPECT_EQ(records[0].FromDate, QDate(2006, 6, 15));
        EXPECT_EQ(records[0].BaseAmount, Currency::parse(u"1200"));
        EXPECT_EQ(records[0].Period, 365);
        EXPECT_EQ(records[1].ProratedAmount, Currency::parse(u"-3.2"));
        EXPECT_EQ(ProrationListText(records), list);
        QLocale::setDefault(saved);
    }
    // Two-digit months and days read too; text after the last record end is
    // ignored, so a last record without its closing mark is not read.
    const QList<clsProration> padded =
        ReadProrationList(separatorText("L106^06/05/2006^12/31/2006^1,200.00^365^657.5342^^L107^1/1/2006^"));
    ASSERT_EQ(padded.size(), 1);
    EXPECT_EQ(padded[0].FromDate, QDate(2006, 6, 5));
    EXPECT_EQ(padded[0].ProratedAmount, Currency::parse(u"657.5342"));
    EXPECT_TRUE(ReadProrationList(separatorText("L106^6/15/2006^12/31/2006^1200^365^657.53^")).isEmpty());
    EXPECT_TRUE(ReadProrationList(QString()).isEmpty());
}

TEST(ProrationListText, ADamagedListFailsToItsCaller) {
    const struct {
        const char* list;
        int error;
    } cases[] = {
        {"L106^6/15/2006^12/31/2006^1200^365^^", vberr::TypeMismatch},
        {"L106^15.6.2006^12/31/2006^1200^365^657.53^^", vberr::TypeMismatch},
        {"L106^6/15/2006^12/31/2006^1200^365^1^^l106^6/15/2006^12/31/2006^1200^365^1^^", vberr::DuplicateKey},
    };
    for (const auto& c : cases) {
        try {
            ReadProrationList(separatorText(c.list));
            ADD_FAILURE() << c.list;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), c.error) << c.list;
        }
    }
}

class StatementProrations : public test::StatementFieldsTest {
protected:
    void SetUp() override {
        StatementFieldsTest::SetUp();
        EnsureHudTotals();
        dropSettings(QStringLiteral("Hud Options"));
        scriptedUi().clear();
    }
    void storeList(const char* list) { store(QStringLiteral("frmHud1"), QStringLiteral("ztProrations"), {}, separatorText(list)); }
    QString list() { return stored(QStringLiteral("frmHud1ztProrations")); }
    void storeRule(const char* rule) { store(QStringLiteral("frmHud1"), QStringLiteral("txtProrateThrough"), {}, QString::fromLatin1(rule)); }
    QString field(const char* name) { return FieldValue(QString::fromLatin1(name)); }
};

TEST_F(StatementProrations, TheFilesRuleWinsAndAnEmptyOneTakesTheDefaultForNewFiles) {
    const struct {
        const char *stored, *setting;
        ThroughRule rule;
    } cases[] = {
        {"DayOfClosing", "DayBeforeClosing", ThroughRule::DayOfClosing},
        {"DayBeforeClosing", "DayOfClosing", ThroughRule::DayBeforeClosing},
        {"dayofclosing", "DayOfClosing", ThroughRule::DayBeforeClosing},
        {"", nullptr, ThroughRule::DayBeforeClosing},
        {"", "DayOfClosing", ThroughRule::DayOfClosing},
        {"", "daybeforeclosing", ThroughRule::DayOfClosing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + (c.setting ? c.setting : "<none>"));
        dropSettings(QStringLiteral("Hud Options"));
        if (c.setting) saveSetting(QStringLiteral("Hud Options"), "ProrateThrough", c.setting);
        storeRule(c.stored);
        EXPECT_EQ(StatementThroughRule(), c.rule);
    }
}

TEST_F(StatementProrations, RecordsAreKeptInTheListAndAReplacedOneMovesToTheEnd) {
    storeList("L106^6/15/2006^12/31/2006^1200^365^657.53^^L211^1/1/2006^6/15/2006^900^91^1^^");
    clsProrate& p = EnsureProrations();
    p.setIndex(QStringLiteral("L106"));
    EXPECT_TRUE(p.Checked());
    EXPECT_EQ(p.CurrentProration().BaseAmount, Currency::parse(u"1200"));
    clsProration changed = p.CurrentProration();
    changed.BaseAmount = Currency::parse(u"1300");
    p.SaveProrationInfo(changed);
    EXPECT_EQ(list(), separatorText("L211^1/1/2006^6/15/2006^900^91^1^^L106^6/15/2006^12/31/2006^1300^365^657.53^^"));

    p.setIndex(QStringLiteral("L107"));
    EXPECT_FALSE(p.Checked());
    EXPECT_EQ(p.CurrentProration(), clsProration{});
    p.Remove(QStringLiteral("L211"));
    EXPECT_EQ(list(), separatorText("L106^6/15/2006^12/31/2006^1300^365^657.53^^"));
    EXPECT_THROW(p.Remove(QStringLiteral("L211")), VbError);

    // A linked seller's line reports its partner's dates.
    store(QStringLiteral("frmHud1"), QStringLiteral("chkLink106"), {}, QStringLiteral("1"));
    QString box = QStringLiteral("L406");
    EXPECT_EQ(p.ProrateDate(box, 0), "6/15/2006");
    EXPECT_EQ(box, "L106");
    QString unlinked = QStringLiteral("L409");
    EXPECT_EQ(p.ProrateDate(unlinked, 1), "");
    EXPECT_EQ(unlinked, "L409");
}

TEST_F(StatementProrations, ANewProrationDateMovesTheMatchingDatesAndNamesTheOthers) {
    storeList("L106^6/15/2006^12/31/2006^1200^365^657.5342^^"
              "L211^1/1/2006^6/15/2006^1200^365^542.4658^^"
              "L108^7/1/2006^12/31/2006^365^365^1^^");
    store(QStringLiteral("frmHud1"), QStringLiteral("chkLink106"), {}, QStringLiteral("1"));
    clsProrate& p = EnsureProrations();
    p.UpdateProrations(QStringLiteral("06202006"), QStringLiteral("06152006"));

    // Under "DayBeforeClosing": 6/20 to 12/31 charges 195 days, 1/1 to 6/20 170.
    EXPECT_EQ(list(), separatorText("L106^6/20/2006^12/31/2006^1200^365^641.0959^^"
                                    "L211^1/1/2006^6/20/2006^1200^365^558.9041^^"
                                    "L108^7/1/2006^12/31/2006^365^365^184^^"));
    EXPECT_EQ(field("L106"), "641.10");
    EXPECT_EQ(field("L406"), "641.10");
    EXPECT_EQ(field("L211"), "558.90");
    EXPECT_EQ(field("L108"), "184.00");
    // Line 108 was recomputed on its own dates and is named.
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    const UiCall box = scriptedUi().boxes().first();
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("The following prorations contained a different date")));
    EXPECT_TRUE(box.prompt.endsWith(QStringLiteral("Calculate menu: \r\n\r\nL108\r\n\r\n"))) << box.prompt.toStdString();
    // The totals were refreshed with the new amounts.
    EXPECT_EQ(HudTotals().Total120(), Currency::parse(u"825.10"));
}

TEST_F(StatementProrations, ARedatedSpanOutsideZeroToFiveYearsIsRefusedAndAZeroDaySpanChargesTheShift) {
    storeList("L106^6/15/2006^6/30/2006^1200^365^49.3151^^"
              "L107^12/15/2006^12/31/2006^1200^365^55.8904^^");
    storeField(QStringLiteral("L106"), QStringLiteral("49.32"));
    clsProrate& p = EnsureProrations();
    p.UpdateProrations(QStringLiteral("07052006"), QStringLiteral("06152006"));
    // The span would turn negative: the record, its amount and line stay.
    EXPECT_EQ(list(), separatorText("L106^6/15/2006^6/30/2006^1200^365^49.3151^^"
                                    "L107^12/15/2006^12/31/2006^1200^365^55.8904^^"));
    EXPECT_EQ(field("L106"), "49.32");
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes().first().prompt.contains(QStringLiteral("L106\r\n\r\nL107\r\n\r\n")));

    // Closing on 12/31 under "DayBeforeClosing": the buyer owes that one day.
    scriptedUi().clear();
    p.UpdateProrations(QStringLiteral("12312006"), QStringLiteral("12152006"));
    EXPECT_EQ(field("L107"), "3.29");
    EXPECT_TRUE(list().contains(separatorText("L107^12/31/2006^12/31/2006^1200^365^3.2877^^")));
}

TEST_F(StatementProrations, TheRuleChangeRecomputesEveryRecordAndNoRecordsChangeNothing) {
    storeList("L106^6/15/2006^12/31/2006^1200^365^657.5342^^");
    storeRule("DayOfClosing");
    clsProrate& p = EnsureProrations();
    p.UpdateProrations();
    EXPECT_EQ(field("L106"), "654.25");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // Without records nothing is written and the totals are not refreshed.
    storeList("");
    p.StringProrationsToCol();
    storeField(QStringLiteral("L101"), QStringLiteral("100.00"));
    hub->calls.clear();
    p.UpdateProrations(QStringLiteral("06202006"), QStringLiteral("06152006"));
    EXPECT_TRUE(hub->calls.filter(QStringLiteral("ChangeColEntry")).isEmpty());
    EXPECT_EQ(HudTotals().Total120(), Currency::parse(u"654.25"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StatementProrations, ARecordThatCannotBeComputedChangesNothing) {
    // A period of no days cannot divide: nothing is written, not even the
    // records before it.
    const char* stored = "L106^6/15/2006^12/31/2006^1200^365^1^^L107^6/15/2006^12/31/2006^1200^0^1^^";
    storeList(stored);
    storeField(QStringLiteral("L106"), QStringLiteral("1.00"));
    clsProrate& p = EnsureProrations();
    EXPECT_THROW(p.UpdateProrations(QStringLiteral("06202006"), QStringLiteral("06152006")), VbError);
    EXPECT_EQ(field("L106"), "1.00");
    EXPECT_EQ(list(), separatorText(stored));
    p.setIndex(QStringLiteral("L106"));
    EXPECT_EQ(p.CurrentProration().FromDate, QDate(2006, 6, 15));
}

TEST_F(StatementProrations, AnUnreadableListIsNeitherKeptNorOverwritten) {
    storeList("L106^junk^12/31/2006^1200^365^657.53^^");
    EXPECT_THROW(EnsureProrations(), VbError);
    EXPECT_EQ(Prorations(), nullptr);
    EXPECT_EQ(list(), separatorText("L106^junk^12/31/2006^1200^365^657.53^^"));
}

}  // namespace
}  // namespace brindle::ledra
