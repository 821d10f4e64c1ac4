// The prior FAR residential screen's pages as data: the print order, the
// paper of each box, the riders a field's tab index marks and the rider
// page numbers.
#include "host/print/PriorFarPages.h"

#include <QSet>
#include <gtest/gtest.h>

namespace brindle::priorfar {
namespace {

TEST(PriorFarPages, EveryPageBoxPrintsOnceInAnOrderOfBoxesThatExist) {
    // Gathers every box name, to check the other lists against and to find the boxes that are
    // never printed.
    QSet<QString> names;
    for (const PageBox& b : pageBoxes()) {
        names << b.name;
        // Legal pages, and only they, end in "L" and take paper 5.
        EXPECT_EQ(b.paper, QString(b.name).endsWith('L') ? 5 : 1) << b.name;
    }
    // The first box of the table is the last one printed, so the print order cannot be taken from
    // the table's order.
    EXPECT_EQ(pageBoxes().front().name, QStringLiteral("chkWorkingFileInforms"));
    ASSERT_EQ(printOrder().size(), 47);
    EXPECT_EQ(printOrder().last(), "chkWorkingFileInforms");
    QSet<QString> printed;
    // A name must be known and not yet seen. With 47 distinct names printed and two left over
    // below, the table holds 49 different names.
    for (const QString& name : printOrder()) {
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
        EXPECT_FALSE(printed.contains(name)) << name.toStdString();
        printed << name;
    }
    // Main page 1 draws itself first; the parked insulation box is no page.
    EXPECT_EQ(names - printed, (QSet<QString>{"chkFront", "chkInsul"}));
    for (const QString& name : letterMainPages() + legalMainPages() + legalRiderPages())
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
}

TEST(PriorFarPages, AFieldsTabIndexTurnsItsRowsBoxesBold) {
    // A tab index can mark a rider's own box, a letter page and a legal page at once: 89 gives
    // chkFarVA, letter page 4 and legal page 2. The pairs 7 and 8, and 30 and 31, test the edges
    // of a range: at 31 letter page 1 has ended while legal page 1 goes on.
    const struct {
        int tab;
        QStringList bold;
    } cases[] = {
        {7, {}},
        {8, {"chkFara5Page1", "chkFara5Page1L"}},
        {30, {"chkFara5Page1", "chkFara5Page1L"}},
        {31, {"chkFara5Page1L", "chkFarHoa"}},
        {89, {"chkFarVA", "chkFara5Page4", "chkFara5Page2L"}},
        {95, {"chkFarAsIs", "chkFara5Page5", "chkFara5Page3L"}},
        {150, {"chkFarPropertyDisclosure", "chkFara5Page8", "chkFara5Page4L"}},
        {151, {}},
        {152, {"chkFarAddlTerms", "chkFara5Page8", "chkFara5Page4L"}},
        {153, {}},
        {-1, {}},
    };
    // The lists are compared in order, so the rider's own box, the letter page and the legal page
    // must come back in the order written above.
    for (const auto& c : cases) EXPECT_EQ(boldBoxes(c.tab), c.bold) << c.tab;
}

TEST(PriorFarPages, RiderSlotsAreTheOfferedRiderPagesOnEitherPaper) {
    // The order matters as well as the names, because riderNumbers works by position in the slots.
    EXPECT_EQ(riderSlots(), (QStringList{"chkFara5Page1", "chkFara5Page2", "chkFara5Page3", "chkFara5Page4",
                                         "chkFara5Page5", "chkFara5Page6", "chkFara5Page7", "chkFara5Page8"}));
    for (const QString& legal : legalRiderPages()) EXPECT_FALSE(riderSlots().contains(legal)) << legal.toStdString();
}

TEST(PriorFarPages, RiderPagesAreNumberedInSlotOrder) {
    // Ticks slots 1, 3 and 8, leaving gaps that must not use up a number.
    const std::vector<bool> slots138 = {true, false, true, false, false, false, false, true};
    using N = SlotNumbers;
    // A default SlotNumbers is what an unticked slot must hold.
    const N none;
    const struct {
        const char* what;
        std::vector<bool> ticked;
        bool pageNumbers;
        QString addendum;
        // One pair for each slot, page first and addendum second. With addendum "7" the page
        // counts 1, 2, 3 and the addendum stays 7; with none given the page stays 1 and the
        // addendum counts instead.
        std::vector<N> numbers;
    } cases[] = {
        {"pages of addendum 7", slots138, true, "7", {{"1", "7"}, none, {"2", "7"}, none, none, none, none, {"3", "7"}}},
        {"an addendum each", slots138, true, "", {{"1", "1"}, none, {"1", "2"}, none, none, none, none, {"1", "3"}}},
        {"numbers off", slots138, false, "7", std::vector<N>(8)},
        {"legal slots", {false, true, true, false}, true, "", {none, {"1", "1"}, {"1", "2"}, none}},
        {"nothing ticked", std::vector<bool>(8, false), true, "", std::vector<N>(8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The result is as long as the list of ticks, so four legal slots give four pairs and
        // eight letter slots give eight.
        EXPECT_EQ(riderNumbers(c.ticked, c.pageNumbers, c.addendum), c.numbers);
    }
}

}  // namespace
}  // namespace brindle::priorfar
