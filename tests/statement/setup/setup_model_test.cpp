// The setup of lines 1202 to 1205 and of the settlement agent without its
// window: reading the lines through the stamps worksheet, the boxes'
// behaviour, rate records in and out, and saving to the open statement or
// as the defaults of new files.
#include "../calc/CalcTestSupport.h"

#include "host/fields/ControlStateList.h"
#include "statement/calc/StampsWorksheet.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/setup/RateSets.h"
#include "statement/setup/SetupModel.h"
#include "statement/setup/clsTaxRates.h"

#include <QFile>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using Mode = SetupModel::Mode;
using B = SetupBox;
using O = SetupOption;

const QString kSetupCity = QStringLiteral("frmStamps_Defaults_City/county tax/stamps -- Line 1202");
const QString kSetupState = QStringLiteral("frmStamps_Defaults_State tax/stamps -- Line 1203");
const QString kSetupOther1204 = QStringLiteral("frmStamps_Defaults_Other tax/stamps -- Line 1204");

// A hub whose untitled-template save is only counted.
class TemplateCountingHub : public test::RecordingHub {
public:
    int templateSaves = 0;
    void SaveChangesToUntitledFile() override { ++templateSaves; }
};

class SetupLines : public test::StatementCashTest {
protected:
    std::unique_ptr<test::RecordingHub> makeHub() override { return std::make_unique<TemplateCountingHub>(); }
    int templateSaves() const { return static_cast<TemplateCountingHub&>(*hub).templateSaves; }

    void SetUp() override {
        StatementCashTest::SetUp();
        for (const QString& type : StampsWorksheet::LineCalculateTypes())
            dropSettings(QStringLiteral("frmStamps_Defaults_") + type);
        hub->calls.clear();
    }
    // The sale of the shipped-rate examples: L101 the deed, L202 the mortgage.
    void sale(const char* price, const char* loan = "200,000.00") {
        QString text;
        for (const char* field : {"L101", "L202"})
            text += QString::fromLatin1(field) + test::separatorText("^") +
                    test::separatorText(field == QLatin1String("L101") ? "deed|yes||~" : "mortgage|yes||~") +
                    test::separatorText("^#");
        storeField(QStringLiteral("StampControls"), text);
        storeField(QStringLiteral("L101"), QString::fromLatin1(price));
        storeField(QStringLiteral("L202"), QString::fromLatin1(loan));
    }
    QString field(const char* name) { return storedField(QString::fromLatin1(name)); }
    // How often the field was written.
    int writes(const QString& name) {
        const std::shared_ptr<clsField> r = FieldRecord(name);
        const QString prefix = QStringLiteral("ChangeColEntry ") + r->Form + QStringLiteral("||") + r->ControlName +
                               QLatin1Char('|') + r->Index + QLatin1Char('|');
        int n = 0;
        for (const QString& c : hub->calls) n += c.startsWith(prefix) ? 1 : 0;
        return n;
    }
    int entryWrites() const {
        int n = 0;
        for (const QString& c : hub->calls) n += c.startsWith(QLatin1String("ChangeColEntry ")) ? 1 : 0;
        return n;
    }
    // The shipped standard rates of a state applied as a click on it does.
    void applyShipped(SetupModel& m, const char* state) {
        QFile::copy(test::shippedSystemDir() + QStringLiteral("/hudstamptaxes.Sys"),
                    hub->ProgDir() + QStringLiteral("/hudstamptaxes.Sys"));
        StampRateSets sets;
        sets.LoadStandardRates(StampRateSets::standardRatesPath());
        const std::vector<TaxRatesPtr> records = sets.StateRecords(QString::fromUtf8(state));
        ASSERT_FALSE(records.empty()) << state;
        m.ClearLockable();
        for (const TaxRatesPtr& r : records) m.ShowRatesOnLine(*r);
    }
    static QString stateEntry(const char* name, const char* value, const char* index = "") {
        return ControlStateList::entry(QString::fromLatin1(name), QString::fromLatin1(index), QString::fromLatin1(value));
    }
};

TEST_F(SetupLines, LoadingShowsTheLinesStateThenItsDefaultsZerosBlankAndWritesNothing) {
    // Line 1202 saved a zero mortgage rate: it wins over the default.
    storeField(QStringLiteral("Line 1202"), stateEntry("ztMortgageRate", "0.00") + stateEntry("ztDeedRate", ".45") +
                                                stateEntry("ztDeedUnit", "100.00"));
    saveSetting(kSetupCity, "ztMortgageRate", ".35");
    // Line 1203 from its defaults: rates and the deed charged to the buyer.
    saveSetting(kSetupState, "ztDeedRate", ".70");
    saveSetting(kSetupState, "ztDeedUnit", "100.00");
    saveSetting(kSetupState, "optChargeTo0", "True");
    saveSetting(kSetupState, "optChargeTo1", "False");
    saveSetting(kSetupOther1204, "ztTierDeed", "50,000.00");
    saveSetting(kSetupOther1204, "ztDeedMaximum", "0.00");
    hub->calls.clear();

    SetupModel m(Mode::CurrentFile);
    m.Load();
    EXPECT_EQ(m.Line(1202)[B::MortgageRate], "");
    EXPECT_EQ(m.Line(1202)[B::DeedRate], ".45");
    EXPECT_EQ(m.Line(1203)[B::DeedRate], ".70");
    EXPECT_EQ(m.Line(1203)[B::DeedUnit], "100.00");
    EXPECT_TRUE(m.Line(1203)[O::DeedBuyer]);
    EXPECT_FALSE(m.Line(1203)[O::DeedSeller]);
    EXPECT_TRUE(m.Line(1203)[O::MortgageBuyer]);  // the worksheet's own fallback
    EXPECT_EQ(SetupModel::OptionIndex(1203, O::DeedBuyer), 4);
    EXPECT_EQ(SetupModel::OptionIndex(1203, O::MortgageSeller), 7);
    EXPECT_EQ(SetupModel::OptionIndex(1203, O::DeedSplit), 1203);
    EXPECT_TRUE(m.Line(1204).tier);
    EXPECT_EQ(m.Line(1204)[B::TierDeed], "50,000.00");
    EXPECT_EQ(m.Line(1204)[B::DeedMaximum], "");
    EXPECT_FALSE(m.Line(1205).tier);
    EXPECT_EQ(entryWrites(), 0) << hub->calls.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(SetupLines, BoxesTickTheTierCarryPayeesForwardAndFormatTypedNumbers) {
    SetupModel m(Mode::CurrentFile);
    m.SetText(1203, B::Payee, QStringLiteral("County Clerk"));
    m.SetText(1205, B::Payee, QStringLiteral("Own Payee"));
    m.CarryPayee(1203);
    EXPECT_EQ(m.Line(1202)[B::Payee], "");
    EXPECT_EQ(m.Line(1204)[B::Payee], "County Clerk");
    EXPECT_EQ(m.Line(1205)[B::Payee], "Own Payee");
    m.SetText(1202, B::Payee, QStringLiteral("   "));
    m.CarryPayee(1202);
    EXPECT_EQ(m.Line(1203)[B::Payee], "County Clerk");

    m.SetText(1202, B::TierDeed, QStringLiteral("0"));
    EXPECT_FALSE(m.Line(1202).tier);
    m.SetText(1202, B::TierDeed, QStringLiteral(" 1,000"));
    m.SetText(1202, B::DeedRateTier2, QStringLiteral(".5"));
    EXPECT_TRUE(m.Line(1202).tier);
    m.SetText(1202, B::TierDeed, QString());
    EXPECT_TRUE(m.Line(1202).tier);  // nothing unticks it but the box itself
    m.SetTier(1202, false);
    EXPECT_EQ(m.Line(1202)[B::DeedRateTier2], "");

    struct Case {
        B box;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{B::DeedRate, "0", ""},           {B::DeedRate, ".7", ".70"},
                          {B::MortgageRateTier2, ".00125", ".00125"}, {B::DeedUnit, "100", "100.00"},
                          {B::DeedMaximum, "5OO", ""},       {B::MortgageMinimum, "25", "25.00"},
                          {B::Payee, "0", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m.SetText(1204, c.box, QString::fromLatin1(c.typed));
        m.ValidateNumber(1204, c.box);
        EXPECT_EQ(m.Line(1204)[c.box], c.shown);
    }
}

TEST_F(SetupLines, RateRecordsGoToTheirLineAndComeBackWithPartiesInCapitals) {
    SetupModel m(Mode::CurrentFile);
    clsTaxRates in;
    in.setLineNumber(QStringLiteral("1204"));
    in.setDeedRate(QStringLiteral(".70"));
    in.setMortgageMiminum(QStringLiteral("10.00"));
    in.setDeedTier1Level(QStringLiteral("100,000.00"));
    in.setDeedChargeTo(QStringLiteral("seller"));
    in.setMortgageChargeTo(QStringLiteral("Split"));
    in.setPayee(QStringLiteral("Clerk"));
    in.setLineDescription(QStringLiteral("Intangible Tax"));
    clsTaxRates elsewhere;
    elsewhere.setLineNumber(QStringLiteral("1206"));
    elsewhere.setDeedRate(QStringLiteral("9"));
    m.ShowRatesOnLine(elsewhere);
    m.ShowRatesOnLine(in);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.contains(QLatin1String("1206")));
    EXPECT_TRUE(m.Line(1204).tier);
    EXPECT_TRUE(m.Line(1204)[O::DeedSeller]);
    EXPECT_FALSE(m.Line(1204)[O::MortgageBuyer] || m.Line(1204)[O::MortgageSeller]);

    clsTaxRates out;
    out.setMortgageChargeTo(QStringLiteral("kept"));
    m.RatesFromLine(1204, out);
    EXPECT_EQ(out.DeedRate(), ".70");
    EXPECT_EQ(out.MortgageMiminum(), "10.00");
    EXPECT_EQ(out.DeedTier1Level(), "100,000.00");
    EXPECT_EQ(out.DeedChargeTo(), "SELLER");
    EXPECT_EQ(out.MortgageChargeTo(), "kept");
    EXPECT_EQ(out.Payee(), "Clerk");
    EXPECT_EQ(out.LineDescription(), "Intangible Tax");

    // Lines 1202 and 1203 have no description box.
    in.setLineNumber(QStringLiteral("1203"));
    m.ShowRatesOnLine(in);
    EXPECT_EQ(m.Line(1203)[B::Description], "");
    clsTaxRates line1203;
    line1203.setLineDescription(QStringLiteral("as it was"));
    m.RatesFromLine(1203, line1203);
    EXPECT_EQ(line1203.LineDescription(), "as it was");
}

TEST_F(SetupLines, ShippedFloridaRatesSavedInTheOpenStatement) {
    struct Case {
        const char* state;
        const char* price;
        const char* s1203;
        const char* s1202;  // nullptr: line 1202 never written
    };
    const Case cases[] = {
        {"Florida", "250,000.00", "1,750.00", nullptr},
        {"Florida", "150,000.00", "1,050.00", nullptr},
        {"Florida", "150,000.01", "1,050.70", nullptr},
        {"Florida", "150,050.00", "1,050.70", nullptr},
        {"Florida (Miami-Dade, single-family residence)", "250,000.00", "1,500.00", nullptr},
        {"Florida (Miami-Dade, other property)", "250,000.00", "1,500.00", "1,125.00"},
        {"Florida (Miami-Dade, other property)", "100,000.01", "600.60", "450.45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.price);
        for (const char* line : {"Line 1202", "Line 1203", "Line 1204", "Line 1205"})
            storeField(QString::fromLatin1(line), QString());
        sale(c.price);
        hub->calls.clear();
        SetupModel m(Mode::CurrentFile);
        m.Load();
        applyShipped(m, c.state);
        ASSERT_TRUE(m.Save()) << test::shownBoxes();
        EXPECT_EQ(field("S1203"), c.s1203);
        EXPECT_EQ(field("B1203"), "700.00");
        EXPECT_EQ(field("B1204"), "400.00");
        EXPECT_EQ(field("LD1204"), "Intangible Tax");
        if (c.s1202) {
            EXPECT_EQ(field("S1202"), c.s1202);
        } else {
            EXPECT_EQ(writes(QStringLiteral("S1202")), 0);
        }
        EXPECT_EQ(writes(QStringLiteral("S1205")), 0);
        EXPECT_EQ(templateSaves(), 0);
        EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    }

    // The surtax set replaced by one without line 1202 takes line 1202's
    // amounts back to nothing.
    sale("250,000.00");
    SetupModel other(Mode::CurrentFile);
    other.Load();
    applyShipped(other, "Florida (Miami-Dade, other property)");
    ASSERT_TRUE(other.Save());
    EXPECT_EQ(field("S1202"), "1,125.00");
    SetupModel single(Mode::CurrentFile);
    single.Load();
    EXPECT_EQ(single.Line(1202)[B::DeedRate], ".45");
    applyShipped(single, "Florida (Miami-Dade, single-family residence)");
    ASSERT_TRUE(single.Save());
    EXPECT_EQ(field("S1202"), ".00");
    EXPECT_EQ(field("B1202"), ".00");
    EXPECT_EQ(field("S1203"), "1,500.00");
}

TEST_F(SetupLines, TheOpenStatementKeepsBlankRatesAsZeroAndShowsThemBlankAgain) {
    sale("250,000.00");
    SetupModel m(Mode::CurrentFile);
    m.Load();
    m.SetText(1203, B::DeedRate, QStringLiteral(".70"));
    m.SetText(1203, B::DeedUnit, QStringLiteral("100.00"));
    m.Line(1203)[O::DeedSeller] = true;
    m.Line(1203)[O::DeedBuyer] = false;
    m.SetText(1202, B::DeedRate, QString());
    ASSERT_TRUE(m.Save()) << test::shownBoxes();
    EXPECT_EQ(ControlStateList::valueOf(field("Line 1202"), QStringLiteral("ztDeedRate"), QString()), "0");
    EXPECT_EQ(field("S1203"), "1,750.00");
    // Only line 1203 carries a tax: the other lines' amounts are untouched.
    for (const char* other : {"B1202", "S1202", "B1204", "S1204", "B1205", "S1205"})
        EXPECT_EQ(writes(QString::fromLatin1(other)), 0) << other;
    SetupModel again(Mode::CurrentFile);
    again.Load();
    EXPECT_EQ(again.Line(1202)[B::DeedRate], "");
    EXPECT_EQ(again.Line(1203)[B::DeedRate], ".70");
}

TEST_F(SetupLines, DefaultsGoToTheSettingsAndTheTemplateNotToTheLinesState) {
    struct Case {
        const char* what;
        bool hud1A;
    };
    for (const Case c : {Case{"HUD-1", false}, Case{"HUD-1A", true}}) {
        SCOPED_TRACE(c.what);
        Module1().Hud1AMode = c.hud1A;
        for (const QString& type : StampsWorksheet::LineCalculateTypes())
            dropSettings(QStringLiteral("frmStamps_Defaults_") + type);
        saveSetting(kSetupState, "optChargeTo0", "True");
        saveSetting(kSetupState, "ztMortgageMinimum", "5.00");
        // Line 1202's worksheet splits mortgages; that stays its own.
        storeField(QStringLiteral("Line 1202"), stateEntry("optChargeTo", "True", "5"));
        hub->calls.clear();
        const int before = templateSaves();
        SetupModel m(Mode::DefaultsForNewFiles);
        m.Load();
        m.SetText(1203, B::DeedRate, QStringLiteral(".70"));
        m.SetText(1203, B::DeedUnit, QStringLiteral("100.00"));
        m.SetText(1203, B::MortgageMinimum, QString());
        m.Line(1203)[O::DeedBuyer] = false;
        m.Line(1203)[O::DeedSeller] = true;
        ASSERT_TRUE(m.Save()) << test::shownBoxes();
        EXPECT_EQ(templateSaves(), before + 1);
        EXPECT_EQ(settingOf(kSetupState, "ztDeedRate"), ".70");
        EXPECT_EQ(settingOf(kSetupState, "ztMortgageMinimum"), "");
        EXPECT_EQ(settingOf(kSetupCity, "ztDeedRate"), "");
        EXPECT_EQ(settingOf(kSetupState, "optChargeTo0"), c.hud1A ? "True" : "False");
        EXPECT_EQ(settingOf(kSetupState, "optChargeTo1"), c.hud1A ? "<none>" : "True");
        EXPECT_EQ(settingOf(kSetupState, "optChargeTo5"), c.hud1A ? "<none>" : "False");
        EXPECT_EQ(settingOf(kSetupCity, "optChargeTo5"), c.hud1A ? "<none>" : "True");
        for (const char* state : {"Line 1202", "Line 1203", "Line 1204", "Line 1205"})
            EXPECT_EQ(writes(QString::fromLatin1(state)), 0) << state;
    }
}

TEST_F(SetupLines, NothingIsWrittenWhenATierLacksItsRateOrALineFails) {
    sale("250,000.00");
    {
        SetupModel m(Mode::DefaultsForNewFiles);
        m.Load();
        m.SetText(1205, B::TierDeed, QStringLiteral("50,000.00"));
        m.SetText(1205, B::DeedRate, QStringLiteral(".70"));
        m.SetText(1205, B::DeedUnit, QStringLiteral("100"));
        hub->calls.clear();
        EXPECT_FALSE(m.Save());
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
        EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(QLatin1String("Incomplete entry.")));
        // An excess rate without a level passes the check.
        m.SetTier(1205, false);
        m.SetText(1205, B::DeedRateTier2, QStringLiteral(".5"));
        test::scriptedUi().clear();
        EXPECT_TRUE(m.Save()) << test::shownBoxes();
    }
    dropSettings(kSetupCity);
    hub->calls.clear();
    const int before = templateSaves();
    SetupModel m(Mode::DefaultsForNewFiles);
    m.Load();
    m.SetText(1202, B::DeedRate, QStringLiteral(".45"));
    m.SetText(1202, B::DeedUnit, QStringLiteral("100"));
    m.SetLineLoader([](StampsWorksheet& w) {
        if (w.MyHudLine() == u"1204") raiseVb(vberr::PathFileAccess);
        w.Load();
    });
    test::scriptedUi().clear();
    EXPECT_FALSE(m.Save());
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(QLatin1String("Error saving tax changes setup75 ")));
    EXPECT_EQ(entryWrites(), 0);
    EXPECT_EQ(settingOf(kSetupCity, "ztDeedRate"), "<none>");
    EXPECT_EQ(templateSaves(), before);
}

TEST_F(SetupLines, PayeesAndDescriptionsGoToTheirFields) {
    SetupModel m(Mode::CurrentFile);
    m.Load();
    m.SetText(1202, B::Payee, QStringLiteral("Dade County Clerk"));
    m.CarryPayee(1202);
    m.SetText(1205, B::Payee, QString());
    m.SetText(1204, B::Description, QStringLiteral("Intangible Tax"));
    ASSERT_TRUE(m.Save()) << test::shownBoxes();
    EXPECT_EQ(PayeeNameOf(QStringLiteral("B1202")), "Dade County Clerk");
    EXPECT_EQ(PayeeNameOf(QStringLiteral("B1203")), "Dade County Clerk");
    EXPECT_EQ(PayeeNameOf(QStringLiteral("ztPayTo1204")), "Dade County Clerk");
    EXPECT_EQ(PayeeNameOf(QStringLiteral("ztPayTo1205")), "");
    EXPECT_EQ(field("ztPayTo1204"), "Dade County Clerk");
    EXPECT_EQ(field("LD1204"), "Intangible Tax");
    // A blank payee takes the line's payee away.
    SetupModel again(Mode::CurrentFile);
    again.Load();
    EXPECT_EQ(again.Line(1203)[B::Payee], "Dade County Clerk");
    again.SetText(1203, B::Payee, QString());
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(PayeeNameOf(QStringLiteral("B1203")), "");
    EXPECT_EQ(PayeeNameOf(QStringLiteral("B1202")), "Dade County Clerk");
}

TEST_F(SetupLines, TheSettlementAgentIsAPayeeEvenWithoutAName) {
    storeField(QStringLiteral("Settlement Agent"), QStringLiteral("Old Title Co"));
    SetupModel m(Mode::SettlementAgent);
    m.Load();
    EXPECT_EQ(m.Agent()[0], "Old Title Co");
    m.Agent()[0].clear();
    m.Agent()[1] = QStringLiteral("1 Main St");
    const int before = templateSaves();
    ASSERT_TRUE(m.Save()) << test::shownBoxes();
    EXPECT_EQ(field("Settlement Agent"), "");
    EXPECT_EQ(field("Settlement Address1"), "1 Main St");
    EXPECT_EQ(PayeeNameOf(QStringLiteral("Settlement Agent")), "Settlement Agent");
    EXPECT_EQ(templateSaves(), before + 1);
}

}  // namespace
}  // namespace brindle::ledra
