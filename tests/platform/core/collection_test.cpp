#include "platform/core/Collection.h"
#include "CoreTestUtil.h"

#include <gtest/gtest.h>

using brindle::CollItem;
using brindle::Collection;
using brindle::test::vbErrorOf;

namespace {

struct Record : brindle::CollectionObject {
    QString value;
};
struct OtherRecord : brindle::CollectionObject {};

QStringList texts(const Collection& c) {
    QStringList out;
    for (const auto& e : c) out << e.item.text();
    return out;
}

}  // namespace

TEST(CoreCollection, KeepsOrderAndComparesKeysWithoutCase) {
    Collection c;
    c.Add(QStringLiteral("first"), QStringLiteral("Form1"));
    c.Add(QStringLiteral("second"));
    c.Add(QStringLiteral("third"), QStringLiteral("ÉTÉ"));
    c.Insert(1, QStringLiteral("zero"), QStringLiteral("z"));
    EXPECT_EQ(texts(c), QStringList({"zero", "first", "second", "third"}));
    EXPECT_EQ(c.Item(QStringLiteral("FORM1")).text(), "first");
    EXPECT_EQ(c.Item(QStringLiteral("été")).text(), "third");
    EXPECT_TRUE(c.Contains(QStringLiteral("form1")));
    EXPECT_EQ(c.At(3).text(), "second");

    // A duplicate in any case fails with 457 and changes nothing.
    EXPECT_EQ(vbErrorOf([&] { c.Add(QStringLiteral("dup"), QStringLiteral("fORM1")); }), 457);
    EXPECT_EQ(vbErrorOf([&] { c.Insert(1, QStringLiteral("dup"), QStringLiteral("Z")); }), 457);
    EXPECT_EQ(texts(c), QStringList({"zero", "first", "second", "third"}));
    EXPECT_EQ(c.Item(QStringLiteral("form1")).text(), "first");
}

// A transaction read into a collection of its own replaces the contents of
// the one every form holds: keys, removal and adding work on both afterwards.
TEST(CoreCollection, SwappedContentsKeepTheirKeys) {
    Collection held, fresh;
    held.Add(QStringLiteral("old"), QStringLiteral("A"));
    fresh.Add(QStringLiteral("new1"), QStringLiteral("B"));
    fresh.Add(QStringLiteral("new2"), QStringLiteral("C"));
    held.swap(fresh);
    EXPECT_EQ(texts(held), QStringList({"new1", "new2"}));
    EXPECT_EQ(held.Item(QStringLiteral("c")).text(), "new2");
    EXPECT_FALSE(held.Contains(QStringLiteral("A")));
    held.Remove(QStringLiteral("B"));
    held.Add(QStringLiteral("again"), QStringLiteral("b"));
    EXPECT_EQ(texts(held), QStringList({"new2", "again"}));
    EXPECT_EQ(fresh.Item(QStringLiteral("a")).text(), "old");
    fresh.Remove(QStringLiteral("A"));
    EXPECT_TRUE(fresh.IsEmpty());
}

TEST(CoreCollection, MissingKeysAndRemoval) {
    Collection c;
    EXPECT_EQ(c.Find(QStringLiteral("none")), nullptr);
    EXPECT_EQ(c.Find(QString()), nullptr);
    EXPECT_EQ(vbErrorOf([&] { c.Item(QStringLiteral("none")); }), 5);
    EXPECT_EQ(vbErrorOf([&] { c.Remove(QStringLiteral("none")); }), 5);
    EXPECT_EQ(vbErrorOf([&] { c.RemoveFirst(); }), 9);
    EXPECT_EQ(vbErrorOf([&] { c.At(1); }), 9);

    c.Add(QStringLiteral("a"), QStringLiteral("KA"));
    c.Add(QStringLiteral("b"), QStringLiteral("KB"));
    c.Add(QStringLiteral("c"), QStringLiteral("KC"));
    c.Remove(QStringLiteral("kb"));
    EXPECT_EQ(texts(c), QStringList({"a", "c"}));
    EXPECT_EQ(c.Find(QStringLiteral("KB")), nullptr);
    c.RemoveFirst();
    EXPECT_EQ(texts(c), QStringList({"c"}));
    // Removed keys are free again.
    c.Add(QStringLiteral("a2"), QStringLiteral("ka"));
    c.Add(QStringLiteral("b2"), QStringLiteral("kb"));
    EXPECT_EQ(texts(c), QStringList({"c", "a2", "b2"}));
}

TEST(CoreCollection, TextsAndRecordObjects) {
    Collection c;
    auto rec = std::make_shared<Record>();
    rec->value = QStringLiteral("v");
    c.Add(rec, QStringLiteral("rec"));
    c.Add(QStringLiteral("plain"), QStringLiteral("txt"));
    const CollItem& r = c.Item(QStringLiteral("REC"));
    EXPECT_TRUE(r.isObject());
    ASSERT_NE(r.as<Record>(), nullptr);
    EXPECT_EQ(r.as<Record>()->value, "v");
    EXPECT_EQ(r.as<OtherRecord>(), nullptr);
    EXPECT_EQ(r.text(), QString());
    const CollItem& t = c.Item(QStringLiteral("txt"));
    EXPECT_TRUE(t.isText());
    EXPECT_EQ(t.as<Record>(), nullptr);

    c.Replace(QStringLiteral("Rec"), QStringLiteral("now text"));
    EXPECT_EQ(texts(c), QStringList({"now text", "plain"}));
}

TEST(CoreCollection, ClearingTwentyThousandRecordsOneByOne) {
    constexpr int n = 20000;
    Collection c;
    for (int i = 0; i < n; ++i) c.Add(std::make_shared<Record>(), QStringLiteral("K%1").arg(i));
    for (int i = 0; i < n / 2; ++i) c.RemoveFirst();
    EXPECT_EQ(c.Count(), n / 2);
    EXPECT_FALSE(c.Contains(QStringLiteral("k0")));
    EXPECT_TRUE(c.Contains(QStringLiteral("k10000")));
    for (int i = 0; i < n / 2; ++i) c.RemoveFirst();
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_FALSE(c.Contains(QStringLiteral("K19999")));
}
