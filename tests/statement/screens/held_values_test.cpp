// A box's held value (the text it showed when the user entered it, or what
// a worksheet last wrote into it) belongs to that box: entering a box after
// a worksheet, a question or a tab change holds that box's own value, the
// "Worksheet In Use" question comes only for a typed change, and its Cancel
// puts back the box's own value, keeps the focus there and refuses the tab
// change that asked.
#include "ClosingSteps.h"
#include "support/ModalActivation.h"

#include "platform/dispatch/CallByName.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsProrate.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/MoneyText.h"
#include "statement/screens/frmProrate.h"

#include <QLabel>
#include <QTemporaryDir>

namespace brindle::ledra {
namespace {

using test::scriptedUi;
using test::yieldActivation;

// County taxes of 4,000.00 for the year, prorated on line 211 (1/1 to
// 12/15/2026: 3,813.70).
void heldCountyTaxes(QObject* window) {
    auto* prorate = qobject_cast<frmProrate*>(window);
    ASSERT_NE(prorate, nullptr);
    EXPECT_FALSE(test::typeInto(*prorate, prorate->ztBaseAmount, QStringLiteral("4000")));
    prorate->OKButton->click();
}

class HeldValues : public ClosingUse {
protected:
    void SetUp() override {
        ClosingUse::SetUp();
        ASSERT_NO_FATAL_FAILURE(startOnLines100());
        ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
    }
    void TearDown() override {
        scriptedUi().setMsgBoxResponder({});
        ClosingUse::TearDown();
    }
    // The questions answered as a user answers a box on screen.
    void answerOnScreen(int answer) {
        scriptedUi().setMsgBoxResponder([answer](const UiCall&) {
            yieldActivation();
            return answer;
        });
    }
    static QStringList titles() {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.title;
        return out;
    }
    // The user clicks into the box of a field (its page picked first when
    // another page is shown).
    ZtTextControlBase* clickInto(const char* field) {
        ZtTextControlBase* box = fieldBox(field);
        if (!box || !box->isVisible()) box = goTo(QString::fromLatin1(field));
        EXPECT_NE(box, nullptr);
        if (!box) return nullptr;
        QTest::mouseClick(box->txtTextBox(), Qt::LeftButton);
        QApplication::processEvents();
        return box;
    }
    // Keys typed over the whole text of the box that has the focus; the box
    // is not left.
    static void typeOver(ZtTextControlBase* box, const char* keys) {
        box->setSelStart(0);
        box->setSelLength(box->Text().size());
        QTest::keyClicks(box->txtTextBox(), QString::fromLatin1(keys));
        QApplication::processEvents();
    }
    // CALCULATE on the box that has the focus, its worksheet answered.
    void calculateHere(const std::function<void(QObject*)>& answer) {
        test::ModalRecorder worksheet(answer);
        trigger(active()->menus()->find(QStringLiteral("mnuCalculate")));
        EXPECT_EQ(worksheet.shown.size(), 1) << worksheet.shown.join(QLatin1Char(' ')).toStdString();
    }
    static QString label(QWidget* l) { return qobject_cast<QLabel*>(l)->text(); }
    // The cash lines on screen are those the boxes give.
    void expectCashFromBoxes() {
        StatementForm* form = active();
        const QString borrower = label(form->lblL303()), seller = label(form->lblL603());
        HudTotals().RefreshTotals();
        EXPECT_EQ(label(form->lblL303()), borrower);
        EXPECT_EQ(label(form->lblL603()), seller);
    }
};

// Identify Instrument on L202, then a click straight into the payoff line
// L504 and away (by a tab of the same form, of another form, or a menu):
// L504 is left as it stands, without a question.
TEST_F(HeldValues, EnteringABoxAfterIdentifyInstrumentHoldsThatBoxsOwnValue) {
    EXPECT_EQ(typeInto(QStringLiteral("L202"), "200000.01"), "200,000.01");
    calculate(QStringLiteral("L504"), [](QObject* w) { payoffOf(w, "212418.37", "12012026", "41.2877", "3"); });
    const QString payoff = FieldValue(QStringLiteral("L504"));
    ASSERT_FALSE(MoneyToCurrency(payoff).isZero());
    enum class Away { SameFormTab, OtherFormTab, Menu };
    for (Away away : {Away::SameFormTab, Away::OtherFormTab, Away::Menu}) {
        SCOPED_TRACE(static_cast<int>(away));
        ASSERT_NE(clickInto("L202"), nullptr);
        calculateHere(identify);
        ZtTextControlBase* l504 = clickInto("L504");
        ASSERT_NE(l504, nullptr);
        scriptedUi().clear();
        // Whatever the question would be, Cancel.
        scriptedUi().queueMsgBox(vbCancel);
        if (away == Away::Menu) {
            test::ModalRecorder payees;
            trigger(active()->menus()->find(QStringLiteral("mnuPayees")));
        } else {
            clickTab(away == Away::SameFormTab ? 5 : 2);
        }
        EXPECT_EQ(titles(), QStringList()) << test::shownBoxes();
        EXPECT_EQ(FieldValue(QStringLiteral("L504")), payoff);
        EXPECT_EQ(FieldValue(QStringLiteral("L202")), "200,000.01");
        expectCashFromBoxes();
    }
}

// A prorated L211 typed over, then a tab clicked: Cancel puts 211's own
// value back, keeps the page and the focus; leaving afterwards asks nothing
// and never empties the line, whose partner and cash lines agree on screen
// and in the saved file. The same after No and a cancelled worksheet.
TEST_F(HeldValues, CancelOnATabClickKeepsTheLineItsPageAndItsValue) {
    calculate(QStringLiteral("L211"), heldCountyTaxes);
    const QString prorated = FieldValue(QStringLiteral("L211"));
    ASSERT_EQ(prorated, "3,813.70");
    const auto cancelWorksheet = [](QObject* w) {
        if (auto* prorate = qobject_cast<frmProrate*>(w)) prorate->CancelButton->click();
    };
    for (int answer : {vbCancel, vbNo}) {
        SCOPED_TRACE(answer);
        ZtTextControlBase* l211 = clickInto("L211");
        ASSERT_NE(l211, nullptr);
        typeOver(l211, "2000.00");
        scriptedUi().clear();
        answerOnScreen(answer);
        {
            test::ModalRecorder worksheet([&](QObject* w) {
                yieldActivation();
                cancelWorksheet(w);
            });
            clickTab(2);
        }
        EXPECT_EQ(titles(), QStringList{"Worksheet In Use"}) << test::shownBoxes();
        StatementForm* form = active();
        EXPECT_EQ(form->objectName(), "frmHud1B");
        EXPECT_EQ(form->tabStrip()->currentIndex(), 4);
        EXPECT_EQ(l211->Text(), prorated);
        EXPECT_TRUE(l211->isAncestorOf(QApplication::focusWidget()));
        // Left again without typing: no question, to the other form and back.
        scriptedUi().clear();
        answerOnScreen(vbCancel);
        EXPECT_EQ(clickTab(2)->objectName(), "frmHud1");
        EXPECT_EQ(clickTab(5)->objectName(), "frmHud1B");
        EXPECT_EQ(clickTab(4)->tabStrip()->currentIndex(), 3);
        EXPECT_EQ(titles(), QStringList()) << test::shownBoxes();
        EXPECT_EQ(FieldValue(QStringLiteral("L211")), prorated);
        EXPECT_EQ(FieldValue(QStringLiteral("L511")), prorated);
        expectCashFromBoxes();
    }
    scriptedUi().setMsgBoxResponder({});
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/held.hud");
    saveNewAndReopen(path);
    EXPECT_EQ(FieldValue(QStringLiteral("L211")), prorated);
    EXPECT_EQ(FieldValue(QStringLiteral("L511")), prorated);
}

}  // namespace
}  // namespace brindle::ledra
