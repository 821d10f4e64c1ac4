// The stamps and taxes worksheet shown: the rows it lists, the rates the
// user edits, OK and the ways it closes without OK.
#include "statement/screens/frmStamps.h"

#include "WorksheetTestSupport.h"
#include "calc/CalcTestSupport.h"
#include "platform/controls/VbControls.h"
#include "statement/fields/MoneyText.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using K = StampsWorksheet::Kind;
using test::separatorText;

// Opens frmStamps for one line title, which also names the settings section its default rates come
// from. The fixture seeds those rates and a statement with a deed and a mortgage; the window turns
// each instrument's amount into a row of tax, and edits made after cmdCostInfo[0] recompute the
// rows. OK stores the sums by payer in B1203 and S1203 and keeps the line's rates in the
// statement, whereas cmdCostInfo[1] saves them only as defaults, which outlive a cancel.
const QString kStateLine = QStringLiteral("State tax/stamps -- Line 1203");

class StampsWindow : public test::StatementCashTest {
protected:
    void SetUp() override {
        StatementCashTest::SetUp();
        // Defaults are kept per line title, so the section must be built from the same text the
        // windows are opened with.
        m_section = QStringLiteral("frmStamps_Defaults_") + kStateLine;
        dropSettings(m_section);
        saveSetting(m_section, "ztDeedRate", ".70");
        saveSetting(m_section, "ztDeedUnit", "100");
        saveSetting(m_section, "ztMortgageRate", ".35");
        saveSetting(m_section, "ztMortgageUnit", "100");
        // Each record ties a statement line to a kind of instrument: the deed is taxed on L101's
        // amount and the mortgage on L202's, both stored just below.
        storeField(QStringLiteral("StampControls"), separatorText("L101^deed|yes||~^#L202^mortgage|yes||~^#"));
        storeField(QStringLiteral("L101"), QStringLiteral("250,000.00"));
        storeField(QStringLiteral("L202"), QStringLiteral("150,000.00"));
    }
    static QString text(QWidget* box) { return vbctl::valueText(box); }
    static QStringList rows(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    QString field(const char* name) { return storedField(QString::fromLatin1(name)); }
    QString m_section;
};

TEST_F(StampsWindow, ListsEveryInstrumentWithItsBasisAndTax) {
    frmStamps w(kStateLine);
    EXPECT_EQ(w.windowTitle(), kStateLine);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(w.lblTitle->text(), kStateLine);
    EXPECT_EQ(w.MyHudLine(), QStringLiteral("1203"));
    EXPECT_EQ(rows(w.lstBasis), (QStringList{QStringLiteral("    250,000.00"), QStringLiteral("    150,000.00")}));
    // The deed's 250,000 / 100 = 2,500 units at .70 give 1,750.00, and the mortgage's 1,500 units
    // at .35 give 525.00. Amounts are padded to 14 characters, so the leading blanks count in this
    // comparison.
    EXPECT_EQ(rows(w.lstTaxAmount), (QStringList{QStringLiteral("      1,750.00"), QStringLiteral("        525.00")}));
    ASSERT_EQ(w.lstInstruments->count(), 2);
    EXPECT_TRUE(w.lstInstruments->item(0)->text().startsWith(QStringLiteral("Deed, 101 ")));
    // By default the deed's tax falls on the seller (option 1) and the mortgage's on the buyer
    // (option 2).
    EXPECT_TRUE(w.optChargeTo[1]->isChecked());
    EXPECT_TRUE(w.optChargeTo[2]->isChecked());
    EXPECT_TRUE(getRequired(w.rate[K::Deeds], u"Locked").toBool());
    // The window is never shown in this test, so isVisible would be false for any box; isVisibleTo
    // tells whether this one would appear with the window.
    EXPECT_FALSE(w.minimum[K::Deeds]->isVisibleTo(&w));
}

TEST_F(StampsWindow, AnEditedTierRecomputesTheRowsAndOkSavesWhatWasShown) {
    test::OpeningForm p2b;
    frmStamps w(kStateLine);
    w.setHudForm(&p2b);
    w.cmdCostInfo[0]->click();
    EXPECT_FALSE(test::enterBox(w, w.tier[K::Mortgages], QStringLiteral("100000")));
    EXPECT_FALSE(test::enterBox(w, w.excessRate[K::Mortgages], QStringLiteral("1")));
    // 1,000 units at .35 and 500 at 1.00.
    EXPECT_EQ(rows(w.lstTaxAmount).value(1).trimmed(), QStringLiteral("850.00"));
    // Compared as amounts, since the box may format the figure differently from what was typed.
    EXPECT_EQ(MoneyToCurrency(text(w.tier[K::Mortgages])), MoneyToCurrency(QStringLiteral("100000")));
    EXPECT_FALSE(hub->FileChanged());
    w.OKButton->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(p2b.ModalCalculationCancelled());
    EXPECT_EQ(field("B1203"), QStringLiteral("850.00"));
    EXPECT_EQ(field("S1203"), QStringLiteral("1,750.00"));
    EXPECT_EQ(field("State Stamps Mortgage"), QStringLiteral("850.00"));
    // Only the buyer's 850.00 belongs in this total; the seller's 1,750.00 must stay out of it.
    EXPECT_EQ(HudTotals().Total1400B(), MoneyToCurrency(QStringLiteral("850.00")));
    // The line's state was kept: the next opening shows the tier.
    frmStamps again(kStateLine);
    // The saved defaults have no tier and would give 525.00 again, so 850.00 can only come from
    // what OK stored in the statement.
    EXPECT_EQ(rows(again.lstTaxAmount).value(1).trimmed(), QStringLiteral("850.00"));
}

TEST_F(StampsWindow, CancelEscapeAndTheCloseBoxWriteNothingButSavedDefaultsStay) {
    for (test::CloseWay way : test::kCloseWays) {
        SCOPED_TRACE(static_cast<int>(way));
        test::OpeningForm p2b;
        frmStamps w(kStateLine);
        w.setHudForm(&p2b);
        w.cmdCostInfo[0]->click();
        EXPECT_FALSE(test::enterBox(w, w.rate[K::Deeds], QStringLiteral(".6")));
        // Saving the defaults comes before the close, so the new rate must survive while the
        // statement's fields stay empty.
        w.cmdCostInfo[1]->click();
        test::closeWithoutOk(w, way);
        EXPECT_TRUE(p2b.ModalCalculationCancelled());
        EXPECT_EQ(field("S1203"), QString());
        EXPECT_EQ(field("Line 1203"), QString());
        EXPECT_EQ(MoneyToCurrency(settingOf(m_section, "ztDeedRate")), MoneyToCurrency(QStringLiteral(".6")));
    }
}

TEST_F(StampsWindow, AHudOneAChargesTheBuyerWhateverTheUserEdits) {
    Module1().Hud1AMode = true;
    storeField(QStringLiteral("StampControls"), separatorText("L1600^mortgage|yes||~^#"));
    storeField(QStringLiteral("L1600"), QStringLiteral("100,000.00"));
    frmStamps w(kStateLine);
    // On a HUD-1 the deed's tax starts with the seller; here option 0 moves it to the buyer as
    // well.
    EXPECT_TRUE(w.optChargeTo[0]->isChecked());
    EXPECT_TRUE(w.optChargeTo[2]->isChecked());
    w.cmdCostInfo[0]->click();
    for (QRadioButton* option : w.optChargeTo) EXPECT_FALSE(option->isEnabled());
    w.OKButton->click();
    // 100,000 / 100 = 1,000 units at .35, all charged to the buyer. The seller's column is written
    // as .00, not left empty as after a cancel.
    EXPECT_EQ(field("B1203"), QStringLiteral("350.00"));
    EXPECT_EQ(field("S1203"), QStringLiteral(".00"));
}

}  // namespace
}  // namespace brindle::ledra

#include "moc_WorksheetTestSupport.cpp"
