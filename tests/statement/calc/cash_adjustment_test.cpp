// The HUD-1A cash adjustment: line 303 split between lines 1601 and 1604,
// the saved split kept while line 303 stands, and what Save keeps.
#include "statement/calc/CashAdjustment.h"

#include "CalcTestSupport.h"
#include "host/data/Delimited.h"
#include "statement/calc/clsCashAdjustment.h"
#include "statement/calc/clsHud.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class StatementCashSplit : public test::StatementCashTest {
protected:
    QString textData() { return stored(QStringLiteral("frmHud1ztTextData")); }
    // Adds (or replaces) an entry of cash records in the statement's store.
    void storeEntry(const QString& name, std::initializer_list<std::pair<const char*, const char*>> lines) {
        clsCollectionSaveRestore store;
        store.MultiDataString = textData();
        storeField(QStringLiteral("ztTextData"), store.MultiDataColString(*test::cashRecords(lines), name));
    }
    static QString marked(const char* text) { return test::separatorText(text); }
};

TEST_F(StatementCashSplit, TheDefaultSplitFollowsTheNetCash) {
    const struct {
        const char *price, *deposit;
        const char *net, *l1601, *l1604, *caption;
        bool fromBorrower;
    } cases[] = {
        {"1,000.00", "", "1,000.00", "1,000.00", "", "Net Cash Due FROM Borrower", true},
        {"", "250.00", "250.00", "", "250.00", "Net Cash Due TO Borrower", false},
        {"", "", ".00", "", "", "Net Cash Due TO Borrower", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.net);
        line303(c.price, c.deposit);
        CashAdjustment cash;
        cash.Load();
        EXPECT_EQ(cash.NetCashText(), c.net);
        EXPECT_EQ(cash.Amount1601(), c.l1601);
        EXPECT_EQ(cash.Amount1604(), c.l1604);
        EXPECT_EQ(cash.NetCashCaption(), c.caption);
        EXPECT_EQ(cash.CashFromBorrower(), c.fromBorrower);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StatementCashSplit, EitherAmountMakesTheOtherAndNeitherGoesBelowZero) {
    line303("1,000.00", "");
    CashAdjustment cash;
    cash.Load();
    QString refusal;
    EXPECT_TRUE(cash.Enter1601(QStringLiteral("1,500.00"), refusal));
    EXPECT_EQ(cash.Amount1604(), "500.00");
    EXPECT_TRUE(cash.Enter1604(QStringLiteral("200.00"), refusal));
    EXPECT_EQ(cash.Amount1601(), "1,200.00");
    EXPECT_TRUE(refusal.isEmpty());

    EXPECT_FALSE(cash.Enter1601(QStringLiteral("800.00"), refusal));
    EXPECT_EQ(refusal, "Neither amount can be negative.");
    EXPECT_EQ(cash.Amount1601(), "1,200.00");
    EXPECT_EQ(cash.Amount1604(), "200.00");
    EXPECT_FALSE(cash.Enter1604(QStringLiteral("-5.00"), refusal));
    EXPECT_TRUE(cash.Enter1601(QStringLiteral("1,000.00"), refusal));
    EXPECT_EQ(cash.Amount1604(), ".00");

    cash.ResetToDefault();
    EXPECT_EQ(cash.Amount1601(), "1,000.00");
    EXPECT_EQ(cash.Amount1604(), "");
}

TEST_F(StatementCashSplit, ASavedSplitHoldsWhileLine303Stands) {
    line303("1,000.00", "");
    // Another entry of the statement's store, which Save keeps.
    storeEntry(QStringLiteral("Other"), {{"9", "kept"}});

    CashAdjustment cash;
    cash.Load();
    QString refusal;
    ASSERT_TRUE(cash.Enter1604(QStringLiteral("200.00"), refusal));
    ASSERT_TRUE(cash.Save());

    CashAdjustment reopened;
    reopened.Load();
    EXPECT_EQ(reopened.Amount1601(), "1,200.00");
    EXPECT_EQ(reopened.Amount1604(), "200.00");
    clsCollectionSaveRestore store;
    store.MultiDataString = textData();
    clsCreateCashAdjustment factory;
    CollectionPtr kept = store.WorkingCol(QStringLiteral("Other"), factory, QStringLiteral("LineNumber"));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->Contains(QStringLiteral("9")));
    CollectionPtr saved = store.WorkingCol(QStringLiteral("CashAdjustment"), factory, QStringLiteral("LineNumber"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Count(), 3);
    EXPECT_EQ(qobject_cast<clsCashAdjustment*>(saved->At(1).qobject().get())->LineNumber(), "1604");
    EXPECT_EQ(qobject_cast<clsCashAdjustment*>(saved->At(3).qobject().get())->Amount(), "1,000.00");

    // Line 303 changed: the default split again.
    line303("1,500.00", "");
    CashAdjustment changed;
    changed.Load();
    EXPECT_EQ(changed.Amount1601(), "1,500.00");
    EXPECT_EQ(changed.Amount1604(), "");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StatementCashSplit, AStoreThatCannotBeReadIsNeverOverwritten) {
    line303("1,000.00", "");
    const QString unreadable = marked("DataString^Name^#x^dup^#y^DUP^#");
    storeField(QStringLiteral("ztTextData"), unreadable);
    CashAdjustment cash;
    cash.Load();
    EXPECT_EQ(cash.Amount1601(), "1,000.00");
    scriptedUi().clear();
    EXPECT_FALSE(cash.Save());
    EXPECT_EQ(textData(), unreadable);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, "Error ADTC");
}

TEST_F(StatementCashSplit, AnEntryWithoutItsLine303RecordIsNoSplit) {
    line303("1,000.00", "");
    storeEntry(QStringLiteral("CashAdjustment"), {{"1604", "600.00"}, {"1601", "600.00"}});
    CashAdjustment cash;
    cash.Load();
    EXPECT_EQ(cash.Amount1601(), "1,000.00");
    EXPECT_EQ(cash.Amount1604(), "");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StatementCashSplit, AFileThatNeverStoredTheStoreLoadsTheDefaultSilently) {
    line303("1,000.00", "");
    hub->DataCol()->Remove(QStringLiteral("frmHud1ztTextData"));
    CashAdjustment cash;
    cash.Load();
    EXPECT_EQ(cash.Amount1601(), "1,000.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle::ledra
