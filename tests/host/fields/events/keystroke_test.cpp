#include "FieldTestForms.h"
#include "controls/ztTextControl.h"
#include "host/hub/FormSubs.h"
#include "host/fields/FieldCapacity.h"
#include "support/TestEnv.h"

#include <QApplication>

using namespace brindle;
using namespace brindle::fieldstest;

namespace {

// One key typed into a number: the text and caret before (-1: the whole
// text selected), the text after, and whether the field beeps.
struct NumberKey {
    QString before;
    int caret;
    QChar key;
    QString after;
    bool beep;
};

class KeystrokeTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MyFormSubs().setFMainForm(&main);
        entry::setFitService([this](const entry::FitQuestion& q) {
            rulesAsked << q.rule;
            return fitAnswer;
        });
    }
    void TearDown() override {
        entry::setFitService({});
        MyFormSubs().setFMainForm(nullptr);
    }

    // One key as a field's KeyPress hands it on: the filter decides, then the
    // box inserts what is left at the caret (replacing the selection).
    qint16 type(QLineEdit* field, QChar key, const QString& category = QStringLiteral("text"), bool multi = false) {
        qint16 ascii = static_cast<qint16>(key.unicode());
        QString cat = category;
        MyFormSubs().MyKeypress(field, ascii, cat, multi);
        if (ascii == 8) field->backspace();
        else if (ascii != 0) field->insert(QString(QChar(ascii)));
        return ascii;
    }
    void typeInto(const NumberKey& c, const QString& category) {
        SCOPED_TRACE((c.before + " " + c.key + " at " + QString::number(c.caret)).toStdString());
        test::scriptedUi().clear();
        form.txt1->setText(c.before);
        if (c.caret < 0)
            form.txt1->selectAll();
        else
            form.txt1->setCursorPosition(c.caret);
        type(form.txt1, c.key, category);
        EXPECT_EQ(form.txt1->text(), c.after);
        EXPECT_EQ(beeps(), c.beep ? 1 : 0);
    }
    int beeps() const {
        int n = 0;
        for (const UiCall& c : test::scriptedUi().calls()) n += c.kind == QLatin1String("beep");
        return n;
    }

    FakeMainWindow main;
    FieldForm form;
    QStringList rulesAsked;
    bool fitAnswer = false;
};

TEST_F(KeystrokeTest, CharacterCapacityRefusesTheKeyBeyondTheRule) {
    struct Case {
        QString tag;
        int length;
        QChar key;
        bool selectAll;
        bool accepted;
    };
    const Case cases[] = {
        {"", 13, 'x', false, true},      {"", 14, 'x', false, false},   // an empty rule is 14
        {"12", 11, 'x', false, true},    {"12", 12, 'x', false, false},
        {"12", 12, 'x', true, true},     // the key replaces the selection
        {"12", 12, QChar(8), false, true},   // Backspace always passes
        {"33d3", 5000, 'x', false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.tag + "/" + QString::number(c.length)).toStdString());
        test::scriptedUi().clear();
        main.bar->simpleText.clear();
        form.txt1->setProperty("Tag", c.tag);
        form.txt1->setText(QString(c.length, 'a'));
        if (c.selectAll) form.txt1->selectAll();
        const qint16 left = type(form.txt1, c.key);
        EXPECT_EQ(left != 0, c.accepted);
        EXPECT_EQ(beeps(), c.accepted ? 0 : 1);
        EXPECT_EQ(main.bar->simpleText.isEmpty(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(main.bar->simpleText, entry::fullFieldMessage());
        }
    }
}

// A key refused for the field's capacity changes nothing: the point of a
// number stays where it is and so does its sign.
TEST_F(KeystrokeTest, AKeyRefusedInAFullFieldLeavesTheNumberAlone) {
    const NumberKey cases[] = {
        {"12.34", 5, '.', "12.34", true},
        {"12.34", 1, '.', "12.34", true},
        {"-12.3", 0, '-', "-12.3", true},
        {"-1234", 0, '5', "-1234", true},
        {"12.3", 4, '.', "123.", false},   // below capacity the point moves
        {"12.34", -1, '.', ".", false},    // a key replacing the selection goes in
    };
    form.txt1->setProperty("Tag", "5");
    for (const NumberKey& c : cases) {
        main.bar->simpleText.clear();
        typeInto(c, QStringLiteral("text"));
        EXPECT_EQ(main.bar->simpleText, c.beep ? entry::fullFieldMessage() : QString());
    }
}

TEST_F(KeystrokeTest, WidthAndLineRulesGoToTheFittingService) {
    QWidget page(&form);
    page.setObjectName(QStringLiteral("El1"));
    page.setGeometry(0, 0, 480, 100);   // 7,200 twips at 96 dots an inch
    auto* onPage = new QLineEdit(&page);
    onPage->setObjectName(QStringLiteral("txtOnPage"));
    onPage->setGeometry(0, 0, 192, 20);   // 2,880 twips
    onPage->setProperty("Tag", "i");
    form.txt1->setProperty("Tag", "3.5I");
    form.txt2->setProperty("Tag", "14P");
    form.txt1->setText("abc");
    form.txt2->setText("abc");
    onPage->setText("abc");
    type(form.txt1, 'x');
    type(form.txt2, 'x');
    type(onPage, 'x');
    EXPECT_EQ(rulesAsked, (QStringList{"3.5I", "14P", "3.2i"}));
    EXPECT_EQ(onPage->property("Tag").toString(), "i") << "the page share is never stored";

    fitAnswer = true;
    EXPECT_EQ(type(form.txt1, 'y'), 0);
}

TEST_F(KeystrokeTest, ZtTextFieldsReadMaxLengthOthersTag) {
    QWidget* zt = zttext::createControl(QString::fromLatin1(zttext::ztTextName), &form, QStringLiteral("txtZt"));
    zt->setProperty("MaxLength", "3.5i");
    zt->setProperty("Tag", "7");
    EXPECT_EQ(entry::capacityRule(zt), "3.5i");
    form.txt1->setProperty("Tag", "7");
    EXPECT_EQ(entry::capacityRule(form.txt1), "7");
}

TEST_F(KeystrokeTest, EnterMovesOnInASingleLineFieldAndIsTestedInAMultiLineOne) {
    form.show();
    QApplication::setActiveWindow(&form);
    form.txt1->setFocus();
    QApplication::processEvents();
    form.txt1->setProperty("Tag", "5");
    form.txt1->setText("abc");
    EXPECT_EQ(type(form.txt1, QChar(13)), 0);
    EXPECT_EQ(form.txt1->text(), "abc");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.txt2);

    EXPECT_EQ(type(form.txt2, QChar(13), "text", true), 13) << "below capacity a line break goes in";
    form.txt2->setProperty("Tag", "3");
    form.txt2->setText("abc");
    EXPECT_EQ(type(form.txt2, QChar(13), "text", true), 0);
}

TEST_F(KeystrokeTest, MoneyFilterKeepsPointAndSignInOrder) {
    const NumberKey cases[] = {
        {"12.5", 4, '.', "125.", false},   // the point moves to the caret
        {"1.25", 0, '.', ".125", false},
        {"12.5", -1, '.', ".", false},     // a whole selection is replaced
        {"12", 2, ',', "12", true},
        {"12", 2, 'a', "12", true},
        {"12", 0, '-', "-12", false},
        {"12", 1, '-', "12", false},
        {"-12", 3, '-', "-12", false},
        {"-40", 0, '-', "40", false},      // a "-" at the start turns the number positive
        {"-40", 0, '1', "-40", true},      // nothing goes in front of the sign
        {"-40", -1, '5', "5", false},      // typing over the selected number
        {"12", 2, '7', "127", false},
    };
    for (const NumberKey& c : cases) typeInto(c, QStringLiteral("DollarsOnly"));
}

TEST_F(KeystrokeTest, BackslashShowsTheFieldNameOnlyInDeveloperMode) {
    form.txt1->setText("a");
    EXPECT_EQ(type(form.arr[1], '\\'), '\\');
    MyFormSubs().setIsExe(false);
    EXPECT_EQ(type(form.arr[1], '\\'), 0);
    MyFormSubs().setIsExe(true);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "txtArr1");
}

}  // namespace
