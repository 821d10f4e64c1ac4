// frmHud1P2 as the user works it: the commission of section 700 follows
// the brokers' percents and amounts, line 703 and the retained parts of the
// deposit; the loan charges of lines 801 and 802 follow the loan and are
// kept in balance by reports, never refusals; and the charge-line template
// every page-2 form shares: the payee boxes, their shortcut and check, and
// the payer combos.
#include "PageTwoTestSupport.h"

#include "platform/controls/VbControls.h"
#include "platform/menu/MenuModel.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldNames.h"
#include "statement/screens/PocCombo.h"
#include "statement/screens/frmHud1P2.h"

#include <QCheckBox>
#include <QClipboard>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class CommissionEntry : public test::PageTwoTest {
protected:
    frmHud1P2* p2 = nullptr;
    void SetUp() override {
        PageTwoTest::SetUp();
        p2 = qobject_cast<frmHud1P2*>(open(StatementFormId::Hud1P2, 6));
        ASSERT_NE(p2, nullptr);
    }
    QCheckBox* retainedCheck(int broker) const {
        return qobject_cast<QCheckBox*>(vbctl::findControl(p2, QStringLiteral("chkRetainedCommission"),
                                                           QString::number(broker)));
    }
};

// 100,000 at 3 % for each broker: 3,000.00 each, the seller pays 6,000.00
// on line 703 and the summary shows the price, 6 % and 6,000.00.
TEST_F(CommissionEntry, PercentsOfThePriceMakeTheBrokersAmountsAndLine703) {
    set("L101", "100,000.00");
    set("L201", "10,000.00");
    type("Commission1 Percent", "3");
    type("Commission2 Percent", "3");
    EXPECT_EQ(value("Commission1 Amount"), "3,000.00");
    EXPECT_EQ(value("Commission2 Amount"), "3,000.00");
    EXPECT_EQ(value("S703"), "6,000.00");
    EXPECT_EQ(value("B703"), "");
    EXPECT_EQ(value("Commission Price"), "100,000.00");
    EXPECT_EQ(value("Commission Total Percent"), "6");
    EXPECT_EQ(value("Commission Total"), "6,000.00");
    EXPECT_EQ(value("L502"), "6,000.00");
    ASSERT_TRUE(retainedCheck(0)->isEnabled());
    retainedCheck(0)->click();
    EXPECT_EQ(value("Commission1 Retained"), "3,000.00");

    // A flat amount drops the broker's percent and the summary.
    type("Commission1 Amount", "2500");
    EXPECT_EQ(value("Commission1 Percent"), "");
    EXPECT_EQ(value("Commission Total Percent"), "");
    EXPECT_EQ(value("Commission Total"), "");
    EXPECT_EQ(value("S703"), "5,500.00");
    EXPECT_EQ(value("Commission1 Retained"), "2,500.00");

    // Emptied, it stays empty and the broker keeps nothing of the deposit.
    type("Commission1 Amount", "");
    EXPECT_EQ(value("Commission1 Amount"), "");
    EXPECT_EQ(value("Commission Total Percent"), "3");
    EXPECT_EQ(value("S703"), "3,000.00");
    EXPECT_FALSE(retainedCheck(0)->isEnabled());
    EXPECT_EQ(retainedCheck(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(value("Commission1 Retained"), "0.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A figure typed on line 703 against the brokers' 6,000.00.
TEST_F(CommissionEntry, Line703IsBalancedAgainstTheBrokers) {
    struct Case {
        const char* typed;
        const char* seller;
        const char* broker1;
    };
    const Case cases[] = {
        {"6000", "", "3,000.00"},
        {"2500", "3,500.00", "3,000.00"},
        {"7000", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        set("L101", "100,000.00");
        type("Commission1 Percent", "3");
        type("Commission2 Percent", "3");
        type("B703", c.typed);
        EXPECT_EQ(value("S703"), c.seller);
        EXPECT_EQ(value("Commission1 Amount"), c.broker1);
        if (!*c.broker1) {
            EXPECT_EQ(value("Commission1 Percent"), "");
            EXPECT_EQ(value("Commission2 Amount"), "");
            EXPECT_EQ(value("Commission Total"), "");
        }
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Deposit 1,000.00: broker 1 (600) is served first, broker 2 (500) gets
// the rest; a new amount for broker 1 takes from broker 2.
TEST_F(CommissionEntry, RetainedPartsOfTheDepositServeBroker1First) {
    set("L201", "1,000.00");
    type("Commission1 Amount", "600");
    type("Commission2 Amount", "500");
    retainedCheck(0)->click();
    retainedCheck(1)->click();
    EXPECT_EQ(value("Commission1 Retained"), "600.00");
    EXPECT_EQ(value("Commission2 Retained"), "400.00");
    EXPECT_FALSE(fieldBox("Commission2 Retained")->Locked());
    type("Commission1 Amount", "800");
    EXPECT_EQ(value("Commission1 Retained"), "800.00");
    EXPECT_EQ(value("Commission2 Retained"), "200.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    // With the whole deposit kept by broker 1, broker 2's box unticks
    // itself with the deposit message.
    type("Commission1 Amount", "1000");
    EXPECT_EQ(value("Commission1 Retained"), "1,000.00");
    retainedCheck(1)->click();
    retainedCheck(1)->click();
    EXPECT_EQ(retainedCheck(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(value("Commission2 Retained"), "0.00");
    EXPECT_TRUE(fieldBox("Commission2 Retained")->Locked());
    ASSERT_FALSE(scriptedUi().boxes().isEmpty());
    EXPECT_EQ(scriptedUi().boxes().last().prompt,
              "The retained commission for this broker cannot exceed the deposit ($1,000.00) minus the commission "
              "retained by the other broker ($1,000.00).");
}

// More than the limit is refused with the message of what limits it.
TEST_F(CommissionEntry, ARetainedAmountAboveItsLimitIsRefused) {
    struct Case {
        const char* deposit;
        const char* commission;
        const char* message;
    };
    const Case cases[] = {
        {"1,000.00", "3000",
         "The retained commission for this broker cannot exceed the deposit ($1,000.00) minus the commission retained "
         "by the other broker ($.00)."},
        {"5,000.00", "1200",
         "The retained commission for this broker cannot exceed the commission payable to this broker ($1,200.00)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deposit);
        set("L201", c.deposit);
        type("Commission1 Amount", c.commission);
        if (retainedCheck(0)->checkState() != Qt::Checked) retainedCheck(0)->click();
        const QString before = value("Commission1 Retained");
        scriptedUi().clear();
        type("Commission1 Retained", "1500");
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        EXPECT_EQ(scriptedUi().boxes()[0].prompt, c.message);
        EXPECT_EQ(scriptedUi().boxes()[0].title, "Retained Commission");
        EXPECT_EQ(value("Commission1 Retained"), before);
        EXPECT_EQ(vbctl::activeControl(p2), fieldBox("Commission1 Retained"));
        type("Commission1 Retained", "100");
    }
}

// A double click on the summary's percent arms ")", which switches the
// entry of the total percent; another ")" without a double click is a key.
TEST_F(CommissionEntry, ParenthesisAfterADoubleClickSwitchesTheTotalPercentEntry) {
    ZtTextControlBase* total = fieldBox("Commission Total Percent");
    EXPECT_FALSE(p2->totalPercentMode());
    emit total->DblClick();
    qint16 key = ')';
    emit total->KeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(p2->totalPercentMode());
    EXPECT_FALSE(total->Locked());
    EXPECT_TRUE(fieldBox("Commission1 Percent")->Locked());
    key = ')';
    emit total->KeyPress(key);
    // Without the double click ")" is a typed key, which a percentage box
    // refuses as it refuses any letter (it once went in as text).
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(p2->totalPercentMode());

    // The typed total makes the price and the total of line 700.
    set("L101", "250,000.00");
    type(total, QStringLiteral("5"));
    EXPECT_EQ(value("Commission Price"), "250,000.00");
    EXPECT_EQ(value("Commission Total"), "12,500.00");
    emit total->DblClick();
    key = ')';
    emit total->KeyPress(key);
    EXPECT_FALSE(p2->totalPercentMode());
    EXPECT_FALSE(fieldBox("Commission1 Percent")->Locked());
}

class LoanChargeEntry : public CommissionEntry {
protected:
    void SetUp() override {
        CommissionEntry::SetUp();
        set("L202", "200,000.00");
    }
};

// 1 % of the loan charges the buyer; the columns are then checked against
// the fee, and a shortfall may be moved to the other party.
TEST_F(LoanChargeEntry, ThePercentChargesTheBuyerAndTheColumnsKeepTheFee) {
    set("ztPOC801", "50.00");
    type("Loan Origination Fee", "1");
    EXPECT_EQ(value("Loan Origination Fee BX"), "2,000.00");
    EXPECT_EQ(value("Loan Origination Fee SX"), ".00");
    EXPECT_EQ(value("ztPOC801"), ".00");

    scriptedUi().queueMsgBox(vbYes);
    type("Loan Origination Fee SX", "1500");
    ASSERT_EQ(prompts(), QStringList{"Line 801 is out of balance. Do you want to adjust the charge to buyer in order "
                                     "to balance line 801?"});
    EXPECT_EQ(scriptedUi().boxes()[0].title, "Out of Balance");
    EXPECT_EQ(value("Loan Origination Fee BX"), "500.00");

    scriptedUi().clear();
    type("Loan Origination Fee SX", "2000");
    EXPECT_EQ(value("Loan Origination Fee BX"), ".00");
    type("Loan Origination Fee SX", "2500");
    EXPECT_EQ(prompts(), QStringList{"Line 801 is out of balance."});
    EXPECT_EQ(value("Loan Origination Fee BX"), ".00");

    // Paid outside closing: reported until the columns make up the rest.
    set("Loan Origination Fee SX", ".00");
    set("Loan Origination Fee BX", "2,000.00");
    scriptedUi().clear();
    type("ztPOC801", "100");
    EXPECT_EQ(prompts(), QStringList{"Line 801 is out of balance."});
    scriptedUi().clear();
    type("Loan Origination Fee BX", "1900");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// 100,001.00 at 1.25 % is 1,250.0125: a cent below it counts as the fee,
// more than a cent below asks; a line that adds up to the fee as written
// (1,250.01) is in balance.
TEST_F(LoanChargeEntry, AFeeInFractionsOfACentBalancesAtTheCent) {
    set("L202", "100,001.00");
    type("Loan Origination Fee", "1.25");
    EXPECT_EQ(value("Loan Origination Fee BX"), "1,250.01");
    set("Loan Origination Fee SX", "100.00");
    scriptedUi().clear();
    type("Loan Origination Fee BX", "1250.01");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(value("Loan Origination Fee SX"), ".00");

    scriptedUi().queueMsgBox(vbNo);
    type("Loan Origination Fee BX", "1250");
    EXPECT_EQ(prompts(), QStringList{"Line 801 is out of balance. Do you want to adjust the charge to seller in order "
                                     "to balance line 801?"});

    set("Loan Origination Fee SX", ".00");
    scriptedUi().queueMsgBox(vbNo);
    type("Loan Origination Fee BX", "1150.01");
    scriptedUi().clear();
    type("ztPOC801", "100");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// In a HUD-1A the fee comes from the refinance loan.
TEST_F(LoanChargeEntry, AHud1AChargesAPercentOfTheRefinanceLoan) {
    Module1().Hud1AMode = true;
    set("L1600", "150,000.00");
    type("Loan Discount", "2");
    EXPECT_EQ(value("Loan Discount Fee BX"), "3,000.00");
    type("Loan Discount Fee BX", "2000");
    EXPECT_EQ(prompts(), QStringList{"Line 802 is out of balance."});
    Module1().Hud1AMode = false;
}

// Amounts of 10,000,000 or more are refused with no balance report; the
// totals follow the columns, not the amounts paid outside closing.
TEST_F(LoanChargeEntry, ColumnsRefuseTenMillionAndOnlyColumnsRefreshTheTotals) {
    type("B803", "10000000");
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("Your number cannot be greater than 9,999,999.99"));
    EXPECT_EQ(vbctl::activeControl(p2), fieldBox("B803"));
    type("B803", "450");
    EXPECT_EQ(value("L103"), "450.00");
    type("ztPOC803", "75");
    EXPECT_EQ(value("ztPOC803"), "75.00");
    EXPECT_EQ(value("L103"), "450.00");
}

// The payer combos: the keys by mode, each marking the file changed.
TEST_F(LoanChargeEntry, PayerCombosTakeTheirKeysOnly) {
    struct Case {
        bool hud1a;
        int key;
        const char* text;
    };
    const Case cases[] = {
        {false, Qt::Key_B, "Buyer"}, {false, Qt::Key_S, "Seller"}, {false, Qt::Key_L, "Lender"},
        {false, Qt::Key_Space, ""},  {false, Qt::Key_Delete, ""},  {false, Qt::Key_X, "Lender"},
        {true, Qt::Key_S, "Lender"}, {true, Qt::Key_B, "Buyer"},
    };
    auto* combo = qobject_cast<PocCombo*>(vbctl::findControl(p2, QStringLiteral("cmbPoc"), QStringLiteral("803")));
    ASSERT_NE(combo, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Module1().Hud1AMode = c.hud1a;
        combo->setEditText(QStringLiteral("Lender"));
        focus(combo);
        hub->setFileChanged(false);
        QTest::keyClick(combo->lineEdit(), static_cast<Qt::Key>(c.key));
        EXPECT_EQ(combo->currentText(), c.text);
        EXPECT_TRUE(hub->FileChanged());
    }
    Module1().Hud1AMode = false;
    // Nothing is pasted.
    QApplication::clipboard()->setText(QStringLiteral("Seller"));
    combo->setEditText(QString());
    QTest::keyClick(combo->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(combo->currentText(), "");
    // Its help shows in the status line while it has the focus.
    EXPECT_EQ(getRequired(p2->elStatus(), u"Caption").toString(),
              "Press S for seller, B for Buyer, or space bar to clear entry.");
}

// A file's payee list that knows the settlement agent, the lender and the
// payee of line 805.
class NamedPayees : public QObject {
    Q_OBJECT
public:
    QString agent = QStringLiteral("Brindle Title");
    QString lender = QStringLiteral("First Lending");
    Q_INVOKABLE QString PayeeName(const QString& ztName) const {
        if (ztName == QLatin1String("Settlement Agent")) return agent;
        if (ztName == QLatin1String("Lender Name")) return lender;
        if (ztName == QLatin1String("ztPayTo805")) return QStringLiteral("Acme Appraisals");
        return {};
    }
};
class PayeeTotals : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* FilePayees READ FilePayees)
public:
    NamedPayees payees;
    QObject* FilePayees() { return &payees; }
};

class PayeeEntry : public CommissionEntry {
protected:
    std::shared_ptr<PayeeTotals> totals = std::make_shared<PayeeTotals>();
    std::shared_ptr<QObject> statementTotals;
    void SetUp() override {
        CommissionEntry::SetUp();
        statementTotals = Module1().HudTotals;
        Module1().HudTotals = totals;
    }
    void TearDown() override {
        Module1().HudTotals = statementTotals;
        CommissionEntry::TearDown();
    }
    ZtTextControlBase* payee() { return fieldBox("ztPayTo805"); }
};

// "SSS" and "LLL" alone, in any case and with blanks, stand for the
// settlement agent's and the lender's payee; inside a name they are letters.
TEST_F(PayeeEntry, TheShortcutReplacesOnlyTheWholeText) {
    struct Case {
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {"sss", "Brindle Title"},
        {" LLL ", "First Lending"},
        {"Crossstate Title", "Crossstate Title"},
        {"Bellla LLLC", "Bellla LLLC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        focus(payee());
        payee()->setText(QString());
        QTest::keyClicks(payee()->txtTextBox(), QString::fromLatin1(c.keys));
        EXPECT_EQ(payee()->Text().trimmed(), c.text);
    }
    // Names that are each other's shortcut are replaced once.
    totals->payees.agent = QStringLiteral("LLL");
    totals->payees.lender = QStringLiteral("SSS");
    payee()->setText(QStringLiteral("sss"));
    EXPECT_EQ(payee()->Text(), "LLL");
    // A settlement agent without a payee leaves the box empty.
    totals->payees.agent.clear();
    payee()->setText(QStringLiteral("SSS"));
    EXPECT_EQ(payee()->Text(), "");
}

// Leaving a payee box: an unchanged name builds nothing; a new one is
// stored trimmed and handed to the file's payee list.
TEST_F(CommissionEntry, ThePayeeCheckBuildsThePayeeOfAChangedName) {
    ZtTextControlBase* payee = fieldBox("ztPayTo805");
    clsPayees* payees = HudTotals().FilePayees();
    payee->setText(QStringLiteral("Acme Appraisals"));
    type(payee, QStringLiteral("Acme Appraisals  "));
    EXPECT_EQ(payees->Count(), 0);
    type(payee, QStringLiteral("  Best Appraisals "));
    EXPECT_EQ(payee->Text(), "Best Appraisals");
    EXPECT_EQ(payees->PayeeName(QStringLiteral("ztPayTo805")), "Best Appraisals");
    EXPECT_EQ(payees->Count(), 1);
    EXPECT_EQ(p2->MyOldVal(), "Acme Appraisals");
}

// Only the developer's double clicks tell: a column's payee, a payee box's
// capacity and payee, the form's size on a caption.
TEST_F(PayeeEntry, DeveloperDoubleClicksTellThePayee) {
    auto* label = vbctl::findControl(p2, QStringLiteral("Label1"), QStringLiteral("0"));
    const auto clickAll = [&] {
        emit fieldBox("B805")->DblClick();
        emit fieldBox("S805")->DblClick();
        emit payee()->DblClick();
        QTest::mouseDClick(label, Qt::LeftButton);
    };
    hub->setIsExe(true);
    clickAll();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    hub->setIsExe(false);
    clickAll();
    const QStringList shown = prompts();
    ASSERT_EQ(shown.size(), 5) << test::shownBoxes();
    EXPECT_EQ(shown.mid(0, 4), QStringList({"Acme Appraisals", "Acme Appraisals", getRequired(payee(), u"MaxLength").toString(),
                                            "Acme Appraisals"}));
    EXPECT_TRUE(shown[4].startsWith("height: ")) << shown[4].toStdString();
    EXPECT_TRUE(shown[4].contains(" screenres: "));
}

// Enter in a retained box's check box moves on, as in every field.
TEST_F(CommissionEntry, EnterInARetainedCheckBoxMovesOn) {
    type("Commission1 Amount", "600");
    set("L201", "1,000.00");
    QCheckBox* check = retainedCheck(0);
    focus(check);
    ASSERT_EQ(vbctl::activeControl(p2), check);
    QTest::keyClick(check, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(vbctl::activeControl(p2), check);
    EXPECT_EQ(check->checkState(), Qt::Unchecked);
}

}  // namespace
}  // namespace brindle::ledra

#include "frm_hud1_p2_test.moc"
