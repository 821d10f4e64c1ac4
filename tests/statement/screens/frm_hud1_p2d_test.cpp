// frmHud1P2D as the user works it: in a HUD-1 every accepted amount carries
// the section to line 1305 (asking before it replaces the user's own line
// 1305), in a HUD-1A the buyer's total enters the cash from the borrower
// and at most five amounts are paid outside closing; a payoff the
// worksheet computed asks before it is typed over.
#include "PageTwoTestSupport.h"

#include "host/commands/CommandWindows.h"
#include "host/fields/FieldStates.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "statement/calc/Payoff.h"
#include "statement/calc/clsHud.h"
#include "statement/screens/PocCombo.h"
#include "statement/screens/frmHud1P2B.h"
#include "statement/screens/frmHud1P2D.h"
#include "statement/shell/FormPayoffBoxes.h"

#include <QLabel>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class AdditionalLines : public test::PageTwoTest {
protected:
    StatementForm* p2d = nullptr;
    void SetUp() override {
        PageTwoTest::SetUp();
        p2d = open(StatementFormId::Hud1P2D, 11);
    }
    void TearDown() override {
        Module1().Hud1AMode = false;
        PageTwoTest::TearDown();
    }
    QString carry() { return stored(QStringLiteral("frmHud1P2BchkAddList")); }
    void carryOff() { store(QStringLiteral("frmHud1P2B"), QStringLiteral("chkAddList"), QString(), QStringLiteral("0")); }
    QStringList titles() const {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.title;
        return out;
    }
};

// The first amount of a new statement (no carry box stored yet) carries the
// section without a question; B1305 and S1305 hold the section's totals.
TEST_F(AdditionalLines, AnAcceptedAmountCarriesTheSectionTo1305) {
    // A new file may hold no carry box at all: read as off, without the
    // field access's message.
    if (hub->DataCol()->Contains(QStringLiteral("frmHud1P2BchkAddList")))
        hub->DataCol()->Remove(QStringLiteral("frmHud1P2BchkAddList"));
    ASSERT_EQ(carry(), "<none>");
    store(QStringLiteral("frmHud1P2B"), QStringLiteral("cmbPoc"), QStringLiteral("1305"), QString());
    type("B1503", "125.50");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(carry(), "1");
    EXPECT_EQ(value("LD1305"), "Total From Line 1520");
    EXPECT_EQ(stored(QStringLiteral("frmHud1P2BcmbPoc1305")), "");
    EXPECT_EQ(stored(QStringLiteral("frmHud1P2BztPoc1305")), "");
    EXPECT_EQ(value("B1305"), "125.50");
    EXPECT_EQ(value("S1305"), "");
    // With the carry on nothing is asked, and an amount of zero still
    // carries.
    type("S1507", "80");
    type("B1503", "");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(value("B1305"), "");
    EXPECT_EQ(value("S1305"), "80.00");
    // An unchanged box does nothing at all.
    set("B1305", "1.00");
    type("S1507", "80.00");
    EXPECT_EQ(value("B1305"), "1.00");
}

// Line 1305 holding the user's own entries (an amount, a description, a
// payee, a payer or an amount paid outside closing) is asked about; Cancel keeps it
// and puts back the box's text, OK replaces it.
TEST_F(AdditionalLines, TheUsersOwnLine1305IsAskedAbout) {
    struct Case {
        const char* field;
        const char* entry;
    };
    const Case cases[] = {{"B1305", "300.00"}, {"LD1305", "Survey"}, {"ztPayTo1305", "Acme Surveys"}, {"cmbPoc1305", "Buyer"}, {"ztPOC1305", "25.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        carryOff();
        for (const char* f : {"B1305", "S1305", "LD1305", "ztPayTo1305", "ztPOC1305"}) set(f, "");
        store(QStringLiteral("frmHud1P2B"), QStringLiteral("cmbPoc"), QStringLiteral("1305"), QString());
        if (QByteArray(c.field) == "cmbPoc1305")
            store(QStringLiteral("frmHud1P2B"), QStringLiteral("cmbPoc"), QStringLiteral("1305"),
                  QString::fromLatin1(c.entry));
        else
            set(c.field, c.entry);
        set("S1507", "10.00");
        scriptedUi().clear();
        scriptedUi().queueMsgBox(vbCancel);
        type("S1507", "20");
        ASSERT_EQ(titles(), QStringList{"Overwrite Warning"});
        EXPECT_EQ(scriptedUi().boxes()[0].prompt,
                  "Line 1305 (totals for the 1500 section) is already in use. It will be replaced by the totals on "
                  "this screen. Proceed?");
        EXPECT_EQ(value("S1507"), "10.00");
        EXPECT_EQ(vbctl::activeControl(p2d), fieldBox("S1507"));
        EXPECT_EQ(carry(), "0");
        EXPECT_EQ(value("B1305"), QByteArray(c.field) == "B1305" ? "300.00" : "");
        EXPECT_EQ(value("ztPayTo1305"), QByteArray(c.field) == "ztPayTo1305" ? "Acme Surveys" : "");

        scriptedUi().clear();
        scriptedUi().queueMsgBox(vbOK);
        type("S1507", "20");
        EXPECT_EQ(titles(), QStringList{"Overwrite Warning"});
        EXPECT_EQ(carry(), "1");
        EXPECT_EQ(value("S1305"), "20.00");
        EXPECT_EQ(value("LD1305"), "Total From Line 1520");
    }
}

// The screen of lines 1100 to 1300 shows a carried line 1305 shut at its
// first activation, the seller's box too.
TEST_F(AdditionalLines, ACarriedLine1305IsShutOnItsScreen) {
    type("S1501", "500");
    EXPECT_EQ(carry(), "1");
    EXPECT_EQ(value("S1305"), "500.00");
    open(StatementFormId::Hud1P2B, 10);
    EXPECT_TRUE(fieldBox("B1305")->Locked());
    EXPECT_TRUE(fieldBox("S1305")->Locked());
    EXPECT_EQ(getRequired(fieldBox("S1305"), u"BackColor").toInt(), hub->MyYellow());
}

// HUD-1A: five amounts paid outside closing fit the printed form, a sixth
// is refused whatever its sign, as the print counts them; zeros do not
// count, so a statement that came with six can be brought down.
TEST_F(AdditionalLines, AHudOneATakesFiveAmountsPaidOutsideClosing) {
    Module1().Hud1AMode = true;
    p2d->Form_Activate();
    for (int line = 1501; line <= 1504; ++line) type(fieldBox(QStringLiteral("ztPOC%1").arg(line)), QStringLiteral("10"));
    type("ztPOC1505", "-4");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    for (const char* sixth : {"10", "-4"}) {
        SCOPED_TRACE(sixth);
        scriptedUi().clear();
        type("ztPOC1507", sixth);
        ASSERT_EQ(titles(), QStringList{"POC Entry Not Allowed"});
        EXPECT_EQ(scriptedUi().boxes()[0].prompt,
                  "You cannot enter more than 5 POC items for the 1500's section for Form Hud-1A due to insufficient "
                  "room on the printed form.");
        EXPECT_EQ(value("ztPOC1507"), ".00");
        EXPECT_EQ(vbctl::activeControl(p2d), fieldBox("ztPOC1507"));
        EXPECT_EQ(value("ztPOC1505"), "-4.00");
    }

    scriptedUi().clear();
    set("ztPOC1508", "-10.00");
    type("ztPOC1507", "");
    type("ztPOC1501", "0");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(value("ztPOC1501"), ".00");
    EXPECT_NE(carry(), "1");
}

// HUD-1A: the buyer's total enters the cash from the borrower, less the
// loan; nothing is written into line 1305.
TEST_F(AdditionalLines, AHudOneABuyersTotalEntersTheCash) {
    Module1().Hud1AMode = true;
    p2d->Form_Activate();
    EXPECT_EQ(qobject_cast<QLabel*>(vbctl::findControl(p2d, QStringLiteral("lblCaption")))->text(),
              "1500. Disbursements to Others");
    EXPECT_TRUE(fieldBox("S1501")->Locked());
    set("L101", "250,000.00");
    set("L1600", "200,000.00");
    type("B1501", "1000");
    EXPECT_EQ(HudTotals().L120Text(), "250,000.00");
    EXPECT_EQ(HudTotals().L303Dollars(), "51,000.00");
    EXPECT_NE(carry(), "1");
    EXPECT_EQ(value("B1305"), "");
}

// Every activation puts the last seller's box in the tab order; only the
// developer's double click on a seller's box tells its tab stop and field.
TEST_F(AdditionalLines, TheLastSellersBoxTakesItsTabStopAndTellsTheDeveloper) {
    ZtTextControlBase* s1515 = fieldBox("S1515");
    fieldstate::set(s1515, QStringLiteral("TabStop"), false);
    p2d->Form_Activate();
    EXPECT_TRUE(fieldstate::get(s1515, QStringLiteral("TabStop")).toBool());
    hub->setIsExe(true);
    emit s1515->DblClick();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    hub->setIsExe(false);
    emit s1515->DblClick();
    const QStringList shown = prompts();
    ASSERT_EQ(shown.size(), 2) << test::shownBoxes();
    EXPECT_TRUE(shown[0].startsWith("True ztTextSX ")) << shown[0].toStdString();
    EXPECT_EQ(shown[1], "S1515");
}

// A payoff the worksheet computed asks before it is typed over; Yes keeps
// the typed amount, the next change asks nothing, and the payoffs of the
// other screens stay stored.
TEST_F(AdditionalLines, TypingOverAPayoffAsksOnce) {
    ZtTextControlBase* b1502 = fieldBox("B1502");
    clsPayoffInfo payoff(QStringLiteral("»»»»»‡"));
    payoff.setBaseAmount(QStringLiteral("1,000.00"));
    letRequired(b1502, u"PayoffInfo", payoff.PayoffInfo());
    set(QStringLiteral("PayoffInfo"), QStringLiteral("L504¥120,000.00»18.50»»»2»06012025¥Œ"));
    SavePayoffInfoList(FormPayoffBoxes(p2d));
    set("B1502", "1,000.00");
    scriptedUi().queueMsgBox(vbYes);
    type("B1502", "900");
    EXPECT_EQ(titles(), QStringList{"Worksheet In Use"});
    EXPECT_EQ(value("B1502"), "900.00");
    EXPECT_TRUE(p2d->WorksheetAnswered());
    EXPECT_TRUE(clsPayoffInfo(getRequired(b1502, u"PayoffInfo").toString()).BaseAmount().isEmpty());
    EXPECT_TRUE(value("PayoffInfo").startsWith("L504¥120,000.00»18.50»»»2»06012025¥Œ")) << value("PayoffInfo").toStdString();

    scriptedUi().clear();
    type("B1502", "950");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(value("B1502"), "950.00");
}

}  // namespace
}  // namespace brindle::ledra
