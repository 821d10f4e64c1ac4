// The field events of the statement boxes: the statement forms' handler
// and the dialogs' on small forms of their kind, typed at as a user types.
#include "FixtureForms.h"
#include "StatementTestSupport.h"

#include "platform/controls/ActiveControl.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/clsControls.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/print/modPrint.h"
#include "support/EditGestures.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

namespace brindle::test {

// A screen with a validation of its own for its ztTextRight boxes, which
// refuses every value and notes the box the form answers as active.
class ScreenWithValidation : public FixtureForm {
    Q_OBJECT

public:
    using FixtureForm::FixtureForm;
    // A QPointer goes null by itself if the box is destroyed before the test looks at it.
    QPointer<QObject> seenActive;
    Q_INVOKABLE void ztTextRight_Validate(int Index, bool& Cancel) {
        Q_UNUSED(Index);
        // Noted during validation, because the answer the test is after is the one given while the
        // focus is changing.
        seenActive = ActiveControl();
        Cancel = true;
    }
};

}  // namespace brindle::test

namespace brindle::ledra {
namespace {

using test::FixtureForm;
using test::scriptedUi;

// Counts the beeps since the last clear of the scripted UI. Tests that do not clear between steps
// therefore expect a running total.
int beeps() {
    int n = 0;
    for (const UiCall& c : scriptedUi().calls())
        if (c.kind == QLatin1String("beep")) ++n;
    return n;
}

// Types the text into the box (its inner edit box) key by key.
void typeInto(QWidget* box, const QString& text) {
    // Both kinds of box wrap an edit widget that takes the keys, so the events must go there.
    // Other widgets get them directly.
    QWidget* to = box;
    if (auto* zt = qobject_cast<ZtTextControlBase*>(box)) to = zt->txtTextBox();
    if (auto* date = qobject_cast<MaskEdBox*>(box)) to = date->editBox();
    for (QChar c : text) {
        // Characters without a case below keep the unknown key and reach the box through the
        // event's text alone.
        int key = Qt::Key_unknown;
        // Qt numbers the digit keys in a row, so 5 gives Key_0 + 5. Its letter keys have the codes
        // of the capitals, which is why letters are raised to upper case.
        if (c.isDigit()) key = Qt::Key_0 + c.digitValue();
        else if (c.isLetter()) key = c.toUpper().unicode();
        else if (c == QLatin1Char('.')) key = Qt::Key_Period;
        else if (c == QLatin1Char('-')) key = Qt::Key_Minus;
        else if (c == QLatin1Char('/')) key = Qt::Key_Slash;
        // One event for each character, so the handler judges every key against the text that the
        // previous one left.
        test::pressKey(to, key, Qt::NoModifier, QString(c));
    }
}

QWidget* inner(ZtTextControlBase* box) { return box->txtTextBox(); }

// Each test builds small forms with boxes of its own and drives them by keys and focus, or calls
// the handler directly where the focus does not matter.
class FieldEventsTest : public test::StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        // The router is a single instance for the whole process, so what it kept from an earlier
        // test must go.
        vbctl::FieldRouter::instance().reset();
        // The clipboard is shared as well; text from another test could otherwise be pasted here.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        // The width source outlives the test that sets it. An empty one is put back so later tests
        // do not measure with a leftover lambda.
        modPrint::setTextWidthSource({});
        // The forms were given a pointer to hub, so they are destroyed before the base fixture is
        // torn down.
        forms.clear();
        StatementTest::TearDown();
    }

    // A shown, active form served by a statement handler (or a dialog's).
    FixtureForm* makeForm(bool dialog = false, const QString& name = QStringLiteral("frmHud1B")) {
        // The two handler classes are unrelated to the conditional operator, so both arms are cast
        // to their common base.
        FieldEventHandler* handler = dialog ? static_cast<FieldEventHandler*>(new clsControls)
                                            : static_cast<FieldEventHandler*>(new clsControlsSpecial);
        // The vector owns the form until TearDown. Pointers handed out stay valid when it grows,
        // since only the unique_ptrs move.
        forms.push_back(std::make_unique<FixtureForm>(name, handler, hub.get()));
        return forms.back().get();
    }
    // The order matters: the focus can be taken only in a shown, active window, and processEvents
    // lets the focus handlers finish before the test looks.
    static void showAndFocus(FixtureForm* form, QWidget* box) {
        form->show();
        QApplication::setActiveWindow(form);
        box->setFocus();
        QApplication::processEvents();
    }
    // Gives the whole control rather than its inner edit box, so it can be compared with what
    // addBox returned.
    static QWidget* focusedControl(FixtureForm* form) { return vbctl::activeControl(form); }

    std::vector<std::unique_ptr<FixtureForm>> forms;
};

TEST_F(FieldEventsTest, AnAmountTypedAndLeftIsFormattedAndMarksTheFile) {
    FixtureForm* form = makeForm();
    auto* amount = form->addBox(true, QStringLiteral("ztTextRight"), 1, QStringLiteral("L201"), 2);
    amount->setText(QStringLiteral(".00"));
    auto* next = form->addBox(false, QStringLiteral("ztText"), 2, QStringLiteral("LD202"), 1, QStringLiteral("20"));
    showAndFocus(form, amount);
    // A zero amount is selected on focus, so typing replaces it.
    EXPECT_EQ(amount->SelLength(), 3);
    typeInto(amount, QStringLiteral("1234.5"));
    // While the box has the focus its text stays as typed; the thousands comma and the second
    // decimal come only on leaving.
    EXPECT_EQ(amount->Text(), QStringLiteral("1234.5"));
    EXPECT_TRUE(hub->FileChanged());
    EXPECT_TRUE(form->Formchanged());

    // Tab makes the box lose the focus, which runs the validation: 1234.5 becomes 1,234.50.
    test::pressKey(inner(amount), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(amount->Text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(focusedControl(form), next);
    // OldVal now goes with the next box, which is empty; the amount's .00 is no longer held.
    EXPECT_EQ(form->handler()->OldVal().toString(), QString());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(FieldEventsTest, AnAmountBeyondTheLimitIsRefusedAndKeepsTheFocus) {
    FixtureForm* form = makeForm();
    auto* amount = form->addBox(true, QStringLiteral("ztTextRight"), 1, QStringLiteral("L101"), 2);
    amount->setText(QStringLiteral("5.00"));
    form->addBox(false, QStringLiteral("ztText"), 2, QStringLiteral("LD102"), 1, QStringLiteral("20"));
    showAndFocus(form, amount);
    // Set directly rather than typed: one thousand million, just above the largest amount
    // accepted.
    amount->setText(QStringLiteral("1000000000"));
    test::pressKey(inner(amount), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(focusedControl(form), amount);
    // The refused box keeps the value it had on entry. Had the returning focus taken the old value
    // anew, 5.00 would be lost and Esc could only bring back the refused number.
    EXPECT_EQ(form->handler()->OldVal().toString(), QStringLiteral("5.00"));
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes().first().prompt.startsWith(QLatin1String("Your number cannot be greater than")));
    // The statement's own writes raised no change handling meanwhile.
    EXPECT_FALSE(form->handler()->NoChangeEvent());

    // The limit holds as far below zero as above it.
    scriptedUi().clear();
    bool cancel = false;
    amount->setText(QStringLiteral("-5000000000"));
    // Called straight on the handler, so only the verdict and the text are tested here and no
    // focus moves.
    static_cast<clsControlsSpecial*>(form->handler())->Validate(amount, cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes().first().prompt.startsWith(QLatin1String("Your number cannot be greater than")));
    scriptedUi().clear();
    // The lowest amount checked that still passes. It comes back with commas and its sign.
    amount->setText(QStringLiteral("-999999999.99"));
    cancel = false;
    static_cast<clsControlsSpecial*>(form->handler())->Validate(amount, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(amount->Text(), QStringLiteral("-999,999,999.99"));
}

TEST_F(FieldEventsTest, KeysMoveBetweenBoxesAndEscRestores) {
    // Both handlers go through the same steps, so the one difference, the Enter key, stands out
    // below.
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "dialog" : "statement form");
        FixtureForm* form = makeForm(dialog);
        auto* first = form->addBox(false, QStringLiteral("ztText"), 1, QStringLiteral("Borrower1 Name"), 1,
                                   QStringLiteral("30"));
        auto* multi = form->addBox(true, QStringLiteral("ztTextRightMulti"), 0, QStringLiteral("Property"), 1,
                                   QStringLiteral("16i"));
        auto* last = form->addBox(false, QStringLiteral("ztText"), 3, QStringLiteral("Lender Name"), 1,
                                  QStringLiteral("30"));
        // Every character measures 100 twips. The multi-line box holds 16 inches, or 23,040 twips,
        // so the 300 of Lot are far from its limit.
        modPrint::setTextWidthSource([](const QString& t) { return 100.0 * t.size(); });
        showAndFocus(form, first);
        typeInto(first, QStringLiteral("Ann"));
        // The box was empty when it got the focus, so Esc takes it back to empty text.
        test::pressKey(inner(first), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        EXPECT_EQ(first->Text(), QString());
        test::pressKey(inner(first), Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(focusedControl(form), multi);
        // Enter: a new line in the statement form's multi-line box; the
        // dialog's moves on.
        typeInto(multi, QStringLiteral("Lot"));
        test::pressKey(inner(multi), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::processEvents();
        if (dialog) {
            EXPECT_EQ(multi->Text(), QStringLiteral("Lot"));
            EXPECT_EQ(focusedControl(form), last);
        } else {
            // A line break in the box's text is a carriage return and a line feed, though only a
            // return was typed.
            EXPECT_EQ(multi->Text(), QStringLiteral("Lot\r\n"));
            EXPECT_EQ(focusedControl(form), multi);
            // Up belongs to the caret in a multi-line box, so it does not move to the box before,
            // as Down did from the single-line one.
            test::pressKey(inner(multi), Qt::Key_Up);
            QApplication::processEvents();
            EXPECT_EQ(focusedControl(form), multi);
        }
        // The form is only deleted in TearDown, so it is hidden to keep it from staying on screen
        // beside the next round's.
        form->hide();
    }
}

TEST_F(FieldEventsTest, CapacityRefusesWithItsMessageAndASelectionLetsTheKeyIn) {
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "dialog" : "statement form");
        // Cleared in each round, or the second handler's single beep would be counted as two.
        scriptedUi().clear();
        FixtureForm* form = makeForm(dialog);
        auto* name = form->addBox(false, QStringLiteral("ztText"), 1, QStringLiteral("Borrower1 Name"), 1,
                                  QStringLiteral("20"));
        // Twenty characters fill the box exactly, so the next key is the first one too many.
        name->setText(QStringLiteral("abcdefghijklmnopqrst"));
        name->setSelStart(20);
        typeInto(name, QStringLiteral("u"));
        EXPECT_EQ(name->Text(), QStringLiteral("abcdefghijklmnopqrst"));
        EXPECT_EQ(beeps(), 1);
        EXPECT_EQ(form->elStatus->Caption(),
                  dialog ? QStringLiteral("The maximum no. of characters for this box has been reached. Delete "
                                          "characters before entering new ones.")
                         : QStringLiteral("The max. length for this box has been reached."));
        name->setSelStart(0);
        // The selected character is replaced, so the length stays at 20. A check of the length
        // alone would refuse this key.
        name->setSelLength(1);
        typeInto(name, QStringLiteral("z"));
        EXPECT_EQ(name->Text(), QStringLiteral("zbcdefghijklmnopqrst"));
    }
}

TEST_F(FieldEventsTest, AnInchCapacityMeasuresTheTextBeforeTheKey) {
    FixtureForm* form = makeForm();
    auto* line = form->addBox(false, QStringLiteral("ztLD"), 803, QStringLiteral("LD803"), 1, QStringLiteral("2.5i"));
    // A fixed width for each character keeps the result independent of the fonts on the machine.
    modPrint::setTextWidthSource([](const QString& t) { return 100.0 * t.size(); });
    line->setText(QString(35, QLatin1Char('a')));
    line->setSelStart(35);
    typeInto(line, QStringLiteral("bc"));
    // 35 characters measure 3,500 twips, below 2.5 inches: the 36th goes in,
    // the 37th finds 3,600 twips and is refused.
    EXPECT_EQ(line->Text(), QString(35, QLatin1Char('a')) + QLatin1Char('b'));
    EXPECT_EQ(beeps(), 1);
}

TEST_F(FieldEventsTest, AmountKeysKeepOnePointAndTheSignInFront) {
    // A box of each handler goes through the same keys; the handlers differ only in the minus
    // typed at the end.
    FixtureForm* statement = makeForm(false);
    FixtureForm* dialog = makeForm(true, QStringLiteral("dlgPayoff"));
    auto* a = statement->addBox(true, QStringLiteral("ztTextRight"), 1, QStringLiteral("L101"), 2);
    auto* b = dialog->addBox(true, QStringLiteral("ztTextRight"), 1, QStringLiteral("Payoff Amount"), 2);
    for (ZtTextControlBase* box : {a, b}) {
        box->setText(QStringLiteral("12.5"));
        box->setSelStart(4);
        // The caret stands at the end of 12.5. The new point goes in there and the old one is
        // taken out, which gives 125. with a single point.
        typeInto(box, QStringLiteral("."));
        EXPECT_EQ(box->Text(), QStringLiteral("125."));
        box->setText(QStringLiteral("250.00"));
        // The minus lands in front of the amount without the caret having been put there.
        typeInto(box, QStringLiteral("-"));
        EXPECT_EQ(box->Text(), QStringLiteral("-250.00"));
        scriptedUi().clear();
        // With the caret before the sign, a digit would give 5-250.00, so the key is refused with
        // a beep.
        box->setSelStart(0);
        typeInto(box, QStringLiteral("5"));
        EXPECT_EQ(box->Text(), QStringLiteral("-250.00"));
        EXPECT_EQ(beeps(), 1);
        box->setSelStart(0);
        // The selection covers all seven characters, the sign among them, so the same key in the
        // same place is now let in.
        box->setSelLength(7);
        typeInto(box, QStringLiteral("5"));
        EXPECT_EQ(box->Text(), QStringLiteral("5"));
        // Leaves both boxes with the same negative amount for the comparison after the loop.
        box->setText(QStringLiteral("-250.00"));
    }
    // "-" before a negative amount: positive in the statement form, the
    // dialog keeps its sign.
    typeInto(a, QStringLiteral("-"));
    typeInto(b, QStringLiteral("-"));
    EXPECT_EQ(a->Text(), QStringLiteral("250.00"));
    EXPECT_EQ(b->Text(), QStringLiteral("-250.00"));
}

TEST_F(FieldEventsTest, ChangesCutAmountsAndMarkOnlyAnActivatedForm) {
    FixtureForm* form = makeForm();
    auto* amount = form->addBox(true, QStringLiteral("ztTextRight"), 1, QStringLiteral("L101"), 2);
    showAndFocus(form, amount);
    // The third decimal is dropped as it is typed, and the caret stays behind the last character
    // kept.
    typeInto(amount, QStringLiteral("12.345"));
    EXPECT_EQ(amount->Text(), QStringLiteral("12.34"));
    EXPECT_EQ(amount->SelStart(), 5);
    // The extra decimals are cut, not rounded: 12.3456 rounded would be 12.35, but 12.34 is
    // expected.
    QGuiApplication::clipboard()->setText(QStringLiteral("12.3456"));
    amount->setText(QString());
    test::pressKey(inner(amount), Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_EQ(amount->Text(), QStringLiteral("12.34"));

    // Three switches decide whether a change marks the file and the form. Only an activated form
    // with both others off is marked.
    struct Case {
        const char* what;
        bool activated;
        bool noChangeEvent;
        bool noFileOrFormChanged;
        bool marks;
    };
    const Case cases[] = {
        {"activated", true, false, false, true},
        {"being filled", false, false, false, false},
        {"NoChangeEvent", true, true, false, false},
        {"NoFileOrFormChanged", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both marks are taken down in each round, since one left from the round before would pass
        // for a new one.
        hub->setFileChanged(false);
        form->setFormchanged(false);
        form->setFormActivated(c.activated);
        form->handler()->setNoChangeEvent(c.noChangeEvent);
        form->handler()->setNoFileOrFormChanged(c.noFileOrFormChanged);
        // One more character makes sure that the text really changes, so a missing mark is due to
        // the switches and not to a missing event.
        amount->setText(amount->Text() + QLatin1Char('1'));
        EXPECT_EQ(hub->FileChanged(), c.marks);
        EXPECT_EQ(form->Formchanged(), c.marks);
        // The handler has to leave the switch as it found it, also when it was already up.
        EXPECT_EQ(form->handler()->NoChangeEvent(), c.noChangeEvent);
    }
}

TEST_F(FieldEventsTest, NoChangeEventIsPutBackWhenAHandlerFails) {
    FixtureForm* form = makeForm();
    auto* amount = form->addBox(true, QStringLiteral("ztTextRight"), 1, QStringLiteral("L101"), 2);
    // Without the host the handler cannot mark the file.
    form->handler()->setMySubs(nullptr);
    amount->setText(QStringLiteral("1"));
    // The handler failed part-way, yet the switch is down again. Left up, it would silence the
    // change handling from then on.
    EXPECT_FALSE(form->handler()->NoChangeEvent());
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes().first().prompt.contains(QLatin1String("[ChangeEvent]")));

    scriptedUi().clear();
    // Both starting values are tried, because always setting the switch to false on the way out
    // would pass for one of them only.
    for (const bool before : {false, true}) {
        form->handler()->setNoChangeEvent(before);
        // Differs from the box's text, so the validation sees a changed value.
        form->handler()->setOldVal(QStringLiteral("0"));
        bool cancel = false;
        static_cast<clsControlsSpecial*>(form->handler())->Validate(amount, cancel);
        EXPECT_EQ(form->handler()->NoChangeEvent(), before);
    }
    // One message from each round. With no host set, both validations end in the error message.
    ASSERT_EQ(scriptedUi().boxes().size(), 2);
    EXPECT_EQ(scriptedUi().boxes().first().prompt,
              QStringLiteral("The program has detected a possible error in the field you were editing [Valid]. Please "
                             "try again. If the problem persists, please reinstall this program."));
}

TEST_F(FieldEventsTest, TheClipboardIsLeftAloneAndAmountsPasteOnlyNumbers) {
    FixtureForm* form = makeForm();
    auto* amount = form->addBox(true, QStringLiteral("ztTextRight"), 1, QStringLiteral("L101"), 2);
    auto* rate = form->addBox(true, QStringLiteral("ztTextRight"), 2, QStringLiteral("Daily Interest"), 5,
                              QStringLiteral("9"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("John Smith"));
    showAndFocus(form, amount);
    // The focus goes from one amount box to the other, and the user's clipboard must come through
    // that unchanged.
    rate->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(clipboard->text(), QStringLiteral("John Smith"));

    // Ctrl+V: a number goes in whole; anything else beeps.
    test::pressKey(inner(amount), Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    // The text is not a number, so nothing goes in, not even a part of it, and one beep tells the
    // user.
    EXPECT_EQ(amount->Text(), QString());
    EXPECT_EQ(beeps(), 1);
    clipboard->setText(QStringLiteral("1,250.00"));
    test::pressKey(inner(amount), Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_EQ(amount->Text(), QStringLiteral("1,250.00"));
    // Shift+Insert is a paste too.
    clipboard->setText(QStringLiteral("abc"));
    test::pressKey(inner(rate), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(rate->Text(), QString());
    // The count is not cleared in between: one beep for John Smith and one for abc.
    EXPECT_EQ(beeps(), 2);

    // Ctrl+C and Ctrl+X of a selection, without a beep.
    scriptedUi().clear();
    amount->setSelStart(0);
    // The first five characters are 1,250, comma included; the copy takes them as shown.
    amount->setSelLength(5);
    test::pressKey(inner(amount), Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("1,250"));
    EXPECT_EQ(amount->Text(), QStringLiteral("1,250.00"));
    // From position 5 the three characters are .00, so the cut leaves 1,250 in the box.
    amount->setSelStart(5);
    amount->setSelLength(3);
    test::pressKey(inner(amount), Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    EXPECT_EQ(clipboard->text(), QStringLiteral(".00"));
    EXPECT_EQ(amount->Text(), QStringLiteral("1,250"));
    // The key events carry control characters as their text. They must not be refused as typed
    // characters, which would have beeped.
    EXPECT_EQ(beeps(), 0);
}

TEST_F(FieldEventsTest, PastedAndDroppedTextIsRefusedLikeTypedText) {
    FixtureForm* form = makeForm();
    auto* name = form->addBox(false, QStringLiteral("ztText"), 1, QStringLiteral("Borrower1 Name"), 1,
                              QStringLiteral("20"));
    showAndFocus(form, name);
    // The sign in the middle is refused with a beep, while the digits on both sides go in.
    typeInto(name, QStringLiteral("1\u00A42"));
    EXPECT_EQ(name->Text(), QStringLiteral("12"));
    EXPECT_EQ(beeps(), 1);

    // The context menu's Paste.
    name->setText(QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("1\u00A42"));
    QWidget* box = inner(name);
    // The menu puts text in without a key event for each character, so this way in needs the same
    // refusal as typing.
    test::pasteFromContextMenu(box);
    EXPECT_EQ(name->Text(), QStringLiteral("12"));
    EXPECT_EQ(beeps(), 2);

    // A drop.
    name->setText(QString());
    test::dropText(box, QStringLiteral("1\u00A42"));
    // Only the refused character is left out; the rest of the dropped text stays.
    EXPECT_EQ(name->Text(), QStringLiteral("12"));
    EXPECT_EQ(beeps(), 3);

    // A paste that would overfill the box leaves out what does not fit.
    name->setText(QStringLiteral("abcdefghijklmnopq"));
    // Seventeen of twenty characters are taken, so r, s and t fit and u, v and w do not.
    name->setSelStart(17);
    QGuiApplication::clipboard()->setText(QStringLiteral("rstuvw"));
    test::pressKey(box, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_EQ(name->Text(), QStringLiteral("abcdefghijklmnopqrst"));
    // One beep for the whole paste, although three characters were left out.
    EXPECT_EQ(beeps(), 4);
}

TEST_F(FieldEventsTest, FocusEnablesTheMenusTheBoxOffers) {
    // The first group of members sets up the form and the box; the last two say which menus the
    // focus must enable.
    struct Case {
        const char* what;
        const char* form;
        bool hud1a;
        const char* ztName;
        const char* calculateType;
        const char* prorateBox;
        const char* payoffInfo;
        const char* payeeInfo;
        bool locked;
        bool calculate;
        bool payees;
    };
    // Calculate needs a calculate type, a prorate box or payoff info, and on frmHud1 payoff info
    // counts only in HUD-1A mode. Payees is for a box with a payee of its own, not one that names
    // another field; Settlement Agent is left out even so. Locking closes Calculate, but a party's
    // address keeps Payees.
    const Case cases[] = {
        {"plain box", "frmHud1B", false, "LD202", "", "", "", "", false, false, false},
        {"calculated", "frmHud1B", false, "L202", "  Stamps ", "", "", "", false, true, false},
        {"prorated", "frmHud1", false, "L106", "", "1", "", "", false, true, false},
        {"payoff on frmHud1, HUD-1", "frmHud1", false, "L104", "", "", "Payoff", "", false, false, false},
        {"payoff on frmHud1, HUD-1A", "frmHud1", true, "L104", "", "", "Payoff", "", false, true, false},
        {"payoff elsewhere", "frmHud1B", false, "L204", "", "", "Payoff", "", false, true, false},
        {"locked", "frmHud1B", false, "L202", "Stamps", "", "", "Lender Name", true, false, false},
        {"payee", "frmHud1P2", false, "B801", "", "", "", "Lender Name", false, false, false},
        {"own payee", "frmHud1P2", false, "B803", "", "", "", "True", false, false, true},
        {"settlement agent", "frmHud1", false, "Settlement Agent", "", "", "", "True", false, false, false},
        {"party address, locked", "frmHud1", false, "Seller Address2", "", "", "", "", true, false, true},
        {"lender", "frmHud1", false, "Lender Name", "", "", "", "", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in every round because it is shared state, and before the focus event that reads it.
        Module1().Hud1AMode = c.hud1a;
        FixtureForm* form = makeForm(false, QString::fromLatin1(c.form));
        auto* box = form->addBox(true, QStringLiteral("ztTextRight"), 1, QString::fromLatin1(c.ztName), 2);
        box->setCalculateType(QString::fromLatin1(c.calculateType));
        box->setProrateBox(QString::fromLatin1(c.prorateBox));
        box->setPayoffInfo(QString::fromLatin1(c.payoffInfo));
        box->setPayeeInfo(QString::fromLatin1(c.payeeInfo));
        box->setLocked(c.locked);
        // The handler is called directly, so the form need not be shown and a locked box can be
        // tested like the rest.
        form->handler()->GotFocus(box);
        EXPECT_EQ(form->menus->find(QStringLiteral("mnuCalculate"))->Enabled(), c.calculate);
        EXPECT_EQ(form->menus->find(QStringLiteral("mnuPayees"))->Enabled(), c.payees);
        form->handler()->LostFocus(box);
        // Leaving turns both menus off, whatever the box had offered, so they cannot act on a box
        // that is no longer active.
        EXPECT_FALSE(form->menus->find(QStringLiteral("mnuCalculate"))->Enabled());
        EXPECT_FALSE(form->menus->find(QStringLiteral("mnuPayees"))->Enabled());
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(FieldEventsTest, FocusTakesTheOldValueHelpAndTheOneShotSwitch) {
    FixtureForm* form = makeForm();
    auto* box = form->addBox(false, QStringLiteral("ztText"), 1, QStringLiteral("Borrower1 Name"), 1,
                             QStringLiteral("30"));
    box->setToolTips(QStringLiteral("Name of the first borrower"));
    box->setText(QStringLiteral("Ann"));
    // The cast holds because makeForm gives a statement handler unless a dialog is asked for.
    auto* handler = static_cast<clsControlsSpecial*>(form->handler());
    handler->GotFocus(box);
    EXPECT_EQ(handler->OldVal().toString(), QStringLiteral("Ann"));
    EXPECT_EQ(box->toolTip(), QStringLiteral("Name of the first borrower"));
    EXPECT_EQ(form->elStatus->Caption(), QStringLiteral("Name of the first borrower"));
    box->setText(QStringLiteral("Bob"));
    // The switch skips one focus event: the old value stays Ann though the box says Bob, and the
    // call itself lowers the switch. The next focus takes Bob.
    handler->setNoGotFocus(true);
    handler->GotFocus(box);
    EXPECT_EQ(handler->OldVal().toString(), QStringLiteral("Ann"));
    EXPECT_FALSE(handler->NoGotFocus());
    handler->GotFocus(box);
    EXPECT_EQ(handler->OldVal().toString(), QStringLiteral("Bob"));

    // A control without field properties gets neither menus nor a message.
    auto* plain = new QLineEdit(form);
    plain->setObjectName(QStringLiteral("txtPlain"));
    handler->GotFocus(plain);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    // The dialogs' handler knows no such case.
    FixtureForm* dialog = makeForm(true, QStringLiteral("dlgPayees"));
    auto* other = new QLineEdit(dialog);
    dialog->handler()->GotFocus(other);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes().first().prompt.contains(QLatin1String("[gf ztControls]")));
}

TEST_F(FieldEventsTest, ADialogCollectsItsBoxesByFieldName) {
    FixtureForm* dialog = makeForm(true, QStringLiteral("dlgPayoff"));
    auto add = [&](const QString& ztName) { return dialog->addBox(false, QStringLiteral("ztText"), -1, ztName); };
    auto* unnamedA = add(QString());
    auto* payoff = add(QStringLiteral("Payoff Amount"));
    // A name of blanks only counts as no name, so this box gets a made-up one as well.
    auto* unnamedB = add(QStringLiteral("  "));
    // Differs from the earlier name only in case, which is enough to make it a duplicate.
    add(QStringLiteral("payoff amount"));
    add(QStringLiteral("Late Charge"));
    // The dialog is given to its handler once its boxes stand.
    dialog->handler()->setMyForm(dialog);

    // Every control counts in the names given, boxes or not.
    const QList<QWidget*> controls = vbctl::formControls(dialog);
    EXPECT_EQ(unnamedA->ztName().toString(),
              QStringLiteral("ztTextNothing") + QString::number(controls.indexOf(unnamedA) + 1));
    EXPECT_EQ(unnamedB->ztName().toString(),
              QStringLiteral("ztTextNothing") + QString::number(controls.indexOf(unnamedB) + 1));
    // The position in the name is what keeps two unnamed boxes apart in the collection.
    EXPECT_NE(unnamedA->ztName(), unnamedB->ztName());
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes().first().prompt, QStringLiteral("ztName already exists: payoff amount"));
    EXPECT_EQ(scriptedUi().boxes().first().title, QStringLiteral("Error ztControl"));
    EXPECT_EQ(scriptedUi().boxes().first().style, 0);

    scriptedUi().clear();
    // The name still leads to the first box that had it; the duplicate did not take its place.
    EXPECT_EQ(ZtControlObject(QStringLiteral("Payoff Amount"), dialog), payoff);
    EXPECT_EQ(ZtControlObject(unnamedB->ztName().toString(), dialog), unnamedB);
    // The boxes after the duplicate cannot be reached by name.
    EXPECT_EQ(ZtControlObject(QStringLiteral("Late Charge"), dialog), nullptr);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes().first().title, QStringLiteral("ztControlObject Error"));
}

TEST_F(FieldEventsTest, DateBoxesCompleteTheMonthAndDayAndShowTheCalendar) {
    FixtureForm* form = makeForm(false, QStringLiteral("frmHud1"));
    MaskEdBox* settle = form->addDateBox(QStringLiteral("medSettleDate"));
    settle->setToolTipText(QStringLiteral("Settlement Date"));
    auto* other = form->addBox(false, QStringLiteral("ztText"), 1, QStringLiteral("File Number"), 1,
                               QStringLiteral("20"));
    showAndFocus(form, settle);
    EXPECT_TRUE(form->calendar->isVisible());
    // Under the box, or beside it where a box lies under it: it covers no
    // other box.
    const QRect calendar = form->calendar->geometry();
    // QRect::bottom is the last row inside the box, so the first free row is one below it. The
    // same holds for right in the next line.
    const bool under = calendar.top() == settle->geometry().bottom() + 1 && calendar.left() == settle->geometry().left();
    const bool beside = calendar.left() == settle->geometry().right() + 1 && calendar.top() == settle->geometry().top();
    EXPECT_TRUE(under || beside);
    EXPECT_FALSE(calendar.intersects(other->geometry()));
    EXPECT_EQ(form->TextBoxGetsDate(), settle);
    EXPECT_EQ(form->elStatus->Caption(), QStringLiteral("Settlement Date"));

    // The slash ends the month, so a single digit is filled up with a zero: 1 becomes 01. The day
    // works the same way.
    typeInto(settle, QStringLiteral("1/"));
    EXPECT_EQ(settle->Text(), QStringLiteral("01"));
    typeInto(settle, QStringLiteral("5/"));
    // Text holds the digits without the date's separators, so month and day take four characters
    // and the caret stands at 4.
    EXPECT_EQ(settle->Text(), QStringLiteral("0105"));
    EXPECT_EQ(settle->SelStart(), 4);
    // The date was empty on entry, so Esc clears the completed digits too.
    test::pressKey(settle->editBox(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(settle->Text(), QString());

    // Leaving hides the calendar unless it is being pressed.
    form->setCmdGetDateMouseDown(true);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(form->calendar->isVisible());
    form->setCmdGetDateMouseDown(false);
    // The focus has already left, so it must return to the date box before it can leave once more
    // with the flag down.
    settle->setFocus();
    QApplication::processEvents();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(form->calendar->isVisible());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(FieldEventsTest, AScreensOwnValidationSeesTheRefusedBoxAsActive) {
    // Built here and not by makeForm, which makes only plain fixture forms without a validation of
    // their own.
    auto form = std::make_unique<test::ScreenWithValidation>(QStringLiteral("frmHud1B"), new clsControlsSpecial,
                                                              hub.get());
    auto* amount = form->addBox(true, QStringLiteral("ztTextRight"), 1, QStringLiteral("L201"), 2);
    auto* next = form->addBox(false, QStringLiteral("ztText"), 2, QStringLiteral("LD202"), 1, QStringLiteral("20"));
    showAndFocus(form.get(), amount);
    // The move to the next box triggers the validation of the one being left, which refuses.
    next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form->seenActive, amount);
    // The refusal has brought the focus back to the amount.
    EXPECT_EQ(focusedControl(form.get()), amount);
    // Outside the router's events the active control is the focused one.
    EXPECT_EQ(form->ActiveControl(), amount);
}

TEST_F(FieldEventsTest, ADateBoxMarksTheFormOnceItIsActivated) {
    FixtureForm* form = makeForm(false, QStringLiteral("frmHud1"));
    MaskEdBox* settle = form->addDateBox(QStringLiteral("medSettleDate"));
    form->setFormActivated(false);
    // A change while the form is still being filled, which must not count as the user's.
    settle->setText(QStringLiteral("0115"));
    EXPECT_FALSE(hub->FileChanged());
    EXPECT_FALSE(form->Formchanged());
    form->setFormActivated(true);
    // The full date differs from the text before it, so there is a change to mark now that the
    // form is activated.
    settle->setText(QStringLiteral("01152024"));
    EXPECT_TRUE(hub->FileChanged());
    EXPECT_TRUE(form->Formchanged());
}

TEST_F(FieldEventsTest, TheDisbursementDateFollowsOnlyWhileItHeldTheOldSettlementDate) {
    FixtureForm* form = makeForm(false, QStringLiteral("frmHud1"));
    MaskEdBox* settle = form->addDateBox(QStringLiteral("medSettleDate"));
    MaskEdBox* disburse = form->addDateBox(QStringLiteral("medDisburseDate"));
    FieldEventHandler* handler = form->handler();
    // Set by hand in place of a focus event: the settlement date was January 15 before it was
    // changed to January 20.
    handler->setOldVal(QStringLiteral("01152024"));
    settle->setText(QStringLiteral("01202024"));
    disburse->setText(QStringLiteral("01152024"));
    // The disbursement date equals the old settlement date, so it is taken to have followed it and
    // moves to January 20 as well.
    handler->TransferIfSameValue(settle, disburse);
    EXPECT_EQ(disburse->Text(), QStringLiteral("01202024"));
    // January 17 matches neither the old nor the new settlement date: it was chosen separately and
    // must not be overwritten.
    disburse->setText(QStringLiteral("01172024"));
    handler->TransferIfSameValue(settle, disburse);
    EXPECT_EQ(disburse->Text(), QStringLiteral("01172024"));
}

}  // namespace
}  // namespace brindle::ledra

#include "field_events_test.moc"

#include "moc_FixtureForms.cpp"
