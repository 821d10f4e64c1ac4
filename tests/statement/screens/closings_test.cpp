// Closings entered the user's way and printed (B, a Florida purchase; C, a
// refinance on the HUD-1A) and the half cents of a closing: every
// figure below is worked out by hand (the arithmetic in the comments), not
// by the code under test.
#include "ClosingSteps.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/Folders.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/print/frmPrintDisplay.h"
#include "statement/screens/frmProrate.h"
#include "statement/shell/StatementMenus.h"
#include "support/OutputSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <initializer_list>
#include <span>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

// Settlement, disbursement and proration on Friday 10/30/2026; the file's
// through-date rule is the default "DayBeforeClosing".
constexpr char kClosingBDate[] = "10302026";

struct ClosingBEntry {
    const char* field;
    const char* typed;
    const char* stored;
};

// What the agent types, in this order.
constexpr ClosingBEntry kClosingBTyped[] = {
    // Line 700: 3.5 % to the listing broker, 2.5 % to the selling broker,
    // typed before the price.
    {"Commission1 Percent", "3.5", "3.5"},
    {"Commission2 Percent", "2.5", "2.5"},
    {"L101", "487350", "487,350.00"},
    // A utility deposit the buyer is credited: a negative line 104, linked
    // to line 404.
    {"L104", "-125.40", "-125.40"},
    {"Loan Origination Fee", "1", "1"},
    {"L201", "25000", "25,000.00"},
    {"L202", "389880", "389,880.00"},
    // The seller's concession, linked to line 505.
    {"L205", "5000", "5,000.00"},
    {"B803", "525", "525.00"},
    {"B804", "42.5", "42.50"},
    {"B903", "1746", "1,746.00"},
    {"HIP Months", "3", "3"},
    {"Monthly Escrow 1001", "145.5", "145.50"},
    {"County Tax Months", "3", "3"},
    {"Monthly Escrow 1004", "570.27", "570.27"},
    {"B1101", "495", "495.00"},
    {"S1101", "350", "350.00"},
    {"Lenders Cost", "1125", "1,125.00"},
    {"Owners Cost", "2337.50", "2,337.50"},
};

// What the statement and its worksheets come to, by hand.
constexpr ClosingBEntry kClosingBFigures[] = {
    {"L401", "", "487,350.00"},
    {"L404", "", "-125.40"},
    {"L505", "", "5,000.00"},
    // 487,350.00 x 3.5 / 100 = 17,057.25; x 2.5 / 100 = 12,183.75;
    // together 29,241.00 (6 % of the price), paid by the seller.
    {"Commission1 Amount", "", "17,057.25"},
    {"Commission2 Amount", "", "12,183.75"},
    {"Commission Total", "", "29,241.00"},
    {"S703", "", "29,241.00"},
    // 1 % of 389,880.00.
    {"Loan Origination Fee BX", "", "3,898.80"},
    // County taxes of 6,843.27 for 2026, unpaid by the seller: 01/01 to the
    // day before closing is 10/30 - 01/01 = 302 days (31+28+31+30+31+30+
    // 31+31+30 = 273 days to 10/01, plus 29); 6,843.27 x 302 / 365 =
    // 2,066,667.54 / 365 = 5,662.10285 -> kept 5,662.1028, shown 5,662.10.
    {"L211", "", "5,662.10"},
    {"L511", "", "5,662.10"},
    // The association's dues of 675.00 a quarter, paid by the seller
    // through 12/31: the closing day to 12/31 inclusive is 62 + 1 = 63
    // days of the fourth quarter's 92 (31+30+31); 675.00 x 63 / 92 =
    // 42,525 / 92 = 462.22826 -> 462.2283, shown 462.23; to the buyer
    // (line 108) and to the seller (line 408).
    {"L108", "", "462.23"},
    {"L408", "", "462.23"},
    // The seller's payoff: 212,418.37 as of 10/01 at 41.2877 a day, the
    // check received 3 mailing days after the 10/30 disbursement, past the
    // month's end: 29 + 3 = 32 days, 41.2877 x 32 = 1,321.2064;
    // 212,418.37 + 1,321.2064 = 213,739.5764, shown 213,739.58.
    {"L504", "", "213,739.58"},
    // Line 901 from 10/30 to 11/01, 2 days; 389,880.00 x 6.875 / 36,500 =
    // 73.436301..., cut (never rounded up) to 73.4363 a day; x 2 =
    // 146.8726, shown 146.87.
    {"Advance Interest Days Display", "", "Number of Days:  2"},
    {"New Loan Interest Rate", "", "6.8750"},
    {"Daily Interest", "", "73.4363"},
    {"Prepaid Interest", "", "146.87"},
    // Reserves: 3 x 145.50 and 3 x 570.27.
    {"B1001", "", "436.50"},
    {"B1004", "", "1,710.81"},
    {"B1108", "", "1,125.00"},
    {"S1108", "", "2,337.50"},
    // Recording at 10.00 for the first page and 8.50 for each next: the deed
    // of 2 pages 18.50 and the mortgage of 14 pages 10.00 + 13 x 8.50 =
    // 120.50 to the buyer (139.00); the release of 2 pages 18.50 to the
    // seller.
    {"B1201", "", "139.00"},
    {"S1201", "", "18.50"},
    // Documentary stamps at .70 per started 100 on the deed: 487,350.00 /
    // 100 = 4,873.5 -> 4,874 units x .70 = 3,411.80; at .35 on the note:
    // 389,880.00 / 100 = 3,898.8 -> 3,899 units x .35 = 1,364.65.
    {"S1203", "", "3,411.80"},
    {"B1203", "", "1,364.65"},
    // Intangible tax at .002 per 1.00 of the mortgage: 389,880 x .002.
    {"B1204", "", "779.76"},
    // Line 1400 to page 1. Borrower: 3,898.80 + 525.00 + 42.50 + 146.87 +
    // 1,746.00 + 436.50 + 1,710.81 + 495.00 + 1,125.00 + 139.00 + 1,364.65
    // + 779.76 = 12,409.89. Seller: 29,241.00 + 350.00 + 2,337.50 + 18.50
    // + 3,411.80 = 35,358.80.
    {"L103", "", "12,409.89"},
    {"L502", "", "35,358.80"},
};

// Line 120: 487,350.00 + 12,409.89 - 125.40 + 462.23 = 500,096.72.
// Line 220: 25,000.00 + 389,880.00 + 5,000.00 + 5,662.10 = 425,542.10.
// Line 303: 500,096.72 - 425,542.10 = 74,554.62 from the borrower.
// Line 420: 487,350.00 - 125.40 + 462.23 = 487,686.83.
// Line 520: 35,358.80 + 213,739.58 + 5,000.00 + 5,662.10 = 259,760.48.
// Line 603: 487,686.83 - 259,760.48 = 227,926.35 to the seller.
constexpr const char* kClosingBTotals[][2] = {
    {"L120Text", "500,096.72"},
    {"L220Text", "425,542.10"},
    {"L420Text", "487,686.83"},
    {"L520Text", "259,760.48"},
};

// The closing moved to Tuesday 10/27/2026: the disbursement and proration
// dates follow the settlement date and every dependent figure moves.
constexpr char kClosingBMovedDate[] = "10272026";
constexpr ClosingBEntry kClosingBMoved[] = {
    // Taxes: 10/27 - 01/01 = 299 days; 6,843.27 x 299 / 365 = 2,046,137.73
    // / 365 = 5,605.85679 -> 5,605.8568, shown 5,605.86.
    {"L211", "", "5,605.86"},
    {"L511", "", "5,605.86"},
    // Dues: 12/31 - 10/27 = 65, + 1 = 66 days; 675.00 x 66 / 92 =
    // 484.23913 -> 484.2391, shown 484.24.
    {"L108", "", "484.24"},
    {"L408", "", "484.24"},
    // Payoff: 10/01 to 10/27 is 26 days, + 3 = 29; 41.2877 x 29 =
    // 1,197.3433; 213,615.7133, shown 213,615.71.
    {"L504", "", "213,615.71"},
    // Line 901 from 10/27 to 11/01: 5 x 73.4363 = 367.1815, shown 367.18.
    {"Advance Interest Days Display", "", "Number of Days:  5"},
    {"Prepaid Interest", "", "367.18"},
    // Line 1400: 12,409.89 - 146.87 + 367.18 = 12,630.20.
    {"L103", "", "12,630.20"},
    {"L502", "", "35,358.80"},
};
// Line 120: 487,350.00 + 12,630.20 - 125.40 + 484.24 = 500,339.04.
// Line 220: 25,000.00 + 389,880.00 + 5,000.00 + 5,605.86 = 425,485.86.
// Line 303: 74,853.18. Line 420: 487,350.00 - 125.40 + 484.24 =
// 487,708.84. Line 520: 35,358.80 + 213,615.71 + 5,000.00 + 5,605.86 =
// 259,580.37. Line 603: 228,128.47.
constexpr const char* kClosingBMovedTotals[][2] = {
    {"L120Text", "500,339.04"},
    {"L220Text", "425,485.86"},
    {"L420Text", "487,708.84"},
    {"L520Text", "259,580.37"},
};

class Closings : public ClosingUse {
protected:
    void typeAll(std::span<const ClosingBEntry> entries) {
        for (const ClosingBEntry& v : entries) {
            SCOPED_TRACE(v.field);
            EXPECT_EQ(typeInto(QString::fromLatin1(v.field), v.typed), v.stored);
        }
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    }
    static void expectFigures(std::span<const ClosingBEntry> figures) {
        for (const ClosingBEntry& v : figures)
            EXPECT_EQ(FieldValue(QString::fromLatin1(v.field)), v.stored) << v.field;
    }
    // The figures missing from a page of the PDF.
    static QStringList missingFrom(const QString& pdf, int page, std::initializer_list<const char*> figures) {
        const QString text = test::pdfPageText(pdf, page);
        QStringList missing;
        for (const char* figure : figures)
            if (!text.contains(QLatin1String(figure))) missing << QLatin1String(figure);
        return missing;
    }

    QTemporaryDir m_files;
};

TEST_F(Closings, ClosingBComesToTheCentOnScreenInItsPdfAndWhenItsDayMoves) {
    dropSettings(QStringLiteral("Hud Options"));
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    scriptedUi().clear();
    chargeOwnersPolicyToSeller();
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate(kClosingBDate));
    EXPECT_EQ(active()->findChild<MaskEdBox*>(QStringLiteral("medProrateDate"))->Text(), kClosingBDate);

    typeAll(kClosingBTyped);

    // The price and the loan identified for the stamps.
    calculate(QStringLiteral("L101"), identify);
    calculate(QStringLiteral("L202"), identify);
    calculate(QStringLiteral("L211"), [](QObject* window) {
        auto* prorate = qobject_cast<frmProrate*>(window);
        ASSERT_NE(prorate, nullptr);
        EXPECT_EQ(prorate->medFromDate->Text(), "01012026");
        EXPECT_FALSE(test::typeInto(*prorate, prorate->ztBaseAmount, QStringLiteral("6843.27")));
        EXPECT_EQ(prorate->lblNumberOfDays->text(), "302");
        prorate->OKButton->click();
    });
    calculate(QStringLiteral("L108"), [](QObject* window) {
        auto* prorate = qobject_cast<frmProrate*>(window);
        ASSERT_NE(prorate, nullptr);
        prorate->Form_Activate();
        prorate->lstPeriod->setCurrentRow(2);  // "Quarterly"
        EXPECT_EQ(prorate->medToDate->Text(), "12312026");
        EXPECT_FALSE(test::typeInto(*prorate, prorate->ztBaseAmount, QStringLiteral("675")));
        EXPECT_EQ(prorate->lblNumberOfDays->text(), "63");
        EXPECT_EQ(prorate->lblPerDiem->text(), "7.3370");  // 675 / 92 = 7.336956...
        prorate->OKButton->click();
    });
    calculate(QStringLiteral("L504"),
              [](QObject* window) { payoffOf(window, "212418.37", "10012026", "41.2877", "3"); });
    ASSERT_NO_FATAL_FAILURE(prepaidInterestAt("6.875"));
    calculate(QStringLiteral("B1201"), [](QObject* window) { recordingFees(window, {"2", "14", "2"}); });
    calculate(QStringLiteral("S1203"), [](QObject* window) { stampRates(window, ".70", "100", ".35", "100"); });
    calculate(QStringLiteral("B1204"), [](QObject* window) { stampRates(window, "", "", ".002", "1"); });
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    expectFigures(kClosingBFigures);
    for (const auto& t : kClosingBTotals)
        EXPECT_EQ(getRequired(&HudTotals(), QString::fromLatin1(t[0])).toString(), t[1]) << t[0];
    StatementForm* hud1 = onLines100();
    ASSERT_NE(hud1, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(hud1->lblL303())->text(), "Cash from Borrower: $ 74,554.62");
    EXPECT_EQ(qobject_cast<QLabel*>(hud1->lblL603())->text(), "Cash to Seller: $ 227,926.35");

    const QString pdf = printToPdf(QStringLiteral("ClosingB"), m_files.path());
    ASSERT_FALSE(pdf.isEmpty());
    // Page 1: the summaries, their totals and the cash at settlement.
    EXPECT_EQ(missingFrom(pdf, 1, {"487,350.00", "12,409.89", "462.23", "500,096.72", "25,000.00", "389,880.00",
                                   "5,000.00", "5,662.10", "425,542.10", "74,554.62", "487,686.83", "35,358.80",
                                   "213,739.58", "259,760.48", "227,926.35"}),
              QStringList());
    // Page 2: the settlement charges and their totals.
    EXPECT_EQ(missingFrom(pdf, 2, {"17,057.25", "12,183.75", "29,241.00", "3,898.80", "146.87", "1,746.00", "436.50",
                                   "1,710.81", "1,125.00", "2,337.50", "139.00", "18.50", "3,411.80", "1,364.65",
                                   "779.76", "12,409.89", "35,358.80"}),
              QStringList());

    // The closing moves to an earlier day.
    ASSERT_NE(onLines100(), nullptr);
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate(kClosingBMovedDate));
    EXPECT_EQ(active()->findChild<MaskEdBox*>(QStringLiteral("medDisburseDate"))->Text(), kClosingBMovedDate);
    EXPECT_EQ(active()->findChild<MaskEdBox*>(QStringLiteral("medProrateDate"))->Text(), kClosingBMovedDate);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    expectFigures(kClosingBMoved);
    for (const auto& t : kClosingBMovedTotals)
        EXPECT_EQ(getRequired(&HudTotals(), QString::fromLatin1(t[0])).toString(), t[1]) << t[0];
    StatementForm* moved = clickTab(2);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(moved->lblL303())->text(), "Cash from Borrower: $ 74,853.18");
    EXPECT_EQ(qobject_cast<QLabel*>(moved->lblL603())->text(), "Cash to Seller: $ 228,128.47");

    // Saved under its name, a new statement, and the file opened again from
    // the tool bar: each worksheet reopened on its line and accepted as it
    // stands gives the same amount.
    active()->toolbar()->button(QStringLiteral("Save"))->action()->trigger();
    QApplication::processEvents();
    active()->toolbar()->button(QStringLiteral("New"))->action()->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_NE(FieldValue(QStringLiteral("L101")), "487,350.00");
    const QString saved = m_files.path() + QStringLiteral("/ClosingB.hud");
    scriptedUi().queueOpenFile({true, saved, 1});
    active()->toolbar()->button(QStringLiteral("Open"))->action()->trigger();
    QApplication::processEvents();
    ASSERT_EQ(hub->OpenFile(), saved);
    expectFigures(kClosingBMoved);
    const auto accept = [](QObject* window) {
        auto* worksheet = qobject_cast<QDialog*>(window);
        ASSERT_NE(worksheet, nullptr);
        auto* ok = worksheet->findChild<QPushButton*>(QStringLiteral("OKButton"));
        ASSERT_NE(ok, nullptr);
        ok->click();
    };
    for (const char* field : {"L211", "L108", "L504", "Daily Interest", "B1201", "S1203", "B1204", "L101", "L202"})
        calculate(QString::fromLatin1(field), accept);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    expectFigures(kClosingBMoved);
    for (const auto& t : kClosingBMovedTotals)
        EXPECT_EQ(getRequired(&HudTotals(), QString::fromLatin1(t[0])).toString(), t[1]) << t[0];
}

// Closing C, a refinance on the HUD-1A: the new loan of line 1600 pays
// off the old one and a credit card through section 1500.
constexpr char kClosingCDate[] = "03122026";

constexpr ClosingBEntry kClosingCTyped[] = {
    {"L1600", "315000", "315,000.00"},
    {"Loan Origination Fee", ".5", ".5"},
    {"B803", "495", "495.00"},
    {"B804", "38.75", "38.75"},
    {"B1101", "425", "425.00"},
    {"Lenders Cost", "812.50", "812.50"},
    {"B1502", "6230.18", "6,230.18"},
};

constexpr ClosingBEntry kClosingCFigures[] = {
    // .5 % of the refinance loan: 315,000.00 x .5 / 100.
    {"Loan Origination Fee BX", "", "1,575.00"},
    // 03/12 to 04/01 is 20 days; 315,000.00 x 6.125 / 36,500 = 52.859589...
    // cut to 52.8595; x 20 = 1,057.19.
    {"Advance Interest Days Display", "", "Number of Days:  20"},
    {"Daily Interest", "", "52.8595"},
    {"Prepaid Interest", "", "1,057.19"},
    {"B1108", "", "812.50"},
    // Stamps on the note: 315,000.00 / 100 = 3,150 units x .35 = 1,102.50;
    // intangible tax 315,000 x .002 = 630.00.
    {"B1203", "", "1,102.50"},
    {"B1204", "", "630.00"},
    // The old loan: 248,112.40 as of 03/01 at 33.9876 a day, 11 days to the
    // 03/12 disbursement and 2 mailing days: 13 x 33.9876 = 441.8388;
    // 248,554.2388, shown 248,554.24.
    {"B1501", "", "248,554.24"},
    // Line 1400: 1,575.00 + 495.00 + 38.75 + 1,057.19 + 425.00 + 812.50 +
    // 1,102.50 + 630.00 = 6,135.94.
    {"L103", "", "6,135.94"},
};

// The borrower's balance: 6,135.94 (line 1400) + 254,784.42 (section 1500:
// 248,554.24 + 6,230.18) - 315,000.00 (line 1600) = -54,079.64, due to the
// borrower.
TEST_F(Closings, ClosingCARefinanceOnTheHud1AComesToTheCent) {
    dropSettings(QStringLiteral("Hud Options"));
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    scriptedUi().clear();
    // A new file goes to the HUD-1A before anything is typed.
    ASSERT_NO_FATAL_FAILURE(toHud1A());
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate(kClosingCDate));

    typeAll(kClosingCTyped);
    calculate(QStringLiteral("L1600"), identify);
    ASSERT_NO_FATAL_FAILURE(prepaidInterestAt("6.125"));
    calculate(QStringLiteral("B1203"), [](QObject* window) { stampRates(window, "", "", ".35", "100"); });
    calculate(QStringLiteral("B1204"), [](QObject* window) { stampRates(window, "", "", ".002", "1"); });
    calculate(QStringLiteral("B1501"),
              [](QObject* window) { payoffOf(window, "248112.40", "03012026", "33.9876", "2"); });
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    expectFigures(kClosingCFigures);
    EXPECT_EQ(HudTotals().Total1500B(), Currency::parse(u"254784.42"));
    EXPECT_EQ(HudTotals().Balance303(), Currency::parse(u"-54079.64"));
    EXPECT_EQ(HudTotals().DueFromToBuyerHud1A(0), "-0-       ");
    EXPECT_EQ(HudTotals().DueFromToBuyerHud1A(1), "54,079.64");
    StatementForm* hud1 = onLines100();
    ASSERT_NE(hud1, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(hud1->lblL303())->text(), "Cash (TO) Borrower: $ (54,079.64)");

    // The one page of the HUD-1A.
    const QString pdf = printToPdf(QStringLiteral("ClosingC"), m_files.path());
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(missingFrom(pdf, 1, {"315,000.00", "1,575.00", "1,057.19", "812.50", "1,102.50", "630.00", "6,135.94",
                                   "248,554.24", "6,230.18", "254,784.42", "54,079.64"}),
              QStringList());
}

// The half cents and the unit boundaries of a closing on 11/16/2026, each
// through its worksheet: a kept half cent is shown a cent up, a price on a
// whole 100 pays no started unit, one cent more pays one.
TEST_F(Closings, HalfCentsAndStampBoundariesComeOutAsWorkedByHand) {
    dropSettings(QStringLiteral("Hud Options"));
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    scriptedUi().clear();
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate("11162026"));

    // Dues of 100.01 a quarter paid through 12/31: 11/16 to 12/31 inclusive
    // is 45 + 1 = 46 days of 92; 100.01 x 46 / 92 = 50.005 exactly, kept
    // 50.0050, shown 50.01.
    calculate(QStringLiteral("L108"), [](QObject* window) {
        auto* prorate = qobject_cast<frmProrate*>(window);
        ASSERT_NE(prorate, nullptr);
        prorate->Form_Activate();
        prorate->lstPeriod->setCurrentRow(2);
        EXPECT_FALSE(test::typeInto(*prorate, prorate->ztBaseAmount, QStringLiteral("100.01")));
        EXPECT_EQ(prorate->lblNumberOfDays->text(), "46");
        prorate->OKButton->click();
    });
    EXPECT_EQ(FieldValue(QStringLiteral("L108")), "50.01");
    EXPECT_EQ(FieldValue(QStringLiteral("L408")), "50.01");
    // A payoff of 100,000.00 as of 11/14 at 10.0025 a day, no mailing days:
    // 2 x 10.0025 = 20.005; 100,020.005 shown 100,020.01.
    calculate(QStringLiteral("L504"), [](QObject* window) { payoffOf(window, "100000", "11142026", "10.0025", "0"); });
    EXPECT_EQ(FieldValue(QStringLiteral("L504")), "100,020.01");

    // Deed stamps at .70 per started 100 and note stamps at .35.
    const struct {
        const char *price, *loan, *deed, *note;
    } cases[] = {
        // 1,000,000.00 / 100 = 10,000 units: 7,000.00; 800,000.00 / 100 =
        // 8,000 units: 2,800.00.
        {"1000000", "800000", "7,000.00", "2,800.00"},
        // One cent more is one started unit more: 10,001 x .70 = 7,000.70;
        // 8,001 x .35 = 2,800.35.
        {"1000000.01", "800000.01", "7,000.70", "2,800.35"},
        // 1,234,599.99 / 100 = 12,345.9999 -> 12,346 units x .70 =
        // 8,642.20; 987,650.00 / 100 = 9,876.5 -> 9,877 x .35 = 3,456.95.
        {"1234599.99", "987650", "8,642.20", "3,456.95"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        typeInto(QStringLiteral("L101"), c.price);
        typeInto(QStringLiteral("L202"), c.loan);
        calculate(QStringLiteral("L101"), identify);
        calculate(QStringLiteral("L202"), identify);
        calculate(QStringLiteral("S1203"), [](QObject* window) { stampRates(window, ".70", "100", ".35", "100"); });
        EXPECT_EQ(FieldValue(QStringLiteral("S1203")), c.deed);
        EXPECT_EQ(FieldValue(QStringLiteral("B1203")), c.note);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

}  // namespace
}  // namespace brindle::ledra
