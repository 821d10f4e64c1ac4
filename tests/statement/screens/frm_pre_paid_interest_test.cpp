// The per-diem worksheet of line 901: what it opens on, the daily interest
// it shows, the rates it refuses, OK and its cancels.
#include "statement/screens/frmPrePaidInterest.h"

#include "WorksheetTestSupport.h"
#include "calc/CalcTestSupport.h"
#include "platform/controls/VbControls.h"
#include "platform/resizer/ElasticOne.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/MoneyText.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

// Checks the per-diem worksheet against a stored statement: the daily interest is the loan times
// the yearly rate divided by 365. The fixture stores loans, rate and dates first, because the
// worksheet has its boxes filled as soon as it is built. The tests then change the rate or the
// decimals and read the boxes, or close the worksheet and read the stored fields. An opening form
// takes part where the decimals, the recomputed line or the cancel flag matter, and it is declared
// before the worksheet so that it outlives it.
class PerDiemWorksheet : public test::StatementCashTest {
protected:
    void SetUp() override {
        StatementCashTest::SetUp();
        // The two loans differ on purpose, so the amount shown tells which line the worksheet
        // read.
        storeField(QStringLiteral("L202"), QStringLiteral("100,000.00"));
        storeField(QStringLiteral("L1600"), QStringLiteral("80,000.00"));
        storeField(QStringLiteral("New Loan Interest Rate"), QStringLiteral("6.5"));
        store(QStringLiteral("frmHud1P2C"), QStringLiteral("medAdvanceInterestDate"), QStringLiteral("0"),
              QStringLiteral("03152024"));
        store(QStringLiteral("frmHud1P2C"), QStringLiteral("medAdvanceInterestDate"), QStringLiteral("1"),
              QStringLiteral("04012024"));
    }
    static QString text(QWidget* box) { return vbctl::valueText(box); }
    QString field(const char* name) { return storedField(QString::fromLatin1(name)); }
};

TEST_F(PerDiemWorksheet, OpensOnTheLoanTheRateAndTheDecimalsOfTheBoxInFocus) {
    storeField(QStringLiteral("Daily Interest"), QStringLiteral("17.808"));
    test::OpeningForm p2c(3);
    hub->setPubActiveForm(&p2c);
    frmPrePaidInterest w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Line 901 Prepaid Interest -- Per Diem Calculation"));
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(text(w.ztLoanAmount), QStringLiteral("100,000.00"));
    EXPECT_EQ(w.lblLine1->text(), QStringLiteral("(from HUD-1 Line 202)"));
    EXPECT_EQ(text(w.ztInterestRate), QStringLiteral("6.5"));
    EXPECT_TRUE(w.optRounding[3]->isChecked());
    EXPECT_EQ(text(w.ztDailyInterest), QStringLiteral("17.808"));
    EXPECT_TRUE(w.OKButton->isEnabled());
    // 100,000 at 6.5 % gives 6,500 / 365 = 17.80821 a day. Two places show 17.80, so the figure is
    // cut off and not rounded to 17.81. Going from two places back to three brings 17.808 again,
    // which shows that each click works from the loan and the rate and not from the text in the
    // box.
    for (const auto& [places, shown] : {std::pair{4, "17.8082"}, std::pair{2, "17.80"}, std::pair{3, "17.808"}}) {
        w.optRounding[places]->click();
        EXPECT_EQ(text(w.ztDailyInterest), QString::fromLatin1(shown));
    }
    // The opening form is a local of this test, so the hub must let go of it before it is
    // destroyed.
    hub->setPubActiveForm(nullptr);
}

TEST_F(PerDiemWorksheet, AHudOneATakesTheLoanOfLine1600AndWithoutADailyInterestStartsOnFourDecimals) {
    Module1().Hud1AMode = true;
    test::OpeningForm p2c(3);
    hub->setPubActiveForm(&p2c);
    frmPrePaidInterest w;
    EXPECT_EQ(text(w.ztLoanAmount), QStringLiteral("80,000.00"));
    EXPECT_EQ(w.lblLine1->text(), QStringLiteral("(from HUD-1A Line 1600)"));
    // The opening form is built as in the test above, where a stored 17.808 led to three places;
    // with no daily interest stored, the worksheet falls back to four.
    EXPECT_EQ(w.Decimals(), 4);
    hub->setPubActiveForm(nullptr);
}

TEST_F(PerDiemWorksheet, TheDailyInterestFollowsTheRateAndAFractionIsRefused) {
    frmPrePaidInterest w;
    // 5,000 / 365 = 13.69863, shown to four places as 13.6986.
    vbctl::setText(w.ztInterestRate, QStringLiteral("5"));
    EXPECT_EQ(text(w.ztDailyInterest), QStringLiteral("13.6986"));
    vbctl::setText(w.ztInterestRate, QString());
    EXPECT_EQ(text(w.ztDailyInterest), QString());
    EXPECT_FALSE(w.OKButton->isEnabled());

    // True from enterBox means the box refused the entry, false that it let the entry go.
    EXPECT_TRUE(test::enterBox(w, w.ztInterestRate, QStringLiteral(".0725")));
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, QStringLiteral("Percetage Rate"));
    EXPECT_EQ(scriptedUi().boxes()[0].prompt,
              QStringLiteral("Enter percent: for example for 7 1/4 % enter 7.25, not .0725"));

    EXPECT_FALSE(test::enterBox(w, w.ztInterestRate, QStringLiteral("7.25")));
    EXPECT_EQ(text(w.ztInterestRate), QStringLiteral("7.2500"));
    // 7,250 / 365 = 19.86301; the trailing zero stays because four places are in force.
    EXPECT_EQ(text(w.ztDailyInterest), QStringLiteral("19.8630"));
}

// A rate typed as a fraction (.0725 for 7.25 %) is worked into no daily
// interest, neither as it is typed nor while its refusal stands, and OK
// stays off until a percent is typed.
TEST_F(PerDiemWorksheet, NothingIsWorkedFromARateItRefuses) {
    frmPrePaidInterest w;
    ASSERT_EQ(text(w.ztDailyInterest), QStringLiteral("17.8082"));
    // Both values start as the opposite of what is expected, so the checks below also fail if the
    // message never comes up and the responder never runs.
    QString dailyAtRefusal = QStringLiteral("<not asked>");
    bool okAtRefusal = true;
    scriptedUi().setMsgBoxResponder([&](const UiCall&) {
        dailyAtRefusal = text(w.ztDailyInterest);
        okAtRefusal = w.OKButton->isEnabled();
        return int(vbOK);
    });
    EXPECT_TRUE(test::enterBox(w, w.ztInterestRate, QStringLiteral(".0725")));
    // The responder holds references to locals of this test, so it is taken out as soon as the
    // refusal has been answered.
    scriptedUi().setMsgBoxResponder({});
    EXPECT_EQ(dailyAtRefusal, QString());
    EXPECT_FALSE(okAtRefusal);
    EXPECT_EQ(text(w.ztDailyInterest), QString());
    EXPECT_FALSE(w.OKButton->isEnabled());
    EXPECT_FALSE(test::enterBox(w, w.ztInterestRate, QStringLiteral("7.25")));
    EXPECT_EQ(text(w.ztDailyInterest), QStringLiteral("19.8630"));
    EXPECT_TRUE(w.OKButton->isEnabled());
}

TEST_F(PerDiemWorksheet, OkKeepsTheRateAndTheDailyInterestAndComputesLine901) {
    test::OpeningForm p2c;
    frmPrePaidInterest w;
    w.setHudForm(&p2c);
    w.OKButton->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(field("New Loan Interest Rate"), QStringLiteral("6.5"));
    EXPECT_EQ(field("Daily Interest"), QStringLiteral("17.8082"));
    EXPECT_EQ(field("Advance Interest Days Display"), QStringLiteral("Number of Days:  17"));
    EXPECT_EQ(field("Prepaid Interest"), QStringLiteral("302.74"));
    EXPECT_EQ(HudTotals().Total1400B(), MoneyToCurrency(QStringLiteral("302.74")));
    EXPECT_FALSE(p2c.ModalCalculationCancelled());
}

TEST_F(PerDiemWorksheet, CancelEscapeAndTheCloseBoxKeepNothingAndTellTheOpeningForm) {
    for (test::CloseWay way : test::kCloseWays) {
        SCOPED_TRACE(static_cast<int>(way));
        test::OpeningForm p2c;
        frmPrePaidInterest w;
        w.setHudForm(&p2c);
        // A changed rate makes the check count: had closing stored anything, the rate would read 5
        // and not the 6.5 of the fixture.
        vbctl::setText(w.ztInterestRate, QStringLiteral("5"));
        test::closeWithoutOk(w, way);
        EXPECT_TRUE(p2c.ModalCalculationCancelled());
        EXPECT_EQ(field("New Loan Interest Rate"), QStringLiteral("6.5"));
        EXPECT_EQ(field("Daily Interest"), QString());
    }
}

}  // namespace
}  // namespace brindle::ledra
