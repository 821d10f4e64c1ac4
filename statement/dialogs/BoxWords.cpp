/*
 * Finds the help words for a text box from its field name and puts them on the box as its tip. A
 * constant table pairs field names with words; BoxWords searches it and, when the whole name is
 * not there, tries again without a four-digit line number at its end. GiveBoxesTheirWords walks
 * the text boxes of a window and asks three sources in turn, of which the table is the second.
 * Nothing is remembered between calls: a tip already on a box is the one sign that it needs no
 * words.
 */
#include "statement/dialogs/BoxWords.h"

#include "controls/ZtTextControlBase.h"
#include "platform/dispatch/CallByName.h"

#include <QWidget>
#include <utility>

namespace brindle::ledra {
namespace {

using BoxWordsEntry = std::pair<const char16_t*, const char16_t*>;

// By field name. The stamps rates are the same boxes in the stamps
// worksheet and in the setup of lines 1202 to 1205.
constexpr BoxWordsEntry kBoxWords[] = {
    // Payoff worksheet.
    {u"ztBasis", u"The payoff amount the lender quotes, with all interest and charges to its due date"},
    {u"ztPerDiem", u"The lender's per diem: the interest for one day"},
    {u"ztLateCharge", u"The late charge, when the payoff reaches the lender after its late charge date (optional)"},
    {u"ztMailDays", u"The days to allow for the payoff to reach the lender by mail (optional)"},
    {u"ztDisburseDate", u"The disbursement date of the statement"},
    {u"ztTotalPayoff", u"The total payoff amount, computed"},
    // Proration worksheet.
    {u"ztBaseAmount", u"The amount for the full period, such as the total annual taxes or monthly assessment"},
    // Prepaid interest.
    {u"ztLoanAmount", u"The amount of the new loan"},
    {u"ztInterestRate", u"The loan's interest rate, in percent a year"},
    {u"ztDailyInterest", u"The interest for one day, computed from the loan and its rate"},
    // Stamps and taxes.
    {u"ztDeedRate", u"The stamps/tax rate per unit of a deed's amount"},
    {u"ztDeedUnit", u"The unit of a deed's amount the rate is charged on (100, say)"},
    {u"ztTierDeed", u"The part of a deed's amount the rate per unit applies to first (empty: all of it)"},
    {u"ztDeedRateTier2", u"The rate per unit for the part of a deed's amount beyond the first"},
    {u"ztDeedMaximum", u"The most stamps/tax charged on one deed (empty: no limit)"},
    {u"ztDeedMinimum", u"The least stamps/tax charged on one deed"},
    {u"ztMortgageRate", u"The stamps/tax rate per unit of a mortgage's amount"},
    {u"ztMortgageUnit", u"The unit of a mortgage's amount the rate is charged on (100, say)"},
    {u"ztTierMortgage", u"The part of a mortgage's amount the rate per unit applies to first (empty: all of it)"},
    {u"ztMortgageRateTier2", u"The rate per unit for the part of a mortgage's amount beyond the first"},
    {u"ztMortgageMaximum", u"The most stamps/tax charged on one mortgage (empty: no limit)"},
    {u"ztMortgageMinimum", u"The least stamps/tax charged on one mortgage"},
    {u"ztPayee", u"The payee of the stamps/tax"},
    {u"ztDescription", u"The line's description on the statement"},
    // Recording charges.
    {u"ztNumberOfDeeds", u"The number of deeds to record"},
    {u"ztNumberOfMortgages", u"The number of mortgages to record"},
    {u"ztNumberOfReleases", u"The number of releases to record"},
    {u"ztNumberOfDeedPages", u"The pages of all the deeds together"},
    {u"ztNumberOfMortgagePages", u"The pages of all the mortgages together"},
    {u"ztNumberOfReleasePages", u"The pages of all the releases together"},
    {u"ztCostToRecordDeedFirstPage", u"The cost to record a deed's first page"},
    {u"ztCostToRecordMortgageFirstPage", u"The cost to record a mortgage's first page"},
    {u"ztCostToRecordReleaseFirstPage", u"The cost to record a release's first page"},
    {u"ztCostToRecordDeedsAddlPages", u"The cost to record each further page of a deed"},
    {u"ztCostToRecordMortgagesAddlPages", u"The cost to record each further page of a mortgage"},
    {u"ztCostToRecordReleasesAddlPages", u"The cost to record each further page of a release"},
    {u"ztTotalCost0", u"The cost to record the deeds, computed"},
    {u"ztTotalCost1", u"The cost to record the mortgages, computed"},
    {u"ztTotalCost2", u"The cost to record the releases, computed"},
    // HUD-1A cash adjustment.
    {u"L1601Display", u"The cash due from the borrower (line 1601)"},
    {u"L1604Display", u"The cash due to the borrower (line 1604)"},
    {u"L303Display", u"The net cash to or from the borrower, computed"},
};

}  // namespace

// The whole name is looked up before any digits are cut, so that table names with digits of their
// own ("ztTotalCost0", "L1601Display") are found as they stand. The comparison is exact, case
// included.
QString BoxWords(const QString& ztName) {
    for (const BoxWordsEntry& e : kBoxWords)
        if (ztName == QStringView(e.first)) return QString::fromUtf16(e.second);
    // The setup's boxes of one statement line carry the line's number
    // ("ztTierMortgage1203", "ztDeedRateTier21202").
    constexpr qsizetype kLineDigits = 4;
    // Four characters are cut, not all the digits at the end: "ztDeedRateTier21202" has 19
    // characters, so the cut falls at 15 and "ztDeedRateTier2" keeps its 2. Without that 2 the
    // words would be those of no entry in the table.
    const qsizetype cut = ztName.size() - kLineDigits;
    // A name of four characters or fewer, the empty one included, has no field name left in front
    // of a line number.
    if (cut <= 0) return {};
    for (qsizetype i = cut; i < ztName.size(); ++i)
        if (!ztName.at(i).isDigit()) return {};
    const QString words = BoxWords(ztName.left(cut));
    return words.isEmpty() ? words : words + QStringLiteral(" (line ") + ztName.mid(cut) + QLatin1Char(')');
}

void GiveBoxesTheirWords(QWidget* window, QString (*otherWords)(const QWidget& box)) {
    if (!window) return;
    // The search goes down through nested containers, so boxes inside a resizer or frame are
    // reached too.
    for (ZtTextControlBase* box : window->findChildren<ZtTextControlBase*>()) {
        // A second call on the same window passes over the boxes served by the first, so their
        // words stay even if their ToolTips text changes in between.
        if (!box->toolTip().isEmpty()) continue;
        QString words = getOptional(box, u"ToolTips").value.toString().trimmed();
        if (words.isEmpty()) words = BoxWords(getOptional(box, u"ztName").value.toString());
        // The caller's function gets the box itself, not its name, so it can also tell apart boxes
        // whose field name has no entry.
        if (words.isEmpty() && otherWords) words = otherWords(*box);
        if (!words.isEmpty()) box->setToolTip(words);
    }
}

}  // namespace brindle::ledra
