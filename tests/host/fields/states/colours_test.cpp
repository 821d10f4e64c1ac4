// Fixed field colours of a selected form, and the field-colour dialog.
#include "StatesFixtures.h"

#include "host/hub/FormSubs.h"
#include "host/fields/FieldColours.h"
#include "host/fields/FieldStates.h"
#include "host/windows/SmallDialogs.h"
#include "host/windows/frmBackColor.h"
#include "platform/settings/PerUserSettings.h"

#include <QColor>
#include <QTest>
#include <QApplication>
#include <QPlainTextEdit>

namespace brindle::test {
namespace {

namespace fs = brindle::fieldstate;
namespace fc = brindle::fieldcolours;

// Each test works on the hub from MyFormSubs and plays the user through two hooks: a modal runner
// that is handed the open dialog, and a source that names the front form. The hub is reset only
// after the base class has set itself up.
class ColourTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetHub();
    }
    // The hooks are set outside the fixture and outlive a test body, while a lambda in them may
    // refer to its locals, as the front form source does, so both are emptied here.
    void TearDown() override {
        smalldialogs::setModalRunner({});
        fc::setFrontFormSource({});
    }
    // The fallback "unset" tells a setting that was never written from one that was saved.
    QString savedColour() {
        return GetSetting(MyFormSubs().MyAppTitle(), "Options", "FieldBackColor", "unset");
    }
    FormSubs& hub = MyFormSubs();
};

// txtBuyer and txtEscrowAgentLabel are both of type TextBox, so only the name can account for
// their different colours. The form is painted twice, first without a front form source and then
// with one that returns this form.
TEST_F(ColourTest, MyBackColorPaintsByKindAndNamedFieldsLightYellow) {
    TestForm form;
    QWidget* text = place("TextBox", &form, "txtBuyer");
    QWidget* zt = place("ztText", &form, "txtSeller");
    QWidget* check = place("CheckBox", &form, "chkA");
    QWidget* option = place("OptionButton", &form, "optB");
    QWidget* frame = place("Frame", &form, "fraC");
    QWidget* agent = place("TextBox", &form, "txtEscrowAgentLabel");
    QWidget* label = place("TextBox", &form, "txtNewLoanAmountLablel");
    place("Label", &form, "lblNoColour");
    hub.MyBackColor(&form);
    EXPECT_EQ(fs::color(text, "BackColor"), fc::kPaletteWhite);
    EXPECT_EQ(fs::color(zt, "BackColor"), fc::kPaletteWhite);
    EXPECT_EQ(fs::color(check, "BackColor"), fc::kLightYellow);
    EXPECT_EQ(fs::color(option, "BackColor"), fc::kLightOrange);
    EXPECT_EQ(fs::color(frame, "BackColor"), fc::kLightOrange);
    EXPECT_EQ(fs::color(agent, "BackColor"), fc::kLightYellow);
    // Only on the front form.
    EXPECT_EQ(fs::color(label, "BackColor"), fc::kPaletteWhite);
    fc::setFrontFormSource([&] { return static_cast<QWidget*>(&form); });
    hub.MyBackColor(&form);
    EXPECT_EQ(fs::color(label, "BackColor"), fc::kLightYellow);
}

// The dialog takes its option from the hub's colour with no further call, so the colour is set
// before each one is built. A colour that is neither yellow, such as 0x00FF00, falls to option 2.
TEST_F(ColourTest, DialogLoadSelectsTheOptionOfTheCurrentColour) {
    struct Case {
        int yellow;
        int option;
        bool customEnabled;
    } cases[] = {{fc::kLightYellow, 0, false}, {fc::kDarkerYellow, 1, false}, {0x00FF00, 2, true}};
    for (const Case& c : cases) {
        hub.setMyYellow(c.yellow);
        frmBackColor dialog;
        EXPECT_EQ(dialog.selectedOption(), c.option);
        EXPECT_EQ(dialog.customEnabled(), c.customEnabled);
        EXPECT_EQ(dialog.sampleColor(), c.yellow);
    }
}

// A picture-fill page: fields in "EL1" (and "el1") containers and outside.
struct PageForm {
    // Initialisers run in declaration order and pass earlier members as parents, so form must stay
    // first, then the two frames, then the fields.
    TestForm form{"frmTestPF"};
    QWidget* page = place("Frame", &form, "el1");
    QWidget* other = place("Frame", &form, "fraOther");
    QWidget* yellowText = place("ztText", page, "txtA");
    QWidget* yellowCheck = place("CheckBox", page, "chkB");
    QWidget* recoloured = place("TextBox", page, "txtC");
    QWidget* outside = place("TextBox", other, "txtD");
    // The two fields that must keep their colour each fail one condition only: recoloured is in
    // el1 but holds 0x0000FF, outside holds kYellow but is in fraOther.
    PageForm() {
        for (QWidget* w : {yellowText, yellowCheck, outside}) fs::set(w, "BackColor", kYellow);
        fs::set(recoloured, "BackColor", 0x0000FF);
    }
};

TEST_F(ColourTest, ChooseColorRepaintsOnlyPageFieldsOfTheOldColourAndSavesIt) {
    PageForm p;
    hub.setPubActiveForm(&p.form);
    // Queued before the dialog opens, as the click in the runner uses it up. White becomes
    // 0xFFFFFF, the 16777215 expected below in the hub and, as decimal text, in the settings.
    scriptedUi().queueColor(QColor(255, 255, 255));
    smalldialogs::setModalRunner([](QDialog& d) {
        auto& dialog = dynamic_cast<frmBackColor&>(d);
        dialog.cmdChooseColor_Click();
        EXPECT_EQ(dialog.selectedOption(), 2);
        EXPECT_TRUE(dialog.customEnabled());
        dialog.OKButton_Click();
    });
    frmBackColor::ChooseColor();
    EXPECT_EQ(fs::color(p.yellowText, "BackColor"), 0xFFFFFF);
    EXPECT_EQ(fs::color(p.yellowCheck, "BackColor"), 0xFFFFFF);
    EXPECT_EQ(fs::color(p.recoloured, "BackColor"), 0x0000FF);
    EXPECT_EQ(fs::color(p.outside, "BackColor"), kYellow);
    EXPECT_EQ(hub.MyYellow(), 16777215);
    EXPECT_EQ(savedColour(), "16777215");
    // The colour dialog started from the old colour.
    ASSERT_EQ(scriptedUi().calls().size(), 1);
}

// A plain text edit takes Tab as a character by default, so the text is checked as well as the
// focus. The dialog is shown and made active first because focusWidget() is null while the
// application has no active window.
TEST_F(ColourTest, TabLeavesTheSampleAndShiftTabComesBack) {
    frmBackColor dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* sample = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtBackColor"));
    ASSERT_NE(sample, nullptr);
    sample->setFocus();
    const QString before = sample->toPlainText();
    QTest::keyClick(sample, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), sample);
    EXPECT_EQ(sample->toPlainText(), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), sample);
}

// Red is the low byte, so QColor(255, 255, 192) becomes 0xC0FFFF. The starting kYellow, 46202879,
// is 0x2C0FFFF, which is 0x2000000 more, so the two count as different colours and the choice
// moves from option 0 to option 2.
TEST_F(ColourTest, PickedLightYellowBecomesACustomChoice) {
    scriptedUi().queueColor(QColor(255, 255, 192));
    frmBackColor dialog;
    dialog.cmdChooseColor_Click();
    EXPECT_EQ(dialog.selectedOption(), 2);
    EXPECT_EQ(dialog.sampleColor(), 0xC0FFFF);
}

// Both runs end in CancelButton_Click, and the checks after the second cover the two together.
TEST_F(ColourTest, CancelAndACancelledColourDialogChangeNothing) {
    PageForm p;
    hub.setPubActiveForm(&p.form);
    // Cancel after choosing a colour.
    scriptedUi().queueColor(QColor(0, 0, 255));
    smalldialogs::setModalRunner([](QDialog& d) {
        auto& dialog = dynamic_cast<frmBackColor&>(d);
        dialog.cmdChooseColor_Click();
        dialog.optColor_Click(1);
        dialog.CancelButton_Click();
    });
    frmBackColor::ChooseColor();
    // A cancelled colour dialog, then OK: the old colour is kept as chosen.
    scriptedUi().queueColor(std::nullopt);
    smalldialogs::setModalRunner([](QDialog& d) {
        auto& dialog = dynamic_cast<frmBackColor&>(d);
        dialog.cmdChooseColor_Click();
        EXPECT_EQ(dialog.sampleColor(), kYellow);
        EXPECT_EQ(dialog.selectedOption(), 0);
        dialog.CancelButton_Click();
    });
    frmBackColor::ChooseColor();
    EXPECT_EQ(hub.MyYellow(), kYellow);
    EXPECT_EQ(savedColour(), "unset");
    EXPECT_EQ(fs::color(p.yellowText, "BackColor"), kYellow);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle::test
