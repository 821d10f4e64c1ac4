// The print cursor: absolute settings, moves, and the expansion of the
// distance travelled since the last absolute setting.
#include "statement/print/clsPOS.h"

#include "platform/printdoc/PrintDocument.h"

#include <gtest/gtest.h>

namespace brindle::test {
namespace {

using ledra::clsPOS;

// The value read is start + (position - start) * expansion. A fresh cursor starts at 0 with a
// factor of 1, so a move of 300 reads as 300.
TEST(PrintCursor, ExpandsTheDistanceFromTheLastAbsolutePosition) {
    clsPOS fresh;
    EXPECT_EQ(fresh.value(), 0);
    fresh.Move(300);
    EXPECT_EQ(fresh.value(), 300);

    clsPOS pos;
    pos.setValue(1000);
    pos.setExpansion(0.5);
    // 1000 + 200 * 0.5 = 1100.
    pos.Move(200);
    EXPECT_EQ(pos.Value().toDouble(), 1100);
    pos.GoToPos(1400);  // the start stays: still expanded from 1000
    EXPECT_EQ(pos.Value().toDouble(), 1200);
    // An absolute setting makes 1400 the new start. The distance is then 0, so the factor of 0.5
    // has nothing to shrink.
    pos.setValue(1400);
    EXPECT_EQ(pos.Value().toDouble(), 1400);

    clsPOS rows;
    rows.setValue(1000);
    rows.setExpansion(0.95);
    // The moves add up to 1000 before the factor applies: 1000 + 1000 * 0.95 = 1950.
    for (int i = 0; i < 4; ++i) rows.Move(250);
    EXPECT_DOUBLE_EQ(rows.value(), 1950);
}

TEST(PrintCursor, AFactorBelowATenthCountsAsOne) {
    struct Case {
        QVariant factor;
        double reads;
    };
    // The limit itself is kept: 0.1 reads as 0.1, while 0.05, 0 and an empty variant read as 1.
    const Case cases[] = {{0.05, 1}, {0, 1}, {QVariant(), 1}, {0.1, 0.1}, {2, 2}};
    for (const Case& c : cases) {
        clsPOS pos;
        pos.setExpansion(c.factor);
        EXPECT_DOUBLE_EQ(pos.Expansion().toDouble(), c.reads) << c.factor.toString().toStdString();
        pos.Move(100);
        EXPECT_DOUBLE_EQ(pos.value(), 100 * c.reads);
    }
}

TEST(PrintCursor, AnObjectHeldIsGivenBackUnchanged) {
    clsPOS other, pos;
    pos.setValue(500);
    // Storing an object leaves the numeric start at 500, as PosStart shows below.
    pos.setValue(QVariant::fromValue<QObject*>(&other));
    EXPECT_EQ(pos.Value().value<QObject*>(), &other);
    EXPECT_EQ(pos.PosStart(), 500);
    pos.setExpansion(QVariant::fromValue<QObject*>(&other));
    EXPECT_EQ(pos.Expansion().value<QObject*>(), &other);
}

TEST(PrintCursor, TheDocumentDrawsAtTheCursorsValue) {
    PrintDocument doc;
    doc.StartDoc();
    clsPOS y;
    y.setValue(1000);
    y.setExpansion(0.5);
    y.Move(400);
    // The document receives the cursor object, not a number, and reads its value when drawing:
    // 1000 + 400 * 0.5 = 1200 at both ends of the line.
    const QVariant cursor = QVariant::fromValue<QObject*>(&y);
    doc.DrawLine(720, cursor, 11520, cursor);
    const auto& line = std::get<printdoc::LineItem>(doc.document().pages.at(0).items.at(0));
    EXPECT_EQ(line.from.y(), 1200);
    EXPECT_EQ(line.to.y(), 1200);
}

}  // namespace
}  // namespace brindle::test
