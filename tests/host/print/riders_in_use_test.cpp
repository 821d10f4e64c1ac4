// Which riders are in use, from the riders' form's values: the FAR/BAR-5
// window's underlines and the FAR/BAR-6 window's bold captions, with the
// page numbers of the comprehensive rider.
#include "host/hub/FormSubs.h"
#include "host/print/RidersInUse.h"

#include <QMap>
#include <gtest/gtest.h>
#include <stdexcept>

namespace brindle {
namespace {

using Values = QMap<QString, QString>;

// Turns a map into the reader the marks functions ask for. The map is copied into the function,
// which therefore outlives the argument, and a name not in the map reads as an empty string, like
// a field left blank.
riders::FieldValue from(const Values& values) {
    return [values](const QString& name) { return values.value(name); };
}

// Copies the page numbers, in page order, into a list that can be compared with the expected one
// and printed when they differ.
QStringList numbers(const riders::RiderMarks& marks) {
    QStringList out;
    for (const QString& n : marks.pageNumbers) out << n;
    return out;
}

// Keeps only the boxes marked true; a key may also be present with false, which means not in use.
QStringList inUse(const riders::RiderMarks& marks) {
    QStringList out;
    for (auto it = marks.inUse.cbegin(); it != marks.inUse.cend(); ++it)
        if (it.value()) out << it.key();
    // Sorted so that the map's own order plays no part. The expected lists have to be written in
    // sorted order too.
    out.sort();
    return out;
}

// One row for either window's test. The values are the fields that are filled in, and the numbers
// hold an entry for each of the seven rider pages, empty where the page is not in use.
struct MarksCase {
    const char* what;
    Values values;
    QStringList inUse;
    QStringList numbers;
};

TEST(FarBar5Marks, PagesInUseAreUnderlinedAndNumberedInOrder) {
    // Numbers go only to the pages in use, counted from 1: pages 3 and 7 alone become 1 and 2. The
    // front and back boxes are marked even when nothing is entered.
    const MarksCase cases[] = {
        {"nothing entered", {}, {"chkBack", "chkFront"}, {"", "", "", "", "", "", ""}},
        {"only the as-is days",
         {{"txtAsIsDays", "10"}},
         {"chkAsIs", "chkBack", "chkFront", "chkRider4"},
         {"", "", "", "1", "", "", ""}},
        {"condominium and VA/FHA",
         {{"txtCondoApproveDays", "20"}, {"txtAppraisalRepairs", "500"}},
         {"chkBack", "chkFront", "chkRider1", "chkRider2", "chkRider3"},
         {"1", "2", "3", "", "", "", ""}},
        {"rider pages 3 and 7 only",
         {{"chkVaFha1", "1"}, {"txtKickDeposit", "1000"}},
         {"chkBack", "chkFront", "chkRider3", "chkRider7"},
         {"", "", "1", "", "", "", "2"}},
        {"the association's name marks the HOA rider and page 4",
         {{"txtHoaName", "Palm Shores"}},
         {"chkBack", "chkFront", "chkHoa", "chkRider4"},
         {"", "", "", "1", "", "", ""}},
        // A check box is read for its leading number: " 1" and "1x" are 1,
        // "0", "x" and ".00" are not.
        {"check box with a blank before its 1",
         {{"chkCCLWaiver", " 1"}},
         {"chkBack", "chkCccl", "chkFront", "chkRider5"},
         {"", "", "", "", "1", "", ""}},
        {"check box stored as 0", {{"chkCCLWaiver", "0"}}, {"chkBack", "chkFront"}, {"", "", "", "", "", "", ""}},
        {"check box stored as x", {{"chkCCLWaiver", "x"}}, {"chkBack", "chkFront"}, {"", "", "", "", "", "", ""}},
        {"insulation alone",
         {{"txtInteriorType", "fibreglass"}},
         {"chkBack", "chkFront", "chkInsul", "chkRider5"},
         {"", "", "", "", "1", "", ""}},
    };
    for (const MarksCase& c : cases) {
        // The marks depend on nothing but the values read, so each case is complete in itself and
        // the rows can stand in any order.
        const riders::RiderMarks marks = riders::farBar5Marks(from(c.values));
        EXPECT_EQ(inUse(marks), c.inUse) << c.what;
        EXPECT_EQ(numbers(marks), c.numbers) << c.what;
        // Firpta, the prior title policy and the notices are never marked.
        for (const char* never : {"chkFirpta", "chkSF", "chkSingle"})
            EXPECT_FALSE(marks.inUse.contains(never)) << c.what;
    }
}

TEST(FarBar6Marks, RidersInUseAreBoldAndTheirPagesNumbered) {
    // Here nothing is marked until a field asks for it. Pages 1, 2, 5 and 7 in use are numbered 1
    // to 4. A rider can also be marked without its page: an assessment box alone marks chkHoa,
    // while the association's name marks page 4 as well.
    const MarksCase cases[] = {
        {"nothing entered", {}, {}, {"", "", "", "", "", "", ""}},
        {"only VA/FHA", {{"chkVaFha0", "1"}}, {"chkRider3", "chkVaFha"}, {"", "", "1", "", "", "", ""}},
        {"condominium, page 5 and page 7",
         {{"txtCurrentMaint", "300"}, {"chkCCLSeller", "1"}, {"txtPostRent", "900"}},
         {"chkCccl", "chkCondo", "chkPostOccup", "chkRider1", "chkRider2", "chkRider5", "chkRider7"},
         {"1", "2", "", "", "3", "", "4"}},
        {"only the FIRPTA reminder",
         {{"chkReminder0", "1"}},
         {"chkFirpta", "chkRider4"},
         {"", "", "", "1", "", "", ""}},
        {"only the association's name",
         {{"txtHoaName", "Palm Shores"}},
         {"chkHoa", "chkRider4"},
         {"", "", "", "1", "", "", ""}},
        {"only an HOA assessment box", {{"chkHoaAssessments0", "1"}}, {"chkHoa"}, {"", "", "", "", "", "", ""}},
        // An amount stored as .00 reads empty; a box is ticked only by a
        // trimmed "1": " 1 " ticks, "1x" and "01" do not.
        {"an empty amount", {{"txtKickDeposit", ""}}, {}, {"", "", "", "", "", "", ""}},
        {"a blank-padded 1", {{"chkReminder1", " 1 "}}, {"chkEvidenceOfTitle"}, {"", "", "", "", "", "", ""}},
        {"1 with a letter", {{"chkReminder1", "1x"}}, {}, {"", "", "", "", "", "", ""}},
        {"back-up year alone", {{"txtBackUpYear", "2026"}}, {"chkBackUp", "chkRider7"}, {"", "", "", "", "", "", "1"}},
        {"attorney approvals and rezoning",
         {{"txtBuyerApprovalDate", "01/02/2027"}, {"txtZoningCategory", "RS-4"}},
         {"chkBuyerAtty", "chkRezoning", "chkRider6"},
         {"", "", "", "", "", "1", ""}},
    };
    for (const MarksCase& c : cases) {
        const riders::RiderMarks marks = riders::farBar6Marks(from(c.values));
        // The map has the same 29 keys whatever was entered, with the boxes not in use held as
        // false. A rider added to this window's marks changes the count.
        EXPECT_EQ(marks.inUse.size(), 29) << c.what;
        EXPECT_EQ(inUse(marks), c.inUse) << c.what;
        EXPECT_EQ(numbers(marks), c.numbers) << c.what;
        // The main contract, the addenda and the hidden duplicate are no
        // business of the marks.
        for (const char* never : {"chkFront", "chkFarBarAddendum", "chkInsul"})
            EXPECT_FALSE(marks.inUse.contains(never));
    }
}

TEST(ShowUseNowOn, IsOffAgainWhenReadingFails) {
    // Made outside the try block, so that it outlives the guard and its flag can still be read
    // afterwards.
    FormSubs hub;
    try {
        // The guard needs a name: an unnamed one would be destroyed at the end of this statement,
        // and the flag would be off again before the reading began.
        const riders::ShowUseNowOn reading(hub);
        EXPECT_TRUE(hub.ShowUseNow());
        // The reader throws at the first field asked for. The exception leaves the block and
        // destroys the guard on the way, which switches the flag off. The return type is spelt out
        // because a body that only throws would give void.
        riders::farBar6Marks([](const QString&) -> QString { throw std::runtime_error("unreadable field"); });
    } catch (const std::runtime_error&) {
    }
    // Checked after the handler, when the guard is gone; a flag left on here would stay on for
    // whatever uses the hub next.
    EXPECT_FALSE(hub.ShowUseNow());
}

}  // namespace
}  // namespace brindle
