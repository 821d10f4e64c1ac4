// The sales commission: the worksheet's summary and its check, line 703,
// the retained-deposit boxes and the most a broker may retain.
#include "statement/calc/Commission.h"

#include "CalcTestSupport.h"
#include "platform/controls/VbControls.h"
#include "statement/shell/StatementForm.h"
#include "statement/screens/StatementForms.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;
using test::vbErrorOf;

const QString kCommissionMessage = QStringLiteral("A error occured in computing the commission.");

class StatementCommission : public test::StatementFieldsTest {
protected:
    void SetUp() override {
        StatementFieldsTest::SetUp();
        scriptedUi().clear();
    }
    void TearDown() override {
        hub->setPubActiveForm(nullptr);
        delete onScreen;
        StatementFieldsTest::TearDown();
    }
    void brokers(const char* price, const char* percent1, const char* amount1, const char* percent2,
                 const char* amount2) {
        storeField(QStringLiteral("L101"), QString::fromUtf8(price));
        storeField(QStringLiteral("Commission1 Percent"), QString::fromUtf8(percent1));
        storeField(QStringLiteral("Commission1 Amount"), QString::fromUtf8(amount1));
        storeField(QStringLiteral("Commission2 Percent"), QString::fromUtf8(percent2));
        storeField(QStringLiteral("Commission2 Amount"), QString::fromUtf8(amount2));
    }
    int messages() const {
        int n = 0;
        for (const UiCall& box : scriptedUi().boxes()) n += box.prompt == kCommissionMessage ? 1 : 0;
        return n;
    }
    // The commission screen on screen with its two retained-deposit boxes,
    // both checked and enabled.
    void showCommissionScreen() {
        onScreen = newStatementForm(StatementFormId::Hud1P2);
        hub->AddToMyForms(QStringLiteral("frmHud1P2"), statementFormTag(StatementFormId::Hud1P2), onScreen, true,
                          QString());
        hub->setPubActiveForm(onScreen);
        for (int index : {0, 1})
            retained[index] = qobject_cast<QCheckBox*>(
                vbctl::findControl(onScreen, QStringLiteral("chkRetainedCommission"), QString::number(index)));
        // The screen shows what the statement holds.
        for (const char* name : {"L101", "Commission1 Percent", "Commission1 Amount", "Commission2 Percent",
                                 "Commission2 Amount"}) {
            bool written = false;
            SetFieldValue(QString::fromLatin1(name), storedField(QString::fromLatin1(name)), written);
        }
        // A deposit to keep: a box ticked without one unticks itself.
        bool deposit = false;
        SetFieldValue(QStringLiteral("L201"), QStringLiteral("10,000.00"), deposit);
        for (QCheckBox* box : retained) box->setChecked(true);
    }

    QWidget* onScreen = nullptr;
    QCheckBox* retained[2] = {};
};

TEST(StatementPercentCharge, OneExactProductRoundedToCents) {
    EXPECT_EQ(PercentCharge(Currency::parse(u"120,100.50"), QStringLiteral("3")), Currency::parse(u"3,603.02"));
    EXPECT_EQ(PercentCharge(Currency::parse(u"123,456.78"), QStringLiteral("3.25")), Currency::parse(u"4,012.35"));
    EXPECT_EQ(PercentCharge(Currency::parse(u"200,000"), QStringLiteral("3.5")), Currency::parse(u"7,000"));
    EXPECT_EQ(PercentCharge(Currency::parse(u"200,000"), QString()), Currency());
}

TEST_F(StatementCommission, TheSummaryAndItsCheck) {
    const struct {
        const char* why;
        const char *price, *percent1, *amount1, *percent2, *amount2;
        const char *commissionPrice, *totalPercent, *total;
        int message;
    } cases[] = {
        {"two brokers", "200,000.00", "3.5", "7,000.00", "2.5", "5,000.00", "200,000.00", "6", "12,000.00", 0},
        // 7,407.4068 exactly: each amount was rounded to the cent.
        {"amounts rounded to cents", "123,456.78", "3", "3,703.70", "3", "3,703.70", "123,456.78", "6", "7,407.40", 0},
        {"half a cent per broker", "200,000.00", "3", "6,000.01", "3", "6,000.00", "200,000.00", "6", "12,000.01", 0},
        {"more than half a cent per broker", "200,000.00", "3", "6,000.02", "3", "6,000.00", "200,000.00", "6",
         "12,000.02", 1},
        {"an amount that is not the percent", "200,000.00", "3", "6,500.00", "", "", "200,000.00", "3", "6,500.00",
         1},
        {"an amount typed without a percent", "", "", "5,000.00", "", "", "", "", "", 0},
        {"broker 1's amount without its percent", "200,000.00", "", "5,000.00", "2.5", "5,000.00", "", "", "", 0},
        {"broker 2's amount without its percent", "200,000.00", "2.5", "5,000.00", " ", "5,000.00", "", "", "", 0},
        {"percents adding up to 0", "200,000.00", "3", "6,000.00", "-3", "", "", "", "", 0},
        {"a price of 0", "0.00", "3", "6,000.00", "2", "4,000.00", "", "", "", 0},
        {"a price that shows as 0", ".004", "3", "6,000.00", "2", "4,000.00", "", "", "", 0},
        {"a plain total percent", "100,000.00", "3.25", "3,250.00", "3", "3,000.00", "100,000.00", "6.25",
         "6,250.00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        scriptedUi().clear();
        storeField(QStringLiteral("Commission Price"), QStringLiteral("stale"));
        brokers(c.price, c.percent1, c.amount1, c.percent2, c.amount2);
        ComputeCommission();
        EXPECT_EQ(storedField(QStringLiteral("Commission Price")), c.commissionPrice);
        EXPECT_EQ(storedField(QStringLiteral("Commission Total Percent")), c.totalPercent);
        EXPECT_EQ(storedField(QStringLiteral("Commission Total")), c.total);
        EXPECT_EQ(messages(), c.message);
        EXPECT_EQ(scriptedUi().boxes().size(), c.message);
    }
}

TEST_F(StatementCommission, RetainedDepositBoxesFollowTheirBrokersAmount) {
    // No form on screen: the boxes are only stored unchecked.
    brokers("200,000.00", "3", "6,000.00", "", "");
    store("frmHud1P2", "chkRetainedCommission", "0", "1");
    store("frmHud1P2", "chkRetainedCommission", "1", "1");
    ComputeCommission();
    EXPECT_EQ(stored("frmHud1P2chkRetainedCommission0"), "1");
    EXPECT_EQ(stored("frmHud1P2chkRetainedCommission1"), "0");

    // On the commission screen the boxes are enabled or disabled as well.
    showCommissionScreen();
    ComputeCommission();
    EXPECT_TRUE(retained[0]->isEnabled());
    EXPECT_TRUE(retained[0]->isChecked());
    EXPECT_FALSE(retained[1]->isEnabled());
    EXPECT_FALSE(retained[1]->isChecked());

    // Amounts of 0: line 703 empties and both boxes are disabled, stored unchecked.
    bool written = false;
    SetFieldValue(QStringLiteral("Commission1 Amount"), QString(), written);
    SetFieldValue(QStringLiteral("Commission1 Percent"), QString(), written);
    UpdateLine703();
    ComputeCommission();
    EXPECT_EQ(FieldValue(QStringLiteral("S703")), "");
    EXPECT_EQ(FieldValue(QStringLiteral("B703")), "");
    EXPECT_FALSE(retained[0]->isEnabled());
    EXPECT_FALSE(retained[0]->isChecked());
    EXPECT_EQ(stored("frmHud1P2chkRetainedCommission0"), "0");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(StatementCommission, Line703GoesToTheSellerUnlessTheBuyerHoldsIt) {
    const struct {
        const char* why;
        const char *amount1, *amount2, *buyer, *seller;
        const char *buyerAfter, *sellerAfter;
    } cases[] = {
        {"both columns empty", "7,000.00", "5,000.00", "", "", "", "12,000.00"},
        {"the buyer's column holds it", "4,500.00", "5,000.00", "9,000.00", "", "9,500.00", ""},
        {"the seller's column holds an amount", "4,500.00", "5,000.00", "9,000.00", "1.00", "", "9,500.00"},
        {"the seller's column holds 0", "4,500.00", "5,000.00", "9,000.00", ".00", "9,500.00", ""},
        {"a total of 0", "", ".00", "9,000.00", "1.00", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        storeField(QStringLiteral("Commission1 Amount"), QString::fromUtf8(c.amount1));
        storeField(QStringLiteral("Commission2 Amount"), QString::fromUtf8(c.amount2));
        storeField(QStringLiteral("B703"), QString::fromUtf8(c.buyer));
        storeField(QStringLiteral("S703"), QString::fromUtf8(c.seller));
        UpdateLine703();
        EXPECT_EQ(storedField(QStringLiteral("B703")), c.buyerAfter);
        EXPECT_EQ(storedField(QStringLiteral("S703")), c.sellerAfter);
    }
}

TEST_F(StatementCommission, TheMostABrokerMayRetain) {
    const struct {
        qint16 broker;
        const char *deposit, *own, *otherRetained, *limit;
    } cases[] = {
        {0, "10,000.00", "6,000.00", "5,000.00", "5,000.00"},
        {0, "10,000.00", "6,000.00", "12,000.00", "0"},
        {1, "10,000.00", "3,000.00", "2,000.00", "3,000.00"},
        {1, "10,000.00", "4,000.00", "6,000.00", "4,000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.broker);
        storeField(QStringLiteral("L201"), QString::fromUtf8(c.deposit));
        storeField(c.broker == 0 ? QStringLiteral("Commission1 Amount") : QStringLiteral("Commission2 Amount"),
            QString::fromUtf8(c.own));
        storeField(c.broker == 0 ? QStringLiteral("Commission2 Retained") : QStringLiteral("Commission1 Retained"),
            QString::fromUtf8(c.otherRetained));
        Currency deposit, own, other;
        EXPECT_EQ(MaxRetainedCommission(c.broker, deposit, own, other), Currency::parse(QString::fromUtf8(c.limit)));
        EXPECT_EQ(deposit, Currency::parse(QString::fromUtf8(c.deposit)));
        EXPECT_EQ(own, Currency::parse(QString::fromUtf8(c.own)));
        EXPECT_EQ(other, Currency::parse(QString::fromUtf8(c.otherRetained)));
    }
    Currency deposit, own, other;
    EXPECT_EQ(vbErrorOf([&] { MaxRetainedCommission(2, deposit, own, other); }), 5);
}

}  // namespace
}  // namespace brindle::ledra
