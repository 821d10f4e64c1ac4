// The eleven tabs: captions, clicks, and the hand-over to the form that
// owns a tab.
#include "TemplateTestSupport.h"
#include "support/TabClick.h"

#include "platform/controls/VbKeys.h"
#include "statement/shell/TabHandling.h"

#include <QTest>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

TEST(StatementTabCaptions, CaptionsFollowTheLayoutAndTheScreen) {
    struct Case {
        int width;
        int blanks;
    };
    for (const Case c : {Case{799, 21}, Case{800, 11}, Case{1023, 11}, Case{1024, 21}}) {
        const QString hud1Only = QStringLiteral("For Hud-1 Only") + QString(c.blanks, QLatin1Char(' '));
        EXPECT_EQ(hud1OnlyCaption(c.width), hud1Only) << c.width;
        const QStringList hud1 = tabCaptions(false, c.width);
        const QStringList hud1a = tabCaptions(true, c.width);
        ASSERT_EQ(hud1.size(), 11);
        EXPECT_EQ(hud1[1], "100:400 Gross Due");
        EXPECT_EQ(hud1[5], "700 Commission");
        for (int tab = 2; tab <= 6; ++tab) EXPECT_EQ(hud1a[tab - 1], hud1Only) << c.width << " tab " << tab;
        for (int tab : {1, 7, 8, 9, 10, 11}) EXPECT_EQ(hud1a[tab - 1], hud1[tab - 1]);
    }
}

class StatementTabStrip : public test::TemplateTest {};

// A strip as a form designs it: ten tabs, here with captions of no layout.
TEST_F(StatementTabStrip, AStripGainsItsEleventhTabOnceAndWritesOnlyWhatTheLayoutNeeds) {
    struct Case {
        int width;
        bool hud1a;
    };
    for (const Case c : {Case{799, false}, Case{800, true}, Case{1023, true}, Case{1024, false}, Case{1024, true}}) {
        screenOf(c.width, 768);
        Module1().Hud1AMode = c.hud1a;
        const QStringList wanted = tabCaptions(c.hud1a, c.width);
        TabStrip strip;
        for (int i = 0; i < 10; ++i) strip.addTab(QStringLiteral("Tab"));
        // Not forced, a strip whose captions suit no layout is written.
        bool force = false;
        SetTabCaptions(&strip, force);
        SetTabCaptions(&strip, force);
        ASSERT_EQ(strip.count(), 11) << c.width;
        for (int tab = 1; tab <= 11; ++tab) EXPECT_EQ(strip.tab(tab)->Caption(), wanted[tab - 1]) << c.width;
        // Not forced, a strip whose second tab suits the layout is left as
        // it is; forced, all ten captions are written again.
        strip.tab(1)->setCaption(QStringLiteral("Mine"));
        SetTabCaptions(&strip, force);
        EXPECT_EQ(strip.tab(1)->Caption(), "Mine") << c.width;
        force = true;
        SetTabCaptions(&strip, force);
        EXPECT_EQ(strip.tab(1)->Caption(), "General") << c.width;
        EXPECT_EQ(strip.count(), 11);
    }
    // The other layout's captions are rewritten without force.
    Module1().Hud1AMode = false;
    screenOf(1024, 768);
    TabStrip strip;
    for (const QString& caption : tabCaptions(true, 1024)) strip.addTab(caption);
    bool force = false;
    SetTabCaptions(&strip, force);
    EXPECT_EQ(strip.tab(2)->Caption(), "100:400 Gross Due");
}

TEST_F(StatementTabStrip, ATabOfAnotherFormHandsOverOnce) {
    StatementForm* hud1 = prepared(StatementFormId::Hud1);
    // The preparation's own selection of tab 1 handed nothing over.
    EXPECT_TRUE(hub->switches.isEmpty());
    EXPECT_EQ(hud1->tabStrip()->SelectedIndex(), 1);
    hud1->setFormActivated(true);

    // A second click on the same tab, already waiting, is dropped.
    QMetaObject::invokeMethod(
        hud1->tabStrip(), [strip = hud1->tabStrip()] { strip->setSelectedIndex(4); }, Qt::QueuedConnection);
    hud1->tabStrip()->setSelectedIndex(4);
    EXPECT_EQ(hub->switches, QStringList{"frmHud1 -> frmHud1B"});
    EXPECT_EQ(hub->SelectedTab().toInt(), 4);
    EXPECT_FALSE(hud1->FormActivated());
    EXPECT_FALSE(Module1().TabClickBusy);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    // frmHud1B, prepared for tab 4, opens on picture 3 without handing
    // anything back.
    hub->switches.clear();
    StatementForm* hud1b = prepared(StatementFormId::Hud1B, 4);
    EXPECT_TRUE(hub->switches.isEmpty());
    EXPECT_EQ(hud1b->tabStrip()->SelectedIndex(), 4);
    EXPECT_EQ(hud1b->CurrentPic(), 3);
    EXPECT_EQ(shownPictures(hud1b), QList<int>{3});
}

TEST_F(StatementTabStrip, TheHud1ALayoutHidesThePicturesItDoesNotUse) {
    Module1().Hud1AMode = true;
    StatementForm* hud1 = prepared(StatementFormId::Hud1);
    hud1->tabStrip()->setSelectedIndex(3);
    EXPECT_TRUE(hub->switches.isEmpty());
    EXPECT_EQ(hud1->CurrentPic(), 2);
    EXPECT_TRUE(shownPictures(hud1).isEmpty());

    hud1->tabStrip()->setSelectedIndex(8);
    EXPECT_EQ(hub->switches, QStringList{"frmHud1 -> frmHud1P2C"});
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// The box of line 101 refuses its value: neither a click on tab 4 nor
// Ctrl+Tab leaves frmHud1, and nothing of it is stored.
TEST_F(StatementTabStrip, ARefusingBoxKeepsTheUserOnItsForm) {
    test::RefusingHud1* hud1 = refusingHud1();
    prepared(hud1, 2);
    showActive(hud1);
    QWidget* l101 = vbctl::findControl(hud1, QStringLiteral("ztTextRight"), QStringLiteral("0"));
    l101->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(vbctl::activeControl(hud1), l101);
    TabStrip* strip = hud1->tabStrip();

    for (bool failing : {false, true}) {
        hud1->refuse = !failing;
        hud1->fail = failing;
        scriptedUi().clear();
        test::clickTabOf(strip, 3);
        EXPECT_EQ(strip->SelectedIndex(), 2);
        EXPECT_EQ(vbctl::activeControl(hud1), l101);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(strip->SelectedIndex(), 2);
        EXPECT_EQ(hub->pubActiveForm(), hud1);
        EXPECT_EQ(shownPictures(hud1), QList<int>{1});
        if (failing) {
            ASSERT_FALSE(scriptedUi().boxes().isEmpty());
            EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("System Error [Control Validate]"));
        } else {
            EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        }
    }
    EXPECT_TRUE(hub->switches.isEmpty());
    EXPECT_TRUE(hub->calls.filter(QStringLiteral("DeSelectForm")).isEmpty());

    // Accepted, Ctrl+Tab goes on to tab 3, and a click on tab 4 hands over.
    hud1->refuse = false;
    hud1->fail = false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(strip->SelectedIndex(), 3);
    test::clickTabOf(strip, 3);
    EXPECT_EQ(hub->switches, QStringList{"frmHud1 -> frmHud1B"});
}

// Enter on the tab strip moves into the form, as Tab would.
TEST_F(StatementTabStrip, EnterOnTheStripMovesIntoTheForm) {
    StatementForm* p2b = prepared(StatementFormId::Hud1P2B);
    showActive(p2b);
    ASSERT_TRUE(p2b->FormActivated());
    ASSERT_EQ(QApplication::focusWidget(), p2b->tabStrip());
    QTest::keyClick(p2b->tabStrip(), Qt::Key_Return);
    QApplication::processEvents();
    QWidget* now = vbctl::activeControl(p2b);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, p2b->tabStrip());
    EXPECT_TRUE(p2b->picOptions(8)->isAncestorOf(now)) << now->objectName().toStdString();
}

TEST_F(StatementTabStrip, AFailedPreparationLeavesTheStripWorking) {
    test::RefusingHud1* hud1 = refusingHud1();
    hud1->failTabOptions = true;
    prepared(hud1);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("An error occurred [PPC], you should reinstall this program. "
                                                          "The tab cannot be shown No.: 5 Line: 7"));
    EXPECT_FALSE(Module1().SelectingStartTab);

    hud1->failTabOptions = false;
    hud1->tabStrip()->setSelectedIndex(5);
    EXPECT_EQ(hub->switches, QStringList{"frmHud1 -> frmHud1B"});
}

}  // namespace
}  // namespace brindle::ledra
