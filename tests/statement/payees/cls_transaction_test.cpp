// The posting record and the stored posting text kept with the statement.
#include "platform/core/VbError.h"
#include "statement/payees/clsTransaction.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

// The order here is part of the stored format: the first test compares GetMemberNames with it, and
// the next one fills values by position in it, so Payee is index 7, Amount 8 and Check 18.
const QStringList kPostingFields = {"Address1", "Address2", "Address3", "City", "State", "Zip", "BankAccountName",
                                    "Payee", "Amount", "Memo", "Reference", "AssignedAccountName", "RefID",
                                    "TransactionDate", "Error", "Status", "HudLineNumber", "HudLineDescription",
                                    "Check"};

// The payee goes through fromUtf8 because one test passes a name holding a » sign. The amount
// stays text, as the record keeps it.
std::shared_ptr<clsTransaction> posting(const char* payee, const char* amount, bool check) {
    auto t = std::make_shared<clsTransaction>();
    t->setPayee(QString::fromUtf8(payee));
    t->setAmount(QString::fromLatin1(amount));
    t->setIsCheck(check);
    return t;
}

}  // namespace

TEST(PostingRecord, FieldsInStoredOrderAndCheckAsWord) {
    clsTransaction t;
    const CollectionPtr names = t.GetMemberNames();
    QStringList got;
    // Collection counts from 1, so the loop runs up to and including Count().
    for (int i = 1; i <= names->Count(); ++i) got << names->At(i).text();
    EXPECT_EQ(got, kPostingFields);
    EXPECT_EQ(t.Check(), "False");  // a new record is a deposit line
    t.setIsCheck(true);
    EXPECT_EQ(t.property("Check").toString(), "True");  // what the writer reads
    EXPECT_TRUE(t.setProperty("Check", QStringLiteral("false")));
    EXPECT_FALSE(t.IsCheck());
    // Check takes the words true and false without regard to case; other text raises VbError
    // instead of being read as False.
    EXPECT_THROW(t.setCheck(QStringLiteral("maybe")), VbError);
}

TEST(PostingRecord, StoredTextIsHeaderThenOneRecordEach) {
    Collection records;
    auto check = posting("Acme Title", "30000", true);
    check->setHudLineNumber(QStringLiteral("1101"));
    check->setHudLineDescription(QStringLiteral("Settlement fee"));
    check->setRefID(QStringLiteral("77-1"));
    records.Add(std::shared_ptr<QObject>(check));
    records.Add(std::shared_ptr<QObject>(posting("First Bank", "-10000", false)));

    const QString f = QStringLiteral("\u00BB");
    const QString r = QStringLiteral("\u2021");
    // join puts the field mark between values only, so one more is added after the last: 19 values
    // give 19 field marks, then the record mark.
    auto recordOf = [&](QStringList values) { return values.join(f) + f + r; };
    QStringList first(19), second(19);
    // Positions in kPostingFields: 7 Payee, 8 Amount, 12 RefID, 16 HudLineNumber, 17
    // HudLineDescription. The other fields stay empty but still get their field mark.
    first[7] = "Acme Title", first[8] = "30000", first[12] = "77-1", first[16] = "1101", first[17] = "Settlement fee";
    first[18] = "True";
    second[7] = "First Bank", second[8] = "-10000", second[18] = "False";
    EXPECT_EQ(StoredPostingText(records), recordOf(kPostingFields) + recordOf(first) + recordOf(second));

    EXPECT_EQ(StoredPostingText(Collection()), "");  // an empty posting is never written
}

TEST(PostingRecord, EveryFieldReadsBackAndMarkersBecomeBlanks) {
    auto full = std::make_shared<clsTransaction>();
    // Each text field gets a value made from its own name, such as "City value", so two swapped
    // fields would show. Check is left out because it accepts only true or false.
    for (const QString& name : kPostingFields)
        if (name != "Check") full->setProperty(name.toLatin1().constData(), name + QStringLiteral(" value"));
    full->setIsCheck(true);
    // Values holding the markers of the text and of the list it is kept in.
    auto marked = posting("Smith \u00BB Sons", "125", false);
    marked->setMemo(QStringLiteral("Loan \u00A5 12 \u2021 x \u0152"));
    Collection records;
    records.Add(std::shared_ptr<QObject>(full));
    records.Add(std::shared_ptr<QObject>(marked));

    const QString text = StoredPostingText(records);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QChar(0x00A5)));
    EXPECT_FALSE(text.contains(QChar(0x0152)));
    // Blanks and line breaks around the stored text must not add a record or shift the first
    // field.
    const CollectionPtr read = ReadStoredPosting(QStringLiteral("  \r\n") + text + QStringLiteral("\r\n"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Count(), 2);
    const auto back = std::dynamic_pointer_cast<clsTransaction>(read->At(1).qobject());
    ASSERT_TRUE(back);
    for (const QString& name : kPostingFields) {
        const QByteArray n = name.toLatin1();
        EXPECT_EQ(back->property(n.constData()), full->property(n.constData())) << n.constData();
    }
    EXPECT_TRUE(back->IsCheck());
    const auto second = std::dynamic_pointer_cast<clsTransaction>(read->At(2).qobject());
    ASSERT_TRUE(second);
    // The marker turns into one blank and the blanks on both sides of it stay, which makes three
    // in a row.
    EXPECT_EQ(second->Payee(), "Smith   Sons");
    EXPECT_EQ(second->Memo(), "Loan   12   x  ");
    EXPECT_EQ(second->Amount(), "125");
    EXPECT_FALSE(second->IsCheck());

    // Blank text gives an empty list, not a null one, so a caller can ask for its Count at once.
    EXPECT_EQ(ReadStoredPosting(QStringLiteral("   "))->Count(), 0);
}

}  // namespace brindle::ledra
