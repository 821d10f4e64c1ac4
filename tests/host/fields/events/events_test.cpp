/*
 * Calls the field-event hub behind MyFormSubs() much as a form's handlers would, and checks the
 * field text, cancel flag, status line and changed marks it leaves. The hub outlives a single
 * test, so the fixture lends it a fake main window and resets its state around each one. The held
 * old value ties the calls together: MyGotFocus stores the field's text, validation compares with
 * it or puts it back, and MyLostFocus replaces it with a placeholder. Most tests call the hub
 * directly, while one lets a real focus change run the form's own validation handler.
 */
#include "FieldTestForms.h"
#include "controls/ztTextControl.h"
#include "host/hub/FormSubs.h"
#include "host/fields/FieldCapacity.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "support/TestEnv.h"

#include <QApplication>

using namespace brindle;
using namespace brindle::fieldstest;

namespace {

// The hub is given a pointer to the fixture's main window, so it must be set before a test uses
// the status line and cleared before the fixture is destroyed.
class EventsTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MyFormSubs().setFMainForm(&main);
        MyFormSubs().setFileChanged(false);
        // The placeholder means that no field has been entered, so a validation finds no held text
        // to compare with or restore.
        MyFormSubs().setOldVal(MyFormSubs().OldValRandomString());
    }
    // TearDown runs before the members are destroyed, so the hub lets go of the main window while
    // it still exists.
    void TearDown() override {
        MyFormSubs().setFMainForm(nullptr);
        MyFormSubs().setFileChanged(false);
    }
    // The control is a child of the form, but a caller that makes several deletes each one, since
    // they all share the name txtZt.
    QWidget* ztText(int boxStyle) {
        QWidget* zt = zttext::createControl(QString::fromLatin1(zttext::ztTextName), &form, QStringLiteral("txtZt"));
        zt->setProperty("BoxStyle", boxStyle);
        return zt;
    }

    FakeMainWindow main;
    FieldForm form;
};

TEST_F(EventsTest, MyValidateFormatsChangedAmountsOnly) {
    struct Case {
        const char* what;
        int ztBoxStyle;   // 0: a plain text box
        QString oldVal;   // "" stands for "no field entered"
        QString category;
        QString text;
        QString after;
        bool cancel;
    };
    // An amount equal to the held text is left alone, so "5" does not become "5.00", while
    // "1234.5" with nothing held becomes "1,234.50". Zero depends on the box style: style 3 shows
    // "-0-" and leaves an empty field empty, and style 2 shows ".00".
    const Case cases[] = {
        {"unchanged", 0, "5", "dollars", "5", "5", false},
        {"emptied", 0, "", "dollars", "", ".00", false},
        {"typed", 0, "", "dollars", "1234.5", "1,234.50", false},
        {"minus zero", 0, "", "dollars", "-0", "-0-", false},
        {"zero style empty", 3, "", "dollars", "", "", false},
        {"zero style zero", 3, "", "dollars", "0", "-0-", false},
        {"plain style zero", 2, "", "dollars", "0", ".00", false},
        // A refused amount puts back what the field held, else keeps what was typed.
        {"too large", 0, "12.00", "dollars", "1000000000", "12.00", true},
        {"too large, nothing held", 0, "", "dollars", "1000000000", "1000000000", true},
        {"money filter category", 0, "", "DollarsOnly", "5", "5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* field = c.ztBoxStyle ? ztText(c.ztBoxStyle) : form.txt1;
        vbctl::setText(field, c.text);
        // An empty oldVal has to become the placeholder; passed on as it is, it would equal the
        // empty text of the "emptied" row, which would then count as unchanged.
        MyFormSubs().setOldVal(c.oldVal.isEmpty() ? MyFormSubs().OldValRandomString() : c.oldVal);
        bool cancel = false;
        MyFormSubs().MyValidate(field, cancel, c.category);
        EXPECT_EQ(vbctl::valueText(field), c.after);
        EXPECT_EQ(cancel, c.cancel);
        if (c.ztBoxStyle) delete field;
    }
}

TEST_F(EventsTest, AFullTextFieldIsReportedOnValidation) {
    // The Tag carries the field's capacity: 18 characters leave the status line empty, and the
    // 19th brings the message.
    form.txt1->setProperty("Tag", "19");
    for (int length : {18, 19}) {
        main.bar->simpleText.clear();
        form.txt1->setText(QString(length, 'a'));
        bool cancel = false;
        MyFormSubs().MyValidate(form.txt1, cancel, "text");
        EXPECT_EQ(main.bar->simpleText == entry::fullFieldMessage(), length == 19) << length;
    }
}

// A refused amount leaves the text the field held when it got the focus,
// not an empty field; a field entered without its focus event (no text
// held) keeps what was typed.
TEST_F(EventsTest, ARefusedAmountLeavesTheHeldTextAndKeepsTheFocus) {
    // The form must be shown and active for the focus changes below to reach its fields.
    form.show();
    QApplication::setActiveWindow(&form);
    form.txt3->setText("12.00");
    form.txt3->setFocus();
    QApplication::processEvents();
    // Called by hand because the form's txt3_GotFocus only logs; this is what stores "12.00" as
    // the text to put back.
    MyFormSubs().MyGotFocus(form.txt3, "dollars");
    form.txt3->setText("1000000000");
    // Leaving txt3 runs txt3_Validate, which forwards to MyValidate. The amount is over the limit,
    // so the cancel keeps the focus in txt3, and the single box shows that returning the focus
    // starts no second validation.
    form.txt1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.txt3);
    EXPECT_EQ(form.txt3->text(), "12.00");
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "Your number cannot be greater than 999,999,999.99");
}

TEST_F(EventsTest, IntegerAndLimitedNumberValidations) {
    struct Case {
        QString text;
        QString after;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The thousands comma is
    // dropped, and text that is no number stays as typed.
    for (const Case& c : {Case{"1,250", "1250"}, Case{"2.5", "2"}, Case{"3.5", "4"}, Case{"abc", "abc"}}) {
        form.txt1->setText(c.text);
        bool cancel = false;
        MyFormSubs().MyValidateConvertToIntegerIfNumber(form.txt1, cancel, "text");
        EXPECT_EQ(form.txt1->text(), c.after) << c.text.toStdString();
    }

    // An entry the number format refuses puts back the text held when the
    // field got the focus; without one it keeps what was typed.
    form.txt1->setText("abc");
    bool cancel = false;
    // Nothing is held yet, so "abc" stays. The number passed here is the count of decimals, as the
    // later call with 4 turns "12" into "12.0000".
    MyFormSubs().MyValidateMaxNumberMaxDigits(form.txt1, cancel, 2, QVariant());
    EXPECT_TRUE(cancel);
    EXPECT_EQ(form.txt1->text(), "abc");
    form.txt1->setText("7.50");
    MyFormSubs().MyGotFocus(form.txt1, "text");
    form.txt1->setText("7.5.0");
    MyFormSubs().MyValidateMaxNumberMaxDigits(form.txt1, cancel, 2, QVariant());
    EXPECT_TRUE(cancel);
    EXPECT_EQ(form.txt1->text(), "7.50");
    MyFormSubs().setOldVal(MyFormSubs().OldValRandomString());
    form.txt1->setText("12");
    // cancel is still true from the call before, so the check that follows also shows that an
    // accepted entry sets it back to false.
    MyFormSubs().MyValidateMaxNumberMaxDigits(form.txt1, cancel, 4, QVariant());
    EXPECT_FALSE(cancel);
    EXPECT_EQ(form.txt1->text(), "12.0000");
}

TEST_F(EventsTest, FocusKeepsTheOldValueAndTheHelp) {
    form.txt1->setText("5");
    form.txt1->setToolTip("enter the price");
    MyFormSubs().MyGotFocus(form.txt1, "dollars");
    EXPECT_EQ(MyFormSubs().OldVal(), "5");
    // The tooltip reaches the status line with its first letter in upper case.
    EXPECT_EQ(main.bar->simpleText, "Enter the price");

    // This field has no tooltip, so its help has to come from somewhere other than the field's own
    // text.
    auto* rate = form.addLine("txtDiscount");
    MyFormSubs().MyGotFocus(rate, "text");
    EXPECT_EQ(main.bar->simpleText, "Enter P to interlineate P=PREVAILING RATES on printed form");

    form.txt2->setText(".00");
    MyFormSubs().MyGotFocus(form.txt2, "dollars");
    EXPECT_EQ(form.txt2->selectedText(), ".00") << "a zero amount is selected so typing replaces it";

    // With NoGotFocus set the call stores nothing: the old value stays ".00" from txt2 instead of
    // becoming the "5" in txt1.
    MyFormSubs().setNoGotFocus(true);
    MyFormSubs().MyGotFocus(form.txt1, "dollars");
    MyFormSubs().setNoGotFocus(false);
    EXPECT_EQ(MyFormSubs().OldVal(), ".00");

    MyFormSubs().MyLostFocus();
    EXPECT_EQ(MyFormSubs().OldVal(), "this is a random string");
    EXPECT_EQ(main.bar->simpleText, "");
}

TEST_F(EventsTest, ChangesMarkTheFormAndTheFileOnlyOnceActivated) {
    form.formActivated = false;
    MyFormSubs().MyChangeEvent(&form);
    MyFormSubs().MyOptClickEvent(&form);
    EXPECT_FALSE(MyFormSubs().FileChanged());
    EXPECT_FALSE(form.formchanged);

    form.formActivated = true;
    MyFormSubs().MyChangeEvent(&form, false, true);   // a caller's NoChangeEvent
    EXPECT_FALSE(MyFormSubs().FileChanged());
    MyFormSubs().MyChangeEvent(&form);
    // A second change of the same form adds no second entry, so the count below stays 1.
    MyFormSubs().MyChangeEvent(&form);
    EXPECT_TRUE(MyFormSubs().FileChanged());
    EXPECT_TRUE(form.formchanged);
    EXPECT_EQ(MyFormSubs().ChangedForms()->Count(), 1);

    FieldForm clicked(QStringLiteral("frmClicked"));
    // An option click marks the form as changed but does not enter it in ChangedForms, unlike
    // MyChangeEvent.
    MyFormSubs().MyOptClickEvent(&clicked);
    EXPECT_TRUE(clicked.formchanged);
    EXPECT_FALSE(MyFormSubs().ChangedForms()->Contains("frmClicked"));

    FieldForm quiet(QStringLiteral("frmQuiet"));
    quiet.formActivated = false;
    // This call sets the form's mark even though the form is not activated, but leaves it out of
    // ChangedForms.
    MyFormSubs().ChangedFormAndFile(&quiet);
    EXPECT_TRUE(quiet.formchanged);
    EXPECT_FALSE(MyFormSubs().ChangedForms()->Contains("frmQuiet"));
}

TEST_F(EventsTest, NoFileAndFormChangeUpdatesOnlyTheStatusLine) {
    form.show();
    QApplication::setActiveWindow(&form);
    // MyChangeEvent is given the form and no field, so the test puts the focus in the field whose
    // length decides the message.
    form.txt2->setFocus();
    QApplication::processEvents();
    form.txt2->setText("abcde");
    main.bar->simpleText = entry::fullFieldMessage();
    MyFormSubs().MyChangeEvent(&form, true);
    EXPECT_EQ(main.bar->simpleText, "");
    EXPECT_FALSE(MyFormSubs().FileChanged());
    EXPECT_FALSE(form.formchanged);

    // A full field keeps its message.
    form.txt2->setText(QString(14, 'a'));
    // No Tag is set on txt2, yet 14 characters count as full while the five of "abcde" did not.
    main.bar->simpleText = entry::fullFieldMessage();
    MyFormSubs().MyChangeEvent(&form, true);
    EXPECT_EQ(main.bar->simpleText, entry::fullFieldMessage());
}

TEST_F(EventsTest, CheckerKeepsOneBoxOfTheArrayTicked) {
    QCheckBox* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new QCheckBox(&form);
        boxes[i]->setObjectName("chkOne");
        // The boxes share one object name and differ only in Index, which makes them a control
        // array.
        boxes[i]->setProperty("Index", i);
    }
    form.show();
    QApplication::setActiveWindow(&form);
    boxes[0]->setChecked(true);
    boxes[2]->setFocus();
    QApplication::processEvents();
    boxes[2]->setChecked(true);
    // The boxes are plain check boxes that Qt does not make exclusive, so box 0 loses its tick
    // only through this call.
    MyFormSubs().Checker(2, &form);
    EXPECT_FALSE(boxes[0]->isChecked());
    EXPECT_TRUE(boxes[2]->isChecked());
    EXPECT_TRUE(form.formchanged);

    // Unticking changes no sibling.
    boxes[0]->setChecked(true);
    boxes[2]->setChecked(false);
    // Box 2 is now unticked, so the same call must leave the tick of box 0 in place.
    MyFormSubs().Checker(2, &form);
    EXPECT_TRUE(boxes[0]->isChecked());
}

}  // namespace
