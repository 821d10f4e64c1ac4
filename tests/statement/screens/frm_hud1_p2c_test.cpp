// frmHud1P2C as the user works it: the reserves of lines 1001 to 1008 from
// months and a monthly amount, the columns checked against them and
// against line 901's interest, and line 901 from its dates (typed, by the
// calendar, or from the disbursement date) and its daily interest.
#include "PageTwoTestSupport.h"

#include "host/commands/CommandWindows.h"
#include "host/data/Formats.h"
#include "host/windows/frmDatePicker.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "statement/calc/modDates.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/screens/frmHud1P2C.h"

#include <QLabel>
#include <QPushButton>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class AdvancesAndReserves : public test::PageTwoTest {
protected:
    frmHud1P2C* p2c = nullptr;
    void SetUp() override {
        PageTwoTest::SetUp();
        modDates::setClock([] { return QDate(2026, 3, 9); });
        p2c = qobject_cast<frmHud1P2C*>(open(StatementFormId::Hud1P2C, 8));
        ASSERT_NE(p2c, nullptr);
    }
    void TearDown() override {
        modDates::setClock({});
        Module1().Hud1AMode = false;
        PageTwoTest::TearDown();
    }
    MaskEdBox* date(int index) const { return p2c->interestDate(index); }
    // The user types into a date box key by key and leaves it.
    void typeDate(int index, const QString& keys) {
        MaskEdBox* box = date(index);
        focus(box);
        box->editBox()->selectAll();
        QTest::keyClick(box->editBox(), Qt::Key_Delete);
        QTest::keyClicks(box->editBox(), keys);
        QTest::keyClick(box->editBox(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    QStringList titles() const {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.title;
        return out;
    }
    bool box905Visible() const {
        return vbctl::findControl(p2c, QStringLiteral("ztTextBX"), QStringLiteral("905"))->isVisibleTo(p2c);
    }
    static QString money(qint64 cents) { return formats::FormatCurrency(Currency::fromCents(cents)); }
    void disbursedOn(const char* medText) {
        store(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), QString(), QString::fromLatin1(medText));
    }
};

// The columns carry the heads every charges screen has, above the first
// line and clear of every control of the screen.
TEST_F(AdvancesAndReserves, TheColumnsCarryTheirHeadsClearOfTheLines) {
    ElasticOne* picture = p2c->picOptions(7);
    QList<QLabel*> heads;
    for (const char* text : {"To", "P.O.C.\nAmount", "P.O.C.\nBy", "Buyer's\nExpenses", "Seller's\nExpenses"}) {
        QLabel* head = nullptr;
        for (QLabel* l : picture->findChildren<QLabel*>())
            if (l->text() == QLatin1String(text)) head = l;
        ASSERT_NE(head, nullptr) << text;
        EXPECT_TRUE(head->isVisibleTo(p2c)) << text;
        heads << head;
    }
    const QRect firstLine = vbctl::findControl(p2c, QStringLiteral("ztTextBX"), QStringLiteral("901"))->geometry();
    for (QLabel* head : heads) {
        EXPECT_LE(head->geometry().bottom(), firstLine.top()) << head->text().toStdString();
        for (QWidget* other : picture->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (heads.contains(other) || !other->isVisibleTo(p2c)) continue;
            EXPECT_FALSE(head->geometry().intersects(other->geometry()))
                << head->text().toStdString() << " over " << other->objectName().toStdString();
        }
    }
    // Each head stands over its column.
    const QRect b = vbctl::findControl(p2c, QStringLiteral("ztTextBX"), QStringLiteral("902"))->geometry();
    EXPECT_EQ(heads[3]->geometry().left(), b.left());
}

// Months times the monthly amount go to the buyer; an empty one leaves the
// line alone; a split typed into the columns is checked against it.
TEST_F(AdvancesAndReserves, AReserveLineIsMonthsTimesTheMonthlyAmount) {
    set("B1003", "7.00");
    set("S1003", "3.00");
    type("City Tax Months", "");
    type("Monthly Escrow 1003", "125");
    EXPECT_EQ(value("B1003"), "7.00");
    EXPECT_EQ(value("S1003"), "3.00");
    type("City Tax Months", "12");
    EXPECT_EQ(value("B1003"), "1,500.00");
    EXPECT_EQ(value("S1003"), "0.00");
    const Currency withReserve = MoneyToCurrency(value("L103"));

    type("S1003", "1500");
    EXPECT_EQ(value("B1003"), ".00");
    focus(fieldBox("City Tax Months"));
    set("B1003", "1,000.00");
    type("S1003", "500");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    type("S1003", "400");
    ASSERT_EQ(titles(), QStringList{"Line is Out of Balance"});
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Line 1003 is out of balance.");
    EXPECT_EQ(value("S1003"), "400.00");
    // The totals follow the columns: the buyer's charges went to 1,000.00.
    EXPECT_EQ(withReserve - MoneyToCurrency(value("L103")), Currency::fromCents(50000));
}

// An "Aggregate" adjustment on line 1008 is a credit, computed or typed;
// a split of it is balanced against the credit.
TEST_F(AdvancesAndReserves, AnAggregateAdjustmentIsACredit) {
    set("LD1008", "Aggregate adjustment");
    type("Months1008", "2");
    type("Monthly Escrow 1008", "50");
    EXPECT_EQ(value("B1008"), money(-10000));
    EXPECT_EQ(value("S1008"), "0.00");
    type("Monthly Escrow 1008", "-50");
    EXPECT_EQ(value("B1008"), money(-10000));

    focus(fieldBox("Months1008"));
    set("B1008", money(-7000));
    type("S1008", "30");
    EXPECT_EQ(value("S1008"), money(-3000));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    // The rewritten text is the box's value: a second validation (a
    // command's after the box's own) finds nothing changed.
    focus(fieldBox("S1008"));
    fieldBox("S1008")->setText(QStringLiteral("20"));
    bool cancel = false;
    p2c->ztTextSX_Validate(1008, cancel);
    p2c->ztTextSX_Validate(1008, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(value("S1008"), money(-2000));
    EXPECT_EQ(titles(), QStringList{"Line is Out of Balance"});
    scriptedUi().clear();

    struct Case {
        const char* description;
        const char* b1008;
    };
    const Case cases[] = {{"aggregate escrow", "-10000"}, {"Escrow aggregate", "10000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        set("LD1008", c.description);
        type("Monthly Escrow 1008", "49");
        type("Monthly Escrow 1008", "50");
        EXPECT_EQ(value("B1008"), money(QByteArray(c.b1008).toLongLong()));
    }
}

// Line 901 at 15 days of 8.23 (123.45): a column within two cents of it
// empties the other; a sum off by more than a cent warns.
TEST_F(AdvancesAndReserves, Line901IsBalancedAgainstTheInterestOfItsDates) {
    set("Daily Interest", "8.2300");
    set("Prepaid Interest", "23.45");
    type("S901", "100");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << "no dates: no check; " << test::shownBoxes();

    date(0)->setText(QStringLiteral("06162025"));
    date(1)->setText(QStringLiteral("07012025"));
    type("S901", "123.46");
    EXPECT_EQ(value("Prepaid Interest"), "0.00");
    EXPECT_EQ(value("Advance Interest Days Display"), "Number of Days:  15");
    set("Prepaid Interest", "23.45");
    type("S901", "100");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    set("Prepaid Interest", "20.00");
    type("S901", "101");
    ASSERT_EQ(titles(), QStringList{"Out of Balance"});
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Line 901 is out of balance.");
    EXPECT_EQ(value("Prepaid Interest"), "20.00");
    EXPECT_EQ(value("S901"), "101.00");
}

// "901: Enter dates (auto)": from the disbursement date to the first day of
// the next month, line 901 computed.
TEST_F(AdvancesAndReserves, AutomaticDatesRunToTheFirstOfTheNextMonth) {
    set("Daily Interest", "35.6164");
    struct Case {
        const char* disbursed;
        const char* to;
        const char* days;
    };
    const Case cases[] = {
        {"12152026", "01012027", "Number of Days:  17"},
        {"01312027", "02012027", "Number of Days:  1"},
        {"03012027", "04012027", "Number of Days:  31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disbursed);
        disbursedOn(c.disbursed);
        QTest::mouseClick(p2c->cmdPrepaidInterestDates(), Qt::LeftButton);
        EXPECT_EQ(date(0)->Text(), c.disbursed);
        EXPECT_EQ(date(1)->Text(), c.to);
        EXPECT_EQ(value("Advance Interest Days Display"), c.days);
    }
    disbursedOn("12152026");
    QTest::mouseClick(p2c->cmdPrepaidInterestDates(), Qt::LeftButton);
    EXPECT_EQ(value("Prepaid Interest"), "605.48");
    EXPECT_EQ(value("S901"), "0.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    // No disbursement date, or one that makes no date: told, nothing changed.
    for (const char* stored : {"", "13452026"}) {
        SCOPED_TRACE(stored);
        disbursedOn(stored);
        scriptedUi().clear();
        QTest::mouseClick(p2c->cmdPrepaidInterestDates(), Qt::LeftButton);
        EXPECT_EQ(titles(), QStringList{"Interest 'from' date not updated"});
        EXPECT_EQ(date(0)->Text(), "12152026");
        EXPECT_EQ(value("Prepaid Interest"), "605.48");
    }
}

// A typed date is checked when the box is left: completed with the year,
// refused with the date message (line 901 kept), or taking line 901 along,
// backwards too.
TEST_F(AdvancesAndReserves, TypedDatesAreCheckedOnLeaving) {
    set("Daily Interest", "10.0000");
    date(1)->setText(QStringLiteral("12202026"));
    typeDate(0, QStringLiteral("125"));
    EXPECT_EQ(date(0)->Text(), "12052026");
    EXPECT_EQ(value("Advance Interest Days Display"), "Number of Days:  15");
    EXPECT_EQ(value("Prepaid Interest"), "150.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << "no check while typing; " << test::shownBoxes();

    typeDate(0, QStringLiteral("13451999"));
    EXPECT_EQ(titles(), QStringList{"Error"});
    EXPECT_EQ(vbctl::activeControl(p2c), date(0));
    EXPECT_EQ(value("Advance Interest Days Display"), "Number of Days:  0");
    EXPECT_EQ(value("Prepaid Interest"), "150.00");

    scriptedUi().clear();
    typeDate(0, QStringLiteral("12252026"));
    EXPECT_EQ(value("Advance Interest Days Display"), "Number of Days:  -5");
    EXPECT_EQ(value("Prepaid Interest"), money(-5000));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_TRUE(hub->FileChanged());
}

// The calendar through the host: the picked date is checked and line 901
// computed at once; leaving the box then changes nothing more.
TEST_F(AdvancesAndReserves, TheCalendarDateComputesLine901AtOnce) {
    set("Daily Interest", "10.0000");
    date(1)->setText(QStringLiteral("07012025"));
    focus(date(0));
    QPushButton* calendar = p2c->cmdGetDate();
    ASSERT_TRUE(calendar->isVisible());
    int shown = 0;
    QString atPick;
    commandwindows::setModalShower([&](QObject* window) {
        ++shown;
        auto* picker = qobject_cast<frmDatePicker*>(window);
        ASSERT_NE(picker, nullptr);
        picker->pickDate(QDate(2025, 6, 16));
        atPick = value("Prepaid Interest");
    });
    QTest::mouseClick(calendar, Qt::LeftButton);
    commandwindows::setModalShower({});
    QApplication::processEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(date(0)->Text(), "06162025");
    EXPECT_EQ(atPick, "150.00");
    EXPECT_EQ(vbctl::activeControl(p2c), date(0));
    set("Prepaid Interest", "1.00");
    QTest::keyClick(date(0)->editBox(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(value("Prepaid Interest"), "1.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// The daily interest is shown with four decimals and computes line 901; a
// text the format refuses leaves line 901 as it was.
TEST_F(AdvancesAndReserves, TheDailyInterestComputesLine901) {
    date(0)->setText(QStringLiteral("06162025"));
    date(1)->setText(QStringLiteral("07012025"));
    type("Daily Interest", "35.6");
    EXPECT_EQ(value("Daily Interest"), "35.6000");
    EXPECT_EQ(value("Prepaid Interest"), "534.00");

    // Two decimal points (a paste; the keys refuse the second one).
    ZtTextControlBase* daily = fieldBox("Daily Interest");
    focus(daily);
    daily->setText(QStringLiteral("3.5.6"));
    bool cancel = false;
    p2c->ztTextRight_Validate(72, cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Your number cannot have two decimals, please re-enter!");
    EXPECT_EQ(vbctl::activeControl(p2c), fieldBox("Daily Interest"));
    EXPECT_EQ(value("Prepaid Interest"), "534.00");

    // A rate accepted in the worksheet: its own figure stands, another
    // asks; Yes keeps the typed one and line 901 follows it.
    scriptedUi().clear();
    set("L202", "200,000.00");
    set("New Loan Interest Rate", "6.5");
    type("Daily Interest", "35.6164");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(value("Prepaid Interest"), "534.25");
    scriptedUi().queueMsgBox(vbYes);
    type("Daily Interest", "35.62");
    EXPECT_EQ(titles(), QStringList{"Worksheet In Use"});
    EXPECT_EQ(value("New Loan Interest Rate"), "");
    EXPECT_EQ(value("Daily Interest"), "35.6200");
    EXPECT_EQ(value("Prepaid Interest"), "534.30");
}

// CALCULATE with a changed daily interest still in its box: the question is
// asked once, and after No (the worksheet shown) or Yes the command shows
// no worksheet of its own.
TEST_F(AdvancesAndReserves, CalculateAfterAnAnsweredQuestionShowsNoSecondWorksheet) {
    set("L202", "200,000.00");
    set("New Loan Interest Rate", "6.5");
    set("Daily Interest", "35.6164");
    for (int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer);
        set("New Loan Interest Rate", "6.5");
        ZtTextControlBase* daily = fieldBox("Daily Interest");
        focus(daily);
        daily->setText(QStringLiteral("35.62"));
        scriptedUi().clear();
        scriptedUi().queueMsgBox(answer);
        test::ModalRecorder modal;
        MenuEntry* calculate = p2c->menus()->find(QStringLiteral("mnuCalculate"));
        ASSERT_TRUE(calculate->Enabled());
        calculate->action()->trigger();
        QApplication::processEvents();
        EXPECT_EQ(titles(), QStringList{"Worksheet In Use"});
        EXPECT_EQ(modal.shown, answer == vbNo ? QStringList{"frmPrePaidInterest"} : QStringList{});
    }
}

// Amounts paid outside closing stop below ten million and leave the
// totals alone.
TEST_F(AdvancesAndReserves, PaidOutsideClosingTakesAmountsBelowTenMillion) {
    const QString before = value("L103");
    type("ztPOC902", "10000000");
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("Your number cannot be greater than 9,999,999.99"));
    type("ztPOC902", "9999999.99");
    EXPECT_EQ(value("ztPOC902"), "9,999,999.99");
    EXPECT_EQ(value("L103"), before);
}

// The seller's column shuts in a HUD-1A at the next activation, and opens
// again after the switch back; activations without a switch lay nothing out.
TEST_F(AdvancesAndReserves, TheLayoutFollowsTheStatementsKindAtActivation) {
    EXPECT_FALSE(fieldBox("S1003")->Locked());
    Module1().Hud1AMode = true;
    p2c->Form_Activate();
    EXPECT_TRUE(fieldBox("S1003")->Locked());
    EXPECT_FALSE(box905Visible());
    letRequired(fieldBox("S1003"), u"Locked", false);
    p2c->Form_Activate();
    EXPECT_FALSE(fieldBox("S1003")->Locked()) << "laid out again without a switch";
    Module1().Hud1AMode = false;
    p2c->Form_Activate();
    EXPECT_FALSE(fieldBox("S1003")->Locked());
    EXPECT_TRUE(box905Visible());
}

}  // namespace
}  // namespace brindle::ledra
