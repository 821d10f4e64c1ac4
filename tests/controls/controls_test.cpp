// The text-box controls as the forms and the host use them: their members
// by name, their events and the values they keep.
#include "ControlTestSupport.h"

#include "controls/ztText.h"
#include "controls/ztTextRight.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/WindowHandles.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

namespace brindle::test {
namespace {

using Control = ZtTextControlBase;

// Gives the member's value itself, for direct comparison. Tests that expect a refusal use
// getByName() or letByName(), whose result carries the error number.
QVariant get(QObject* o, const char* name) { return getRequired(o, QString::fromLatin1(name)); }

// ---- Creation and defaults ---------------------------------------------------------

TEST_F(ControlTest, NewControlsHaveTheirClassDefaults) {
    // Both classes go through the same checks, and c.multiLine picks the expected value where they
    // differ: Alignment is 1 against 0, the print measures are -1 against 0.
    for (const ControlClass& c : kClasses) {
        // Adds the class name to each failure message, as the same lines run once for each class.
        SCOPED_TRACE(c.typeName);
        Control* control = make(c);
        EXPECT_EQ(vbctl::controlTypeName(control), QString::fromLatin1(c.typeName));
        EXPECT_EQ(get(control, "MultiLine").toBool(), c.multiLine);
        EXPECT_EQ(get(control, "ScrollBars").toInt(), 0);
        EXPECT_EQ(get(control, "Alignment").toInt(), c.multiLine ? 1 : 0);
        EXPECT_EQ(get(control, "BoxStyle").toInt(), 1);
        EXPECT_EQ(get(control, "BorderStyle").toInt(), 1);
        // The value does not fit a positive 32-bit int, so the cast gives the negative number that
        // toInt() returns: 0x80000005 is -2147483643.
        EXPECT_EQ(get(control, "BackColor").toInt(), qint32(0x80000005u));
        EXPECT_EQ(get(control, "ForeColor").toInt(), qint32(0x80000008u));
        EXPECT_TRUE(get(control, "Enabled").toBool());
        EXPECT_FALSE(get(control, "Locked").toBool());
        EXPECT_FALSE(get(control, "DontPrint").toBool());
        const int printDefault = c.multiLine ? -1 : 0;
        for (const char* p : {"PrintMarginLeft", "PrintMarginRight", "PrintLineHeight"})
            EXPECT_EQ(get(control, p), QVariant(printDefault)) << p;
        EXPECT_EQ(get(control, "Orientation"), QVariant(0));
        EXPECT_EQ(get(control, "PrintFontSize"), QVariant(0));
        // Empty metadata is the empty text, not a missing value.
        for (const char* p : {"ztName", "RelatedObject", "RelatedCheckBox", "ProrateBox", "DisbursementType",
                              "InsertText", "MaxLength"})
            EXPECT_EQ(get(control, p), QVariant(QString(QLatin1String("")))) << p;
        // These are compared as text only, so a missing value would pass as well as an empty one;
        // the group above is stricter.
        for (const char* p : {"CalculateType", "PayoffInfo", "PayeeInfo", "EnablerGroup", "ToolTips", "Text"})
            EXPECT_EQ(get(control, p).toString(), QString()) << p;
        // Only the multi-line class has these two members; the test of absent members below checks
        // that the other lacks them.
        if (c.multiLine) {
            EXPECT_EQ(get(control, "IndentFirst"), QVariant(0));
            EXPECT_EQ(get(control, "DescriptionFixed"), QVariant(QString(QLatin1String(""))));
        }

        // The inner box is the class's own, and fills the control.
        form->show();
        // Needed from the second class on: the form is visible by then, and Qt leaves a child made
        // on a visible parent hidden until it is shown.
        control->show();
        QWidget* box = control->txtTextBox();
        EXPECT_EQ(box->objectName(), QStringLiteral("txtTextBox"));
        // The box's geometry is relative to the control, so being equal to rect() means that it
        // starts at 0, 0 and covers the whole control.
        EXPECT_EQ(box->geometry(), control->rect());
        // The type of the inner box picks the branch, and the check of c.multiLine in each branch
        // ties that type to the class.
        if (auto* area = qobject_cast<QPlainTextEdit*>(box)) {
            EXPECT_TRUE(c.multiLine);
            EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            // The mask leaves the horizontal part of the flags, so a vertical alignment does not
            // disturb the comparison. Right here goes with Alignment 1 above, left in the other
            // branch with 0.
            EXPECT_EQ(area->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        } else {
            auto* line = qobject_cast<QLineEdit*>(box);
            ASSERT_TRUE(line);
            EXPECT_FALSE(c.multiLine);
            EXPECT_EQ(line->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        }

        // First placement shows the name the form gives the control.
        control->InitProperties();
        // This is the object name that make() gives by default; the text was empty until
        // InitProperties() ran.
        EXPECT_EQ(control->Text(), QStringLiteral("txtField"));
    }
}

TEST_F(ControlTest, FactoryKnowsOnlyItsRegisteredNames) {
    // The name differs from the registered one in letter case only and must still find the class.
    auto* right = zttext::createControl(QStringLiteral("zttextcontrol.ZTTEXTRIGHT"), form.get(), QStringLiteral("txtA"));
    EXPECT_TRUE(qobject_cast<ztTextRight*>(right));
    EXPECT_EQ(right->objectName(), QStringLiteral("txtA"));
    EXPECT_EQ(right->parentWidget(), form.get());
    EXPECT_EQ(zttext::registeredNames(),
              QStringList({QStringLiteral("ztTextControl.ztText"), QStringLiteral("ztTextControl.ztTextRight")}));
    try {
        zttext::createControl(QStringLiteral("ztTextControl.ztCheckBox"), form.get());
        // Reached only when the factory raised nothing; without it a factory that accepts the name
        // would pass the test unseen.
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 429);
    }
}

// ---- Members by name -------------------------------------------------------------------

TEST_F(ControlTest, ReadOnlyWritesFailAndAbsentMembersAreNoSuchMember) {
    // Three kinds of refusal are told apart: 383 for a read-only member, "no such member" for one
    // the class lacks, and 380 or 13 for a value that is not accepted.
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.typeName);
        Control* control = make(c);
        for (const char* p : {"MultiLine", "ScrollBars", "hWnd"}) {
            const CallResult r = letByName(control, QString::fromLatin1(p), 1);
            EXPECT_TRUE(r.failed()) << p;
            EXPECT_EQ(r.number, 383) << p;
        }
        // The refused write of 1 must have left no trace: on the single-line class it would
        // otherwise read back as true.
        EXPECT_EQ(get(control, "MultiLine").toBool(), c.multiLine);
        for (const char* p : {"DescriptionFixed", "PrintType", "IndentFirst"}) {
            // One comparison serves both classes: the member must be missing where c.multiLine is
            // false and found where it is true.
            EXPECT_EQ(getByName(control, QString::fromLatin1(p)).noSuchMember(), !c.multiLine) << p;
            EXPECT_EQ(letByName(control, QString::fromLatin1(p), 5).noSuchMember(), !c.multiLine) << p;
        }
        // Members are found whatever their letter case.
        ASSERT_TRUE(letByName(control, QStringLiteral("ztname"), QStringLiteral("L101")).done());
        EXPECT_EQ(get(control, "ZTNAME").toString(), QStringLiteral("L101"));
        // Values the inner box refuses fail back to the caller.
        EXPECT_EQ(letByName(control, QStringLiteral("Alignment"), 3).number, 380);
        EXPECT_EQ(letByName(control, QStringLiteral("BorderStyle"), 2).number, 380);
        EXPECT_EQ(letByName(control, QStringLiteral("MousePointer"), 50).number, 380);
        // A text that is no number fails as a type mismatch, 13, and not as a value out of range,
        // 380.
        EXPECT_EQ(letByName(control, QStringLiteral("BoxStyle"), QStringLiteral("dollars")).number, 13);
        control->setText(QStringLiteral("abc"));
        // The caret may stand after the last character but no further: "abc" takes 3 and refuses
        // 4.
        EXPECT_EQ(letByName(control, QStringLiteral("SelStart"), 4).number, 380);
        EXPECT_TRUE(letByName(control, QStringLiteral("SelStart"), 3).done());
    }
}

TEST_F(ControlTest, StoredValuesKeepTheirTypeAndLimitNothing) {
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.typeName);
        Control* control = make(c);
        ASSERT_TRUE(letByName(control, QStringLiteral("MaxLength"), 7).done());
        // The type is compared because the member keeps whatever it was given: 7 comes back as an
        // int, and "3" below as a string, not as the number 3.
        EXPECT_EQ(get(control, "MaxLength").metaType(), QMetaType::fromType<int>());
        ASSERT_TRUE(letByName(control, QStringLiteral("MaxLength"), QStringLiteral("3")).done());
        EXPECT_EQ(get(control, "MaxLength").metaType(), QMetaType::fromType<QString>());

        // A capacity of 3 is the host's to enforce: the box takes a fourth.
        QTest::keyClicks(control->txtTextBox(), QStringLiteral("abcd"));
        EXPECT_EQ(control->Text(), QStringLiteral("abcd"));
        // Long stored texts are never cut, and line breaks read back as
        // they were written.
        const QString longText(40000, QLatin1Char('x'));
        // A QLineEdit cuts its text at 32767 characters by default, so 40000 shows that the
        // single-line class does not keep that limit.
        control->setText(longText);
        EXPECT_EQ(control->Text(), longText);
        control->setText(QStringLiteral("Lot 5\r\nBlock 7"));
        EXPECT_EQ(control->Text(), QStringLiteral("Lot 5\r\nBlock 7"));
    }
}

TEST_F(ControlTest, EveryPropertyWriteIsAnnounced) {
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.typeName);
        Control* control = make(c);
        // The signal's first argument is the name of the member written.
        QSignalSpy spy(control, &Control::propertyChanged);
        // The order of the first three counts: SelStart 1 is valid only once Text holds "x", and
        // SelText then has a caret to write at.
        const std::pair<const char*, QVariant> writes[] = {
            {"Text", QStringLiteral("x")}, {"SelStart", 1},       {"SelText", QStringLiteral("y")},
            {"BackColor", 255},            {"ztName", "L101"},    {"DontPrint", true},
            {"Locked", true},              {"Alignment", 2},      {"PayeeInfo", QStringLiteral("True")},
        };
        for (const auto& [name, value] : writes) ASSERT_TRUE(letByName(control, QString::fromLatin1(name), value).done()) << name;
        QStringList announced;
        for (const QList<QVariant>& args : spy) announced << args.at(0).toString();
        QStringList expected;
        for (const auto& w : writes) expected << QString::fromLatin1(w.first);
        // Comparing whole lists checks order and number together: nine writes give exactly nine
        // names. A write of SelText that announced Text as well would fail here.
        EXPECT_EQ(announced, expected);
    }
}

TEST_F(ControlTest, ColoursKeepTheExactValueAndPaintThroughThePalette) {
    Control* control = make(kClasses[0]);
    QWidget* box = control->txtTextBox();
    // A palette-relative value (top byte 2) paints as its RGB, red lowest.
    control->setBackColor(0x02C0FFFF);
    // The value reads back with its top byte, so it is stored apart from the painted colour.
    EXPECT_EQ(control->BackColor(), 0x02C0FFFF);
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 192));
    control->setForeColor(0x000000FF);
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
    // System colours come from the palette.
    control->setBackColor(qint32(0x80000005u));
    // Both colours were plain RGB values before, so this also shows that a system colour replaces
    // what was painted earlier.
    control->setForeColor(qint32(0x80000008u));
    // The expected colours come from the application's palette for this kind of widget, not from
    // the box's own, which the setters have changed.
    const QPalette app = QApplication::palette(box);
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), app.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Text), app.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(get(control, "BackColor").toInt(), qint32(0x80000005u));
}

TEST_F(ControlTest, HandleStandsForTheInnerBoxWithoutANativeWindow) {
    for (const ControlClass& c : kClasses) {
        Control* control = make(c);
        const qint32 handle = get(control, "hWnd").toInt();
        EXPECT_NE(handle, 0);
        // A second read must give the same number, as a caller may keep the handle and look the
        // widget up later.
        EXPECT_EQ(get(control, "hWnd").toInt(), handle);
        EXPECT_EQ(vbctl::widgetOfHandle(handle), control->txtTextBox());
        // Asking Qt for winId() would turn the box into a native window, so the handle has to be a
        // number of the library's own.
        EXPECT_FALSE(control->txtTextBox()->testAttribute(Qt::WA_NativeWindow));
        // Once the control is gone its handle must lead to nothing, not to a pointer to a deleted
        // widget.
        delete control;
        EXPECT_EQ(vbctl::widgetOfHandle(handle), nullptr);
    }
}

TEST_F(ControlTest, AboutShowsTheVersionBox) {
    Control* control = make(kClasses[1]);
    ASSERT_TRUE(callByName(control, QStringLiteral("about")).done());
    // Asserted, not just expected, because the next line takes the first box. The box is recorded
    // by the scripted UI and read back from there.
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    const UiCall box = scriptedUi().boxes().at(0);
    EXPECT_EQ(box.prompt, QStringLiteral("About Version 1.1.1"));
    EXPECT_EQ(box.style, int(vbOKOnly));
    EXPECT_EQ(box.title, QStringLiteral("ztTextControl"));
}

// ---- Text, change and keys ------------------------------------------------------------------

TEST_F(ControlTest, CodeWritesRaiseChangeOnceAsTypingDoes) {
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.typeName);
        Control* control = make(c);
        auto changes = countChanges(control);
        ASSERT_TRUE(letByName(control, QStringLiteral("Text"), QStringLiteral("1234.5")).done());
        // One write by name counts as one Change, however many characters it brings.
        EXPECT_EQ(*changes, 1);
        // The same text again is no change.
        control->setText(QStringLiteral("1234.5"));
        EXPECT_EQ(*changes, 1);
        // Any selected-text write is an edit, even of nothing.
        control->setSelText(QString());
        EXPECT_EQ(*changes, 2);
        // Position 4 in "1234.5" lies before the point, so the comma gives "1234,.5" and the caret
        // ends after it, at 5.
        control->setSelStart(4);
        control->setSelText(QStringLiteral(","));
        EXPECT_EQ(control->Text(), QStringLiteral("1234,.5"));
        EXPECT_EQ(control->SelStart(), 5);
        EXPECT_EQ(*changes, 3);
        // The control model writes values through Text as well.
        vbctl::setValueText(control, QStringLiteral("9"));
        EXPECT_EQ(vbctl::valueText(control), QStringLiteral("9"));
        EXPECT_EQ(*changes, 4);
        // A typed character raises the event once too, the same as each write from code above.
        QTest::keyClick(control->txtTextBox(), Qt::Key_7);
        EXPECT_EQ(*changes, 5);
    }
}

// The focus that arrives by Tab or Shift+Tab selects the whole text in both
// classes, so that typing replaces it; one set by the program or a click
// keeps the caret where it stands.
TEST_F(ControlTest, TabAndShiftTabSelectTheWholeText) {
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.typeName);
        const auto [first, second] = showTwo(c, QStringLiteral("1,750.70"), QStringLiteral("700.35"));
        for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason}) {
            SCOPED_TRACE(reason);
            // Puts the caret inside the text first, so the outcomes differ: without a selection
            // the typed 5 would give "7050.35", with the whole text selected it gives "5".
            second->setSelStart(2);
            second->setFocus(reason);
            QTest::keyClicks(second->txtTextBox(), QStringLiteral("5"));
            EXPECT_EQ(second->Text(), QStringLiteral("5"));
            // Restores the text and then moves the focus away, so that the next reason starts from
            // the same state and brings a real change of focus.
            second->setText(QStringLiteral("700.35"));
            first->setFocus(Qt::OtherFocusReason);
        }
        // A focus given otherwise selects nothing.
        first->setFocus(Qt::OtherFocusReason);
        // With the caret at 3 and nothing selected, the 5 goes in before the point: "700.35"
        // becomes "7005.35".
        second->setSelStart(3);
        second->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(second->txtTextBox(), QStringLiteral("5"));
        EXPECT_EQ(second->Text(), QStringLiteral("7005.35"));
        // Removes the pair before the next class puts its own two controls at the same places on
        // the form.
        delete first;
        delete second;
    }
}

// A box left for another drops its selection in both classes, so that no
// box passed through by Tab still shows its text selected; another window
// coming in front leaves it as it was.
TEST_F(ControlTest, ABoxLeftForAnotherShowsNoSelection) {
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.typeName);
        const auto [first, second] = showTwo(c, QStringLiteral(".00"), QStringLiteral(".00"));
        second->setFocus(Qt::OtherFocusReason);
        // Going in by Tab selects the three characters of ".00", so that there is a selection to
        // lose in the next step.
        first->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(first->SelLength(), 3);
        second->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(first->SelLength(), 0);
        EXPECT_EQ(second->SelLength(), 3);
        // Sends by hand the event that comes when another window moves in front. It goes to the
        // inner box, which holds the focus, and the selection of 3 must survive it.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(second->txtTextBox(), &away);
        EXPECT_EQ(second->SelLength(), 3);
        delete first;
        delete second;
    }
}

TEST_F(ControlTest, KeyPressHandlersDropOrReplaceCharacters) {
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.typeName);
        Control* control = make(c);
        QList<qint16> seen;
        // The handler gets the character by reference, and what it leaves there is what the box
        // receives: 0 drops it, another code replaces it.
        QObject::connect(control, &Control::KeyPress, control, [&seen](qint16& KeyAscii) {
            seen << KeyAscii;
            if (KeyAscii == 'x') KeyAscii = 0;
            if (KeyAscii == 'a') KeyAscii = 'B';
        });
        auto changes = countChanges(control);
        QTest::keyClicks(control->txtTextBox(), QStringLiteral("axc"));
        // The list holds the codes as they arrived, before the handler changed them.
        EXPECT_EQ(seen, QList<qint16>({'a', 'x', 'c'}));
        EXPECT_EQ(control->Text(), QStringLiteral("Bc"));
        // Three keys but two changes: the dropped "x" never reached the text.
        EXPECT_EQ(*changes, 2);

        // Backspace arrives as 8 and is dropped the same way.
        QObject::connect(control, &Control::KeyPress, control, [](qint16& KeyAscii) {
            if (KeyAscii == 8) KeyAscii = 0;
        });
        // Both handlers are connected now and run in the order they were connected. The first
        // leaves 8 alone, the second makes it 0, so neither the text nor the count moves.
        QTest::keyClick(control->txtTextBox(), Qt::Key_Backspace);
        EXPECT_EQ(control->Text(), QStringLiteral("Bc"));
        EXPECT_EQ(*changes, 2);
    }
}

TEST_F(ControlTest, KeyDownSeesVirtualKeysAndItsCodeIsWhatTheBoxGets) {
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.typeName);
        Control* control = make(c);
        control->setText(QStringLiteral("abc"));
        QList<std::pair<qint16, qint16>> downs;
        // KeyCode works by reference as in KeyPress, but carries a virtual key, so keys without a
        // character such as Delete and Home are seen here.
        QObject::connect(control, &Control::KeyDown, control, [&downs](qint16& KeyCode, qint16& Shift) {
            downs << std::make_pair(KeyCode, Shift);
            if (KeyCode == vbkeys::vbKeyDelete) KeyCode = 0;                 // no deleting here
            if (KeyCode == vbkeys::vbKeyHome) KeyCode = vbkeys::vbKeyEnd;    // Home goes to the end
        });
        auto changes = countChanges(control);
        QTest::keyClick(control->txtTextBox(), Qt::Key_Delete);
        EXPECT_EQ(control->Text(), QStringLiteral("abc"));
        EXPECT_EQ(*changes, 0);
        QTest::keyClick(control->txtTextBox(), Qt::Key_Home);
        // The end of "abc". An unchanged Home would have left the caret at 0.
        EXPECT_EQ(control->SelStart(), 3);
        // The modifier keys go down first, each a key of its own.
        QTest::keyClick(control->txtTextBox(), Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
        // Delete and Home count one each, and the last click three: Shift, Control and A. Asserted
        // because the checks below index the list.
        ASSERT_EQ(downs.size(), 5);
        EXPECT_EQ(downs[0], std::make_pair(vbkeys::vbKeyDelete, qint16(0)));
        EXPECT_EQ(downs[1], std::make_pair(vbkeys::vbKeyHome, qint16(0)));
        EXPECT_EQ(downs[2].first, vbkeys::vbKeyShift);
        EXPECT_EQ(downs[3].first, vbkeys::vbKeyControl);
        // The state 3 is Shift, 1, and Control, 2, added together.
        EXPECT_EQ(downs[4], std::make_pair(vbkeys::vbKeyA, qint16(3)));
    }
}

TEST_F(ControlTest, MultiLineTextUsesCrLfAndCountsItAsTwoCharacters) {
    auto* control = make(kClasses[1]);
    control->setText(QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(control->Text(), QStringLiteral("ab\r\ncd"));
    // The CR LF makes one break and so two blocks; taken as two separate line ends it would have
    // made three.
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(control->txtTextBox())->document()->blockCount(), 2);

    struct Case {
        qint32 start, length;
        const char* selected;
    };
    // Positions in "ab\r\ncd" run a 0, b 1, CR 2, LF 3, c 4, d 5. So 2 with length 2 is just the
    // line break, 6 is the place after the last character, and a length of 99 is cut to the 6
    // there are.
    const Case cases[] = {
        {4, 2, "cd"}, {2, 2, "\r\n"}, {1, 4, "b\r\nc"}, {6, 0, ""}, {0, 99, "ab\r\ncd"},
    };
    for (const Case& k : cases) {
        // The start is set before the length, since the length counts from the start.
        control->setSelStart(k.start);
        control->setSelLength(k.length);
        EXPECT_EQ(control->SelStart(), k.start);
        EXPECT_EQ(control->SelText(), QString::fromLatin1(k.selected)) << k.start << "," << k.length;
        // Compared with the size of the selected text and not with k.length, because the last case
        // asks for 99 and must read back 6.
        EXPECT_EQ(control->SelLength(), QString::fromLatin1(k.selected).size());
    }
    // The text has 6 characters, so 6 is the last valid position, as the table shows, and 7 is
    // refused.
    EXPECT_THROW(control->setSelStart(7), VbError);

    // Text written at the caret keeps the units: "X" after the line break.
    control->setSelStart(4);
    control->setSelText(QStringLiteral("X\r\n"));
    EXPECT_EQ(control->Text(), QStringLiteral("ab\r\nX\r\ncd"));
    // Three characters were written at 4, CR and LF counted singly, which puts the caret at 7,
    // before "cd".
    EXPECT_EQ(control->SelStart(), 7);
    // A typed Return is a CR LF.
    QTest::keyClick(control->txtTextBox(), Qt::Key_Return);
    // The Return was typed at 7, so its CR LF follows the one just written and leaves an empty
    // line before "cd".
    EXPECT_EQ(control->Text(), QStringLiteral("ab\r\nX\r\n\r\ncd"));
    // Lone line ends become line breaks; characters the box could turn into
    // blanks are kept as written.
    control->setText(QStringLiteral("a\nb\rc") + QChar(0x00A0));
    EXPECT_EQ(control->Text(), QStringLiteral("a\r\nb\r\nc") + QChar(0x00A0));
}

TEST_F(ControlTest, MouseEventsAreInTwipsAndClicksFollowTheButtons) {
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.typeName);
        Control* control = make(c);
        QWidget* box = control->txtTextBox();
        auto* area = qobject_cast<QPlainTextEdit*>(box);
        // A QPlainTextEdit receives mouse input on its viewport, a child widget, while a QLineEdit
        // receives it itself, so the clicks have to be sent to different widgets.
        QWidget* target = area ? area->viewport() : box;
        struct Seen {
            qint16 button, shift;
            float x, y;
        };
        QList<Seen> downs;
        int clicks = 0;
        int doubles = 0;
        // The arguments are references valid for the call only, so the handler copies them into
        // Seen.
        QObject::connect(control, &Control::MouseDown, control,
                         [&downs](qint16& b, qint16& s, float& x, float& y) { downs << Seen{b, s, x, y}; });
        QObject::connect(control, &Control::Click, control, [&clicks] { ++clicks; });
        QObject::connect(control, &Control::DblClick, control, [&doubles] { ++doubles; });

        const QPoint at(12, 6);
        QTest::mouseClick(target, Qt::LeftButton, Qt::ShiftModifier, at);
        ASSERT_EQ(downs.size(), 1);
        // The click was given in the target's coordinates, but the event counts from the box. For
        // the multi-line class the two can differ by the frame; for the other they are the same.
        const QPoint inBox = target->mapTo(box, at);
        // An inch has 1440 twips, so pixels are multiplied by 1440 and divided by the dots per
        // inch: at 96, 12 pixels are 180 twips and 6 are 90.
        EXPECT_FLOAT_EQ(downs[0].x, float(inBox.x() * 1440.0 / box->logicalDpiX()));
        EXPECT_FLOAT_EQ(downs[0].y, float(inBox.y() * 1440.0 / box->logicalDpiY()));
        EXPECT_EQ(downs[0].button, vbkeys::LeftButton);
        EXPECT_EQ(downs[0].shift, vbkeys::ShiftMask);
        EXPECT_EQ(clicks, 1);
        QTest::mouseClick(target, Qt::RightButton, {}, at);
        EXPECT_EQ(downs.last().button, vbkeys::RightButton);
        // The right button raises MouseDown but no Click, so the count stays at 1.
        EXPECT_EQ(clicks, 1);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        // Only DblClick is checked; how many Click events come with a double click is left open
        // here.
        EXPECT_EQ(doubles, 1);
    }
}

}  // namespace
}  // namespace brindle::test
