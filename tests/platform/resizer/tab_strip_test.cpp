// The tab strip of the statement forms: too narrow for all its tabs, it
// keeps every caption whole and scrolls the selected tab into sight.
#include "platform/controls/TabStrip.h"
#include "support/TabClick.h"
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

TEST(TabStripWidths, CaptionsStayWholeAndTheSelectedTabScrollsIntoSight) {
    const QStringList captions = {QStringLiteral("General"), QStringLiteral("106:406 Seller Advances (prorate)"),
                                  QStringLiteral("700 Commission"), QStringLiteral("210:510 Unpaid by Seller (prorate)")};
    TabStrip strip;
    strip.setUsesScrollButtons(true);
    strip.setElideMode(Qt::ElideNone);
    for (const QString& c : captions) strip.addTab(c);
    int whole = 0;
    for (const QString& c : captions) whole += wholeWidth(c);
    strip.resize(whole / 2, 30);
    strip.show();
    QApplication::processEvents();
    for (int i = 0; i < captions.size(); ++i) EXPECT_GE(strip.tabRect(i).width(), wholeWidth(captions[i])) << i;
    EXPECT_GT(strip.tabRect(3).right(), strip.width());

    // The last tab, clicked the user's way (its scroll buttons first).
    test::clickTabOf(&strip, 3);
    EXPECT_EQ(strip.SelectedIndex(), 4);
    EXPECT_LE(strip.tabRect(3).right(), strip.width());
    EXPECT_GE(strip.tabRect(3).left(), 0);
}

}  // namespace
