#pragma once
// The names of the statement's fields. Every calculation, printout and
// payee routine finds a value by one of these names, never by its control;
// the six statement forms give their boxes exactly these names, and the
// field registry binds each name to its box. Names compare without regard
// to letter case.
//
// Line fields are named by a family prefix and the printed line number:
// "L202" (page-1 amount), "LD803" (description), "B1201" and "S1201" (the
// borrower's and the seller's column of page 2), "ztPayTo807" (payee),
// "ztPOC1501" (amount paid outside closing), "Monthly Escrow 1003" and
// "Months1006" (reserves). The other fields have names of their own.
#include <QString>
#include <QStringList>

namespace brindle::ledra::fieldname {

// ---- Families of line fields ------------------------------------------------
QString L(int line);              // "L101"
QString LD(int line);             // "LD101"
QString B(int line);              // "B703"
QString S(int line);              // "S703"
QString PayTo(int line);          // "ztPayTo704"
QString POC(int line);            // "ztPOC704"
QString MonthlyEscrow(int line);  // "Monthly Escrow 1001"
QString Months(int line);         // "Months1006"

// The lines each family has on the statement, in statement order.
const QList<int>& page1AmountLines();   // L and LD of page 1: 101-112, 201-219, 401-412, 501-519
const QList<int>& page2DescriptionLines();
const QList<int>& borrowerColumnLines();
const QList<int>& sellerColumnLines();
const QList<int>& payeeLines();
const QList<int>& pocLines();
const QList<int>& monthlyEscrowLines();  // 1001-1008
const QList<int>& monthsLines();         // 1006-1008

// ---- Named fields -------------------------------------------------------------
// General information (page 1).
inline constexpr char SettlementAgent[] = "Settlement Agent";
inline constexpr char SettlementAddress1[] = "Settlement Address1";
inline constexpr char SettlementAddress2[] = "Settlement Address2";
inline constexpr char SettlementAddress3[] = "Settlement Address3";
inline constexpr char FileNumber[] = "File Number";
inline constexpr char LoanNumber[] = "Loan Number";
inline constexpr char MortgageInsuranceCaseNumber[] = "Mortgage Insurance Case NUMBER";
inline constexpr char Borrower1Name[] = "Borrower1 Name";
inline constexpr char Borrower2Name[] = "Borrower2 Name";
inline constexpr char BorrowerAddress1[] = "Borrower Address1";
inline constexpr char BorrowerAddress2[] = "Borrower Address2";
inline constexpr char BorrowerAddress3[] = "Borrower Address3";
inline constexpr char Seller1Name[] = "Seller1 Name";
inline constexpr char Seller2Name[] = "Seller2 Name";
inline constexpr char SellerAddress1[] = "Seller Address1";
inline constexpr char SellerAddress2[] = "Seller Address2";
inline constexpr char SellerAddress3[] = "Seller Address3";
inline constexpr char SellerTIN[] = "SellerTIN";
inline constexpr char LenderName[] = "Lender Name";
inline constexpr char LenderAddress1[] = "Lender Address1";
inline constexpr char LenderAddress2[] = "Lender Address2";
inline constexpr char LenderAddress3[] = "Lender Address3";
inline constexpr char Property[] = "Property";
inline constexpr char RefinanceLoanAmount[] = "L1600";
inline constexpr char SettlementDate[] = "Settlement Date";

// Line 700: the sales commission.
inline constexpr char CommissionPrice[] = "Commission Price";
inline constexpr char CommissionTotal[] = "Commission Total";
inline constexpr char CommissionTotalPercent[] = "Commission Total Percent";
inline constexpr char Commission1Amount[] = "Commission1 Amount";
inline constexpr char Commission1Percent[] = "Commission1 Percent";
inline constexpr char Commission1Retained[] = "Commission1 Retained";
inline constexpr char Commission1To[] = "Commission1 To";
inline constexpr char Commission2Amount[] = "Commission2 Amount";
inline constexpr char Commission2Percent[] = "Commission2 Percent";
inline constexpr char Commission2Retained[] = "Commission2 Retained";
inline constexpr char Commission2To[] = "Commission2 To";

// Lines 801 and 802: the fees as a percent of the loan and their columns.
inline constexpr char LoanOriginationFee[] = "Loan Origination Fee";
inline constexpr char LoanOriginationFeeBX[] = "Loan Origination Fee BX";
inline constexpr char LoanOriginationFeeSX[] = "Loan Origination Fee SX";
inline constexpr char LoanDiscount[] = "Loan Discount";
inline constexpr char LoanDiscountFeeBX[] = "Loan Discount Fee BX";
inline constexpr char LoanDiscountFeeSX[] = "Loan Discount Fee SX";

// Line 901 (the borrower's column is "Prepaid Interest") and the months of
// lines 902, 903 and 1001 to 1005.
inline constexpr char PrepaidInterest[] = "Prepaid Interest";
inline constexpr char DailyInterest[] = "Daily Interest";
inline constexpr char NewLoanInterestRate[] = "New Loan Interest Rate";
inline constexpr char PrepaidInterestFromDate[] = "Prepaid Interest From Date";
inline constexpr char AdvanceInterestDaysDisplay[] = "Advance Interest Days Display";
inline constexpr char MIPMonthsAdvance[] = "MIP Months Advance";
inline constexpr char HIPMonthsAdvance[] = "HIP Months Advance";
inline constexpr char HIPMonths[] = "HIP Months";
inline constexpr char MIPMonths[] = "MIP Months";
inline constexpr char CityTaxMonths[] = "City Tax Months";
inline constexpr char CountyTaxMonths[] = "County Tax Months";
inline constexpr char AssessmentsMonths[] = "Assessments Months";

// Lines 1100: title charges.
inline constexpr char AttorneyFeeItemNumbers[] = "Attorney Fee Item Numbers";
inline constexpr char TitleInsItemNumbers[] = "Title Ins Item Numbers";
inline constexpr char LendersCoverage[] = "Lenders Coverage";
inline constexpr char OwnersCoverage[] = "Owners Coverage";
inline constexpr char LendersCost[] = "Lenders Cost";
inline constexpr char OwnersCost[] = "Owners Cost";

// Lines 1201 to 1203: the itemised recording fees and stamps.
inline constexpr char RecordDeed[] = "Record Deed";
inline constexpr char RecordMortgage[] = "Record Mortgage";
inline constexpr char RecordReleases[] = "Record Releases";
inline constexpr char CityStampsDeed[] = "City Stamps Deed";
inline constexpr char CityStampsMortgage[] = "City Stamps Mortgage";
inline constexpr char StateStampsDeed[] = "State Stamps Deed";
inline constexpr char StateStampsMortgage[] = "State Stamps Mortgage";

// Hidden value stores: texts the library keeps with the transaction.
inline constexpr char TextData[] = "ztTextData";
inline constexpr char StampControls[] = "StampControls";
inline constexpr char FilePayees[] = "FilePayees";
inline constexpr char ZtControlPayees[] = "ZtControlPayees";
inline constexpr char PayoffInfo[] = "PayoffInfo";
inline constexpr char DisbursementsWithheld[] = "Disbursements Withheld";
inline constexpr char PayoffDialog[] = "dlgPayoff";
inline constexpr char PrintDraft[] = "PrintDraft";
inline constexpr char DisbursementsWorksheet[] = "frmDisbursements";
inline constexpr char RecordingWorksheet[] = "frmRecording";
inline constexpr char StampsWorksheet[] = "frmStamps";
inline constexpr char Line1202[] = "Line 1202";
inline constexpr char Line1203[] = "Line 1203";
inline constexpr char Line1204[] = "Line 1204";
inline constexpr char Line1205[] = "Line 1205";

// Every field name of the statement, each once: the line families, then the
// named fields.
const QStringList& all();

}  // namespace brindle::ledra::fieldname

namespace brindle::ledra {

// The nine party address fields ("Borrower Address1" ... "Lender Address3").
bool PartyAddressFieldNames(const QString& fieldName);

}  // namespace brindle::ledra
