/*
 * Drives the background form through its spell-checking and printer set-up and compares the
 * outcome with the hub, the stored settings and the shared checker. Most tests use the one program
 * window, so each sets the form's state first and then fires the checker's signal or calls the
 * handler. The load tests instead save settings under the fixture's title and build a fresh form
 * to read them. Message boxes go to the scripted UI, which records them for the tests to count.
 */
#include "host/background/frmBackgroundForm.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/hub/BackgroundForm.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrinterCatalog.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/spell/VSSpell.h"
#include "support/TestEnv.h"

#include "platform/controls/WindowHandles.h"

#include <QApplication>
#include <QScreen>
#include <QLineEdit>
#include <deque>

using namespace brindle;

namespace {

class BackgroundFormTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SettlementEdition = false;
        // The hook takes the address of a fixture member, so TearDown has to clear it before the
        // fixture is destroyed.
        printdoc::setPrinterCatalog(&catalog);
        m_title = MyFormSubs().MyAppTitle();
        MyFormSubs().setMyAppTitle(title);
    }
    void TearDown() override {
        MyFormSubs().setMyAppTitle(m_title);
        printdoc::setPrinterCatalog(nullptr);
        SettlementEdition = m_edition;
        // Fields attached by the tests are locals of the test body, gone by now. The checker is
        // shared, so the attachment must not reach the next test.
        VSSpell::background().detach();
    }
    // Writes under the title SetUp gave the hub, which is how a form loaded later finds the value.
    void save(const QString& section, const QString& key, const QString& value) {
        SaveSetting(title, section, key, value);
    }

    // The default differs from the "Inkjet" the tests store, so the form's device tells whether
    // the stored choice was applied.
    printdoc::FixedPrinterCatalog catalog{{"Laser", "Inkjet"}, "Laser"};
    QString title = "Background Test";
    QString m_title;
    // Member initialisers run before SetUp, so this holds the edition as it was before SetUp turns
    // it off.
    bool m_edition = SettlementEdition;
};

TEST_F(BackgroundFormTest, HubReachesTheOneProgramWindow) {
    QWidget* form = backgroundform::form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form, frmBackgroundForm::program());
    EXPECT_EQ(form->objectName(), "frmBackgroundForm");
    EXPECT_EQ(MyFormSubs().CommonDialogObject(), frmBackgroundForm::program()->CommonDialog1());
    EXPECT_EQ(frmBackgroundForm::program()->spell(), &VSSpell::background());
}

// The bad word matches whole words in either case: "Teh" and "teh" are replaced, "tehran" is not.
// The replacement goes in exactly as given, so "Teh" becomes "the".
TEST_F(BackgroundFormTest, CheckCompleteAppliesTheOneWordChoice) {
    frmBackgroundForm* form = frmBackgroundForm::program();
    struct Case {
        bool changeAll, changeOne;
        // Zero-based index of the word in the field: in "Teh cat tehran teh" the last word starts
        // at 15 and the first at 0.
        qint16 start;
        const char* after;
    } cases[] = {
        {true, false, 0, "the cat tehran the"},
        {false, true, 15, "Teh cat tehran the"},
        {false, true, 0, "the cat tehran teh"},
        {false, false, 0, "Teh cat tehran teh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        test::scriptedUi().clear();
        QLineEdit field("Teh cat tehran teh");
        form->setMyActiveControl(&field);
        form->setManualOneWordCheck(true);
        form->setMyBadWord("teh");
        form->setVsSpellText("the");
        form->setWordStartPos(c.start);
        form->setChangeAll(c.changeAll);
        form->setChangeOne(c.changeOne);
        // A count of zero would lead to the "no spelling errors" message instead of a replacement.
        form->setBadWordCount(1);
        emit form->spell()->CheckComplete();
        EXPECT_EQ(field.text(), QString::fromLatin1(c.after));
        EXPECT_EQ(form->BadWordCount(), 0);
        EXPECT_EQ(VSSpell::background().attachedBox(), &field) << "spelling as you type is armed again";
        EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
        EXPECT_EQ(form->ChangeAll(), c.changeAll) << "the choice outlives the check";
        EXPECT_EQ(form->VsSpellText(), "the");
    }
}

// With a bad word count of zero the one-word flag picks the message: set, it names the checked
// word; cleared, it gives the general text. The boxes are recorded in call order.
TEST_F(BackgroundFormTest, CheckWithoutMisspellingSaysSo) {
    frmBackgroundForm* form = frmBackgroundForm::program();
    QLineEdit field("house");
    form->setMyActiveControl(&field);
    form->setBadWordCount(0);
    form->setMyBadWord("house");

    form->setManualOneWordCheck(true);
    form->VSSpell_CheckComplete();
    form->setManualOneWordCheck(false);
    form->VSSpell_CheckComplete();

    const auto boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, "Spell Check: house");
    EXPECT_EQ(boxes[0].style, vbInformation);
    EXPECT_TRUE(boxes[0].prompt.endsWith("The word checked was: \"house\""));
    EXPECT_EQ(boxes[1].prompt, "Spell check is complete: no spelling errors detected.");
    EXPECT_EQ(boxes[1].style, vbOKOnly);
    EXPECT_EQ(field.text(), "house");
}

// Code 1 chooses all and 2 chooses one, each clearing the other; 3 and 5 clear both. The order
// matters: 3 runs while ChangeOne is still set from 2, so it shows the clearing.
TEST_F(BackgroundFormTest, DialogActionCodes) {
    frmBackgroundForm* form = frmBackgroundForm::program();
    struct Case {
        qint16 code;
        bool all, one;
    } cases[] = {{1, true, false}, {2, false, true}, {3, false, false}, {5, false, false}};
    for (const Case& c : cases) {
        emit form->spell()->DialogAction(c.code);
        EXPECT_EQ(form->ChangeAll(), c.all) << c.code;
        EXPECT_EQ(form->ChangeOne(), c.one) << c.code;
    }
    form->spell()->setText("buyer");
    emit form->spell()->TextChanged();
    EXPECT_EQ(form->VsSpellText(), "buyer");
}

TEST_F(BackgroundFormTest, LoadSetsTheCheckerAndThePrinter) {
    save("PrintingPreferences", "DefaultDevicePF", "Inkjet");
    save("Options", "TypingErrorAction2", "3");
    {
        frmBackgroundForm form(frmBackgroundForm::Mode::Program);
        form.Form_Load();
        EXPECT_EQ(VSSpell::background().TypingErrorAction(), 3);
        EXPECT_EQ(VSSpell::background().UserDictionary(), MyFormSubs().ProgDir() + "/UserDict.txt");
        EXPECT_EQ(form.prt()->Device(), "Inkjet");
        EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    }
    // A typing-error action that is no number stops the load before the printer.
    save("Options", "TypingErrorAction2", "x");
    {
        frmBackgroundForm form(frmBackgroundForm::Mode::Program);
        form.Form_Load();
        // "Inkjet" is still stored from above, so the default device shows that the load never got
        // to the printer.
        EXPECT_EQ(form.prt()->Device(), "Laser");
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
        EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith("Error [FRMBF]."));
        EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Error");
    }
    // A printer that is gone leaves the default, silently.
    test::scriptedUi().clear();
    // A valid number again, so the load gets past the checker and reaches the missing printer.
    save("Options", "TypingErrorAction2", "2");
    save("PrintingPreferences", "DefaultDevicePF", "Gone Printer");
    {
        frmBackgroundForm form(frmBackgroundForm::Mode::Program);
        form.Form_Load();
        EXPECT_EQ(form.prt()->Device(), "Laser");
        EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    }
}

TEST_F(BackgroundFormTest, LibraryVariantOnlyAppliesThePrinter) {
    save("PrintingPreferences", "DefaultDevicePF", "Inkjet");
    // The value that stops a program window's load with an error box. No box below means this
    // variant does not trip over it.
    save("Options", "TypingErrorAction2", "x");
    VSSpell::background().setTypingErrorAction(0);
    frmBackgroundForm form(frmBackgroundForm::Mode::Library, &MyFormSubs());
    form.Form_Load();
    EXPECT_EQ(form.prt()->Device(), "Inkjet");
    EXPECT_NE(form.spell(), &VSSpell::background());
    EXPECT_EQ(form.spell()->UserDictionary(), "");
    EXPECT_EQ(VSSpell::background().TypingErrorAction(), 0);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());

    // Its check completion re-arms spelling as you type through the hub.
    QLineEdit field("house");
    form.setMyActiveControl(&field);
    form.setBadWordCount(2);
    form.VSSpell_CheckComplete();
    EXPECT_EQ(form.BadWordCount(), 0);
    EXPECT_EQ(VSSpell::background().attachedBox(), &field);
}

// The spell commands' use of the window: state first, then the checker.
TEST_F(BackgroundFormTest, FieldAndWordChecksRunThroughTheWindow) {
    VSSpell& spell = VSSpell::background();
    if (!spell.dictionaryLoaded()) GTEST_SKIP() << "no en_US dictionary";
    // Answers the spell dialog from a queue, front first; an empty queue gives a default answer.
    struct Script : SpellDialog {
        std::deque<SpellAnswer> answers;
        SpellAnswer ask(const QString&, const QStringList&) override {
            SpellAnswer a = answers.empty() ? SpellAnswer{} : answers.front();
            if (!answers.empty()) answers.pop_front();
            return a;
        }
    } script;
    // The dialog hook points at a local, and the last line of the test clears it. Keep to EXPECT
    // in between: an ASSERT that returned early would leave the pointer dangling.
    setSpellDialog(&script);
    frmBackgroundForm* form = frmBackgroundForm::program();
    QLineEdit field("the buyre pays");

    // Spell Check Current Field: the checker corrects the field itself.
    form->setBadWordCount(0);
    form->setManualOneWordCheck(false);
    form->setMyActiveControl(&field);
    script.answers = {{SpellAnswer::Change, "buyer"}};
    spell.setDispatch(26, vbctl::windowHandle(&field));
    spell.setDispatch(2, 0);
    spell.setDispatch(4, -1);
    EXPECT_EQ(field.text(), "the buyer pays");
    EXPECT_EQ(form->BadWordCount(), 0);
    EXPECT_EQ(spell.attachedBox(), &field);

    // Spell Check Current Word: the window applies the replacement.
    field.setText("a buyre and buyre");
    // The program window keeps its choices between checks, so they are emptied here; "buyer" can
    // then only come from the scripted answer.
    form->setChangeAll(false);
    form->setChangeOne(false);
    form->setVsSpellText("");
    form->setManualOneWordCheck(true);
    form->setMyBadWord("buyre");
    // Start of the second "buyre" in "a buyre and buyre", counted from zero; the first stays as it
    // is.
    form->setWordStartPos(12);
    script.answers = {{SpellAnswer::Change, "buyer"}};
    spell.setDispatch(0, "buyre");
    spell.callDispatch(54);
    EXPECT_EQ(field.text(), "a buyre and buyer");
    EXPECT_EQ(form->VsSpellText(), "buyer");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    setSpellDialog(nullptr);
}

}  // namespace

// Where the window manager maximises nothing, the program window is left at
// the screen's size: its title bar must not be pushed above the screen.
TEST_F(BackgroundFormTest, TheProgramWindowKeepsItsFrameOnTheScreenWhereNothingMaximisesIt) {
    frmBackgroundForm form(frmBackgroundForm::Mode::Library);
    form.setWindowState(Qt::WindowNoState);
    const QRect room = form.screen()->availableGeometry();
    // setGeometry places the area inside the frame. Filling the available screen with it would put
    // the title bar above the top edge unless the form corrects itself.
    form.setGeometry(room);
    form.show();
    // The frame is known only after the window system has answered, hence a few rounds of events.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_NE(form.frameGeometry(), form.geometry()) << "the platform frames no window";
    EXPECT_TRUE(room.contains(form.frameGeometry())) << form.frameGeometry().y();
}
