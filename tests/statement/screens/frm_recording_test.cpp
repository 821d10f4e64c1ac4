// The recording charges worksheet: the totals it shows as the user types,
// OK, the cost defaults and the ways it closes without OK.
#include "statement/screens/frmRecording.h"

#include "WorksheetTestSupport.h"
#include "calc/CalcTestSupport.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "statement/calc/WorksheetValues.h"
#include "statement/calc/clsPayees.h"

#include "controls/ZtTextControlBase.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using RC = RecordingCharges;

// Builds a frmRecording in each test, fills its boxes through enterBox or key clicks, and reads
// the outcome from the boxes, the statement's stored fields and the settings. The costs take edits
// once cmdCostInfo[0] has unlocked them; cmdCostInfo[1] saves them as defaults and locks them
// again, so tests click in that order around their typing. OK writes the statement's fields, while
// closing without it leaves them alone and tells the OpeningForm that the calculation was
// cancelled. Saved defaults live in the settings, outside the statement, so they survive a cancel.
class RecordingWindow : public test::StatementCashTest {
protected:
    // Saved costs would show up in the next window opened, so they are dropped after the base
    // setup and each test starts without them.
    void SetUp() override {
        StatementCashTest::SetUp();
        dropSettings(RC::DefaultsSection());
    }
    static QString text(QWidget* box) { return vbctl::valueText(box); }
    QString field(const char* name) { return storedField(QString::fromLatin1(name)); }
    // A true return from enterBox is reported as a failure, so tests can fill one box after
    // another without checking each call.
    static void type(frmRecording& w, QWidget* box, const char* typed) {
        EXPECT_FALSE(test::enterBox(w, box, QString::fromLatin1(typed)));
    }
};

TEST_F(RecordingWindow, TotalsFollowTheEntriesAndOkWritesLine1201) {
    test::OpeningForm p2b;
    frmRecording w;
    w.setHudForm(&p2b);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Recording Charges -- Line 1201"));
    // Every box is known by its own field name.
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    // The costs open locked until the user edits them.
    EXPECT_TRUE(getRequired(w.firstPage[0], u"Locked").toBool());
    EXPECT_FALSE(w.optChargeTo[1]->isEnabled());
    w.cmdCostInfo[0]->click();
    EXPECT_FALSE(getRequired(w.firstPage[0], u"Locked").toBool());
    EXPECT_TRUE(w.optChargeTo[1]->isEnabled());
    // Documents and pages per column. Each document pays the first-page cost once and the
    // remaining pages pay the additional cost: 2 documents with 5 pages in all give 2 x 10 + 3 x
    // 8.50 = 45.50, and 1 document with 10 pages gives 10 + 9 x 8.50 = 86.50.
    const char* counts[3][2] = {{"2", "5"}, {"1", "10"}, {"1", "2"}};
    for (int k = 0; k < RC::kColumns; ++k) {
        type(w, w.documents[k], counts[k][0]);
        type(w, w.pages[k], counts[k][1]);
        type(w, w.firstPage[k], "10");
        type(w, w.additionalPage[k], "8.5");
        // Option 2k charges column k to the buyer and 2k + 1 to the seller, so the clicks fall on
        // 1, 2 and 5: the mortgage goes to the buyer, the other two columns to the seller.
        w.optChargeTo[2 * k + (k == RC::Mortgages ? 0 : 1)]->click();
    }
    EXPECT_EQ(text(w.ztTotalCost[0]), QStringLiteral("45.50"));
    EXPECT_EQ(text(w.ztTotalCost[1]), QStringLiteral("86.50"));
    // Zero pages blank the total instead of showing a zero amount. Typing 2 again brings back 10 +
    // 8.50 = 18.50, which the seller's sum below needs.
    type(w, w.pages[2], "0");
    EXPECT_EQ(text(w.ztTotalCost[2]), QString());
    type(w, w.pages[2], "2");
    EXPECT_EQ(text(w.ztTotalCost[2]), QStringLiteral("18.50"));
    // Typing marked nothing changed.
    EXPECT_FALSE(hub->FileChanged());
    w.OKButton->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(field("B1201"), QStringLiteral("86.50"));
    // The seller's two columns added up, 45.50 + 18.50; the buyer's 86.50 is the mortgage column
    // alone.
    EXPECT_EQ(field("S1201"), QStringLiteral("64.00"));
    EXPECT_EQ(field("Record Releases"), QStringLiteral("18.50"));
    EXPECT_FALSE(p2b.ModalCalculationCancelled());

    // The next opening shows what was kept.
    frmRecording again;
    EXPECT_EQ(text(again.ztTotalCost[1]), QStringLiteral("86.50"));
    EXPECT_TRUE(again.optChargeTo[1]->isChecked());
    EXPECT_TRUE(again.optChargeTo[2]->isChecked());
}

TEST_F(RecordingWindow, DefaultsSavedBeforeACancelStaySavedAndTheStatementKeepsItsLine) {
    storeField(QStringLiteral("B1201"), QStringLiteral("5.00"));
    for (test::CloseWay way : test::kCloseWays) {
        SCOPED_TRACE(static_cast<int>(way));
        test::OpeningForm p2b;
        frmRecording w;
        w.setHudForm(&p2b);
        w.cmdCostInfo[0]->click();
        type(w, w.firstPage[0], "12");
        w.cmdCostInfo[1]->click();
        EXPECT_TRUE(getRequired(w.firstPage[0], u"Locked").toBool());
        // Typed after the defaults were saved, so every way of closing has an entry to throw away.
        type(w, w.documents[0], "1");
        // The close box counts as Cancel.
        test::closeWithoutOk(w, way);
        EXPECT_TRUE(p2b.ModalCalculationCancelled());
        EXPECT_EQ(settingOf(RC::DefaultsSection(), "ztCostToRecordDeedFirstPage"), QStringLiteral("12.00"));
        EXPECT_EQ(field("B1201"), QStringLiteral("5.00"));
        EXPECT_EQ(field("frmRecording"), QString());
    }
    frmRecording fresh;
    EXPECT_EQ(text(fresh.firstPage[0]), QStringLiteral("12.00"));
}

// Escape in a box just typed into gives the box its old text back and keeps
// the worksheet open; Escape again, with nothing left to restore, closes it
// as Cancel does, writing nothing.
TEST_F(RecordingWindow, EscapeFirstRestoresAChangedBoxThenCancels) {
    storeField(QStringLiteral("B1201"), QStringLiteral("5.00"));
    test::OpeningForm p2b;
    frmRecording w;
    w.setHudForm(&p2b);
    w.show();
    QApplication::setActiveWindow(&w);
    auto* documents = qobject_cast<ZtTextControlBase*>(w.documents[0]);
    ASSERT_NE(documents, nullptr);
    // The key clicks should meet the box as a user's would, so the window is active, the box has
    // the focus and pending events have run before its text is read.
    documents->txtTextBox()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QString before = documents->Text();
    QTest::keyClicks(documents->txtTextBox(), QStringLiteral("7"));
    // Stops here if the key did not land: in an unchanged box the first Escape would already close
    // the window.
    ASSERT_NE(documents->Text(), before);
    QTest::keyClick(documents->txtTextBox(), Qt::Key_Escape);
    EXPECT_EQ(documents->Text(), before);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(documents->txtTextBox(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(p2b.ModalCalculationCancelled());
    EXPECT_EQ(field("B1201"), QStringLiteral("5.00"));
}

// "Save Cost Info" keeps every lockable control under its name and index,
// as the setup keeps the worksheet's defaults: costs as shown, charge-to
// options as "True" or "False", and on a HUD-1A no charge-to option at all.
TEST_F(RecordingWindow, SaveCostInfoKeepsEachLockableControlAsShown) {
    for (const bool hud1A : {false, true}) {
        SCOPED_TRACE(hud1A ? "HUD-1A" : "HUD-1");
        // Each pass needs an empty section, or the options saved in the HUD-1 pass would still be
        // found in the HUD-1A pass.
        dropSettings(RC::DefaultsSection());
        Module1().Hud1AMode = hud1A;
        frmRecording w;
        w.cmdCostInfo[0]->click();
        type(w, w.firstPage[1], "9.5");
        type(w, w.additionalPage[2], "2");
        if (!hud1A) w.optChargeTo[3]->click();
        w.cmdCostInfo[1]->click();
        int kept = 0;
        for (const WorksheetValues::Control& c : w.model().values().controls()) {
            if (!c.lockable) continue;
            const QString key = WorksheetValues::keyOf(c);
            const QByteArray name = key.toLatin1();
            if (c.option && hud1A) {
                // On a HUD-1A the option must have no setting at all; a saved "False" would fail
                // here too.
                EXPECT_EQ(settingOf(RC::DefaultsSection(), name.constData()), "<none>") << name.constData();
                continue;
            }
            EXPECT_EQ(settingOf(RC::DefaultsSection(), name.constData()),
                      vbctl::valueText(vbctl::findControl(&w, c.name, c.index)))
                << name.constData();
            ++kept;
        }
        // Two costs and two options per column make 12 settings for the three columns, or 6
        // without the options. The count also catches a loop that met no lockable control.
        EXPECT_EQ(kept, hud1A ? 2 * RC::kColumns : 4 * RC::kColumns);
        EXPECT_EQ(settingOf(RC::DefaultsSection(), "ztCostToRecordMortgageFirstPage"), "9.50");
        if (!hud1A) EXPECT_EQ(settingOf(RC::DefaultsSection(), "optChargeTo3"), "True");
        EXPECT_TRUE(getRequired(w.firstPage[1], u"Locked").toBool());
        EXPECT_TRUE(w.cmdCostInfo[0]->isEnabled());
        EXPECT_FALSE(w.cmdCostInfo[1]->isEnabled());
    }
    Module1().Hud1AMode = false;
}

TEST_F(RecordingWindow, AHudOneAKeepsEveryColumnWithTheBuyerEvenAfterEditCostInfo) {
    Module1().Hud1AMode = true;
    frmRecording w;
    for (int k = 0; k < RC::kColumns; ++k) EXPECT_TRUE(w.optChargeTo[2 * k]->isChecked());
    w.cmdCostInfo[0]->click();
    // Unlocking the costs must not unlock the charge-to options, or a HUD-1A could charge a
    // seller.
    for (QRadioButton* option : w.optChargeTo) EXPECT_FALSE(option->isEnabled());
}

TEST_F(RecordingWindow, OnlyAChangedPayeeIsAssigned) {
    frmRecording w;
    EXPECT_FALSE(test::enterBox(w, w.ztPayee, QString()));
    w.OKButton->click();
    // Entering the payee box and leaving it empty creates no payee on OK; the name typed in the
    // second window is kept under the buyer's field, B1201.
    EXPECT_EQ(HudTotals().FilePayees()->Count(), 0);
    frmRecording again;
    EXPECT_FALSE(test::enterBox(again, again.ztPayee, QStringLiteral("Clerk of Court")));
    again.OKButton->click();
    EXPECT_EQ(HudTotals().FilePayees()->PayeeName(QStringLiteral("B1201")), "Clerk of Court");
}

}  // namespace
}  // namespace brindle::ledra
