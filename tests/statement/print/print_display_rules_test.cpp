// The statement's table rules: vertical column lines from the top of a
// block down to the row cursor, the HUD-1A divider and the rule across the
// form, at the positions of the page layouts.
#include "PrintTestSupport.h"

#include "statement/print/clsPOS.h"

namespace brindle::test {
namespace {

class TableRules : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        startPage();
        ledra::modPrint::state().FormMiddle = 720 + 10800 / 2.0;
        display.AmountColStart = 3000;
        display.yPos->setValue(3000);
        display.yPos->Move(1000);
    }
    struct Line {
        double x1, y1, x2, y2;
    };
    std::vector<Line> drawn() const {
        std::vector<Line> out;
        for (const printdoc::LineItem& l : lines()) out.push_back({l.from.x(), l.from.y(), l.to.x(), l.to.y()});
        return out;
    }
};

TEST_F(TableRules, ColumnLinesOfEachLayout) {
    ASSERT_EQ(display.RightEdge(), 11520);
    ASSERT_EQ(display.DividerX(), 7920);
    struct Case {
        const char* layout;
        std::function<void(ledra::PrintDisplay&)> draw;
        std::vector<Line> expected;
    };
    const Case cases[] = {
        {"page 1",
         [](ledra::PrintDisplay& d) { d.DrawVerticalColumn(d.AmountColWidth); },
         {{6120 - 1250, 3000, 6120 - 1250, 4000}, {11520 - 1250, 3000, 11520 - 1250, 4000}}},
        {"page 2", [](ledra::PrintDisplay& d) { d.DrawVerticalColumn2(d.AmountColWidth2); },
         {{10420, 3000, 10420, 4000}, {9320, 3000, 9320, 4000}}},
        {"HUD-1A left", [](ledra::PrintDisplay& d) { d.DrawVerticalColumn1A(); }, {{6820, 3000, 6820, 4000}}},
        {"HUD-1A right", [](ledra::PrintDisplay& d) { d.DrawVerticalColumn1aM(); }, {{10420, 3000, 10420, 4000}}},
        {"rule", [](ledra::PrintDisplay& d) { d.DrawHorizontalRule(); }, {{720, 4000, 11520, 4000}}},
    };
    for (const Case& c : cases) {
        const size_t before = lines().size();
        c.draw(display);
        const std::vector<Line> all = drawn();
        ASSERT_EQ(all.size(), before + c.expected.size()) << c.layout;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const Line& got = all[before + i];
            const Line& want = c.expected[i];
            EXPECT_EQ(got.x1, want.x1) << c.layout << " line " << i;
            EXPECT_EQ(got.y1, want.y1) << c.layout << " line " << i;
            EXPECT_EQ(got.x2, want.x2) << c.layout << " line " << i;
            EXPECT_EQ(got.y2, want.y2) << c.layout << " line " << i;
        }
    }
}

TEST_F(TableRules, TheDividerRunsFromItsTopAndAnEmptyBlockHasNoLength) {
    display.DividerTopPos = 2500;
    display.DrawVerticalDivider1A();
    EXPECT_EQ(lines().back().from, QPointF(7920, 2500));
    EXPECT_EQ(lines().back().to, QPointF(7920, 4000));

    display.AmountColStart = display.RowY();
    display.DrawVerticalColumn2(display.AmountColWidth2);
    for (size_t i = lines().size() - 2; i < lines().size(); ++i) EXPECT_EQ(lines()[i].from, lines()[i].to);
}

TEST_F(TableRules, TheDividerColumnAndThePenInForce) {
    EXPECT_EQ(display.ColumnLeftOfDivider(), display.DividerX() - 1100);
    EXPECT_EQ(display.ColumnLeftOfDivider(500), display.DividerX() - 500);
    vp.setPenWidth(30);
    display.DrawVerticalColumn2(1100);
    EXPECT_EQ(lines().back().pen.width, 30);
}

}  // namespace
}  // namespace brindle::test
