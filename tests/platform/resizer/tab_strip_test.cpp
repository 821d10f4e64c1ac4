// The tab strip of the statement forms: every tab in sight, and when the
// captions do not all fit, only the longest are shortened.
#include "platform/controls/TabStrip.h"
#include "support/TestEnv.h"

#include <QApplication>

using namespace brindle;

namespace {

// A caption's whole width: a strip of that one tab asks for no less.
int wholeWidth(const QString& caption) {
    QTabBar probe;
    probe.addTab(caption);
    return probe.sizeHint().width();
}

TEST(TabStripWidths, ShortCaptionsStayWholeAndOnlyTheLongestAreShortened) {
    const QStringList captions = {QStringLiteral("General"), QStringLiteral("106:406 Seller Advances (prorate)"),
                                  QStringLiteral("700 Commission"), QStringLiteral("210:510 Unpaid by Seller (prorate)")};
    TabStrip strip;
    strip.setUsesScrollButtons(false);
    strip.setElideMode(Qt::ElideRight);
    for (const QString& c : captions) strip.addTab(c);
    int whole = 0;
    for (const QString& c : captions) whole += wholeWidth(c);
    // Room for the two short captions whole and a little more than the
    // longer of them for each long one.
    const int room = wholeWidth(captions[0]) + 3 * wholeWidth(captions[2]) + 40;
    ASSERT_LT(room, whole);

    strip.resize(room, 30);
    strip.show();
    QApplication::processEvents();
    EXPECT_GE(strip.tabRect(0).width(), wholeWidth(captions[0]));
    EXPECT_GE(strip.tabRect(2).width(), wholeWidth(captions[2]));
    EXPECT_LT(strip.tabRect(1).width(), wholeWidth(captions[1]));
    EXPECT_NEAR(strip.tabRect(1).width(), strip.tabRect(3).width(), 1);
    EXPECT_LE(strip.tabRect(3).right(), room);

    // With room for all, every caption is whole.
    strip.resize(whole + 10, 30);
    QApplication::processEvents();
    for (int i = 0; i < captions.size(); ++i) EXPECT_GE(strip.tabRect(i).width(), wholeWidth(captions[i])) << i;
}

}  // namespace
