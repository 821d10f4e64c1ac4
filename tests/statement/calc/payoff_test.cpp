// Payoff values, the payoff computation, and the statement value
// "PayoffInfo" that carries every payoff box's values.
#include "statement/calc/Payoff.h"

#include "CalcTestSupport.h"
#include "host/data/Formats.h"
#include "statement/fields/MoneyText.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using brindle::test::scriptedUi;
using brindle::test::vbErrorOf;
using test::FakePayoffForm;

QString payoffText(const char* text) { return brindle::test::separatorText(text); }

TEST(StatementPayoffInfo, SixValuesInTheirOrder) {
    clsPayoffInfo info(payoffText("100|7.5||||"));
    EXPECT_EQ(info.BaseAmount(), QStringLiteral("100"));
    EXPECT_EQ(info.PerDiem(), QStringLiteral("7.5"));
    info.setMailDays(QStringLiteral("3"));
    EXPECT_EQ(info.PayoffInfo(), payoffText("100|7.5|||3|"));

    // Every value written into the design default reads back, the "‡" kept last.
    clsPayoffInfo fresh(payoffText("|||||~"));
    fresh.setBaseAmount(QStringLiteral("500"));
    EXPECT_EQ(fresh.PayoffInfo(), payoffText("500|||||~"));
    fresh.setAsOfDate(QStringLiteral("03012024"));
    fresh.setPerDiem(QStringLiteral("12.3456"));
    fresh.setLateChargeAmount(QStringLiteral("50.00"));
    fresh.setLateChargeDate(QStringLiteral("03162024"));
    fresh.setMailDays(QStringLiteral("2"));
    EXPECT_EQ(fresh.PayoffInfo(), payoffText("500|12.3456|50.00|03162024|2|03012024|~"));
    EXPECT_EQ(fresh.AsOfDate(), QStringLiteral("03012024"));
    EXPECT_EQ(fresh.LateChargeDate(), QStringLiteral("03162024"));
    EXPECT_EQ(fresh.LateChargeAmount(), QStringLiteral("50.00"));

    EXPECT_EQ(vbErrorOf([&] { fresh.setPerDiem(payoffText("1|2")); }), 5);
    EXPECT_EQ(fresh.PerDiem(), QStringLiteral("12.3456"));
}

struct PayoffCase {
    const char* what;
    const char* disbursed;
    const char* base;
    const char* perDiem;
    const char* lateAmount;
    const char* lateDate;
    const char* mail;
    const char* due;
    bool allowNegative;
    const char* total;
    QDate receipt;         // invalid: left as it was
    const char* interest;  // nullptr: left as it was
};

// The disbursement date is frmHud1's, read from the transaction data while
// frmHud1 is not on screen.
class StatementComputePayoff : public test::CalcTest {
protected:
    void disbursed(const char* date) { store(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), QString(), QString::fromLatin1(date)); }
};

TEST_F(StatementComputePayoff, TotalsAsOfTheDisbursementDate) {
    const QDate mar12(2024, 3, 12);
    const PayoffCase cases[] = {
        {"11 days", "03102024", "100,000.00", "12.3456", "", "", "2", "03012024", false, "100135.8016", mar12, "135.8016"},
        {"late charge due on receipt", "03102024", "100,000.00", "12.3456", "50.00", "03122024", "2", "03012024", false,
         "100185.8016", mar12, "135.8016"},
        {"late charge due after receipt", "03102024", "100,000.00", "12.3456", "50.00", "03132024", "2", "03012024",
         false, "100135.8016", mar12, "135.8016"},
        {"late charge date that makes no date", "03102024", "100,000.00", "12.3456", "50.00", "02302024", "2",
         "03012024", false, "100135.8016", mar12, "135.8016"},
        {"whole mailing days", "03102024", "100,000.00", "12.3456", "", "", "2.9", "03012024", false, "100135.8016",
         mar12, "135.8016"},
        {"negative interest allowed", "02252024", "100,000.00", "10", "", "", "", "03012024", true, "99950",
         QDate(2024, 2, 25), "-50"},
        {"negative interest refused", "02252024", "100,000.00", "10", "", "", "", "03012024", false, "100000",
         QDate(2024, 2, 25), "0"},
        {"cents only where shown", "03102024", "1,000.00", ".0025", "", "", "2", "03102024", false, "1000.005", mar12,
         ".005"},
        {"zero base", "03102024", ".00", "12.3456", "", "", "2", "03012024", false, "", mar12, nullptr},
        {"no base", "03102024", "", "12.3456", "", "", "2", "03012024", false, "", mar12, nullptr},
        {"no due date", "03102024", "100,000.00", "12.3456", "", "", "2", "  ", false, "", mar12, nullptr},
        // A due date that makes no date would charge interest from 11/11/1111.
        {"impossible due date", "03102024", "100,000.00", "12.3456", "", "", "2", "02302024", false, "", mar12, nullptr},
        {"no disbursement date", "", "100,000.00", "12.3456", "", "", "2", "03012024", false, "", {}, nullptr},
        {"impossible disbursement date", "02302024", "100,000.00", "12.3456", "", "", "2", "03012024", false, "", {},
         nullptr},
    };
    const Currency untouched = Currency::fromCents(99999);
    const QDate unset(1999, 1, 1);
    for (const PayoffCase& c : cases) {
        SCOPED_TRACE(c.what);
        hub->DataCol()->Clear();
        disbursed(c.disbursed);
        Currency interest = untouched;
        QDate receipt = unset;
        const QString total = ComputePayoff(c.allowNegative, QString::fromLatin1(c.base),
                                            QString::fromLatin1(c.perDiem), QString::fromLatin1(c.lateAmount),
                                            QString::fromLatin1(c.lateDate), QString::fromLatin1(c.mail),
                                            QString::fromLatin1(c.due), interest, receipt);
        EXPECT_EQ(total, QString::fromLatin1(c.total));
        EXPECT_EQ(receipt, c.receipt.isValid() ? c.receipt : unset);
        EXPECT_EQ(interest, c.interest ? Currency::parse(QString::fromLatin1(c.interest)) : untouched);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StatementComputePayoff, ShownTotalIsRoundedToCentsByItsCaller) {
    disbursed("03102024");
    Currency interest;
    QDate receipt;
    const QString total = ComputePayoff(false, QStringLiteral("1,000.00"), QStringLiteral(".0025"), {}, {},
                                        QStringLiteral("2"), QStringLiteral("03102024"), interest, receipt);
    EXPECT_EQ(formats::FormatCurrency(MoneyToCurrency(total)), QStringLiteral("1,000.01"));
}

// The payoff boxes of the statement's three forms, and "PayoffInfo" on frmHud1B.
class PayoffListTest : public test::CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        int index = 1;
        for (const char* f : {"L104", "L105"})
            field(QString::fromLatin1(f), QStringLiteral("frmHud1"), QStringLiteral("ztTextRight"), QString::number(index++));
        // The registry's form names may differ in letter case.
        for (const char* f : {"L504", "L505", "L506"})
            field(QString::fromLatin1(f), QStringLiteral("FRMHUD1B"), QStringLiteral("ztTextRight"), QString::number(index++));
        for (const char* f : {"B1501", "S1501"})
            field(QString::fromLatin1(f), QStringLiteral("frmHud1P2D"), QStringLiteral("ztTextRight"), QString::number(index++));
        field(QStringLiteral("PayoffInfo"), QStringLiteral("frmHud1B"), QStringLiteral("ztText"), QStringLiteral("86"));
    }
    void storeList(const char* list) { storeField(QStringLiteral("PayoffInfo"), payoffText(list)); }
    QString storedList() { return storedField(QStringLiteral("PayoffInfo")); }

    FakePayoffForm hud1{QStringLiteral("frmHud1"), {{"L104", payoffText("|||||~")}, {"L105", payoffText("|||||~")}}};
    FakePayoffForm hud1B{QStringLiteral("frmHud1B"), {{"L504", payoffText("|||||~")}, {"L505", payoffText("|||||~")}, {"L506", payoffText("|||||~")}}};
    FakePayoffForm hud1P2D{QStringLiteral("frmHud1P2D"), {{"B1501", payoffText("|||||~")}, {"S1501", payoffText("|||||~")}}};
};

TEST_F(PayoffListTest, SavingOneFormKeepsTheOtherFormsRecords) {
    storeList("L104^1|a|||||~^#l505^old|^#B1501^2|b|||||~^#Gone^g|^#");
    hud1B.boxes = {{"L504", payoffText("100,000.00|12.3456|||2|03012024|")}, {"L505", QString()}, {"L506", payoffText("|||||~")}};
    SavePayoffInfoList(hud1B);
    // L505's record goes (its box has none now), the other forms' records
    // and the name no form has stay in their order, this form's follow.
    EXPECT_EQ(storedList(), payoffText("L104^1|a|||||~^#B1501^2|b|||||~^#Gone^g|^#"
                          "L504^100,000.00|12.3456|||2|03012024|^#L506^|||||~^#"));

    // Saved again from another form, frmHud1B's records survive.
    hud1.boxes[0].PayoffInfo = payoffText("3|c|||||~");
    SavePayoffInfoList(hud1);
    EXPECT_EQ(storedList(), payoffText("B1501^2|b|||||~^#Gone^g|^#L504^100,000.00|12.3456|||2|03012024|^#L506^|||||~^#"
                          "L104^3|c|||||~^#L105^|||||~^#"));
}

TEST_F(PayoffListTest, ABoxTextThatWouldCorruptTheListIsRefused) {
    storeList("L104^1|^#");
    hud1B.boxes[0].PayoffInfo = payoffText("1#2|");
    EXPECT_EQ(vbErrorOf([&] { SavePayoffInfoList(hud1B); }), 5);
    EXPECT_EQ(storedList(), payoffText("L104^1|^#"));
}

TEST_F(PayoffListTest, RestoringSetsOnlyTheGivenFormsBoxes) {
    storeList("L104^1|a|||||~^#L504^100,000.00|12.3456|||2|03012024|^#B1501^2|b|||||~^#Gone^g|^#S1501^trailing");
    RestorePayoffInfo(hud1B);
    EXPECT_EQ(hud1B.payoffInfoOf(QStringLiteral("L504")), payoffText("100,000.00|12.3456|||2|03012024|"));
    EXPECT_EQ(hud1B.payoffInfoOf(QStringLiteral("L505")), payoffText("|||||~"));

    RestorePayoffInfo(hud1);
    EXPECT_EQ(hud1.payoffInfoOf(QStringLiteral("L104")), payoffText("1|a|||||~"));

    QList<clsPayoffString> collected;
    RestorePayoffInfo(hud1P2D, &collected);
    EXPECT_EQ(hud1P2D.payoffInfoOf(QStringLiteral("B1501")), payoffText("2|b|||||~"));
    EXPECT_EQ(hud1P2D.payoffInfoOf(QStringLiteral("S1501")), payoffText("|||||~"));  // its text has no record end
    const QList<clsPayoffString> all = {{"L104", payoffText("1|a|||||~")},
                                        {"L504", payoffText("100,000.00|12.3456|||2|03012024|")},
                                        {"B1501", payoffText("2|b|||||~")},
                                        {"Gone", payoffText("g|")}};
    EXPECT_EQ(collected, all);

    storeList("");
    collected.clear();
    RestorePayoffInfo(hud1B, &collected);
    EXPECT_TRUE(collected.isEmpty());
}

}  // namespace
}  // namespace brindle::ledra
