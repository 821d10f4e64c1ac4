#include "statement/fields/FieldNames.h"

#include <QSet>
#include <initializer_list>
#include <utility>

namespace brindle::ledra::fieldname {
namespace {

// Lines given as inclusive ranges.
QList<int> lines(std::initializer_list<std::pair<int, int>> ranges) {
    QList<int> out;
    for (const auto& [from, to] : ranges)
        for (int line = from; line <= to; ++line) out.append(line);
    return out;
}

QString numbered(const char* prefix, int line) { return QLatin1String(prefix) + QString::number(line); }

}  // namespace

QString L(int line) { return numbered("L", line); }
QString LD(int line) { return numbered("LD", line); }
QString B(int line) { return numbered("B", line); }
QString S(int line) { return numbered("S", line); }
QString PayTo(int line) { return numbered("ztPayTo", line); }
QString POC(int line) { return numbered("ztPOC", line); }
QString MonthlyEscrow(int line) { return numbered("Monthly Escrow ", line); }
QString Months(int line) { return numbered("Months", line); }

const QList<int>& page1AmountLines() {
    static const QList<int> l = lines({{101, 112}, {201, 219}, {401, 412}, {501, 519}});
    return l;
}

const QList<int>& page2DescriptionLines() {
    static const QList<int> l =
        lines({{704, 704}, {803, 811}, {904, 905}, {1006, 1008}, {1101, 1113}, {1204, 1205}, {1301, 1307}, {1501, 1515}});
    return l;
}

// The lines of page 2 with both columns named by line; the borrower's
// column of line 901 is "Prepaid Interest", so it starts at 902.
static QList<int> columnLines(int firstAdvanceLine) {
    return lines({{703, 704},
                  {803, 811},
                  {firstAdvanceLine, 905},
                  {1001, 1008},
                  {1101, 1108},
                  {1111, 1113},
                  {1201, 1205},
                  {1301, 1307},
                  {1501, 1515}});
}

const QList<int>& borrowerColumnLines() {
    static const QList<int> l = columnLines(902);
    return l;
}

const QList<int>& sellerColumnLines() {
    static const QList<int> l = columnLines(901);
    return l;
}

const QList<int>& payeeLines() {
    static const QList<int> l = lines(
        {{704, 704}, {801, 811}, {902, 905}, {1101, 1108}, {1111, 1113}, {1204, 1205}, {1301, 1307}, {1501, 1515}});
    return l;
}

const QList<int>& pocLines() {
    static const QList<int> l = lines({{701, 702},
                                       {704, 704},
                                       {801, 811},
                                       {901, 905},
                                       {1101, 1108},
                                       {1111, 1113},
                                       {1204, 1205},
                                       {1301, 1307},
                                       {1501, 1515}});
    return l;
}

const QList<int>& monthlyEscrowLines() {
    static const QList<int> l = lines({{1001, 1008}});
    return l;
}

const QList<int>& monthsLines() {
    static const QList<int> l = lines({{1006, 1008}});
    return l;
}

const QStringList& all() {
    static const QStringList names = [] {
        QStringList out;
        QSet<QString> seen;
        auto add = [&](const QString& name) {
            if (!seen.contains(name.toCaseFolded())) {
                seen.insert(name.toCaseFolded());
                out.append(name);
            }
        };
        for (int line : page1AmountLines()) {
            add(L(line));
            add(LD(line));
        }
        for (int line : page2DescriptionLines()) add(LD(line));
        for (int line : borrowerColumnLines()) add(B(line));
        for (int line : sellerColumnLines()) add(S(line));
        for (int line : payeeLines()) add(PayTo(line));
        for (int line : pocLines()) add(POC(line));
        for (int line : monthlyEscrowLines()) add(MonthlyEscrow(line));
        for (int line : monthsLines()) add(Months(line));
        for (const char* name :
             {SettlementAgent, SettlementAddress1, SettlementAddress2, SettlementAddress3, FileNumber, LoanNumber,
              MortgageInsuranceCaseNumber, Borrower1Name, Borrower2Name, BorrowerAddress1, BorrowerAddress2,
              BorrowerAddress3, Seller1Name, Seller2Name, SellerAddress1, SellerAddress2, SellerAddress3, SellerTIN,
              LenderName, LenderAddress1, LenderAddress2, LenderAddress3, Property, RefinanceLoanAmount,
              SettlementDate, CommissionPrice, CommissionTotal, CommissionTotalPercent, Commission1Amount,
              Commission1Percent, Commission1Retained, Commission1To, Commission2Amount, Commission2Percent,
              Commission2Retained, Commission2To, LoanOriginationFee, LoanOriginationFeeBX, LoanOriginationFeeSX,
              LoanDiscount, LoanDiscountFeeBX, LoanDiscountFeeSX, PrepaidInterest, DailyInterest,
              NewLoanInterestRate, PrepaidInterestFromDate, AdvanceInterestDaysDisplay, MIPMonthsAdvance,
              HIPMonthsAdvance, HIPMonths, MIPMonths, CityTaxMonths, CountyTaxMonths, AssessmentsMonths,
              AttorneyFeeItemNumbers, TitleInsItemNumbers, LendersCoverage, OwnersCoverage, LendersCost, OwnersCost,
              RecordDeed, RecordMortgage, RecordReleases, CityStampsDeed, CityStampsMortgage, StateStampsDeed,
              StateStampsMortgage, TextData, StampControls, FilePayees, ZtControlPayees, PayoffInfo,
              DisbursementsWithheld, PayoffDialog, PrintDraft, DisbursementsWorksheet, RecordingWorksheet,
              StampsWorksheet, Line1202, Line1203, Line1204, Line1205})
            add(QString::fromUtf8(name));
        return out;
    }();
    return names;
}

}  // namespace brindle::ledra::fieldname

namespace brindle::ledra {

bool PartyAddressFieldNames(const QString& fieldName) {
    static const char* const kNames[] = {
        fieldname::BorrowerAddress1, fieldname::BorrowerAddress2, fieldname::BorrowerAddress3,
        fieldname::SellerAddress1,   fieldname::SellerAddress2,   fieldname::SellerAddress3,
        fieldname::LenderAddress1,   fieldname::LenderAddress2,   fieldname::LenderAddress3,
    };
    for (const char* name : kNames)
        if (fieldName == QLatin1String(name)) return true;
    return false;
}

}  // namespace brindle::ledra
