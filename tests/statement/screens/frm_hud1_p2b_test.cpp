// frmHud1P2B as the user works it: line 1108 follows the title policies as
// the Hud Options charge them, the itemised lines 1201 to 1203 are kept in
// balance with their items (and spread again by their worksheets' choices
// when an item changes), the stamps guard can keep a box, and line 1305
// carries the totals of the 1500 section while its box is ticked.
#include "PageTwoTestSupport.h"

#include "host/commands/CommandWindows.h"
#include "platform/controls/VbControls.h"
#include "platform/menu/MenuModel.h"
#include "statement/calc/StampsWorksheet.h"
#include "statement/calc/WorksheetValues.h"
#include "statement/fields/LayoutSwitch.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/screens/PocCombo.h"
#include "statement/screens/frmHud1P2B.h"
#include "statement/screens/frmStamps.h"
#include "statement/shell/StatementMenus.h"
#include "statement/shell/dlgOptions.h"

#include <QCheckBox>
#include <QRadioButton>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

// frmHud1P2B whose stamps guard answers as told (the question itself is
// the stamps screens'), putting the old text back when it cancels.
class GuardedHud1P2B : public frmHud1P2B {
    Q_OBJECT
public:
    int answer = StampsNotInUse;
    int asked = 0;
    void ConfirmStampsOverride(QWidget* box, QString& oldText, int& result) override {
        ++asked;
        result = answer;
        if (answer == StampsCancelled) vbctl::setText(box, oldText);
    }
};

class TitleAndRecordingEntry : public test::PageTwoTest {
protected:
    GuardedHud1P2B* p2b = nullptr;
    void SetUp() override {
        PageTwoTest::SetUp();
        dropSettings(QStringLiteral("Hud Options"));
        p2b = own<GuardedHud1P2B>(StatementFormId::Hud1P2B);
        open(StatementFormId::Hud1P2B, 10);
    }
    void TearDown() override {
        Module1().Hud1AMode = false;
        PageTwoTest::TearDown();
    }
    // Tools > Hud Options on the form, answered with the two policies'
    // parties (True: the seller).
    void chargePolicies(bool lenderToSeller, bool ownerToSeller) {
        test::ModalRecorder answer([&](QObject* window) {
            auto* options = qobject_cast<dlgOptions*>(window);
            ASSERT_NE(options, nullptr);
            options->optMP[lenderToSeller ? 1 : 0]->setChecked(true);
            options->optOP[ownerToSeller ? 1 : 0]->setChecked(true);
            options->OKButton->click();
        });
        MenuEntry* entry = p2b->menus()->find(QString::fromLatin1(kHudOptionsMenu));
        ASSERT_NE(entry, nullptr);
        entry->action()->trigger();
        QApplication::processEvents();
        ASSERT_EQ(answer.shown, QStringList{"dlgOptions"});
    }
    QWidget* control(const char* name, const char* index = "") const {
        return vbctl::findControl(p2b, QString::fromLatin1(name), QString::fromLatin1(index));
    }
};

// Each policy's amount goes to the column its party pays; policies of one
// party make line 1108 their sum.
TEST_F(TitleAndRecordingEntry, PolicyAmountsFollowTheHudOptions) {
    struct Case {
        bool lenderToSeller, ownerToSeller;
        const char* box;
        const char* typed;
        const char *b1108, *s1108;
    };
    const Case cases[] = {
        {false, false, "Lenders Cost", "400", "900.00", ".00"},
        {false, true, "Lenders Cost", "400", "400.00", "2.00"},
        {true, false, "Lenders Cost", "400", "1.00", "400.00"},
        {true, true, "Lenders Cost", "400", ".00", "900.00"},
        {false, false, "Owners Cost", "600", "900.00", ".00"},
        {false, true, "Owners Cost", "600", "1.00", "600.00"},
        {true, false, "Owners Cost", "600", "600.00", "2.00"},
        {true, true, "Owners Cost", "600", ".00", "900.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.lenderToSeller ? " S" : " B") + (c.ownerToSeller ? "S" : "B"));
        chargePolicies(c.lenderToSeller, c.ownerToSeller);
        set("Lenders Cost", "300.00");
        set("Owners Cost", "500.00");
        set("B1108", "1.00");
        set("S1108", "2.00");
        type(c.box, c.typed);
        EXPECT_EQ(value("B1108"), c.b1108);
        EXPECT_EQ(value("S1108"), c.s1108);
    }
    // A HUD-1A charges both policies to the buyer whatever is stored.
    Module1().Hud1AMode = true;
    type("Lenders Cost", "350");
    EXPECT_EQ(value("B1108"), "950.00");
    EXPECT_EQ(value("S1108"), ".00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// An amount typed on line 1108 against policies of 800.00.
TEST_F(TitleAndRecordingEntry, Line1108IsBalancedAgainstThePolicies) {
    struct Case {
        bool hud1a;
        const char* typed;
        const char *s1108, *lenders, *message;
    };
    const Case cases[] = {
        {false, "1000", ".00", ".00", ""},
        {false, "800", ".00", "300.00", ""},
        {false, "600", "200.00", "300.00", ""},
        {true, "1000", "9.00", "300.00", "Line 1108 is out of balance with lines 1109/1110."},
        {true, "800", "9.00", "300.00", ""},
        {true, "600", "9.00", "300.00", "Line 1108 is out of balance."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Module1().Hud1AMode = c.hud1a;
        set("Lenders Cost", "300.00");
        set("Owners Cost", "500.00");
        set("S1108", "9.00");
        set("B1108", "1.00");
        scriptedUi().clear();
        type("B1108", c.typed);
        EXPECT_EQ(value("S1108"), c.s1108);
        EXPECT_EQ(value("Lenders Cost"), c.lenders);
        EXPECT_EQ(prompts().join(QString()), c.message);
    }
    // Without policies line 1108 is free.
    Module1().Hud1AMode = false;
    set("Lenders Cost", "");
    set("Owners Cost", "");
    type("B1108", "700");
    EXPECT_EQ(value("S1108"), "9.00");
}

// Line 1201's columns against items of 100.00.
TEST_F(TitleAndRecordingEntry, ItemisedColumnsAreBalancedAgainstTheirItems) {
    struct Case {
        const char* typed;
        int answer;
        const char *seller, *message;
    };
    const Case cases[] = {
        {"100", 0, ".00", ""},
        {"60", vbYes, "40.00",
         "Line 1201 is out of balance. Do you want to adjust the charge to seller in order to balance line 1201?"},
        {"60", vbNo, "20.00",
         "Line 1201 is out of balance. Do you want to adjust the charge to seller in order to balance line 1201?"},
        {"150", 0, "20.00", "Line 1201 is out of balance."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        set("Record Deed", "70.00");
        set("Record Mortgage", "30.00");
        set("B1201", "80.00");
        set("S1201", "20.00");
        scriptedUi().clear();
        if (c.answer) scriptedUi().queueMsgBox(c.answer);
        type("B1201", c.typed);
        EXPECT_EQ(value("S1201"), c.seller);
        EXPECT_EQ(prompts().join(QString()), c.message);
    }
    // No items: no rule.
    for (const char* item : {"Record Deed", "Record Mortgage"}) set(item, ".00");
    scriptedUi().clear();
    type("S1201", "55");
    EXPECT_EQ(value("B1201"), "150.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A changed item spreads a balanced line again by its worksheet's choices;
// a line out of balance before is only reported.
TEST_F(TitleAndRecordingEntry, AChangedItemSpreadsABalancedLineAgain) {
    set("Record Deed", "50.00");
    set("Record Mortgage", "30.00");
    set("Record Releases", "10.00");
    set("B1201", "80.00");
    set("S1201", "10.00");
    type("Record Deed", "70");
    // No choices: deeds and mortgages to the buyer, releases to the seller.
    EXPECT_EQ(value("B1201"), "100.00");
    EXPECT_EQ(value("S1201"), "10.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    set("B1201", "95.00");
    type("Record Deed", "90");
    EXPECT_EQ(prompts(), QStringList{"Line 1201 is out of balance"});
    EXPECT_EQ(scriptedUi().boxes()[0].style, vbInformation);
    EXPECT_EQ(value("B1201"), "95.00");

    // Split deeds share the item as the worksheet does: the seller takes
    // the odd cent.
    StampsWorksheet state(QStringLiteral("State tax/stamps -- Line 1203"));
    state.Load();
    state.values().setOption(StampsWorksheet::OptionKey(StampsWorksheet::Deeds, ChargeTo::Seller), false);
    state.values().setOption(StampsWorksheet::OptionKey(StampsWorksheet::Deeds, ChargeTo::Split), true);
    state.StoreState();
    set("State Stamps Deed", "80.00");
    set("State Stamps Mortgage", "20.00");
    set("B1203", "60.00");
    set("S1203", "40.00");
    scriptedUi().clear();
    type("State Stamps Deed", "100.01");
    EXPECT_EQ(value("S1203"), "50.01");
    EXPECT_EQ(value("B1203"), "70.00");
    EXPECT_EQ(p2b->asked, 1);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A cancelled stamps guard keeps the box and its old text; an answered one
// leaves nothing for CALCULATE to open.
TEST_F(TitleAndRecordingEntry, TheStampsGuardCanKeepTheBox) {
    set("City Stamps Deed", "100.00");
    set("B1202", "100.00");
    p2b->answer = GuardedHud1P2B::StampsCancelled;
    type("B1202", "60");
    EXPECT_EQ(value("B1202"), "100.00");
    EXPECT_EQ(vbctl::activeControl(p2b), fieldBox("B1202"));
    EXPECT_TRUE(p2b->WorksheetAnswered());
    p2b->answer = GuardedHud1P2B::StampsWorksheetShown;
    type("B1204", "60");
    EXPECT_EQ(value("B1204"), "60.00");
    EXPECT_NE(vbctl::activeControl(p2b), fieldBox("B1204"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Line 1305 carries the 1500 section while the box is ticked: locked,
// described, its payer and amount paid outside closing emptied; unticked
// it opens again with 0.00. A HUD-1A unticks it.
TEST_F(TitleAndRecordingEntry, TheCarryBoxTakesLine1305) {
    auto* carry = qobject_cast<QCheckBox*>(control("chkAddList"));
    auto* payer = qobject_cast<PocCombo*>(control("cmbPoc", "1305"));
    payer->setEditText(QStringLiteral("Buyer"));
    set("ztPOC1305", "25.00");
    carry->click();
    EXPECT_EQ(value("LD1305"), "Total From Line 1520");
    EXPECT_EQ(value("B1305"), ".00");
    EXPECT_EQ(value("S1305"), ".00");
    EXPECT_EQ(payer->currentText(), "");
    EXPECT_TRUE(payer->Locked());
    EXPECT_EQ(stored(QStringLiteral("frmHud1P2BcmbPoc1305")), "");
    EXPECT_TRUE(fieldBox("LD1305")->Locked());
    EXPECT_TRUE(fieldBox("S1305")->Locked());
    carry->click();
    EXPECT_EQ(value("B1305"), "0.00");
    EXPECT_EQ(value("LD1305"), "");
    EXPECT_FALSE(fieldBox("B1305")->Locked());

    // Loaded ticked, the line is shut again.
    store(QStringLiteral("frmHud1P2B"), QStringLiteral("chkAddList"), QString(), QStringLiteral("1"));
    p2b->Preprocess();
    EXPECT_TRUE(carry->isChecked());
    EXPECT_TRUE(fieldBox("B1305")->Locked());

    Module1().Hud1AMode = true;
    LayoutFormsForMode(p2b);
    EXPECT_FALSE(carry->isChecked());
    EXPECT_FALSE(carry->isEnabled());
    EXPECT_EQ(value("B1305"), "0.00");
}

// 10,000,000.00 is refused in every column and amount paid outside
// closing; 9,999,999.99 is taken.
TEST_F(TitleAndRecordingEntry, ColumnsTakeAmountsBelowTenMillion) {
    for (const char* field : {"B1101", "S1101", "ztPOC1101", "B1302", "S1302", "ztPOC1302"}) {
        SCOPED_TRACE(field);
        scriptedUi().clear();
        type(field, "10000000");
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("Your number cannot be greater than 9,999,999.99"));
        type(field, "9999999.99");
        EXPECT_EQ(value(field), "9,999,999.99");
    }
}

// The stamps guard of the screen itself: asked while the line's worksheet
// would compute a tax, answered by the user.
class StampsOverride : public test::PageTwoTest {
protected:
    frmHud1P2B* p2b = nullptr;
    void SetUp() override {
        PageTwoTest::SetUp();
        dropSettings(QStringLiteral("frmStamps_Defaults_State tax/stamps -- Line 1203"));
        dropSettings(QStringLiteral("frmStamps_Defaults_Other tax/stamps -- Line 1204"));
        p2b = qobject_cast<frmHud1P2B*>(open(StatementFormId::Hud1P2B, 10));
    }
    // The line's worksheet holding only these entries.
    static void rates(const char* type, const QList<std::pair<QString, const char*>>& entries) {
        StampsWorksheet worksheet{QString::fromLatin1(type)};
        worksheet.Load();
        worksheet.ClearCostInformation();
        for (const auto& [key, value] : entries) worksheet.values().set(key, QString::fromLatin1(value));
        worksheet.StoreState();
    }
    // The guard run on a box with its old text, as the column rules run it.
    int guard(const char* field, QString& oldText) {
        int result = frmHud1P2B::StampsNotInUse;
        p2b->ConfirmStampsOverride(fieldBox(field), oldText, result);
        return result;
    }
};

// In use while a minimum or a rate of either kind, or a tier level with its
// excess rate, would compute a tax; a deed tier without its excess rate
// leaves the mortgage's rates counting.
TEST_F(StampsOverride, TheWorksheetIsInUseWhileARateWouldComputeATax) {
    using K = StampsWorksheet;
    const char* line1204 = "Other tax/stamps -- Line 1204";
    struct Case {
        const char* name;
        QList<std::pair<QString, const char*>> entries;
        bool asked;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"units only", {{K::UnitKey(K::Deeds), "100"}, {K::UnitKey(K::Mortgages), "100"}}, false},
        {"deed minimum", {{K::MinimumKey(K::Deeds), "10"}}, true},
        {"deed rate", {{K::RateKey(K::Deeds), ".70"}}, true},
        {"deed tier with its rate", {{K::TierKey(K::Deeds), "1000"}, {K::ExcessRateKey(K::Deeds), ".35"}}, true},
        {"deed tier alone", {{K::TierKey(K::Deeds), "1000"}}, false},
        {"mortgage minimum", {{K::MinimumKey(K::Mortgages), "10"}}, true},
        {"mortgage rate", {{K::RateKey(K::Mortgages), ".35"}}, true},
        {"mortgage tier alone", {{K::TierKey(K::Mortgages), "1000"}}, false},
        {"mortgage tier with its rate",
         {{K::TierKey(K::Mortgages), "1000"}, {K::ExcessRateKey(K::Mortgages), ".35"}},
         true},
        {"deed tier alone and a mortgage rate", {{K::TierKey(K::Deeds), "1000"}, {K::RateKey(K::Mortgages), ".35"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rates(line1204, c.entries);
        scriptedUi().clear();
        scriptedUi().queueMsgBox(vbYes);
        QString old = QStringLiteral("50.00");
        EXPECT_EQ(guard("B1204", old), c.asked ? frmHud1P2B::StampsOverridden : frmHud1P2B::StampsNotInUse);
        EXPECT_EQ(scriptedUi().boxes().size(), c.asked ? 1 : 0);
    }
}

// Yes: the typed amount stands and the line's worksheet keeps all ten
// cost entries at 0.00, so the next recomputation leaves the line alone.
TEST_F(StampsOverride, YesStoresTheWorksheetWithoutRates) {
    using K = StampsWorksheet;
    const char* line1203 = "State tax/stamps -- Line 1203";
    rates(line1203, {{K::RateKey(K::Mortgages), ".35"}, {K::UnitKey(K::Mortgages), "100"}});
    set("State Stamps Deed", "1,750.00");
    set("State Stamps Mortgage", "700.00");
    set("S1203", "1,750.00");
    set("B1203", "700.00");
    scriptedUi().queueMsgBox(vbYes);
    type("State Stamps Mortgage", "800");
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    const UiCall asked = scriptedUi().boxes()[0];
    EXPECT_EQ(asked.title, "Worksheet In Use");
    EXPECT_EQ(asked.prompt,
              "You are changing a value that was calculated by this program for Stamps/Taxes on Line 1203.\r\n\r\n"
              "Do you want to override the calculation worksheet? If you click no, the worksheet will be displayed "
              "where you can change the stamp/tax rate.");
    EXPECT_EQ(value("State Stamps Mortgage"), "800.00");
    EXPECT_EQ(value("B1203"), "800.00");
    EXPECT_TRUE(p2b->WorksheetAnswered());
    StampsWorksheet reloaded{QString::fromLatin1(line1203)};
    reloaded.Load();
    for (K::Kind kind : {K::Deeds, K::Mortgages})
        for (const QString& key : {K::MinimumKey(kind), K::RateKey(kind), K::UnitKey(kind), K::TierKey(kind),
                                   K::ExcessRateKey(kind)})
            EXPECT_EQ(reloaded.values().value(key), "0.00") << key.toStdString();
}

// Cancel, and No with the worksheet cancelled, put the old text back into
// the box and the field handler's OldVal (0); No with the worksheet's OK
// is 2, also after a cancel on an earlier occasion.
TEST_F(StampsOverride, CancelAndTheShownWorksheetAnswerTheGuard) {
    using K = StampsWorksheet;
    rates("Other tax/stamps -- Line 1204", {{K::RateKey(K::Deeds), ".70"}, {K::UnitKey(K::Deeds), "100"}});
    struct Case {
        int answer;
        bool worksheetOk;
        int result;
    };
    const Case cases[] = {
        {vbCancel, false, frmHud1P2B::StampsCancelled},
        {vbNo, false, frmHud1P2B::StampsCancelled},
        {vbNo, true, frmHud1P2B::StampsWorksheetShown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ZtTextControlBase* b = fieldBox("B1204");
        focus(b);
        b->setText(QStringLiteral("75.00"));
        scriptedUi().clear();
        scriptedUi().queueMsgBox(c.answer);
        test::ModalRecorder modal([&c](QObject* window) {
            auto* stamps = qobject_cast<frmStamps*>(window);
            ASSERT_NE(stamps, nullptr);
            if (c.worksheetOk)
                stamps->OKButton_Click();
            else
                stamps->reject();
        });
        QString old = QStringLiteral("50.00");
        EXPECT_EQ(guard("B1204", old), c.result);
        EXPECT_EQ(modal.shown, c.answer == vbNo ? QStringList{"frmStamps"} : QStringList{});
        if (c.result == frmHud1P2B::StampsCancelled) {
            EXPECT_EQ(b->Text(), "50.00");
            EXPECT_EQ(p2b->fieldEvents()->OldVal().toString(), "50.00");
        }
    }
}

}  // namespace
}  // namespace brindle::ledra

#include "frm_hud1_p2b_test.moc"
