// Locking and opening fields from check boxes, and the colours that show it.
#include "StatesFixtures.h"

#include "host/hub/FormSubs.h"
#include "host/fields/FieldStates.h"
#include "platform/dispatch/CallByName.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace brindle::test {
namespace {

namespace fs = brindle::fieldstate;
// The literal does not fit a signed 32-bit integer, so it is written unsigned and cast. Colours
// are held as qint32 throughout these tests, and the cast keeps both sides of a comparison signed.
constexpr qint32 kWhite = qint32(0x80000005u);
constexpr qint32 kGrey = qint32(0x8000000Fu);

// The hub is a reference obtained from MyFormSubs(), not an object of the fixture's own, so what
// one test leaves in it could reach the next. SetUp therefore calls resetHub() after the base
// set-up and before the test body runs.
class LockingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetHub();
    }
    FormSubs& hub = MyFormSubs();
    TestForm form;
};

// A snapshot of one control, taken before and after a hub call. The fillers "-" and -9 mark what
// was not read, but an unread lock is plain false, so locked means something just for the text
// types.
struct State {
    QString text;   // "-" when the control has no text
    bool locked;
    bool tabStop;
    bool enabled;
    qint32 back;
    int value;      // -9 when not checked
};

// The three flags say which properties the control type has, so that Text, Locked and Value are
// not asked of a control without them. TabStop, Enabled and BackColor are read from every type
// placed here, the Label included.
State stateOf(QWidget* c, bool hasText, bool hasLock, bool hasValue) {
    State s{};
    s.text = hasText ? fs::text(c) : QStringLiteral("-");
    s.locked = hasLock ? fs::get(c, "Locked").toBool() : false;
    s.tabStop = fs::get(c, "TabStop").toBool();
    s.enabled = fs::get(c, "Enabled").toBool();
    s.back = fs::color(c, "BackColor");
    s.value = hasValue ? fs::get(c, "Value").toInt() : -9;
    return s;
}

// Runs eight control types through both lock values and both ticks, 32 combinations, each on a new
// form so that no colour or lock carries over from the round before.
TEST_F(LockingTest, DisablerLocksAndOpensByTypeLockValueAndTick) {
    const QStringList textTypes = {"ztText", "ztTextRight", "TextBox", "ComboBox"};
    const QStringList buttonTypes = {"OptionButton", "CheckBox"};
    const QStringList all = textTypes + buttonTypes + QStringList{"ztCheckBox", "Label"};
    for (const QString& type : all) {
        for (int lockValue : {0, 1}) {
            for (int ticked : {0, 1}) {
                SCOPED_TRACE((type + " lock " + QString::number(lockValue) + " ticked " + QString::number(ticked)).toStdString());
                TestForm f;
                auto* box = qobject_cast<QCheckBox*>(place("CheckBox", &f, "chkLock"));
                QWidget* field = place(type, &f, "fld");
                const bool isText = textTypes.contains(type);
                const bool isButton = buttonTypes.contains(type) || type == u"ztCheckBox";
                // The field starts with a text or a set Value because locking is expected to clear
                // it. Starting empty, the later checks could not tell a cleared field from an
                // untouched one.
                if (isText) fs::setText(field, "abc");
                if (isButton) fs::set(field, "Value", 1);
                fs::set(box, "Value", ticked);
                const State before = stateOf(field, isText, isText, isButton);

                hub.Disabler(box, field, qint16(lockValue));

                const State s = stateOf(field, isText, isText, isButton);
                // The field locks when the tick equals the lock value, whichever that is: lock
                // value 1 with a ticked box locks, and so does lock value 0 with an unticked one.
                // The two mixed pairs open it.
                const bool locks = ticked == lockValue;
                if (isText) {
                    EXPECT_EQ(s.text, locks ? QString() : QStringLiteral("abc"));
                    EXPECT_EQ(s.locked, locks);
                    EXPECT_EQ(s.tabStop, !locks);
                    EXPECT_EQ(s.back, locks ? kYellow : kWhite);
                } else if (isButton) {
                    EXPECT_EQ(s.value != 0, !locks);
                    EXPECT_EQ(s.enabled, !locks);
                    EXPECT_EQ(s.tabStop, !locks);
                    // A ztCheckBox turns grey when locked and yellow when open, the reverse role
                    // of yellow compared with the text types, which are yellow when locked.
                    // OptionButton and CheckBox keep the colour they had before the call.
                    const qint32 back = type == u"ztCheckBox" ? (locks ? kGrey : kYellow) : before.back;
                    EXPECT_EQ(s.back, back);
                } else {
                    // Reached by the Label alone. Disabler leaves a type it does not handle as it
                    // was, so the comparison is with the earlier snapshot and not with fixed
                    // values.
                    EXPECT_EQ(s.tabStop, before.tabStop);
                    EXPECT_EQ(s.enabled, before.enabled);
                    EXPECT_EQ(s.back, before.back);
                }
            }
        }
    }
}

TEST_F(LockingTest, DisablerAnswersByNameAndTabStopKeepsClicks) {
    auto* box = place("CheckBox", &form, "chkLock");
    QWidget* field = place("TextBox", &form, "txtField");
    fs::set(box, "Value", 1);
    // The member is found although its name is given in lower case, and the lock value arrives as
    // a plain integer. The box is ticked and the lock value is 1, so this call locks the field.
    const CallResult r = callByName(&hub, u"disabler", {CallArg(box), CallArg(field), CallArg(1)});
    ASSERT_TRUE(r.done()) << r.description.toStdString();
    // Out of the Tab order, but still focusable with the mouse.
    EXPECT_EQ(field->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(getByName(&hub, u"MyGreyLight").value.toInt(), kGrey);
}

// The form of the group scheme: enabler, a governed field and box, a box
// of the enabler's Group, a field of another group.
struct GroupForm {
    // Declared first because members are initialised in declaration order, and the place() calls
    // below need a built form as their parent.
    TestForm form;
    ztCheckBox* enabler = static_cast<ztCheckBox*>(place("ztCheckBox", &form, "zchkEnabler"));
    QWidget* field = place("ztText", &form, "txtGoverned");
    ztCheckBox* governed = static_cast<ztCheckBox*>(place("ztCheckBox", &form, "zchkGoverned"));
    ztCheckBox* sibling = static_cast<ztCheckBox*>(place("ztCheckBox", &form, "zchkSibling"));
    QWidget* other = place("ztText", &form, "txtOther");
    GroupForm() {
        // The enabler carries two separate names: EnablerGroup says which controls it governs,
        // Group says which boxes it spares. The sibling matches both, so it shows that the second
        // outweighs the first. The governed and sibling boxes start at 1, so that clearing them is
        // visible.
        enabler->setEnabler(true);
        enabler->setEnablerGroup("Repairs");
        enabler->setGroup("Pair");
        fs::set(field, "EnablerGroup", "Repairs");
        governed->setEnablerGroup("Repairs");
        governed->setValue(1);
        sibling->setEnablerGroup("Repairs");
        sibling->setGroup("Pair");
        sibling->setValue(1);
        fs::set(other, "EnablerGroup", "repairs");   // another group: case counts
        fs::setText(field, "x");
        fs::setText(other, "y");
    }
};

TEST_F(LockingTest, DisablerZTClosesAndOpensItsGroupOnly) {
    GroupForm g;
    // An enabler value of 0 closes the group when the lock value is left at its default. Closing
    // empties the text field and locks it, while the governed box is cleared and disabled; both
    // turn grey.
    g.enabler->setValue(0);
    hub.DisablerZT(g.enabler);
    EXPECT_EQ(fs::text(g.field), "");
    EXPECT_TRUE(fs::get(g.field, "Locked").toBool());
    EXPECT_EQ(fs::color(g.field, "BackColor"), kGrey);
    EXPECT_EQ(g.governed->Value(), 0);
    EXPECT_FALSE(g.governed->Enabled());
    EXPECT_EQ(g.governed->BackColor(), kGrey);
    // The enabler, the box of its Group and the other group are untouched.
    EXPECT_TRUE(g.enabler->Enabled());
    EXPECT_EQ(g.sibling->Value(), 1);
    EXPECT_TRUE(g.sibling->Enabled());
    EXPECT_EQ(fs::text(g.other), "y");

    // Opening gives back the lock, the tab stop and the yellow colour. Text and tick were cleared
    // on closing, and these checks do not expect them to return.
    g.enabler->setValue(1);
    hub.DisablerZT(g.enabler);
    EXPECT_FALSE(fs::get(g.field, "Locked").toBool());
    EXPECT_TRUE(fs::get(g.field, "TabStop").toBool());
    EXPECT_EQ(fs::color(g.field, "BackColor"), kYellow);
    EXPECT_TRUE(g.governed->Enabled());
    EXPECT_EQ(g.governed->BackColor(), kYellow);
}

TEST_F(LockingTest, DisablerZTDoesNothingWithoutAnEnablerOrAGroup) {
    for (int variant = 0; variant < 2; ++variant) {
        GroupForm g;
        // Variant 0 takes away the enabler flag, variant 1 the name of the governed group. Either
        // one alone must turn the call into a no-op, even with a lock value passed explicitly.
        if (variant == 0) g.enabler->setEnabler(false);
        else g.enabler->setEnablerGroup("");
        hub.DisablerZT(g.enabler, 1);
        EXPECT_EQ(fs::text(g.field), "x");
        EXPECT_TRUE(g.governed->Enabled());
    }
    // An empty Group of the enabler excludes nothing.
    GroupForm g;
    // The sibling still has the Group "Pair", which no longer equals the enabler's. It is now
    // closed like any other box of "Repairs", where the test before found it spared.
    g.enabler->setGroup("");
    hub.DisablerZT(g.enabler);
    EXPECT_FALSE(g.sibling->Enabled());
}

TEST_F(LockingTest, DisablerEitherOpensWhenAnyBoxIsTickedAndKeepsTabStop) {
    struct Case {
        QList<int> ticks;
        bool open;
    } cases[] = {{{0, 0, 0}, false}, {{0, 0, 1}, true}, {{1, 1, 1}, true}};
    // One ticked box is enough: in {0, 0, 1} the third box opens the field although the call is
    // handed the first. This also proves that the hub looks up the other elements of the array.
    for (const Case& c : cases) {
        TestForm f;
        QList<QWidget*> boxes;
        for (int i = 0; i < 3; ++i) {
            boxes << place("CheckBox", &f, "chkEither", i);
            fs::set(boxes.last(), "Value", c.ticks[i]);
        }
        QWidget* field = place("ztTextRight", &f, "txtAmount");
        fs::setText(field, "12.00");
        // One element of the array stands for the whole array.
        hub.DisablerEither(QVariant::fromValue<QObject*>(boxes[0]), field);
        EXPECT_EQ(fs::get(field, "Locked").toBool(), !c.open);
        EXPECT_EQ(fs::text(field), c.open ? "12.00" : "");
        EXPECT_EQ(fs::color(field, "BackColor"), c.open ? kWhite : kYellow);
        // Holds for the locked case too, where Disabler would have taken the field out of the Tab
        // order.
        EXPECT_TRUE(fs::get(field, "TabStop").toBool());
    }
}

TEST_F(LockingTest, YellowLockedTextBoxesColoursTextFieldsButNotComboBoxes) {
    QWidget* open = place("TextBox", &form, "txtOpen");
    QWidget* locked = place("ztText", &form, "txtLocked");
    QWidget* combo = place("ComboBox", &form, "cboKind");
    fs::set(locked, "Locked", true);
    // The combo box's own colour is remembered because the test makes no assumption about its
    // default, just that the call leaves it alone.
    const qint32 comboBefore = fs::color(combo, "BackColor");
    hub.YellowLockedTextBoxes(&form);
    EXPECT_EQ(fs::color(open, "BackColor"), kWhite);
    EXPECT_TRUE(fs::get(open, "TabStop").toBool());
    EXPECT_EQ(fs::color(locked, "BackColor"), kYellow);
    EXPECT_FALSE(fs::get(locked, "TabStop").toBool());
    EXPECT_EQ(fs::color(combo, "BackColor"), comboBefore);
}

TEST_F(LockingTest, SelectAllInAFrameLeavesOtherFramesAndDisabledBoxes) {
    auto* frameA = place("Frame", &form, "fraA");
    auto* frameB = place("Frame", &form, "fraB");
    auto* button = place("Label", frameA, "cmdSelectAll");
    QWidget* a1 = place("CheckBox", frameA, "chkA1");
    QWidget* a2 = place("CheckBox", frameA, "chkA2");
    QWidget* b1 = place("CheckBox", frameB, "chkB1");
    // The disabled box sits in the same frame as the button, so its staying at 0 comes from being
    // disabled. The box in the other frame stays at 0 because of its parent.
    a2->setEnabled(false);
    hub.SelectAllPrintCheckBoxesInFrame(button);
    EXPECT_EQ(fs::get(a1, "Value").toInt(), 1);
    EXPECT_EQ(fs::get(a2, "Value").toInt(), 0);
    EXPECT_EQ(fs::get(b1, "Value").toInt(), 0);
    // Ticked first, since an unticked box could not show whether the clearing call had reached
    // into the other frame.
    fs::set(b1, "Value", 1);
    hub.DeSelectAllPrintCheckBoxesInFrame(button);
    EXPECT_EQ(fs::get(a1, "Value").toInt(), 0);
    EXPECT_EQ(fs::get(b1, "Value").toInt(), 1);
}

TEST_F(LockingTest, TabIndexViewsSkipControlsWithoutText) {
    QWidget* t1 = place("TextBox", &form, "txtFirst");
    place("CheckBox", &form, "chkSecond");
    QWidget* rtf = place("RichTextBox", &form, "rtfForm");
    fs::setText(rtf, "page");
    // The two calls below take no form argument and work on this one. ShowTabIndex overwrites a
    // text box with its index, here "0", and leaves the rich text as it was. The list counts all
    // three controls, including the check box.
    hub.setPubActiveForm(&form);
    hub.ShowTabIndex();
    EXPECT_EQ(fs::text(t1), "0");
    EXPECT_EQ(fs::text(rtf), "page");
    hub.CreateTabIndexList();
    EXPECT_EQ(hub.IndexList()->Count(), 3);
}

}  // namespace
}  // namespace brindle::test
