// A new statement taxes its sales price as the deed and its new loan as a
// mortgage at once; Identify Instrument opens ready for Enter.
#include "ClosingSteps.h"

#include "platform/dispatch/CallByName.h"
#include "statement/calc/StampControls.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/MoneyText.h"

#include <QListWidget>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class NewStatementStamps : public ClosingUse {
protected:
    // File > New from the tool bar, on the tab of lines 100 and 400.
    void SetUp() override {
        ClosingUse::SetUp();
        ASSERT_NO_FATAL_FAILURE(startOnLines100());
        active()->toolbar()->button(QStringLiteral("New"))->action()->trigger();
        QApplication::processEvents();
        ASSERT_NE(onLines100(), nullptr);
        scriptedUi().clear();
    }
    // The Florida rates: .70 a 100.00 on deeds, .35 a 100.00 on mortgages.
    static void floridaRates(QObject* window) { stampRates(window, ".70", "100", ".35", "100"); }
};

// 250,000.01 is 2,501 units of 100.00 (a part counts whole): 2,501 x .70 =
// 1,750.70 deed stamps; the loan of 200,000.00 is 2,000 units x .35 =
// 700.00 mortgage stamps.
TEST_F(NewStatementStamps, SalesPriceAndNewLoanAreTaxedWithoutIdentifyingThem) {
    EXPECT_EQ(typeInto(QStringLiteral("L101"), "250000.01"), "250,000.01");
    EXPECT_EQ(typeInto(QStringLiteral("L202"), "200000"), "200,000.00");
    // Each instrument is listed by its line and the line's description; the
    // sales price is no line the user describes, and its box shows no
    // placeholder of the design.
    EXPECT_EQ(FieldValue(QStringLiteral("LD101")), "Contract Sales Price");
    QStringList rows;
    calculate(QStringLiteral("S1203"), [&rows](QObject* window) {
        if (auto* stamps = qobject_cast<frmStamps*>(window))
            for (int i = 0; i < stamps->lstInstruments->count(); ++i) rows << stamps->lstInstruments->item(i)->text();
        floridaRates(window);
    });
    EXPECT_EQ(rows, QStringList({"Deed, 101 Contract Sales Price", "Mortgage, 202 Principal amount of new loan(s)"}));
    EXPECT_EQ(FieldValue(QStringLiteral("S1203")), "1,750.70");
    EXPECT_EQ(FieldValue(QStringLiteral("B1203")), "700.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    // The loan identified as no mortgage drops out of the stamps.
    calculate(QStringLiteral("L202"), [](QObject* window) {
        auto* instrument = qobject_cast<dlgMortgage*>(window);
        ASSERT_NE(instrument, nullptr);
        instrument->optMortgage[1]->click();
        instrument->OKButton->click();
    });
    EXPECT_EQ(FieldValue(QStringLiteral("S1203")), "1,750.70");
    EXPECT_TRUE(MoneyToCurrency(FieldValue(QStringLiteral("B1203"))).isZero());
    EXPECT_FALSE(FieldValue(QStringLiteral("StampControls")).contains(QStringLiteral("L202")));
}

// Identify Instrument on the new loan: the options shown selected and OK
// ready, so Enter stores the loan as a mortgage on its own amount.
TEST_F(NewStatementStamps, IdentifyInstrumentOpensReadyForEnter) {
    EXPECT_EQ(typeInto(QStringLiteral("L202"), "200000"), "200,000.00");
    bool mortgage = false, ownAmount = false, ready = false;
    calculate(QStringLiteral("L202"), [&](QObject* window) {
        auto* instrument = qobject_cast<dlgMortgage*>(window);
        ASSERT_NE(instrument, nullptr);
        mortgage = instrument->optMortgage[0]->isChecked();
        ownAmount = instrument->optBasis[0]->isChecked();
        ready = instrument->OKButton->isEnabled();
        instrument->show();
        QApplication::processEvents();
        QTest::keyClick(instrument, Qt::Key_Return);
        EXPECT_EQ(instrument->result(), QDialog::Accepted);
        instrument->hide();
    });
    EXPECT_TRUE(mortgage);
    EXPECT_TRUE(ownAmount);
    EXPECT_TRUE(ready);
    EXPECT_EQ(getRequired(fieldBox("L202"), u"CalculateType").toString(), QStringLiteral("mortgage»yes»»‡"));
    EXPECT_TRUE(FieldValue(QStringLiteral("StampControls")).contains(QStringLiteral("L202¥mortgage»yes»»‡¥")));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

}  // namespace
}  // namespace brindle::ledra
