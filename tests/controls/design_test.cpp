// Saving and restoring the controls with their form's design, and the key
// codes every field's handlers see.
#include "ControlTestSupport.h"

#include "platform/controls/PropertyBag.h"
#include "platform/controls/VbKeys.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"

#include <QKeyEvent>
#include <QSignalSpy>

namespace brindle::test {
namespace {

using Control = ZtTextControlBase;

// A restore must be silent, with neither propertyChanged nor a Change, even where it alters a
// value. The order matters: ReadProperties runs before WriteProperties, so what gets saved is the
// restored state and not the state of a new control.
TEST_F(ControlTest, AllDefaultDesignSavesNothingAndRestoresTheSame) {
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.typeName);
        Control* control = make(c);
        QSignalSpy announced(control, &Control::propertyChanged);
        auto changes = countChanges(control);
        // The empty bag moves ztTextRight from its initial Alignment of 1 to the saved default of
        // 0. Without this call its save below would hold "Alignment" and not be empty.
        control->ReadProperties(PropertyBag());
        EXPECT_EQ(announced.count(), 0);
        EXPECT_EQ(*changes, 0);
        PropertyBag saved;
        control->WriteProperties(saved);
        EXPECT_TRUE(saved.isEmpty()) << saved.names().join(QLatin1Char(',')).toStdString();
        // A design without "Alignment" is left-aligned, on both classes.
        EXPECT_EQ(control->Alignment(), 0);
        // The default margin differs by class, -1 for the multi-line one and 0 for the other, and
        // neither value may turn up in the saved bag.
        const QVariant printDefault = c.multiLine ? -1 : 0;
        EXPECT_EQ(control->PrintMarginLeft(), printDefault);
    }
    // A new ztTextRight is right-aligned, and so saves its alignment.
    PropertyBag bag;
    make(kClasses[1])->WriteProperties(bag);
    EXPECT_EQ(bag.names(), QStringList({QStringLiteral("Alignment")}));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Alignment")).toInt(), 1);
}

// Sets properties in a scrambled order, saves them, restores them into a second control and saves
// again. The names must come out in the class's own order both times, and each value must keep the
// type it was set with.
TEST_F(ControlTest, DesignKeepsTheClassOrderAndTheValueTypes) {
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.typeName);
        Control* control = make(c);
        // Written in an order of our own; saved in the class's order.
        letRequired(control, QStringLiteral("DontPrint"), true);
        letRequired(control, QStringLiteral("MaxLength"), 7);
        // A number given as text has to stay text: the copy is later compared with the string
        // "225", not with the integer 225.
        letRequired(control, QStringLiteral("PrintLineHeight"), QStringLiteral("225"));
        letRequired(control, QStringLiteral("PrintMarginLeft"), QStringLiteral("control"));
        letRequired(control, QStringLiteral("ztName"), QStringLiteral("L101"));
        letRequired(control, QStringLiteral("Text"), QStringLiteral("1,234.50"));
        letRequired(control, QStringLiteral("BackColor"), 0x0000FFFF);
        letRequired(control, QStringLiteral("Alignment"), 1);
        PropertyBag bag;
        control->WriteProperties(bag);
        QStringList expected = {QStringLiteral("BackColor"), QStringLiteral("Text"), QStringLiteral("Alignment"),
                                QStringLiteral("ztName")};
        if (c.multiLine) {
            // ztTextRight: the print settings follow ToolTips.
            expected << QStringLiteral("PrintMarginLeft") << QStringLiteral("PrintLineHeight")
                     << QStringLiteral("MaxLength");
        } else {
            expected << QStringLiteral("MaxLength") << QStringLiteral("PrintLineHeight")
                     << QStringLiteral("PrintMarginLeft");
        }
        expected << QStringLiteral("DontPrint");
        EXPECT_EQ(bag.names(), expected);

        Control* copy = make(c, QStringLiteral("txtCopy"));
        copy->ReadProperties(bag);
        PropertyBag again;
        copy->WriteProperties(again);
        // This compares names and their order only, so the checks below look at single values.
        EXPECT_EQ(again.names(), bag.names());
        EXPECT_EQ(copy->Text(), QStringLiteral("1,234.50"));
        // The type is checked because toInt() would give 7 for the text "7" as well.
        EXPECT_EQ(copy->MaxLength().metaType(), QMetaType::fromType<int>());
        EXPECT_EQ(copy->PrintLineHeight(), QVariant(QStringLiteral("225")));
        EXPECT_EQ(copy->BackColor(), 0x0000FFFF);
    }
}

// The order of restoring shows in the result. Inserting "hello " at caret 0 of "world" gives
// "hello world", and start 2 with length 3 then selects "llo". Were the caret and selection
// applied first, "hello " would replace "rld" and leave "wohello ".
TEST_F(ControlTest, SavedSelectedTextLandsAtTheRestoredCaret) {
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.typeName);
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("Text"), QStringLiteral("world"), QString());
        bag.WriteProperty(QStringLiteral("SelText"), QStringLiteral("hello "), QString());
        bag.WriteProperty(QStringLiteral("SelStart"), 2, 0);
        bag.WriteProperty(QStringLiteral("SelLength"), 3, 0);
        Control* control = make(c);
        control->ReadProperties(bag);
        // The text first, then the selected text at its caret (the start),
        // then the caret and selection.
        EXPECT_EQ(control->Text(), QStringLiteral("hello world"));
        EXPECT_EQ(control->SelStart(), 2);
        EXPECT_EQ(control->SelText(), QStringLiteral("llo"));
    }
}

// "dollars" cannot become a number for BoxStyle, so the restore raises error 13, a type mismatch.
// Nothing is rolled back: the Text read before the failure stays in the control.
TEST_F(ControlTest, UnconvertibleSavedValueFailsTheRestore) {
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("Text"), QStringLiteral("kept"));
    bag.WriteProperty(QStringLiteral("BoxStyle"), QStringLiteral("dollars"));
    Control* control = make(kClasses[0]);
    try {
        control->ReadProperties(bag);
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_EQ(control->Text(), QStringLiteral("kept"));
    // Announcements are back on afterwards.
    QSignalSpy announced(control, &Control::propertyChanged);
    // The spy is attached after the failed restore, so the one signal counted comes from this
    // write.
    control->setBoxStyle(2);
    EXPECT_EQ(announced.count(), 1);
}

// sameValue decides whether a property equals its default, and WriteProperty keeps no entry for
// one that does. An empty QVariant matches both "" and 0, numbers match across numeric types, and
// text compares by case.
TEST(PropertyBagTest, DefaultsCompareByKindAndValue) {
    struct Case {
        QVariant value, defaultValue;
        bool same;
    };
    const Case cases[] = {
        {7, 7, true},
        {QStringLiteral("7"), 7, false},   // a text is never a number
        {qint16(1), 1, true},
        {1.0, 1, true},
        {QString(), QStringLiteral(""), true},
        {QVariant(), QStringLiteral(""), true},
        {QVariant(), 0, true},
        {QStringLiteral("a"), QStringLiteral("A"), false},
        {true, false, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(PropertyBag::sameValue(k.value, k.defaultValue), k.same) << k.value.toString().toStdString();
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("A"), 1, 0);
    bag.WriteProperty(QStringLiteral("B"), 2, 0);
    // Names match without regard to case, so this replaces the 1 under "A" with 3 and keeps both
    // the first spelling and the position ahead of "B".
    bag.WriteProperty(QStringLiteral("a"), 3, 0);   // same name: its place stays
    EXPECT_EQ(bag.names(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("A")).toInt(), 3);
    bag.WriteProperty(QStringLiteral("A"), 0, 0);    // back to its default: gone
    EXPECT_EQ(bag.names(), QStringList({QStringLiteral("B")}));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("missing"), 42).toInt(), 42);
}

// Each row gives one key press and three expected results: keyCode names the key, shift adds 1 for
// Shift, 2 for Ctrl and 4 for Alt, and keyAscii is the character typed, or 0 for none. Shift+5
// arrives from Qt as Key_Percent, yet must give key 53 with character 37, while the keypad's 5 is
// key 101 with the same character 53 as the main one.
TEST(VbKeysTest, QtKeysMapToVirtualKeysShiftBitsAndCharacters) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        qint16 keyCode, shift, keyAscii;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", 65, 0, 97},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, 1, 65},
        {Qt::Key_C, Qt::ControlModifier, "\x03", 67, 2, 3},
        {Qt::Key_C, Qt::ControlModifier, "c", 67, 2, 3},   // as some systems report it
        {Qt::Key_F, Qt::AltModifier, "f", 70, 4, 0},       // a menu key types nothing
        {Qt::Key_5, Qt::NoModifier, "5", 53, 0, 53},
        {Qt::Key_Percent, Qt::ShiftModifier, "%", 53, 1, 37},
        {Qt::Key_5, Qt::KeypadModifier, "5", 101, 0, 53},
        {Qt::Key_Period, Qt::KeypadModifier, ".", 110, 0, 46},
        {Qt::Key_Minus, Qt::NoModifier, "-", 189, 0, 45},
        {Qt::Key_Dollar, Qt::ShiftModifier, "$", 52, 1, 36},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8, 0, 8},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13, 0, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 0, 13},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 0, 27},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 9, 0, 0},
        {Qt::Key_Delete, Qt::NoModifier, "", 46, 0, 0},
        {Qt::Key_F1, Qt::NoModifier, "", 112, 0, 0},
        {Qt::Key_Left, Qt::ShiftModifier, "", 37, 1, 0},
        // Qt reports the state before a modifier key went down.
        {Qt::Key_Shift, Qt::NoModifier, "", 16, 1, 0},
        {Qt::Key_E, Qt::NoModifier, "\xe9", 69, 0, 233},
    };
    for (const Case& k : cases) {
        // Latin-1 turns each byte into the character of the same number, so "\xe9" reaches
        // keyAsciiOf as 233.
        const QKeyEvent e(QEvent::KeyPress, k.key, k.mods, QString::fromLatin1(k.text));
        EXPECT_EQ(vbkeys::keyCodeOf(e), k.keyCode) << k.key;
        // The modifiers come from the event and not from k.mods, because QKeyEvent::modifiers()
        // corrects them for a modifier key's own press. That is how the Key_Shift row, built with
        // NoModifier, yields 1.
        EXPECT_EQ(vbkeys::shiftOf(e.modifiers()), k.shift) << k.key;
        EXPECT_EQ(vbkeys::keyAsciiOf(e), k.keyAscii) << k.key;
    }
    // Codes map back to keys for handing a changed KeyCode on.
    EXPECT_EQ(vbkeys::qtKeyOf(vbkeys::vbKeyEnd), int(Qt::Key_End));
    EXPECT_EQ(vbkeys::qtKeyOf(vbkeys::vbKeyReturn), int(Qt::Key_Return));
    EXPECT_EQ(vbkeys::qtKeyOf(66), int(Qt::Key_B));
    EXPECT_EQ(vbkeys::qtKeyOf(vbkeys::vbKeyMultiply), int(Qt::Key_Asterisk));
    EXPECT_EQ(vbkeys::qtKeyOf(0), int(Qt::Key_unknown));
    // Buttons add up as bits: left is 1 and middle is 4.
    EXPECT_EQ(vbkeys::buttonOf(Qt::LeftButton | Qt::MiddleButton), 5);
    // An inch is 1440 twips, so 10 pixels at 96 per inch are 10 * 1440 / 96 = 150.
    EXPECT_FLOAT_EQ(vbkeys::pixelsToTwips(10, 96), 150.0f);
}

}  // namespace
}  // namespace brindle::test
