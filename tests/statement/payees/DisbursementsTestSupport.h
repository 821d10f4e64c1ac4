#pragma once
// What the worksheet tests share: payees named for statement fields, and a
// HUD-1 sale that balances.
#include "PayeesTestSupport.h"

#include "platform/grid/FlexGridModel.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/Module1.h"
#include "statement/payees/DisbursementsWorksheet.h"

namespace brindle::test {

// The first worksheet row from `from` on whose Line is `line`; -1 when none.
inline int worksheetRowOf(const FlexGridModel& g, const char* line, int from = 1) {
    for (int r = from; r < g.rows(); ++r)
        if (g.text(r, ledra::DisbursementsWorksheet::ColLine) == QLatin1String(line)) return r;
    return -1;
}

class DisbursementsTest : public PayeesTest {
protected:
    void SetUp() override {
        PayeesTest::SetUp();
        ledra::Module1().Hud1AMode = false;
    }
    void TearDown() override {
        ledra::Module1().Hud1AMode = false;
        PayeesTest::TearDown();
    }
    // The payee of that name assigned to the field.
    void payee(const char* field, const char* name) {
        QString n = QString::fromUtf8(name), f = QString::fromLatin1(field);
        file().AssociatePayee(n, f);
    }
    // A HUD-1 sale that balances: receipts 80,000.00 (the loan, First Bank),
    // 5,000.00 (deposit) and 15,500.00 (the borrower's cash, Bob Buyer);
    // payments 500.00 (title, Title Co), 60,000.00 (payoff, Old Bank) and
    // 40,000.00 (the seller's cash, Sam Seller). Without the loan the
    // borrower brings 80,000.00 more.
    void balancedSale(bool withLoan = true) {
        payee("Lender Name", "First Bank");
        payee("L504", "Old Bank");
        payee("ztPayTo1101", "Title Co");
        payee("Borrower1 Name", "Bob Buyer");
        payee("Seller1 Name", "Sam Seller");
        const std::pair<const char*, const char*> values[] = {{"L101", "100,000.00"}, {"L401", "100,000.00"},
                                                              {"L201", "5,000.00"},   {"L504", "60,000.00"},
                                                              {"B1101", "500.00"}};
        for (const auto& [f, v] : values) storeField(QString::fromLatin1(f), QString::fromLatin1(v));
        storeField(QStringLiteral("L202"), withLoan ? QStringLiteral("80,000.00") : QString());
        ledra::HudTotals().RefreshTotals();
    }
};

}  // namespace brindle::test
