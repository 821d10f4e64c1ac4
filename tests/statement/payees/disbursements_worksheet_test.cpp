// The receipts and disbursements worksheet without its window: rows from a
// statement, payee groups, totals, checks and deposits, stored state.
#include "DisbursementsTestSupport.h"

#include "host/hub/Edition.h"
#include "platform/core/Collection.h"
#include "platform/core/OleColor.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayeeAddress.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/payees/DisbursementsWorksheet.h"
#include "statement/payees/clsTransaction.h"
#include "statement/payees/frmRollback.h"
#include "host/fields/ControlStateList.h"
#include "support/TestEnv.h"
#include "tests/statement/payees/QbLinkSupport.h"

#include <QFile>

#include <QLocale>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using Ws = DisbursementsWorksheet;
using Box = FlexGridModel::CheckBox;

// "payee amount" of each posting record, in list order, a check marked "C".
QStringList wsPostings(const CollectionPtr& list) {
    // A missing list gives a text of its own, so a comparison with an empty list fails instead of
    // passing by accident. Amounts come out as the records hold them, in cents without a point.
    QStringList out;
    if (!list) return {QStringLiteral("<no list>")};
    for (const Collection::Entry& e : *list) {
        const auto* t = qobject_cast<const clsTransaction*>(e.item.qobject().get());
        out << (t->IsCheck() ? QStringLiteral("C ") : QStringLiteral("D ")) + t->Payee() + u' ' + t->Amount();
    }
    return out;
}

class DisbursementsWorksheetTest : public test::DisbursementsTest {
protected:
    // The totals are refreshed after the last field is stored, because the cash rows are worked
    // out from them; a worksheet loaded before that would show the cash of the earlier fields.
    void values(std::initializer_list<test::FieldText> list) {
        for (const test::FieldText& v : list) storeField(QString::fromUtf8(v.field), QString::fromUtf8(v.value));
        HudTotals().RefreshTotals();
    }
    // The loaded worksheet; no box is expected.
    std::unique_ptr<Ws> load() {
        // Open runs before LoadGrid. The caller owns the worksheet, so a test can drop it and load
        // a second one from the stored fields alone.
        auto w = std::make_unique<Ws>();
        w->Open();
        w->LoadGrid();
        return w;
    }
    // Gives the first row at or after from that holds the line number, or -1 if there is none. Row
    // 0 is the heading, hence the default of 1.
    static int rowOf(const Ws& w, const char* line, int from = 1) { return test::worksheetRowOf(w.grid(), line, from); }
    // Each row as "line|payee|PAY|receipt|payment|total", PAY as x (checked),
    // o (unchecked) or - (no box).
    static QStringList rowsOf(const Ws& w) {
        QStringList out;
        const FlexGridModel& g = w.grid();
        // Subtotal rows are listed too, and they show up with an empty line number. Row numbers in
        // the tests count them, so a payee's subtotal sits one row above its first line.
        for (int r = 1; r < g.rows(); ++r) {
            const Box b = g.checkBox(r, Ws::ColPay);
            out << g.text(r, Ws::ColLine) + u'|' + g.text(r, Ws::ColPayee) + u'|' +
                       (b == Box::Checked ? u'x' : b == Box::Unchecked ? u'o' : u'-') + u'|' +
                       g.text(r, Ws::ColReceipt) + u'|' + g.text(r, Ws::ColPayment) + u'|' +
                       g.text(r, Ws::ColPayeeTotal);
        }
        return out;
    }
    // Setting the box in the grid is only half of a user's click: PayEdited then recolours the row
    // and rebuilds totals and postings. The ASSERT leaves this helper only, so the calling test
    // runs on after a missing row.
    void toggle(Ws& w, const char* line) {
        const int r = rowOf(w, line);
        ASSERT_GT(r, 0) << line;
        const Box b = w.grid().checkBox(r, Ws::ColPay);
        // setCheckBox takes a range of cells, here from the cell to itself.
        w.grid().setCheckBox(r, Ws::ColPay, r, Ws::ColPay, b == Box::Checked ? Box::Unchecked : Box::Checked);
        w.PayEdited();
    }
    QStringList boxTitles() {
        QStringList t;
        for (const UiCall& c : test::scriptedUi().boxes()) t << c.title;
        return t;
    }
};

// The full path on a sale that balances: receipts 5,000 + 15,500 + 80,000 and payments 60,000 +
// 40,000 + 500 both come to 100,500. The cash rows 201, 303 and 603 have no PAY box, while the
// loan, the payoff and the fee start ticked.
TEST_F(DisbursementsWorksheetTest, BalancedSaleGroupsByPayeeAndPostsChecksAndDeposits) {
    balancedSale();
    const auto w = load();
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    // Payee groups in payee order, the loan row first in the lender's group,
    // then the separator and the totals.
    EXPECT_EQ(rowsOf(*w), (QStringList{
                              "|Bob Buyer|-|||20,500.00",
                              "201|Bob Buyer|-|5,000.00||",
                              "303|Bob Buyer|-|15,500.00||",
                              "|First Bank|-|||80,000.00",
                              "202|First Bank|x|80000||",
                              "|Old Bank|-|||-60,000.00",
                              "504|Old Bank|x||60,000.00|",
                              "|Sam Seller|-|||-40,000.00",
                              "603|Sam Seller|-||40,000.00|",
                              "|Title Co|-|||-500.00",
                              "1101|Title Co|x||500.00|",
                              "||-|||",
                              "|(grey items excluded)|-|100,500.00|100,500.00|0",
                          }))
        << rowsOf(*w).join(u'\n').toStdString();
    // The lender's subtotal row is the one directly above the loan row, and it is marked in a
    // column of its own.
    EXPECT_EQ(w->grid().text(rowOf(*w, "202") - 1, Ws::ColLender), "LENDER SUBTOTAL");
    EXPECT_EQ(w->LenderPayee, "First Bank");
    EXPECT_EQ(w->InBalance, "IN BALANCE");
    EXPECT_EQ(w->InBalanceColor, QColor(Qt::blue));
    // Receipts, payments and their difference, as money text. A zero difference reads ".00" here,
    // while the totals row of the grid holds a plain "0".
    EXPECT_EQ(w->RecapAmount, (std::array<QString, 3>{"100,500.00", "100,500.00", ".00"}));
    EXPECT_EQ(w->LoanProceeds, "80,000.00");
    EXPECT_TRUE(w->RecalculateEnabled);
    EXPECT_EQ(w->MissingPayeeCount, 0);
    // Postings are in cents: 15,500.00 becomes 1550000. Receipts of a payee with a positive total
    // go to Deposits, one record for each row and not one for the group.
    EXPECT_EQ(wsPostings(w->Deposits),
              (QStringList{"D Bob Buyer 500000", "D Bob Buyer 1550000", "D First Bank 8000000"}));
    // Old Bank, Sam Seller and Title Co have negative totals, so their payments become checks,
    // with positive amounts.
    EXPECT_EQ(wsPostings(w->Checks),
              (QStringList{"C Old Bank 6000000", "C Sam Seller 4000000", "C Title Co 50000"}));
    // The cell holds the bare number 80000; the commas and cents come from the column's format and
    // appear only in displayText.
    EXPECT_TRUE(w->grid().displayText(rowOf(*w, "202"), Ws::ColReceipt) == "80,000.00");
}

TEST_F(DisbursementsWorksheetTest, ClearingAPayBoxUnbalancesAndEmptiesBothLists) {
    balancedSale();
    const auto w = load();
    // Without the 500.00 fee the payments are 100,000 against receipts of 100,500, which leaves
    // the difference of 500.00 checked below.
    toggle(*w, "1101");
    const int r = rowOf(*w, "1101");
    EXPECT_EQ(w->InBalance, "OUT OF BALANCE");
    EXPECT_EQ(w->InBalanceColor, QColor(Qt::red));
    EXPECT_EQ(w->RecapAmount[2], "500.00");
    EXPECT_EQ(w->DifferenceColor, QColor(Qt::black));  // receipts above payments
    // Out of balance, both lists are emptied and not just the unticked row left out, so a partial
    // set of postings can't be sent.
    EXPECT_TRUE(w->Checks->IsEmpty());
    EXPECT_TRUE(w->Deposits->IsEmpty());
    EXPECT_EQ(w->grid().foreColor(r, Ws::ColPayment), OleColor::fromLong(hub->MyGrey()).toQColor());
    EXPECT_EQ(w->grid().text(r - 1, Ws::ColPayeeTotal), ".00");  // the group holds nothing included
    EXPECT_TRUE(w->PayChecksChanged);

    // Ticking the box again must rebuild everything from the grid: the lists, the balance text and
    // the row's colour.
    toggle(*w, "1101");
    EXPECT_EQ(w->InBalance, "IN BALANCE");
    EXPECT_EQ(w->Checks->Count(), 3);
    EXPECT_EQ(w->Deposits->Count(), 3);
    EXPECT_EQ(w->grid().foreColor(r, Ws::ColPayment), QColor(Qt::black));
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Each case stores a few statement fields and link settings, then reads back the rows they make.
// It pins down which fields are paired, added together, moved to the other column or left out.
TEST_F(DisbursementsWorksheetTest, StatementFieldsMakeRowsByTheirKindAndLinks) {
    payee("L104", "Payoff One");
    payee("ztPayTo1101", "Title Co");
    payee("ztPayTo1301", "Surveyor");
    payee("ztPayTo1501", "Roofer");
    payee("Lender Name", "First Bank");
    // One case: the fields to store, two settings of the statement forms, the form type and the
    // rows expected. rows must be given in text order, because the found rows are sorted before
    // they are compared.
    struct Case {
        const char* what;
        std::vector<test::FieldText> fields;
        const char* link104;  // chkLink104 on frmHud1
        const char* addList;  // chkAddList on frmHud1P2B
        bool hud1A;
        QStringList rows;     // "line|receipt|payment" of the statement's field rows, sorted
    };
    const std::vector<Case> cases = {
        {"linked pair gives no row", {{"L104", "1,000.00"}, {"L404", "1,000.00"}}, "1", "0", false, {}},
        {"linked pair of two amounts: both rows", {{"L104", "1,000.00"}, {"L404", "900.00"}}, "1", "0", false,
         {"104||1,000.00", "404|900.00|"}},
        {"unlinked pair: payment and receipt",
         {{"L104", "1,000.00"}, {"L404", "1,000.00"}},
         "0",
         "0",
         false,
         {"104||1,000.00", "404|1,000.00|"}},
        {"negative D is a receipt", {{"L104", "-25.00"}}, "0", "0", false, {"104|25.00|"}},
        {"both columns of a page-2 line add", {{"B1101", "100.00"}, {"S1101", "50.00"}}, "0", "0", false,
         {"1101||150.00"}},
        {"seller's 901 joins the prepaid interest", {{"Prepaid Interest", "30.00"}, {"S901", "12.00"}}, "0", "0",
         false, {"901||42.00"}},
        {"carried 1500 lines replace 1305", {{"B1305", "80.00"}, {"B1501", "80.00"}}, "0", "1", false,
         {"1501||80.00"}},
        {"HUD-1 lists 1305, not the 1500 lines", {{"B1305", "80.00"}, {"B1501", "80.00"}}, "0", "0", false,
         {"1305||80.00"}},
        {"HUD-1A lists the 1500 lines", {{"B1501", "80.00"}}, "0", "0", true, {"1501||80.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one statement, so the fields of the case before are emptied first. A
        // field used in a new case has to be added to this list too.
        for (const char* f : {"L104", "L404", "B1101", "S1101", "Prepaid Interest", "S901", "B1305", "B1501"})
            storeField(QString::fromLatin1(f), QString());
        store(QStringLiteral("frmHud1"), QStringLiteral("chkLink104"), QString(), QString::fromLatin1(c.link104));
        store(QStringLiteral("frmHud1P2B"), QStringLiteral("chkAddList"), QString(), QString::fromLatin1(c.addList));
        // The form type is shared state as well and is set in every case, so the HUD-1A case can't
        // leak into one placed after it.
        Module1().Hud1AMode = c.hud1A;
        for (const test::FieldText& v : c.fields)
            storeField(QString::fromUtf8(v.field), QString::fromUtf8(v.value));
        // Totals are refreshed only after fields, links and form type are all in place, and before
        // the worksheet is loaded.
        HudTotals().RefreshTotals();
        test::scriptedUi().clear();
        const auto w = load();
        QStringList rows;
        for (int r = 1; r < w->grid().rows(); ++r) {
            const QString line = w->grid().text(r, Ws::ColLine);
            // Only the rows of the fields above; the cash rows depend on totals.
            if (line.isEmpty() || line == QLatin1String("303") || line == QLatin1String("603") ||
                line.startsWith(QLatin1String("160")))
                continue;
            rows << QStringList{line, w->grid().text(r, Ws::ColReceipt), w->grid().text(r, Ws::ColPayment)}.join(u'|');
        }
        // Sorting makes the comparison independent of payee order, which is not what this test is
        // about.
        rows.sort();
        EXPECT_EQ(rows, c.rows) << rows.join(u'\n').toStdString();
    }
}

TEST_F(DisbursementsWorksheetTest, ComputedRowsHaveNoBoxAndPocRowsStartUnchecked) {
    payee("Commission1 To", "Broker One");
    payee("Borrower1 Name", "Bob Buyer");
    payee("Seller1 Name", "Sam Seller");
    payee("ztPayTo1101", "Title Co");
    store(QStringLiteral("frmHud1P2"), QStringLiteral("ztPayTo"), QStringLiteral("1101"), QStringLiteral("Title Co"));
    // A commission row shows the amount less the part retained: 3,000 - 1,000 gives the 2,000.00
    // checked below. The second commission leaves 500 - 500 = 0 and must give no row.
    values({{"Commission1 Amount", "3,000.00"},
            {"Commission1 Retained", "1,000.00"},
            {"Commission2 Amount", "500.00"},
            {"Commission2 Retained", "500.00"},  // all retained: no row
            {"L201", "1,000.00"},
            {"L501", "2,500.00"},  // less than the seller's side: excess deposit
            {"ztPOC1101", "1,500.00"}});
    const auto w = load();
    const FlexGridModel& g = w->grid();
    const int commission = rowOf(*w, "703");
    ASSERT_GT(commission, 0);
    // The search starts again one row below the first hit, which shows that 703 appears once and
    // that the fully retained commission left nothing behind.
    EXPECT_EQ(rowOf(*w, "703", commission + 1), -1);
    EXPECT_EQ(g.text(commission, Ws::ColPayee), "Broker One");
    EXPECT_EQ(g.text(commission, Ws::ColPayment), "2,000.00");
    // A computed row has no box at all, so it can't be excluded from the totals by hand.
    EXPECT_EQ(g.checkBox(commission, Ws::ColPay), Box::None);
    // d = 1,000 - 2,500 - 1,000 - 500
    const int deposit = rowOf(*w, "501");
    ASSERT_GT(deposit, 0);
    EXPECT_EQ(g.text(deposit, Ws::ColDescription), "Excess Deposit");
    EXPECT_EQ(g.text(deposit, Ws::ColPayment), "3,000.00");
    EXPECT_EQ(g.text(deposit, Ws::ColPayee), "Sam Seller");
    // The POC amount read as money, not by its leading digits; one header.
    const int poc = rowOf(*w, "1101");
    ASSERT_GT(poc, 0);
    EXPECT_EQ(g.text(poc, Ws::ColPayment), "1,500.00");
    EXPECT_EQ(g.checkBox(poc, Ws::ColPay), Box::Unchecked);
    EXPECT_EQ(g.text(poc - 1, Ws::ColPayee), "POC Items");
    EXPECT_TRUE(g.isSubtotal(poc - 1));
    int headers = 0;
    // The comparison counts as 0 or 1, so headers ends as the number of header rows.
    for (int r = 1; r < g.rows(); ++r) headers += g.text(r, Ws::ColPayee) == QLatin1String("POC Items");
    EXPECT_EQ(headers, 1);
    // No loan row: no proceeds, no Recalculate.
    EXPECT_EQ(w->LoanProceeds, "");
    EXPECT_FALSE(w->RecalculateEnabled);
}

// What the lender keeps back is taken off the loan amount instead of being paid by check. The test
// follows this from the generated rows to proceeds typed by hand, including amounts that change
// sign.
TEST_F(DisbursementsWorksheetTest, LenderRuleUnticksTheLendersOtherRowsAndSetsTheProceeds) {
    balancedSale();
    values({{"B1001", "300.00"}});  // hazard reserve, paid to the lender
    auto w = load();
    const int loan = rowOf(*w, "202");
    const int reserve = rowOf(*w, "1001");
    ASSERT_EQ(reserve, loan + 1);
    // The reserve starts unticked because the loan row already carries it. Were it ticked as well,
    // the 300.00 would count twice.
    EXPECT_EQ(w->grid().checkBox(reserve, Ws::ColPay), Box::Unchecked);
    // net of the group: 80,000 - 300
    EXPECT_EQ(w->grid().text(loan, Ws::ColReceipt), "79700");
    EXPECT_EQ(w->LoanProceeds, "79,700.00");
    // Withheld by the lender: the borrower's 300.00 more cash balances it.
    EXPECT_EQ(w->InBalance, "IN BALANCE");
    // The deposit follows the net loan row: 79,700.00 is 7970000 cents.
    EXPECT_EQ(wsPostings(w->Deposits).last(), "D First Bank 7970000");

    // Proceeds typed below zero go to the Payment column as a plain number.
    w->LoanProceeds = QStringLiteral("-1,500.00");
    // The argument is the text the box held before the edit; the new text is read from
    // LoanProceeds. Comparing the two tells a real change from merely leaving the box.
    w->ProceedsValidated(QStringLiteral("79,700.00"));
    EXPECT_EQ(w->grid().text(loan, Ws::ColPayment), "1500");
    EXPECT_EQ(w->grid().text(loan, Ws::ColReceipt), "");
    EXPECT_TRUE(w->NetProceedsEntered);
    // The same text as before the edit: nothing happens.
    w->NetProceedsEntered = false;
    w->ProceedsValidated(w->LoanProceeds);
    EXPECT_FALSE(w->NetProceedsEntered);
    // A positive amount moves back to the Receipt column and the Payment cell is emptied, so the
    // loan row never holds both in these steps. Here the text is kept as typed, with its comma,
    // unlike the plain 1500 above.
    w->LoanProceeds = QStringLiteral("148,500.00");
    w->ProceedsValidated(QStringLiteral("-1,500.00"));
    EXPECT_EQ(w->grid().text(loan, Ws::ColReceipt), "148,500.00");
    EXPECT_EQ(w->grid().text(loan, Ws::ColPayment), "");
}

// The lender keeps back more than it lends: 1,000 - 3,000 = -2,000. The loan row then shows 2000
// as a payment, the proceeds box keeps the minus sign, and the reserve row is still unticked.
TEST_F(DisbursementsWorksheetTest, ALenderNetPaymentPutsTheLoanRowInPayments) {
    payee("Lender Name", "First Bank");
    values({{"L202", "1,000.00"}, {"B1001", "3,000.00"}});
    const auto w = load();
    const int loan = rowOf(*w, "202");
    ASSERT_GT(loan, 0);
    EXPECT_EQ(w->grid().text(loan, Ws::ColPayment), "2000");
    EXPECT_EQ(w->grid().text(loan, Ws::ColReceipt), "");
    EXPECT_EQ(w->LoanProceeds, "-2,000.00");
    EXPECT_EQ(w->grid().checkBox(loan + 1, Ws::ColPay), Box::Unchecked);
}

// Runs the outline pass alone on rows typed into an empty grid, with no statement loaded, so that
// grouping, totals and the lender mark can be checked apart from the row building.
TEST_F(DisbursementsWorksheetTest, OutlineGroupsByPayeeIgnoringCaseAndMarksTheLender) {
    Ws w;
    FlexGridModel& g = w.grid();
    // The columns have to exist before rows are added, because a worksheet that was not loaded has
    // not set up its grid.
    g.setCols(12);
    // line, payee, receipt, payment
    const char* rows[][4] = {{"101", "Alpha", "10.00", ""},   {"102", "ALPHA", "", "4.00"},
                             {"202", "Bank", "50.00", ""},   {"103", "Alpha", "", "6.00"},
                             {"202", "Bank2", "5.00", ""}};
    for (const auto& r : rows) {
        // addItem splits the text at the tabs. The first tab leaves column 0 empty, and the
        // description after the line number is left blank.
        g.addItem(QStringLiteral("\t%1\t\t%2\t\t%3\t%4").arg(r[0], r[1], r[2], r[3]));
    }
    w.Outliner();
    // A group is a run of neighbouring rows, not all rows of a payee: Alpha gets a second subtotal
    // after Bank because the pass doesn't sort. Alpha and ALPHA form one group under the first
    // spelling, with 10 - 4 = 6.
    EXPECT_EQ(rowsOf(w), (QStringList{"|Alpha|-|||6", "101|Alpha|-|10.00||", "102|Alpha|-||4.00|",
                                      "|Bank|-|||50", "202|Bank|-|50.00||", "|Alpha|-|||-6",
                                      "103|Alpha|-||6.00|", "|Bank2|-|||5", "202|Bank2|-|5.00||"}))
        << rowsOf(w).join(u'\n').toStdString();
    // Row 6 is the second Alpha subtotal, at -6. Only the negative total is coloured; the positive
    // one in row 1 keeps the grid's default.
    EXPECT_EQ(g.foreColor(6, Ws::ColPayeeTotal), QColor(Qt::red));
    EXPECT_FALSE(g.foreColor(1, Ws::ColPayeeTotal).has_value());
    EXPECT_EQ(w.LenderPayee, "Bank2");  // the last loan row wins
    // Both groups holding a 202 row are marked, although LenderPayee keeps just one name.
    EXPECT_EQ(g.text(4, Ws::ColLender), "LENDER SUBTOTAL");
    EXPECT_EQ(g.text(8, Ws::ColLender), "LENDER SUBTOTAL");
    EXPECT_TRUE(g.isSubtotal(1) && g.isSubtotal(4) && g.isSubtotal(6) && g.isSubtotal(8));
    // Receipts 65 against payments 10: the pass says so and goes on.
    EXPECT_EQ(boxTitles(), (QStringList{"Error", "Error"}));
}

// Pins down which list a row goes to. The sign of the payee's net decides, the lender has rules of
// its own, and the loan row is a deposit in either case.
TEST_F(DisbursementsWorksheetTest, TransactionTableByPayeeSign) {
    payee("Lender Name", "First Bank");
    // One grid row, with amounts as text; an empty text leaves that column blank.
    struct Row {
        const char* line;
        const char* payee;
        const char* receipt;
        const char* payment;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        QStringList checks, deposits;
    };
    // First case: the lender nets 1,000 - 3,000 = -2,000, yet the loan row is still a deposit. For
    // a payee who is owed money, a receipt becomes a negative check line, so the lines add up to
    // the net: 30000 - 10000 cents. In rounding, 12.5 cents go to 12 and 13.5 to 14. The last
    // amount, 2147483648 cents, is one more than a signed 32-bit number can hold.
    const std::vector<Case> cases = {
        {"loan proceeds is a deposit whatever the lender's net",
         {{"202", "First Bank", "1,000.00", ""}, {"1001", "First Bank", "", "3,000.00"}},
         {"C First Bank 300000"},
         {"D First Bank 100000"}},
        {"lender netting a receipt splits by row",
         {{"104", "First Bank", "", "100.00"}, {"204", "First Bank", "500.00", ""}},
         {"C First Bank 10000"},
         {"D First Bank 50000"}},
        {"lender netting zero: deposits of receipt less payment",
         {{"104", "First Bank", "", "100.00"}, {"204", "First Bank", "100.00", ""}},
         {},
         {"D First Bank -10000", "D First Bank 10000"}},
        {"lender netting a payment: checks",
         {{"104", "First Bank", "", "300.00"}, {"204", "First Bank", "100.00", ""}},
         {"C First Bank 30000", "C First Bank -10000"},
         {}},
        {"payee owed money: checks, a receipt a negative line",
         {{"1101", "Title Co", "", "300.00"}, {"1102", "Title Co", "100.00", ""}},
         {"C Title Co 30000", "C Title Co -10000"},
         {}},
        {"payee netting a receipt: deposits", {{"201", "Bob", "50.00", ""}}, {}, {"D Bob 5000"}},
        {"half cents go to the even cent", {{"201", "Bob", ".125", ""}, {"202x", "Ann", ".135", ""}}, {},
         {"D Bob 12", "D Ann 14"}},
        {"beyond 32 bits", {{"201", "Bob", "21,474,836.48", ""}}, {}, {"D Bob 2147483648"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ws w;
        FlexGridModel& g = w.grid();
        g.setCols(12);
        Currency net;
        // net adds up receipts less payments over the case's rows, which is the amount the
        // balancing row has to offset.
        for (const Row& r : c.rows) {
            g.addItem(QStringLiteral("\t%1\tline\t%2\t\t%3\t%4").arg(r.line, r.payee, r.receipt, r.payment));
            net += MoneyToCurrency(QString::fromLatin1(r.receipt)) - MoneyToCurrency(QString::fromLatin1(r.payment));
        }
        // A payee of its own balances the worksheet; its lines are left out below.
        g.addItem(net < Currency() ? QStringLiteral("\t999\tline\tZed\t\t%1\t").arg((-net).toNumberText())
                                   : QStringLiteral("\t999\tline\tZed\t\t\t%1").arg(net.toNumberText()));
        // The outline pass comes first because it finds the payee of the loan row and stores it in
        // LenderPayee. It also adds subtotal rows, which must not turn into postings.
        w.Outliner();
        w.BuildTransactions();
        // Stops here if the rows don't balance: both lists would then be empty, and the cases that
        // expect an empty list would pass for the wrong reason.
        ASSERT_EQ(w.InBalance, "IN BALANCE");
        // The list is taken by value, so Zed's lines are removed from a copy. The blanks around
        // the name match it as a whole payee between the mark and the amount.
        const auto others = [](QStringList l) {
            l.removeIf([](const QString& p) { return p.contains(QLatin1String(" Zed ")); });
            return l;
        };
        EXPECT_EQ(others(wsPostings(w.Checks)), c.checks);
        EXPECT_EQ(others(wsPostings(w.Deposits)), c.deposits);
        EXPECT_EQ(w.MissingPayeeCount, 0);
    }
}

// A rebuild that breaks off halfway must not leave the earlier lists, or half of the new ones,
// ready for transfer.
TEST_F(DisbursementsWorksheetTest, AFailedRebuildLeavesNothingToPost) {
    Ws w;
    FlexGridModel& g = w.grid();
    g.setCols(12);
    g.addItem(QStringLiteral("\t201\tDeposit\tBob\t\t50.00\t"));
    g.addItem(QStringLiteral("\t1101\tFee\tAnn\t\t\t50.00"));
    // A first rebuild that succeeds fills the lists and sets IN BALANCE. Without it, empty lists
    // after the failure would prove nothing.
    w.BuildTransactions();
    ASSERT_EQ(w.InBalance, "IN BALANCE");
    ASSERT_EQ(w.Deposits->Count(), 1);
    // Beyond what an amount can hold: the rebuild fails after the first row.
    g.addItem(QStringLiteral("\t1102\tFee\tCal\t\t\t999999999999999999999"));
    test::scriptedUi().clear();
    w.BuildTransactions();
    EXPECT_TRUE(w.Checks->IsEmpty());
    EXPECT_TRUE(w.Deposits->IsEmpty());
    // The balance text and colour are reset along with the lists, so the worksheet doesn't go on
    // showing the earlier IN BALANCE.
    EXPECT_EQ(w.InBalance, "OUT OF BALANCE");
    EXPECT_EQ(w.InBalanceColor, QColor(Qt::red));
    // Checks the number of boxes before the first one is read. Only the start of its prompt is
    // compared, not the text after "Error Line: ".
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(
        QStringLiteral("Error RD Total Payments Hud Line: 202 Error Line: ")));
}

// Walks through the reasons QuickBooksCanOpen refuses: payee names that are too long, missing
// payees and a statement not yet saved. One is put right after the other until the transfer may
// start.
TEST_F(DisbursementsWorksheetTest, LongPayeeNamesAndMissingPayeesStopTheTransfer) {
    // The two payees share their first 41 characters and differ only after them, so cutting the
    // names makes them the same.
    const QString base = QString(41, u'P');
    Ws w;
    FlexGridModel& g = w.grid();
    g.setCols(12);
    g.addItem(QStringLiteral("\t1101\tFee\t%1 one\t\t\t10.00").arg(base));
    g.addItem(QStringLiteral("\t1102\tFee\t%1 two\t\t\t10.00").arg(base));
    g.addItem(QStringLiteral("\t201\tDeposit\tBob\t\t20.00\t"));
    w.BuildTransactions();
    // One payee for QuickBooks: its 41 characters.
    EXPECT_EQ(wsPostings(w.Checks), (QStringList{"C " + base + " 1000", "C " + base + " 1000"}));
    EXPECT_FALSE(w.QuickBooksCanOpen());
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Payee Names Too Long");
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.contains(base));

    // Shown boxes pile up in the test's list, so it is cleared before each step; the count of one
    // below would fail otherwise.
    test::scriptedUi().clear();
    // A payee of blanks counts as missing just like an empty one, which gives the 2 in the
    // message.
    g.setText(2, Ws::ColPayee, QStringLiteral("   "));
    g.setText(1, Ws::ColPayee, QString());
    w.BuildTransactions();
    EXPECT_EQ(w.MissingPayeeCount, 2);
    // Both payments of 10.00 stay in the recap, so a missing payee doesn't upset the balance. It
    // only stops the transfer.
    EXPECT_EQ(w.RecapAmount[1], "20.00");  // counted all the same
    EXPECT_FALSE(w.QuickBooksCanOpen());
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(QStringLiteral(" 2 receipts and/or disbursements")));

    test::scriptedUi().clear();
    g.setText(1, Ws::ColPayee, QStringLiteral("Ann"));
    g.setText(2, Ws::ColPayee, QStringLiteral("Cal"));
    w.BuildTransactions();
    // With the payees in order, the untitled file name is the one thing left that stops the
    // transfer.
    hub->setOpenFile(QuillonMod::UntitledFileName());
    EXPECT_FALSE(w.QuickBooksCanOpen());
    EXPECT_EQ(test::scriptedUi().boxes().value(0).prompt, "You must save your current HUD file before proceeding.");
    test::scriptedUi().clear();
    hub->setOpenFile(data.path() + QStringLiteral("/sale.hud"));
    EXPECT_TRUE(w.QuickBooksCanOpen());
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// The lender's name is cut to 41 characters in the record, while LenderPayee keeps all 45. The
// loan row must still be known as the lender's, or its deposit would be lost or handled as another
// payee's.
TEST_F(DisbursementsWorksheetTest, LenderNameLongerThanQuickBooksKeepsItsProceeds) {
    const QByteArray lender = QByteArray(45, 'L');
    payee("Lender Name", lender.constData());
    Ws w;
    FlexGridModel& g = w.grid();
    g.setCols(12);
    g.addItem(QStringLiteral("\t202\tLoan\t%1\t\t1,000.00\t").arg(QString::fromLatin1(lender)));
    g.addItem(QStringLiteral("\t1001\tReserve\t%1\t\t\t100.00").arg(QString::fromLatin1(lender)));
    g.addItem(QStringLiteral("\t1101\tFee\tTitle\t\t\t1,000.00"));
    // The reserve is unticked, as for a lender that withholds it. That leaves 1,000.00 in and
    // 1,000.00 out, so the lists are filled.
    g.setCheckBox(2, Ws::ColPay, 2, Ws::ColPay, Box::Unchecked);
    // Set by hand because this test skips the outline pass, which would otherwise fill it.
    w.LenderPayee = QString::fromLatin1(lender);  // as the outline pass finds it
    w.BuildTransactions();
    // The deposit is the loan row's own 1,000.00, or 100000 cents. The unticked 100.00 is not
    // taken off it here.
    EXPECT_EQ(wsPostings(w.Deposits), (QStringList{"D " + QString(41, u'L') + " 100000"}));
    EXPECT_EQ(w.MissingPayeeCount, 0);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A new record takes its address and memo from the file's payee entry of the same name. The entry
// has a third line, so the empty Address3 checked below comes from the copying and not from
// missing data.
TEST_F(DisbursementsWorksheetTest, NewTransactionCopiesTheAddressButNeverItsThirdLine) {
    clsPayeeAddress a;
    a.setAddress1(QStringLiteral("1 Main St"));
    a.setAddress2(QStringLiteral("Suite 2"));
    a.setAddress3(QStringLiteral("Rear"));
    a.setCity(QStringLiteral("Tampa"));
    a.setState(QStringLiteral("FL"));
    a.setZip(QStringLiteral("33601"));
    a.setMemo(QStringLiteral("File 7"));
    QString key;
    // The payee entry is stored as text made from the address, under the same name NewTransaction
    // is given below. key is filled by Add and not used here.
    file().Add(QStringLiteral("Title Co"), PayeeAddressText(a), QStringLiteral("F"), key);
    Ws w;
    // The amount is passed in whole cents, and its sign is kept in the text of the record: -10000
    // for a credit of 100.00. The last argument makes it a check line.
    const auto t = w.NewTransaction(-10000, QStringLiteral("Title Co"), QStringLiteral("1101"),
                                    QStringLiteral("Settlement fee"), true);
    EXPECT_EQ(t->Address1(), "1 Main St");
    EXPECT_EQ(t->Address2(), "Suite 2");
    EXPECT_EQ(t->Address3(), "");
    EXPECT_EQ(t->City(), "Tampa");
    EXPECT_EQ(t->State(), "FL");
    EXPECT_EQ(t->Zip(), "33601");
    EXPECT_EQ(t->Memo(), "File 7");
    EXPECT_EQ(t->Amount(), "-10000");
    EXPECT_EQ(t->Check(), "True");
    EXPECT_EQ(t->HudLineDescription(), "Settlement fee");
}

// German number text uses the point for thousands and the comma for decimals. If money were read
// by the default locale, 100,500.00 would come out wrong, so both the totals and the worksheet are
// built under it.
TEST_F(DisbursementsWorksheetTest, AmountsReadTheSameUnderAnotherLocale) {
    // A default-constructed QLocale is a copy of the current default, kept so that it can be put
    // back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    balancedSale();
    const auto w = load();
    // Put back before the checks, because the default locale belongs to the whole process and
    // would carry over into later tests.
    QLocale::setDefault(before);
    EXPECT_EQ(w->RecapAmount[0], "100,500.00");
    EXPECT_EQ(w->InBalance, "IN BALANCE");
    EXPECT_EQ(wsPostings(w->Checks),
              (QStringList{"C Old Bank 6000000", "C Sam Seller 4000000", "C Title Co 50000"}));
}

// Follows one worksheet through save, reopen, Regenerate and Cancel. The two stored texts must
// come back exactly, because the statement keeps nothing else of the worksheet.
TEST_F(DisbursementsWorksheetTest, SavedMarksAndProceedsComeBackAndRegenerateCancelPutsBackTheOpening) {
    balancedSale();
    {
        // This worksheet goes out of scope before the next one is loaded, so whatever the second
        // shows was read from the stored fields.
        const auto w = load();
        toggle(*w, "1101");
        w->LoanProceeds = QStringLiteral("79,500.00");
        // The fee is unticked and the proceeds lowered by the same 500.00, so the reopened
        // worksheet balances only if both changes were kept.
        w->ProceedsValidated(QStringLiteral("80,000.00"));
        ASSERT_TRUE(w->SaveData(false));
    }
    const QString withheld = storedField(QStringLiteral("Disbursements Withheld"));
    const QString worksheet = storedField(QStringLiteral("frmDisbursements"));
    EXPECT_EQ(withheld, QStringLiteral("CheckBoxesSavedIndicatorXXXX"
                                       "L202\u00A5True\u00A5\u0152\r\n"
                                       "L504\u00A5True\u00A5\u0152\r\n"
                                       "B1101\u00A5False\u00A5\u0152\r\n"));
    // An entry is the control's name, its index and its text, each followed by the ¥ mark, and Œ
    // ends it. Only ztTextRight, the proceeds box, has an index here.
    EXPECT_EQ(worksheet, QStringLiteral("ztLastQBPostingTime\u00A5\u00A5\u00A5\u0152"
                                        "ztQbPosting\u00A5\u00A5\u00A5\u0152"
                                        "ztTextRight\u00A50\u00A579,500.00\u00A5\u0152"
                                        "txtErrorMessage\u00A5\u00A5\u00A5\u0152"
                                        "txtAssignedAccountQB\u00A5\u00A5\u00A5\u0152"));
    EXPECT_TRUE(statementMarked());

    test::scriptedUi().clear();
    const auto w = load();
    EXPECT_EQ(w->grid().checkBox(rowOf(*w, "1101"), Ws::ColPay), Box::Unchecked);
    EXPECT_EQ(w->LoanProceeds, "79,500.00");
    // A stored proceeds text counts as typed by the user, so loading puts it in the loan row in
    // place of the generated 80,000.
    EXPECT_TRUE(w->NetProceedsEntered);
    EXPECT_EQ(w->grid().text(rowOf(*w, "202"), Ws::ColReceipt), "79,500.00");
    EXPECT_EQ(w->InBalance, "IN BALANCE");  // 500 less in and the 500 fee withheld
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    // Regenerate answered No changes nothing.
    test::scriptedUi().queueMsgBox(vbNo);
    EXPECT_FALSE(w->Regenerate());
    EXPECT_FALSE(w->Regenerated);
    // Yes: generated states; Cancel puts the opening texts back.
    test::scriptedUi().queueMsgBox(vbYes);
    EXPECT_TRUE(w->Regenerate());
    // Regenerate empties the stored worksheet at once, before anything is saved. That is why
    // Cancel needs the texts the worksheet was opened with.
    EXPECT_EQ(storedField(QStringLiteral("frmDisbursements")), "");
    EXPECT_EQ(w->grid().checkBox(rowOf(*w, "1101"), Ws::ColPay), Box::Checked);
    EXPECT_EQ(w->LoanProceeds, "80,000.00");
    EXPECT_FALSE(w->NetProceedsEntered);
    // Both fields must come back, the PAY marks as well as the boxes, or the reopened worksheet
    // would mix generated and saved states.
    w->RestoreOnClose();
    EXPECT_EQ(storedField(QStringLiteral("frmDisbursements")), worksheet);
    EXPECT_EQ(storedField(QStringLiteral("Disbursements Withheld")), withheld);
}

// Regenerate followed by closing normally puts the opening texts back. If a posting was stored in
// between, that would wipe out the record of what was sent, so the posting has to win.
TEST_F(DisbursementsWorksheetTest, APostingStoredAfterRegenerateSurvivesTheClose) {
    balancedSale();
    // The opening state holds an earlier posting time and a typed amount of 79,000.00, so the end
    // of the test can tell which boxes came from the opening and which from the later save.
    storeField(QStringLiteral("frmDisbursements"),
               QStringLiteral("ztLastQBPostingTime\u00A5\u00A5old time\u00A5\u0152"
                              "ztTextRight\u00A50\u00A579,000.00\u00A5\u0152"));
    const auto w = load();
    EXPECT_EQ(w->LastQBPostingTime, "old time");
    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbYes);
    ASSERT_TRUE(w->Regenerate());
    EXPECT_EQ(w->LastQBPostingTime, "old time");  // the hidden boxes keep their texts
    // The transfer writes its posting and stores it.
    w->LastQBPostingTime = QStringLiteral("12/14/2026 3:00:00 PM");
    w->QbPosting = QStringLiteral("posting");
    // SaveQB also writes the statement file, so it needs a file name in a folder that exists.
    hub->setOpenFile(data.path() + QStringLiteral("/sale.hud"));
    EXPECT_TRUE(w->SaveQB(true));
    // The two are merged: the posting boxes keep what SaveQB stored, while the proceeds box, which
    // Regenerate had emptied, gets its opening 79,000.00 back.
    w->RestoreOnClose();
    const QString stored = storedField(QStringLiteral("frmDisbursements"));
    EXPECT_TRUE(stored.contains(QStringLiteral("ztQbPosting\u00A5\u00A5posting\u00A5\u0152"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("12/14/2026 3:00:00 PM")));
    EXPECT_TRUE(stored.contains(QStringLiteral("ztTextRight\u00A50\u00A579,000.00\u00A5\u0152")));
}

// A posting saved by an earlier version kept what came of a payee group's
// check or deposit (its reference, or the state QuickBooks refused it with)
// on the credit line QuickBooks got last. Opened, the worksheet holds it on
// the group's last record, the review lists it on the payee's last line,
// and the next save stores it there; read again, it stays as it is.
TEST_F(DisbursementsWorksheetTest, AnEarlierPostingsReferenceOnACreditLineIsReadOntoTheGroupsLastLine) {
    balancedSale();
    QFile fixture(test::fixturesDir() + QStringLiteral("/statement/payees/posting-reference-on-credit.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QString earlier = QString::fromUtf8(fixture.readAll()).trimmed();
    // Checks the fixture before it is used: the marks stand on the -500 credit lines, with another
    // line of the same payee after each. Otherwise the test could pass with nothing to move.
    ASSERT_EQ(test::qbLinkSavedRecords(earlier),
              QStringList({QStringLiteral("check|Seller|170000|ref"), QStringLiteral("check|Acme Title|9000|"),
                           QStringLiteral("check|Acme Title|-500|ref"), QStringLiteral("check|Acme Title|1500|"),
                           QStringLiteral("deposit|Buyer|30000|"), QStringLiteral("deposit|Buyer|-500|state"),
                           QStringLiteral("deposit|Buyer|500|")}));
    storeField(QStringLiteral("frmDisbursements"),
               QStringLiteral("ztQbPosting\u00A5\u00A5") + earlier + QStringLiteral("\u00A5\u0152"));
    // Only the marks move: for Acme Title from the -500 line to the 1500 line, for Buyer from -500
    // to 500. Order and amounts stay, and Seller's single line is already the last of its group.
    const QStringList asWritten = {QStringLiteral("check|Seller|170000|ref"), QStringLiteral("check|Acme Title|9000|"),
                                   QStringLiteral("check|Acme Title|-500|"), QStringLiteral("check|Acme Title|1500|ref"),
                                   QStringLiteral("deposit|Buyer|30000|"), QStringLiteral("deposit|Buyer|-500|"),
                                   QStringLiteral("deposit|Buyer|500|state")};
    {
        const auto w = load();
        // The marks move while the worksheet loads, so QbPosting already holds the new form before
        // anything is saved.
        EXPECT_EQ(test::qbLinkSavedRecords(w->QbPosting), asWritten);
        // The review's lines: line number, reference, state.
        const CollectionPtr read = ReadStoredPosting(w->QbPosting);
        ASSERT_TRUE(read);
        Collection checks, deposits;
        // The review takes checks and deposits separately, so the records are split by IsCheck, in
        // their stored order.
        for (int i = 1; i <= read->Count(); ++i)
            (qobject_cast<clsTransaction*>(read->At(i).qobject().get())->IsCheck() ? checks : deposits).Add(read->At(i));
        QStringList shown;
        for (const Collection* kind : {&checks, &deposits}) {
            FlexGridModel grid;
            LoadRollbackGrid(grid, *kind, QStringLiteral("Lines"));
            // Subtotal rows are skipped; only the lines of single records carry a reference or
            // state to compare.
            for (int r = 1; r < grid.rows(); ++r)
                if (!grid.isSubtotal(r))
                    shown << grid.text(r, 3) + u'|' + grid.text(r, 6) + u'|' + grid.text(r, 7);
        }
        // Acme Title's three lines come before Seller's 603 although Seller was posted first, so
        // the review orders its groups by payee. Within a payee the lines keep the order of the
        // records.
        EXPECT_EQ(shown, QStringList({QStringLiteral("1101||"), QStringLiteral("1102||"),
                                      QStringLiteral("1108|11-1002|In QuickBooks"),
                                      QStringLiteral("603|11-1001|In QuickBooks"), QStringLiteral("303||"),
                                      QStringLiteral("304||"),
                                      QStringLiteral("305||Refused: Refused by QuickBooks")}));
        ASSERT_TRUE(w->SaveData(false));
    }
    // Takes the posting box alone out of the saved list; the empty last argument is the index,
    // which this control doesn't have.
    const std::optional<QString> saved = ControlStateList::valueOf(storedField(QStringLiteral("frmDisbursements")),
                                                                   QStringLiteral("ztQbPosting"), QString());
    ASSERT_TRUE(saved);
    EXPECT_EQ(test::qbLinkSavedRecords(*saved), asWritten);
    const auto again = load();
    // Reading a posting already in the new form must change nothing, or the marks would wander a
    // little with each opening.
    EXPECT_EQ(again->QbPosting, *saved);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Three outcomes of the save before a transfer: refused by the user, accepted but the file can't
// be written, and written. The result tells whether the file was written, not whether the boxes
// were stored.
TEST_F(DisbursementsWorksheetTest, SaveQBAsksAndTellsWhetherTheFileWasWritten) {
    balancedSale();
    const auto w = load();
    const QString before = storedField(QStringLiteral("frmDisbursements"));
    test::scriptedUi().queueMsgBox(vbNo);
    EXPECT_FALSE(w->SaveQB(false));
    // After No the stored worksheet is exactly as before, so refusing has no side effect.
    EXPECT_EQ(storedField(QStringLiteral("frmDisbursements")), before);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Save File Required");

    // A file that cannot be written: False, though the boxes were stored.
    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbYes);
    // The folder doesn't exist, so opening the file for writing fails.
    hub->setOpenFile(data.path() + QStringLiteral("/no such folder/sale.hud"));
    EXPECT_FALSE(w->SaveQB(false));
    // The boxes go into the statement first and the file is written after that, so a failed write
    // leaves them stored in memory.
    EXPECT_NE(storedField(QStringLiteral("frmDisbursements")), before);

    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbYes);
    hub->setOpenFile(data.path() + QStringLiteral("/sale.hud"));
    EXPECT_TRUE(w->SaveQB(false));
    EXPECT_TRUE(QFile::exists(data.path() + QStringLiteral("/sale.hud")));
    // Nothing typed in the proceeds box: the list holds the four posting boxes only.
    EXPECT_EQ(storedField(QStringLiteral("frmDisbursements")),
              QStringLiteral("ztLastQBPostingTime\u00A5\u00A5\u00A5\u0152"
                             "ztQbPosting\u00A5\u00A5\u00A5\u0152"
                             "txtErrorMessage\u00A5\u00A5\u00A5\u0152"
                             "txtAssignedAccountQB\u00A5\u00A5\u00A5\u0152"));
}

// Checks the key filter of the cell editor by itself, without a worksheet or fixture. It works on
// a plain text, caret and selection.
TEST(DisbursementsWorksheetEditor, KeysAndTheMovingPoint) {
    // One key press: the editor before it, the key, and the text, caret and key expected after it.
    // A key of 0 means the press is swallowed, and in these cases that goes with a beep.
    struct Case {
        const char* text;
        int selStart, selLength;
        int key;
        const char* textAfter;
        int caretAfter;
        int keyAfter;
        bool beep;
    };
    // A second point removes the old one and lets the key through, so the editor then types it at
    // the caret. "1.25" with the caret at 4 becomes "125" with the caret at 3, which ends as
    // "125."; "12.5" with the caret at 1 becomes "125" and ends as "1.25". The caret moves back
    // only if the removed point stood before it.
    const Case cases[] = {
        {"12", 2, 0, '7', "12", 2, '7', false},
        {"12", 2, 0, 27, "12", 2, 27, false},       // Esc
        {"12", 2, 0, 8, "12", 2, 8, false},         // Backspace
        {"12", 2, 0, 'a', "12", 2, 0, true},
        {"12", 2, 0, '-', "12", 2, 0, true},
        {"12", 1, 0, '.', "12", 1, '.', false},     // no point yet
        {"1.25", 4, 0, '.', "125", 3, '.', false},  // the point stood before the caret
        {"12.5", 1, 0, '.', "125", 1, '.', false},  // after it: the caret stays
        {"1.25", 0, 4, '.', "1.25", 0, '.', false}, // all selected: typed over
    };
    for (const Case& c : cases) {
        WorksheetEditor e{QString::fromLatin1(c.text), c.selStart, c.selLength};
        // The key is passed by reference and may be set to 0, so a copy is used and the case keeps
        // its own value for the messages.
        int key = c.key;
        EXPECT_EQ(WorksheetEditorKey(e, key), c.beep) << c.text << " " << c.key;
        EXPECT_EQ(e.text, QString::fromLatin1(c.textAfter)) << c.text << " " << c.key;
        EXPECT_EQ(e.selStart, c.caretAfter) << c.text << " " << c.key;
        EXPECT_EQ(key, c.keyAfter) << c.text << " " << c.key;
    }
}

}  // namespace
}  // namespace brindle::ledra
