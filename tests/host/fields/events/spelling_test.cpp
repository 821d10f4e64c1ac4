#include "FieldTestForms.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "platform/ui/SpellChecker.h"
#include "support/TestEnv.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>

using namespace brindle;
using namespace brindle::fieldstest;

namespace {

class SpellingTest : public test::UiTest {
protected:
    void TearDown() override {
        SettlementEdition = m_edition;
        SpellChecker::background().detach();
    }
    FieldForm form;
    bool m_edition = SettlementEdition;
};

TEST_F(SpellingTest, NothingIsAttachedInTheSettlementEdition) {
    SettlementEdition = true;
    MyFormSubs().TypeAsYouGo(form.txt1);
    EXPECT_EQ(SpellChecker::background().attachedBox(), nullptr);
}

TEST_F(SpellingTest, TallAndLowFieldsGetDifferentModes) {
    SettlementEdition = false;
    form.txt1->resize(200, 19);   // 285 twips at 96 dots an inch
    form.txt2->resize(200, 18);   // 270 twips
    MyFormSubs().TypeAsYouGo(form.txt1);
    EXPECT_EQ(SpellChecker::background().attachedBox(), form.txt1);
    EXPECT_EQ(SpellChecker::background().mode(), 4);
    MyFormSubs().TypeAsYouGo(form.txt2);
    EXPECT_EQ(SpellChecker::background().attachedBox(), form.txt2);
    EXPECT_EQ(SpellChecker::background().mode(), 3);
    MyFormSubs().TypeAsYouGo(form.chk1);
    EXPECT_EQ(SpellChecker::background().attachedBox(), form.txt2) << "a check box is no text";
    MyFormSubs().MyLostFocus();
    EXPECT_EQ(SpellChecker::background().attachedBox(), nullptr);
}

TEST_F(SpellingTest, MisspellingsAreFoundWhenTheDictionaryIsThere) {
    SpellChecker& checker = SpellChecker::background();
    if (!checker.dictionaryLoaded()) GTEST_SKIP() << "no en_US dictionary";
    const auto words = checker.misspellings("the buyre pays", false);
    ASSERT_EQ(words.size(), 1);
    EXPECT_EQ(words[0], qMakePair(4, 5));
    EXPECT_TRUE(checker.misspellings("the buyre", true).isEmpty()) << "the word being typed waits in mode 3";
}

TEST_F(SpellingTest, EnteringAnAmountComboLeavesTheClipboardAlone) {
    QComboBox combo(&form);
    combo.setObjectName("cboAmount");
    combo.setEditable(true);
    combo.setEditText("0");
    QGuiApplication::clipboard()->setText("keep me");
    MyFormSubs().MyGotFocusCombo(&combo, "dollars");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "keep me");
    EXPECT_EQ(MyFormSubs().OldVal(), "0");
    EXPECT_EQ(combo.lineEdit()->selectedText(), "0");

    // A paste that is no amount is refused; an amount goes in.
    combo.lineEdit()->selectAll();
    combo.lineEdit()->paste();
    EXPECT_EQ(combo.currentText(), "0");
    QGuiApplication::clipboard()->setText("1,234.50");
    combo.lineEdit()->selectAll();
    combo.lineEdit()->paste();
    EXPECT_EQ(combo.currentText(), "1,234.50");
}

}  // namespace
