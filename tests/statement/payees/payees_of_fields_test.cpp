// Payees of statement fields: the payee check of a box left changed, the
// assignment by name from the worksheets, and the line payee boxes.
#include "PayeesTestSupport.h"

#include "controls/ztTextControl.h"
#include "platform/controls/VbControls.h"
#include "statement/shell/dlgChoose.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

class PayeesOfFields : public test::PayeesTest {
protected:
    // A statement box of the form on screen, as the forms lay it out.
    QWidget* box(const char* control, int index, const char* ztName, const char* payeeInfo) {
        QWidget* b = zttext::createControl(QString::fromLatin1(zttext::ztTextName), form.get(), QString::fromLatin1(control));
        if (index >= 0) b->setProperty("Index", index);
        letRequired(b, u"ztName", QString::fromLatin1(ztName));
        if (*payeeInfo) letRequired(b, u"PayeeInfo", QString::fromLatin1(payeeInfo));
        return b;
    }
    // The user leaves the box after typing `text` over `before`.
    void leave(QWidget* b, const QString& before, const QString& text) {
        form->setMyOldVal(before);
        vbctl::setText(b, text);
        const QString ztName = getRequired(b, u"ztName").toString();
        if (FindField(ztName)) storeField(ztName, text);
        file().PayeeNameBuilder(b);
    }
    QWidget* payTo(int line) {
        const QByteArray name = "ztPayTo" + QByteArray::number(line);
        m_names << name;
        return box("ztPayTo", line, m_names.last().constData(), "True");
    }
    QList<QByteArray> m_names;
};

// The answer the "Choose One" question gets, and what it asked.
struct ChooseAnswer {
    QString caption;   // "" closes the question
    QStringList asked;
    test::ModalRecorder recorder{[this](QObject* window) {
        auto* d = qobject_cast<dlgChoose*>(window);
        if (!d) return;
        asked << d->windowTitle() + QLatin1Char('|') + d->lblQuestion()->text();
        for (int i = 0; i < 3; ++i)
            if (!caption.isEmpty() && d->cmdChoice(i)->text() == caption) d->cmdChoice(i)->click();
    }};
};

TEST_F(PayeesOfFields, ANewNameIsAddedLinkedAndSavedAndItsVariantsLinkQuietly) {
    ChooseAnswer choose;
    QWidget* first = payTo(1101);
    leave(first, QString(), QStringLiteral("Smith Title"));
    EXPECT_EQ(keyOf("ztPayTo1101"), "F0");
    EXPECT_EQ(file().item(QStringLiteral("F0"))->Address(), "");
    EXPECT_EQ(storedField(QStringLiteral("FilePayees")), test::separatorText("F0^\r\nSmith Title^\r\n^#\r\n"));
    EXPECT_EQ(storedField(QStringLiteral("ZtControlPayees")), test::separatorText("ztPayTo1101^\r\nF0^#\r\n"));

    // Another case and blanks: no question, even over another payee; the
    // box shows the name as stored.
    QWidget* second = payTo(1102);
    leave(second, QString(), QStringLiteral("Other"));
    leave(second, QStringLiteral("Other"), QStringLiteral("SMITH TITLE "));
    EXPECT_EQ(keyOf("ztPayTo1102"), "F0");
    EXPECT_EQ(vbctl::valueText(second), "Smith Title");
    EXPECT_TRUE(choose.asked.isEmpty());

    // A box without a role changes nothing.
    QWidget* plain = box("ztText", 3, "LD1103", "");
    leave(plain, QString(), QStringLiteral("Smith Title"));
    EXPECT_EQ(file().Count(), 2);

    // Clearing the box removes its link; the payee stays.
    leave(first, QStringLiteral("Smith Title"), QString());
    EXPECT_EQ(keyOf("ztPayTo1101"), "");
    EXPECT_EQ(file().item(QStringLiteral("F0"))->PayeeName(), "Smith Title");
}

TEST_F(PayeesOfFields, ANewNameOverALinkedPayeeAsksAddChangeOrCancel) {
    ChooseAnswer choose;
    QWidget* edited = payTo(1101);
    payTo(1102);
    leave(edited, QString(), QStringLiteral("Acme"));
    file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F0"), QStringLiteral("ztPayTo1102"));
    storeField(QStringLiteral("ztPayTo1102"), QStringLiteral("Acme"));

    // Cancel, and closing the question, put the old text back.
    for (const char* answer : {"Cancel", ""}) {
        choose.caption = QString::fromLatin1(answer);
        leave(edited, QStringLiteral("Acme"), QStringLiteral("Acme Two"));
        EXPECT_EQ(vbctl::valueText(edited), "Acme") << answer;
    }
    ASSERT_EQ(choose.asked.size(), 2);
    EXPECT_EQ(choose.asked[0],
              "Choose One|The payee assigned to the current field is: Acme\r\n\r\nYou entered: Acme Two\r\n\r\nDo you "
              "want to add a new payee or change the existing payee?\r\nIf you choose <change>, then the changes will "
              "apply to all fields associated with this payee.");
    EXPECT_EQ(file().Count(), 1);

    // Change renames the payee: the other box shows it, the edited one is
    // left as typed.
    choose.caption = QStringLiteral("Change");
    leave(edited, QStringLiteral("Acme"), QStringLiteral("Acme Inc"));
    EXPECT_EQ(file().item(QStringLiteral("F0"))->PayeeName(), "Acme Inc");
    EXPECT_EQ(storedField(QStringLiteral("ztPayTo1102")), "Acme Inc");
    EXPECT_EQ(storedField(QStringLiteral("ztPayTo1101")), "Acme Inc");   // as the test typed it
    EXPECT_EQ(storedField(QStringLiteral("FilePayees")), test::separatorText("F0^\r\nAcme Inc^\r\n^#\r\n"));

    // Add ties this line alone to a new payee.
    choose.caption = QStringLiteral("Add");
    leave(edited, QStringLiteral("Acme Inc"), QStringLiteral("Beta"));
    EXPECT_EQ(keyOf("ztPayTo1101"), "F1");
    EXPECT_EQ(keyOf("ztPayTo1102"), "F0");
    EXPECT_EQ(choose.asked.size(), 4);
}

TEST_F(PayeesOfFields, PartiesAreNamedFromTheirBoxesAndRenamedUnasked) {
    ChooseAnswer choose;
    QWidget* borrower1 = box("ztText", 1, "Borrower1 Name", "Borrower1 Name");
    QWidget* borrower2 = box("ztText", 2, "Borrower2 Name", "Borrower1 Name");
    leave(borrower1, QString(), QStringLiteral("John Doe"));
    EXPECT_EQ(payeeOf("Borrower1 Name"), "John Doe");
    leave(borrower2, QString(), QStringLiteral("Jane Doe"));
    EXPECT_EQ(payeeOf("Borrower1 Name"), "John Doe and Jane Doe");
    EXPECT_EQ(file().Count(), 1);
    // Even to a name another payee has: still no question.
    add(file(), "Smith");
    leave(borrower2, QStringLiteral("Jane Doe"), QString());
    leave(borrower1, QStringLiteral("John Doe"), QStringLiteral("Smith"));
    EXPECT_EQ(payeeOf("Borrower1 Name"), "Smith");
    EXPECT_EQ(keyOf("Borrower1 Name"), "F0");
    // Both boxes cleared: no link.
    leave(borrower1, QStringLiteral("Smith"), QString());
    EXPECT_EQ(keyOf("Borrower1 Name"), "");

    // The settlement agent's payee keeps a name when its box is cleared.
    QWidget* agent = box("ztText", 5, "Settlement Agent", "True");
    leave(agent, QString(), QStringLiteral("Brindle Title"));
    leave(agent, QStringLiteral("Brindle Title"), QString());
    EXPECT_EQ(payeeOf("Settlement Agent"), "Settlement Agent");
    EXPECT_TRUE(choose.asked.isEmpty());
}

TEST_F(PayeesOfFields, AddressChangesKeepThePartysPayeeAndName) {
    add(file(), "First Bank");
    file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F0"), QStringLiteral("Lender Name"));
    file().PayeeNameBuilder(QStringLiteral("Lender Name"), QStringLiteral("First Bank"), QStringLiteral("Lender Name"),
                            QString(), QStringLiteral("new address"));
    EXPECT_EQ(file().item(QStringLiteral("F0"))->Address(), "new address");
    EXPECT_EQ(keyOf("Lender Name"), "F0");
    EXPECT_EQ(file().Count(), 1);
    // No address given: the one stored stays.
    file().PayeeNameBuilder(QStringLiteral("Lender Name"), QStringLiteral("First Bank"), QStringLiteral("Lender Name"),
                            QString(), QString());
    EXPECT_EQ(file().item(QStringLiteral("F0"))->Address(), "new address");
}

TEST_F(PayeesOfFields, AssociateByNameWritesOnlyPayeeBoxes) {
    QString name = QStringLiteral("  county clerk ");
    QString field = QStringLiteral("ztPayTo1204");
    file().AssociatePayee(name, field);
    EXPECT_EQ(keyOf("ztPayTo1204"), "F0");
    // Added as given: the box shows it when it is next filled.
    EXPECT_EQ(file().item(QStringLiteral("F0"))->PayeeName(), "  county clerk ");

    add(file(), "Clerk of Court");
    name = QStringLiteral("CLERK OF COURT");
    file().AssociatePayee(name, field);
    EXPECT_EQ(keyOf("ztPayTo1204"), "F1");
    EXPECT_EQ(storedField(QStringLiteral("ztPayTo1204")), "Clerk of Court");

    name = QStringLiteral("clerk of court");
    field = QStringLiteral("B1201");
    storeField(field, QStringLiteral("45.50"));
    file().AssociatePayee(name, field);
    EXPECT_EQ(keyOf("B1201"), "F1");
    EXPECT_EQ(storedField(field), "45.50");
    EXPECT_TRUE(storedField(QStringLiteral("ZtControlPayees")).contains(QStringLiteral("B1201")));
    name.clear();
    file().AssociatePayee(name, field);
    EXPECT_EQ(keyOf("B1201"), "");
    EXPECT_FALSE(storedField(QStringLiteral("ZtControlPayees")).contains(QStringLiteral("B1201")));
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(PayeesOfFields, RenamingReachesEveryLinkedPayeeBoxButTheOneLeftAlone) {
    add(file(), "Old Name");
    for (const char* f : {"ztPayTo1101", "ztPayTo1102", "ztPayTo801", "B1201"})
        file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F0"), QString::fromLatin1(f));
    storeField(QStringLiteral("B1201"), QStringLiteral("45.50"));
    const PayeePtr p = file().item(QStringLiteral("F0"));
    p->setPayeeName(QStringLiteral("New Name"));
    file().UpdateZtPayTo(*p, QStringLiteral("ztPayTo1102"));
    EXPECT_EQ(storedField(QStringLiteral("ztPayTo1101")), "New Name");
    EXPECT_EQ(storedField(QStringLiteral("ztPayTo801")), "New Name");
    EXPECT_EQ(storedField(QStringLiteral("ztPayTo1102")), "");
    EXPECT_EQ(storedField(QStringLiteral("B1201")), "45.50");
}

}  // namespace
}  // namespace brindle::ledra
