// The proration worksheet: a new proration from the statement's proration
// date, the rule and its confirmation, the limits of a span, reopening a
// stored proration, and what Accept and Cancel leave behind.
#include "statement/screens/frmProrate.h"

#include "calc/CalcTestSupport.h"
#include "controls/ZtTextControlBase.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "screens/WorksheetTyping.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/clsControls.h"
#include "statement/shell/StatementForm.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;
using test::separatorText;

// Drives the proration worksheet through the shared Prorations() object, which holds the line
// being worked on and the list of stored prorations. Each test picks a line, opens a worksheet on
// it, types or clicks, and compares the amount, per diem and day count it shows. Accept writes the
// line amounts, the list and the chosen rule to the statement, while Cancel only reports itself to
// the first page's form. The fixture must attach the prorations to that form before a worksheet is
// opened, since the form carries the cancelled flag.
class ProrationWorksheetWindow : public test::StatementFieldsTest {
protected:
    void SetUp() override {
        StatementFieldsTest::SetUp();
        EnsureHudTotals();
        // The default rule for new files is kept in these settings, and one test below changes it;
        // a leftover value could decide which option a new worksheet starts on.
        dropSettings(QStringLiteral("Hud Options"));
        prorationDate("06152006");
        hud1 = qobject_cast<StatementForm*>(statementForm(StatementFormId::Hud1));
        AttachProrations(hud1);
        // Several tests count message boxes, so whatever the set-up raised must not be among them.
        scriptedUi().clear();
    }
    void prorationDate(const char* med) { store(QStringLiteral("frmHud1"), QStringLiteral("medProrateDate"), {}, QString::fromLatin1(med)); }
    std::unique_ptr<frmProrate> open(const char* line) {
        // The line has to be set before the worksheet is built, because its captions, dates and
        // stored figures are filled in for that line on construction.
        Prorations()->setIndex(QString::fromLatin1(line));
        return std::make_unique<frmProrate>(*Prorations());
    }
    // The worksheet on screen and active, the cursor in its base amount.
    static ZtTextControlBase* onScreenInBaseAmount(frmProrate& w) {
        // The window has to be shown and active, with its events handled, before the box can take
        // the keyboard focus that the simulated keys rely on. The result is null when the base
        // amount is not the expected kind of box, so callers check it first.
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        auto* base = qobject_cast<ZtTextControlBase*>(w.ztBaseAmount);
        if (!base) return nullptr;
        base->txtTextBox()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        return base;
    }
    // Joins amount, per diem and days into one text, such as 657.53/3.2877/200; a worksheet
    // showing no figures at all gives //.
    static QString result(const frmProrate& w) {
        return w.lblProratedAmount->text() + QLatin1Char('/') + w.lblPerDiem->text() + QLatin1Char('/') +
               w.lblNumberOfDays->text();
    }

    StatementForm* hud1 = nullptr;
};

TEST_F(ProrationWorksheetWindow, ANewProrationStartsOnTheProrationDateAndTheRuleChangeIsConfirmed) {
    storeField(QStringLiteral("LD106"), QStringLiteral("City/town taxes"));
    auto w = open("L106");
    EXPECT_EQ(w->windowTitle(), "Prorate");
    EXPECT_EQ(w->lblType->text(), "Proration of Item Paid in Advance by Seller");
    EXPECT_EQ(w->lblLine->text(), "Line 106 City/town taxes");
    EXPECT_EQ(w->lblChargeTo->text(), "Charge to: Buyer");
    EXPECT_EQ(w->medFromDate->Text(), "06152006");
    EXPECT_EQ(w->lstPeriod->currentItem()->text(), "Annual");
    // An item paid in advance runs from the proration date to the end of the period, here the
    // calendar year.
    EXPECT_EQ(w->medToDate->Text(), "12312006");
    EXPECT_TRUE(w->optThrough[0]->isChecked());
    EXPECT_FALSE(w->OKButton->isEnabled());
    // These worksheets are not shown, so the activation that may raise the advice about missing
    // dates is called by hand; with a proration date stored it stays silent.
    w->Form_Activate();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // Leaving the period list or a button checks nothing.
    for (const char* control : {"lstPeriod_Validate", "OKButton_Validate"}) {
        QVariantList args{false};
        EXPECT_FALSE(w->FieldEvent(QString::fromLatin1(control), {}, args)) << control;
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    EXPECT_FALSE(test::typeInto(*w, w->ztBaseAmount, QStringLiteral("1200")));
    EXPECT_EQ(vbctl::valueText(w->ztBaseAmount), "1,200.00");
    // June 15 to December 31 counts 200 days with both ends included. 1,200 x 200 / 365 = 657.53,
    // whereas the rounded per diem times 200 would give 657.54, so the amount is worked from the
    // base and not from the per diem shown.
    EXPECT_EQ(result(*w), "657.53/3.2877/200");
    EXPECT_TRUE(w->OKButton->isEnabled());

    // The answer has to be queued before the click, because the confirmation is asked while the
    // click is being handled.
    scriptedUi().queueMsgBox(vbOK);
    w->optThrough[1]->click();
    // The second option leaves one end day out: 199 days, 1,200 x 199 / 365 = 654.2466, shown as
    // 654.25.
    EXPECT_EQ(result(*w), "654.25/3.2877/199");
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes().first().title, "Calculation Warning");

    // Cancelled: the other option comes back, nothing is recalculated.
    scriptedUi().queueMsgBox(vbCancel);
    w->optThrough[0]->click();
    EXPECT_TRUE(w->optThrough[1]->isChecked());
    EXPECT_EQ(result(*w), "654.25/3.2877/199");
    // The new rule lives in the worksheet alone until Accept, so the statement does not yet count
    // as changed.
    EXPECT_FALSE(hub->FileChanged());
    // The default for new files leaves this file's rule alone.
    w->cmdSetDefaultThroughDate->click();
    EXPECT_EQ(settingOf(QStringLiteral("Hud Options"), "ProrateThrough"), "DayOfClosing");
    EXPECT_EQ(stored(QStringLiteral("frmHud1txtProrateThrough")), "<none>");

    // Another proration is recomputed under the new rule on Accept.
    Prorations()->setIndex(QStringLiteral("L107"));
    // A base of 365 over 365 days is 1.00 a day, so the stored 200.00 must become 199.00 under the
    // new rule.
    Prorations()->SaveProrationInfo({QStringLiteral("L107"), QDate(2006, 6, 15), QDate(2006, 12, 31),
                                     Currency::parse(u"365"), 365, Currency::parse(u"200")});
    // The index goes back to the line the open worksheet was built for before OK is clicked.
    Prorations()->setIndex(QStringLiteral("L106"));
    // The flag is raised first, so finding it lowered afterwards proves that Accept cleared it.
    hud1->setModalCalculationCancelled(true);
    w->OKButton->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(hud1->ModalCalculationCancelled());
    EXPECT_EQ(FieldValue(QStringLiteral("L106")), "654.25");
    EXPECT_EQ(FieldValue(QStringLiteral("L107")), "199.00");
    EXPECT_EQ(stored(QStringLiteral("frmHud1txtProrateThrough")), "DayOfClosing");
    // The list keeps four decimals, 654.2466, while the line itself gets 654.25. L107 comes first
    // because it was stored before L106 was accepted.
    EXPECT_EQ(stored(QStringLiteral("frmHud1ztProrations")),
              separatorText("L107^6/15/2006^12/31/2006^365^365^199^^L106^6/15/2006^12/31/2006^1200^365^654.2466^^"));
    // 654.25 + 199.00 = 853.25: the total follows both recomputed lines, not just the one
    // accepted.
    EXPECT_EQ(HudTotals().Total120(), Currency::parse(u"853.25"));
}

TEST_F(ProrationWorksheetWindow, AnUnpaidItemRunsFromThePeriodStartAndAChosenPeriodMovesIt) {
    auto w = open("L211");
    EXPECT_EQ(w->lblChargeTo->text(), "Charge to: Seller");
    EXPECT_EQ(w->lblFrom->text(), "Beginning Date of Periodic Expense");
    EXPECT_EQ(w->medToDate->Text(), "06152006");
    // An unpaid item runs the other way from one paid in advance: from the start of the period up
    // to the proration date.
    EXPECT_EQ(w->medFromDate->Text(), "01012006");
    w->Form_Activate();
    w->lstPeriod->setCurrentRow(2);
    // April 1 starts the calendar quarter that holds June 15; choosing a period moves the start,
    // and the proration date stays as the end.
    EXPECT_EQ(w->medFromDate->Text(), "04012006");
    EXPECT_EQ(w->medToDate->Text(), "06152006");
}

TEST_F(ProrationWorksheetWindow, SpansOutsideOneTo1825DaysAndBadDatesGiveNoResult) {
    auto w = open("L106");
    w->Form_Activate();
    test::typeInto(*w, w->ztBaseAmount, QStringLiteral("1,200.00"));
    const struct {
        const char *from, *to, *shown;
        bool accepted;
    } cases[] = {
        // The per diem keeps its last text when the result is blanked.
        {"01012006", "01012011", "/3.2877/", false},
        {"01022006", "01012011", "6,003.29/3.2877/1826", true},
        {"06152006", "06152006", "/3.2877/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // False means that the box let the date go. A span outside the limits is no refusal of
        // either date; it only blanks the result and switches OK off.
        EXPECT_FALSE(test::typeInto(*w, w->medFromDate, QString::fromLatin1(c.from)));
        EXPECT_FALSE(test::typeInto(*w, w->medToDate, QString::fromLatin1(c.to)));
        EXPECT_EQ(result(*w), c.shown);
        EXPECT_EQ(w->OKButton->isEnabled(), c.accepted);
    }
    // Dates typed without a year take this one; an impossible date is refused.
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_FALSE(test::typeInto(*w, w->medToDate, QStringLiteral("1231")));
    EXPECT_EQ(w->medToDate->Text(), QStringLiteral("1231") + year);
    scriptedUi().clear();
    // February 30 exists in no year, so the refusal does not depend on when the test runs.
    EXPECT_TRUE(test::typeInto(*w, w->medToDate, QStringLiteral("0230") + year));
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes().first().prompt, "Enter a valid date in the following format: mm/dd/yyyy");
}

TEST_F(ProrationWorksheetWindow, WithoutAProrationDateTheAdviceShowsOnceAndNothingIsComputed) {
    prorationDate("");
    auto w = open("L106");
    EXPECT_EQ(w->medFromDate->Text(), "");
    EXPECT_EQ(w->medToDate->Text(), "");
    w->Form_Activate();
    // The second activation must not raise the advice again, so the count below stays at one.
    w->Form_Activate();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes().first().title, "Enter Settlement and Proration Dates");
    test::typeInto(*w, w->ztBaseAmount, QStringLiteral("1,200.00"));
    EXPECT_EQ(w->lblProratedAmount->text(), "");
    EXPECT_FALSE(w->OKButton->isEnabled());
}

TEST_F(ProrationWorksheetWindow, AStoredProrationReopensOnItsOwnDates) {
    Prorations()->setIndex(QStringLiteral("L106"));
    Prorations()->SaveProrationInfo({QStringLiteral("L106"), QDate(2006, 6, 15), QDate(2006, 11, 30),
                                     Currency::parse(u"1200"), 365, Currency::parse(u"555.62")});
    auto w = open("L106");
    // The stored end date wins over the December 31 that a new annual proration of this line would
    // get.
    EXPECT_EQ(w->medToDate->Text(), "11302006");
    EXPECT_EQ(w->lstPeriod->currentItem()->text(), "Annual");
    EXPECT_EQ(vbctl::valueText(w->ztBaseAmount), "1,200.00");
    // June 15 to November 30 is 169 days with both ends counted, and 1,200 x 169 / 365 = 555.62.
    EXPECT_EQ(result(*w), "555.62/3.2877/169");
    EXPECT_TRUE(w->OKButton->isEnabled());
}

// A base amount the worksheet refuses (typed in front of the amount the box
// held, beyond what an amount holds) leaves the amount it replaced in the
// box, the caret there, and the prorated amount as it was.
TEST_F(ProrationWorksheetWindow, ARefusedBaseAmountLeavesTheAmountItReplaced) {
    auto w = open("L106");
    ZtTextControlBase* base = onScreenInBaseAmount(*w);
    ASSERT_NE(base, nullptr);
    // Selecting the whole text first makes the typed 1200 replace what the box holds instead of
    // being inserted into it.
    base->setSelStart(0);
    base->setSelLength(base->Text().size());
    QTest::keyClicks(base->txtTextBox(), QStringLiteral("1200"));
    QTest::keyClick(base->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(base->Text(), QStringLiteral("1,200.00"));
    const QString computed = result(*w);
    scriptedUi().clear();
    base->txtTextBox()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // Home places the new digits in front of the old amount: 9999999 before 1,200.00 reads as
    // 99,999,991,200.00, far above the limit. The refusal comes when Tab leaves the box.
    QTest::keyClick(base->txtTextBox(), Qt::Key_Home);
    QTest::keyClicks(base->txtTextBox(), QStringLiteral("9999999"));
    QTest::keyClick(base->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Your number cannot be greater than 999,999,999.99");
    EXPECT_EQ(base->Text(), QStringLiteral("1,200.00"));
    EXPECT_EQ(QApplication::focusWidget(), base->txtTextBox());
    EXPECT_EQ(result(*w), computed);
    w->reject();
}

// A base amount too large for the worksheet, typed in front of the amount
// it held (3,650.00 for the year, 200 days charged): nothing is worked from
// it, neither while it is typed nor while its refusal stands; once the
// refusal is answered the worksheet shows again what the amount put back
// gives, and accepts it.
TEST_F(ProrationWorksheetWindow, NothingIsWorkedFromABaseAmountItRefuses) {
    auto w = open("L106");
    ZtTextControlBase* base = onScreenInBaseAmount(*w);
    ASSERT_NE(base, nullptr);
    QTest::keyClicks(base->txtTextBox(), QStringLiteral("3650"));
    QTest::keyClick(base->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(base->Text(), QStringLiteral("3,650.00"));
    const QString computed = result(*w);
    // 3,650 / 365 is exactly 10 a day, so 200 days make 2,000.00 with no rounding to blur the
    // comparison later on.
    ASSERT_EQ(computed, "2,000.00/10.0000/200");

    base->txtTextBox()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClick(base->txtTextBox(), Qt::Key_Home);
    QTest::keyClicks(base->txtTextBox(), QStringLiteral("99999999"));
    // The box does not regroup the digits while they are typed, so the old comma stays where it
    // was until the box is left.
    ASSERT_EQ(base->Text(), QStringLiteral("999999993,650.00"));
    // Here the per diem is blanked too, unlike for a span outside the limits, where it keeps its
    // last text.
    EXPECT_EQ(result(*w), "//") << "worked from a figure the box cannot take";
    EXPECT_FALSE(w->OKButton->isEnabled());

    QString atRefusal;
    bool okAtRefusal = true;
    scriptedUi().clear();
    // The responder runs while the message is up, the one moment at which the state during the
    // refusal can be read.
    scriptedUi().setMsgBoxResponder([&](const UiCall&) {
        atRefusal = result(*w);
        okAtRefusal = w->OKButton->isEnabled();
        return int(vbOK);
    });
    QTest::keyClick(base->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    scriptedUi().setMsgBoxResponder({});
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Your number cannot be greater than 999,999,999.99");
    EXPECT_EQ(atRefusal, "//");
    EXPECT_FALSE(okAtRefusal);
    EXPECT_EQ(base->Text(), QStringLiteral("3,650.00"));
    // Putting the old amount back must also work the figures anew, since they were blanked during
    // typing; otherwise the box would hold a good amount beside an empty result.
    EXPECT_EQ(result(*w), computed);
    EXPECT_TRUE(w->OKButton->isEnabled());
    w->reject();
}

TEST_F(ProrationWorksheetWindow, CancelAndTheCloseBoxReportTheCancelAndTypingMarksNothing) {
    hud1->setFormActivated(true);
    hub->setPubActiveForm(hud1);
    // Taken before either round, so both ways of closing are compared with the list as it stood
    // untouched.
    const QString list = stored(QStringLiteral("frmHud1ztProrations"));
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        // Lowered for each round, or the cancel reported in the first would make the second pass
        // by itself.
        hud1->setModalCalculationCancelled(false);
        auto w = open("L106");
        w->Form_Activate();
        test::typeInto(*w, w->ztBaseAmount, QStringLiteral("1,200.00"));
        // reject() takes the part of the close box; both ways have to report the cancel and leave
        // the statement alone.
        closeBox ? w->reject() : w->CancelButton->click();
        EXPECT_TRUE(hud1->ModalCalculationCancelled());
        EXPECT_FALSE(hub->FileChanged());
        EXPECT_EQ(stored(QStringLiteral("frmHud1ztProrations")), list);
        EXPECT_EQ(stored(QStringLiteral("frmHud1txtProrateThrough")), "<none>");
    }
}

}  // namespace
}  // namespace brindle::ledra
