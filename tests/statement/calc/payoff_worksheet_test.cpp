// The payoff worksheet without its window: the inputs kept in a PayoffInfo
// with the per-diem credit switch, the total shown, and the recomputation
// of the stored payoffs on a new disbursement date.
#include "statement/calc/PayoffWorksheet.h"

#include "calc/CalcTestSupport.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;
using test::separatorText;

TEST(PayoffInputsText, TheCreditSwitchIsASeventhValueThatOlderTextsLack) {
    const struct {
        const char* text;
        bool allow;
    } readCases[] = {
        {"||||||~", true},
        {"1000|.0025||||03102024|~", true},
        {"1000|.0025||||03102024|0|~", false},
        {"1000|.0025||||03102024|1|~", true},
    };
    for (const auto& c : readCases) EXPECT_EQ(PayoffInputsOf(separatorText(c.text)).AllowNegativeInterest, c.allow) << c.text;

    PayoffInputs in;
    in.BaseAmount = QStringLiteral("1,000.00");
    in.PerDiem = QStringLiteral(".0025");
    in.MailDays = QStringLiteral("2");
    in.AsOfDate = QStringLiteral("03102024");
    in.AllowNegativeInterest = false;
    const QString text = PayoffInfoWith(separatorText("|||||~"), in);
    EXPECT_EQ(text, separatorText("1,000.00|.0025|||2|03102024|0|~"));
    const PayoffInputs back = PayoffInputsOf(text);
    EXPECT_EQ(back.BaseAmount, in.BaseAmount);
    EXPECT_EQ(back.AsOfDate, in.AsOfDate);
    EXPECT_FALSE(back.AllowNegativeInterest);
    // What follows the seventh value stays.
    in.AllowNegativeInterest = true;
    EXPECT_EQ(PayoffInfoWith(separatorText("1|2|3|4|5|6|0|extra|~"), in),
              separatorText("1,000.00|.0025|||2|03102024|1|extra|~"));
}

class PayoffTotals : public test::StatementFieldsTest {
protected:
    void SetUp() override {
        StatementFieldsTest::SetUp();
        EnsureHudTotals();
        disbursed("03102024");
        scriptedUi().clear();
    }
    void disbursed(const char* med) { store(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), {}, QString::fromLatin1(med)); }
    static PayoffInputs inputs(const char* base, const char* perDiem, const char* mail, const char* due) {
        PayoffInputs in;
        in.BaseAmount = QString::fromLatin1(base);
        in.PerDiem = QString::fromLatin1(perDiem);
        in.MailDays = QString::fromLatin1(mail);
        in.AsOfDate = QString::fromLatin1(due);
        return in;
    }
    // The contract writes of a field since the calls were last cleared.
    int writesOf(const char* fieldName) {
        const auto record = FieldRecord(QString::fromLatin1(fieldName));
        return static_cast<int>(hub->calls
                                    .filter(QStringLiteral("ChangeColEntry ") + record->Form + QStringLiteral("||") +
                                            record->ControlName + QLatin1Char('|') + record->Index + QLatin1Char('|'))
                                    .size());
    }
};

TEST_F(PayoffTotals, TheTotalIsShownAtCentsWithItsReceiptDate) {
    const PayoffResult r = ComputePayoffResult(inputs("1,000.00", ".0025", "2", "03102024"));
    EXPECT_EQ(r.Total, "1,000.01");
    EXPECT_EQ(r.ReceiptDate, "03/12/2024");

    // A total of exactly zero shows nothing; so does an incomplete worksheet.
    EXPECT_EQ(ComputePayoffResult(inputs("100.00", "-50", "2", "03102024")).Total, "");
    EXPECT_EQ(ComputePayoffResult(inputs("100.00", "1", "", "")).Total, "");

    // A receipt on 01/01/2002 or earlier is not shown, the total is.
    disbursed("12302001");
    const PayoffResult early = ComputePayoffResult(inputs("100.00", "", "2", "12302001"));
    EXPECT_EQ(early.Total, "100.00");
    EXPECT_EQ(early.ReceiptDate, "");
    disbursed("12312001");
    EXPECT_EQ(ComputePayoffResult(inputs("100.00", "", "2", "12312001")).ReceiptDate, "01/02/2002");
}

TEST_F(PayoffTotals, StoredPayoffsAreRecomputedForTheNewDateAndWrittenBackInTheirOrder) {
    // L104 was paid off early with the credit switched off; L504 allows it;
    // L105 has no worksheet.
    storeField(QStringLiteral("PayoffInfo"),
               separatorText("L504^95,000.00|10||||03152024|~^#"
                             "L105^|||||~^#"
                             "L104^1,000.00|5||||03152024|0|~^#"));
    test::FakePayoffForm form(QStringLiteral("frmHud1"), {{QStringLiteral("L104"), separatorText("|||||~")},
                                                         {QStringLiteral("L105"), separatorText("|||||~")}});
    hub->calls.clear();
    RecomputeStoredPayoffs(form);

    // Five days early: L504 is credited 50.00, L104 is not.
    EXPECT_EQ(FieldValue(QStringLiteral("L504")), "94,950.00");
    EXPECT_EQ(FieldValue(QStringLiteral("L104")), "1,000.00");
    EXPECT_EQ(FieldValue(QStringLiteral("PayoffInfo")),
              separatorText("L504^95,000.00|10||||03152024|1|~^#"
                            "L105^|||||~^#"
                            "L104^1,000.00|5||||03152024|0|~^#"));
    // The form's boxes got their stored values back.
    EXPECT_EQ(form.payoffInfoOf(QStringLiteral("L104")), separatorText("1,000.00|5||||03152024|0|~"));
    // One refresh of the totals, at the end.
    EXPECT_EQ(writesOf("L103"), 1);
    EXPECT_EQ(HudTotals().Total120(), Currency::parse(u"1000"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(PayoffTotals, APayoffThatComesOutEmptyIsLeftAsItWas) {
    storeField(QStringLiteral("PayoffInfo"), separatorText("L504^95,000.00|10||||~^#"));
    storeField(QStringLiteral("L504"), QStringLiteral("95,100.00"));
    test::FakePayoffForm form(QStringLiteral("frmHud1"), {});
    hub->calls.clear();
    RecomputeStoredPayoffs(form);
    EXPECT_EQ(FieldValue(QStringLiteral("L504")), "95,100.00");
    EXPECT_EQ(FieldValue(QStringLiteral("PayoffInfo")), separatorText("L504^95,000.00|10||||~^#"));
    EXPECT_EQ(writesOf("L103"), 0);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes().first().title, "Payoff Information not Complete");
}

TEST_F(PayoffTotals, APayoffThatCannotBeComputedChangesNoOtherPayoff) {
    const QString stored = separatorText("L504^95,000.00|10||||03152024|~^#"
                                         "L104^900,000,000,000,000.00|900000000000000||||03012024|~^#");
    storeField(QStringLiteral("PayoffInfo"), stored);
    storeField(QStringLiteral("L504"), QStringLiteral("95,100.00"));
    test::FakePayoffForm form(QStringLiteral("frmHud1B"), {{QStringLiteral("L504"), separatorText("|||||~")}});
    EXPECT_THROW(RecomputeStoredPayoffs(form), VbError);
    EXPECT_EQ(FieldValue(QStringLiteral("L504")), "95,100.00");
    EXPECT_EQ(FieldValue(QStringLiteral("PayoffInfo")), stored);
}

}  // namespace
}  // namespace brindle::ledra
