#include "statement/screens/StatementBoxWords.h"

#include "platform/dispatch/CallByName.h"
#include "statement/calc/LineNumbers.h"
#include "statement/fields/FieldNames.h"

#include <QWidget>
#include <utility>

namespace brindle::ledra {
namespace {

namespace fn = fieldname;

using NamedWords = std::pair<const char*, const char16_t*>;

// The boxes that are no line's own, and the few of a line that hold
// something beside its amounts.
constexpr NamedWords kNamedWords[] = {
    {fn::SettlementAgent, u"The settlement agent's name"},
    {fn::FileNumber, u"The number of this closing's file"},
    {fn::LoanNumber, u"The lender's number of the new loan"},
    {fn::MortgageInsuranceCaseNumber, u"The mortgage insurance case number"},
    {fn::Borrower1Name, u"The borrower's name"},
    {fn::Borrower2Name, u"The second borrower's name, when there is one"},
    {fn::Seller1Name, u"The seller's name"},
    {fn::Seller2Name, u"The second seller's name, when there is one"},
    {fn::SellerTIN, u"The seller's taxpayer identification number (TIN)"},
    {fn::LenderName, u"The lender's name"},
    {fn::Property, u"The property's location: its address and legal description"},
    {fn::RefinanceLoanAmount, u"Line 1600: the principal amount of the new loan(s)"},
    {fn::CommissionPrice, u"Line 700: the sales price the commission is worked out on"},
    {fn::CommissionTotalPercent, u"Line 700: the total commission, in percent of the price"},
    {fn::CommissionTotal, u"Line 700: the total sales/broker's commission"},
    {fn::MIPMonthsAdvance, u"Line 902: the months of mortgage insurance paid in advance"},
    {fn::HIPMonthsAdvance, u"Line 903: the years of hazard insurance paid in advance"},
    {fn::AttorneyFeeItemNumbers, u"Line 1107: the numbers of the lines the attorney's fees include"},
    {fn::TitleInsItemNumbers, u"Line 1108: the numbers of the lines the title insurance includes"},
    {fn::LendersCoverage, u"Line 1109: the amount of the lender's title insurance coverage"},
    {fn::OwnersCoverage, u"Line 1110: the amount of the owner's title insurance coverage"},
};

// The address lines of the parties: "Borrower Address2" is the second line
// of the borrower's address.
constexpr NamedWords kAddresses[] = {
    {"Settlement Address", u"The place of settlement's address"},
    {"Borrower Address", u"The borrower's address"},
    {"Seller Address", u"The seller's address"},
    {"Lender Address", u"The lender's address"},
};

QString namedWords(const QString& ztName) {
    for (const NamedWords& w : kNamedWords)
        if (ztName == QLatin1String(w.first)) return QString::fromUtf16(w.second);
    for (const NamedWords& w : kAddresses) {
        const QLatin1String party(w.first);
        if (ztName.size() == party.size() + 1 && ztName.startsWith(party) && ztName.back() >= u'1' &&
            ztName.back() <= u'3')
            return QString::fromUtf16(w.second) + QStringLiteral(", line ") + ztName.back();
    }
    return {};
}

// What a page-1 amount is, by the summary its line stands in: 100 and 200
// the borrower's, 400 and 500 the seller's.
QString pageOneRole(int line) {
    switch (line / 100) {
    case 1: return QStringLiteral("amount due from the borrower");
    case 2: return QStringLiteral("amount paid by or for the borrower");
    case 4: return QStringLiteral("amount due to the seller");
    case 5: return QStringLiteral("reduction in the amount due to the seller");
    default: return {};
    }
}

bool isPageOneLine(int line) { return line >= 101 && line <= 599; }

// The box's part in a line, in words; empty for a box that is none of the
// line's parts below.
QString lineRole(const QString& ztName, const QString& controlName, int line) {
    const bool description = ztName.startsWith(u"LD");
    if (isPageOneLine(line)) {
        const QString role = pageOneRole(line);
        if (role.isEmpty()) return {};
        return description ? QStringLiteral("description of the ") + role : role;
    }
    if (description) return QStringLiteral("description of the charge");
    if (controlName == u"ztPOC")
        return QStringLiteral("amount paid outside closing (P.O.C.), printed on the line but not added to the totals");
    if (controlName == u"ztPayTo")
        return QStringLiteral("who the amount is paid to (a name, LLL for the lender, SSS for the settlement agent)");
    if (controlName == u"ztMonthsEscrowed") return QStringLiteral("the months of reserves deposited with the lender");
    if (controlName == u"ztMonthlyEscrow") return QStringLiteral("the reserve's amount for one month");
    if (controlName == u"ztTextBX" || ztName.startsWith(u'B'))
        return QStringLiteral("amount paid from the borrower's funds at settlement");
    if (controlName == u"ztTextSX" || ztName.startsWith(u'S'))
        return QStringLiteral("amount paid from the seller's funds at settlement");
    return {};
}

// The line of a box: as the statement's line routines read it, and the
// index of the arrays they know no line of (each is indexed by its line).
int lineOf(const QString& ztName, const QString& controlName, int index) {
    const QString line = LineNumberOfControl(ztName, controlName, index < 0 ? QString() : QString::number(index));
    if (!line.isEmpty()) return line.toInt();
    if (controlName == u"ztPOC" || controlName == u"ztMonthsEscrowed" || controlName == u"ztMonthlyEscrow")
        return index;
    return 0;
}

}  // namespace

QString StatementBoxWords(const QString& ztName, const QString& controlName, int index) {
    if (QString words = namedWords(ztName); !words.isEmpty()) return words;
    // A line's number is 101 or more: the itemised recording boxes share
    // the borrower's array under small indexes of their own.
    const int line = lineOf(ztName, controlName, index);
    if (line < 101) return {};
    const QString role = lineRole(ztName, controlName, line);
    if (role.isEmpty()) return {};
    return QStringLiteral("Line ") + QString::number(line) + QStringLiteral(": ") + role;
}

QString StatementBoxWordsOf(const QWidget& box) {
    auto* object = const_cast<QWidget*>(&box);
    const QVariant index = box.property("Index");
    return StatementBoxWords(getOptional(object, u"ztName").value.toString(), box.objectName(),
                             index.isValid() ? index.toInt() : -1);
}

}  // namespace brindle::ledra
