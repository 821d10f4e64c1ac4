#pragma once
// Closing A: a HUD-1 sale settled on 06/16/2025, entered as the user enters
// it, with the totals it must come to. Every row is typed into its box, or
// comes from a step the user takes on the screens (a worksheet or dialog
// opened by CALCULATE, a button), or is computed by the statement from rows
// before it; nothing computed is typed.

namespace brindle::test {

// How a value comes into the statement.
enum class Entry {
    Typed,     // the user types it into its box on its form
    Step,      // the user's step for this field on the screens (its worksheet,
               // its dialog or its button), checked
    Computed,  // computed by the statement from rows before it; checked
};

struct ClosingValue {
    const char* field;
    const char* typed;   // the keys pressed
    const char* stored;  // the text the box keeps
    Entry entry = Entry::Typed;
};

inline constexpr ClosingValue kClosingA[] = {
    // Line 700: brokers at 3.5 % and 2.5 % of the price, typed before it.
    {"Commission1 Percent", "3.5", "3.5"},
    {"Commission2 Percent", "2.5", "2.5"},
    // Lines 100 and 400: the sale; line 401 is linked to line 101, and the
    // price gives the commissions and line 703. The price is identified as
    // the deed (Identify Instrument).
    {"L101", "250000", "250,000.00"},
    {"L401", "", "250,000.00", Entry::Computed},
    {"Commission1 Amount", "", "8,750.00", Entry::Computed},
    {"Commission2 Amount", "", "6,250.00", Entry::Computed},
    {"S703", "", "15,000.00", Entry::Computed},
    {"Commission Total", "", "15,000.00", Entry::Computed},
    {"L101", "", "250,000.00", Entry::Step},
    // The loan's 1 % origination, entered before the loan amount.
    {"Loan Origination Fee", "1", "1"},
    // Lines 200 and 500: deposit and the new loan, identified as the
    // mortgage; line 801 follows the loan.
    {"L201", "10000", "10,000.00"},
    {"L202", "200000", "200,000.00"},
    {"Loan Origination Fee BX", "", "2,000.00", Entry::Computed},
    {"L202", "", "200,000.00", Entry::Step},
    // County taxes of 2,400.00 a year from 01/01 to the day before closing
    // (166 days), prorated once for both sides; the payoff of 120,000.00 at
    // 18.50 a day from 06/01 with 2 mailing days.
    {"L211", "", "1,091.51", Entry::Step},
    {"L511", "", "1,091.51", Entry::Computed},
    {"L504", "", "120,314.50", Entry::Step},
    // Line 800: appraisal and credit report.
    {"B803", "450", "450.00"},
    {"B804", "35", "35.00"},
    // Line 901: from the disbursement date to 07/01/2025 ("901: Enter dates
    // (auto)"), 15 days at the daily interest of the loan at 6.5 % (the
    // per-diem worksheet): 35.6164 a day.
    {"Advance Interest Days Display", "", "Number of Days:  15", Entry::Step},
    {"New Loan Interest Rate", "", "6.5000", Entry::Step},
    {"Daily Interest", "", "35.6164", Entry::Computed},
    {"Prepaid Interest", "", "534.25", Entry::Computed},
    {"B903", "1200", "1,200.00"},
    // Line 1000: 2 months at 100.00 and 3 months at 200.00.
    {"HIP Months", "2", "2"},
    {"Monthly Escrow 1001", "100", "100.00"},
    {"B1001", "", "200.00", Entry::Computed},
    {"County Tax Months", "3", "3"},
    {"Monthly Escrow 1004", "200", "200.00"},
    {"B1004", "", "600.00", Entry::Computed},
    // Line 1100: settlement fees, the title policies (the owner's charged to
    // the seller under Hud Options).
    {"B1101", "400", "400.00"},
    {"S1101", "250", "250.00"},
    {"Lenders Cost", "575", "575.00"},
    {"Owners Cost", "1275", "1,275.00"},
    {"B1108", "", "575.00", Entry::Computed},
    {"S1108", "", "1,275.00", Entry::Computed},
    // Line 1200 by its worksheets: recording deed 18.50, mortgage 86.50,
    // releases 18.50 (to the seller); state stamps .70 per 100 on the deed
    // and .35 on the mortgage; intangible tax .002 per 1.00 on the
    // mortgage.
    {"B1201", "", "105.00", Entry::Step},
    {"S1201", "", "18.50", Entry::Computed},
    {"S1203", "", "1,750.00", Entry::Step},
    {"B1203", "", "700.00", Entry::Computed},
    {"B1204", "", "400.00", Entry::Step},
    // Line 1500, carried to line 1305.
    {"S1501", "500", "500.00"},
    {"S1305", "", "500.00", Entry::Computed},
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
