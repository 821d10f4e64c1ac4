#include "FieldTestForms.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/FieldRouter.h"
#include "support/TestEnv.h"

#include <QApplication>

using namespace brindle;
using brindle::fieldstest::FieldForm;

namespace {

class GuardTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.show();
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
    }
    void focus(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
        test::scriptedUi().clear();
        form.log.clear();
    }

    FieldForm form;
};

TEST_F(GuardTest, MyCancelAnswersByTheActiveFieldsHandler) {
    struct Case {
        const char* what;
        std::function<QWidget*(FieldForm&)> field;
        QString text;
        FieldForm::Extra extra;
        bool cancels;
        QString box;
    };
    const Case cases[] = {
        {"refusing handler", [](FieldForm& f) { return f.txt1; }, "bad", FieldForm::Extra::None, true, {}},
        {"accepting handler", [](FieldForm& f) { return f.txt1; }, "good", FieldForm::Extra::None, false, {}},
        {"throwing handler", [](FieldForm& f) { return f.txt1; }, "good", FieldForm::Extra::Throw, true,
         "System Error [Control Validate] 5 Invalid procedure call or argument"},
        {"no handler", [](FieldForm& f) { return f.txt2; }, "bad", FieldForm::Extra::None, false, {}},
        {"check box", [](FieldForm& f) { return f.chk1; }, {}, FieldForm::Extra::None, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* field = c.field(form);
        if (auto* e = qobject_cast<QLineEdit*>(field)) e->setText(c.text);
        form.extra = c.extra;
        focus(field);
        ASSERT_EQ(vbctl::activeControl(&form), field);
        EXPECT_EQ(MyFormSubs().MyCancel(MyFormSubs().OldVal(), &form), c.cancels);
        const auto boxes = test::scriptedUi().boxes();
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].prompt, c.box);
        }
    }
    EXPECT_FALSE(form.log.contains("chk1_Validate"));
}

TEST_F(GuardTest, WithoutAnActiveControlTheCommandGoesOn) {
    FieldForm empty(QStringLiteral("frmEmpty"));
    EXPECT_EQ(vbctl::activeControl(&empty), nullptr);
    EXPECT_FALSE(MyFormSubs().MyCancel(QVariant(), &empty));
    EXPECT_FALSE(MyFormSubs().MyCancel(QVariant(), nullptr));
}

TEST_F(GuardTest, AnArrayHandlerReceivesItsIndex) {
    form.arr[1]->setText(QStringLiteral("bad"));
    focus(form.arr[1]);
    EXPECT_TRUE(MyFormSubs().MyCancel(QVariant(), &form));
    EXPECT_EQ(form.arrayIndexSeen, 1);
}

TEST_F(GuardTest, ValidateIsCallableByName) {
    form.txt1->setText(QStringLiteral("bad"));
    const QVariant answer = callRequired(&MyFormSubs(), u"validate", {CallArg(static_cast<QObject*>(&form)),
                                                                      CallArg(static_cast<QObject*>(form.txt1))});
    EXPECT_FALSE(answer.toBool());
}

}  // namespace
