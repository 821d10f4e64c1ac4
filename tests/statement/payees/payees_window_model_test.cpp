// The payees window without its widgets: what each command does to the
// lists, the links and the statement, and which buttons it leaves enabled.
#include "PayeesTestSupport.h"

#include "statement/calc/clsPayeeAddress.h"
#include "statement/payees/PayeesWindowModel.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using Which = PayeesWindowModel::Which;

// Drives PayeesWindowModel directly over a small file list and master list. A test opens the model
// for a box, issues the window's commands in the order a user would, and then reads the result
// from the model, the payee links and stored statement fields, and the bytes of the master list.
// Since the lists outlive a window, a test may open a second one on what the first left behind.
class PayeesWindow : public test::PayeesTest {
protected:
    void SetUp() override {
        PayeesTest::SetUp();
        // Keys are handed out in order of adding, so the order of these calls matters: the tests
        // name F0, F1, M0 and M1 outright. Smith stands in both lists to exercise the name
        // comparisons, and the lower-case adams the sorting and the exact match.
        add(file(), "Smith");    // F0
        add(file(), "adams");    // F1
        add(master(), "Jones", "M");
        add(master(), "Smith", "M");
        ASSERT_TRUE(master().SavePayeeListToPubActiveFormControl(QStringLiteral("M")));
        file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F0"), QStringLiteral("ztPayTo1101"));
        // Adding and linking above are changes too, so both marks are lowered last; a mark seen
        // later then belongs to the test and not to this preparation.
        hub->setFileChanged(false);
        form->setFormchanged(false);
    }
    // The window opened for a box: its field, role and line.
    std::unique_ptr<PayeesWindowModel> open(const char* ztName, const char* payeeInfo, const char* line = "",
                                            const char* description = "") {
        auto m = std::make_unique<PayeesWindowModel>(file(), master());
        const QString number = QString::fromUtf8(line), text = QString::fromUtf8(description);
        // The line number and description are handed over as callables. They capture their strings
        // by value because the locals are gone once this method returns, while the model lives on.
        m->Load({QString::fromUtf8(ztName), QString::fromUtf8(payeeInfo), [number] { return number; },
                 [text] { return text; }});
        return m;
    }
    // Finds a row by its exact text, case included, and gives -1 when there is none. Rows are
    // looked up by name because their position depends on the sorting.
    static int row(const QList<PayeesWindowModel::Entry>& entries, const char* name) {
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].text == QLatin1String(name)) return i;
        return -1;
    }
    // The enabled buttons, by caption: Select, Deselect, Add New, Save As New,
    // Edit, Save, Cancel, Delete, Copy; "L" when the lists are enabled.
    static QString enabled(const PayeesWindowModel& m) {
        QString s;
        // The order of this table is the order of the letters in the result, so the expected
        // strings depend on it: with a file payee selected it reads "SDAEXML". Moving an entry
        // would break those comparisons though no button had changed.
        const std::pair<bool, char> flags[] = {
            {m.SelectEnabled, 'S'}, {m.DeselectEnabled, 'D'}, {m.AddNewEnabled, 'A'}, {m.SaveAsNewEnabled, 'N'},
            {m.EditEnabled, 'E'},   {m.SaveEnabled, 'V'},     {m.CancelEnabled, 'C'}, {m.DeleteEnabled, 'X'},
            {m.CopyEnabled, 'M'},   {m.ListsEnabled, 'L'}};
        for (const auto& [on, letter] : flags)
            if (on) s += QLatin1Char(letter);
        return s;
    }
};

TEST_F(PayeesWindow, TheListsAreSortedWithoutCaseAndKeyedByNumber) {
    add(file(), "");
    // F2 was added without a name and F1 loses its name here. Neither gets a row, yet both numbers
    // stay used up, so Brown becomes F3 and its row carries 3, the number from the key and not the
    // row's position.
    file().Blank(QStringLiteral("F1"));
    add(file(), "Brown");   // F3
    auto m = open("ztPayTo1101", "True", "1101", "Title services");
    QStringList shown;
    for (const auto& e : m->FileEntries) shown << e.text + QLatin1Char('=') + QString::number(e.itemData);
    EXPECT_EQ(shown, (QStringList{"Brown=3", "Smith=0"}));
    EXPECT_EQ(m->MasterEntries.size(), 2);
    // The payee of the line, Smith, is only named in the text below; its row is not selected on
    // opening.
    EXPECT_EQ(m->FileSelection, -1);
    EXPECT_EQ(m->Caption, "Payee for Line 1101, Title services");
    EXPECT_EQ(m->Label1, m->Caption);
    EXPECT_EQ(m->CurrentPayee, "The payee for the current line is: Smith");
    EXPECT_EQ(m->DeselectCaption, "Deselect Payee for current line");
    EXPECT_EQ(m->PayeeFieldName(), "ztPayTo1101");
}

TEST_F(PayeesWindow, ButtonsFollowTheStateOfTheWindow) {
    auto m = open("ztPayTo1101", "True", "1101");
    // Copy is enabled although nothing is selected; pressing it then brings a message, as the
    // copying test shows.
    EXPECT_EQ(enabled(*m), "DAML");
    m->ClickEntry(Which::File, row(m->FileEntries, "Smith"));
    EXPECT_EQ(enabled(*m), "SDAEXML");
    EXPECT_EQ(m->PayeeNameText, "Smith");
    EXPECT_TRUE(m->BoxesLocked);
    m->ClickEntry(Which::Master, row(m->MasterEntries, "Jones"));
    // The two lists share one selection: picking a master row clears the file row. Copy goes off
    // as well, since it only leads from the file list to the master list.
    EXPECT_EQ(m->FileSelection, -1);
    EXPECT_EQ(enabled(*m), "SDAEXL");
    EXPECT_EQ(m->PayeeNameText, "Jones");

    // Adding: the boxes open empty; Save As New once a name is typed.
    m->AddNewPayee();
    EXPECT_EQ(enabled(*m), "C");
    EXPECT_FALSE(m->BoxesLocked);
    EXPECT_EQ(m->PayeeNameText, "");
    m->NameChanged(QStringLiteral("New One"));
    EXPECT_EQ(enabled(*m), "NC");
    // Blanks alone do not count as a name, so Save As New goes off again.
    m->NameChanged(QStringLiteral("  "));
    EXPECT_EQ(enabled(*m), "C");
    // Cancelling does not lead back to the state at opening: the letters are "DAL" and not "DAML",
    // as Copy stays off until a file payee is selected.
    m->CancelEdit();
    // The line keeps its payee: Deselect is back; nothing is selected.
    EXPECT_EQ(enabled(*m), "DAL");

    // Editing: Save, Save As New and Cancel.
    m->ClickEntry(Which::File, row(m->FileEntries, "Smith"));
    m->EditSelectedPayee();
    // Save As New is on at once here, unlike after Add New, because the name box already holds the
    // selected payee's name.
    EXPECT_EQ(enabled(*m), "NVC");
    EXPECT_EQ(m->PayeeNameText, "Smith");
    m->AddressChanged(0, QStringLiteral("1 Main"));
    EXPECT_EQ(enabled(*m), "NVC");
    m->CancelEdit();
    EXPECT_EQ(enabled(*m), "DAL");
    EXPECT_EQ(m->PayeeNameText, "");
    // The address typed before the cancel never reached the payee itself.
    EXPECT_EQ(file().item(QStringLiteral("F0"))->Address(), "");
}

TEST_F(PayeesWindow, WhereItIsOpenedDecidesWhatItAssigns) {
    struct Case {
        const char* ztName;
        const char* role;
        const char* linked;       // the field that takes the payee; "" for none
        const char* written;      // the field whose text becomes the name
        bool deselect;            // with a payee linked first
    };
    // The role decides the payee field. "True" makes the box its own payee field, any other text
    // names the field to use, and an empty role leaves nothing to assign. So B1101 with the role
    // ztPayTo1101 links and fills ztPayTo1101, while B1201 is linked itself but keeps its text.
    const Case cases[] = {
        {"ztPayTo1101", "True", "ztPayTo1101", "ztPayTo1101", true},
        {"B1101", "ztPayTo1101", "ztPayTo1101", "ztPayTo1101", true},
        {"Lender Name", "True", "Lender Name", "Lender Name", false},
        {"B1001", "Lender Name", "Lender Name", "Lender Name", true},
        {"B1201", "True", "B1201", "", true},
        {"Borrower Address1", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ztName);
        // Links and texts of all three fields are reset for each case, so that a result left by
        // the case before cannot pass for this one's.
        for (const char* f : {"ztPayTo1101", "Lender Name", "B1201"}) {
            file().RemovePayeeID(QString::fromLatin1(f));
            storeField(QString::fromLatin1(f), QStringLiteral("before"));
        }
        // The field is linked to adams first, so selecting Smith below has to replace F1 with F0
        // and not merely fill an empty link.
        if (*c.linked) file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F1"), QString::fromLatin1(c.linked));
        auto m = open(c.ztName, c.role);
        EXPECT_EQ(m->DeselectEnabled, c.deselect);
        EXPECT_EQ(m->HasCurrentLine(), *c.linked != 0);
        m->ClickEntry(Which::File, row(m->FileEntries, "Smith"));
        EXPECT_EQ(m->SelectEnabled, *c.linked != 0);
        EXPECT_EQ(m->SelectPayeeForCurrentLine(), *c.linked != 0);
        if (*c.linked) {
            EXPECT_EQ(keyOf(c.linked), "F0");
        }
        // Exactly the field in `written` may change. An empty `written` matches none of the three,
        // so for B1201 all of them must still read "before".
        for (const char* f : {"ztPayTo1101", "Lender Name", "B1201"})
            EXPECT_EQ(storedField(QString::fromLatin1(f)), qstrcmp(f, c.written) == 0 ? "Smith" : "before") << f;
    }
    auto party = open("Seller Address2", "");
    EXPECT_EQ(party->Caption, "Payees");
    EXPECT_FALSE(party->CurrentPayeeVisible);
    auto none = open("ztPayTo1102", "True", "1102");
    EXPECT_EQ(none->CurrentPayee, "The payee for the current line is:  [no payee assigned to this field]");
    EXPECT_FALSE(none->DeselectEnabled);
    // No message: the lender's box is on a form that is not on screen.
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(PayeesWindow, SaveAsNewRefusesTwinsOfEitherListAndKeepsTheTypedAddress) {
    auto m = open("ztPayTo1101", "True", "1101");
    struct Case {
        const char* name;
        const char* message;
    };
    // One refusal for each rule: no name, a twin in the file list, a twin in the master list. Case
    // and outer blanks are ignored, so "  SMITH " meets Smith.
    const Case refused[] = {
        {"", "Payee name cannot be blank."},
        {"  SMITH ", "Payee already exists."},
        {"jones", "Payee already exists in Master Payee List. To use the payee, select it from the Master List."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        test::scriptedUi().clear();
        m->AddNewPayee();
        m->NameChanged(QString::fromLatin1(c.name));
        m->SaveAsNewPayee();
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
        EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, c.message);
        EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Payee Not Added");
        // A refusal leaves the window in the middle of adding, which is why each round ends with a
        // cancel.
        EXPECT_FALSE(m->Viewing());
        m->CancelEdit();
    }
    EXPECT_FALSE(statementMarked());

    m->AddNewPayee();
    m->NameChanged(QStringLiteral("  Clerk  "));
    m->AddressChanged(0, QStringLiteral("1 Court St"));
    m->AddressChanged(2, QStringLiteral("Tampa"));
    m->SaveAsNewPayee();
    // The new payee gets F2, directly after F0 and F1: the refused attempts used up no number. Its
    // name is stored without the outer blanks.
    const PayeePtr added = file().item(QStringLiteral("F2"));
    EXPECT_EQ(added->PayeeName(), "Clerk");
    const std::shared_ptr<clsPayeeAddress> a = file().AddressLines(*added);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Address1(), "1 Court St");
    EXPECT_EQ(a->City(), "Tampa");
    EXPECT_TRUE(m->Viewing());
    EXPECT_EQ(m->FileSelection, row(m->FileEntries, "Clerk"));
    EXPECT_EQ(m->PayeeNameText, "");
    EXPECT_TRUE(statementMarked());
    EXPECT_TRUE(storedField(QStringLiteral("FilePayees")).contains(QStringLiteral("Clerk")));
}

TEST_F(PayeesWindow, MasterEditsAreOnDiskAtOnceAndClosingWritesNothing) {
    auto m = open("ztPayTo1101", "True", "1101");
    m->ClickEntry(Which::Master, row(m->MasterEntries, "Jones"));
    m->EditSelectedPayee();
    m->NameChanged(QStringLiteral("Jones & Co"));
    m->AddressChanged(5, QStringLiteral("net 30"));
    m->SaveEdit();
    // The renamed payee keeps its key M0, and the new name is in the saved bytes while the window
    // is still open.
    EXPECT_TRUE(masterBytes().startsWith("M0\xA5\r\nJones & Co\xA5\r\n"));
    EXPECT_TRUE(masterBytes().contains("net 30"));
    EXPECT_EQ(row(m->MasterEntries, "Jones & Co"), 0);
    // An edit in progress is dropped with the window.
    const QByteArray saved = masterBytes();
    m->ClickEntry(Which::Master, row(m->MasterEntries, "Smith"));
    m->EditSelectedPayee();
    m->NameChanged(QStringLiteral("Never"));
    m.reset();
    EXPECT_EQ(masterBytes(), saved);
}

TEST_F(PayeesWindow, CopyingBetweenTheListsGoesByExactName) {
    auto m = open("ztPayTo1102", "True", "1102");
    m->CopyToMasterList();
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "Choose a payee from the list of File Payees.");
    test::scriptedUi().clear();
    // "Smith" is in the master list: refused; "adams" goes in beside nothing.
    m->ClickEntry(Which::File, row(m->FileEntries, "Smith"));
    m->CopyToMasterList();
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "Payee could not be added.");
    m->ClickEntry(Which::File, row(m->FileEntries, "adams"));
    m->CopyToMasterList();
    EXPECT_TRUE(masterBytes().contains("M2\xA5\r\nadams\xA5"));
    EXPECT_EQ(m->MasterEntries.size(), 3);
    EXPECT_TRUE(statementMarked());

    // A master payee whose exact name the file has: that payee is assigned.
    m->ClickEntry(Which::Master, row(m->MasterEntries, "Smith"));
    ASSERT_TRUE(m->SelectPayeeForCurrentLine());
    EXPECT_EQ(keyOf("ztPayTo1102"), "F0");
    EXPECT_EQ(file().Count(), 2);
    // One that differs in case is copied in and assigned.
    add(master(), "ADAMS", "M");
    // A new window is opened so that its master rows include the payee just added.
    auto again = open("ztPayTo1102", "True", "1102");
    again->ClickEntry(Which::Master, row(again->MasterEntries, "ADAMS"));
    ASSERT_TRUE(again->SelectPayeeForCurrentLine());
    // The file's adams does not match ADAMS exactly, so F1 is passed over and a copy is added as
    // F2.
    EXPECT_EQ(keyOf("ztPayTo1102"), "F2");
    EXPECT_EQ(file().item(QStringLiteral("F2"))->PayeeName(), "ADAMS");
    EXPECT_EQ(storedField(QStringLiteral("ztPayTo1102")), "ADAMS");
}

TEST_F(PayeesWindow, DeletingAndDeselectingMarkTheStatementAndSurviveAReload) {
    file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F0"), QStringLiteral("B1201"));
    ASSERT_TRUE(file().SavePayeeListToPubActiveFormControl(QStringLiteral("F")));
    storeField(QStringLiteral("ztPayTo1101"), QStringLiteral("Smith"));
    auto m = open("B1201", "True");
    m->ClickEntry(Which::File, row(m->FileEntries, "Smith"));
    // The answer is queued before the command, because the question comes up while the command
    // runs.
    test::scriptedUi().queueMsgBox(vbCancel);
    m->DeleteSelectedPayee();
    EXPECT_EQ(file().item(QStringLiteral("F0"))->PayeeName(), "Smith");
    EXPECT_FALSE(statementMarked());
    test::scriptedUi().queueMsgBox(vbOK);
    m->DeleteSelectedPayee();
    EXPECT_EQ(test::scriptedUi().boxes().last().title, "Confirm Payee Deletion");
    // Deleting removes the payee's link from every field that had it, not only from the window's
    // own; the name already written in the line's box stays.
    EXPECT_EQ(keyOf("B1201"), "");
    EXPECT_EQ(keyOf("ztPayTo1101"), "");
    EXPECT_EQ(storedField(QStringLiteral("ztPayTo1101")), "Smith");
    EXPECT_FALSE(m->DeselectEnabled);
    EXPECT_TRUE(statementMarked());
    EXPECT_EQ(row(m->FileEntries, "Smith"), -1);
    reload();
    EXPECT_EQ(keyOf("B1201"), "");
    // The deleted F0 is not given out again, even after the reload: the next payee follows F1.
    EXPECT_EQ(add(file(), "Another")->Key(), "F2");

    hub->setFileChanged(false);
    file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F1"), QStringLiteral("B1201"));
    auto d = open("B1201", "True");
    ASSERT_TRUE(d->DeselectEnabled);
    d->DeselectPayee();
    EXPECT_EQ(keyOf("B1201"), "");
    EXPECT_FALSE(storedField(QStringLiteral("ZtControlPayees")).contains(QStringLiteral("B1201")));
    EXPECT_TRUE(hub->FileChanged());
}

// "Deselect Payee for current line": the window's line at once says the line
// has no payee, and a line's payee box ("To") no longer shows the name; an
// amount field that is its own payee field keeps its amount.
TEST_F(PayeesWindow, DeselectingSaysAtOnceThatTheLineHasNoPayeeAndEmptiesItsToBox) {
    struct Case {
        const char* ztName;
        const char* role;
        const char* field;   // the payee field
        const char* shown;   // its text after the deselection
    };
    // In the second case the box itself is B1101, but the text to be emptied is that of
    // ztPayTo1101, the field its role names.
    const Case cases[] = {{"ztPayTo1101", "True", "ztPayTo1101", ""},
                          {"B1101", "ztPayTo1101", "ztPayTo1101", ""},
                          {"B1201", "True", "B1201", "100.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ztName);
        const QString field = QString::fromLatin1(c.field);
        file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F0"), field);
        storeField(field, field.startsWith(QLatin1String("ztPayTo")) ? QStringLiteral("Smith") : QStringLiteral("100.00"));
        auto d = open(c.ztName, c.role, "1101");
        EXPECT_EQ(d->CurrentPayee, "The payee for the current line is: Smith");
        d->DeselectPayee();
        EXPECT_EQ(d->CurrentPayee, "The payee for the current line is:  [no payee assigned to this field]");
        EXPECT_EQ(storedField(field), QString::fromLatin1(c.shown));
        EXPECT_EQ(keyOf(c.field), "");
    }
}

TEST_F(PayeesWindow, TheNameBoxHoldsWhatTheLayoutPrints) {
    auto m = open("ztPayTo1101", "True", "1101");
    EXPECT_EQ(m->NameCapacity, "3.5i");
    m->Activate(true);
    EXPECT_EQ(m->NameCapacity, "2.25i");
    // Activating with false gives a third value and does not bring back the 3.5i that held before
    // the first activation.
    m->Activate(false);
    EXPECT_EQ(m->NameCapacity, "2.625i");
}

}  // namespace
}  // namespace brindle::ledra
