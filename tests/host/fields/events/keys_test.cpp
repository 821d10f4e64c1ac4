#include "FieldTestForms.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>

using namespace brindle;
using namespace brindle::fieldstest;

namespace {

class KeysTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        vbctl::FieldRouter::instance().reset();
        form.show();
        QApplication::setActiveWindow(&form);
        focus(form.txt1);
    }
    void focus(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
        form.log.clear();
    }
    qint16 keyDown(QObject* field, qint16 key, qint16 shift = 0, bool multi = false) {
        MyFormSubs().MyKeyDown(field, key, shift, multi);
        QApplication::processEvents();   // queued moves happen after the handler
        return key;
    }

    FieldForm form;
};

TEST_F(KeysTest, ArrowsMoveAlongTheTabOrder) {
    EXPECT_EQ(keyDown(form.txt1, 40), 0);
    EXPECT_EQ(QApplication::focusWidget(), form.txt2);
    EXPECT_EQ(keyDown(form.txt2, 38), 0);
    EXPECT_EQ(QApplication::focusWidget(), form.txt1);
    EXPECT_EQ(keyDown(form.txt1, 33), 33) << "Page Up keeps its meaning";
    EXPECT_EQ(keyDown(form.txt1, 40, 0, true), 40) << "a multi-line field keeps its arrows";
}

TEST_F(KeysTest, CommonFieldMarkerIsRemovedOnlyForLegalAndPersonalProperty) {
    struct Case {
        const char* name;
        bool keeps;
    };
    for (const Case& c : {Case{"txtLegal", true}, Case{"txtCOMLegal", true}, Case{"txtCOMPersonalProperty", true},
                          Case{"txtRiderDescription", true}, Case{"txtCOMRiderDescription", false},
                          Case{"txtCondoName", true}, Case{"txtcomLegal", false}}) {
        QLineEdit* field = form.addLine(c.name);
        EXPECT_EQ(keyDown(field, 40) == 40, c.keeps) << c.name;
        delete field;
    }
}

TEST_F(KeysTest, CtrlMovesOfPictureFillForms) {
    QTabBar tabs(&form);
    tabs.setObjectName("tbsOptions");
    for (int i = 0; i < 3; ++i) tabs.addTab(QString::number(i + 1));
    tabs.setCurrentIndex(1);
    form.tbsOptions = &tabs;
    form.picFillForm = true;

    // Without lastcontrol: the last page tab.
    keyDown(form.txt1, 40, 2);
    EXPECT_EQ(tabs.currentIndex(), 2);
    keyDown(form.txt1, 38, 2);
    EXPECT_EQ(tabs.currentIndex(), 0);

    // With lastcontrol: that field.
    form.lastcontrol = form.txt3;
    keyDown(form.txt1, 35, 2);
    EXPECT_EQ(QApplication::focusWidget(), form.txt3);

    // Before the pictures are restored nothing moves.
    focus(form.txt1);
    form.xoRestored = false;
    keyDown(form.txt1, 40, 2);
    EXPECT_EQ(QApplication::focusWidget(), form.txt1);

    // A field that refuses its value keeps the focus.
    form.xoRestored = true;
    form.txt1->setText("bad");
    keyDown(form.txt1, 40, 2);
    EXPECT_EQ(QApplication::focusWidget(), form.txt1);
    EXPECT_TRUE(form.log.contains("txt1_Validate"));

    // On a form that is no picture-fill form Ctrl+Down is Down.
    form.picFillForm = false;
    form.txt1->setText("good");
    keyDown(form.txt1, 40, 2);
    EXPECT_EQ(QApplication::focusWidget(), form.txt2);
}

TEST_F(KeysTest, EscapeRestoresTheEntryTextButNeverTheNoFieldMarker) {
    QComboBox combo(&form);
    combo.setEditable(true);
    combo.setObjectName("cboAmount");
    struct Case {
        const char* what;
        std::function<void(QObject*, qint16&)> escape;
        QObject* field;
    };
    const Case cases[] = {
        {"single-line", [](QObject* f, qint16& k) { qint16 s = 0; MyFormSubs().MyKeyDown(f, k, s, false); }, form.txt1},
        {"multi-line", [](QObject* f, qint16& k) { qint16 s = 0; MyFormSubs().MyKeyDownMultiLine(f, k, s); }, form.txt2},
        {"combo box", [](QObject* f, qint16& k) { MyFormSubs().MyComboBoxKeyDown(f, k); }, &combo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vbctl::setText(qobject_cast<QWidget*>(c.field), "typed");
        MyFormSubs().setOldVal("on entry");
        qint16 key = 27;
        c.escape(c.field, key);
        EXPECT_EQ(vbctl::valueText(qobject_cast<QWidget*>(c.field)), "on entry");

        // After a save the marker stands in OldVal while the focus stays.
        vbctl::setText(qobject_cast<QWidget*>(c.field), "typed");
        MyFormSubs().setOldVal(MyFormSubs().OldValRandomString());
        c.escape(c.field, key);
        EXPECT_EQ(vbctl::valueText(qobject_cast<QWidget*>(c.field)), "typed");
    }
}

TEST_F(KeysTest, EnterOnCheckBoxesAndTabStripsMovesOn) {
    auto* box = new QCheckBox(&form);
    box->setObjectName("chkMore");
    box->show();
    focus(box);
    qint16 key = 13;
    MyFormSubs().MyChkKeypress(key, box);
    EXPECT_EQ(key, 0);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.txt1) << "the tab order wraps to the first field";

    FieldForm groupA(QStringLiteral("frmGroupA"));
    QTabBar tabs(&groupA);
    tabs.addTab("1");
    tabs.addTab("2");
    groupA.tbsOptions = &tabs;
    auto* seller = groupA.addLine("txtSellerName");
    groupA.show();
    QApplication::setActiveWindow(&groupA);
    groupA.txt1->setFocus();
    QApplication::processEvents();
    key = 13;
    MyFormSubs().MytbsKeypress(&groupA, key);
    QApplication::processEvents();
    EXPECT_EQ(key, 0);
    EXPECT_EQ(QApplication::focusWidget(), seller);
}

}  // namespace
