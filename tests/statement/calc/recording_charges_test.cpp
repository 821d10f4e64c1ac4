#include "CalcTestSupport.h"

#include "statement/calc/RecordingCharges.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/MoneyText.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

TEST(RecordingColumn, ExtraPagesRoundHalfToEvenAndFewerPagesThanDocumentsLeaveNoTotal) {
    struct Case {
        const char* documents;
        const char* pages;
        const char* total;
    };
    const Case cases[] = {
        {"2", "5", "45.50"},    // 2 x 10.00 + 3 x 8.50
        {"2", "2", "20.00"},    // no additional page
        {"2", "1", ""},         // fewer pages than documents
        {"", "3", "25.50"},     // pages without documents
        {"2.5", "4", "42.00"},  // 1.5 extra pages count 2; 2.5 first pages as typed
        {"3.5", "6", "52.00"},  // 2.5 extra pages count 2
        {"", "", ".00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.documents) + " documents, " + c.pages + " pages");
        EXPECT_EQ(RecordingCharges::ColumnTotal(QString::fromLatin1(c.documents), QString::fromLatin1(c.pages),
                                                QStringLiteral("10.00"), QStringLiteral("8.50")),
                  QString::fromLatin1(c.total));
    }
    // Fractional costs are multiplied exactly and shown at cents.
    EXPECT_EQ(
        RecordingCharges::ColumnTotal(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0.3333"), QString()),
        QStringLiteral("1.00"));
}

class RecordingWorksheet : public test::StatementCashTest {
protected:
    void SetUp() override {
        StatementCashTest::SetUp();
        dropSettings(RecordingCharges::DefaultsSection());
    }
    // Deeds 2 documents of 5 pages, mortgages 1 of 10, releases 1 of 2, all
    // at 10.00 and 8.50; deeds and releases to the seller, mortgages to the
    // buyer.
    static void fill(RecordingCharges& r) {
        const char* counts[3][2] = {{"2", "5"}, {"1", "10"}, {"1", "2"}};
        for (int k = 0; k < RecordingCharges::kColumns; ++k) {
            r.values().set(RecordingCharges::DocumentsKey(k), QString::fromLatin1(counts[k][0]));
            r.values().set(RecordingCharges::PagesKey(k), QString::fromLatin1(counts[k][1]));
            r.values().set(RecordingCharges::FirstPageKey(k), QStringLiteral("10.00"));
            r.values().set(RecordingCharges::AdditionalPageKey(k), QStringLiteral("8.50"));
            r.values().setOption(RecordingCharges::BuyerOptionKey(k), k == RecordingCharges::Mortgages);
            r.values().setOption(RecordingCharges::SellerOptionKey(k), k != RecordingCharges::Mortgages);
            r.RecomputeColumn(k);
        }
    }
    QString field(const char* name) { return storedField(QString::fromLatin1(name)); }
};

TEST_F(RecordingWorksheet, OkSumsTheShownTotalsByChargeToAndKeepsTheState) {
    RecordingCharges r;
    r.Load();
    fill(r);
    r.Save(false);
    EXPECT_EQ(field("B1201"), QStringLiteral("86.50"));
    EXPECT_EQ(field("S1201"), QStringLiteral("64.00"));
    EXPECT_EQ(field("Record Deed"), QStringLiteral("45.50"));
    EXPECT_EQ(field("Record Mortgage"), QStringLiteral("86.50"));
    EXPECT_EQ(field("Record Releases"), QStringLiteral("18.50"));
    // Line 1201 is on page 1's totals: the refresh ran.
    EXPECT_EQ(HudTotals().Total1400B(), MoneyToCurrency(QStringLiteral("86.50")));
    // The payee was not touched.
    EXPECT_EQ(HudTotals().FilePayees()->Count(), 0);
    EXPECT_EQ(HudTotals().FilePayees()->PayeeName(QStringLiteral("B1201")), "");

    // The next use finds the worksheet as it was left.
    RecordingCharges again;
    again.Load();
    EXPECT_EQ(again.values().stateText(), r.values().stateText());
    EXPECT_EQ(again.ChargedTo(RecordingCharges::Deeds), ChargeTo::Seller);
    EXPECT_EQ(again.ChargedTo(RecordingCharges::Mortgages), ChargeTo::Buyer);
}

TEST_F(RecordingWorksheet, HudOneAChargesEverythingToTheBuyerAndWritesNoItemisedFields) {
    Module1().Hud1AMode = true;
    storeField(QStringLiteral("Record Deed"), QStringLiteral("1.00"));
    RecordingCharges r;
    r.Load();
    fill(r);
    r.Save(false);
    EXPECT_EQ(field("B1201"), QStringLiteral("150.50"));
    EXPECT_EQ(field("S1201"), QStringLiteral(".00"));
    EXPECT_EQ(field("Record Deed"), QStringLiteral("1.00"));
    EXPECT_EQ(field("Record Mortgage"), QString());
}

TEST_F(RecordingWorksheet, AColumnWithoutAChoiceTakesItsDefaultsOrCountsNowhere) {
    saveSetting(RecordingCharges::DefaultsSection(), "optChargeTo2", "True");
    saveSetting(RecordingCharges::DefaultsSection(), "ztCostToRecordDeedFirstPage", "12.00");
    RecordingCharges r;
    r.Load();
    EXPECT_EQ(r.ChargedTo(RecordingCharges::Deeds), ChargeTo::None);
    EXPECT_EQ(r.ChargedTo(RecordingCharges::Mortgages), ChargeTo::Buyer);
    EXPECT_EQ(r.values().value(RecordingCharges::FirstPageKey(RecordingCharges::Deeds)), QStringLiteral("12.00"));
    r.values().set(RecordingCharges::DocumentsKey(RecordingCharges::Deeds), QStringLiteral("1"));
    r.values().set(RecordingCharges::PagesKey(RecordingCharges::Deeds), QStringLiteral("1"));
    r.RecomputeColumn(RecordingCharges::Deeds);
    const RecordingCharges::Outputs out = r.Compute();
    EXPECT_EQ(out.recordFields[RecordingCharges::Deeds], QStringLiteral("12.00"));
    EXPECT_EQ(out.b1201, QStringLiteral(".00"));
    EXPECT_EQ(out.s1201, QStringLiteral(".00"));
}

TEST_F(RecordingWorksheet, AChangedPayeeIsAssignedToLine1201) {
    RecordingCharges r;
    r.Load();
    r.values().set(RecordingCharges::PayeeKey(), QStringLiteral("Clerk of Court"));
    r.Save(true);
    EXPECT_EQ(HudTotals().FilePayees()->PayeeName(QStringLiteral("B1201")), "Clerk of Court");
    EXPECT_EQ(HudTotals().FilePayees()->Count(), 1);
}

}  // namespace
}  // namespace brindle::ledra
