// Characters Windows-1252 cannot hold are refused where they are typed or
// pasted, in every kind of text box a form or dialog places: ztText,
// ztTextRight, the plain single-line and multi-line boxes, the rich-text box
// and an editable combo box. The refusal beeps, inserts nothing of the
// character (a paste inserts the rest) and tells the program, which says so.
#include "controls/ControlTestSupport.h"
#include "host/fields/RichTextBox.h"
#include "platform/controls/CodePageGuard.h"
#include "platform/controls/VbControls.h"
#include "support/EditGestures.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QChildEvent>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

using namespace brindle;

namespace {

enum class Kind { ZtText, ZtTextRight, TextBox, MultiLineBox, RichText, Combo };
enum class Way { Type, PasteKeys, ShiftInsert, PasteFromMenu, InputMethod, Drop };

const char* kindName(Kind k) {
    switch (k) {
    case Kind::ZtText: return "ztText";
    case Kind::ZtTextRight: return "ztTextRight";
    case Kind::TextBox: return "TextBox";
    case Kind::MultiLineBox: return "multi-line TextBox";
    case Kind::RichText: return "RichTextBox";
    case Kind::Combo: return "ComboBox";
    }
    return "";
}

const char* wayName(Way w) {
    switch (w) {
    case Way::Type: return "typed";
    case Way::PasteKeys: return "Ctrl+V";
    case Way::ShiftInsert: return "Shift+Insert";
    case Way::PasteFromMenu: return "context menu Paste";
    case Way::InputMethod: return "input method";
    case Way::Drop: return "dropped";
    }
    return "";
}

// The text-box controls' test form, shown.
class CodePageGuardTest : public test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        form->show();
        QApplication::setActiveWindow(form.get());
        previousNotice = vbctl::setRefusalNotice([this](QWidget* control, const QString& character, bool pasted) {
            notices.push_back({control, character, pasted});
        });
    }
    void TearDown() override {
        vbctl::setRefusalNotice(previousNotice);
        ControlTest::TearDown();
    }

    vbctl::RefusalNotice previousNotice;
    struct Notice {
        QWidget* control;
        QString character;
        bool pasted;
    };
    std::vector<Notice> notices;

    // One control of the kind on the form, with the focus.
    QWidget* make(Kind kind) {
        QWidget* w = nullptr;
        switch (kind) {
        case Kind::ZtText: w = ControlTest::make(test::kClasses[0]); break;
        case Kind::ZtTextRight: w = ControlTest::make(test::kClasses[1]); break;
        case Kind::TextBox: w = new QLineEdit(form.get()); break;
        case Kind::MultiLineBox: w = new QPlainTextEdit(form.get()); break;
        case Kind::RichText: w = new RichTextBox(form.get()); break;
        case Kind::Combo: {
            auto* combo = new QComboBox(form.get());
            combo->setEditable(true);
            w = combo;
            break;
        }
        }
        w->setObjectName(w->objectName().isEmpty() ? QStringLiteral("ctlField") : w->objectName());
        w->setGeometry(10, 10, 300, 60);
        w->show();
        w->setFocus();
        QApplication::processEvents();
        return w;
    }

    static QString textOf(Kind kind, QWidget* w) {
        switch (kind) {
        case Kind::ZtText:
        case Kind::ZtTextRight: return static_cast<ZtTextControlBase*>(w)->Text();
        case Kind::TextBox: return static_cast<QLineEdit*>(w)->text();
        case Kind::MultiLineBox: return static_cast<QPlainTextEdit*>(w)->toPlainText();
        case Kind::RichText: return static_cast<RichTextBox*>(w)->Text();
        case Kind::Combo: return static_cast<QComboBox*>(w)->currentText();
        }
        return {};
    }

    // The widget that takes the control's keys: the inner box of a text-box
    // control, the control itself otherwise (a combo box hands its keys on
    // to its edit line).
    static QWidget* target(QWidget* control) {
        if (auto* zt = qobject_cast<ZtTextControlBase*>(control)) return zt->txtTextBox();
        return control;
    }

    // The text reaches the box the given way.
    static void enter(QWidget* control, Way way, const QString& text) {
        QApplication::clipboard()->setText(text);
        switch (way) {
        case Way::Type:
            // One key per character; a character of two UTF-16 units is one key.
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text.at(i);
                const bool pair = c.isHighSurrogate() && i + 1 < text.size();
                const int qtKey = c.isLetter() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
                test::pressKey(target(control), qtKey, Qt::NoModifier, text.mid(i, pair ? 2 : 1));
                if (pair) ++i;
            }
            break;
        case Way::PasteKeys:
            test::pressKey(target(control), Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            break;
        case Way::ShiftInsert: test::pressKey(target(control), Qt::Key_Insert, Qt::ShiftModifier); break;
        case Way::PasteFromMenu:
            // A combo box's menu is its own.
            test::pasteFromContextMenu(target(control));
            break;
        case Way::InputMethod: {
            QInputMethodEvent im;
            im.setCommitString(text);
            QApplication::sendEvent(target(control), &im);
            break;
        }
        case Way::Drop:
            test::dropText(target(control), text);
            break;
        }
    }

    static int beeps() {
        int n = 0;
        for (const UiCall& c : test::scriptedUi().calls())
            if (c.kind == QLatin1String("beep")) ++n;
        return n;
    }
};

TEST_F(CodePageGuardTest, EveryKindOfBoxRefusesWhatTheCodePageLacks) {
    const Kind kinds[] = {Kind::ZtText, Kind::ZtTextRight, Kind::TextBox, Kind::MultiLineBox, Kind::RichText,
                          Kind::Combo};
    const Way ways[] = {Way::Type, Way::PasteKeys, Way::ShiftInsert, Way::PasteFromMenu, Way::InputMethod, Way::Drop};
    for (const Kind kind : kinds) {
        for (const Way way : ways) {
            SCOPED_TRACE(std::string(kindName(kind)) + ", " + wayName(way));
            QWidget* control = make(kind);
            test::scriptedUi().clear();
            notices.clear();
            // "€" and "á" are in the code page; "ř" is not.
            enter(control, way, QStringLiteral("Dvo\u0159\u00E1k \u20AC5"));
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(textOf(kind, control), QStringLiteral("Dvo\u00E1k \u20AC5"));
            EXPECT_EQ(beeps(), 1);
            // The program is told once, of the control the user sees and of
            // the first character left out.
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].control, control);
            EXPECT_EQ(notices[0].character, QStringLiteral("\u0159"));
            const bool pasted = way != Way::Type && way != Way::InputMethod;
            EXPECT_EQ(notices[0].pasted, pasted);

            // What the code page holds goes in without a beep.
            test::scriptedUi().clear();
            notices.clear();
            enter(control, way, QStringLiteral("\u00DF\u20AC"));
            EXPECT_EQ(textOf(kind, control), QStringLiteral("Dvo\u00E1k \u20AC5\u00DF\u20AC"));
            EXPECT_EQ(beeps(), 0);
            EXPECT_TRUE(notices.empty());

            // A character of two UTF-16 units is one character refused.
            test::scriptedUi().clear();
            enter(control, way, QStringLiteral("\U0001F600"));
            EXPECT_EQ(textOf(kind, control), QStringLiteral("Dvo\u00E1k \u20AC5\u00DF\u20AC"));
            EXPECT_EQ(beeps(), 1);
            delete control;
        }
    }
}

// Alt with a letter is a menu key: where no menu takes it, it reaches the
// box with its letter, which no box of any kind types. The box's form still
// sees the key. AltGr (its own modifier, or Ctrl+Alt) types its character.
TEST_F(CodePageGuardTest, AltWithALetterNoMenuUsesTypesNothingInAnyBox) {
    const Kind kinds[] = {Kind::ZtText, Kind::ZtTextRight, Kind::TextBox, Kind::MultiLineBox, Kind::RichText,
                          Kind::Combo};
    for (const Kind kind : kinds) {
        SCOPED_TRACE(kindName(kind));
        QWidget* control = make(kind);
        enter(control, Way::Type, QStringLiteral("Ab"));
        int keyDowns = 0;
        if (auto* zt = qobject_cast<ZtTextControlBase*>(control))
            QObject::connect(zt, &ZtTextControlBase::KeyDown, zt, [&keyDowns](qint16& code, qint16& shift) {
                if (code == 75 /* K */ && shift == 4 /* Alt */) ++keyDowns;
            });
        for (const char letter : {'k', 'q', 'j'})
            test::pressKey(target(control), Qt::Key_A + (letter - 'a'), Qt::AltModifier, QString(QLatin1Char(letter)));
        test::pressKey(target(control), Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("K"));
        EXPECT_EQ(textOf(kind, control), QStringLiteral("Ab"));
        if (qobject_cast<ZtTextControlBase*>(control)) EXPECT_EQ(keyDowns, 1);
        // AltGr+Q on a German keyboard, AltGr+E as Windows reports it.
        test::pressKey(target(control), Qt::Key_At, Qt::GroupSwitchModifier, QStringLiteral("@"));
        test::pressKey(target(control), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("\u20AC"));
        EXPECT_EQ(textOf(kind, control), QStringLiteral("Ab@\u20AC"));
        delete control;
    }
    // A list that takes no typing stays on its entry.
    auto* states = new QComboBox(form.get());
    states->addItems({QStringLiteral("FL"), QStringLiteral("KY")});
    states->show();
    states->setFocus();
    test::pressKey(states, Qt::Key_K, Qt::AltModifier, QStringLiteral("k"));
    EXPECT_EQ(states->currentText(), QStringLiteral("FL"));
    test::pressKey(states, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    EXPECT_EQ(states->currentText(), QStringLiteral("KY"));
}

// The name of a file is no entry of a transaction: Qt's file dialog takes
// what the file system takes.
TEST_F(CodePageGuardTest, AFileDialogsNameBoxIsLeftAlone) {
    QFileDialog dialog(form.get());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    test::scriptedUi().clear();
    test::pressKey(name, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0141"));
    EXPECT_EQ(name->text(), QStringLiteral("\u0141"));
    EXPECT_EQ(beeps(), 0);
    EXPECT_TRUE(notices.empty());
}

TEST_F(CodePageGuardTest, ALockedBoxAndTextFromCodeAreLeftAlone) {
    auto* control = static_cast<ZtTextControlBase*>(make(Kind::ZtText));
    control->setText(QStringLiteral("Dvo\u0159\u00E1k"));   // code may write what it likes
    EXPECT_EQ(control->Text(), QStringLiteral("Dvo\u0159\u00E1k"));
    control->setLocked(true);
    test::scriptedUi().clear();
    enter(control, Way::PasteKeys, QStringLiteral("\u0159"));
    EXPECT_EQ(control->Text(), QStringLiteral("Dvo\u0159\u00E1k"));
    EXPECT_EQ(beeps(), 0);
}

// A box with a rule of its own takes no step undone or done again that the
// rule refuses: a text written by code that the rule would refuse (what an
// older file held) does not come back by Undo, from the context menu or by
// Ctrl+Z, once the user typed over it; the box keeps what it shows and
// beeps. The steps the rule takes are undone and done again as ever.
TEST_F(CodePageGuardTest, ABoxsOwnRuleDecidesItsUndoAndRedo) {
    const Kind kinds[] = {Kind::ZtText, Kind::TextBox, Kind::MultiLineBox};
    for (const Kind kind : kinds) {
        SCOPED_TRACE(kindName(kind));
        QWidget* control = make(kind);
        vbctl::setBoxInsertionRule(control, [](const vbctl::Insertion& in) -> vbctl::InsertionVerdict {
            if (in.text.contains(QLatin1Char('x'))) return {QString(), true};
            return {in.text, false};
        });
        QWidget* box = target(control);
        const auto writeByCode = [kind, control](const QString& text) {
            switch (kind) {
            case Kind::ZtText: static_cast<ZtTextControlBase*>(control)->setText(text); break;
            case Kind::TextBox: static_cast<QLineEdit*>(control)->setText(text); break;
            default: static_cast<QPlainTextEdit*>(control)->setPlainText(text); break;
            }
        };
        writeByCode(QStringLiteral("12x"));
        test::pressKey(box, Qt::Key_A, Qt::ControlModifier);
        test::pressKey(box, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        ASSERT_EQ(textOf(kind, control), QStringLiteral("5"));
        test::scriptedUi().clear();
        test::chooseFromContextMenu(box, QStringLiteral("&Undo"));
        EXPECT_EQ(textOf(kind, control), QStringLiteral("5"));
        QApplication::setActiveWindow(form.get());
        box->setFocus();
        test::pressKey(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(textOf(kind, control), QStringLiteral("5"));
        EXPECT_EQ(beeps(), 2);

        writeByCode(QString());
        test::pressKey(box, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        ASSERT_EQ(textOf(kind, control), QStringLiteral("7"));
        test::pressKey(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(textOf(kind, control), QString());
        test::chooseFromContextMenu(box, QStringLiteral("&Redo"));
        EXPECT_EQ(textOf(kind, control), QStringLiteral("7"));
        EXPECT_EQ(beeps(), 2);
        QApplication::setActiveWindow(form.get());
        delete control;
    }
}

}  // namespace

namespace {

// Counts the drags started from a box's text area: each is a QDrag made a
// child of it.
class DragsStarted : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && !static_cast<QChildEvent*>(event)->child()->isWidgetType()) ++count;
        return false;
    }
};

// A quick drag of the selected text out of a multi-line box, its first move
// already past the box's edge, whose release the drop took (the box never
// sees it): the box starts no second drag at the next tick of its scrolling
// (one that would wait for a release that never comes, holding every key
// until a click), and its drag gesture is over, the selection let go.
TEST_F(CodePageGuardTest, AQuickDragOutOfAMultiLineBoxEndsWithItsDrop) {
    auto* terms = new QPlainTextEdit(form.get());
    terms->setGeometry(10, 200, 200, 60);
    terms->setPlainText(QStringLiteral("5000000000"));
    terms->show();
    terms->setFocus();
    terms->selectAll();
    DragsStarted drags;
    terms->viewport()->installEventFilter(&drags);

    QWidget* area = terms->viewport();
    QTextCursor onText(terms->document());
    onText.setPosition(3);
    const QPoint press = terms->cursorRect(onText).center();
    const QPoint pastTheEdge(press.x() + 5, -20);
    const auto send = [area](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, area->mapTo(area->window(), at), area->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &e);
    };
    send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, pastTheEdge, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(drags.count, 1) << "the move past the edge starts the drag";

    EXPECT_TRUE(QTest::qWaitFor([&] { return drags.count > 1 || !terms->textCursor().hasSelection(); }, 3000));
    EXPECT_EQ(drags.count, 1) << "a second drag began after the drop";
    EXPECT_FALSE(terms->textCursor().hasSelection());
    terms->viewport()->removeEventFilter(&drags);
}

}  // namespace
