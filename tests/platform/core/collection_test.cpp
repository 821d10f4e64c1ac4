#include "platform/core/Collection.h"
#include "CoreTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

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

// Keys compare as Unicode's simple case folding does (QString::toCaseFolded),
// whether a stretch of four characters is plain ASCII or not, also for
// characters outside the first plane.
TEST(CoreCollection, KeysFoldLikeQtsCaseFolding) {
    const struct {
        const char* stored;
        const char* asked;
    } twins[] = {
        {"\u00c0BCDEFGH", "\u00e0bcdefgh"},
        {"K", "\u212a"},                            // Kelvin sign folds to k
        {"frmFormK1", "FRMFORM\u212a1"},            // ... inside a word of ASCII
        {"x\U00010400y", "X\U00010428Y"},           // Deseret capital and small letter
        {"\u03a3\u03a3", "\u03c3\u03c2"},           // sigma, final sigma
    };
    for (const auto& t : twins) {
        const QString stored = QString::fromUtf8(t.stored);
        const QString asked = QString::fromUtf8(t.asked);
        ASSERT_EQ(stored.toCaseFolded(), asked.toCaseFolded()) << t.stored;
        Collection c;
        c.Add(QStringLiteral("v"), stored);
        EXPECT_TRUE(c.Contains(asked)) << t.stored;
        EXPECT_EQ(vbErrorOf([&] { c.Add(QStringLiteral("dup"), asked); }), 457) << t.stored;
    }
    // Near misses stay apart.
    Collection c;
    c.Add(QStringLiteral("1"), QStringLiteral("frmA1"));
    for (const char* other : {"frmA", "frmA11", "frmB1", "frmA1 ", "frm\u00c01"}) {
        EXPECT_FALSE(c.Contains(QString::fromUtf8(other))) << other;
        EXPECT_NO_THROW(c.Add(QStringLiteral("2"), QString::fromUtf8(other))) << other;
    }
}

// Removal keeps every other key reachable, whatever the keys next to it in
// the index, and the keys removed can be added again.
TEST(CoreCollection, RemovingKeysInAnyOrderKeepsTheOthers) {
    constexpr int n = 3000;
    Collection c;
    c.reserve(10);   // the index grows on its way
    for (int i = 0; i < n; ++i) c.Add(QString::number(i), QStringLiteral("Key%1").arg(i));
    for (int i = 0; i < n; i += 3) c.Remove(QStringLiteral("KEY%1").arg(i));
    for (int i = n - 2; i > 0; i -= 3) c.Erase(std::find_if(c.begin(), c.end(), [&](const Collection::Entry& e) {
        return e.item.text() == QString::number(i);
    }));
    for (int i = 0; i < n; ++i) {
        const bool kept = i % 3 == 2;
        ASSERT_EQ(c.Contains(QStringLiteral("key%1").arg(i)), kept) << i;
        if (kept) {
            ASSERT_EQ(c.Item(QStringLiteral("Key%1").arg(i)).text(), QString::number(i));
        }
    }
    EXPECT_EQ(c.Count(), n / 3);
    for (int i = 0; i < n; i += 3) c.Add(QStringLiteral("again"), QStringLiteral("key%1").arg(i));
    EXPECT_EQ(c.Count(), n / 3 * 2);
    EXPECT_EQ(c.Item(QStringLiteral("KEY0")).text(), "again");
}

// TryAdd refuses a key already present and leaves its arguments as they
// were; a moved collection leaves an empty one behind that works.
TEST(CoreCollection, TryAddAndMoves) {
    Collection c;
    CollItem first(QStringLiteral("first"));
    QString key = QStringLiteral("K");
    EXPECT_TRUE(c.TryAdd(std::move(first), std::move(key)));
    CollItem second(QStringLiteral("second"));
    QString twin = QStringLiteral("k");
    EXPECT_FALSE(c.TryAdd(std::move(second), std::move(twin)));
    EXPECT_EQ(second.text(), "second");
    EXPECT_EQ(twin, "k");
    EXPECT_EQ(texts(c), QStringList({"first"}));

    Collection moved(std::move(c));
    EXPECT_EQ(moved.Item(QStringLiteral("K")).text(), "first");
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_FALSE(c.Contains(QStringLiteral("K")));
    c.Add(QStringLiteral("new"), QStringLiteral("K"));
    Collection assigned;
    assigned.Add(QStringLiteral("old"), QStringLiteral("old"));
    assigned = std::move(moved);
    EXPECT_EQ(texts(assigned), QStringList({"first"}));
    EXPECT_FALSE(assigned.Contains(QStringLiteral("old")));
    EXPECT_EQ(c.Item(QStringLiteral("k")).text(), "new");
}

// A key prepared ahead of its add goes where a plain add puts it, also
// when the index is empty at the time or grows in between, and its twins
// in another letter case are refused.
TEST(CoreCollection, PreparedKeysAddAsAnyOther) {
    Collection c;
    const Collection::KeyHash early = c.Prepare(QStringLiteral("First"));
    EXPECT_TRUE(c.TryAdd(CollItem(QStringLiteral("1")), QStringLiteral("First"), early));
    std::vector<std::pair<QString, Collection::KeyHash>> waiting;
    for (int i = 0; i < 100; ++i) {
        const QString key = QStringLiteral("Key%1").arg(i);
        waiting.emplace_back(key, c.Prepare(key));
    }
    // Added in the other order, the index growing meanwhile.
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        QString key = it->first;
        EXPECT_TRUE(c.TryAdd(CollItem(key), std::move(key), it->second));
    }
    QString twin = QStringLiteral("KEY7");
    CollItem refused(QStringLiteral("twin"));
    EXPECT_FALSE(c.TryAdd(std::move(refused), std::move(twin), c.Prepare(twin)));
    EXPECT_EQ(twin, "KEY7");
    EXPECT_FALSE(c.TryAdd(CollItem(QStringLiteral("twin")), QStringLiteral("FIRST"), c.Prepare(QStringLiteral("FIRST"))));
    EXPECT_EQ(c.Count(), 101);
    EXPECT_EQ(c.Item(QStringLiteral("first")).text(), "1");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(c.Item(QStringLiteral("kEy%1").arg(i)).text(), QStringLiteral("Key%1").arg(i));
    c.Remove(QStringLiteral("key7"));
    EXPECT_FALSE(c.Contains(QStringLiteral("Key7")));
    EXPECT_TRUE(c.Contains(QStringLiteral("Key8")));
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
