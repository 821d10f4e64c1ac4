// The resizer container: frozen it lays nothing out, unfrozen it places
// every child from its design rectangle, so resizes never drift.
#include "platform/resizer/ElasticOne.h"
#include "platform/resizer/ScreenFacts.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace brindle;

namespace {

class ElasticOneTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen::setSource([] { return screen::ScreenFacts{1024, 768, 96.0, 96.0}; });
        window.resize(800, 600);
        elastic = new ElasticOne(&window);
        elastic->setObjectName(QStringLiteral("ElasticOne1"));
        elastic->setGeometry(0, 0, 300, 200);
        a = new QLabel(QStringLiteral("a"), elastic);
        a->setGeometry(10, 20, 100, 30);
        b = new QLabel(QStringLiteral("b"), elastic);
        b->setGeometry(7, 133, 91, 17);   // odd values, so rounding would show
        window.show();
    }
    void TearDown() override { screen::setSource({}); }

    QWidget window;
    ElasticOne* elastic = nullptr;
    QLabel* a = nullptr;
    QLabel* b = nullptr;
};

TEST_F(ElasticOneTest, FrozenDoesNoLayoutUnfrozenScalesFromTheDesign) {
    elastic->setFreezeElastics(true);
    elastic->resize(600, 400);
    EXPECT_EQ(a->geometry(), QRect(10, 20, 100, 30));

    // Unfrozen at the design size, then resized: every coordinate times the ratio.
    elastic->resize(300, 200);
    elastic->setFreezeElastics(false);
    elastic->resize(600, 400);
    EXPECT_EQ(a->geometry(), QRect(20, 40, 200, 60));
    EXPECT_EQ(b->geometry(), QRect(14, 266, 182, 34));
    EXPECT_EQ(elastic->designRect(a), QRectF(150, 300, 1500, 450));

    // Many awkward sizes and back: exactly the design rectangles again.
    for (const QSize s : {QSize(333, 251), QSize(517, 199), QSize(301, 207), QSize(1234, 987)}) elastic->resize(s);
    elastic->resize(300, 200);
    EXPECT_EQ(a->geometry(), QRect(10, 20, 100, 30));
    EXPECT_EQ(b->geometry(), QRect(7, 133, 91, 17));
}

TEST_F(ElasticOneTest, AutoSizeOffAndTheResizeChildrenSwitch) {
    elastic->setFreezeElastics(false);
    elastic->setAutoSizeChildren(ElasticOne::AutoSizeOff);
    elastic->resize(600, 400);
    EXPECT_EQ(a->geometry(), QRect(10, 20, 100, 30));
    // The switch lays the children out for the size the container has now.
    elastic->setProperty("ResizeChildren", true);
    EXPECT_EQ(a->geometry(), QRect(20, 40, 200, 60));
}

TEST_F(ElasticOneTest, ChildAddedLaterIsTakenBackToTheDesignScale) {
    elastic->setFreezeElastics(false);
    elastic->resize(600, 400);
    auto* c = new QLabel(QStringLiteral("c"), elastic);
    c->setGeometry(100, 100, 50, 50);   // placed at twice the design size
    c->show();
    elastic->resize(300, 200);
    EXPECT_EQ(c->geometry(), QRect(50, 50, 25, 25));
}

TEST_F(ElasticOneTest, ClicksAndKeysReachTheWindow) {
    QSignalSpy click(elastic, &ElasticOne::Click);
    QSignalSpy clickAt(elastic, &ElasticOne::ClickAt);
    QSignalSpy key(elastic, &ElasticOne::KeyDown);
    QTest::mouseClick(elastic, Qt::LeftButton, {}, QPoint(200, 150));
    ASSERT_EQ(click.count(), 1);
    ASSERT_EQ(clickAt.count(), 1);
    EXPECT_DOUBLE_EQ(clickAt.at(0).at(0).toDouble(), 3000.0);
    EXPECT_DOUBLE_EQ(clickAt.at(0).at(1).toDouble(), 2250.0);
    QTest::keyClick(elastic, Qt::Key_Space, Qt::ShiftModifier);
    // The Shift key itself comes first, as any key does.
    ASSERT_GE(key.count(), 1);
    EXPECT_EQ(key.last().at(0).toInt(), int(Qt::Key_Space));
    EXPECT_EQ(key.last().at(1).toInt(), 1);
}

}  // namespace
