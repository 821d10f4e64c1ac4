/*
 * Runs the spell checker against a dialog that answers from a script, so no real window waits for
 * a user. The fixture installs that dialog and turns the checker's signals into short texts in one
 * list, which lets a test compare what was signalled and in which order. Tests drive the checker
 * mostly through its numbered members and read results back by number or by named method. Without
 * a loaded dictionary the tests are skipped, because the expected events depend on which words
 * count as wrong.
 */
#include "platform/controls/WindowHandles.h"
#include "platform/core/VbError.h"
#include "platform/spell/VSSpell.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <deque>

using namespace brindle;

namespace {

// Answers are used up from the front, one per question. Once the script is empty the reply is
// Close, so an unexpected question ends the check: in the Change All case below, "buyres" gets
// this reply and gives "action:5".
class ScriptedSpellDialog : public SpellDialog {
public:
    std::deque<SpellAnswer> answers;
    QStringList asked;
    SpellAnswer ask(const QString& word, const QStringList&) override {
        asked << word;
        if (answers.empty()) return {SpellAnswer::Close, {}};
        SpellAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

class SpellTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setSpellDialog(&dialog);
        QObject::connect(&spell, &VSSpell::BadWord, [this](const QString& w) { events << "bad:" + w; });
        // Text() is read while the signal is being handled, so the entry holds the replacement,
        // not the wrong word.
        QObject::connect(&spell, &VSSpell::TextChanged, [this]() { events << "text:" + spell.Text(); });
        QObject::connect(&spell, &VSSpell::DialogAction, [this](qint16 c) { events << QString("action:%1").arg(c); });
        QObject::connect(&spell, &VSSpell::CheckComplete, [this]() { events << "complete"; });
        // Googletest still calls TearDown after a skip here, so the dialog pointer is taken back
        // in that case too.
        if (!spell.dictionaryLoaded()) GTEST_SKIP() << "no en_US dictionary";
    }
    void TearDown() override { setSpellDialog(nullptr); }

    // Whole-field check of a line edit, as the field command starts it.
    void checkField(QLineEdit& edit) {
        spell.setDispatch(26, vbctl::windowHandle(&edit));
        spell.setDispatch(2, 0);
        spell.setDispatch(4, -1);
    }

    // Declared before the checker and so destroyed after it; the checker's side holds only a
    // pointer to this object.
    ScriptedSpellDialog dialog;
    VSSpell spell;
    QStringList events;
};

// Close leaves the rest of the field as it stands: in the second case the first "buyre" is changed
// and the second stays. "complete" still comes once, and last, however the check ended.
TEST_F(SpellTest, WholeFieldCheckCorrectsTheFieldAndCompletesOnce) {
    using A = SpellAnswer;
    struct Case {
        const char* text;
        std::vector<SpellAnswer> answers;
        const char* after;
        QStringList events;
    } cases[] = {
        {"the buyer pays", {}, "the buyer pays", {"complete"}},
        {"the buyre and the buyre pays",
         {{A::Change, "buyer"}, {A::Close, {}}},
         "the buyer and the buyre pays",
         {"bad:buyre", "action:2", "text:buyer", "bad:buyre", "action:5", "complete"}},
        // Change All: whole words in any case; a longer word keeps its letters.
        {"Buyre pays; buyres buyre",
         {{A::ChangeAll, "buyer"}},
         "buyer pays; buyres buyer",
         {"bad:Buyre", "action:1", "text:buyer", "bad:buyres", "action:5", "complete"}},
        {"buyre buyre", {{A::Close, {}}}, "buyre buyre", {"bad:buyre", "action:5", "complete"}},
        {"buyre pays", {{A::Ignore, {}}}, "buyre pays", {"bad:buyre", "action:3", "complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        events.clear();
        // One checker serves all the cases, so answers left over from the case before must be
        // replaced, just as the events are cleared.
        dialog.answers.assign(c.answers.begin(), c.answers.end());
        QLineEdit edit(QString::fromLatin1(c.text));
        checkField(edit);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.after));
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(SpellTest, OneWordCheckHandsBackTheReplacement) {
    spell.setDispatch(0, "buyre");
    dialog.answers = {{SpellAnswer::Change, "buyer"}};
    spell.callDispatch(54);
    EXPECT_EQ(events, (QStringList{"bad:buyre", "action:2", "text:buyer", "complete"}));
    EXPECT_EQ(spell.dispatch(0).toString(), "buyer");

    events.clear();
    spell.setDispatch(0, "house");
    spell.callDispatch(54);
    EXPECT_EQ(events, QStringList{"complete"});
    // The count covers both checks: one question for "buyre" and none for "house".
    EXPECT_TRUE(dialog.asked.size() == 1) << "a right word opens no dialog";
}

TEST_F(SpellTest, UserDictionaryWordsPassAndAddAppends) {
    QTemporaryDir dir;
    const QString path = dir.filePath("UserDict.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Brindlex\r\n");
    // The text must be on disk before the checker is given the path; the same QFile is opened
    // again below to read the result.
    f.close();
    spell.setDispatch(7, path);
    // The file holds "Brindlex", so this also shows that letter case does not matter.
    EXPECT_TRUE(spell.isCorrect("brindlex"));
    EXPECT_FALSE(spell.isCorrect("zorbleq"));

    spell.setText("zorbleq");
    dialog.answers = {{SpellAnswer::Add, {}}};
    spell.CheckWord();
    EXPECT_TRUE(spell.isCorrect("zorbleq"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Brindlex\r\nzorbleq\r\n"));
    EXPECT_TRUE(events.contains("action:4"));

    // A dictionary that cannot be written is reported, not ignored.
    spell.setDispatch(7, dir.filePath("missing/UserDict.txt"));
    // The folder "missing" was never created, so adding this word has no file to write to.
    spell.setText("qwxzzv");
    dialog.answers = {{SpellAnswer::Add, {}}};
    spell.CheckWord();
    // ASSERT stops the test here, before an empty list could be indexed.
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.contains("could not be added"));
}

TEST_F(SpellTest, MembersByNumber) {
    spell.setDispatch(57, 3);
    spell.setDispatch(59, 4);
    spell.setDispatch(42, true);
    EXPECT_EQ(spell.TypingErrorAction(), 3);
    EXPECT_EQ(spell.TypeAsYouGoMode(), 4);
    EXPECT_TRUE(spell.SuggestWords());
    try {
        spell.setDispatch(99, 1);
        FAIL() << "an unknown number must be refused";
    } catch (const VbError& e) {
        // 438 is Visual Basic's error for a property or method the object does not support.
        EXPECT_EQ(e.number(), 438);
    }
    QLineEdit edit;
    spell.callDispatch(56, {vbctl::windowHandle(&edit)});
    EXPECT_EQ(spell.attachedBox(), &edit);
}

TEST_F(SpellTest, TypingErrorActionDecidesTheBeep) {
    for (const int action : {0, 2, 3}) {
        SCOPED_TRACE(action);
        test::scriptedUi().clear();
        QLineEdit edit;
        spell.setDispatch(57, action);
        spell.setDispatch(59, 3);
        spell.AttachField(vbctl::windowHandle(&edit));
        edit.setText("the buyre ");
        int beeps = 0;
        // The comparison adds 1 for a beep and 0 for other calls; the log was cleared at the top
        // of the round, so rounds do not add up.
        for (const UiCall& c : test::scriptedUi().calls()) beeps += c.kind == "beep";
        EXPECT_EQ(beeps, action == 3 ? 1 : 0);
        // The edit dies at the end of each round while the checker lives on, so it must let go of
        // the edit first.
        spell.detach();
    }
}

}  // namespace
