/*
 * Holds the page boxes of a print screen as fixed tables, and works out which boxes to mark bold
 * and how to number the rider pages. The box name is the key that ties the tables together: the
 * print order, the page lists and the bold rows repeat names from the box table, so renaming a box
 * means changing it wherever it is listed. riderSlots and riderNumbers work as a pair, with the
 * tick of slot n at index n - 1. No table changes once it is built.
 */
#include "host/print/PriorFarPages.h"

namespace brindle::priorfar {

// The table is built on the first call and then kept, so callers may hold on to the reference.
// Visible and enabled are independent of each other: chkFara5Page2 is shown but disabled, the four
// legal rider pages are hidden but enabled, and chkInsul is both hidden and disabled.
const std::vector<PageBox>& pageBoxes() {
    using F = PageFrame;
    // Each row ends with visible, then enabled; both are bool, so swapping them would still
    // compile.
    static const std::vector<PageBox> boxes = {
        {"chkWorkingFileInforms", "Use cmbInforms for Working File", 1, F::DeveloperPanel, true, true},
        {"chkFront", "Page 1", 1, F::MainContract, true, true},
        {"chkResMain2", "Page 2", 1, F::MainContract, true, true},
        {"chkResMain3", "Page 3", 1, F::MainContract, true, true},
        {"chkResMain4", "Page 4", 1, F::MainContract, true, true},
        {"chkResMain5", "Page 5", 1, F::MainContract, true, true},
        {"chkResMain6", "Page 6", 1, F::MainContract, true, true},
        {"chkResMain1L", "Page 1", 5, F::MainContract, true, true},
        {"chkResMain2L", "Page 2", 5, F::MainContract, true, true},
        {"chkResMain3L", "Page 3", 5, F::MainContract, true, true},
        {"chkResMain4L", "Page 4", 5, F::MainContract, true, true},
        {"chkFara5Page1", "Page 1 (Condo)", 1, F::RiderPages, true, true},
        {"chkFara5Page2", "P2 7/03 Homeowners' Assoc: Use Newer Form", 1, F::RiderPages, true, false},
        {"chkFara5Page3", "Page 3 (Seller Financing, Mortg. Assumption, FHA)", 1, F::RiderPages, true, true},
        {"chkFara5Page4", "Page 4 VA, New Mortgage Rates)", 1, F::RiderPages, true, true},
        {"chkFara5Page5", "Page 5 (As-Is, Self-Inspection, Insulation)", 1, F::RiderPages, true, true},
        {"chkFara5Page6", "Page 6 (Lead-Based Paint, Flood, Housing for Older)", 1, F::RiderPages, true, true},
        {"chkFara5Page7",
         "Page 7 (Unimproved, Interest on Escrow, Back-Up, Broker Personal, Rentals, Sale of Buyer's Property)", 1,
         F::RiderPages, true, true},
        {"chkFara5Page8", "Page 8 (Rezoning, Assignment, Property Disclosure, Additional Terms)", 1, F::RiderPages,
         true, true},
        {"chkFara5Page1L", "Page 1 (Condominium and  HOA Disclosures)", 5, F::RiderPages, false, true},
        {"chkFara5Page2L", "Page 2 (Seller Financing, Mortgage Assumption, FHA, VA and New Mortgage)", 5,
         F::RiderPages, false, true},
        {"chkFara5Page3L",
         "Page 3 (As-Is, Self-Inspect, Insulation, Lead-Based Paint, Flood, Housing for Older Persons)", 5,
         F::RiderPages, false, true},
        {"chkFara5Page4L",
         "Page 4 (Unimproved Property, Interest on Escrow, Back-Up, Broker Personal Interest, Rentals, Buyer's "
         "Sale, Rezoning, Assignment, Property Disclosure, Additional Terms)",
         5, F::RiderPages, false, true},
        {"chkFarSellerFinancing", "Seller Financing", 1, F::IndividualRiders, true, true},
        {"chkFarMortgageAssumption", "Mortg. Assumption", 1, F::IndividualRiders, true, true},
        {"chkFarFha", "FHA", 1, F::IndividualRiders, true, true},
        {"chkFarVA", "VA", 1, F::IndividualRiders, true, true},
        {"chkFarNewMortgage", "New Mortgage", 1, F::IndividualRiders, true, true},
        {"chkFarAsIs", "As Is", 1, F::IndividualRiders, true, true},
        {"chkFarSelfInspect", "Self Inspect", 1, F::IndividualRiders, true, true},
        {"chkFarInsulation", "Insulation", 1, F::IndividualRiders, true, true},
        {"chkFarLead", "Lead-Based Paint", 1, F::IndividualRiders, true, true},
        {"chkFarFlood", "Flood", 1, F::IndividualRiders, true, true},
        {"chkFarHousingOlder", "Housing for Older", 1, F::IndividualRiders, true, true},
        {"chkFarHoa", "HOA", 1, F::IndividualRiders, false, true},
        {"chkFarUnimproved", "Unimproved", 1, F::IndividualRiders, true, true},
        {"chkFarInterest", "Interest on Escrow", 1, F::IndividualRiders, true, true},
        {"chkFarBackUp", "Back-Up", 1, F::IndividualRiders, true, true},
        {"chkFarBrokerInterest", "Broker Personal Interest", 1, F::IndividualRiders, true, true},
        {"chkFarRentals", "Rentals", 1, F::IndividualRiders, true, true},
        {"chkFarBuyerSale", "Buyer's Sale", 1, F::IndividualRiders, true, true},
        {"chkFarRezoning", "Rezoning", 1, F::IndividualRiders, true, true},
        {"chkFarAssignment", "Assignment", 1, F::IndividualRiders, true, true},
        {"chkFarPropertyDisclosure", "Property Disclosure", 1, F::IndividualRiders, true, true},
        {"chkFarAddlTerms", "Add'l Terms", 1, F::IndividualRiders, true, true},
        {"chkInsul", "Insulation", 1, F::IndividualRiders, false, false},
        {"chkFarResPicFill", "chkFarResPicFill", 1, F::IndividualRiders, false, true},
        {"chkRelease", "Release/Cancellation of Contract", 1, F::Miscellaneous, true, true},
        {"chkFhaInspect", "FHA Home Inspection Notice", 1, F::Miscellaneous, true, true},
    };
    return boxes;
}

// Differs from the box table in more than order: chkFront and chkInsul have no place here.
// chkFarHoa comes before the other individual riders, and chkWorkingFileInforms, first in the
// table, stands last.
const QStringList& printOrder() {
    static const QStringList order = {
        "chkResMain2", "chkResMain3", "chkResMain4", "chkResMain5", "chkResMain6", "chkResMain1L", "chkResMain2L",
        "chkResMain3L", "chkResMain4L", "chkFara5Page1", "chkFara5Page2", "chkFara5Page3", "chkFara5Page4",
        "chkFara5Page5", "chkFara5Page6", "chkFara5Page7", "chkFara5Page8", "chkFara5Page1L", "chkFara5Page2L",
        "chkFara5Page3L", "chkFara5Page4L", "chkFarHoa", "chkFarSellerFinancing", "chkFarMortgageAssumption",
        "chkFarFha", "chkFarVA", "chkFarNewMortgage", "chkFarAsIs", "chkFarSelfInspect", "chkFarInsulation",
        "chkFarLead", "chkFarFlood", "chkFarHousingOlder", "chkFarUnimproved", "chkFarInterest", "chkFarBackUp",
        "chkFarBrokerInterest", "chkFarRentals", "chkFarBuyerSale", "chkFarRezoning", "chkFarAssignment",
        "chkFarPropertyDisclosure", "chkFarAddlTerms", "chkRelease", "chkFhaInspect", "chkFarResPicFill",
        "chkWorkingFileInforms"};
    return order;
}

// Contains chkFront, which printOrder leaves out, so neither list can be derived from the other by
// paper size alone.
const QStringList& letterMainPages() {
    static const QStringList pages = {"chkFront", "chkResMain2", "chkResMain3",
                                      "chkResMain4", "chkResMain5", "chkResMain6"};
    return pages;
}

const QStringList& legalMainPages() {
    static const QStringList pages = {"chkResMain1L", "chkResMain2L", "chkResMain3L", "chkResMain4L"};
    return pages;
}

// These four are the only rider page boxes with visible false in the box table, so the two places
// have to be changed together.
const QStringList& legalRiderPages() {
    static const QStringList pages = {"chkFara5Page1L", "chkFara5Page2L", "chkFara5Page3L", "chkFara5Page4L"};
    return pages;
}

// Looks the tab index up in a table of inclusive ranges. From 66 on, a row names the individual
// rider, then the letter page and the legal page that carry it: 85 falls in 84 to 87 and gives
// chkFarFha, chkFara5Page3 and chkFara5Page2L. The first two rows hold pairs instead: 20 gives
// chkFara5Page1 and chkFara5Page1L, 40 gives chkFara5Page1L and chkFarHoa.
QStringList boldBoxes(int tabIndex) {
    struct Row {
        int from;
        int to;
        QStringList boxes;
    };
    static const std::vector<Row> rows = {
        {8, 30, {"chkFara5Page1", "chkFara5Page1L"}},
        {31, 65, {"chkFara5Page1L", "chkFarHoa"}},
        {66, 70, {"chkFarSellerFinancing", "chkFara5Page3", "chkFara5Page2L"}},
        {71, 83, {"chkFarMortgageAssumption", "chkFara5Page3", "chkFara5Page2L"}},
        {84, 87, {"chkFarFha", "chkFara5Page3", "chkFara5Page2L"}},
        {88, 89, {"chkFarVA", "chkFara5Page4", "chkFara5Page2L"}},
        {90, 94, {"chkFarNewMortgage", "chkFara5Page4", "chkFara5Page2L"}},
        {95, 97, {"chkFarAsIs", "chkFara5Page5", "chkFara5Page3L"}},
        {98, 98, {"chkFarSelfInspect", "chkFara5Page5", "chkFara5Page3L"}},
        {99, 117, {"chkFarInsulation", "chkFara5Page5", "chkFara5Page3L"}},
        {118, 119, {"chkFarLead", "chkFara5Page6", "chkFara5Page3L"}},
        {120, 121, {"chkFarFlood", "chkFara5Page6", "chkFara5Page3L"}},
        {122, 123, {"chkFarHousingOlder", "chkFara5Page6", "chkFara5Page3L"}},
        {124, 124, {"chkFarUnimproved", "chkFara5Page7", "chkFara5Page4L"}},
        {125, 126, {"chkFarInterest", "chkFara5Page7", "chkFara5Page4L"}},
        {127, 130, {"chkFarBackUp", "chkFara5Page7", "chkFara5Page4L"}},
        {131, 132, {"chkFarBrokerInterest", "chkFara5Page7", "chkFara5Page4L"}},
        {133, 141, {"chkFarRentals", "chkFara5Page7", "chkFara5Page4L"}},
        {142, 143, {"chkFarBuyerSale", "chkFara5Page7", "chkFara5Page4L"}},
        {144, 146, {"chkFarRezoning", "chkFara5Page8", "chkFara5Page4L"}},
        {147, 149, {"chkFarAssignment", "chkFara5Page8", "chkFara5Page4L"}},
        {150, 150, {"chkFarPropertyDisclosure", "chkFara5Page8", "chkFara5Page4L"}},
        {152, 152, {"chkFarAddlTerms", "chkFara5Page8", "chkFara5Page4L"}},
    };
    // The ranges do not overlap, so the first match is the only one; a new range overlapping an
    // earlier row would lose the shared indexes to it.
    for (const Row& r : rows)
        if (tabIndex >= r.from && tabIndex <= r.to) return r.boxes;
    // Reached below 8, above 152 and for 151, which lies between two rows.
    return {};
}

QStringList riderSlots() {
    QStringList slotBoxes;
    // The position in the list is the slot number less 1, and the ticks passed to riderNumbers
    // must follow the same order: chkFara5Page3 is index 2.
    for (int slot = 1; slot <= 8; ++slot) slotBoxes << QStringLiteral("chkFara5Page%1").arg(slot);
    return slotBoxes;
}

// Gives one entry for each tick, in the same order. For ticks on, off, on with page numbers on,
// the addendum number "B" gives page and addendum 1/B, empty, 2/B; without an addendum number the
// result is 1/1, empty, 1/2. An empty tick list gives an empty result.
std::vector<SlotNumbers> riderNumbers(const std::vector<bool>& ticked, bool pageNumbers, const QString& addendumNo) {
    std::vector<SlotNumbers> numbers;
    int counter = 0;
    for (const bool slotTicked : ticked) {
        if (!pageNumbers || !slotTicked) {
            // An empty entry is still added, so that an index in the result keeps meaning the same
            // slot.
            numbers.push_back({});
            continue;
        }
        // Counted only for ticked slots, so an unticked slot leaves no hole in the numbering.
        ++counter;
        if (!addendumNo.isEmpty())
            numbers.push_back({QString::number(counter), addendumNo});
        else
            numbers.push_back({QStringLiteral("1"), QString::number(counter)});
    }
    return numbers;
}

}  // namespace brindle::priorfar
