#pragma once
// The printed HUD-1's own texts (edition 3/86) and the HUD-1A's (edition
// 2/94), each once: captions, line descriptions, headings, notices and the
// footers. The two forms share the borrower's certification, the warning
// and the credit line.
namespace brindle::ledra::hudtext {

// The footer's credit line, at the left of every page's footer.
inline constexpr char kFooterCredit[] = "Prepared with Corvane Brindle settlement software";
inline constexpr char kFormEdition[] = "Form HUD-1 (3/86)";
// The compiler joins the pieces of a split literal with nothing between them. A piece that breaks
// between two words therefore ends in its own space, and without it two words would run together
// in print.
inline constexpr char kWarning[] =
    "WARNING:  It is a crime to knowingly make false statements to the United States on this or any other similar "
    "form. Penalties upon conviction include a fine and imprisonment. For details, see: Title 18 U.S. Code Section "
    "1001 and Section 1010.";

// Page 1: title block and sections A to I.
inline constexpr char kFormLetterA[] = "A. ";
inline constexpr char kSettlementStatement[] = "Settlement Statement";
inline constexpr char kDepartmentLine1[] = "U.S. Department of Housing";
inline constexpr char kDepartmentLine2[] = "and Urban Development";
inline constexpr char kOmbApproval[] = "OMB Approval No.  2502-0265";
inline constexpr char kTypeOfLoan[] = "B. Type of Loan";
// The run of spaces between the number and the loan type is part of the text. The five loan types
// use the same run, so shortening it in one of them would put that name out of line with the rest.
inline constexpr char kLoanType1[] = "1.        FHA";
inline constexpr char kLoanType2[] = "2.        FmHA";
inline constexpr char kLoanType3[] = "3.        Conv. Unins.";
inline constexpr char kLoanType4[] = "4.        VA";
inline constexpr char kLoanType5[] = "5.        Conv. Ins.";
inline constexpr char kFileNumber[] = "6. File Number:";
inline constexpr char kLoanNumber[] = "7. Loan Number:";
inline constexpr char kCaseNumber[] = "8. Mortgage Insurance Case Number:";
inline constexpr char kNoteLabel[] = "C. Note: ";
// The escaped quotation marks are printed. The rule stated here, that p.o.c. items stay out of the
// totals, is also why the drawers print such an amount beside the line instead of in an amount
// column.
inline constexpr char kNoteText[] =
    "This form is furnished to give you a statement of actual settlement costs. Amounts paid to and by the "
    "settlement agent are shown. Items marked \"(p.o.c.)\" were paid outside the closing; they are shown here for "
    "informational purposes and are not included in the totals.";
// The section letter is part of the caption here and in the boxes up to I. The HUD-1A has its own
// captions for these boxes, without letters.
inline constexpr char kBorrowerBox[] = "D. Name & Address of Borrower";
inline constexpr char kSellerBox[] = "E. Name & Address of Seller";
// The space at the end belongs to the label, so that a value printed straight after it stands
// clear.
inline constexpr char kTinLabel[] = "TIN ";
inline constexpr char kLenderBox[] = "F. Name & Address of Lender";
inline constexpr char kPropertyBox[] = "G. Property Location";
inline constexpr char kSettlementAgentBox[] = "H. Settlement Agent";
inline constexpr char kPlaceOfSettlement[] = "Place of Settlement";
inline constexpr char kSettlementDateBox[] = "I. Settlement Date";
inline constexpr char kDisburseDate[] = "Disburse Date: ";

// Page 1: sections J and K.
inline constexpr char kSectionJ[] = "J.  Summary of Borrower's Transaction";
inline constexpr char kSectionK[] = "K.  Summary of Seller's Transaction";
inline constexpr char kGrossDueFromBorrowerHeading[] = "Gross Amount Due From Borrower";
inline constexpr char kGrossDueToSellerHeading[] = "Gross Amount Due To Seller";
inline constexpr char kContractSalesPrice[] = "Contract Sales Price";
inline constexpr char kPersonalProperty[] = "Personal Property";
inline constexpr char kSettlementChargesToBorrower[] = "Settlement charges to borrower (line 1400)";
inline constexpr char kPaidInAdvanceHeading[] = "Adjustments for items paid by seller in advance";
inline constexpr char kCityTownTaxes[] = "City/town taxes";
inline constexpr char kCountyTaxes[] = "County taxes";
inline constexpr char kAssessments[] = "Assessments";
// The line number is inside this text, while kGrossDueFromBorrowerHeading has the same words
// without it. A row printed with its own number column would show 120 twice if it used this one.
inline constexpr char kLine120[] = "120. Gross Amount Due From Borrower";
inline constexpr char kLine420[] = "420. Gross Amount Due To Seller";
inline constexpr char kLine200Heading[] = "200. Amounts Paid By Or In Behalf Of Borrower";
inline constexpr char kLine500Heading[] = "500. Reduction In Amount Due To Seller";
inline constexpr char kDepositOrEarnestMoney[] = "Deposit or earnest money";
inline constexpr char kExcessDeposit[] = "Excess deposit (see instructions)";
inline constexpr char kPrincipalOfNewLoans[] = "Principal amount of new loan(s)";
inline constexpr char kSettlementChargesToSeller[] = "Settlement charges to seller (line 1400)";
inline constexpr char kExistingLoansTakenSubject[] = "Existing loan(s) taken subject to";
inline constexpr char kUnpaidBySellerHeading[] = "Adjustments for items unpaid by Seller";
inline constexpr char kLine220[] = "220. Total Paid By/For Borrower";
inline constexpr char kLine520[] = "520. Total Reduction Amount Due Seller";
inline constexpr char kLine300Heading[] = "300. Cash At Settlement From or To Borrower";
inline constexpr char kLine600Heading[] = "600. Cash At Settlement To or From Seller";
inline constexpr char kGrossDueFromBorrower[] = "Gross amount due from borrower (line 120)";
inline constexpr char kGrossDueToSeller[] = "Gross amount due to seller (line 420)";
inline constexpr char kLessPaidByBorrower[] = "Less amounts paid by/for borrower (line 220)";
inline constexpr char kLessReductionSeller[] = "Less reduction amount due seller (line 520)";
inline constexpr char kCashFromBorrower[] = "303. CASH FROM BORROWER";
inline constexpr char kCashToBorrower[] = "303. CASH (TO) BORROWER";
inline constexpr char kCashToSeller[] = "603. CASH TO SELLER";
inline constexpr char kCashFromSeller[] = "603. CASH (FROM) SELLER";
inline constexpr char kSellerInstructions[] =
    "SELLER INSTRUCTIONS:  If this real estate was your principal residence, file Form 2119, Sale or Exchange of "
    "Principal Residence, for any gain, with your income tax return; for other transactions, complete the "
    "applicable parts of Form 4797, Form 6252 and/or Schedule D (Form 1040).";
inline constexpr char kSubstitute1099[] =
    "SUBSTITUTE 1099: The information contained in Blocks E, G, H, I and on line 401 (or, if line 401 is "
    "asterisked, lines 403 and 404) is important tax information and is being furnished to the Internal Revenue "
    "Service. If you are required to file a return, a negligence penalty or other sanction will be imposed on you "
    "if this item is required to be reported and the IRS determines that it has not been reported.";

// Page 2.
inline constexpr char kSettlementCharges[] = "L. Settlement Charges";
// The gaps after the dollar sign and before the percent sign are spaces in the text. Their printed
// width depends on the font and its size, so values placed into them have to be positioned for the
// same font.
inline constexpr char kCommissionCaption[] =
    "Total Sales/Broker's Commission based on price $                            @                 %   =  ";
inline constexpr char kPaidFrom[] = "Paid From";
inline constexpr char kDivisionOfCommission[] = "Division of Commission (line 700) as follows:";
inline constexpr char kCommissionPaidAtSettlement[] = "Commission paid at Settlement";
inline constexpr char kCertification[] =
    "I have carefully reviewed the HUD-1 Settlement Statement and to the best of my knowledge and belief it is a "
    "true and accurate account of all receipts and disbursements made on my account or by me in this transaction. "
    "I further certify that I have received a copy of the HUD-1 Settlement Statement.";
inline constexpr char kAgentCertification[] =
    "To the best of my knowledge, the HUD-1 Settlement Statement which I have prepared is a true and accurate "
    "account of the funds which were received and have been or will be disbursed by the undersigned as part of the "
    "settlement of this transaction.";
inline constexpr char kLine1400[] =
    "1400. Total Settlement Charges (enter on line 103, Section J and 502, Section K)";

// Page 3.
inline constexpr char kAttachmentTitle[] = "Attachment to Hud-1 Settlement Statement";
inline constexpr char kAdditionalSettlementItems[] = "Additional Settlement Items";
// These totals are the ones CrossCheckHud1 compares with Total1500B and Total1500S.
inline constexpr char kLine1520[] = "1520. Total Additional Items (enter on line 1305, of Section L)";

// Lines 801 and 802 of both forms: the description, the amount fields and
// the percentage field.
struct PercentLine {
    int line;
    const char* description;
    // A field name used for looking up the amount, not a text to print. A changed letter would
    // make it name another field.
    const char* buyer;
    const char* seller;
    const char* percent;
};
inline constexpr PercentLine kPercentLines[] = {
    {801, "Loan Origination Fee", "Loan Origination Fee BX", "Loan Origination Fee SX", "Loan Origination Fee"},
    {802, "Loan Discount", "Loan Discount Fee BX", "Loan Discount Fee SX", "Loan Discount"}};

// The HUD-1A.
inline constexpr char kHud1AFormEdition[] = "Form HUD-1A (2/94) ref. RESPA";
inline constexpr char kHud1ADepartment[] = "U.S. Department of Housing and Urban Development";
inline constexpr char kHud1ASubtitle[] = "Optional Form for Transactions without Sellers";
inline constexpr char kHud1ABorrowerBox[] = "Name & Address of Borrower";
inline constexpr char kHud1ALoanNumber[] = "Loan Number";
inline constexpr char kHud1ALenderBox[] = "Name & Address of Lender";
inline constexpr char kHud1APropertyBox[] = "Property Location";
inline constexpr char kHud1AAgentBox[] = "Settlement Agent";
inline constexpr char kHud1ASettlementDateBox[] = "Settlement Date";
inline constexpr char kHud1ASectionL[] = "L.  Settlement Charges";
inline constexpr char kHud1ASectionM[] = "M.  Disbursements to Others";
inline constexpr char kHud1ALine1400[] = "1400. Total Settlement Charges (enter on line 1602)";
inline constexpr char kHud1ATotalDisbursed[] = "TOTAL DISBURSED";
inline constexpr char kHud1ANetSettlement[] = "NET SETTLEMENT";
inline constexpr char kHud1AAgentCertification[] =
    "This settlement statement which I have prepared is a true and accurate account of all funds received and funds "
    "disbursed or to be disbursed for this transaction.";

}  // namespace brindle::ledra::hudtext
