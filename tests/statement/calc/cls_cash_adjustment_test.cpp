// The cash adjustment record and its factory, as the delimited persistence
// writes and reads them.
#include "statement/calc/clsCashAdjustment.h"

#include "CalcTestSupport.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

TEST(StatementCashAdjustmentRecord, MemberNamesAreLineNumberThenAmount) {
    clsCashAdjustment record;
    record.setAmount(QStringLiteral("1,000.00"));
    CollectionPtr names = record.GetMemberNames();
    ASSERT_TRUE(names);
    ASSERT_EQ(names->Count(), 2);
    EXPECT_EQ(names->At(1).text(), "LineNumber");
    EXPECT_EQ(names->At(2).text(), "Amount");
    EXPECT_TRUE(names->Contains(QStringLiteral("LineNumber")));
    EXPECT_TRUE(names->Contains(QStringLiteral("Amount")));

    clsCreateCashAdjustment factory;
    auto fresh = qobject_cast<clsCashAdjustment*>(factory.GetNewObject().get());
    ASSERT_NE(fresh, nullptr);
}

TEST(StatementCashAdjustmentRecord, ThreeRecordsTravelAndComeBackByLineNumber) {
    scriptedUi().clear();
    const std::pair<const char*, const char*> lines[] = {{"1604", "500.00"}, {"1601", "1,500.00"}, {"303", "1,000.00"}};
    const CollectionPtr records = test::cashRecords({lines[0], lines[1], lines[2]});
    clsCollectionSaveRestore store;
    const QString text =
        store.AsDelimitedFromCollection(*records, store.InternalRecordEnd, store.InternalFieldEnd, QStringLiteral("Cash"));
    ASSERT_FALSE(store.Failed());
    EXPECT_TRUE(text.startsWith(QStringLiteral("LineNumber") + store.InternalFieldEnd + QStringLiteral("Amount")));

    clsCreateCashAdjustment factory;
    CollectionPtr back = store.AsDelimitedToCollection(text, factory, store.InternalRecordEnd, store.InternalFieldEnd,
                                                       QStringLiteral("LineNumber"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Count(), 3);
    for (const auto& [line, amount] : lines) {
        const CollItem* item = back->Find(QString::fromLatin1(line));
        ASSERT_NE(item, nullptr) << line;
        auto* record = qobject_cast<clsCashAdjustment*>(item->qobject().get());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->LineNumber(), line);
        EXPECT_EQ(record->Amount(), amount);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle::ledra
