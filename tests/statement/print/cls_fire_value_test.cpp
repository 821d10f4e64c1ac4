// The filing field records: the keyed collection's access and failures, the
// field table's records from column 1 to 750, and the three classes made by
// name through the statement library's plugin.
#include "host/data/Delimited.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/dispatch/PluginRegistry.h"
#include "statement/print/FireRecordTable.h"
#include "statement/print/clsFireValue.h"
#include "platform/dispatch/TestFormsControl.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace brindle::ledra {
namespace {

// Gives the number of the VbError that f raises, or 0 when f returns normally, so a test can
// compare the outcome with a vberr constant. Another kind of exception is not caught here and
// fails the test that called it.
int fireFailureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

// Reads through the property system because the collection hands out plain QObject pointers. A
// property that does not exist also reads as empty text, so a check for emptiness cannot tell a
// blank value from a misspelled name.
QString fieldText(QObject* field, const char* property) { return field->property(property).toString(); }

TEST(FireValues, AKeyedCollectionOfFields) {
    clsFireValues values;
    EXPECT_EQ(values.Count(), 0);
    QObject* year = values.Add(QStringLiteral("T"), QStringLiteral("PaymentYear"), QStringLiteral("2"),
                               QStringLiteral("5"), QStringLiteral("2025"));
    // The same field name is accepted a second time because the key joins record type and name:
    // "T-PaymentYear" and "A-PaymentYear" are two keys.
    values.Add(QStringLiteral("A"), QStringLiteral("PaymentYear"), QStringLiteral("2"), QStringLiteral("5"), {});
    EXPECT_EQ(values.Count(), 2);
    EXPECT_EQ(values.item(QStringLiteral("T-PaymentYear")), year);
    // Positions count from 1 in the order of adding, so 1 is the "T" field, 2 the "A" field, and
    // 3, tried below, is outside the list.
    EXPECT_EQ(values.item(1), year);
    EXPECT_EQ(fieldText(values.item(2), "RecordType"), QStringLiteral("A"));
    EXPECT_EQ(fieldText(year, "FieldName"), QStringLiteral("PaymentYear"));
    EXPECT_EQ(fieldText(year, "EndPos"), QStringLiteral("5"));
    EXPECT_EQ(fieldText(year, "Value"), QStringLiteral("2025"));
    EXPECT_EQ(values.NewEnum().size(), 2);
    // A key present already, a missing key, a position outside the list.
    EXPECT_EQ(fireFailureOf([&] { values.Add(QStringLiteral("T"), QStringLiteral("PaymentYear"), {}, {}, {}); }),
              vberr::DuplicateKey);
    EXPECT_EQ(fireFailureOf([&] { values.item(QStringLiteral("T-Nothing")); }), vberr::InvalidProcedureCall);
    EXPECT_EQ(fireFailureOf([&] { values.item(3); }), vberr::SubscriptOutOfRange);
    // The lower-case key still finds "T-PaymentYear": keys match without regard to case. The "A"
    // field then moves up to position 1, which is why Remove(1) empties the collection.
    values.Remove(QStringLiteral("t-paymentyear"));
    EXPECT_EQ(values.Count(), 1);
    values.Remove(1);
    EXPECT_EQ(values.Count(), 0);
    // The members a delimited collection lists, in order.
    clsFireValue field;
    QStringList names;
    const CollectionPtr members = field.GetMemberNames();
    for (const auto& entry : *members) names << entry.item.text();
    EXPECT_EQ(names, QStringList({"RecordType", "FieldName", "StartPos", "EndPos", "Value"}));
}

// 141 fields; each record runs from column 1 to 750 without gap or
// overlap; loaded, every field has a key of its own and only the record
// type holds a value.
TEST(FireValues, TheFieldTableCoversEachRecordWhole) {
    EXPECT_EQ(FireRecordTable().size(), 141u);
    // Holds, for each record type, the column at which its next field has to start. A field ending
    // at column 5 sets 6, so a following start of 7 (a gap) or 5 (an overlap) fails. The check
    // relies on the table listing the fields of a record in rising column order; fields of
    // different records may be mixed.
    std::map<char, int> next;
    for (const FireFieldDefinition& d : FireRecordTable()) {
        // A type met for the first time has no entry yet and must start at column 1. The count()
        // test comes first because next[] would insert a 0.
        const int expected = next.count(d.recordType) ? next[d.recordType] : 1;
        EXPECT_EQ(d.startPos, expected) << d.recordType << " " << d.fieldName;
        EXPECT_GE(d.endPos, d.startPos);
        next[d.recordType] = d.endPos + 1;
    }
    EXPECT_EQ(next.size(), 5u);
    // The entry is one past the last column, so a record that ends at 750 leaves 751 here.
    for (const auto& [type, column] : next) EXPECT_EQ(column, 751) << type;

    clsFireValues values;
    LoadFireRecordTable(values);
    EXPECT_EQ(values.Count(), 141);
    EXPECT_EQ(fieldText(values.item(QStringLiteral("T-RecordType")), "Value"), QStringLiteral("T"));
    EXPECT_EQ(fieldText(values.item(QStringLiteral("B-PaymentAmountE")), "StartPos"), QStringLiteral("211"));
    // The key of a blank stretch has a number added while its FieldName stays plain "Blank", so
    // one record can hold several blanks without a duplicate key.
    EXPECT_EQ(fieldText(values.item(QStringLiteral("C-Blank-268")), "EndPos"), QStringLiteral("499"));
    EXPECT_EQ(fieldText(values.item(QStringLiteral("C-Blank-268")), "FieldName"), QStringLiteral("Blank"));
    // Five filled values match the five record types counted above, one RecordType field for each;
    // the other 136 fields must read as empty text.
    int withValue = 0;
    for (QObject* field : values.NewEnum())
        if (!fieldText(field, "Value").isEmpty()) ++withValue;
    EXPECT_EQ(withValue, 5);
    // Loaded twice into one collection: the first key fails.
    EXPECT_EQ(fireFailureOf([&] { LoadFireRecordTable(values); }), vberr::DuplicateKey);
}

TEST(FireValues, TheClassesAreMadeByNameThroughTheLibrary) {
    // Declared before the registry and the objects made from it, so it is destroyed after them and
    // the folder outlasts their use of the plugin.
    QTemporaryDir program;
    test::copyPluginTo(test::ledraPluginFile(), program.path());
    PluginRegistry registry(program.path());
    std::shared_ptr<QObject> values = registry.createObject(QStringLiteral("Ledra.clsFireValues"));
    ASSERT_TRUE(values);
    // The call goes by name, as from a caller that does not know the C++ class. The arguments keep
    // the order of Add: record type, field name, start, end, value.
    QObject* added = objectOf(callRequired(values.get(), u"Add",
                                           {QStringLiteral("F"), QStringLiteral("Zero"), QStringLiteral("10"),
                                            QStringLiteral("30"), QString()}));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(callRequired(values.get(), u"Count").toInt(), 1);
    EXPECT_EQ(objectOf(callRequired(values.get(), u"item", {QStringLiteral("F-Zero")})), added);
    std::shared_ptr<QObject> field = registry.createObject(QStringLiteral("Ledra.clsFireValue"));
    ASSERT_TRUE(field);
    // setProperty returns true only for a property the class declares; an undeclared name would
    // become a dynamic property and return false. The check therefore proves that StartPos is
    // reachable by name.
    EXPECT_TRUE(field->setProperty("StartPos", QStringLiteral("7")));
    std::shared_ptr<QObject> maker = registry.createObject(QStringLiteral("Ledra.clsCreateclsFireValue"));
    // A cast across from QObject to the factory interface, checked at run time. It gives null if
    // the class made by name does not implement the interface, hence the ASSERT before the call.
    auto* factory = dynamic_cast<DelimitedRecordFactory*>(maker.get());
    ASSERT_NE(factory, nullptr);
    std::shared_ptr<QObject> made = factory->GetNewObject();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->property("RecordType").isValid());
}

}  // namespace
}  // namespace brindle::ledra
