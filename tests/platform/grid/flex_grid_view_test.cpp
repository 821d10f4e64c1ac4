// The grid on a window: what it shows and prints (header, visible rows and
// columns, checks, formatted amounts) and its edit events.
#include "host/data/Formats.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridView.h"
#include "platform/printdoc/PrintDocument.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <variant>

using namespace brindle;

namespace {

// A worksheet-like grid: a payee node collapsed over its two rows, a second
// payee open, a hidden field-name column and a money column.
void fillGridViewFixture(FlexGridModel& g) {
    g.setMoneyText([](const QString& t) { return formats::TTN(t); },
                   [](Currency c) { return formats::FormatCurrency(c); });
    g.setFormatString(QStringLiteral("|Payee|PAY|Receipt|Field"));
    g.setColWidth(0, 0);
    g.setColWidth(4, 0);
    g.setColWidth(1, 1500);
    g.setColWidth(2, 600);
    g.setColWidth(3, 1500);
    g.setColFormat(3, QStringLiteral("###,###,###.##"));
    for (const char* row : {"\tAcme\t\t\t", "\tAcme\t\t1500\tL104", "\tAcme\t\t25\tL105", "\tBank\t\t\t",
                            "\tBank\t\t250000\tL202"})
        g.addItem(QString::fromLatin1(row));
    g.setSubtotal(1, true);
    g.setSubtotal(4, true);
    g.setCollapsed(1, true);
    g.setCheckBox(5, 2, 5, 2, FlexGridModel::CheckBox::Checked);
    g.setCheckBox(2, 2, 3, 2, FlexGridModel::CheckBox::Unchecked);
}

QStringList printedTexts(const printdoc::Page& page) {
    QStringList out;
    for (const auto& item : page.items)
        if (const auto* t = std::get_if<printdoc::TextRun>(&item)) out << t->text;
    return out;
}

}  // namespace

TEST(FlexGridView, ShowsTwipWidthsAndHidesCollapsedRowsAndZeroColumns) {
    FlexGridModel g;
    fillGridViewFixture(g);
    FlexGridView view(&g);
    EXPECT_TRUE(view.isColumnHidden(0));
    EXPECT_TRUE(view.isColumnHidden(4));
    EXPECT_EQ(view.columnWidth(1), 100);  // 1500 twips at 15 a pixel
    EXPECT_TRUE(view.isRowHidden(1));     // grid rows 2 and 3 under the collapsed node
    EXPECT_TRUE(view.isRowHidden(2));
    EXPECT_FALSE(view.isRowHidden(4));

    g.setRedraw(false);
    g.outline(-1);
    EXPECT_TRUE(view.isRowHidden(1));  // not shown until drawing resumes
    g.setRedraw(true);
    EXPECT_FALSE(view.isRowHidden(1));
}

TEST(FlexGridView, PrintsHeaderVisibleRowsChecksAndFormattedAmountsOnly) {
    FlexGridModel g;
    fillGridViewFixture(g);
    FlexGridView view(&g);
    PrintDocument doc;
    doc.StartDoc();
    doc.RenderControl(QVariant::fromValue<QObject*>(&view));
    doc.EndDoc();
    ASSERT_EQ(doc.document().pages.size(), 1u);
    const printdoc::Page& page = doc.document().pages[0];
    EXPECT_EQ(printedTexts(page), QStringList({"Payee", "PAY", "Receipt", "Acme", "Bank", "Bank", "250,000.00"}));
    int crosses = 0;  // a ticked box is drawn as a cross of two lines
    for (const auto& item : page.items) crosses += std::holds_alternative<printdoc::LineItem>(item) ? 1 : 0;
    EXPECT_EQ(crosses, 2);
}

TEST(FlexGridView, EditEventsAskBeforeFilterKeysAndReportAfter) {
    FlexGridModel g;
    fillGridViewFixture(g);
    g.outline(-1);
    g.setEditable(true);
    FlexGridView view(&g);
    view.show();

    std::vector<std::pair<int, int>> asked;
    bool refuse = false;
    QObject::connect(&view, &FlexGridView::beforeEdit, [&](int row, int col, bool& cancel) {
        asked.emplace_back(row, col);
        cancel = refuse;
    });
    QObject::connect(&view, &FlexGridView::keyPressEdit, [](int, int, int& key) {
        if (key == 'x') key = 0;  // swallowed
    });
    QSignalSpy after(&view, &FlexGridView::afterEdit);

    // Refused: no editor opens.
    refuse = true;
    const QModelIndex receipt = g.index(2, 3);  // grid row 3
    view.setCurrentIndex(receipt);
    view.edit(receipt);
    EXPECT_FALSE(view.isEditing());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(3, 3));

    // Allowed: the editor starts from the cell's own text; keys pass the filter.
    refuse = false;
    view.edit(receipt);
    ASSERT_TRUE(view.isEditing());
    EXPECT_EQ(view.editText(), "25");
    auto* editor = view.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    view.setEditText(QString());
    QTest::keyClicks(editor, QStringLiteral("1x2"));
    EXPECT_EQ(view.editText(), "12");
    EXPECT_EQ(view.editSelStart(), 2);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits by a queued call
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(g.text(3, 3), "12");
    ASSERT_EQ(after.count(), 1);
    EXPECT_EQ(after[0][0].toInt(), 3);
    EXPECT_EQ(after[0][1].toInt(), 3);

    // A check box switches through the same events.
    const QModelIndex pay = g.index(1, 2);  // grid row 2, unticked
    view.setCurrentIndex(pay);
    refuse = true;
    QTest::keyClick(view.viewport(), Qt::Key_Space);
    EXPECT_EQ(g.checkBox(2, 2), FlexGridModel::CheckBox::Unchecked);
    refuse = false;
    QTest::keyClick(view.viewport(), Qt::Key_Space);
    EXPECT_EQ(g.checkBox(2, 2), FlexGridModel::CheckBox::Checked);
    ASSERT_EQ(after.count(), 2);
    EXPECT_EQ(after[1][0].toInt(), 2);
    EXPECT_EQ(after[1][1].toInt(), 2);
}

TEST(FlexGridView, OutlineButtonsHiddenRowsAndDoubleClicksComeFromTheUser) {
    FlexGridModel g;
    fillGridViewFixture(g);
    g.setColWidth(0, 300);
    g.setOutlineCol(0);
    g.setEditable(true);
    FlexGridView view(&g);
    view.resize(600, 300);
    view.show();
    QSignalSpy collapses(&view, &FlexGridView::afterCollapse);
    QSignalSpy doubles(&view, &FlexGridView::dblClick);
    QObject::connect(&view, &FlexGridView::beforeEdit, [](int, int, bool& cancel) { cancel = true; });
    const auto cellCentre = [&](int row, int col) { return view.visualRect(g.index(row - 1, col)).center(); };

    // The node's button shows its state; code folding it raises nothing.
    EXPECT_EQ(g.index(0, 0).data().toString(), "+");
    EXPECT_EQ(g.index(3, 0).data().toString(), "-");
    g.setCollapsed(4, true);
    g.setCollapsed(4, false);
    EXPECT_EQ(collapses.count(), 0);

    // A click on the button unfolds the node and says so; a click on another
    // column, or on a detail row's button cell, does not.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    EXPECT_FALSE(g.isCollapsed(1));
    EXPECT_FALSE(view.isRowHidden(1));
    ASSERT_EQ(collapses.count(), 1);
    EXPECT_EQ(collapses[0][0].toInt(), 1);
    EXPECT_FALSE(collapses[0][1].toBool());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(2, 0));
    EXPECT_EQ(collapses.count(), 1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    EXPECT_TRUE(g.isCollapsed(1));
    ASSERT_EQ(collapses.count(), 2);
    EXPECT_TRUE(collapses[1][1].toBool());

    // A row hidden by its owner stays hidden whatever its node does, and
    // hiding a node leaves its rows to the outline.
    g.setCollapsed(1, false);
    g.setHiddenRow(2, true);
    g.setHiddenRow(1, true);
    EXPECT_TRUE(view.isRowHidden(0));
    EXPECT_TRUE(view.isRowHidden(1));
    EXPECT_FALSE(view.isRowHidden(2));
    g.setHiddenRow(2, false);
    EXPECT_FALSE(view.isRowHidden(1));

    // A double-click is reported with its cell, though the editor stays shut.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(5, 1));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cellCentre(5, 1));
    EXPECT_FALSE(view.isEditing());
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles[0][0].toInt(), 5);
    EXPECT_EQ(doubles[0][1].toInt(), 1);
}
