#include "FieldTestForms.h"
#include "platform/controls/FieldRouter.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QTest>

using namespace brindle;
using brindle::fieldstest::FieldForm;

namespace {

class RouterTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        vbctl::FieldRouter::instance().reset();
        form.show();
        QApplication::setActiveWindow(&form);
        form.txt1->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), form.txt1);
        ASSERT_EQ(form.log, QStringList{"txt1_GotFocus"});
        form.log.clear();
    }

    FieldForm form;
};

enum class Move { TabKey, Click, QueuedTab, SetFocus };

void moveToTxt2(FieldForm& form, Move how) {
    switch (how) {
    case Move::TabKey: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); break;
    case Move::Click: QTest::mouseClick(form.txt2, Qt::LeftButton); break;
    case Move::QueuedTab:
        vbctl::FieldRouter::instance().queueTab(&form, true);
        EXPECT_EQ(QApplication::focusWidget(), form.txt1) << "the queued move waits for the handler to return";
        break;
    case Move::SetFocus: form.txt2->setFocus(); break;
    }
    QApplication::processEvents();
}

TEST_F(RouterTest, RefusalKeepsTheFocusWithoutFocusEventsAndAFixLetsItGo) {
    for (Move how : {Move::TabKey, Move::Click, Move::QueuedTab, Move::SetFocus}) {
        SCOPED_TRACE(static_cast<int>(how));
        form.txt1->setText(QStringLiteral("bad"));
        moveToTxt2(form, how);
        EXPECT_EQ(QApplication::focusWidget(), form.txt1);
        EXPECT_EQ(form.log, QStringList{"txt1_Validate"});

        form.log.clear();
        form.txt1->setText(QStringLiteral("good"));
        moveToTxt2(form, how);
        EXPECT_EQ(QApplication::focusWidget(), form.txt2);
        EXPECT_EQ(form.log, (QStringList{"txt1_Validate", "txt1_LostFocus", "txt2_GotFocus"}));

        // Back to the first field for the next way of moving.
        form.txt1->setFocus();
        QApplication::processEvents();
        form.log.clear();
    }
}

TEST_F(RouterTest, FocusMovesInsideTheHandlerStartNoSecondValidation) {
    form.extra = FieldForm::Extra::StealFocus;
    form.txt1->setText(QStringLiteral("bad"));
    moveToTxt2(form, Move::Click);
    EXPECT_EQ(QApplication::focusWidget(), form.txt1);
    EXPECT_EQ(form.log, QStringList{"txt1_Validate"});

    form.log.clear();
    form.txt1->setText(QStringLiteral("good"));
    moveToTxt2(form, Move::Click);
    EXPECT_EQ(QApplication::focusWidget(), form.txt2);
    EXPECT_EQ(form.log, (QStringList{"txt1_Validate", "txt1_LostFocus", "txt2_GotFocus"}));
}

TEST_F(RouterTest, AScriptedBoxInsideTheHandlerIsShownOnce) {
    form.extra = FieldForm::Extra::Box;
    form.txt1->setText(QStringLiteral("bad"));
    moveToTxt2(form, Move::TabKey);
    EXPECT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(form.log, QStringList{"txt1_Validate"});
}

TEST_F(RouterTest, LeavingTheFormAndComingBackRaisesNothing) {
    QLineEdit other;
    other.setObjectName(QStringLiteral("txtOther"));
    other.show();
    QApplication::setActiveWindow(&other);
    other.setFocus();
    QApplication::processEvents();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.txt1);
    EXPECT_TRUE(form.log.isEmpty()) << form.log.join(',').toStdString();
}

TEST_F(RouterTest, KeysOfPlainTextBoxesReachTheFormsKeyPressHandler) {
    form.txt2->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(form.txt2, QStringLiteral("xay"));
    EXPECT_EQ(form.txt2->text(), "by");
    // Ctrl+A types no character: it selects the text whatever the filter,
    // so the next key replaces it.
    QTest::keyClick(form.txt2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form.txt2, QStringLiteral("z"));
    EXPECT_EQ(form.txt2->text(), "z");
}

TEST_F(RouterTest, TabOrderSkipsControlsWhoseTabStopIsFalse) {
    form.txt2->setProperty("TabStop", false);
    EXPECT_EQ(vbctl::FieldRouter::nextInTabOrder(&form, form.txt1, true), form.txt3);
    EXPECT_EQ(vbctl::FieldRouter::nextInTabOrder(&form, form.txt3, false), form.txt1);
}

}  // namespace

#include "moc_FieldTestForms.cpp"
