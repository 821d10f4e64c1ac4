// Page 1 as the user enters it: the HUD-1 / HUD-1A switch, the refinance
// loan amount, the statement dates with the calendar, and what leaving a
// box of frmHud1 carries to the rest of the statement.
#include "ProgramTestSupport.h"

#include "host/commands/CommandWindows.h"
#include "host/windows/frmDatePicker.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayeeAddress.h"
#include "statement/calc/clsPayees.h"
#include "statement/calc/clsProrate.h"
#include "statement/calc/modDates.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/screens/PageOneFollowUps.h"
#include "statement/screens/dlgMortgage.h"
#include "statement/screens/frmHud1.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

// The refused switch compares this prompt whole, so a change to one word of the program's message
// fails those cases.
constexpr char kNewFileOnly[] = "To change to form Hud-1A, you must first start a brand new file";
constexpr char kNotUpdated[] = "Prepaid interest dates (Line 901 in Hud-1 page 2) have not been updated.";

// Shared set-up for the page 1 tests. The helpers work at two levels: put and putEntry write
// straight into the statement and prepare a state, while typeInto and clickBox go through the
// widgets with focus and events, so that the program's own handling of an entry runs. A test that
// used put for the step it examines would skip that handling.
class PageOne : public StatementUse {
protected:
    void SetUp() override {
        StatementUse::SetUp();
        // A fixed day keeps the results independent of the real date: dates typed without a year
        // are completed from this clock, so 123 becomes 12/03/2025 in the date test.
        modDates::setClock([] { return QDate(2025, 3, 9); });
    }
    void TearDown() override {
        // Both hooks outlive the test object, so they are emptied before the base class tears
        // down. The calendar test leaves a modal shower that holds a reference to one of its
        // locals, and that local is already gone here.
        modDates::setClock({});
        commandwindows::setModalShower({});
        StatementUse::TearDown();
    }
    // A new statement with frmHud1 on screen, activated, on its general tab.
    frmHud1* onNewStatement() {
        // Returns null when frmHud1 cannot be selected or has another type, so callers assert the
        // pointer before they use it.
        startUntitled();
        auto* hud1 = qobject_cast<frmHud1*>(select(QStringLiteral("frmHud1")));
        if (!hud1) return nullptr;
        // The form has to be active and its events handled before a test starts, because frmHud1
        // behaves differently until it is activated; the payoff test shows stored payoffs left
        // alone in that state.
        QApplication::setActiveWindow(hud1);
        QApplication::processEvents();
        // Opening the form may touch the flag, and a changed file is refused the HUD-1A switch, so
        // each test starts from an unchanged one.
        hub->setFileChanged(false);
        // Messages from the start-up are dropped, so that later counts of boxes cover only what
        // the test itself caused.
        scriptedUi().clear();
        return hud1;
    }
    // The statement value as the transaction holds it, without a message.
    static QString stored(const QString& field) {
        // The field name is turned into its form, control and index, which lets a test read a line
        // whose form is not the one on screen.
        const auto record = FieldRecord(field);
        return ControlValueOnForm(record->Form, record->ControlName, record->Index);
    }
    // Sets a value by field name without typing or leaving a box. The written result is not
    // checked; a test that depends on the value notices through its later expectations.
    static void put(const QString& field, const QString& value) {
        bool written = false;
        SetFieldValue(field, value, written);
    }
    static void putEntry(const char* form, const char* control, const char* index, const QString& value) {
        bool written = false;
        WriteHostEntry(QString::fromLatin1(form), {}, QString::fromLatin1(control), QString::fromLatin1(index), value,
                       written);
    }
    // The user types into the box and leaves it with Tab.
    static void typeInto(QWidget* box, const QString& keys) {
        // Focus comes first, because the checks on an entry run when a focused box is left, and
        // the previous box must have finished its own leaving.
        focus(box);
        // The whole old text is selected, so the first key replaces it. With empty keys nothing
        // replaces the selection and the Tab only passes through, so this branch cannot empty a
        // box.
        if (auto* zt = qobject_cast<ZtTextControlBase*>(box)) {
            zt->setSelStart(0);
            zt->setSelLength(zt->Text().size());
            QTest::keyClicks(zt->txtTextBox(), keys);
            QTest::keyClick(zt->txtTextBox(), Qt::Key_Tab);
        } else if (auto* date = qobject_cast<MaskEdBox*>(box)) {
            // A date box is emptied with Delete before typing. Empty keys therefore do clear the
            // date, which the tests for an emptied disbursement or proration date rely on.
            date->editBox()->selectAll();
            QTest::keyClick(date->editBox(), Qt::Key_Delete);
            QTest::keyClicks(date->editBox(), keys);
            QTest::keyClick(date->editBox(), Qt::Key_Tab);
        }
        // Work the program puts off until after the box is left is done here, so the caller may
        // check results at once.
        QApplication::processEvents();
    }
    static void clickBox(QCheckBox* box) {
        // Moving the focus first lets the box that had it finish its validation before the click,
        // as with a real mouse. The click toggles the box, so the same call serves for ticking and
        // unticking.
        box->setFocus();
        QApplication::processEvents();
        box->click();
        QApplication::processEvents();
    }
    // Gives null if the form has no MaskEdBox of that name.
    static MaskEdBox* dateBox(QWidget* form, const char* name) {
        return form->findChild<MaskEdBox*>(QString::fromLatin1(name));
    }
    // Comparing the whole list checks the number of messages, their order and their kind in one
    // expectation.
    static QStringList titles() {
        QStringList out;
        for (const UiCall& box : scriptedUi().boxes()) out << box.title;
        return out;
    }
    // Reads the property by its name from whichever box the field has, so one helper serves both
    // seller names and amounts.
    static bool locked(const char* field) {
        return getRequired(fieldBox(field), u"Locked").toBool();
    }
};

// ---- The switch --------------------------------------------------------------------

struct Hud1ASwitchCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // Gives the statement an open file name, which makes it no longer brand new.
    bool opened;
    bool changed;
    // Runs the program as the developer does, which is IsExe set to false.
    bool developer;
    // The expected outcome; the checks below are all derived from it.
    bool accepted;
};

class SwitchToHud1A : public PageOne, public ::testing::WithParamInterface<Hud1ASwitchCase> {};

// A user needs both conditions, no open file and no change, while the developer needs neither. A
// refusal must also put the tick back, since the click has already set it.
TEST_P(SwitchToHud1A, OnlyABrandNewFileOrTheDeveloperMayTurnToHud1A) {
    const Hud1ASwitchCase& c = GetParam();
    frmHud1* hud1 = onNewStatement();
    ASSERT_NE(hud1, nullptr);
    ASSERT_TRUE(hud1->FormActivated());
    QTemporaryDir files;
    // Only the name matters here; the test writes no file at that path.
    if (c.opened) hub->setOpenFile(files.path() + QStringLiteral("/closing.hud"));
    hub->setFileChanged(c.changed);
    hub->setIsExe(!c.developer);

    clickBox(hud1->chkRefi());

    // Every state that belongs to the mode is compared with the same expected value. An accepted
    // case thus proves the full switch, and a refused one proves that nothing was left half
    // turned: seller name open, L1600 locked, tabs and label as in a HUD-1.
    EXPECT_EQ(Module1().Hud1AMode, c.accepted);
    EXPECT_EQ(hud1->chkRefi()->isChecked(), c.accepted);
    EXPECT_EQ(locked("Seller1 Name"), c.accepted);
    EXPECT_EQ(locked("L1600"), !c.accepted);
    // The tabs of a HUD-1 only say so, and cannot be opened.
    EXPECT_EQ(hud1->tabStrip()->tabText(1).startsWith(QLatin1String("For Hud-1 Only")), c.accepted);
    EXPECT_EQ(vbctl::findControl(hud1, QStringLiteral("lblLoanAmountRefi"))->isEnabled(), c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        // The switch itself counts as a change, which is why a user who goes back to HUD-1 cannot
        // tick the box a second time.
        EXPECT_TRUE(hub->FileChanged());
    } else {
        ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
        EXPECT_EQ(scriptedUi().boxes()[0].prompt, kNewFileOnly);
        EXPECT_EQ(scriptedUi().boxes()[0].title, "Hud-1A");
    }
}

// The two middle rows each break one condition alone, so a check that tested only the other would
// be caught. The last row breaks both and is still accepted, which shows that the developer's run
// outweighs them.
INSTANTIATE_TEST_SUITE_P(Files, SwitchToHud1A,
                         ::testing::Values(Hud1ASwitchCase{"NewUnchanged", false, false, false, true},
                                           Hud1ASwitchCase{"NewChanged", false, true, false, false},
                                           Hud1ASwitchCase{"Opened", true, false, false, false},
                                           Hud1ASwitchCase{"DeveloperOpenedChanged", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageOne, Hud1AEmptiesWhatItHasNoPlaceForAndKeepsTheUsersTexts) {
    frmHud1* hud1 = onNewStatement();
    ASSERT_NE(hud1, nullptr);
    // One entry of each group a HUD-1A has no place for.
    const char* const cleared[] = {"Commission2 Retained", "L101", "L112", "L404", "L205", "L219", "L511", "B703",
                                   "S704", "S803", "S905", "B905", "S1008", "S1101", "S1203", "S1307", "S1501"};
    // These all get the same amount, so that a line the switch forgets is reported by its own name
    // in the loop after it.
    for (const char* field : cleared) put(QString::fromLatin1(field), QStringLiteral("100.00"));
    put(QStringLiteral("B1101"), QStringLiteral("400.00"));
    put(QStringLiteral("L202"), QStringLiteral("150,000.00"));
    // The descriptions come in pairs: LD806 holds a standard text that gets a HUD-1A wording and
    // LD807 a text of the user's; LD1303 is blank and gets a default, while LD1304 is filled and
    // must stay.
    put(QStringLiteral("LD806"), QStringLiteral("Mortgage Ins. Application Fee"));
    put(QStringLiteral("LD807"), QStringLiteral("Broker's own fee"));
    put(QStringLiteral("LD1303"), QStringLiteral("  "));
    put(QStringLiteral("LD1304"), QStringLiteral("Permit of the county"));
    putEntry("frmHud1P2B", "chkAddList", "", QStringLiteral("1"));
    put(QStringLiteral("LD1305"), QStringLiteral("Total From Line 1520"));
    put(QStringLiteral("S1305"), QStringLiteral("500.00"));
    // The entries above would otherwise count as changes, and a changed new file is refused
    // HUD-1A.
    hub->setFileChanged(false);

    clickBox(hud1->chkRefi());
    ASSERT_TRUE(Module1().Hud1AMode) << test::shownBoxes();

    // The comparison is made on the amount and not on the text, so the test does not depend on how
    // an emptied line is written.
    for (const char* field : cleared) EXPECT_TRUE(MoneyToCurrency(stored(QString::fromLatin1(field))).isZero()) << field;
    EXPECT_TRUE(MoneyToCurrency(stored(QStringLiteral("L202"))).isZero());
    // 400.00 is B1101 alone, so the 100.00 put on B703 and on B905 is no longer in the total.
    EXPECT_EQ(stored(QStringLiteral("L103")), "400.00");  // the borrower's settlement charges stay
    EXPECT_EQ(stored(QStringLiteral("LD806")), "Mortg. Ins. Applic. Fee");
    EXPECT_EQ(stored(QStringLiteral("LD807")), "Broker's own fee");
    EXPECT_EQ(stored(QStringLiteral("LD1303")), "Architect./engineer. svcs");
    EXPECT_EQ(stored(QStringLiteral("LD1304")), "Permit of the county");
    EXPECT_EQ(ControlValueOnForm(QStringLiteral("frmHud1P2B"), QStringLiteral("chkAddList"), {}), "0");
    EXPECT_EQ(stored(QStringLiteral("LD1305")), "");
    EXPECT_EQ(stored(QStringLiteral("S1305")), "");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// The first Identify Instrument of a new loan, as the user goes through it:
// CALCULATE on the box, a click on "IS a mortgage" (already chosen) and one
// on "Use instrument amount for basis", then OK by a click or by Enter. The
// line is kept as a mortgage, its stamps are computed, and the dialog opens
// on the same answer again. The two option groups stay independent.
struct NewLoan {
    // Also used as the first part of the test's name, so it has to be a field name without spaces.
    const char* field;
    // Must agree with the field: L1600 is open only on a HUD-1A, and L202 is a line a HUD-1A has
    // no place for.
    bool hud1A;
    bool byEnter;
};
// GoogleTest finds this by the argument's type and prints its text for a failed case instead of
// the raw bytes of the struct.
void PrintTo(const NewLoan& c, std::ostream* os) { *os << c.field << (c.byEnter ? " Enter" : " click"); }

class NewLoanIdentification : public PageOne, public ::testing::WithParamInterface<NewLoan> {};

TEST_P(NewLoanIdentification, TheFirstIdentificationKeepsTheLoanAMortgage) {
    const NewLoan& c = GetParam();
    frmHud1* hud1 = onNewStatement();
    ASSERT_NE(hud1, nullptr);
    const QString stateLine = QStringLiteral("frmStamps_Defaults_State tax/stamps -- Line 1203");
    SaveSetting(hub->MyAppTitle(), stateLine, QStringLiteral("ztMortgageRate"), QStringLiteral(".35"));
    SaveSetting(hub->MyAppTitle(), stateLine, QStringLiteral("ztMortgageUnit"), QStringLiteral("100"));
    // L1600 is on the general tab that is already showing and only needs the switch; L202 is
    // reached on the form behind tab 4.
    if (c.hud1A)
        clickBox(hud1->chkRefi());
    else
        clickTab(4);
    // Taken after the switch or the tab click, since the menu triggered below has to belong to the
    // form that holds the loan box.
    StatementForm* form = active();
    ZtTextControlBase* loan = fieldBox(c.field);
    ASSERT_NE(loan, nullptr);
    // The odd cent is deliberate input: it goes past 2,000 full units of 100 and makes the stamps
    // count a started unit as a whole one.
    typeInto(loan, QStringLiteral("200000.01"));
    scriptedUi().clear();

    QStringList seen;
    // One run of CALCULATE on the loan box. With answer true the dialog is clicked through and
    // accepted; with false it is only looked at and cancelled, which shows what the first run left
    // behind.
    const auto identify = [&](bool answer) {
        focus(loan);
        // The program calls this in place of showing the window modally, so the whole conversation
        // with the dialog happens inside the trigger further down. A failed ASSERT leaves only
        // this function, not the test.
        commandwindows::setModalShower([&](QObject* window) {
            auto* d = qobject_cast<dlgMortgage*>(window);
            ASSERT_NE(d, nullptr);
            d->show();
            QApplication::setActiveWindow(d);
            QApplication::processEvents();
            // Noted before anything is clicked, so it records the answer the dialog opens with: IS
            // or NOT, followed by /amount if the first basis option is chosen.
            seen << QStringLiteral("%1%2").arg(d->optMortgage[0]->isChecked() ? "IS" : "NOT",
                                               d->optBasis[0]->isChecked() ? "/amount" : "");
            if (!answer) {
                d->CancelButton->click();
                return;
            }
            for (QRadioButton* option : {d->optMortgage[0], d->optBasis[0]}) {
                // A click on a disabled option would do nothing, so it is passed over; the checks
                // after the loop still demand that both options are chosen.
                if (!option->isEnabled()) continue;
                // The click lands near the left edge, on the round mark. A radio button reacts
                // only on its mark and label, and the middle of a wide one can lie beyond both.
                QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
                QApplication::processEvents();
            }
            EXPECT_TRUE(d->optMortgage[0]->isChecked());
            EXPECT_TRUE(d->optBasis[0]->isChecked());
            // Enter goes to whatever has the focus after the clicks, not to the OK button, so this
            // proves that the key accepts the dialog from there.
            if (c.byEnter)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else
                QTest::mouseClick(d->OKButton, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(d->result(), QDialog::Accepted);
            d->hide();
        });
        trigger(form->menus()->find(QStringLiteral("mnuCalculate")));
        // The function refers to locals of this test and must not answer for a later window.
        commandwindows::setModalShower({});
    };
    identify(true);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(loan->CalculateType(), test::separatorText("mortgage|yes||~"));
    // The line has to be listed among the stamp controls as well, not only marked as a mortgage on
    // its own box.
    EXPECT_TRUE(FieldValue(QStringLiteral("StampControls")).contains(QString::fromLatin1(c.field)));
    // 2,001 units of 100 at .35.
    EXPECT_EQ(FieldValue(QStringLiteral("B1203")), "700.35");
    // Cancelled on purpose: the point is only which options are chosen on opening.
    identify(false);
    // The first entry is what a new loan is offered, the second what was kept from the accepted
    // answer.
    EXPECT_EQ(seen, QStringList({"IS/amount", "IS/amount"}));
}

// Each of the two lines runs once with a click and once with Enter, because the two ways of
// accepting take different paths through the dialog.
INSTANTIATE_TEST_SUITE_P(Lines202And1600, NewLoanIdentification,
                         ::testing::Values(NewLoan{"L202", false, false}, NewLoan{"L202", false, true},
                                           NewLoan{"L1600", true, false}, NewLoan{"L1600", true, true}),
                         [](const ::testing::TestParamInfo<NewLoan>& info) {
                             return std::string(info.param.field) + (info.param.byEnter ? "Enter" : "Click");
                         });

// The developer's rebuild of the field registry ends on a new statement
// that works as File > New leaves one: after a switch to the other page-1
// form its totals are there, and it prints and sets up stamps without an
// error.
TEST_F(PageOne, TheDevelopersRegistryRebuildLeavesAWorkingNewStatement) {
    // Set before the statement is opened, so that the form comes up under the developer's run
    // whose menu entry is looked for below.
    hub->setIsExe(false);
    ASSERT_NE(onNewStatement(), nullptr);
    MenuEntry* rebuild = active()->menus()->find(QStringLiteral("mnuInitializeFormApp"));
    ASSERT_NE(rebuild, nullptr);
    // The registry the rebuild writes is the one the program ships.
    const QString registry = hub->ProgDir() + QStringLiteral("/HudZtControlsCol.sys");
    // Read before the rebuild, which writes to the same file.
    const QByteArray shipped = files::readAll(registry);
    trigger(rebuild);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(files::readAll(registry), shipped);
    // The shipped bytes are put back even if the comparison failed, since EXPECT lets the test go
    // on. Otherwise tests that follow would start from a different registry.
    files::writeAllAtomic(registry, shipped);
    ASSERT_NE(select(QStringLiteral("frmHud1B")), nullptr);
    QApplication::processEvents();
    EXPECT_NE(Module1().HudTotals, nullptr);
    // The windows that the two commands open are just hidden; what counts is that they can be
    // opened without an error box.
    commandwindows::setModalShower([](QObject* window) {
        if (auto* w = qobject_cast<QWidget*>(window)) w->hide();
    });
    trigger(active()->menus()->find(QStringLiteral("mnuFilePrint")));
    trigger(active()->menus()->find(QStringLiteral("mnuSetupDefaults")));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(PageOne, BackToHud1AsksWhenLines1306Or1307HoldAnything) {
    frmHud1* hud1 = onNewStatement();
    ASSERT_NE(hud1, nullptr);
    clickBox(hud1->chkRefi());
    ASSERT_TRUE(Module1().Hud1AMode);
    typeInto(fieldBox("L1600"), QStringLiteral("150000"));
    EXPECT_EQ(stored(QStringLiteral("L1600")), "150,000.00");

    // A credit on line 1306: asked, and Cancel keeps everything.
    put(QStringLiteral("S1306"), QStringLiteral("(50.00)"));
    scriptedUi().clear();
    // The answer has to be waiting before the click, because the message comes up and is answered
    // inside it.
    scriptedUi().queueMsgBox(vbCancel);
    clickBox(hud1->chkRefi());
    ASSERT_EQ(titles(), QStringList({"Hud-1"}));
    EXPECT_EQ(scriptedUi().boxes()[0].prompt,
              "Entries on lines 1306 and 1307 apply only to form Hud-1A.\r\n\r\nChanging to form Hud-1 for a buy/sell "
              "transaction will delete those entries. Proceed?");
    EXPECT_TRUE(Module1().Hud1AMode);
    // The click had already removed the tick; Cancel must set it again, or the box and the mode
    // would disagree.
    EXPECT_TRUE(hud1->chkRefi()->isChecked());
    EXPECT_EQ(stored(QStringLiteral("S1306")), "(50.00)");
    EXPECT_EQ(stored(QStringLiteral("L1600")), "150,000.00");

    // Only a description on line 1307: asked too; OK clears both lines.
    put(QStringLiteral("S1306"), QString());
    put(QStringLiteral("LD1307"), QStringLiteral("Roof repair"));
    scriptedUi().clear();
    scriptedUi().queueMsgBox(vbOK);
    clickBox(hud1->chkRefi());
    EXPECT_EQ(titles(), QStringList({"Hud-1"}));
    EXPECT_FALSE(Module1().Hud1AMode);
    EXPECT_EQ(stored(QStringLiteral("LD1307")), "");
    // The refinance amount goes too, and its box is locked again, since it belongs to the HUD-1A
    // alone.
    EXPECT_EQ(stored(QStringLiteral("L1600")), "");
    EXPECT_TRUE(locked("L1600"));
    EXPECT_FALSE(locked("Seller1 Name"));

    // The switches marked the new file changed: HUD-1A is refused now.
    scriptedUi().clear();
    clickBox(hud1->chkRefi());
    EXPECT_EQ(titles(), QStringList({"Hud-1A"}));
    EXPECT_FALSE(Module1().Hud1AMode);
    EXPECT_FALSE(hud1->chkRefi()->isChecked());
}

TEST_F(PageOne, ASavedHud1AStatementOpensAsHud1AWithoutAWord) {
    frmHud1* hud1 = onNewStatement();
    ASSERT_NE(hud1, nullptr);
    clickBox(hud1->chkRefi());
    typeInto(fieldBox("L1600"), QStringLiteral("150000"));
    // A loan on line 202 that a HUD-1A has no place for: the opening
    // empties it and recomputes the stamps once the form is prepared.
    put(QStringLiteral("L202"), QStringLiteral("90,000.00"));
    QTemporaryDir files;
    // Saved, a new statement (a HUD-1 again), and the file opened again.
    saveNewAndReopen(files.path() + QStringLiteral("/Refinance.hud"));
    // The form is fetched again instead of using hud1, because the statement has been replaced
    // twice by now.
    auto* reopened = qobject_cast<frmHud1*>(active());
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(Module1().Hud1AMode);
    EXPECT_TRUE(reopened->chkRefi()->isChecked());
    EXPECT_TRUE(locked("Seller1 Name"));
    EXPECT_FALSE(locked("L1600"));
    EXPECT_EQ(fieldBox("L1600")->Text(), "150,000.00");
    EXPECT_TRUE(MoneyToCurrency(stored(QStringLiteral("L202"))).isZero());
    // Emptying L202 calls for a new stamp computation. None may be left waiting, and the tidying
    // must not make a freshly opened file count as changed.
    EXPECT_FALSE(reopened->StampsPending());
    EXPECT_FALSE(hub->FileChanged());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// ---- The loan amount -----------------------------------------------------------------

TEST_F(PageOne, TheRefinanceLoanAmountCarriesToLines801And802AndLine901) {
    frmHud1* hud1 = onNewStatement();
    ASSERT_NE(hud1, nullptr);
    clickBox(hud1->chkRefi());
    ASSERT_TRUE(Module1().Hud1AMode);
    typeInto(fieldBox("L1600"), QStringLiteral("100000"));
    // The two fees differ in one respect. 1 percent of 100,000.00 is 1,000.00, so the origination
    // fee agrees with its percentage and will follow the loan; the 950.00 on the discount does not
    // and will be left.
    put(QStringLiteral("Loan Origination Fee"), QStringLiteral("1"));
    put(QStringLiteral("Loan Origination Fee BX"), QStringLiteral("1,000.00"));
    put(QStringLiteral("Loan Discount"), QStringLiteral("1"));
    put(QStringLiteral("Loan Discount Fee BX"), QStringLiteral("950.00"));  // changed by hand
    put(QStringLiteral("New Loan Interest Rate"), QStringLiteral("6"));
    put(QStringLiteral("Daily Interest"), QString());
    // 16 June to 1 July gives the 15 days used for the prepaid interest below.
    putEntry("frmHud1P2C", "medAdvanceInterestDate", "0", QStringLiteral("06162025"));
    putEntry("frmHud1P2C", "medAdvanceInterestDate", "1", QStringLiteral("07012025"));
    scriptedUi().clear();

    // Leaving the box with a new amount sets off the whole chain. The origination fee becomes 1
    // percent of 120,000.00, and the discount that was not its percentage stays and draws the one
    // warning.
    typeInto(fieldBox("L1600"), QStringLiteral("120000"));
    EXPECT_EQ(stored(QStringLiteral("Loan Origination Fee BX")), "1,200.00");
    EXPECT_EQ(stored(QStringLiteral("Loan Origination Fee SX")), "0.00");
    EXPECT_EQ(stored(QStringLiteral("Loan Discount Fee BX")), "950.00");
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Verify Loan Discount (Line 802). ");
    EXPECT_EQ(scriptedUi().boxes()[0].title, "Calulation Warning");
    // 120,000.00 at 6 percent over 365 days is 19.72602..., cut to four decimals because no daily
    // interest was there before.
    EXPECT_EQ(stored(QStringLiteral("Daily Interest")), "19.7260");
    // 15 times 19.7260 is 295.89.
    EXPECT_EQ(stored(QStringLiteral("Prepaid Interest")), "295.89");  // 15 days

    // Paid outside closing on line 801: warned, and line 802 still follows.
    putEntry("frmHud1P2", "ztPOC", "801", QStringLiteral("10.00"));
    // Put back to 1 percent of the present 120,000.00, so that this line follows again and moves
    // to 1,300.00.
    put(QStringLiteral("Loan Discount Fee BX"), QStringLiteral("1,200.00"));
    scriptedUi().clear();
    typeInto(fieldBox("L1600"), QStringLiteral("130000"));
    EXPECT_EQ(titles(), QStringList({"Calulation Warning"}));
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Verify Loan Origination Fee (Line 801). ");
    EXPECT_EQ(stored(QStringLiteral("Loan Origination Fee BX")), "1,200.00");
    EXPECT_EQ(stored(QStringLiteral("Loan Discount Fee BX")), "1,300.00");
    // 130,000.00 at 6 percent is 21.36986... a day, cut down and not rounded to 21.370. The
    // earlier 19.7260 counts as three decimals because its final zero is not counted.
    EXPECT_EQ(stored(QStringLiteral("Daily Interest")), "21.369");  // three decimals, as it showed

    // An unchanged amount recomputes nothing; 100,000,000 is refused.
    put(QStringLiteral("Loan Discount Fee BX"), QStringLiteral("1.00"));
    scriptedUi().clear();
    // Done by hand and not with typeInto, because the box must be left without a single character
    // typed.
    focus(fieldBox("L1600"));
    QTest::keyClick(fieldBox("L1600")->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(stored(QStringLiteral("Loan Discount Fee BX")), "1.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    typeInto(fieldBox("L1600"), QStringLiteral("100000000"));
    EXPECT_EQ(vbctl::activeControl(hud1), fieldBox("L1600"));
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith(QLatin1String("Your number cannot be greater than ")));
    EXPECT_EQ(stored(QStringLiteral("Loan Discount Fee BX")), "1.00");
}

// The daily interest keeps the decimals it showed (1 to 4), else 4, and is
// always cut down: 120,000.00 at 6 % is 19.726027... a day.
TEST_F(PageOne, TheDailyInterestKeepsItsDecimalsAndIsCutDown) {
    ASSERT_NE(onNewStatement(), nullptr);
    put(QStringLiteral("New Loan Interest Rate"), QStringLiteral("6"));
    struct Case {
        const char* loan;
        const char* before;
        const char* after;
    };
    // The decimals of the old value, without trailing zeros, decide the length: 19.73 has two and
    // gives 19.72, where rounding would give 19.73; 27.40 has one and gives 19.7; 20.00 has none
    // and falls back to four. 3,041.67 at 6 percent is .5000005... a day, which shows that no zero
    // is written before the point.
    for (const Case& c : {Case{"120,000.00", "", "19.7260"}, Case{"120,000.00", "19.73", "19.72"},
                          Case{"120,000.00", "27.40", "19.7"}, Case{"120,000.00", "20.00", "19.7260"},
                          Case{"3,041.67", "", ".5000"}}) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        put(QStringLiteral("Daily Interest"), QString::fromLatin1(c.before));
        // Called directly with the old and the new loan amount, so the cases depend on no box and
        // can run on a plain HUD-1.
        FollowNewLoanAmount(QStringLiteral("100,000.00"), QString::fromLatin1(c.loan));
        EXPECT_EQ(stored(QStringLiteral("Daily Interest")), c.after);
    }
}

// ---- The dates -----------------------------------------------------------------------

TEST_F(PageOne, ATypedDateIsCompletedWithThisYearAndChecked) {
    frmHud1* hud1 = onNewStatement();
    ASSERT_NE(hud1, nullptr);
    MaskEdBox* date = dateBox(hud1, "medProrateDate");
    struct Case {
        const char* keys;
        const char* text;
        // True when the box must keep both the focus and the wrong text, with one message.
        bool refused;
    };
    // 123 is read as month 12 and day 3, and 7/4/ gets its leading zeros; both take 2025 from the
    // fixed clock. Month 13 is refused. The empty case comes last and also shows that a refused
    // date can be cleared without another message.
    for (const Case& c : {Case{"123", "12032025", false}, Case{"7/4/", "07042025", false},
                          Case{"13451999", "13451999", true}, Case{"", "", false}}) {
        SCOPED_TRACE(c.keys);
        scriptedUi().clear();
        typeInto(date, QString::fromLatin1(c.keys));
        EXPECT_EQ(date->Text(), c.text);
        // The focus is the sign of a refusal: it stays in the box only then, and moves on with Tab
        // otherwise.
        EXPECT_EQ(vbctl::activeControl(hud1) == date, c.refused);
        if (c.refused) {
            EXPECT_EQ(titles(), QStringList({"Error"}));
            EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Enter a valid date in the following format: mm/dd/yyyy");
        } else {
            EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        }
    }
}

TEST_F(PageOne, TheSettlementDateLeadsTheOtherDates) {
    frmHud1* hud1 = onNewStatement();
    ASSERT_NE(hud1, nullptr);
    MaskEdBox* settle = dateBox(hud1, "medSettleDate");
    MaskEdBox* disburse = dateBox(hud1, "medDisburseDate");
    MaskEdBox* prorate = dateBox(hud1, "medProrateDate");
    ASSERT_EQ(settle->Text(), "");
    // Both other dates are still empty, so the first settlement date fills them.
    typeInto(settle, QStringLiteral("06162025"));
    EXPECT_EQ(disburse->Text(), "06162025");
    EXPECT_EQ(prorate->Text(), "06162025");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    // A disbursement date of its own stays.
    typeInto(disburse, QStringLiteral("06202025"));
    // The old settlement date was 06/16. The disbursement date, now 06/20, differs from it and
    // stays; the proration date still equals it and moves along to 06/17.
    typeInto(settle, QStringLiteral("06172025"));
    EXPECT_EQ(disburse->Text(), "06202025");
    EXPECT_EQ(prorate->Text(), "06172025");
}

// Line 901 starts at the disbursement date while its first date followed
// it; a first date of its own, or one the move would put past the second,
// stays, and the user is told.
TEST_F(PageOne, Line901FollowsTheDisbursementDateOnlyWhenItCan) {
    frmHud1* hud1 = onNewStatement();
    ASSERT_NE(hud1, nullptr);
    MaskEdBox* disburse = dateBox(hud1, "medDisburseDate");
    typeInto(disburse, QStringLiteral("06162025"));
    put(QStringLiteral("Daily Interest"), QStringLiteral("35.6164"));
    putEntry("frmHud1P2C", "medAdvanceInterestDate", "0", QStringLiteral("06162025"));
    putEntry("frmHud1P2C", "medAdvanceInterestDate", "1", QStringLiteral("07012025"));
    const auto from = [] {
        return ControlValueOnForm(QStringLiteral("frmHud1P2C"), QStringLiteral("medAdvanceInterestDate"),
                                  QStringLiteral("0"));
    };
    scriptedUi().clear();

    typeInto(disburse, QStringLiteral("06182025"));
    EXPECT_EQ(from(), "06182025");
    // From 06/18 to 07/01 are 13 days, and 13 times 35.6164 is 463.0132.
    EXPECT_EQ(stored(QStringLiteral("Prepaid Interest")), "463.01");  // 13 days
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    typeInto(disburse, QStringLiteral("07052025"));  // past 07/01: no credit on line 901
    EXPECT_EQ(titles(), QStringList({"Prepaid Interest Dates Not Updated"}));
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, kNotUpdated);
    EXPECT_EQ(from(), "06182025");
    EXPECT_EQ(stored(QStringLiteral("Prepaid Interest")), "463.01");

    scriptedUi().clear();
    typeInto(disburse, QStringLiteral("06192025"));  // 901 no longer starts at the old date
    EXPECT_EQ(titles(), QStringList({"Prepaid Interest Dates Not Updated"}));
    EXPECT_EQ(from(), "06182025");

    scriptedUi().clear();
    // An emptied date gives nothing to compute from and has a message of its own, told apart here
    // by its title.
    typeInto(disburse, QString());
    EXPECT_EQ(titles(), QStringList({"Calculations Not Updated"}));
}

// The stored payoffs are due as of the disbursement date: a new one
// recomputes them, in their order; a form not yet activated leaves them.
TEST_F(PageOne, ANewDisbursementDateRecomputesTheStoredPayoffs) {
    frmHud1* hud1 = onNewStatement();
    ASSERT_NE(hud1, nullptr);
    // Two payoffs, the second without figures, in an order that is not sorted by line. The local
    // name hides the helper, hence this->stored below.
    const QString stored = test::separatorText("L504^95,000.00|10||||03152024|~^#L105^|||||~^#");
    put(QStringLiteral("PayoffInfo"), stored);
    put(QStringLiteral("L504"), QStringLiteral("95,000.00"));
    // The flag is taken away by hand to call the recomputation as it would run on a form that is
    // still loading; it must be given back before the date is typed.
    hud1->setFormActivated(false);
    hud1->RecalculatePayoffs();
    EXPECT_EQ(this->stored(QStringLiteral("L504")), "95,000.00");
    hud1->setFormActivated(true);

    typeInto(dateBox(hud1, "medDisburseDate"), QStringLiteral("03102024"));  // five days early
    // The payoff is 95,000.00 as of 03/15/2024 with 10 a day. Five days earlier takes off 50.00,
    // which gives 94,950.00.
    EXPECT_EQ(this->stored(QStringLiteral("L504")), "94,950.00");
    // The L504 entry gains a 1 in its last place, while the empty L105 entry and the order of the
    // two are unchanged.
    EXPECT_EQ(this->stored(QStringLiteral("PayoffInfo")),
              test::separatorText("L504^95,000.00|10||||03152024|1|~^#L105^|||||~^#"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// The prorations move with the proration date, but not from a first one
// and not to an emptied one.
TEST_F(PageOne, OnlyAProrationDateThatReplacesAnotherMovesTheProrations) {
    frmHud1* hud1 = onNewStatement();
    ASSERT_NE(hud1, nullptr);
    const QString proration = test::separatorText("L106^6/15/2025^12/31/2025^1200^365^657.5342^^");
    putEntry("frmHud1", "ztProrations", "", proration);
    // Writing the entry changes only its text. This call loads that text into the collection,
    // which is what a change of date works on.
    EnsureProrations().StringProrationsToCol();
    MaskEdBox* prorate = dateBox(hud1, "medProrateDate");
    typeInto(prorate, QStringLiteral("06152025"));
    // The text is compared whole, so a shift in either date or in the amount of the proration
    // would show.
    EXPECT_EQ(clsProrate::ProrateControlText(), proration);
    typeInto(prorate, QString());
    EXPECT_EQ(clsProrate::ProrateControlText(), proration);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// The calendar writes the picked day into the focused date box, whose
// validation runs once; the button stays for the next pick.
TEST_F(PageOne, TheCalendarFillsTheFocusedDateBox) {
    frmHud1* hud1 = onNewStatement();
    ASSERT_NE(hud1, nullptr);
    putEntry("frmHud1P2C", "medAdvanceInterestDate", "0", QStringLiteral("06012025"));
    MaskEdBox* disburse = dateBox(hud1, "medDisburseDate");
    // The calendar button appears with the focus in a date box, so this has to come before the
    // button is checked and pressed.
    focus(disburse);
    QPushButton* calendar = hud1->cmdGetDate();
    ASSERT_TRUE(calendar->isVisible());
    int shown = 0;
    commandwindows::setModalShower([&](QObject* window) {
        ++shown;
        auto* picker = qobject_cast<frmDatePicker*>(window);
        ASSERT_NE(picker, nullptr);
        picker->pickDate(QDate(2025, 6, 16));
    });
    // The press keeps the keyboard in the date box (the picture under the
    // button would take it, and the box's leaving hide the button).
    QTest::mousePress(calendar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(vbctl::activeControl(hud1), disburse);
    EXPECT_TRUE(calendar->isVisible());
    QTest::mouseRelease(calendar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(disburse->Text(), "06162025");
    EXPECT_EQ(vbctl::activeControl(hud1), disburse);
    EXPECT_TRUE(calendar->isVisible());
    // Line 901 starts on another day: told once, not again on leaving.
    QTest::keyClick(disburse->editBox(), Qt::Key_Tab);
    QApplication::processEvents();
    // Exactly one title after both the pick and the Tab: leaving the box did not validate the same
    // date again.
    EXPECT_EQ(titles(), QStringList({"Prepaid Interest Dates Not Updated"}));
    // The date box keeps its place in the Tab order: Shift+Tab comes back.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(vbctl::activeControl(hud1), disburse);
    // Another tab's form on screen: the statement holds the picked date.
    ASSERT_EQ(clickTab(4)->objectName(), "frmHud1B");
    EXPECT_EQ(ControlValueOnForm(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), {}), "06162025");
}

// ---- Lines 100 and 400 -----------------------------------------------------------------

TEST_F(PageOne, TheSalesPriceGivesTheBrokersTheirCommissionsAndRefitsTheirDeposits) {
    ASSERT_NE(onNewStatement(), nullptr);
    clickTab(2);
    // The deposit of 2,500.00 limits what the two brokers may keep between them.
    put(QStringLiteral("L201"), QStringLiteral("2,500.00"));
    put(QStringLiteral("Commission1 Percent"), QStringLiteral("1"));
    // Without a percentage, broker 2's commission is the fixed 1,500.00 and not a share of the
    // price.
    put(QStringLiteral("Commission2 Percent"), QString());
    put(QStringLiteral("Commission2 Amount"), QStringLiteral("1,500.00"));
    put(QStringLiteral("Commission1 Retained"), QStringLiteral("1,000.00"));
    put(QStringLiteral("Commission2 Retained"), QStringLiteral("1,000.00"));
    // 1 percent of 200,000 is 2,000.00. Broker 1 may keep all of that out of the deposit of
    // 2,500.00, which leaves 500.00 for broker 2, less than the commission of 1,500.00.
    typeInto(fieldBox("L101"), QStringLiteral("200000"));
    EXPECT_EQ(stored(QStringLiteral("Commission1 Amount")), "2,000.00");
    // Broker 2's kept deposit was emptied before broker 1 took the most it
    // may; broker 2 then gets what is left of the deposit.
    EXPECT_EQ(stored(QStringLiteral("Commission1 Retained")), "2,000.00");
    EXPECT_EQ(stored(QStringLiteral("Commission2 Retained")), "500.00");
    EXPECT_EQ(fieldBox("L401")->Text(), "200,000.00");

    put(QStringLiteral("Commission1 Percent"), QStringLiteral("6"));
    typeInto(fieldBox("L101"), QStringLiteral("200000.01"));
    // 6 percent of 200,000.01 is 12,000.0006, which has to come out in whole cents.
    EXPECT_EQ(stored(QStringLiteral("Commission1 Amount")), "12,000.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(PageOne, APartysAddressUpdatesOnlyItsPayee) {
    ASSERT_NE(onNewStatement(), nullptr);
    clsPayees* payees = HudTotals().FilePayees();
    // The seller has no payee yet: an address line adds none.
    typeInto(fieldBox("Seller Address2"), QStringLiteral("  Suite 4  "));
    EXPECT_EQ(fieldBox("Seller Address2")->Text(), "Suite 4");
    EXPECT_EQ(payees->Count(), 0);
    // A name, unlike an address line, does create the payee. The trailing space is removed both on
    // the way to the box and to the payee.
    typeInto(fieldBox("Lender Name"), QStringLiteral("First Bank "));
    EXPECT_EQ(payees->PayeeName(QStringLiteral("Lender Name")), "First Bank");
    // The lender's address goes into the lender's payee, which keeps its name.
    typeInto(fieldBox("Lender Address1"), QStringLiteral("1 Main St"));
    const PayeePtr lender = payees->PayeeObjectFromZtName(QStringLiteral("Lender Name"));
    ASSERT_NE(lender, nullptr);
    EXPECT_EQ(lender->PayeeName(), "First Bank");
    const std::shared_ptr<clsPayeeAddress> address = payees->AddressLines(*lender);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->Address1(), "1 Main St");
    // Still one: the address found the existing payee and did not add a second.
    EXPECT_EQ(payees->Count(), 1);
}

TEST_F(PageOne, TypingOverAProrationAsksOnce) {
    ASSERT_NE(onNewStatement(), nullptr);
    clickTab(3);
    putEntry("frmHud1", "ztProrations", "",
             test::separatorText("L109^6/15/2025^12/31/2025^1200^365^657.5342^^"));
    // The proration must be in the collection before typing, since it is what makes the program
    // ask.
    EnsureProrations().StringProrationsToCol();
    ZtTextControlBase* l109 = fieldBox("L109");
    put(QStringLiteral("L109"), QStringLiteral("657.53"));

    // Cancel is the mildest answer: the old amount comes back, the focus stays and the proration
    // is kept, so the next steps can ask again.
    scriptedUi().queueMsgBox(vbCancel);
    typeInto(l109, QStringLiteral("700"));
    EXPECT_EQ(titles(), QStringList({"Worksheet In Use"}));
    EXPECT_EQ(l109->Text(), "657.53");
    EXPECT_EQ(vbctl::activeControl(active()), l109);

    // No opens the worksheet; cancelled, it puts the old amount back.
    scriptedUi().clear();
    scriptedUi().queueMsgBox(vbNo);
    QStringList worksheets;
    commandwindows::setModalShower([&](QObject* window) {
        worksheets << window->objectName();
        // Rejecting stands for the user closing the worksheet without an answer.
        qobject_cast<QDialog*>(window)->reject();
    });
    typeInto(l109, QStringLiteral("700"));
    commandwindows::setModalShower({});
    EXPECT_EQ(worksheets, QStringList({"frmProrate"}));
    EXPECT_EQ(l109->Text(), "657.53");
    EXPECT_EQ(vbctl::activeControl(active()), l109);
    EXPECT_TRUE(active()->WorksheetAnswered());

    scriptedUi().clear();
    // Yes gives up the worksheet: the typed amount stands and the proration of this line is gone.
    scriptedUi().queueMsgBox(vbYes);
    typeInto(l109, QStringLiteral("700"));
    EXPECT_EQ(titles(), QStringList({"Worksheet In Use"}));
    EXPECT_EQ(l109->Text(), "700.00");
    // Checked speaks of the line chosen last, so the index has to be set first.
    Prorations()->setIndex(QStringLiteral("L109"));
    EXPECT_FALSE(Prorations()->Checked());

    scriptedUi().clear();
    typeInto(l109, QStringLiteral("710"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(fieldBox("L409")->Text(), "710.00");
}

// The developer's double clicks say which file is open and whose payee an
// amount has; the user's do nothing.
TEST_F(PageOne, DoubleClicksAnswerOnlyTheDeveloper) {
    ASSERT_NE(onNewStatement(), nullptr);
    // The user's run comes first and must stay silent; the developer's run on the same boxes then
    // shows that the signals do arrive.
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        hub->setIsExe(!developer);
        scriptedUi().clear();
        // The signal is sent directly, so the test covers the answer to a double click and not the
        // mouse handling of the box.
        emit fieldBox("Lender Name")->DblClick();
        emit fieldBox("L104")->DblClick();
        if (!developer) {
            EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
            continue;
        }
        ASSERT_EQ(scriptedUi().boxes().size(), 2) << test::shownBoxes();
        EXPECT_EQ(scriptedUi().boxes()[0].prompt, QFileInfo(hub->OpenFile()).fileName());
        EXPECT_EQ(scriptedUi().boxes()[1].prompt, "");  // no payee assigned yet
    }
}

// ---- Links -------------------------------------------------------------------------------

TEST_F(PageOne, ALinkedSellerLineRepeatsTheBorrowersUntilUnlinked) {
    ASSERT_NE(onNewStatement(), nullptr);
    StatementForm* hud1 = clickTab(3);
    auto* link = hud1->findChild<QCheckBox*>(QStringLiteral("chkLink109"));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isVisible());
    ZtTextControlBase* l109 = fieldBox("L109");
    ZtTextControlBase* l409 = fieldBox("L409");
    // The spaces around the text are removed before it is copied, so both lines hold the trimmed
    // form.
    typeInto(fieldBox("LD109"), QStringLiteral(" HOA dues "));
    typeInto(l109, QStringLiteral("1234.5"));
    EXPECT_EQ(fieldBox("LD409")->Text(), "HOA dues");
    EXPECT_EQ(l409->Text(), "1,234.50");
    EXPECT_TRUE(l409->Locked());

    clickBox(link);
    EXPECT_FALSE(link->isChecked());
    EXPECT_FALSE(l409->Locked());
    EXPECT_EQ(l409->Text(), "1,234.50");
    typeInto(l109, QStringLiteral("99"));
    EXPECT_EQ(l409->Text(), "1,234.50");
    EXPECT_TRUE(hub->FileChanged());

    // Linked again: the seller's own proration and both payees go, and the
    // seller line takes the borrower's.
    putEntry("frmHud1", "ztProrations", "",
             test::separatorText("L409^6/15/2025^12/31/2025^1200^365^657.5342^^"));
    EnsureProrations().StringProrationsToCol();
    clickBox(link);
    EXPECT_TRUE(link->isChecked());
    EXPECT_TRUE(l409->Locked());
    EXPECT_EQ(l409->Text(), "99.00");
    Prorations()->setIndex(QStringLiteral("L409"));
    EXPECT_FALSE(Prorations()->Checked());
    EXPECT_EQ(HudTotals().FilePayees()->PayeeName(QStringLiteral("L409")), "");
    EXPECT_EQ(HudTotals().FilePayees()->PayeeName(QStringLiteral("L109")), "");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    // TextLinker copies nothing for a refused entry.
    l109->setText(QStringLiteral("5.00"));
    bool cancel = true;
    qobject_cast<frmHud1*>(hud1)->TextLinker(l109, cancel);
    EXPECT_EQ(l409->Text(), "99.00");
}

TEST_F(PageOne, ACalculatedPayoffOnLine104CannotBeLinked) {
    ASSERT_NE(onNewStatement(), nullptr);
    StatementForm* hud1 = clickTab(2);
    auto* link = hud1->findChild<QCheckBox*>(QStringLiteral("chkLink104"));
    // The lines start out linked, so this first click unlinks and the next one is the attempt to
    // link.
    clickBox(link);
    ASSERT_FALSE(link->isChecked());
    // Set on the box as a property, without running the payoff worksheet. The first part is the
    // base amount, here 1,000.00, and it decides whether the line counts as calculated.
    letRequired(fieldBox("L104"), u"PayoffInfo", test::separatorText("1,000.00|5||||03152025|0|~"));
    scriptedUi().clear();
    clickBox(link);
    EXPECT_FALSE(link->isChecked());
    EXPECT_FALSE(fieldBox("L404")->Locked());
    ASSERT_EQ(titles(), QStringList({"Worksheet In Use"}));
    EXPECT_EQ(scriptedUi().boxes()[0].prompt,
              "This line cannot be linked because the existing payoff value for line 104 was automatically "
              "calculated by this program.\r\n\r\n(If you want to cancel the automatic calculation of this line, "
              "enter zero for the amount of line 104.)");

    // A base amount of 0 links.
    letRequired(fieldBox("L104"), u"PayoffInfo", test::separatorText("0|5||||03152025|0|~"));
    scriptedUi().clear();
    clickBox(link);
    EXPECT_TRUE(link->isChecked());
    EXPECT_TRUE(fieldBox("L404")->Locked());
}

}  // namespace
}  // namespace brindle::ledra
