// A box's held value (the text it showed when the user entered it, or what
// a worksheet last wrote into it) belongs to that box: entering a box after
// a worksheet, a question or a tab change holds that box's own value, the
// "Worksheet In Use" question comes only for a typed change, and its Cancel
// puts back the box's own value, keeps the focus there and refuses the tab
// change that asked.
#include "ClosingSteps.h"
#include "support/ModalActivation.h"

#include "platform/dispatch/CallByName.h"
#include "statement/calc/Payoff.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsProrate.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/MoneyText.h"
#include "statement/screens/frmProrate.h"
#include "statement/setup/dlgChooseCurrentFileOrUntitledChanges.h"
#include "statement/setup/frmSetup.h"
#include "support/FileBytes.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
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

// File > New with a sale: L101 250,000.01 (the deed), L202 200,000.01 (the
// mortgage), L203 1,000.00; the cursor in a box of lines 1202 to 1205, and
// Tools > Setup Stamps/Taxes puts Florida's rates into the open statement,
// writing that box: line 1203's "Deed $" takes 1,750.70 (.70 a 100.00 on
// 2,501 units), its seller's column the same, line 1204 the intangible tax.
class FocusedBoxWritten : public HeldValues {
protected:
    void SetUp() override {
        HeldValues::SetUp();
        test::installStampRates(hub->ProgDir());
        for (const QString& type : StampsWorksheet::LineCalculateTypes())
            dropSettings(QStringLiteral("frmStamps_Defaults_") + type);
        active()->toolbar()->button(QStringLiteral("New"))->action()->trigger();
        QApplication::processEvents();
        ASSERT_EQ(typeInto(QStringLiteral("L101"), "250000.01"), "250,000.01");
        ASSERT_EQ(typeInto(QStringLiteral("L202"), "200000.01"), "200,000.01");
        ASSERT_EQ(typeInto(QStringLiteral("L203"), "1000"), "1,000.00");
    }
    // Tools > Setup Stamps/Taxes: Florida's rates saved in the open
    // statement, the cursor left where it was.
    void setupFloridaInFile() {
        scriptedUi().clear();
        test::ModalRecorder setup([](QObject* w) {
            if (auto* d = qobject_cast<dlgChooseCurrentFileOrUntitledChanges*>(w)) d->OKButton->click();
            if (auto* s = qobject_cast<frmSetup*>(w)) {
                s->show();
                const QList<QListWidgetItem*> florida =
                    s->lstState->findItems(QStringLiteral("Florida"), Qt::MatchExactly);
                if (florida.size() == 1) {
                    s->lstState->setCurrentItem(florida.first());
                    s->OKButton->click();
                }
                s->hide();
            }
        });
        trigger(active()->menus()->find(QStringLiteral("mnuSetupDefaults")));
        // The window manager gives the statement its activation back.
        QApplication::setActiveWindow(active()->window());
        QApplication::processEvents();
        ASSERT_EQ(setup.shown, QStringList({"dlgChooseCurrentFileOrUntitledChanges", "frmSetup"}));
    }
    // Florida saved in the current file with the cursor in the field's box.
    void floridaFrom(const char* field) {
        name = QString::fromLatin1(field);
        box = clickInto(field);
        ASSERT_NE(box, nullptr);
        const QString before = box->Text();
        ASSERT_NO_FATAL_FAILURE(setupFloridaInFile());
        written = box->Text();
        ASSERT_NE(written, before);
        ASSERT_EQ(FieldValue(QStringLiteral("State Stamps Deed")), "1,750.70");
        ASSERT_EQ(FieldValue(QStringLiteral("S1203")), "1,750.70");
        ASSERT_TRUE(box->isAncestorOf(QApplication::focusWidget()));
        sellersCharges = FieldValue(QStringLiteral("L502"));
        buyersCharges = FieldValue(QStringLiteral("L103"));
        scriptedUi().clear();
    }
    // The box, line 1203's columns and the settlement charges agree on
    // screen and in the file saved from the tool bar, which holds what the
    // box shows.
    void expectAgreement(const QString& boxText, const QString& deed, const QString& seller1203) {
        EXPECT_EQ(box->Text(), boxText);
        EXPECT_EQ(FieldValue(QStringLiteral("State Stamps Deed")), deed);
        EXPECT_EQ(FieldValue(QStringLiteral("S1203")), seller1203);
        EXPECT_EQ(MoneyToCurrency(FieldValue(QStringLiteral("L502"))) - MoneyToCurrency(sellersCharges),
                  MoneyToCurrency(seller1203) - MoneyToCurrency(QStringLiteral("1,750.70")));
        expectCashFromBoxes();
        scriptedUi().setMsgBoxResponder({});
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/stamps.hud");
        scriptedUi().queueSaveFile({true, path, 1});
        active()->toolbar()->button(QStringLiteral("Save"))->action()->trigger();
        QApplication::processEvents();
        const QString saved = QString::fromLatin1(test::readBytes(path));
        const QChar sep(0x00A4);
        const auto record = [&](const QString& field, const QString& value) {
            const std::shared_ptr<clsField> r = FieldRecord(field);
            const QString line = r->Form + sep + r->ControlName + sep + r->Index + sep + value + sep;
            EXPECT_TRUE(saved.contains(line)) << line.toStdString();
        };
        record(name, boxText);
        record(QStringLiteral("State Stamps Deed"), deed);
        record(QStringLiteral("S1203"), seller1203);
    }
    QString name;
    ZtTextControlBase* box = nullptr;
    QString written, sellersCharges, buyersCharges;
};

// What the setup wrote into the focused box is no typed change: leaving the
// box by Tab, or CALCULATE with its worksheet cancelled, asks nothing and
// keeps the figure (a question would have been cancelled).
class SetupsFigureLeft : public FocusedBoxWritten,
                         public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(SetupsFigureLeft, AsksNothingAndKeepsTheFigure) {
    const auto [field, calculate] = GetParam();
    ASSERT_NO_FATAL_FAILURE(floridaFrom(field));
    answerOnScreen(vbCancel);
    {
        test::ModalRecorder worksheet([](QObject* w) {
            yieldActivation();
            if (auto* stamps = qobject_cast<frmStamps*>(w)) stamps->CancelButton->click();
        });
        if (calculate) {
            trigger(active()->menus()->find(QStringLiteral("mnuCalculate")));
            EXPECT_EQ(worksheet.shown, QStringList{"frmStamps"});
        } else {
            QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(worksheet.shown, QStringList());
        }
    }
    EXPECT_EQ(titles(), QStringList()) << test::shownBoxes();
    EXPECT_EQ(FieldValue(QStringLiteral("L103")), buyersCharges);
    expectAgreement(written, QStringLiteral("1,750.70"), QStringLiteral("1,750.70"));
}

INSTANTIATE_TEST_SUITE_P(ByTabOrCalculate, SetupsFigureLeft,
                         ::testing::Combine(::testing::Values("State Stamps Deed", "S1203", "B1204"),
                                            ::testing::Bool()));

// A prorated L211 typed over with 0 and, the cursor still there, Tools >
// Setup Stamps/Taxes (which refreshes the totals with the 0 the box shows);
// then another figure typed, CALCULATE, "Worksheet In Use" answered Cancel
// and Tab: the prorated figure is back and the totals are those it gives.
TEST_F(FocusedBoxWritten, CancelAfterATotalsRefreshGivesTheTotalsBack) {
    calculate(QStringLiteral("L211"), heldCountyTaxes);
    ASSERT_EQ(FieldValue(QStringLiteral("L211")), "3,813.70");
    ZtTextControlBase* l211 = clickInto("L211");
    ASSERT_NE(l211, nullptr);
    typeOver(l211, "0");
    ASSERT_NO_FATAL_FAILURE(setupFloridaInFile());
    ASSERT_TRUE(l211->isAncestorOf(QApplication::focusWidget()));
    typeOver(l211, "2000.00");
    answerOnScreen(vbCancel);
    {
        test::ModalRecorder worksheet;
        trigger(active()->menus()->find(QStringLiteral("mnuCalculate")));
        EXPECT_EQ(worksheet.shown, QStringList());
    }
    EXPECT_EQ(titles(), QStringList{"Worksheet In Use"}) << test::shownBoxes();
    QTest::keyClick(l211->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(FieldValue(QStringLiteral("L211")), "3,813.70");
    EXPECT_EQ(FieldValue(QStringLiteral("L511")), "3,813.70");
    EXPECT_EQ(HudTotals().L220Text(), "204,813.71");
    expectCashFromBoxes();
}

// Line 901 from the per-diem worksheet (6.5 % on 200,000.01 for the 17 days
// to 01/01/2027), another daily interest typed and, the cursor still there,
// "901: Enter dates (auto)" clicked, which recomputes the line from the daily
// interest box: the typed figure is questioned first, and Cancel leaves the
// daily interest, line 901 and the totals as the accepted rate gave them.
TEST_F(HeldValues, TheDatesButtonAfterATypedDailyInterestAsksFirstAndCancelKeepsLine901) {
    ASSERT_EQ(typeInto(QStringLiteral("L202"), "200000.01"), "200,000.01");
    ASSERT_NO_FATAL_FAILURE(prepaidInterestAt("6.5"));
    const QString daily = QString::fromLatin1(fieldname::DailyInterest);
    const QString prepaid = QString::fromLatin1(fieldname::PrepaidInterest);
    ASSERT_EQ(FieldValue(daily), "35.6164");
    ASSERT_EQ(FieldValue(prepaid), "605.48");
    const QString borrowersCharges = FieldValue(QStringLiteral("L103"));
    ZtTextControlBase* perDay = clickInto(fieldname::DailyInterest);
    ASSERT_NE(perDay, nullptr);
    typeOver(perDay, "50");
    scriptedUi().clear();
    answerOnScreen(vbCancel);
    auto* dates = active()->findChild<QPushButton*>(QStringLiteral("cmdPrepaidInterestDates"));
    ASSERT_NE(dates, nullptr);
    QTest::mouseClick(dates, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(titles(), QStringList{"Worksheet In Use"}) << test::shownBoxes();
    EXPECT_TRUE(perDay->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(perDay->Text(), "35.6164");
    EXPECT_EQ(FieldValue(prepaid), "605.48");
    EXPECT_EQ(FieldValue(QStringLiteral("L103")), borrowersCharges);
    expectCashFromBoxes();
}

// Line 1203's "Deed $" typed over (1,000) after the setup and left: whatever
// the answer to "Worksheet In Use", the box, its columns and the seller's
// charges agree on screen and in the file, and leaving the box again asks
// nothing.
enum class Answer { Yes, NoThenOk, NoThenEscape, Cancel };

class SetupsFigureTypedOver : public FocusedBoxWritten, public ::testing::WithParamInterface<Answer> {};

TEST_P(SetupsFigureTypedOver, EveryAnswerLeavesTheLineInAgreement) {
    const Answer answer = GetParam();
    ASSERT_NO_FATAL_FAILURE(floridaFrom("State Stamps Deed"));
    typeOver(box, "1000");
    answerOnScreen(answer == Answer::Yes ? vbYes : answer == Answer::Cancel ? vbCancel : vbNo);
    {
        test::ModalRecorder worksheet([answer](QObject* w) {
            yieldActivation();
            auto* stamps = qobject_cast<frmStamps*>(w);
            ASSERT_NE(stamps, nullptr);
            if (answer == Answer::NoThenOk)
                stamps->OKButton->click();
            else
                QTest::keyClick(stamps, Qt::Key_Escape);
        });
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(worksheet.shown.size(), answer == Answer::NoThenOk || answer == Answer::NoThenEscape ? 1u : 0u);
    }
    EXPECT_EQ(titles(), QStringList{"Worksheet In Use"}) << test::shownBoxes();
    const QString kept = answer == Answer::Yes ? QStringLiteral("1,000.00") : QStringLiteral("1,750.70");
    EXPECT_EQ(box->Text(), kept);
    // Left again, by Tab where the focus stayed and after a click back into
    // the box: nothing more is asked.
    scriptedUi().clear();
    answerOnScreen(vbCancel);
    if (box->isAncestorOf(QApplication::focusWidget())) {
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    ASSERT_NE(clickInto("State Stamps Deed"), nullptr);
    QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(titles(), QStringList()) << test::shownBoxes();
    expectAgreement(kept, kept, kept);
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, SetupsFigureTypedOver,
                         ::testing::Values(Answer::Yes, Answer::NoThenOk, Answer::NoThenEscape, Answer::Cancel));

// The settlement agent set up for new files with the cursor in the agent's
// box of a brand-new statement: the box shows the name, leaving it asks and
// changes nothing, and the statement stays unchanged.
TEST_F(ClosingUse, TheAgentSetUpIntoItsFocusedBoxIsNoTypedChange) {
    startOnLines100();
    auto* agent = goTo(QStringLiteral("Settlement Agent"));
    ASSERT_NE(agent, nullptr);
    QTest::mouseClick(agent->txtTextBox(), Qt::LeftButton);
    QApplication::processEvents();
    hub->setFileChanged(false);
    {
        test::ModalRecorder setup([](QObject* w) {
            if (auto* s = qobject_cast<frmSetup*>(w)) {
                s->show();
                vbctl::setValueText(s->ztText[0], QStringLiteral("Coastal Title Co"));
                s->OKButton->click();
                s->hide();
            }
        });
        trigger(active()->menus()->find(QStringLiteral("mnuSetupSettlementAgent")));
    }
    QApplication::setActiveWindow(active()->window());
    QApplication::processEvents();
    ASSERT_EQ(agent->Text(), "Coastal Title Co");
    ASSERT_TRUE(agent->isAncestorOf(QApplication::focusWidget()));
    ASSERT_FALSE(hub->FileChanged());
    scriptedUi().clear();
    scriptedUi().setMsgBoxResponder([](const UiCall&) { return vbCancel; });
    QTest::keyClick(agent->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    scriptedUi().setMsgBoxResponder({});
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(FieldValue(QStringLiteral("Settlement Agent")), "Coastal Title Co");
    EXPECT_EQ(PayeeNameOf(QStringLiteral("Settlement Agent")), "Coastal Title Co");
    EXPECT_FALSE(hub->FileChanged());
}

// Tab or Shift+Tab into an amount box selects its figure, so that what is
// typed replaces it, whatever window wrote the figures before: the setup of
// stamps and taxes or line 1203's worksheet.
enum class Writer { SetupWindow, StampsWorksheet };

void PrintTo(Writer w, std::ostream* os) { *os << (w == Writer::SetupWindow ? "SetupWindow" : "StampsWorksheet"); }

class TabSelectsTheFigure : public FocusedBoxWritten, public ::testing::WithParamInterface<Writer> {};

TEST_P(TabSelectsTheFigure, AFigureTypedReplacesIt) {
    if (GetParam() == Writer::SetupWindow) {
        ASSERT_NO_FATAL_FAILURE(floridaFrom("State Stamps Deed"));
    } else {
        calculate(QStringLiteral("State Stamps Deed"), [](QObject* w) { stampRates(w, ".70", "100", ".35", "100"); });
        box = fieldBox("State Stamps Deed");
        ASSERT_EQ(box->Text(), "1,750.70");
    }
    ASSERT_TRUE(box->isAncestorOf(QApplication::focusWidget()));
    ZtTextControlBase* mortgage = fieldBox("State Stamps Mortgage");
    ASSERT_EQ(mortgage->Text(), "700.35");
    scriptedUi().clear();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(mortgage->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    EXPECT_EQ(mortgage->Text(), "5");
    // Escape gives the figure back; Shift+Tab to the deed's box selects its.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(mortgage->Text(), "700.35");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(box->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
    EXPECT_EQ(box->Text(), "6");
    EXPECT_EQ(titles(), QStringList()) << test::shownBoxes();
}

INSTANTIATE_TEST_SUITE_P(AfterEachWriter, TabSelectsTheFigure,
                         ::testing::Values(Writer::SetupWindow, Writer::StampsWorksheet));

// Line 901's interest per day typed and left by Tab: the figure of the box
// Tab leads to is replaced by what is typed next.
TEST_F(HeldValues, TabAfterThePerDayRateSelectsTheNextFigure) {
    ASSERT_EQ(typeInto(QStringLiteral("L202"), "200000.01"), "200,000.01");
    ASSERT_EQ(typeInto(QString::fromLatin1(fieldname::PrepaidInterest), "100"), "100.00");
    ZtTextControlBase* perDay = goTo(QString::fromLatin1(fieldname::DailyInterest));
    ASSERT_NE(perDay, nullptr);
    QTest::mouseClick(perDay->txtTextBox(), Qt::LeftButton);
    typeOver(perDay, "45.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    auto* next = qobject_cast<ZtTextControlBase*>(QApplication::focusWidget()->parentWidget());
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, perDay);
    const QString before = next->Text();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    EXPECT_EQ(next->Text(), "5") << "held " << before.toStdString() << " in " << next->objectName().toStdString();
}


// A figure too large typed in front of a line a worksheet fed (Home, the
// digits, Tab), with "Worksheet In Use" answered Yes should it ask: the
// refusal is the only answer, and the line, the worksheet behind it, its
// partner and the cash lines stay as they were, also while the refusal
// stands. CALCULATE shows the worksheet's figures, a later proration date
// re-prorates the line, and the file saved and opened again gives the line
// and its worksheet back.
struct FedLine {
    const char* field;
    QString refusal;
    // The line filled by its worksheet, CALCULATE on it.
    std::function<void()> fill;
    // The figure of the worksheet behind the line, as the statement keeps it.
    std::function<QString()> kept;
    // The figure the worksheet shows on CALCULATE (then cancelled).
    std::function<QString(QObject*)> shown;
};

QString payoffBase(const char* field) {
    QWidget* form = nullptr;
    QWidget* box = FieldControl(QString::fromLatin1(field), form);
    return box ? clsPayoffInfo(getRequired(box, u"PayoffInfo").toString()).BaseAmount() : QStringLiteral("<no box>");
}

QString prorationBase(const char* field) {
    clsProrate* prorations = Prorations();
    if (!prorations) return QStringLiteral("<none>");
    prorations->setIndex(QString::fromLatin1(field));
    return prorations->Checked() ? prorations->CurrentProration().BaseAmount.toString() : QString();
}

QString shownPayoff(QObject* window) {
    auto* payoff = qobject_cast<dlgPayoff*>(window);
    if (!payoff) return QStringLiteral("<not the payoff worksheet>");
    const QString basis = vbctl::valueText(payoff->ztBasis);
    payoff->CancelButton->click();
    return basis;
}

QString shownProration(QObject* window) {
    auto* prorate = qobject_cast<frmProrate*>(window);
    if (!prorate) return QStringLiteral("<not the proration worksheet>");
    const QString base = vbctl::valueText(prorate->ztBaseAmount);
    prorate->CancelButton->click();
    return base;
}

TEST_F(HeldValues, ARefusedFigureLeavesTheLineAndItsWorksheetAsTheyWere) {
    QStringList kept;
    const QString refused = QStringLiteral("Your number cannot be greater than 999,999,999.99");
    const FedLine lines[] = {
        {"L504", refused,
         [this] {
             calculate(QStringLiteral("L504"), [](QObject* w) { payoffOf(w, "148000", "12012026", "14.80", "0"); });
         },
         [] { return payoffBase("L504"); }, shownPayoff},
        {"L211", refused, [this] { calculate(QStringLiteral("L211"), heldCountyTaxes); },
         [] { return prorationBase("L211"); }, shownProration},
        {"L106", refused,
         [this] {
             calculate(QStringLiteral("L106"), [](QObject* w) {
                 auto* prorate = qobject_cast<frmProrate*>(w);
                 ASSERT_NE(prorate, nullptr);
                 EXPECT_FALSE(test::typeInto(*prorate, prorate->ztBaseAmount, QStringLiteral("1200")));
                 prorate->OKButton->click();
             });
         },
         [] { return prorationBase("L106"); }, shownProration},
        {"B1501", QStringLiteral("Your number cannot be greater than 9,999,999.99"),
         [this] {
             calculate(QStringLiteral("B1501"), [](QObject* w) { payoffOf(w, "64000", "12012026", "6.40", "0"); });
         },
         [] { return payoffBase("B1501"); }, shownPayoff},
    };
    for (const FedLine& line : lines) {
        SCOPED_TRACE(line.field);
        const QString field = QString::fromLatin1(line.field);
        ASSERT_NO_FATAL_FAILURE(line.fill());
        const QString value = FieldValue(field);
        kept << line.kept();
        ASSERT_FALSE(MoneyToCurrency(value).isZero()) << value.toStdString();
        ASSERT_FALSE(kept.last().isEmpty());
        ZtTextControlBase* box = clickInto(line.field);
        ASSERT_NE(box, nullptr);
        StatementForm* form = active();
        const QString borrowersCash = label(form->lblL303()), sellersCash = label(form->lblL603());

        // What the program shows while the refusal stands.
        QString keptAtRefusal, borrowersCashAtRefusal, sellersCashAtRefusal;
        scriptedUi().clear();
        scriptedUi().setMsgBoxResponder([&](const UiCall& call) {
            if (call.title == QLatin1String("Worksheet In Use")) return int(vbYes);
            keptAtRefusal = line.kept();
            borrowersCashAtRefusal = label(form->lblL303());
            sellersCashAtRefusal = label(form->lblL603());
            return int(vbOK);
        });
        QTest::keyClick(box->txtTextBox(), Qt::Key_Home);
        QTest::keyClicks(box->txtTextBox(), QStringLiteral("99999999"));
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        scriptedUi().setMsgBoxResponder({});
        ASSERT_FALSE(scriptedUi().boxes().isEmpty());
        EXPECT_EQ(scriptedUi().boxes().last().prompt, line.refusal) << test::shownBoxes();
        EXPECT_FALSE(titles().contains(QStringLiteral("Worksheet In Use"))) << test::shownBoxes();
        EXPECT_EQ(keptAtRefusal, kept.last());
        EXPECT_EQ(borrowersCashAtRefusal, borrowersCash);
        EXPECT_EQ(sellersCashAtRefusal, sellersCash);
        EXPECT_EQ(box->Text(), value);
        EXPECT_TRUE(box->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(line.kept(), kept.last());
        EXPECT_EQ(label(form->lblL303()), borrowersCash);
        EXPECT_EQ(label(form->lblL603()), sellersCash);

        // Left again, nothing asks; CALCULATE shows the worksheet's figure.
        scriptedUi().clear();
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        EXPECT_EQ(FieldValue(field), value);
        ASSERT_NE(clickInto(line.field), nullptr);
        QString shown;
        calculateHere([&](QObject* w) { shown = line.shown(w); });
        EXPECT_EQ(MoneyToCurrency(shown), MoneyToCurrency(kept.last())) << shown.toStdString();
        EXPECT_EQ(FieldValue(field), value);
    }

    // A later proration date re-prorates the lines whose figure was refused.
    const QString l211 = FieldValue(QStringLiteral("L211"));
    ASSERT_NO_FATAL_FAILURE(typeGeneralDate("medProrateDate", "12012026"));
    EXPECT_NE(FieldValue(QStringLiteral("L211")), l211);
    EXPECT_EQ(FieldValue(QStringLiteral("L511")), FieldValue(QStringLiteral("L211")));

    QStringList values;
    for (const FedLine& line : lines) values << FieldValue(QString::fromLatin1(line.field));
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(saveNewAndReopen(dir.path() + QStringLiteral("/refused.hud")));
    for (qsizetype i = 0; i < values.size(); ++i) {
        const FedLine& line = lines[i];
        SCOPED_TRACE(line.field);
        EXPECT_EQ(FieldValue(QString::fromLatin1(line.field)), values[i]);
        ASSERT_NE(clickInto(line.field), nullptr);
        QString shown;
        calculateHere([&](QObject* w) { shown = line.shown(w); });
        EXPECT_EQ(MoneyToCurrency(shown), MoneyToCurrency(kept[i])) << shown.toStdString();
    }
}

}  // namespace
}  // namespace brindle::ledra
