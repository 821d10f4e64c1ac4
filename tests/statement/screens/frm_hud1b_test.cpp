// Lines 200 and 500 as the user enters them: the deposit the brokers keep,
// the new loan with lines 801 and 802, and the links of the offsetting
// lines as a stored statement brings them back.
#include "ProgramTestSupport.h"

#include "platform/controls/VbControls.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/MoneyText.h"
#include "statement/screens/PageOneFollowUps.h"
#include "support/FileBytes.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class PageOneReductions : public StatementUse {
protected:
    // A new statement on the tab of lines 200 and 500.
    StatementForm* onLines200() {
        startUntitled();
        if (!select(QStringLiteral("frmHud1"))) return nullptr;
        QApplication::setActiveWindow(active());
        QApplication::processEvents();
        StatementForm* form = clickTab(4);
        hub->setFileChanged(false);
        scriptedUi().clear();
        return form;
    }
    static QString stored(const char* field) {
        const auto record = FieldRecord(QString::fromLatin1(field));
        return ControlValueOnForm(record->Form, record->ControlName, record->Index);
    }
    static void put(const char* field, const QString& value) {
        bool written = false;
        SetFieldValue(QString::fromLatin1(field), value, written);
    }
    // The user types the amount into the line's box on the form on screen.
    static void typeIntoLine(StatementForm* form, const char* field, const QString& keys) {
        QApplication::setActiveWindow(form);
        typeInto(fieldBox(field), keys);
    }
    static QString retainedBox(int broker) {
        return ControlValueOnForm(QStringLiteral("frmHud1P2"), QStringLiteral("chkRetainedCommission"),
                                  QString::number(broker));
    }
};

// The cash labels of lines 200 and 500 show the cash of the statement as it
// stands whenever the form comes on screen, as every other page's do: on a
// visit from another page, after New and after Open.
TEST_F(PageOneReductions, TheCashLabelsShowTheCurrentCashOnEveryVisit) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    typeIntoLine(active(), "L101", QStringLiteral("250000"));
    typeIntoLine(active(), "L401", QStringLiteral("250000"));
    const auto expectCash = [this](const char* borrower, const char* seller) {
        StatementForm* form = active();
        ASSERT_EQ(vbctl::formName(form), "frmHud1B");
        EXPECT_EQ(qobject_cast<QLabel*>(form->lblL303())->text(), QLatin1String("Cash from Borrower: $ ") + borrower);
        EXPECT_EQ(qobject_cast<QLabel*>(form->lblL603())->text(), QLatin1String("Cash to Seller: $ ") + seller);
    };
    for (int tab : {4, 5}) {
        SCOPED_TRACE(tab);
        clickTab(tab);
        expectCash("250,000.00", "250,000.00");
    }
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/Cash.hud");
    saveNewAndReopen(path);
    clickTab(4);
    expectCash("250,000.00", "250,000.00");
    // New and Open from this page; the program goes back to the first page.
    active()->toolbar()->button(QStringLiteral("New"))->action()->trigger();
    QApplication::processEvents();
    clickTab(4);
    expectCash("", "");
    test::scriptedUi().queueOpenFile({true, path, 1});
    active()->toolbar()->button(QStringLiteral("Open"))->action()->trigger();
    QApplication::processEvents();
    clickTab(5);
    expectCash("250,000.00", "250,000.00");
}

// A new statement saved, opened again and saved as another file without an
// edit: the copy holds the same records, byte for byte (no form-group
// records of the print selection appear).
TEST_F(PageOneReductions, AStatementSavedAsAnotherWithoutAnEditComesBackByteForByte) {
    ASSERT_NE(onLines200(), nullptr);
    typeInto(fieldBox("L201"), QStringLiteral("5000"));
    // Saved from the first page, where the file opens again: the start-up
    // form it names stays the same.
    clickTab(2);
    QTemporaryDir files;
    const QString first = files.path() + QStringLiteral("/First.hud");
    saveNewAndReopen(first);
    const QString second = files.path() + QStringLiteral("/Second.hud");
    test::scriptedUi().queueSaveFile({true, second, 1});
    trigger(active()->menus()->find(QStringLiteral("mnuFileSaveAs")));
    ASSERT_EQ(hub->OpenFile(), second) << test::shownBoxes();
    EXPECT_EQ(test::readBytes(second), test::readBytes(first));
    EXPECT_FALSE(test::readBytes(second).contains("SelectFormPF"));
}

// Every amount box of a new statement that holds no figure starts alike,
// with no digit before the point, so that a figure typed at its start (a
// click, Home, the figure) is the figure kept: 5000 is 5,000.00 on the
// deposit and the new loan as on any other line.
TEST_F(PageOneReductions, EveryEmptyAmountBoxStartsAlikeAndKeepsAFigureTypedAtItsStart) {
    ASSERT_NE(onLines200(), nullptr);
    static const QRegularExpression zeroWithADigit(QStringLiteral("^-?0+(\\.0*)?$"));
    for (const Collection::Entry& e : FieldRegistry()) {
        const auto field = e.item.as<clsField>();
        if (!field) continue;
        const QString shown = ControlValueOnForm(field->Form, field->ControlName, field->Index);
        EXPECT_FALSE(zeroWithADigit.match(shown.trimmed()).hasMatch()) << field->Key.toStdString() << ": " << shown.toStdString();
    }
    for (const char* line : {"L201", "L202", "L501", "L203", "L504"}) {
        SCOPED_TRACE(line);
        ZtTextControlBase* box = fieldBox(line);
        ASSERT_NE(box, nullptr);
        QApplication::setActiveWindow(active());
        QTest::mouseClick(box->txtTextBox(), Qt::LeftButton);
        QApplication::processEvents();
        QTest::keyClick(box->txtTextBox(), Qt::Key_Home);
        QTest::keyClicks(box->txtTextBox(), QStringLiteral("5000"));
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(box->Text(), "5,000.00");
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// The brokers keep no more of the deposit than their commission or the
// deposit less what the other keeps; a smaller deposit serves broker 1
// first.
TEST_F(PageOneReductions, TheDepositRefitsWhatTheBrokersKeep) {
    ASSERT_NE(onLines200(), nullptr);
    put("Commission1 Amount", QStringLiteral("2,000.00"));
    put("Commission2 Amount", QStringLiteral("1,500.00"));
    struct Case {
        const char* name;
        const char* oldDeposit;
        const char* newDeposit;
        const char* retained1;
        const char* retained2;
        const char* after1;
        const char* after2;
    };
    for (const Case& c : {
             Case{"raised", "1,000.00", "3,000.00", "1,000.00", "0.00", "2,000.00", "0.00"},
             Case{"lowered", "3,000.00", "2,500.00", "2,000.00", "1,000.00", "2,000.00", "500.00"},
             Case{"to nothing", "3,000.00", "0.00", "2,000.00", "1,000.00", "0.00", "0.00"},
             Case{"written differently", "2,500.00", "2500", "1,000.00", "1,000.00", "2,000.00", "500.00"},
         }) {
        SCOPED_TRACE(c.name);
        put("L201", QString::fromLatin1(c.newDeposit));
        put("Commission1 Retained", QString::fromLatin1(c.retained1));
        put("Commission2 Retained", QString::fromLatin1(c.retained2));
        for (int broker : {0, 1}) {
            bool written = false;
            WriteHostEntry(QStringLiteral("frmHud1P2"), {}, QStringLiteral("chkRetainedCommission"),
                           QString::number(broker), QStringLiteral("1"), written);
        }
        FollowNewDeposit(QString::fromLatin1(c.oldDeposit), QString::fromLatin1(c.newDeposit));
        EXPECT_EQ(MoneyToCurrency(stored("Commission1 Retained")), Currency::parse(QString::fromLatin1(c.after1)));
        EXPECT_EQ(MoneyToCurrency(stored("Commission2 Retained")), Currency::parse(QString::fromLatin1(c.after2)));
        const bool emptied = QString::fromLatin1(c.name) == QLatin1String("to nothing");
        EXPECT_EQ(retainedBox(0), emptied ? "0" : "1");
        EXPECT_EQ(retainedBox(1), emptied ? "0" : "1");
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(PageOneReductions, TheDepositTypedIntoLine201IsFollowedUp) {
    ASSERT_NE(onLines200(), nullptr);
    put("Commission1 Amount", QStringLiteral("2,000.00"));
    put("Commission1 Retained", QStringLiteral("1,000.00"));
    typeInto(fieldBox("L201"), QStringLiteral("1000"));
    typeInto(fieldBox("L201"), QStringLiteral("3000"));
    EXPECT_EQ(fieldBox("L201")->Text(), "3,000.00");
    EXPECT_EQ(stored("Commission1 Retained"), "2,000.00");
}

// The new loan recomputes the origination fee that still is its percent of
// the old loan; one changed by hand is only pointed out.
TEST_F(PageOneReductions, TheNewLoanRecomputesTheLoanCharges) {
    ASSERT_NE(onLines200(), nullptr);
    typeInto(fieldBox("L202"), QStringLiteral("100000"));
    put("Loan Origination Fee", QStringLiteral("1"));
    put("Loan Origination Fee BX", QStringLiteral("1,000.00"));
    scriptedUi().clear();
    typeInto(fieldBox("L202"), QStringLiteral("120000"));
    EXPECT_EQ(stored("Loan Origination Fee BX"), "1,200.00");
    EXPECT_EQ(stored("Loan Origination Fee SX"), "0.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    put("Loan Origination Fee BX", QStringLiteral("950.00"));
    typeInto(fieldBox("L202"), QStringLiteral("130000"));
    EXPECT_EQ(stored("Loan Origination Fee BX"), "950.00");
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Verify Loan Origination Fee (Line 801). ");
    EXPECT_EQ(scriptedUi().boxes()[0].title, "Calulation Warning");
}

// A linked 200 line copies its description and amount to its 500 line;
// a pair the user unlinked comes back unlinked, editable and unchanged.
TEST_F(PageOneReductions, AnUnlinkedPairComesBackUnlinkedAndUnchanged) {
    StatementForm* hud1B = onLines200();
    ASSERT_NE(hud1B, nullptr);
    StatementForm* page = clickTab(5);
    ASSERT_EQ(page->objectName(), "frmHud1B");
    typeInto(fieldBox("LD213"), QStringLiteral("HOA dues"));
    typeInto(fieldBox("L213"), QStringLiteral("120"));
    EXPECT_EQ(fieldBox("LD513")->Text(), "HOA dues");
    EXPECT_EQ(fieldBox("L513")->Text(), "120.00");
    auto* link = page->findChild<QCheckBox*>(QStringLiteral("chkLink213"));
    ASSERT_NE(link, nullptr);
    link->setFocus();
    QApplication::processEvents();
    link->click();
    QApplication::processEvents();
    ASSERT_FALSE(link->isChecked());
    typeInto(fieldBox("L513"), QStringLiteral("80"));

    QTemporaryDir files;
    saveNewAndReopen(files.path() + QStringLiteral("/Unlinked.hud"));
    StatementForm* reopened = clickTab(5);
    ASSERT_EQ(reopened->objectName(), "frmHud1B");
    EXPECT_FALSE(reopened->findChild<QCheckBox*>(QStringLiteral("chkLink213"))->isChecked());
    EXPECT_FALSE(fieldBox("L513")->Locked());
    EXPECT_FALSE(fieldBox("LD513")->Locked());
    EXPECT_EQ(fieldBox("L513")->Text(), "80.00");
    EXPECT_EQ(fieldBox("L213")->Text(), "120.00");
    EXPECT_TRUE(fieldBox("L514")->Locked());  // the pairs left linked stay locked
    EXPECT_FALSE(hub->FileChanged());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

}  // namespace
}  // namespace brindle::ledra
