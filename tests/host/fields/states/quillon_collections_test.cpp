// The collection helpers: kinds of items matter (a text is no object, no
// DataItem), and AddUnique never fails.
#include "host/fields/QuillonMod.h"
#include "host/data/Records.h"
#include "support/TestEnv.h"

using namespace brindle;

namespace {

// One collection with three kinds of items: a record, a form object and a text. The two pointers
// are kept beside it so that tests can check for the very same object, not an equal one.
struct Fixture {
    Collection col;
    std::shared_ptr<DataItem> record = std::make_shared<DataItem>();
    std::shared_ptr<FormData> form = std::make_shared<FormData>();
    Fixture() {
        record->DataType = QStringLiteral("frmHud1");
        record->DataName = QStringLiteral("txtL101");
        record->DataValue = QStringLiteral("Smith");
        col.Add(CollItem(record), QStringLiteral("frmHud1txtL101"));
        col.Add(CollItem(form), QStringLiteral("frmHud1"));
        col.Add(CollItem(QStringLiteral("a text")), QStringLiteral("text key"));
    }
};

TEST(QuillonModCollections, GetDataItemFindsOnlyDataItems) {
    Fixture f;
    auto previous = std::make_shared<DataItem>();
    struct Case {
        const char* key;
        bool found;
    };
    const Case cases[] = {
        {"FRMHUD1TXTL101", true},  // keys match without regard to case
        {"frmHud1", false},        // a FormData
        {"text key", false},       // a text
        {"missing", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::shared_ptr<DataItem> item = previous;
        // Starts as the opposite of the expected answer, so the case fails if the call forgets to
        // set it, on a hit as well as on a miss.
        bool found = !c.found;
        QuillonMod::GetDataItem(f.col, QString::fromUtf8(c.key), found, item);
        EXPECT_EQ(found, c.found) << c.key;
        EXPECT_EQ(item, c.found ? f.record : previous) << c.key << ": a miss leaves the item alone";
    }
}

TEST(QuillonModCollections, GetItemCopiesOnlyIntoTheSameKind) {
    Fixture f;
    CollItem text(QStringLiteral("old"));
    EXPECT_TRUE(QuillonMod::GetItem(f.col, QStringLiteral("TEXT KEY"), text));
    EXPECT_EQ(text.text(), QStringLiteral("a text"));

    // Kind here means text or object, not the exact class: a variable holding a DataItem accepts a
    // FormData. A text and an object do not replace each other, in either direction, and the
    // refused target keeps its content.
    CollItem object(std::make_shared<DataItem>());
    EXPECT_TRUE(QuillonMod::GetItem(f.col, QStringLiteral("frmhud1"), object));
    EXPECT_EQ(object.as<FormData>(), f.form);

    CollItem wrongKind(QStringLiteral("keep"));
    EXPECT_FALSE(QuillonMod::GetItem(f.col, QStringLiteral("frmHud1"), wrongKind));
    EXPECT_EQ(wrongKind.text(), QStringLiteral("keep"));
    EXPECT_FALSE(QuillonMod::GetItem(f.col, QStringLiteral("text key"), object));
    EXPECT_FALSE(QuillonMod::GetItem(f.col, QStringLiteral("missing"), text));
}

TEST(QuillonModCollections, AddUniqueTwiceKeepsOneAndIsSilent) {
    Collection names;
    EXPECT_NO_THROW(QuillonMod::AddUnique(names, QStringLiteral("frmFarBarMain8PF")));
    EXPECT_NO_THROW(QuillonMod::AddUnique(names, QStringLiteral("frmFarBarMain8PF")));
    // A key differing just in letter case is a duplicate, and a null name adds nothing, so the
    // count stays at 1. The entry keeps the spelling it was first added with. At() counts from 1.
    EXPECT_NO_THROW(QuillonMod::AddUnique(names, QStringLiteral("FRMFARBARMAIN8PF")));
    EXPECT_NO_THROW(QuillonMod::AddUnique(names, QString()));
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(names.At(1).text(), QStringLiteral("frmFarBarMain8PF"));
    QuillonMod::AddUnique(names, QStringLiteral("frmHud1"));
    EXPECT_EQ(names.Count(), 2);
}

// The key "text key" is present, yet the answer is false, because a text is no object. A false
// answer therefore does not prove that the key is free for adding.
TEST(QuillonModCollections, KeyExistsOnlyForObjects) {
    Fixture f;
    EXPECT_TRUE(QuillonMod::KeyExists(f.col, QStringLiteral("FRMHUD1")));
    EXPECT_TRUE(QuillonMod::KeyExists(f.col, QStringLiteral("frmHud1txtL101")));
    EXPECT_FALSE(QuillonMod::KeyExists(f.col, QStringLiteral("text key")));
    EXPECT_FALSE(QuillonMod::KeyExists(f.col, QStringLiteral("missing")));
}

}  // namespace
