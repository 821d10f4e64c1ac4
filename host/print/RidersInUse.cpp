/*
 * Decides from field values which rider boxes are in use, and numbers the seven rider pages
 * consecutively, passing over those not in use. Both mark functions start with their boxes in use
 * and unmark those whose group of fields is empty. They walk the pages in rising order, because
 * each number depends on how many earlier pages stayed. Most field groups serve both functions, so
 * changing a shared group changes the marks of both windows.
 */
#include "host/print/RidersInUse.h"

#include "host/hub/FormSubs.h"
#include "platform/core/VbConv.h"

#include <QStringList>
#include <initializer_list>

namespace brindle::riders {
namespace {

using RiderFields = QStringList;

// FAR/BAR-5 groups.
const RiderFields kCondo5 = {"chkCondoApprovalRequired0",
                        "chkCondoApprovalRequired1",
                        "txtCondoApproveDays",
                        "txtCondoApplyDays",
                        "chkCondoAssocRight0",
                        "chkCondoAssocRight1",
                        "txtAssocRightDocsDays",
                        "chkCondoRight0",
                        "chkCondoRight1",
                        "txtCurrentMaint",
                        "txtPendingAss",
                        "txtPendingAssDescription",
                        "chkParking",
                        "txtParking",
                        "chkGarage",
                        "txtGarage",
                        "chkOtherAmenity",
                        "txtOtherAmenity",
                        "chkCondoDisclosure0",
                        "chkCondoDisclosure1",
                        "chkCondoRequest0",
                        "chkCondoRequest1",
                        "chkCondoReceipt",
                        "txtCondoDay",
                        "txtCondoMonth",
                        "txtCondoYear"};
const RiderFields kVaFha = {"txtAppraisalRepairs", "chkVaFha0", "chkVaFha1"};
// Page 4 is decided by the as-is days and the HOA fields together, so this list repeats kAsIs and
// kHoa5; a field added to either needs adding here too, or its box could be in use without the
// page.
const RiderFields kRider4Of5 = {"txtAsIsDays",  "txtHoaName",    "chkRecLease0", "chkRecLease1",
                           "txtRecAmount", "chkCovenants0", "chkCovenants1"};
const RiderFields kLead = {"chkLeadKnowledge0",          "chkLeadKnowledge1",       "chkLeadReportsProvided0",
                      "txtRiskDocuments",           "chkLeadReportsProvided1", "chkReceivedRiskOpportunity0",
                      "chkReceivedRiskOpportunity1"};
const RiderFields kAsIs = {"txtAsIsDays"};
const RiderFields kCccl = {"chkCCLWaiver", "chkCCLRequests", "chkCCLSeller"};
const RiderFields kInsulation = {"txtInteriorType",   "txtInteriorThick",   "txtInteriorMan",  "txtFlatType",
                            "txtFlatThick",      "txtFlatMan",         "txtSlopedType",   "txtSlopedThick",
                            "txtSlopedMan",      "txtCommonType",      "txtCommonThick",  "txtCommonMan",
                            "txtExteriorType",   "txtExteriorThick",   "txtExteriorMan",  "txtOtherInsul",
                            "txtOtherInsulType", "txtOtherInsulThick", "txtOtherInsulMan"};
const RiderFields kHoa5 = {"txtHoaName", "chkRecLease0", "chkRecLease1", "txtRecAmount", "chkCovenants0", "chkCovenants1"};
const RiderFields kRider6 = {"txtSFTitleDays",    "txtInsuranceDays",     "txtBuyerApprovalDate", "txtSellerApprovalDate",
                        "txtZoningCategory", "chkZoningJurisd0",     "chkZoningJurisd1",     "txtZoningDate",
                        "txtZoningYear",     "txtZoningHearingDays", "txtZoningCloseDays"};
const RiderFields kBuyerSale = {"txtBuyersExistingProperty", "txtBuyersSaleCloseDate", "chkIsUnderContract0",
                           "chkIsUnderContract1"};
const RiderFields kKickBackUp = {"txtKickDeposit", "txtBackUpDate", "txtBackUpYear"};
const RiderFields kSellerFinancing = {"chkFirstSecond0",  "chkFirstSecond1", "txtPmmRate",          "chkPmmPeriod0",
                                 "chkPmmPeriod1",    "chkPmmPeriod2",   "txtPmmPaymentAmount", "txtPmmFirstPaymentDue",
                                 "chkBalloon0",      "chkBalloon1",     "txtBalloonPeriods",   "chkBalloonPeriod0",
                                 "chkBalloonPeriod1"};
const RiderFields kPreOccupancy = {"txtPreLeaseDays",       "chkPreLeaseExpense0", "chkPreLeaseExpense1",
                              "txtPossessionDayMonth", "txtPossessionYear",   "txtPreRent"};
const RiderFields kPostOccupancy = {"txtPostDueDays", "chkPostLeaseExpense0", "chkPostLeaseExpense1", "txtRemainDays",
                               "txtPostRent"};
const RiderFields kExistingTenant = {"chkWrittenLease0", "chkWrittenLease1", "txtGrossRents", "txtSecurity",
                                "txtAdvanceRent"};
// FAR/BAR-6 groups that differ.
const RiderFields kRider4Of6 = {"txtAsIsDays",  "txtHoaName",    "chkRecLease0",  "chkRecLease1",
                           "txtRecAmount", "chkCovenants0", "chkCovenants1", "chkReminder0"};
const RiderFields kAssumption = {"chkAssumeLoanType0", "chkAssumeLoanType1", "txtAssumedLoanRate",
                            "txtAssumedLoanRateIncrease", "txtAssumedCharges"};
const RiderFields kHoa6 = {"txtHoaName",
                      "chkRecLease0",
                      "chkRecLease1",
                      "txtRecAmount",
                      "chkCovenants0",
                      "chkCovenants1",
                      "chkHoaMembershipRequired0",
                      "chkHoaMembershipRequired1",
                      "chkHoaAssessments0",
                      "chkHoaAssessments1",
                      "chkHoaCitySpecialAssessments0",
                      "chkHoaCitySpecialAssessments1"};
// These seven zoning fields also stand in kRider6, so a rezoning in use keeps page 6 in use.
const RiderFields kRezoning = {"txtZoningCategory", "chkZoningJurisd0",     "chkZoningJurisd1",  "txtZoningDate",
                          "txtZoningYear",     "txtZoningHearingDays", "txtZoningCloseDays"};

RiderFields ridersJoined(std::initializer_list<const RiderFields*> parts) {
    RiderFields out;
    for (const RiderFields* p : parts) out << *p;
    return out;
}

// Tests a group's fields in order; the first field in use decides.
class RiderGroupTest {
public:
    RiderGroupTest(const FieldValue& value, bool leadingNumber) : m_value(value), m_leadingNumber(leadingNumber) {}

    // The prefix picks the rule, and its case counts. A field without "chk" in front is in use
    // with any text at all, even a single blank.
    bool field(const QString& name) const {
        const QString v = m_value(name);
        if (!name.startsWith(QLatin1String("chk"))) return !v.isEmpty();
        // Val reads the leading number, so "1.0" and "1 yes" count here, while the exact
        // comparison below takes neither; " 1 " passes both.
        if (m_leadingNumber) return vb::Val(v) == 1.0;
        return v.trimmed() == QLatin1String("1");
    }
    // Stops at the first field in use, so later fields may not be looked up; an empty list gives
    // false.
    bool any(const RiderFields& fields) const {
        for (const QString& f : fields)
            if (field(f)) return true;
        return false;
    }

private:
    // A reference, not a copy: the caller's function must outlive this object, as it does in both
    // mark functions, where the test is a local.
    const FieldValue& m_value;
    bool m_leadingNumber;
};

// The page counter of the rider pages: a page not in use takes its number
// back.
class RiderPageCounter {
public:
    explicit RiderPageCounter(RiderMarks& marks) : m_marks(marks) {}
    // The number the next page would take. It starts at 3 because pages 1 and 2 carry the fixed
    // numbers "1" and "2".
    int n = 3;
    // The page must be 1 to 7, as it indexes the array of seven at page - 1. Writing a number
    // leaves n alone; the caller moves it on.
    void set(int page) { m_marks.pageNumbers[static_cast<std::size_t>(page - 1)] = QString::number(n); }
    void clear(int page) { m_marks.pageNumbers[static_cast<std::size_t>(page - 1)].clear(); }

private:
    RiderMarks& m_marks;
};

}  // namespace

// Each page first gets the current number, then loses it when its group is empty. Taking 1 off n
// there cancels the 1 added before the next page, so the numbers stay consecutive. With only
// txtAsIsDays filled, the empty condo group brings n to 1, page 3 takes "1" and gives it back,
// page 4 takes "1" and keeps it, and pages 5 to 7 each take "2" and lose it.
RiderMarks farBar5Marks(const FieldValue& value) {
    const RiderGroupTest group(value, true);
    RiderMarks marks;
    // chkFront and chkBack are never unmarked below, so they always come out in use.
    for (const char* box : {"chkFront", "chkBack", "chkRider1", "chkRider2", "chkRider3", "chkRider4", "chkRider5",
                            "chkRider6", "chkRider7", "chkAsIs", "chkHoa", "chkLead", "chkInsul", "chkCccl"})
        marks.inUse.insert(QLatin1String(box), true);
    marks.pageNumbers[0] = QStringLiteral("1");
    marks.pageNumbers[1] = QStringLiteral("2");
    RiderPageCounter page(marks);
    auto unmark = [&](std::initializer_list<const char*> boxes) {
        // Assigning through QMap's operator[] adds a missing name, so a box name given here must
        // match the starting list exactly.
        for (const char* b : boxes) marks.inUse[QLatin1String(b)] = false;
    };
    if (!group.any(kCondo5)) {
        unmark({"chkRider2", "chkRider1"});
        page.clear(1);
        page.clear(2);
        page.n -= 2;
    }
    page.set(3);
    if (!group.any(kVaFha)) {
        unmark({"chkRider3"});
        page.clear(3);
        page.n -= 1;
    }
    page.n += 1;
    page.set(4);
    if (!group.any(kRider4Of5)) {
        unmark({"chkRider4"});
        page.clear(4);
        page.n -= 1;
    }
    page.n += 1;
    page.set(5);
    if (!group.any(kLead)) unmark({"chkLead"});
    if (!group.any(kAsIs)) unmark({"chkAsIs"});
    if (!group.any(kCccl)) unmark({"chkCccl"});
    if (!group.any(kInsulation)) unmark({"chkInsul"});
    if (!group.any(kHoa5)) unmark({"chkHoa"});
    // chkAsIs and chkHoa have no say in page 5: their fields belong to page 4's group, so either
    // can be in use while chkRider5 is not.
    if (!group.any(ridersJoined({&kLead, &kCccl, &kInsulation}))) {
        unmark({"chkRider5"});
        page.clear(5);
        page.n -= 1;
    }
    page.n += 1;
    page.set(6);
    if (!group.any(kRider6)) {
        unmark({"chkRider6"});
        page.clear(6);
        page.n -= 1;
    }
    page.n += 1;
    page.set(7);
    // Page 7 is the last, so an empty group only clears its number; n is not needed again.
    if (!group.any(ridersJoined(
            {&kBuyerSale, &kKickBackUp, &kSellerFinancing, &kPreOccupancy, &kPostOccupancy, &kExistingTenant}))) {
        unmark({"chkRider7"});
        page.clear(7);
    }
    return marks;
}

// Numbers the pages as farBar5Marks does, but reads "chk" values by the exact "1" test and marks
// many more single boxes. Only the page groups move the counter; the single boxes leave it alone.
RiderMarks farBar6Marks(const FieldValue& value) {
    const RiderGroupTest group(value, false);
    RiderMarks marks;
    for (const char* box :
         {"chkRider1",          "chkRider2",          "chkRider3",    "chkRider4",     "chkRider5",
          "chkRider6",          "chkRider7",          "chkAsIs",      "chkHoa",        "chkLead",
          "chkAssumption",      "chkInsulation",      "chkCondo",     "chkCccl",       "chkRightToInspect",
          "chkEvidenceOfTitle", "chkSoFla",           "chkBuyerAtty", "chkSellerAtty", "chkRezoning",
          "chkKickout",         "chkSellerFinancing", "chkPreOccup",  "chkPostOccup",  "chkBackUp",
          "chkExistingTenant",  "chkVaFha",           "chkBuyerSale", "chkFirpta"})
        marks.inUse.insert(QLatin1String(box), true);
    // Can only turn a box off: true leaves the mark as it stands. Passing false unmarks outright,
    // as the page blocks below do.
    auto keepIf = [&](const char* box, bool inUse) {
        if (!inUse) marks.inUse[QLatin1String(box)] = false;
    };
    marks.pageNumbers[0] = QStringLiteral("1");
    marks.pageNumbers[1] = QStringLiteral("2");
    RiderPageCounter page(marks);
    if (!group.any(kCondo5)) {
        keepIf("chkRider2", false);
        keepIf("chkRider1", false);
        keepIf("chkCondo", false);
        page.clear(1);
        page.clear(2);
        page.n -= 2;
    }
    page.set(3);
    if (!group.any(kVaFha)) {
        keepIf("chkRider3", false);
        keepIf("chkVaFha", false);
        page.clear(3);
        page.n -= 1;
    }
    page.n += 1;
    page.set(4);
    if (!group.any(kRider4Of6)) {
        keepIf("chkRider4", false);
        page.clear(4);
        page.n -= 1;
    }
    // chkReminder0 is also in kRider4Of6, so chkFirpta is never in use without page 4.
    keepIf("chkFirpta", group.field(QStringLiteral("chkReminder0")));
    page.n += 1;
    page.set(5);
    keepIf("chkLead", group.any(kLead));
    keepIf("chkAssumption", group.any(kAssumption));
    keepIf("chkAsIs", group.field(QStringLiteral("txtAsIsDays")));
    keepIf("chkCccl", group.any(kCccl));
    keepIf("chkInsulation", group.any(kInsulation));
    keepIf("chkHoa", group.any(kHoa6));
    if (!group.any(ridersJoined({&kLead, &kCccl, &kInsulation}))) {
        keepIf("chkRider5", false);
        page.clear(5);
        page.n -= 1;
    }
    page.n += 1;
    page.set(6);
    if (!group.any(kRider6)) {
        keepIf("chkRider6", false);
        page.clear(6);
        page.n -= 1;
    }
    page.n += 1;
    page.set(7);
    // chkReminder1, chkReminder2 and txtInspectDays are in no page's group, so the three boxes
    // they decide can be in use while no rider page has a number.
    keepIf("chkEvidenceOfTitle", group.field(QStringLiteral("chkReminder1")));
    keepIf("chkSoFla", group.field(QStringLiteral("chkReminder2")));
    keepIf("chkRightToInspect", group.field(QStringLiteral("txtInspectDays")));
    keepIf("chkBuyerAtty", group.field(QStringLiteral("txtBuyerApprovalDate")));
    keepIf("chkSellerAtty", group.field(QStringLiteral("txtSellerApprovalDate")));
    keepIf("chkRezoning", group.any(kRezoning));
    if (!group.any(ridersJoined(
            {&kBuyerSale, &kKickBackUp, &kSellerFinancing, &kPreOccupancy, &kPostOccupancy, &kExistingTenant}))) {
        keepIf("chkRider7", false);
        page.clear(7);
    }
    // The groups joined for page 7 are tested again for their own boxes, so value can be asked
    // more than once for a field and must answer alike each time.
    keepIf("chkBuyerSale", group.any(kBuyerSale));
    // kKickBackUp is split here: the deposit alone decides chkKickout and either back-up field
    // decides chkBackUp, while each of the three keeps page 7 in use.
    keepIf("chkKickout", group.field(QStringLiteral("txtKickDeposit")));
    keepIf("chkBackUp", group.field(QStringLiteral("txtBackUpDate")) || group.field(QStringLiteral("txtBackUpYear")));
    keepIf("chkSellerFinancing", group.any(kSellerFinancing));
    keepIf("chkPreOccup", group.any(kPreOccupancy));
    keepIf("chkPostOccup", group.any(kPostOccupancy));
    keepIf("chkExistingTenant", group.any(kExistingTenant));
    return marks;
}

ShowUseNowOn::ShowUseNowOn(FormSubs& hub) : m_hub(hub) { m_hub.setShowUseNow(true); }

// Sets the flag to false without restoring an earlier value, so two of these objects on one hub
// must not overlap: the first to end switches it off for both.
ShowUseNowOn::~ShowUseNowOn() { m_hub.setShowUseNow(false); }

}  // namespace brindle::riders
