// The find dialog, the rich-text box it searches and the financing dialog.
#include "StatesFixtures.h"

#include "host/hub/FormSubs.h"
#include "host/fields/FieldStates.h"
#include "host/fields/RichTextBox.h"
#include "host/windows/SmallDialogs.h"
#include "host/windows/frmFinder.h"
#include "host/windows/frmNewLoanPercent.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace brindle::test {
namespace {

namespace fs = brindle::fieldstate;

class DialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetHub();
    }
    void TearDown() override { smalldialogs::setModalRunner({}); }
    QString savedSearch() { return GetSetting(MyFormSubs().MyAppTitle(), "Find", "String", "unset"); }
    FormSubs& hub = MyFormSubs();
};

TEST_F(DialogTest, RichTextBoxCountsCrLfAndFindSelectsTheMatch) {
    RichTextBox box;
    box.setText("ab\r\ncd ab");
    EXPECT_EQ(box.Text(), "ab\r\ncd ab");
    EXPECT_EQ(box.Find("CD"), 4);   // letter case ignored by default
    EXPECT_EQ(box.SelStart(), 4);
    EXPECT_EQ(box.SelLength(), 2);
    EXPECT_EQ(box.SelText(), "cd");
    EXPECT_EQ(box.Find("ab", 1), 7);
    EXPECT_EQ(box.Find("zz"), -1);
    EXPECT_EQ(box.SelStart(), 7);   // a miss keeps the selection
    EXPECT_EQ(box.Find("AB", 0, QVariant(), RichTextBox::rtfMatchCase), -1);
    box.setSelStart(0);
    box.setSelLength(4);
    EXPECT_EQ(box.SelText(), "ab\r\n");
}

TEST_F(DialogTest, FindKeepsTheSearchTextAndSearchesFromTheStart) {
    SaveSetting(hub.MyAppTitle(), "Find", "String", "abc");
    RichTextBox target;
    target.setText("xx abc abc");
    target.setSelStart(8);
    smalldialogs::setModalRunner([](QDialog& d) {
        auto& f = dynamic_cast<frmFinder&>(d);
        EXPECT_EQ(f.searchBox()->text(), "abc");
        f.OKButton_Click();
    });
    ASSERT_TRUE(callByName(&target, u"SelStart").done());
    frmFinder::FindMe(&target);
    EXPECT_EQ(target.SelStart(), 3);

    // An empty search is saved as empty and shown empty next time.
    smalldialogs::setModalRunner([](QDialog& d) {
        auto& f = dynamic_cast<frmFinder&>(d);
        f.searchBox()->clear();
        f.OKButton_Click();
    });
    frmFinder::FindMe(&target);
    EXPECT_EQ(savedSearch(), "");
    frmFinder again;
    EXPECT_EQ(again.searchBox()->text(), "");
}

TEST_F(DialogTest, FindAgainFindsAMatchOneCharacterOn) {
    RichTextBox target;
    target.setText("aaa");
    target.setSelStart(0);
    target.setSelLength(1);
    smalldialogs::setModalRunner([](QDialog& d) {
        auto& f = dynamic_cast<frmFinder&>(d);
        f.searchBox()->setText("a");
        f.cmdAgain_Click();
    });
    frmFinder::FindMe(&target);
    EXPECT_EQ(target.SelStart(), 1);
    EXPECT_EQ(savedSearch(), "a");
}

TEST_F(DialogTest, FinderCancelSavesNothingAndHasNoDefaultButton) {
    RichTextBox target;
    target.setText("abc");
    frmFinder f;
    f.setTarget(&target);
    for (QPushButton* b : f.findChildren<QPushButton*>()) {
        EXPECT_FALSE(b->isDefault());
        EXPECT_FALSE(b->autoDefault());
    }
    f.searchBox()->setText("b");
    f.CancelButton_Click();
    EXPECT_EQ(savedSearch(), "unset");
    EXPECT_EQ(target.SelLength(), 0);
}

// A contract form with the two fields, active in the hub.
struct LoanForm {
    TestForm form;
    QWidget* price = place("ztTextRight", &form, "txtSalesPrice");
    QWidget* loan = place("ztTextRight", &form, "txtLoanAmount");
};

TEST_F(DialogTest, FinancingWorksOutThePercentageOfThePrice) {
    struct Case {
        QString price;
        int option;
        QString amount;
    } cases[] = {
        {"250,000.00", 2, "200,000.00"},
        {"$250,000.00", 2, "200,000.00"},   // "$" no longer reads as 0
        {"123,456.78", 7, "119,753.08"},    // 97%: 119,753.0766 rounded once
        {"0.50", 6, ".25"},
        {"to be agreed", 0, ".00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price.toStdString());
        LoanForm f;
        hub.setPubActiveForm(&f.form);
        fs::setText(f.price, c.price);
        fs::setText(f.loan, "1.00");
        frmNewLoanPercent d;
        d.Form_Activate();
        EXPECT_EQ(d.salesPriceCaption(), "Contract Sales price: " + c.price);
        EXPECT_EQ(d.loanAmountCaption(), "New mortgage financing amount: $ 1.00");
        EXPECT_FALSE(d.insertButton()->isEnabled());
        d.option(c.option)->setChecked(true);
        d.optPercent_Click(c.option);
        EXPECT_EQ(d.loanAmountCaption(), "New mortgage financing amount will be: $ " + c.amount);
        EXPECT_TRUE(d.insertButton()->isEnabled());
        d.OKButton_Click();
        EXPECT_EQ(fs::text(f.loan), c.amount);
    }
}

TEST_F(DialogTest, OtherPercentTakesDigitsOnly) {
    LoanForm f;
    fs::setText(f.price, "100,000.00");
    frmNewLoanPercent d;
    d.settxtSalesPrice(f.price);
    d.settxtLoanAmount(f.loan);
    d.Form_Activate();
    QLineEdit* other = d.otherPercentBox();
    other->setText("9");
    EXPECT_TRUE(d.option(8)->isChecked());
    EXPECT_EQ(d.computedAmount(), "9,000.00");
    other->setText("95");
    EXPECT_EQ(d.computedAmount(), "95,000.00");

    struct Key {
        int ascii;
        bool kept;
        bool beep;
    } keys[] = {{'7', true, false}, {'.', false, true}, {'a', false, true}, {8, true, false}, {13, false, false}};
    for (const Key& k : keys) {
        scriptedUi().clear();
        int ascii = k.ascii;
        d.txtOtherPercent_KeyPress(ascii);
        EXPECT_EQ(ascii != 0, k.kept) << k.ascii;
        EXPECT_EQ(scriptedUi().calls().size(), k.beep ? 1 : 0) << k.ascii;
    }
    // The key events reach the same filter.
    scriptedUi().clear();
    QKeyEvent dot(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, ".");
    QApplication::sendEvent(other, &dot);
    EXPECT_EQ(other->text(), "95");
    EXPECT_EQ(scriptedUi().calls().size(), 1);
}

// Typed or pasted, a decimal point never vanishes without a word: the box
// takes whole percents and says so under it.
TEST_F(DialogTest, OtherPercentRefusesADecimalPointWithAWord) {
    LoanForm f;
    fs::setText(f.price, "300,000.00");
    frmNewLoanPercent d;
    d.settxtSalesPrice(f.price);
    d.settxtLoanAmount(f.loan);
    d.Form_Activate();
    QLineEdit* other = d.otherPercentBox();
    EXPECT_EQ(d.percentNote(), "");
    QTest::keyClicks(other, "96");
    EXPECT_EQ(d.percentNote(), "");
    QTest::keyClicks(other, ".");
    EXPECT_EQ(other->text(), "96");
    EXPECT_EQ(d.percentNote(), "Whole percents only: the decimal point was not entered.");
    EXPECT_EQ(d.computedAmount(), "288,000.00");
    // A paste of a decimal is refused whole, and the word says so: the
    // word every box of whole numbers gives.
    other->clear();
    d.findChild<QWidget*>(QStringLiteral("lblPercentNote"))->setProperty("text", QString());
    other->insert("96.5");
    EXPECT_EQ(other->text(), "");
    EXPECT_EQ(d.percentNote(),
              "The character \".\" was not entered: this box takes a whole number, the digits 0 to 9.");
    // Past the whole price, typed or pasted, is refused with its own word.
    other->insert("101");
    EXPECT_EQ(other->text(), "");
    EXPECT_EQ(d.percentNote(), "Your number cannot be greater than 100");
    other->insert("97");
    EXPECT_EQ(other->text(), "97");
    EXPECT_EQ(d.computedAmount(), "291,000.00");
    // What was taken is a whole percent: the word has gone.
    EXPECT_EQ(d.percentNote(), "");
}

TEST_F(DialogTest, LeavingOtherWithTextSelectsOtherAndCancelKeepsTheLoan) {
    LoanForm f;
    fs::setText(f.price, "200,000.00");
    fs::setText(f.loan, "150,000.00");
    frmNewLoanPercent d;
    d.settxtSalesPrice(f.price);
    d.settxtLoanAmount(f.loan);
    d.Form_Activate();
    d.option(1)->setChecked(true);
    d.optPercent_Click(1);
    {
        const QSignalBlocker quiet(d.otherPercentBox());
        d.otherPercentBox()->setText(" 50 ");
    }
    d.txtOtherPercent_Validate();
    EXPECT_EQ(d.otherPercentBox()->text(), "50");
    EXPECT_TRUE(d.option(8)->isChecked());
    EXPECT_EQ(d.computedAmount(), "100,000.00");
    d.CancelButton_Click();
    EXPECT_EQ(fs::text(f.loan), "150,000.00");
}

// A percent whose loan is beyond what an amount box holds is refused with
// a word under the box: Insert (Enter) writes nothing, and the loan box
// keeps the loan it had, not that of the percent chosen before. A percent
// goes no further than 100, so only a price past what an amount holds (a
// file edited by hand, shown as stored) can give such a loan.
TEST_F(DialogTest, APercentWhoseLoanNoAmountHoldsIsRefusedAndTheLoanKept) {
    LoanForm f;
    fs::setText(f.price, "2,000,000,000.00");
    fs::setText(f.loan, "150,000.00");
    frmNewLoanPercent d;
    d.settxtSalesPrice(f.price);
    d.settxtLoanAmount(f.loan);
    d.show();
    QApplication::setActiveWindow(&d);
    QLineEdit* other = d.otherPercentBox();
    other->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(other, "5");
    EXPECT_EQ(d.computedAmount(), "100,000,000.00");
    EXPECT_TRUE(d.insertButton()->isEnabled());
    QTest::keyClicks(other, "0");
    EXPECT_EQ(d.percentNote(), "The loan would be beyond 999,999,999.99: the percent was not used.");
    EXPECT_EQ(d.loanAmountCaption(), "New mortgage financing amount: $ 150,000.00");
    EXPECT_FALSE(d.insertButton()->isEnabled());
    QTest::keyClick(other, Qt::Key_Return);
    QTest::mouseClick(d.insertButton(), Qt::LeftButton);
    EXPECT_EQ(fs::text(f.loan), "150,000.00");
    // Back within what an amount holds, the loan is worked out again.
    QTest::keyClick(other, Qt::Key_Backspace);
    EXPECT_EQ(d.computedAmount(), "100,000,000.00");
    EXPECT_EQ(d.percentNote(), "");
    EXPECT_TRUE(d.insertButton()->isEnabled());
    d.close();
}

TEST_F(DialogTest, ShowLoanPercentWithoutFieldsKeepsInsertDisabled) {
    TestForm bare;
    hub.setPubActiveForm(&bare);
    bool ran = false;
    smalldialogs::setModalRunner([&](QDialog& dlg) {
        auto& d = dynamic_cast<frmNewLoanPercent&>(dlg);
        d.Form_Activate();
        d.option(2)->setChecked(true);
        d.optPercent_Click(2);
        EXPECT_FALSE(d.insertButton()->isEnabled());
        ran = true;
    });
    ASSERT_TRUE(callByName(&hub, u"ShowLoanPercent").done());
    EXPECT_TRUE(ran);

    // Given fields are used as they are.
    LoanForm f;
    fs::setText(f.price, "300,000.00");
    smalldialogs::setModalRunner([](QDialog& dlg) {
        auto& d = dynamic_cast<frmNewLoanPercent&>(dlg);
        d.Form_Activate();
        d.option(0)->setChecked(true);
        d.optPercent_Click(0);
        d.OKButton_Click();
    });
    hub.ShowLoanPercent(f.price, f.loan);
    EXPECT_EQ(fs::text(f.loan), "285,000.00");
}

// The window opens wide enough for its caption and for every amount a
// choice writes: it is never mapped narrower than its title, and a choice
// does not widen it under the user's pointer.
TEST_F(DialogTest, FinancingOpensAtItsFullWidthAndKeepsItThroughTheChoices) {
    LoanForm f;
    hub.setPubActiveForm(&f.form);
    fs::setText(f.price, "1,234,567.89");
    bool ran = false;
    smalldialogs::setModalRunner([&](QDialog& dlg) {
        auto& d = dynamic_cast<frmNewLoanPercent&>(dlg);
        d.show();
        QApplication::processEvents();
        QFont titleFont = d.font();
        titleFont.setBold(true);
        const int opened = d.width();
        EXPECT_GT(opened, QFontMetrics(titleFont).horizontalAdvance(d.windowTitle()));
        EXPECT_EQ(d.salesPriceCaption(), "Contract Sales price: 1,234,567.89");
        for (int option : {7, 0, 6}) {
            SCOPED_TRACE(option);
            d.option(option)->click();
            QApplication::processEvents();
            EXPECT_TRUE(d.loanAmountCaption().startsWith("New mortgage financing amount will be: $ "));
            EXPECT_EQ(d.width(), opened);
        }
        d.hide();
        ran = true;
    });
    hub.ShowLoanPercent(f.price, f.loan);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace brindle::test
