// The grid's table without a window: rows and columns as the worksheet
// addresses them, stable sorts, outline nodes, subtotals and money sums read
// the way the worksheet reads its amounts.
#include "host/data/Formats.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGridModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace brindle;

namespace {

// The worksheet's own money rules: read as MoneyToCurrency does, shown as
// FormatCurrency does.
void useWorksheetMoney(FlexGridModel& g) {
    g.setMoneyText([](const QString& t) { return formats::TTN(t); },
                   [](Currency c) { return formats::FormatCurrency(c); });
}

int gridErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

QStringList column(const FlexGridModel& g, int col) {
    QStringList out;
    for (int r = 1; r < g.rows(); ++r) out << g.text(r, col);
    return out;
}

}  // namespace

TEST(FlexGridModel, HeaderRowColumnsAndInsertedItems) {
    FlexGridModel g;
    g.setFormatString(QStringLiteral("|Line|Description|Payee"));
    EXPECT_EQ(g.cols(), 4);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.text(0, 1), "Line");
    EXPECT_EQ(g.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Payee");

    g.addItem(QStringLiteral("\t202\tLoan\tBank"));
    g.addItem(QStringLiteral("\t101\tPrice"), 1);  // before the first data row
    g.addItem(QStringLiteral("\t\t\tExtra\tcut off"));  // more texts than columns
    EXPECT_EQ(column(g, 1), QStringList({"101", "202", ""}));
    EXPECT_EQ(g.text(3, 3), "Extra");
    EXPECT_EQ(g.rowCount(), 3);  // the model shows data rows only
    EXPECT_EQ(g.data(g.index(0, 1), Qt::DisplayRole).toString(), "101");

    g.setRows(5);
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(4, 1), "");
    g.setRows(1);  // keeps the header only
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.text(0, 2), "Description");

    g.addItem(QStringLiteral("\tx\ty\tz"));
    g.clearCells();
    EXPECT_EQ(g.text(1, 2), "");
    EXPECT_EQ(g.text(0, 2), "");

    EXPECT_EQ(gridErrorOf([&] { (void)g.text(2, 0); }), vberr::SubscriptOutOfRange);
    EXPECT_EQ(gridErrorOf([&] { g.setText(0, 4, "x"); }), vberr::SubscriptOutOfRange);
    EXPECT_EQ(gridErrorOf([&] { g.addItem("x", 0); }), vberr::SubscriptOutOfRange);  // never above the header
}

TEST(FlexGridModel, PayeeMajorSortIsStableAndNumbersCompareByValue) {
    // The worksheet sorts by line (numbers) and then by payee (text, any
    // case): the rows of one payee end up in line order.
    FlexGridModel g;
    useWorksheetMoney(g);
    g.setFormatString(QStringLiteral("|Line|Description|Payee"));
    for (const char* row : {"\t1300\ta\tbob", "\t202\tb\tAlice", "\t1100\tc\tBOB", "\t104\td\talice", "\t1,000.5\te\tcarl"})
        g.addItem(QString::fromLatin1(row));

    g.setCurrent(1, 1);
    g.sort(FlexGridModel::SortKind::NumericAscending);
    EXPECT_EQ(column(g, 1), QStringList({"104", "202", "1,000.5", "1100", "1300"}));
    g.setCurrent(1, 3);
    g.sort(FlexGridModel::SortKind::TextAscendingNoCase);
    EXPECT_EQ(column(g, 3), QStringList({"alice", "Alice", "BOB", "bob", "carl"}));
    EXPECT_EQ(column(g, 1), QStringList({"104", "202", "1100", "1300", "1,000.5"}));
    EXPECT_EQ(g.text(0, 3), "Payee");  // the header never moves
}

TEST(FlexGridModel, SumReadsEveryMoneyTextTheWorksheetWrites) {
    FlexGridModel g;
    useWorksheetMoney(g);
    g.setFormatString(QStringLiteral("|Amount"));
    for (const char* t : {"1,234.56", ".50", "-20", "(12.50)", ""}) g.addItem(QStringLiteral("\t") + QString::fromLatin1(t));
    EXPECT_EQ(g.sum(1, 1, g.rows() - 1, 1), Currency::parse(u"1202.56"));
    EXPECT_EQ(g.sum(2, 1, 4, 1), Currency::parse(u"-32"));  // a range, given in any order
    EXPECT_EQ(g.sum(4, 1, 2, 1), Currency::parse(u"-32"));

    FlexGridModel bare;  // no money rules: no guessing at amounts
    bare.setFormatString(QStringLiteral("|Amount"));
    bare.addItem(QStringLiteral("\t1"));
    EXPECT_EQ(gridErrorOf([&] { (void)bare.sum(1, 1, 1, 1); }), vberr::InvalidProcedureCall);
}

TEST(FlexGridModel, MoneyFormatShowsTheAmountAndTheCellKeepsItsText) {
    FlexGridModel g;
    useWorksheetMoney(g);
    g.setFormatString(QStringLiteral("|Receipt|Line"));
    g.setColFormat(1, QStringLiteral("###,###,###.##"));
    g.addItem(QStringLiteral("\t1234.5\t1234.5"));
    g.addItem(QStringLiteral("\t\t"));
    g.addItem(QStringLiteral("\t-20\t"));
    EXPECT_EQ(g.displayText(1, 1), "1,234.50");
    EXPECT_EQ(g.text(1, 1), "1234.5");
    EXPECT_EQ(g.data(g.index(0, 1), Qt::EditRole).toString(), "1234.5");
    EXPECT_EQ(g.displayText(1, 2), "1234.5");  // no format: as it is
    EXPECT_EQ(g.displayText(2, 1), "");        // an empty cell stays empty
    EXPECT_EQ(g.displayText(3, 1), formats::FormatCurrency(Currency::parse(u"-20")));
}

TEST(FlexGridModel, ChecksColoursAndBoldOverRanges) {
    FlexGridModel g;
    g.setFormatString(QStringLiteral("|PAY|Receipt"));
    g.setRows(4);
    g.setCheckBox(1, 1, 2, 1, FlexGridModel::CheckBox::Checked);
    g.setCheckBox(2, 1, 2, 1, FlexGridModel::CheckBox::Unchecked);
    EXPECT_EQ(g.checkBox(1, 1), FlexGridModel::CheckBox::Checked);
    EXPECT_EQ(g.checkBox(2, 1), FlexGridModel::CheckBox::Unchecked);
    EXPECT_EQ(g.checkBox(3, 1), FlexGridModel::CheckBox::None);
    EXPECT_EQ(g.data(g.index(0, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(g.data(g.index(2, 1), Qt::CheckStateRole).isValid());  // no box at all
    EXPECT_FALSE(g.flags(g.index(0, 1)) & Qt::ItemIsUserCheckable);  // not editable
    g.setEditable(true);
    EXPECT_TRUE(g.flags(g.index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(g.flags(g.index(2, 1)) & Qt::ItemIsUserCheckable);

    // A box switched through the model; a cell without a box takes none.
    EXPECT_TRUE(g.setData(g.index(1, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(g.checkBox(2, 1), FlexGridModel::CheckBox::Checked);
    EXPECT_FALSE(g.setData(g.index(2, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(g.checkBox(3, 1), FlexGridModel::CheckBox::None);

    g.setForeColor(3, 2, 1, 0, Qt::red);  // corners in any order
    EXPECT_EQ(g.foreColor(2, 0), QColor(Qt::red));
    EXPECT_EQ(g.foreColor(3, 2), QColor(Qt::red));
    EXPECT_FALSE(g.foreColor(0, 2).has_value());  // the header row was not in the range
    g.setBold(1, 2, 1, 2, true);
    EXPECT_TRUE(g.bold(1, 2));
    EXPECT_FALSE(g.bold(1, 1));
    EXPECT_TRUE(g.data(g.index(0, 2), Qt::FontRole).value<QFont>().bold());
}

TEST(FlexGridModel, CollapsedNodeHidesItsRowsUpToTheNextNode) {
    FlexGridModel g;
    g.setFormatString(QStringLiteral("|Payee"));
    for (const char* p : {"A", "a1", "a2", "B", "b1", "Totals"}) g.addItem(QStringLiteral("\t") + QString::fromLatin1(p));
    for (int r : {1, 4, 6}) {
        g.setSubtotal(r, true);
        g.setOutlineLevel(r, r == 6 ? 0 : 1);
    }
    g.setCollapsed(1, true);
    EXPECT_FALSE(g.isRowHidden(1));
    EXPECT_TRUE(g.isRowHidden(2));
    EXPECT_TRUE(g.isRowHidden(3));
    EXPECT_FALSE(g.isRowHidden(4));  // the next node ends the collapse
    EXPECT_FALSE(g.isRowHidden(5));

    g.outline(1);  // level 1 nodes collapsed, the level 0 totals open
    EXPECT_TRUE(g.isCollapsed(4));
    EXPECT_FALSE(g.isCollapsed(6));
    EXPECT_TRUE(g.isRowHidden(5));
    g.outline(-1);  // everything shown
    for (int r = 1; r < g.rows(); ++r) EXPECT_FALSE(g.isRowHidden(r)) << r;
}

TEST(FlexGridModel, SubtotalMakesOneNodePerRunHoldingItsSum) {
    FlexGridModel g;
    useWorksheetMoney(g);
    g.setFormatString(QStringLiteral("Name|Amount|Total"));
    for (const char* row : {"A\t1,000.25", "A\t(0.25)", "B\t5"}) g.addItem(QString::fromLatin1(row));
    g.subtotal(0, 1, 2);
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(column(g, 0), QStringList({"A", "A", "A", "B", "B"}));
    EXPECT_EQ(column(g, 2), QStringList({"1,000.00", "", "", "5.00", ""}));
    EXPECT_EQ(column(g, 1), QStringList({"", "1,000.25", "(0.25)", "", "5"}));
    for (int r : {1, 4}) {
        EXPECT_TRUE(g.isSubtotal(r));
        EXPECT_EQ(g.outlineLevel(r), 1);
    }
    EXPECT_FALSE(g.isSubtotal(2));
}

TEST(FlexGridModel, SuspendedDrawingSendsOnePresentationChangeOnResuming) {
    FlexGridModel g;
    g.setFormatString(QStringLiteral("|Payee"));
    QSignalSpy spy(&g, &FlexGridModel::presentationChanged);
    g.setRedraw(false);
    g.addItem(QStringLiteral("\tA"));
    g.setSubtotal(1, true);
    g.setColWidth(1, 0);
    EXPECT_EQ(spy.count(), 0);
    g.setRedraw(true);
    EXPECT_EQ(spy.count(), 1);
    g.setRedraw(false);
    g.setRedraw(true);  // nothing changed meanwhile
    EXPECT_EQ(spy.count(), 1);
}
