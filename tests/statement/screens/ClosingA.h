#pragma once
// Closing A: a HUD-1 sale settled on 06/16/2025, entered as the user enters
// it, with the totals it must come to. Page 1's rules compute their rows
// from what the user typed before them (the linked line 401, the brokers'
// commissions from the price, line 801 and the daily interest from the
// loan), page 2's the summary of line 700 and line 1108 from the policies
// typed; the rules of other screens that are not built yet (prorations,
// payoffs, prepaid interest, reserves, recording and stamps worksheets, the
// 1500 carry) have their results entered as the rule would write them; each
// such row names its rule, and the statement's totals never depend on how a
// row was entered.

namespace brindle::test {

// How a value comes into the statement.
enum class Entry {
    Typed,   // the user types it into its box on its form
    Result,  // the result of a rule of the statement, written to the field
    Computed,  // computed by the statement from rows before it; checked
};

struct ClosingValue {
    const char* field;
    const char* typed;   // the keys pressed, or the rule's result
    const char* stored;  // the text the box keeps
    Entry entry = Entry::Typed;
};

inline constexpr ClosingValue kClosingA[] = {
    // Line 700: brokers at 3.5 % and 2.5 % of the price, typed before it.
    {"Commission1 Percent", "3.5", "3.5"},
    {"Commission2 Percent", "2.5", "2.5"},
    // Lines 100 and 400: the sale; line 401 is linked to line 101, and the
    // price gives the commissions and line 703.
    {"L101", "250000", "250,000.00"},
    {"L401", "", "250,000.00", Entry::Computed},
    {"Commission1 Amount", "", "8,750.00", Entry::Computed},
    {"Commission2 Amount", "", "6,250.00", Entry::Computed},
    {"S703", "", "15,000.00", Entry::Computed},
    {"Commission Total", "", "15,000.00", Entry::Computed},
    // The loan's terms on page 2, entered before the loan amount: 1 %
    // origination, 6.5 % interest.
    {"Loan Origination Fee", "1", "1"},
    {"New Loan Interest Rate", "6.5", "6.5", Entry::Result},
    // Lines 200 and 500: deposit, the new loan (the mortgage), county taxes
    // 2,400.00 a year from 01/01 to the day before closing (166 days), the
    // payoff of 120,000.00 at 18.50 a day from 06/01 with 2 mailing days.
    {"L201", "10000", "10,000.00"},
    {"L202", "200000", "200,000.00"},
    // Line 801 and the daily interest follow the loan: 200,000.00 at 6.5 %
    // is 35.6164 a day.
    {"Loan Origination Fee BX", "", "2,000.00", Entry::Computed},
    {"Daily Interest", "", "35.6164", Entry::Computed},
    {"L211", "1,091.51", "1,091.51", Entry::Result},
    {"L511", "1,091.51", "1,091.51", Entry::Result},
    {"L504", "120,314.50", "120,314.50", Entry::Result},
    // Line 800: appraisal and credit report.
    {"B803", "450", "450.00"},
    {"B804", "35", "35.00"},
    // Line 901: 35.6164 a day for 15 days (06/16 to 07/01/2025).
    {"Prepaid Interest", "534.25", "534.25", Entry::Result},
    {"B903", "1200", "1,200.00"},
    // Line 1000: 2 months at 100.00 and 3 months at 200.00.
    {"B1001", "200", "200.00"},
    {"B1004", "600", "600.00"},
    // Line 1100: settlement fees, the title policies (the owner's charged to
    // the seller under Hud Options).
    {"B1101", "400", "400.00"},
    {"S1101", "250", "250.00"},
    {"Lenders Cost", "575", "575.00"},
    {"Owners Cost", "1275", "1,275.00"},
    {"B1108", "", "575.00", Entry::Computed},
    {"S1108", "", "1,275.00", Entry::Computed},
    // Line 1200: recording deed 18.50, mortgage 86.50, releases 18.50; state
    // stamps .70 per 100 on the deed and .35 on the mortgage; intangible tax
    // .002 per 1.00 on the mortgage.
    {"B1201", "105.00", "105.00", Entry::Result},
    {"S1201", "18.50", "18.50", Entry::Result},
    {"S1203", "1,750.00", "1,750.00", Entry::Result},
    {"B1203", "700.00", "700.00", Entry::Result},
    {"B1204", "400.00", "400.00", Entry::Result},
    // Line 1500, carried to line 1305 (its seller box stays locked until the
    // 1500 screen takes entries).
    {"S1501", "500.00", "500.00", Entry::Result},
    {"S1305", "500.00", "500.00", Entry::Result},
};

// The settlement date typed into frmHud1's date box; the disbursement and
// proration dates follow it.
inline constexpr char kClosingASettlementDate[] = "06162025";

// What closing A comes to: lines 103 and 502 as stored, the column totals
// of the statement's totals (clsHud) and the cash labels.
struct ClosingTotal {
    const char* name;
    const char* text;
};
inline constexpr ClosingTotal kClosingAFields[] = {{"L103", "7,199.25"}, {"L502", "18,793.50"}};
inline constexpr ClosingTotal kClosingATotals[] = {
    {"L120Text", "257,199.25"},
    {"L220Text", "211,091.51"},
    {"L420Text", "250,000.00"},
    {"L520Text", "140,199.51"},
};
inline constexpr char kClosingACashFromBorrower[] = "Cash from Borrower: $ 46,107.74";
inline constexpr char kClosingACashToSeller[] = "Cash to Seller: $ 109,800.49";

}  // namespace brindle::test
