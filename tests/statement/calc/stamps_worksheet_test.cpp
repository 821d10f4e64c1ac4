#include "CalcTestSupport.h"

#include "statement/calc/LineNumbers.h"
#include "statement/calc/StampsWorksheet.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/MoneyText.h"
#include "statement/shell/StatementCommands.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using K = StampsWorksheet::Kind;
using test::separatorText;

const QString kCity = QStringLiteral("City/county tax/stamps -- Line 1202");
const QString kState = QStringLiteral("State tax/stamps -- Line 1203");
const QString kOther1204 = QStringLiteral("Other tax/stamps -- Line 1204");

// One figure of a rate set: line, kind, rate per unit, unit amount.
struct StampRate {
    const QString* line;
    K kind;
    const char* rate;
    const char* unit;
};
// Florida: documentary stamps on deeds and mortgages, intangible tax on
// mortgages.
const StampRate kFlorida[] = {
    {&kState, K::Deeds, ".70", "100"},
    {&kState, K::Mortgages, ".35", "100"},
    {&kOther1204, K::Mortgages, ".002", "1"},
};
// Miami-Dade as the setup ships it: .60 per 100 on deeds, and the .45 per
// 100 surtax on deeds of other than a single-family residence on line 1202.
const StampRate kMiamiDade[] = {
    {&kState, K::Deeds, ".60", "100"},
    {&kCity, K::Deeds, ".45", "100"},
};
const StampRate kMiamiDadeSingleFamily[] = {
    {&kState, K::Deeds, ".60", "100"},
};

class StampsLines : public test::StatementCashTest {
protected:
    void SetUp() override {
        StatementCashTest::SetUp();
        for (const QString& type : StampsWorksheet::LineCalculateTypes())
            dropSettings(QStringLiteral("frmStamps_Defaults_") + type);
    }
    // The statement's instruments as the instrument dialog keeps them.
    void instruments(std::initializer_list<std::pair<const char*, const char*>> list) {
        QString text;
        for (const auto& [field, type] : list)
            text += QString::fromLatin1(field) + separatorText("^") + separatorText(type) + separatorText("^#");
        storeField(QStringLiteral("StampControls"), text);
    }
    void amount(const char* field, const char* value) {
        storeField(QString::fromLatin1(field), QString::fromLatin1(value));
    }
    QString field(const char* name) { return storedField(QString::fromLatin1(name)); }
    // A line's worksheet loaded, with one kind's rate and unit.
    static void rate(StampsWorksheet& w, K kind, const char* rate, const char* unit) {
        w.values().set(StampsWorksheet::RateKey(kind), QString::fromLatin1(rate));
        w.values().set(StampsWorksheet::UnitKey(kind), QString::fromLatin1(unit));
    }
    static void chargeTo(StampsWorksheet& w, K kind, ChargeTo party) {
        for (ChargeTo p : {ChargeTo::Buyer, ChargeTo::Seller, ChargeTo::Split})
            w.values().setOption(StampsWorksheet::OptionKey(kind, p), p == party);
    }
    // A rate set applied as the setup applies it to the current file: each
    // line loaded, its rates replaced by the set's, saved with its state.
    static void applySet(const StampRate* set, size_t n) {
        for (const QString& type : StampsWorksheet::LineCalculateTypes()) {
            StampsWorksheet w(type);
            w.Load();
            for (K kind : {K::Deeds, K::Mortgages}) rate(w, kind, "", "");
            for (size_t i = 0; i < n; ++i)
                if (*set[i].line == type) rate(w, set[i].kind, set[i].rate, set[i].unit);
            w.Calculate();
            w.Save(false, true);
        }
    }
    // A rate set saved as the defaults for new files.
    void saveDefaults(const StampRate* set, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const QString section = QStringLiteral("frmStamps_Defaults_") + *set[i].line;
            SaveSetting(hub->MyAppTitle(), section, StampsWorksheet::RateKey(set[i].kind),
                        QString::fromLatin1(set[i].rate));
            SaveSetting(hub->MyAppTitle(), section, StampsWorksheet::UnitKey(set[i].kind),
                        QString::fromLatin1(set[i].unit));
        }
    }
};

TEST_F(StampsLines, DeedToTheSellerAndMortgageToTheBuyerFillTheirColumnsAndItemisedValues) {
    instruments({{"L101", "deed|yes||~"}, {"L202", "mortgage|yes||~"}});
    amount("L101", "250,000.00");
    amount("L202", "200,000.00");
    StampsWorksheet w(kCity);
    w.Load();
    rate(w, K::Deeds, ".70", "100");
    w.Calculate();
    w.Save(false, false);
    EXPECT_EQ(field("S1202"), QStringLiteral("1,750.00"));
    EXPECT_EQ(field("B1202"), QStringLiteral(".00"));
    EXPECT_EQ(field("City Stamps Deed"), QStringLiteral("1,750.00"));
    EXPECT_EQ(field("City Stamps Mortgage"), QString());

    rate(w, K::Mortgages, ".35", "100");
    w.Calculate();
    ASSERT_EQ(w.Rows().size(), 2);
    EXPECT_EQ(w.Rows()[1].instrument,
              QStringLiteral("Mortgage, 202 ") + LineDescriptionOfField(QStringLiteral("L202")));
    EXPECT_EQ(w.Rows()[1].basis, QStringLiteral("    200,000.00"));
    EXPECT_EQ(w.Rows()[1].tax, QStringLiteral("        700.00"));
    EXPECT_TRUE(w.Rows()[0].instrument.startsWith(QStringLiteral("Deed, 101 ")));
    w.Save(false, false);
    EXPECT_EQ(field("B1202"), QStringLiteral("700.00"));
    EXPECT_EQ(field("S1202"), QStringLiteral("1,750.00"));
    EXPECT_EQ(field("City Stamps Mortgage"), QStringLiteral("700.00"));
    // Nothing was stored for the line.
    EXPECT_EQ(field("Line 1202"), QString());
}

TEST_F(StampsLines, EachInstrumentIsTaxedOnWholeUnitsOfItsBasisWithinItsFloorAndCap) {
    struct Case {
        const char* amountText;  // the field L101
        const char* type;        // its calculation type
        const char* rate;
        const char* unit;
        const char* minimum;
        const char* maximum;
        const char* basis;  // as the row shows it, trimmed
        const char* tax;
        bool rated;
    };
    const Case cases[] = {
        {"100,000.00", "deed|yes||~", ".70", "100", "", "", "100,000.00", "700.00", true},
        {"100,000.01", "deed|yes||~", ".70", "100", "", "", "100,000.01", "700.70", true},
        {"150,000.004", "deed|yes||~", ".70", "100", "", "", "150,000.00", "1,050.00", true},
        {"150,000.00", "deed|yes|95,000.00|", ".35", "100", "", "", "95,000.00", "332.50", true},
        {"150,000.00", "deed|yes||~", ".70", "100", "", "500.00", "150,000.00", "500.00", true},
        {"150,000.00", "deed|yes||~", ".70", "100", "", "0", "150,000.00", "1,050.00", true},
        {"150,000.00", "deed|yes||~", "0", "100", "25.00", "", "150,000.00", "25.00", true},
        {"150,000.00", "deed|yes||~", ".70", "", "", "", "150,000.00", ".00", false},
        {"123,456.78", "deed|yes||~", ".002", "1", "", "", "123,456.78", "246.92", true},
        {"", "deed|yes||~", ".70", "100", "", "", ".00", ".00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amountText) + " " + c.type + " at " + c.rate + " per " + c.unit);
        instruments({{"L101", c.type}});
        amount("L101", c.amountText);
        StampsWorksheet w(kCity);
        w.Load();
        rate(w, K::Deeds, c.rate, c.unit);
        w.values().set(StampsWorksheet::MinimumKey(K::Deeds), QString::fromLatin1(c.minimum));
        w.values().set(StampsWorksheet::MaximumKey(K::Deeds), QString::fromLatin1(c.maximum));
        w.Calculate();
        ASSERT_EQ(w.Rows().size(), 1);
        EXPECT_EQ(w.Rows()[0].basis.trimmed(), QString::fromLatin1(c.basis));
        EXPECT_EQ(w.Rows()[0].tax.trimmed(), QString::fromLatin1(c.tax));
        EXPECT_EQ(w.Rated(K::Deeds), c.rated);
    }
}

TEST_F(StampsLines, AnUnratedLineWritesNothing) {
    instruments({{"L101", "deed|yes||~"}});
    amount("L101", "150,000.00");
    amount("S1202", "12.00");
    StampsWorksheet w(kCity);
    w.Load();
    rate(w, K::Deeds, ".70", "");
    w.Calculate();
    w.Save(false, false);
    EXPECT_EQ(field("S1202"), QStringLiteral("12.00"));
    EXPECT_EQ(field("B1202"), QString());
    EXPECT_EQ(field("City Stamps Deed"), QString());
}

TEST_F(StampsLines, ASplitGivesTheOddCentToTheSellerOfADeedAndTheBuyerOfAMortgage) {
    // 14,287 units at .007 = 100.009, up to 100.01.
    instruments({{"L101", "deed|yes||~"}});
    amount("L101", "14,287.00");
    StampsWorksheet deeds(kCity);
    deeds.Load();
    rate(deeds, K::Deeds, ".007", "1");
    chargeTo(deeds, K::Deeds, ChargeTo::Split);
    deeds.Calculate();
    ASSERT_EQ(deeds.DeedTotal(), MoneyToCurrency(QStringLiteral("100.01")));
    deeds.Save(false, false);
    EXPECT_EQ(field("S1202"), QStringLiteral("50.01"));
    EXPECT_EQ(field("B1202"), QStringLiteral("50.00"));

    instruments({{"L202", "mortgage|yes||~"}});
    amount("L202", "14,287.00");
    StampsWorksheet mortgages(kState);
    mortgages.Load();
    rate(mortgages, K::Mortgages, ".007", "1");
    chargeTo(mortgages, K::Mortgages, ChargeTo::Split);
    mortgages.Calculate();
    mortgages.Save(false, false);
    EXPECT_EQ(field("B1203"), QStringLiteral("50.01"));
    EXPECT_EQ(field("S1203"), QStringLiteral("50.00"));
}

TEST_F(StampsLines, MovingDeedsFromSellerToBuyerEmptiesTheSellerColumn) {
    instruments({{"L101", "deed|yes||~"}});
    amount("L101", "250,000.00");
    {
        StampsWorksheet w(kCity);
        w.Load();
        rate(w, K::Deeds, ".70", "100");
        w.Calculate();
        w.Save(false, true);
        EXPECT_EQ(field("S1202"), QStringLiteral("1,750.00"));
    }
    StampsWorksheet w(kCity);
    w.Load();
    EXPECT_EQ(w.ChargedTo(K::Deeds), ChargeTo::Seller);
    chargeTo(w, K::Deeds, ChargeTo::Buyer);
    w.Save(false, true);
    EXPECT_EQ(field("B1202"), QStringLiteral("1,750.00"));
    EXPECT_EQ(field("S1202"), QStringLiteral(".00"));
}

TEST_F(StampsLines, HudOneATaxesOnlyTheRefinancedLoanAndChargesTheBuyer) {
    Module1().Hud1AMode = true;
    instruments({{"L101", "deed|yes||~"}, {"L202", "mortgage|yes||~"}, {"L1600", "mortgage|yes||~"}});
    amount("L101", "250,000.00");
    amount("L202", "200,000.00");
    amount("L1600", "100,000.00");
    StampsWorksheet w(kState);
    w.Load();
    chargeTo(w, K::Mortgages, ChargeTo::Seller);  // a stored choice does not count
    rate(w, K::Deeds, ".70", "100");
    rate(w, K::Mortgages, ".35", "100");
    w.Calculate();
    ASSERT_EQ(w.Rows().size(), 1);
    EXPECT_TRUE(w.Rows()[0].instrument.startsWith(QStringLiteral("Mortgage, 1600 ")));
    w.Save(false, false);
    EXPECT_EQ(field("B1203"), QStringLiteral("350.00"));
    EXPECT_EQ(field("S1203"), QStringLiteral(".00"));
    EXPECT_EQ(field("State Stamps Mortgage"), QString());

    // And a HUD-1 passes L1600 over.
    Module1().Hud1AMode = false;
    w.Load();
    rate(w, K::Mortgages, ".35", "100");
    w.Calculate();
    ASSERT_EQ(w.Rows().size(), 2);
    EXPECT_TRUE(w.Rows()[1].instrument.startsWith(QStringLiteral("Mortgage, 202 ")));
}

TEST_F(StampsLines, ACountySetWithoutTheSurtaxDropsTheSurtaxItOnceCharged) {
    instruments({{"L101", "deed|yes||~"}});
    amount("L101", "150,000.01");
    applySet(kMiamiDade, std::size(kMiamiDade));
    EXPECT_EQ(field("S1203"), QStringLiteral("900.60"));
    EXPECT_EQ(field("S1202"), QStringLiteral("675.45"));
    EXPECT_EQ(field("City Stamps Deed"), QStringLiteral("675.45"));
    applySet(kMiamiDadeSingleFamily, std::size(kMiamiDadeSingleFamily));
    EXPECT_EQ(field("S1203"), QStringLiteral("900.60"));
    EXPECT_EQ(field("S1202"), QStringLiteral(".00"));
    EXPECT_EQ(field("B1202"), QStringLiteral(".00"));
    EXPECT_EQ(field("City Stamps Deed"), QStringLiteral(".00"));
    // A line never rated stays untouched.
    EXPECT_EQ(field("S1205"), QString());
}

TEST_F(StampsLines, TheStoredStateReloadsIdentically) {
    saveDefaults(kFlorida, std::size(kFlorida));
    StampsWorksheet w(kState);
    w.Load();
    w.values().set(StampsWorksheet::TierKey(K::Mortgages), QStringLiteral("100,000.00"));
    w.values().set(StampsWorksheet::ExcessRateKey(K::Mortgages), QStringLiteral("1.00"));
    chargeTo(w, K::Mortgages, ChargeTo::Split);
    w.values().set(StampsWorksheet::PayeeKey(), QStringLiteral("Clerk"));
    w.StoreState();
    StampsWorksheet again(kState);
    again.Load();
    // The payee comes from the payee list, not from the stored state.
    again.values().set(StampsWorksheet::PayeeKey(), QStringLiteral("Clerk"));
    EXPECT_EQ(again.values().stateText(), w.values().stateText());
    EXPECT_EQ(again.ChargedTo(K::Mortgages), ChargeTo::Split);
    EXPECT_EQ(again.values().value(StampsWorksheet::RateKey(K::Deeds)), QStringLiteral(".70"));
}

TEST_F(StampsLines, WithoutStoredChoicesDeedsGoToTheSellerAndMortgagesToTheBuyer) {
    StampsWorksheet w(kOther1204);
    w.Load();
    EXPECT_EQ(w.ChargedTo(K::Deeds), ChargeTo::Seller);
    EXPECT_EQ(w.ChargedTo(K::Mortgages), ChargeTo::Buyer);
    saveSetting(w.HudFormDefaultsString(), "optChargeTo1", "False");
    saveSetting(w.HudFormDefaultsString(), "optChargeTo4", "True");
    w.Load();
    EXPECT_EQ(w.ChargedTo(K::Deeds), ChargeTo::Split);
}

TEST_F(StampsLines, TheHandEditGuardSeesCostInformationAndClearsIt) {
    StampsWorksheet w(kCity);
    w.Load();
    EXPECT_FALSE(w.HoldsCostInformation());
    w.values().set(StampsWorksheet::TierKey(K::Deeds), QStringLiteral("100"));
    EXPECT_FALSE(w.HoldsCostInformation());
    w.values().set(StampsWorksheet::ExcessRateKey(K::Deeds), QStringLiteral("1"));
    EXPECT_TRUE(w.HoldsCostInformation());
    w.values().set(StampsWorksheet::UnitKey(K::Mortgages), QStringLiteral("100"));
    w.ClearCostInformation();
    EXPECT_FALSE(w.HoldsCostInformation());
    EXPECT_FALSE(w.Rated(K::Deeds));
    EXPECT_EQ(w.values().value(StampsWorksheet::MinimumKey(K::Mortgages)), QStringLiteral("0.00"));
}

TEST_F(StampsLines, AChangedPayeeIsAssociatedWithTheLine) {
    StampsWorksheet city(kCity);
    city.Load();
    city.values().set(StampsWorksheet::PayeeKey(), QStringLiteral("County"));
    city.Save(true, false);
    StampsWorksheet other(kOther1204);
    other.Load();
    other.values().set(StampsWorksheet::PayeeKey(), QStringLiteral("State"));
    other.Save(true, false);
    clsPayees* payees = HudTotals().FilePayees();
    EXPECT_EQ(payees->PayeeName(QStringLiteral("B1202")), QStringLiteral("County"));
    EXPECT_EQ(payees->PayeeName(QStringLiteral("ztPayTo1204")), QStringLiteral("State"));
    EXPECT_EQ(payees->PayeeName(QStringLiteral("B1203")), QString());
    EXPECT_EQ(field("ztPayTo1204"), QStringLiteral("State"));
}

TEST_F(StampsLines, RecalculatingWritesTheFourLinesInOrderWithOneRefresh) {
    saveDefaults(kFlorida, std::size(kFlorida));
    instruments({{"L101", "deed|yes||~"}, {"L202", "mortgage|yes||~"}});
    amount("L101", "250,000.00");
    amount("L202", "200,000.00");
    const std::shared_ptr<clsField> l103 = FieldRecord(QStringLiteral("L103"));
    hub->calls.clear();
    QWidget statement;
    RecalculateStamps(&statement);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(field("S1203"), QStringLiteral("1,750.00"));
    EXPECT_EQ(field("B1203"), QStringLiteral("700.00"));
    EXPECT_EQ(field("B1204"), QStringLiteral("400.00"));
    EXPECT_EQ(field("S1204"), QStringLiteral(".00"));
    EXPECT_EQ(field("B1202"), QString());
    EXPECT_EQ(field("Line 1203"), QString());
    QStringList order;
    int refreshes = 0;
    for (const QString& call : hub->calls) {
        for (const char* f : {"B1203", "S1203", "B1204", "S1204"}) {
            const std::shared_ptr<clsField> r = FieldRecord(QString::fromLatin1(f));
            if (call.startsWith(QStringLiteral("ChangeColEntry ") + r->Form + u'|') &&
                call.contains(u'|' + r->ControlName + u'|' + r->Index + u'|'))
                order << QString::fromLatin1(f);
        }
        if (call.contains(u'|' + l103->ControlName + u'|' + l103->Index + u'|')) ++refreshes;
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("B1203"), QStringLiteral("S1203"), QStringLiteral("B1204"),
                                  QStringLiteral("S1204")}));
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace brindle::ledra
