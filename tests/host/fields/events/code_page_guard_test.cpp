// Characters Windows-1252 cannot hold are refused where they are typed or
// pasted, in every kind of text box a form places: ztText, ztTextRight, the
// rich-text box and an editable combo box. The refusal beeps and inserts
// nothing of the character; a paste inserts the rest.
#include "controls/ControlTestSupport.h"
#include "host/fields/RichTextBox.h"
#include "platform/controls/VbControls.h"
#include "support/EditGestures.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>

using namespace brindle;

namespace {

enum class Kind { ZtText, ZtTextRight, RichText, Combo };
enum class Way { Type, PasteKeys, ShiftInsert, PasteFromMenu, InputMethod, Drop };

const char* kindName(Kind k) {
    switch (k) {
    case Kind::ZtText: return "ztText";
    case Kind::ZtTextRight: return "ztTextRight";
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
    }

    // One control of the kind on the form, with the focus.
    QWidget* make(Kind kind) {
        QWidget* w = nullptr;
        switch (kind) {
        case Kind::ZtText: w = ControlTest::make(test::kClasses[0]); break;
        case Kind::ZtTextRight: w = ControlTest::make(test::kClasses[1]); break;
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
    const Kind kinds[] = {Kind::ZtText, Kind::ZtTextRight, Kind::RichText, Kind::Combo};
    const Way ways[] = {Way::Type, Way::PasteKeys, Way::ShiftInsert, Way::PasteFromMenu, Way::InputMethod, Way::Drop};
    for (const Kind kind : kinds) {
        for (const Way way : ways) {
            SCOPED_TRACE(std::string(kindName(kind)) + ", " + wayName(way));
            QWidget* control = make(kind);
            test::scriptedUi().clear();
            // "€" and "á" are in the code page; "ř" is not.
            enter(control, way, QStringLiteral("Dvo\u0159\u00E1k \u20AC5"));
            EXPECT_EQ(textOf(kind, control), QStringLiteral("Dvo\u00E1k \u20AC5"));
            EXPECT_EQ(beeps(), 1);

            // What the code page holds goes in without a beep.
            test::scriptedUi().clear();
            enter(control, way, QStringLiteral("\u00DF\u20AC"));
            EXPECT_EQ(textOf(kind, control), QStringLiteral("Dvo\u00E1k \u20AC5\u00DF\u20AC"));
            EXPECT_EQ(beeps(), 0);

            // A character of two UTF-16 units is one character refused.
            test::scriptedUi().clear();
            enter(control, way, QStringLiteral("\U0001F600"));
            EXPECT_EQ(textOf(kind, control), QStringLiteral("Dvo\u00E1k \u20AC5\u00DF\u20AC"));
            EXPECT_EQ(beeps(), 1);
            delete control;
        }
    }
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

}  // namespace
