// The legal-description builder: its sentences, and the dialog as the hub
// opens it on a form with a county and the hidden box of its entries.
#include "TextToolsFixtures.h"

#include "host/hub/FormSubs.h"
#include "host/texttools/LegalDescription.h"
#include "host/texttools/frmLotwright.h"
#include <QApplication>
#include <QTest>
#include "platform/dispatch/CallByName.h"

#include <QPlainTextEdit>
#include <QRadioButton>

namespace brindle::test {
namespace {

using legaltext::LegalEntries;

TEST(LegalSentences, TheThreeExamples) {
    EXPECT_EQ(legaltext::platSentence({"12", "4", "Palm Acres", "45", "17", "Broward"}),
              "Lot 12, Block 4, of Palm Acres, according to the Plat thereof recorded in Plat Book 45, Page 17, of "
              "the Public Records of Broward County, Florida.");
    EXPECT_EQ(legaltext::platSentence({"7 and 8", "", "Pine Ridge", "9", "3", "Lee"}),
              "Lots 7 and 8, of Pine Ridge, according to the Plat thereof recorded in Plat Book 9, Page 3, of the "
              "Public Records of Lee County, Florida.");
    EXPECT_EQ(legaltext::condoSentence({"12", "Tower II", "Bay Club", "213", "88", "Miami-Dade"}),
              "Unit 12, Tower II, of Bay Club, a condominium, according to the declaration thereof recorded in "
              "Official Records Book 213, Page 88, of the Public Records of Miami-Dade County, Florida.");
}

TEST(LegalSentences, PluralLotsAndUnits) {
    for (const char* plural : {"5-7", "5/6", "5 & 6", "5,6", "5 to 7", "5 through 7", "5 and 6", "5 AND 6", "5 To 7",
                               "5 THROUGH 9"})
        EXPECT_TRUE(legaltext::isPlural(QString::fromLatin1(plural))) << plural;
    for (const char* single : {"12", "12 Hamilton", "Toledo 3", "5A", "Brand 4", ""})
        EXPECT_FALSE(legaltext::isPlural(QString::fromLatin1(single))) << single;
    EXPECT_TRUE(legaltext::condoSentence({"4 and 5", "", "X", "1", "2", "Lee"})->startsWith("Units 4 and 5, of X"));
}

// A block of no characters is left out, one of blanks is not; all entries
// blank keep the sentence as it was.
TEST(LegalSentences, EmptyAndBlankEntries) {
    EXPECT_TRUE(legaltext::platSentence({"5", "", "Oaks", "1", "2", "Lee"})->startsWith("Lot 5, of Oaks,"));
    EXPECT_TRUE(legaltext::platSentence({"5", "  ", "Oaks", "1", "2", "Lee"})->startsWith("Lot 5, Block   , of Oaks"));
    EXPECT_FALSE(legaltext::platSentence({" ", "", "  ", "", "", " "}).has_value());
    EXPECT_FALSE(legaltext::condoSentence({"", "", "", "", "", ""}).has_value());
}

TEST(LegalSentences, Counties) {
    struct Case {
        const char* builder;
        const char* form;
        bool differ;
    } cases[] = {{"dade ", "Dade", false}, {"Dade", "Broward", true}, {"", "Dade", false}, {"  ", "Dade", false}};
    for (const Case& c : cases)
        EXPECT_EQ(legaltext::countiesDiffer(QString::fromLatin1(c.builder), QString::fromLatin1(c.form)), c.differ)
            << c.builder;
}

class LegalDialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        hub.setFileChanged(false);
        county = form.addText("txtCOMCounty");
        stateBox = form.addText("txtLotwright");
        stateBox->setVisible(false);
        legal = form.addText("txtCOMLegal");
        hub.setPubActiveForm(&form);
    }
    void TearDown() override { hub.setPubActiveForm(nullptr); }
    // Opens the builder through the hub and runs `script` in it.
    void open(const std::function<void(frmLotwright&)>& script) {
        ASSERT_EQ(showScripted<frmLotwright>([&] { hub.Lotwright(legal, county->text()); }, script), 1);
    }
    // Shows the builder with the focus in the lot box, to type into it.
    static QLineEdit* typingIntoLot(frmLotwright& b) {
        b.show();
        QApplication::setActiveWindow(&b);
        b.box("txtLot")->setFocus();
        QApplication::processEvents();
        return b.box("txtLot");
    }
    static void enter(frmLotwright& b, const char* lot, const char* block, const char* name, const char* county) {
        b.box("txtLot")->setText(QString::fromLatin1(lot));
        b.box("txtBlock")->setText(QString::fromLatin1(block));
        b.box("txtSubdivision")->setText(QString::fromLatin1(name));
        b.box("txtPB")->setText(QStringLiteral("45"));
        b.box("txtPage")->setText(QStringLiteral("17"));
        b.box("txtCounty")->setText(QString::fromLatin1(county));
        // Leaving a box validates it, which rebuilds the sentence.
        QVariantList args{false};
        EXPECT_TRUE(b.FieldEvent(QStringLiteral("txtCounty_Validate"), QVariant(), args));
    }
    FormSubs& hub = MyFormSubs();
    ToolForm form{QStringLiteral("frmSampleDeed")};
    QLineEdit* county = nullptr;
    QLineEdit* stateBox = nullptr;
    QLineEdit* legal = nullptr;
};

// OK hands the sentence to the form, marks form and file changed, fills
// the form's empty county, and keeps the entries for the next opening.
TEST_F(LegalDialogTest, BuildsIntoTheFormAndRemembersTheEntries) {
    open([](frmLotwright& b) {
        EXPECT_EQ(b.windowTitle(), "Lotwright (tm)");
        EXPECT_TRUE(b.platOption()->isChecked());
        EXPECT_FALSE(b.box("txtBuilding")->isEnabled());
        enter(b, "12", "4", "Palm Acres", "Broward");
        b.okClicked();
    });
    EXPECT_EQ(legal->text(),
              "Lot 12, Block 4, of Palm Acres, according to the Plat thereof recorded in Plat Book 45, Page 17, of "
              "the Public Records of Broward County, Florida.");
    EXPECT_TRUE(hub.FileChanged());
    EXPECT_TRUE(form.Formchanged());
    EXPECT_EQ(county->text(), "Broward");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // The next opening shows the same entries and mode; the form's box holds
    // the last sentence, so OK asks nothing. Condo mode greys the block.
    open([](frmLotwright& b) {
        EXPECT_EQ(b.box("txtSubdivision")->text(), "Palm Acres");
        EXPECT_TRUE(b.legalBox()->toPlainText().startsWith("Lot 12"));
        b.condoOption()->setChecked(true);
        EXPECT_FALSE(b.box("txtBlock")->isEnabled());
        EXPECT_EQ(b.box("txtBlock")->text(), "4");
        EXPECT_TRUE(b.box("txtBuilding")->isEnabled());
        b.box("txtBuilding")->setText("Tower II");
        QVariantList args{false};
        b.FieldEvent(QStringLiteral("txtBuilding_Validate"), QVariant(), args);
        b.okClicked();
    });
    EXPECT_TRUE(legal->text().startsWith("Unit 12, Tower II, of Palm Acres, a condominium"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    open([](frmLotwright& b) {
        EXPECT_TRUE(b.condoOption()->isChecked());
        EXPECT_EQ(b.box("txtBuilding")->text(), "Tower II");
        b.reject();
    });

    // Another form has entries of its own (none).
    ToolForm other{QStringLiteral("frmOtherDeed")};
    other.addText("txtLotwright")->setVisible(false);
    hub.setPubActiveForm(&other);
    open([](frmLotwright& b) {
        EXPECT_EQ(b.box("txtSubdivision")->text(), "");
        EXPECT_TRUE(b.platOption()->isChecked());
        b.reject();
    });
}

// A description changed by hand is replaced only on Yes; No keeps the
// dialog open and stores nothing. Clearing the entries keeps the sentence.
TEST_F(LegalDialogTest, AsksBeforeReplacingAHandEditedDescription) {
    open([](frmLotwright& b) {
        enter(b, "5", "", "Oaks", "Lee");
        b.okClicked();
    });
    const QString built = legal->text();
    legal->setText(built + " and more");
    const QString remembered = stateBox->text();
    scriptedUi().queueMsgBox(vbNo);
    scriptedUi().queueMsgBox(vbYes);
    open([&](frmLotwright& b) {
        for (const char* name : {"txtLot", "txtSubdivision", "txtPB", "txtPage", "txtCounty"})
            b.box(name)->clear();
        QVariantList args{false};
        b.FieldEvent(QStringLiteral("txtLot_Validate"), QVariant(), args);
        EXPECT_EQ(b.legalBox()->toPlainText(), built);
        b.okClicked();
        EXPECT_NE(b.result(), QDialog::Accepted);
        EXPECT_EQ(stateBox->text(), remembered);
        b.okClicked();
        EXPECT_EQ(b.result(), QDialog::Accepted);
    });
    const auto boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, "Free-form entry modification warning");
    EXPECT_EQ(boxes[0].prompt, "You previously entered the following free-form legal description: \r\n\r\n" + built +
                                   " and more\r\n\r\nChoose Yes to replace your prior free-form entry with: \r\n\r\n" +
                                   built);
    EXPECT_EQ(legal->text(), built);
}

TEST_F(LegalDialogTest, ComparesTheCounties) {
    struct Case {
        const char* form;
        const char* builder;
        const char* formAfter;
        bool warned;
    } cases[] = {
        {"Dade", "dade ", "Dade", false},
        {"Dade", "Broward", "Dade", true},
        {"", "Lee", "Lee", false},
        {"Dade", "", "Dade", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.builder);
        scriptedUi().clear();
        stateBox->clear();
        legal->clear();
        county->setText(QString::fromLatin1(c.form));
        open([&](frmLotwright& b) {
            EXPECT_EQ(b.box("txtCounty")->text(), QString::fromLatin1(c.form));
            b.box("txtCounty")->setText(QString::fromLatin1(c.builder));
            b.box("txtLot")->setText("1");
            b.okClicked();
        });
        EXPECT_EQ(county->text(), QString::fromLatin1(c.formAfter));
        const auto boxes = scriptedUi().boxes();
        ASSERT_EQ(boxes.size(), c.warned ? 1 : 0);
        if (c.warned) {
            EXPECT_EQ(boxes[0].title, "Warning");
        }
    }
}

// The entry boxes follow the shared field rules: typing stops at a box's
// capacity, and leaving a box rebuilds the sentence.
TEST_F(LegalDialogTest, TypingKeepsToTheCapacityAndLeavingABoxRebuilds) {
    frmLotwright b(hub);
    QLineEdit* lot = typingIntoLot(b);
    QTest::keyClicks(lot, "1 and 2 and 3 and 4 and 5");
    EXPECT_EQ(lot->text(), "1 and 2 and 3 and 4 ");
    QTest::keyClick(lot, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(b.legalBox()->toPlainText().startsWith("Lots 1 and 2 and 3 and 4 , of , according to the Plat"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// A point typed into a full box is refused whole: the number keeps its point.
TEST_F(LegalDialogTest, APointTypedIntoAFullBoxChangesNothing) {
    frmLotwright b(hub);
    QLineEdit* lot = typingIntoLot(b);
    QTest::keyClicks(lot, "1234567890123456.789");
    QTest::keyClick(lot, Qt::Key_Period);
    EXPECT_EQ(lot->text(), "1234567890123456.789");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle::test
