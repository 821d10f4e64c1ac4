// The names dialog, opened as the hub opens it.
#include "TextToolsFixtures.h"

#include "host/hub/FormSubs.h"
#include "host/texttools/dlgNames.h"
#include "support/EditGestures.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

namespace brindle::test {
namespace {

class NamesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        one = form.addText("txtCOMBuyer1", "old one");
        two = form.addText("txtCOMBuyer2", "old two");
        full = form.addText("txtCOMBuyerName", "old full");
    }
    // Opens the dialog on the form's three boxes and runs `script` in it.
    void open(const std::function<void(dlgNames&)>& script) {
        ASSERT_EQ(showScripted<dlgNames>([&] { MyFormSubs().NameBuilder(one, two, full, QStringLiteral("Buyers")); },
                                         script),
                  1);
    }
    ToolForm form;
    QLineEdit* one = nullptr;
    QLineEdit* two = nullptr;
    QLineEdit* full = nullptr;
};

TEST_F(NamesTest, LoadsForTheParty) {
    open([](dlgNames& d) {
        EXPECT_EQ(d.windowTitle(), "Enter Names of Buyers");
        EXPECT_EQ(d.findChild<QGroupBox*>("fraSeparateNames")->title(), "Enter separate names for Buyers");
        EXPECT_TRUE(d.findChild<QLabel*>("lblInstructions")->text().endsWith(
            "for the Buyers (eg., signature lines) and will be combined as the Buyer name in the contract."));
        EXPECT_EQ(d.width(), 9330 / 15);
        QStringList relations;
        for (int i = 0; i < d.relationBox()->count(); ++i) relations << d.relationBox()->itemText(i);
        EXPECT_EQ(relations, (QStringList{"husband and wife", "(none)", "his wife", "her husband", "his spouse",
                                          "her spouse", "a married couple", "joint tenants WROS", "tenants in common",
                                          "tenants by the entireties"}));
        EXPECT_EQ(d.relationBox()->currentText(), "husband and wife");
        // The opener's texts are in the boxes; showing the dialog proposes
        // the join of the two persons.
        EXPECT_EQ(d.person1Box()->text(), "old one");
        d.show();
        EXPECT_EQ(d.fullNameBox()->text(), "old one and old two, husband and wife");
        d.reject();
    });
}

// The combined line as the person boxes and the relation give it.
TEST_F(NamesTest, CombinesTheNamesAsTyped) {
    struct Case {
        const char* first;
        const char* second;
        const char* relation;
        const char* combined;
    } cases[] = {
        {"Ann Lee", "Bob Lee", "husband and wife", "Ann Lee and Bob Lee, husband and wife"},
        {"", "Bob Lee", "husband and wife", "Bob Lee"},
        {"   ", "Bob Lee", "husband and wife", "   Bob Lee"},
        {"Ann Lee", "Bob Lee", "(none)", "Ann Lee and Bob Lee"},
        {"Ann Lee", "Bob Lee", "", "Ann Lee and Bob Lee"},
        {"Ann Lee ", "Bob Lee", "tenants at will", "Ann Lee  and Bob Lee, tenants at will"},
        {"", "", "husband and wife", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combined);
        open([&](dlgNames& d) {
            d.person1Box()->setText(QString::fromLatin1(c.first));
            d.person2Box()->setText(QString::fromLatin1(c.second));
            d.relationBox()->setEditText(QString::fromLatin1(c.relation));
            EXPECT_EQ(d.fullNameBox()->text(), QString::fromLatin1(c.combined));
            d.okClicked();
            EXPECT_EQ(d.result(), QDialog::Accepted);
        });
        EXPECT_EQ(one->text(), QString::fromLatin1(c.first));
        EXPECT_EQ(two->text(), QString::fromLatin1(c.second));
        EXPECT_EQ(full->text(), QString::fromLatin1(c.combined));
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// 76 characters pass; one more is refused with the count after two blanks,
// and the dialog stays with nothing written. Cancel writes nothing.
TEST_F(NamesTest, HoldsTheCombinedLineToItsLimit) {
    const QString a(30, QLatin1Char('a'));
    const QString b(27, QLatin1Char('b'));   // a + " and " + b + ", " + 12 = 76
    open([&](dlgNames& d) {
        d.person1Box()->setText(a);
        d.person2Box()->setText(b);
        d.relationBox()->setEditText(QStringLiteral("abcdefghijkl"));
        ASSERT_EQ(d.fullNameBox()->text().size(), 76);
        d.relationBox()->setEditText(QStringLiteral("abcdefghijklm"));
        d.okClicked();
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        EXPECT_EQ(scriptedUi().boxes()[0].title, "Combined Names Too Long");
        EXPECT_EQ(scriptedUi().boxes()[0].prompt,
                  "The combined names have exceeded the form limit by  1 characters. Try using an abbreviation to "
                  "shorten one of the name entries.");
        EXPECT_EQ(full->text(), "old full");
        d.relationBox()->setEditText(QStringLiteral("abcdefghijkl"));
        d.okClicked();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_EQ(full->text().size(), 76);

    open([](dlgNames& d) {
        d.person1Box()->setText(QStringLiteral("Zed"));
        d.reject();
    });
    EXPECT_EQ(one->text(), QString(30, QLatin1Char('a')));
}

// Typing stops at 31 characters with nothing selected (a beep and the status
// message); a selection or Backspace still works; a paste may be longer.
TEST_F(NamesTest, PersonBoxesRefuseTypingPastTheirCapacity) {
    open([](dlgNames& d) {
        d.show();
        QLineEdit* box = d.person1Box();
        box->setFocus();
        box->setText(QString(31, QLatin1Char('x')));
        box->end(false);
        QTest::keyClick(box, Qt::Key_Y);
        EXPECT_EQ(box->text().size(), 31);
        EXPECT_EQ(d.statusBar()->currentMessage(),
                  "The maximum no. of characters for this box has been reached. Delete characters before entering "
                  "new ones.");
        ASSERT_EQ(scriptedUi().calls().size(), 1);
        EXPECT_EQ(scriptedUi().calls()[0].kind, "beep");
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text().size(), 30);
        EXPECT_EQ(d.statusBar()->currentMessage(), "");
        box->setSelection(0, 5);
        box->setText(QString(31, QLatin1Char('x')));
        box->setSelection(0, 5);
        QTest::keyClick(box, Qt::Key_Y);
        EXPECT_EQ(box->text(), "y" + QString(26, QLatin1Char('x')));
        box->insert(QString(40, QLatin1Char('p')));
        EXPECT_EQ(box->text().size(), 67);
        d.reject();
    });
}

// A character the file cannot hold is refused as it is typed or pasted, and
// the dialog's status line says so; OK writes what was kept into the form.
TEST_F(NamesTest, BoxesRefuseWhatTheFileCannotHoldAndSaySo) {
    open([](dlgNames& d) {
        d.show();
        QLineEdit* box = d.person1Box();
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, QStringLiteral("Ann"));
        pressKey(box, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0107"));
        EXPECT_EQ(box->text(), "Ann");
        EXPECT_EQ(d.statusBar()->currentMessage(),
                  QStringLiteral("The character \"\u0107\" cannot be saved in your file and was not entered."));
        QLineEdit* relation = d.relationBox()->lineEdit();
        relation->setFocus();
        relation->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("\u0141\u00F3d\u017A"));
        QTest::keyClick(relation, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d.relationBox()->currentText(), QStringLiteral("\u00F3d"));
        EXPECT_EQ(d.statusBar()->currentMessage(),
                  QStringLiteral("Characters such as \"\u0141\" cannot be saved in your file and were left out of "
                                 "what was pasted."));
        d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    EXPECT_EQ(one->text(), "Ann");
    EXPECT_EQ(full->text(), QStringLiteral("Ann and old two, \u00F3d"));
}

}  // namespace
}  // namespace brindle::test

#include "moc_TextToolsFixtures.cpp"
