// The statement's totals: the column totals, the cash balances, lines 103
// and 502 from the page-2 charges, the carry of the 1500 section and the
// HUD-1A balance, read through the field-access layer whichever form is on
// screen.
#include "statement/calc/clsHud.h"

#include "CalcTestSupport.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldAccess.h"
#include "statement/screens/StatementForms.h"
#include "statement/shell/StatementForm.h"

#include <QLabel>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace brindle::ledra {
namespace {

using test::scriptedUi;
using test::vbErrorOf;

class StatementTotals : public test::StatementFieldsTest {
protected:
    void SetUp() override {
        StatementFieldsTest::SetUp();
        totals = &EnsureHudTotals();
        scriptedUi().clear();
        hub->calls.clear();
    }
    void TearDown() override {
        hub->setPubActiveForm(nullptr);
        delete onScreen;
        StatementFieldsTest::TearDown();
    }
    void fill(const test::FieldText* begin, const test::FieldText* end) {
        for (const test::FieldText* f = begin; f != end; ++f) {
            bool written = false;
            SetFieldValue(QString::fromUtf8(f->field), QString::fromUtf8(f->value), written);
        }
    }
    // Puts a statement form on screen.
    QWidget* show(StatementFormId id) {
        onScreen = newStatementForm(id);
        hub->AddToMyForms(onScreen->objectName(), statementFormTag(id), onScreen, true, QString());
        hub->setPubActiveForm(onScreen);
        return onScreen;
    }
    // The caption of a cash label of the form on screen.
    QString label(const char* name) { return onScreen->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    void carry(const char* value) { store("frmHud1P2B", "chkAddList", "", QString::fromLatin1(value)); }
    // Back to a new statement: every field empty, no carry box stored, a
    // HUD-1, new totals.
    void clearStatement() {
        for (const Collection::Entry& e : *s_registry) {
            const auto record = e.item.as<clsField>();
            store(record->Form, record->ControlName, record->Index, QString());
        }
        if (hub->DataCol()->Contains(QStringLiteral("frmHud1P2BchkAddList")))
            hub->DataCol()->Remove(QStringLiteral("frmHud1P2BchkAddList"));
        Module1().Hud1AMode = false;
        Module1().HudTotals.reset();
        totals = &EnsureHudTotals();
        scriptedUi().clear();
    }

    clsHud* totals = nullptr;
    QWidget* onScreen = nullptr;
};

void expectFixtureA(const clsHud& totals) {
    EXPECT_EQ(FieldValue(QStringLiteral("L103")), "3,883.74");
    EXPECT_EQ(FieldValue(QStringLiteral("L502")), "13,420.00");
    EXPECT_EQ(totals.L120Text(), "204,541.27");
    EXPECT_EQ(totals.L220Text(), "170,542.47");
    EXPECT_EQ(totals.L420Text(), "200,657.53");
    EXPECT_EQ(totals.L520Text(), "108,962.47");
    EXPECT_EQ(totals.L303Text(), "Cash from Borrower: $ 33,998.80");
    EXPECT_EQ(totals.L603Text(), "Cash to Seller: $ 91,695.06");
    EXPECT_EQ(totals.DueFromToBuyerHud1A(0), "33,998.80");
    EXPECT_EQ(totals.DueFromToBuyerHud1A(1), "-0-       ");
    EXPECT_EQ(totals.DueFromToBuyerHud1A(7), "-0-       ");
}

TEST_F(StatementTotals, FixtureAWithNoFormOnScreenReadsEachFieldOnce) {
    fill(std::begin(test::kFixtureA), std::end(test::kFixtureA));
    hub->calls.clear();
    totals->RefreshTotals();
    const QStringList calls = hub->calls;
    expectFixtureA(*totals);
    EXPECT_EQ(storedField(QStringLiteral("L103")), "3,883.74");
    EXPECT_EQ(storedField(QStringLiteral("L502")), "13,420.00");

    // 158 fields and the carry box, each read once; nothing else loaded.
    // Lines 103 and 502 are summed as the refresh writes them, not read back.
    QStringList reads;
    for (const QString& call : calls)
        if (call.startsWith(QLatin1String("MyValueAfterPreProcess "))) reads << call;
    EXPECT_EQ(reads.size(), 12 + 12 + 19 + 19 + 49 + 49 + 1 - 2);
    EXPECT_EQ(QSet<QString>(reads.begin(), reads.end()).size(), reads.size());
    EXPECT_TRUE(reads.contains("MyValueAfterPreProcess chkAddList frmHud1P2B"));
    // A carry box a new file never stored reads silently as off.
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StatementTotals, FixtureAWithPage2OnScreenGivesTheSameTotalsAndSetsItsLabels) {
    show(StatementFormId::Hud1P2B);
    fill(std::begin(test::kFixtureA), std::end(test::kFixtureA));
    // The form's own boxes hold its charges now.
    QWidget* active = nullptr;
    EXPECT_EQ(vbctl::valueText(FieldControl(QStringLiteral("B1108"), active)), "1,025.50");
    totals->RefreshTotals();
    expectFixtureA(*totals);
    EXPECT_EQ(label("lblL303"), "Cash from Borrower: $ 33,998.80");
    EXPECT_EQ(label("lblL603"), "Cash to Seller: $ 91,695.06");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // A form without the labels is passed over.
    delete onScreen->findChild<QLabel*>(QStringLiteral("lblL303"));
    totals->RefreshTotals();
    EXPECT_EQ(label("lblL603"), "Cash to Seller: $ 91,695.06");
}

// What each case expects: a field's stored text, or a text of the totals
// object ("@L303Text", "@Due0" for DueFromToBuyerHud1A(0), ...).
struct Expect {
    const char* what;
    const char* text;
};

TEST_F(StatementTotals, SmallCases) {
    struct Case {
        const char* why;
        bool hud1A;
        const char* carryBox;  // nullptr: never stored
        std::vector<test::FieldText> fields;
        std::vector<Expect> expected;
    };
    const Case cases[] = {
        {"empty statement",
         false,
         nullptr,
         {},
         {{"L103", ".00"},
          {"L502", ".00"},
          {"@L120Text", ""},
          {"@L220Text", ""},
          {"@L420Text", ""},
          {"@L520Text", ""},
          {"@L1520Text", ""},
          {"@L303Text", "Cash from Borrower: $ "},
          {"@L603Text", "Cash to Seller: $ "},
          {"@Due0", ""},
          {"@Due1", ""}}},
        {"seller brings cash", false, nullptr, {{"L504", "10.00"}}, {{"@L603Text", "Cash (FROM) Seller: $ (10.00)"}}},
        {"amount in parentheses",
         false,
         nullptr,
         {{"L104", "(125.00)"}},
         {{"@L303Text", "Cash (TO) Borrower: $ (125.00)"}, {"@Due0", "-0-       "}, {"@Due1", "125.00"}}},
        {"amount with a minus", false, nullptr, {{"L104", "-125"}}, {{"@L303Text", "Cash (TO) Borrower: $ (125.00)"}}},
        {"half a cent rounds once, where line 103 is written",
         false,
         nullptr,
         {{"B1302", ".005"}},
         {{"L103", ".01"}, {"@L120Text", ".01"}, {"@L303Text", "Cash from Borrower: $ .01"}}},
        {"carry on",
         false,
         "1",
         {{"B1501", "300.00"}, {"B1502", "200.25"}, {"S1501", "100.00"}},
         {{"B1305", "500.25"}, {"S1305", "100.00"}, {"L103", "500.25"}, {"L502", "100.00"}, {"@L1520Text", "500.25"}}},
        {"carry on, empty 1500 section",
         false,
         "1",
         {{"B1305", "75.00"}},
         {{"B1305", ".00"}, {"S1305", ".00"}, {"L103", ".00"}}},
        {"carry box holding no number",
         false,
         "on",
         {{"B1501", "300.00"}, {"B1305", "75.00"}},
         {{"B1305", "75.00"}, {"L103", "75.00"}}},
        {"carry off",
         false,
         "0",
         {{"B1501", "300.00"}, {"B1305", "75.00"}},
         {{"B1305", "75.00"}, {"L103", "75.00"}}},
        {"HUD-1A: the 1500 section and the loan enter the balance; line 1305 stays",
         true,
         "1",
         {{"L1600", "50,000.00"},
          {"B1501", "45,000.00"},
          {"B1502", "1,000.00"},
          {"B1101", "925.00"},
          {"B1305", "75.00"}},
         {{"B1305", "75.00"},
          {"L103", "1,000.00"},
          {"@L303Text", "Cash (TO) Borrower: $ (3,000.00)"},
          {"@Due0", "-0-       "},
          {"@Due1", "3,000.00"},
          {"@Due2", "-0-       "},
          {"@L603Text", "Cash to Seller: $ "}}},
        {"HUD-1A: the seller's 1500 column reduces the seller's balance",
         true,
         nullptr,
         {{"L401", "500.00"}, {"S1501", "200.00"}},
         {{"@L603Text", "Cash to Seller: $ 300.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        clearStatement();
        Module1().Hud1AMode = c.hud1A;
        if (c.carryBox) carry(c.carryBox);
        fill(c.fields.data(), c.fields.data() + c.fields.size());
        totals->RefreshTotals();
        for (const Expect& e : c.expected) {
            const QString what = QString::fromUtf8(e.what);
            QString got;
            if (what == "@L120Text") got = totals->L120Text();
            else if (what == "@L220Text") got = totals->L220Text();
            else if (what == "@L420Text") got = totals->L420Text();
            else if (what == "@L520Text") got = totals->L520Text();
            else if (what == "@L1520Text") got = totals->L1520Text();
            else if (what == "@L303Text") got = totals->L303Text();
            else if (what == "@L603Text") got = totals->L603Text();
            else if (what.startsWith(QLatin1String("@Due"))) got = totals->DueFromToBuyerHud1A(what.mid(4).toInt());
            else got = storedField(what);
            EXPECT_EQ(got, QString::fromUtf8(e.text)) << e.what;
        }
        EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    }
}

TEST_F(StatementTotals, EachFieldMovesOnlyItsOwnTotals) {
    // The totals a refresh leaves, in this order.
    auto snapshot = [this] {
        totals->RefreshTotals();
        return std::vector<Currency>{totals->Total120(),   totals->Total220(),   totals->Total420(),
                                     totals->Total520(),   totals->Total1400B(), totals->Total1400S(),
                                     totals->Total1500B(), totals->Total1500S()};
    };
    enum { T120, T220, T420, T520, T1400B, T1400S, T1500B, T1500S };
    const struct {
        const char* field;
        std::vector<int> moves;
    } cases[] = {
        {"L112", {T120}},
        {"L219", {T220}},
        {"L401", {T420}},
        {"L519", {T520}},
        {"B703", {T1400B, T120}},
        {"Loan Discount Fee SX", {T1400S, T520}},
        {"S901", {T1400S, T520}},
        {"B1113", {T1400B, T120}},
        {"S1307", {T1400S, T520}},
        {"B1515", {T1500B}},
        {"Commission1 Percent", {}},
        {"Commission1 Amount", {}},
        {"Commission2 Amount", {}},
        {"Commission1 Retained", {}},
        {"ztPOC701", {}},
        {"ztPOC702", {}},
        {"Lenders Coverage", {}},
        {"Owners Coverage", {}},
        {"Lenders Cost", {}},
        {"Owners Cost", {}},
    };
    const std::vector<Currency> before = snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        storeField(QString::fromUtf8(c.field), QStringLiteral("1.00"));
        const std::vector<Currency> after = snapshot();
        for (int t = T120; t <= T1500S; ++t) {
            const bool moves = std::find(c.moves.begin(), c.moves.end(), t) != c.moves.end();
            EXPECT_EQ(after[t] - before[t], moves ? Currency::fromCents(100) : Currency()) << "total " << t;
        }
        storeField(QString::fromUtf8(c.field), QString());
    }
}

TEST_F(StatementTotals, TheObjectAndItsPayeeListsAreMadeOnce) {
    clsHud& same = EnsureHudTotals();
    EXPECT_EQ(&same, totals);
    clsPayees* file = totals->FilePayees();
    EXPECT_EQ(totals->FilePayees(), file);
    EXPECT_NE(totals->MasterPayees(), file);
    // Reached by name, as the field-access layer asks for the payee of a field.
    EXPECT_EQ(objectOf(getRequired(totals, u"FilePayees")), file);
    EXPECT_EQ(PayeeNameOf(QStringLiteral("L101")), "");
    callRequired(totals, u"RefreshTotals");
    EXPECT_EQ(callRequired(totals, u"Total1500B").value<Currency>(), Currency());

    Module1().HudTotals.reset();
    EXPECT_EQ(vbErrorOf([] { HudTotals(); }), 91);
}

}  // namespace
}  // namespace brindle::ledra
