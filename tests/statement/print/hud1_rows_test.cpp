// The statement's row entries and their annotations, drawn on a print
// document from a stored statement: where each text and rule goes, what is
// added into the running totals, and when payees and amounts paid outside
// closing are left out.
#include "PrintTestSupport.h"

#include "statement/fields/Module1.h"
#include "statement/print/clsPOS.h"

namespace brindle::test {
namespace {

using ledra::PrintDisplay;

class Hud1Rows : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        startPage();
        display.yPos->setValue(1000);
        display.ToPos = 4000;
        display.PayeePos = 4240;
    }
    // The texts of the runs on the page, in order.
    QStringList texts() const {
        QStringList out;
        for (const printdoc::TextRun& r : runs()) out << r.text;
        return out;
    }
    bool hasRun(const QString& text) const {
        for (const printdoc::TextRun& r : runs())
            if (r.text == text) return true;
        return false;
    }
};

// Styles: 0 counts as 1 and is written back; 2 draws its rule thick and
// prints bold; 3 draws no rule and prints bold; every row ends with the pen
// at its normal width and, after 2 and 3, bold off.
TEST_F(Hud1Rows, TheStyleDecidesRuleBoldAndPen) {
    struct Case {
        int style;
        int written;
        bool rule;
        double pen;
        bool bold;
    };
    const Case cases[] = {{0, 1, true, 10, false}, {-3, 1, true, 10, false}, {1, 1, true, 10, false},
                          {2, 2, true, 30, true},  {3, 3, false, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        vp.StartDoc();
        display.yPos->setValue(1000);
        vp.setPenWidth(10);
        int style = c.style;
        display.PrintChargeLine(QStringLiteral("703."), QStringLiteral("Commission"), 1, QStringLiteral("1.00"),
                                QStringLiteral("2.00"), style, false);
        EXPECT_EQ(style, c.written);
        EXPECT_EQ(display.yPos->value(), 1250);
        ASSERT_EQ(lines().size(), c.rule ? 1u : 0u);
        if (c.rule) {
            EXPECT_EQ(lines()[0].from, QPointF(display.LeftEdge(), 1250));
            EXPECT_EQ(lines()[0].to, QPointF(display.RightEdge(), 1250));
            EXPECT_EQ(lines()[0].pen.width, c.pen);
        }
        EXPECT_EQ(run(QStringLiteral("703.")).font.bold, c.bold);
        EXPECT_EQ(run(QStringLiteral("2.00")).font.bold, c.bold);
        EXPECT_EQ(vp.PenWidth().toDouble(), 10);
        EXPECT_FALSE(vp.FontBold());
    }
}

// A charge: the description at the indent, the borrower's amount ending at
// R - 1150 and the seller's at R - 1; each added as money into its total
// before it prints ("(12.00)" is -12, "" adds nothing).
TEST_F(Hud1Rows, AChargePlacesItsAmountsAndAddsThem) {
    Currency buyer = Currency::fromCents(100), seller;
    int style = 1;
    display.PrintChargeLine(QStringLiteral("801."), QStringLiteral("Loan Origination Fee"), 1,
                            QStringLiteral("(12.00)"), QString(), style, false, &buyer, &seller);
    EXPECT_EQ(buyer, Currency::fromCents(-1100));
    EXPECT_EQ(seller, Currency());
    const printdoc::TextRun amount = run(QStringLiteral("(12.00)"));
    EXPECT_NEAR(amount.pos.x() + amount.width, 11520 - 1150, 0.01);
    EXPECT_EQ(amount.font.family, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(run(QStringLiteral("Loan Origination Fee")).pos.x(), 720 + 450);
    EXPECT_EQ(run(QStringLiteral("Loan Origination Fee")).font.family, QStringLiteral("Liberation Sans"));
    style = 1;
    display.PrintChargeLine(QStringLiteral("802."), QStringLiteral("Loan Discount"), 2, QStringLiteral("1,000.00"),
                            QStringLiteral("250.50"), style, false, &buyer, &seller);
    EXPECT_EQ(buyer, Currency::fromCents(98900));
    EXPECT_EQ(seller, Currency::fromCents(25050));
    const printdoc::TextRun sellers = run(QStringLiteral("250.50"));
    EXPECT_NEAR(sellers.pos.x() + sellers.width, 11520 - 1, 0.01);
    EXPECT_EQ(run(QStringLiteral("Loan Discount")).font.family, QStringLiteral("Liberation Serif"));
}

// In a HUD-1A the rule stops at the divider unless the row is full width,
// and the seller's amount is neither printed nor added.
TEST_F(Hud1Rows, AHud1AChargeStopsAtTheDividerAndDropsTheSellersAmount) {
    ledra::Module1().Hud1AMode = true;
    Currency buyer, seller;
    int style = 1;
    display.PrintChargeLine(QStringLiteral("1101."), QStringLiteral("Settlement fee"), 1, QStringLiteral("300.00"),
                            QStringLiteral("75.00"), style, false, &buyer, &seller);
    style = 1;
    display.PrintChargeLine(QString(), QString(), 1, QString(), QString(), style, true);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0].to.x(), display.DividerX());
    EXPECT_EQ(lines()[1].to.x(), display.RightEdge());
    EXPECT_EQ(buyer, Currency::fromCents(30000));
    EXPECT_EQ(seller, Currency());
    EXPECT_FALSE(hasRun(QStringLiteral("75.00")));
    const printdoc::TextRun amount = run(QStringLiteral("300.00"));
    EXPECT_NEAR(amount.pos.x() + amount.width, display.DividerX() - 50, 0.01);
}

// Page 1: in style 2 the borrower's half and the seller's line number are
// bold; the seller's description and amount take the state BoldOn saved.
// Amounts stand on their decimal tabs and go into their totals.
TEST_F(Hud1Rows, ASummaryRowPutsBothHalvesOnTheirTabs) {
    display.PageOneBuyerColDecTab = 5795;
    display.PageOneSellerColDecTab = 11195;
    ledra::modPrint::state().FormMiddle = 6120;
    vp.setFontName(QStringLiteral("Arial"));
    vp.setFontSize(8);
    display.BoldOn();
    display.BoldRestore();  // saved: not bold
    int style = 2;
    display.PrintSummaryLine(QStringLiteral("200."), QStringLiteral("Paid"), 1, QStringLiteral("500."),
                             QStringLiteral("Reduction"), 1, QString(), QStringLiteral("5.25"), style);
    EXPECT_TRUE(run(QStringLiteral("200.")).font.bold);
    EXPECT_TRUE(run(QStringLiteral("Paid")).font.bold);
    EXPECT_TRUE(run(QStringLiteral("500.")).font.bold);
    EXPECT_FALSE(run(QStringLiteral("Reduction")).font.bold);
    EXPECT_FALSE(run(QStringLiteral("5.25")).font.bold);
    EXPECT_EQ(lines().at(0).pen.width, 30);
    EXPECT_EQ(run(QStringLiteral("500.")).pos.x(), 6120 + 50);

    Currency buyer, seller;
    style = 1;
    display.PrintSummaryLine(QStringLiteral("101."), QStringLiteral("Contract Sales Price"), 1,
                             QStringLiteral("401."), QStringLiteral("Contract Sales Price"), 1,
                             QStringLiteral("1,234.56"), QStringLiteral("(10.00)"), style, &buyer, &seller);
    EXPECT_EQ(buyer, Currency::fromCents(123456));
    EXPECT_EQ(seller, Currency::fromCents(-1000));
    // The part before the point is measured in the caption font.
    EXPECT_NEAR(run(QStringLiteral("1,234.56")).pos.x(), 5795 - vp.TextWidth(QStringLiteral("1,234")), 0.01);
    EXPECT_NEAR(run(QStringLiteral("(10.00)")).pos.x(), 11195 - vp.TextWidth(QStringLiteral("(10")), 0.01);
    EXPECT_EQ(run(QStringLiteral("Contract Sales Price")).pos.x(),
              720 + vp.TextWidth(QStringLiteral("101.")) + 100);
}

// A HUD-1A disbursement takes two rows: its rule from the divider, the
// cursor left on the second row, the text on the first.
TEST_F(Hud1Rows, ADisbursementTakesTwoRows) {
    Currency total;
    int style = 1;
    display.PrintDisbursementLine(QStringLiteral("1501."), QStringLiteral("Payoff"), 2, QStringLiteral("80.00"),
                                  style, &total);
    EXPECT_EQ(display.yPos->value(), 1500);
    EXPECT_EQ(total, Currency::fromCents(8000));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].from, QPointF(display.DividerX(), 1250));
    EXPECT_EQ(run(QStringLiteral("1501. ")).pos.x(), display.DividerX() + 50);
    EXPECT_NEAR(run(QStringLiteral("80.00")).pos.x() + run(QStringLiteral("80.00")).width, 11520 - 10, 0.01);
}

// Headings: style 4 puts the column texts inside the columns as captions;
// the thick heading rules across the form at the thick pen in any style,
// the plain one stops at the amount columns.
TEST_F(Hud1Rows, HeadingRowsPlaceTheirColumnTexts) {
    int style = 4;
    display.PrintHeadingLine(QString(), QStringLiteral("Division of Commission"), 1, QStringLiteral("Borrower's"),
                             QStringLiteral("Seller's"), style);
    EXPECT_EQ(lines().at(0).to.x(), 11520 - 2200);
    EXPECT_EQ(run(QStringLiteral("Borrower's")).pos.x(), 11520 - 2100);
    EXPECT_EQ(run(QStringLiteral("Seller's")).pos.x(), 11520 - 1000);
    EXPECT_EQ(run(QStringLiteral("Seller's")).font.family, QStringLiteral("Liberation Sans"));
    style = 1;
    display.PrintHeadingLineThick(QStringLiteral("1500."), QStringLiteral("Additional"), 1, QStringLiteral("3.00"),
                                  QStringLiteral("4.00"), style);
    EXPECT_EQ(lines().at(1).to.x(), 11520);
    EXPECT_EQ(lines().at(1).pen.width, 30);
    EXPECT_NEAR(run(QStringLiteral("4.00")).pos.x() + run(QStringLiteral("4.00")).width, 11520 - 1, 0.01);
    EXPECT_EQ(vp.PenWidth().toDouble(), display.MyPenWidth);
}

// A proration period: each from-date, and "to   " only before a to-date.
TEST_F(Hud1Rows, AProrationWithoutAToDateShowsTheFromDateAlone) {
    ledra::modPrint::state().FormMiddle = 6120;
    display.DateFromPos = 1960;
    display.DateToPos = 2910;
    vp.setCurrentY(1290);
    display.ProrateTo(QStringLiteral("6/16/2025"), QString(), QStringLiteral("1/1/2025"),
                      QStringLiteral("6/15/2025"));
    EXPECT_EQ(texts(), QStringList({"6/16/2025", "1/1/2025", "to   ", "6/15/2025"}));
    EXPECT_EQ(run(QStringLiteral("6/16/2025")).pos.x(), 720 + 1960);
    EXPECT_EQ(run(QStringLiteral("1/1/2025")).pos.x(), 6120 + 1960);
    EXPECT_EQ(run(QStringLiteral("to   ")).pos.x(), 6120 + 2910);
    EXPECT_EQ(run(QStringLiteral("6/15/2025")).pos.y(), run(QStringLiteral("1/1/2025")).pos.y());
}

// "to" always; the payee when the line pays something (or has a POC), or
// when it begins with "." (dropped).
TEST_F(Hud1Rows, APayeeShowsWhenTheLinePaysOrIsForced) {
    struct Case {
        const char* payee;
        QVariant amount;
        QVariant poc;
        const char* shown;  // nullptr: no payee
    };
    const Case cases[] = {
        {"Harbor Realty", QStringLiteral("0.00"), QVariant(), nullptr},
        {"Harbor Realty", QStringLiteral("0.00"), QStringLiteral(" 0.00 "), nullptr},
        {"Harbor Realty", QStringLiteral(""), QStringLiteral("25.00"), "Harbor Realty"},
        {"Harbor Realty", QStringLiteral("8,125.00"), QVariant(), "Harbor Realty"},
        {".Escrow Co", QStringLiteral("0.00"), QVariant(), "Escrow Co"},
        {"Harbor Realty", QVariant(), QVariant(), "Harbor Realty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payee + std::string(" ") + c.amount.toString().toStdString());
        vp.StartDoc();
        display.PrintPayeeTo(QString::fromLatin1(c.payee), c.amount, c.poc);
        EXPECT_EQ(run(QStringLiteral("to")).pos.x(), 4000);
        if (c.shown) {
            EXPECT_EQ(run(QString::fromLatin1(c.shown)).pos.x(), 4240);
            EXPECT_EQ(runs().size(), 2u);
        } else {
            EXPECT_EQ(texts(), QStringList({"to"}));
        }
    }
}

// The payee of a line is read from the line's own screen: frmHud1P2 below
// 900, frmHud1P2C to 1099, frmHud1P2B to 1499, frmHud1P2D from 1500.
TEST_F(Hud1Rows, ALinesPayeeComesFromItsScreen) {
    struct Case {
        int line;
        const char* form;
    };
    const Case bounds[] = {{899, "frmHud1P2"},   {900, "frmHud1P2C"},  {1099, "frmHud1P2C"},
                           {1100, "frmHud1P2B"}, {1101, "frmHud1P2B"}, {1499, "frmHud1P2B"},
                           {1500, "frmHud1P2D"}, {1515, "frmHud1P2D"}};
    for (const Case& c : bounds) EXPECT_EQ(PrintDisplay::LineForm(c.line), QString::fromLatin1(c.form)) << c.line;
    const Case lines[] = {{811, "frmHud1P2"}, {904, "frmHud1P2C"}, {1101, "frmHud1P2B"}, {1507, "frmHud1P2D"}};
    for (const Case& c : lines) {
        SCOPED_TRACE(c.line);
        vp.StartDoc();
        const QString line = QString::number(c.line);
        const QString payee = QStringLiteral("Payee on ") + QString::fromLatin1(c.form);
        store(QString::fromLatin1(c.form), QStringLiteral("ztPayTo"), line, payee);
        store(QString::fromLatin1(c.form), QStringLiteral("ztPOC"), line, QStringLiteral("10.00"));
        display.PrintLinePayee(line);
        EXPECT_EQ(texts(), QStringList({"to", payee}));
        EXPECT_EQ(run(payee).pos.x(), 4240);
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
    }
}

// A line's payee is left out when its amounts add up to nothing and it has
// no POC: a seller's amount alone, or a POC, shows it.
TEST_F(Hud1Rows, ALinesPayeeFollowsItsAmountsAndPoc) {
    store(QStringLiteral("frmHud1P2B"), QStringLiteral("ztPayTo"), QStringLiteral("1102"), QStringLiteral("Abstracts"));
    struct Case {
        const char* buyer;
        const char* seller;
        const char* poc;
        bool shown;
    };
    const Case cases[] = {{"", "", "0.00", false},  {"10.00", "-10.00", "", false}, {"", "45.00", "", true},
                          {"", "", "12.00", true},   {"0.00", "0.00", ".", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buyer) + "/" + c.seller + "/" + c.poc);
        storeField(QStringLiteral("B1102"), QString::fromLatin1(c.buyer));
        storeField(QStringLiteral("S1102"), QString::fromLatin1(c.seller));
        store(QStringLiteral("frmHud1P2B"), QStringLiteral("ztPOC"), QStringLiteral("1102"),
              QString::fromLatin1(c.poc));
        vp.StartDoc();
        display.PrintLinePayee(QStringLiteral("1102"));
        EXPECT_EQ(hasRun(QStringLiteral("Abstracts")), c.shown);
        EXPECT_TRUE(hasRun(QStringLiteral("to")));
    }
}

// A HUD-1A fits the payee into 2.25 inches, or 1.45 with a POC (always 1.45
// in section 1500): smaller type first, then cut, never below ten
// characters.
TEST_F(Hud1Rows, AHud1APayeeIsFittedToItsWidth) {
    ledra::Module1().Hud1AMode = true;
    const QString longPayee = QStringLiteral("Federal Housing Administration Mutual Mortgage Insurance Fund");
    struct Case {
        const char* line;
        const char* poc;
        double width;
    };
    const Case cases[] = {{"1101", "", 3240}, {"1101", "20.00", 2088}, {"1502", "", 2088}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " " + c.poc);
        const QString form = PrintDisplay::LineForm(QString::fromLatin1(c.line).toInt());
        store(form, QStringLiteral("ztPayTo"), QString::fromLatin1(c.line), longPayee);
        store(form, QStringLiteral("ztPOC"), QString::fromLatin1(c.line), QString::fromLatin1(c.poc));
        storeField(QStringLiteral("B") + QString::fromLatin1(c.line), QStringLiteral("5.00"));
        vp.StartDoc();
        display.PrintLinePayee(QString::fromLatin1(c.line));
        // "to", a blank, and the payee right behind it.
        ASSERT_FALSE(runs().empty());
        const printdoc::TextRun payee = runs().back();
        const printdoc::TextRun to = run(QStringLiteral("to"));
        EXPECT_NEAR(payee.pos.x(), to.pos.x() + vp.TextWidth(QStringLiteral("to ")), 0.01);
        EXPECT_TRUE(longPayee.startsWith(payee.text));
        EXPECT_LT(payee.text.size(), longPayee.size());
        EXPECT_EQ(payee.font.size, 7);
        EXPECT_LE(payee.width, c.width);
    }
    // Ten characters or fewer are never cut, only made smaller.
    vp.StartDoc();
    display.PrintPayee(QStringLiteral("WWWWWWWWWW"), QStringLiteral("5.00"), QStringLiteral("1.00"));
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0].text, QStringLiteral("WWWWWWWWWW"));
    EXPECT_EQ(runs()[0].pos.x(), 4240);
    vp.StartDoc();
    display.PrintPayee(QStringLiteral("Short Payee"), QStringLiteral("5.00"), QString());
    EXPECT_EQ(run(QStringLiteral("Short Payee")).font.size, 9);
}

// "poc $" left of the borrower's column and the amount 970 twips further,
// followed by a blank; nothing at all for a zero amount.
TEST_F(Hud1Rows, APocAmountPrintsOnlyWhenItIsNotZero) {
    for (const char* zero : {"0.00", "", ".", "000"}) {
        vp.StartDoc();
        display.PrintPocAmount(QString::fromLatin1(zero));
        EXPECT_TRUE(runs().empty()) << zero;
    }
    vp.StartDoc();
    vp.setFontName(QStringLiteral("Arial"));
    vp.setFontSize(8);
    display.PrintPocAmount(QStringLiteral("150.00"));
    const printdoc::TextRun label = run(QStringLiteral("poc $"));
    EXPECT_EQ(label.pos.x(), 11520 - 3790);
    const printdoc::TextRun amount = run(QStringLiteral("150.00 "));
    EXPECT_NEAR(amount.pos.x(), label.pos.x() + label.width + 970 - vp.TextWidth(QStringLiteral("150.00")), 0.01);

    vp.StartDoc();
    display.PrintPocAmount1A(QStringLiteral("25.00"), true);
    EXPECT_EQ(run(QStringLiteral("poc")).pos.x(), 11520 - 1100 - 50 - 1300);
    EXPECT_TRUE(hasRun(QStringLiteral("$")));
    vp.StartDoc();
    display.PrintPocAmount1A(QStringLiteral("0.00"), false);
    EXPECT_TRUE(runs().empty());
}

// A reserve: the months ending at NumberOfMonthsPos, the captions and the
// monthly amount; with the skip flag, nothing when both are blank.
TEST_F(Hud1Rows, AReserveLineSkipsOnlyWhenAskedAndEmpty) {
    display.NumberOfMonthsPos = 3700;
    display.MonthsPos = 3800;
    display.PerMonthsPos = 6400;
    vp.setFontName(QStringLiteral("Arial"));
    vp.setFontSize(8);
    display.PrintReserveMonths(QString(), QString(), true);
    EXPECT_TRUE(runs().empty());
    display.PrintReserveMonths(QString(), QString(), false);
    EXPECT_TRUE(hasRun(QStringLiteral("months @  $  ")));
    EXPECT_EQ(run(QStringLiteral("per month")).pos.x(), 6400);
    vp.StartDoc();
    display.PrintReserveMonths(QStringLiteral("3"), QStringLiteral("153.50"), true);
    EXPECT_NEAR(run(QStringLiteral("3")).pos.x(), 3700 - vp.TextWidth(QStringLiteral("3")), 0.01);
    const printdoc::TextRun caption = run(QStringLiteral("months @  $  "));
    EXPECT_EQ(caption.pos.x(), 3800);
    EXPECT_NEAR(run(QStringLiteral("153.50")).pos.x(),
                caption.pos.x() + caption.width + 1200 - vp.TextWidth(QStringLiteral("153")), 0.01);
}

}  // namespace
}  // namespace brindle::test
