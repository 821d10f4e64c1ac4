// The stored value of any form's field (MyValueAfterPreProcess) and the list
// of forms used that the print object builds from the transaction data.
#include "host/hub/FormSubs.h"
#include "host/fields/QuillonMod.h"
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "host/print/clsPrint.h"
#include "platform/dispatch/CallByName.h"
#include "support/TestEnv.h"

using namespace brindle;

namespace {

class ValueLookup : public test::UiTest {
protected:
    void add(const QString& type, const QString& name, const QString& index, const QString& value) {
        auto item = std::make_shared<DataItem>();
        item->DataType = type;
        item->DataName = name;
        item->DataIndex = index;
        item->DataValue = value;
        hub.DataCol()->Add(item, EntryKey(*item));
    }
    QStringList formsUsed() const {
        QStringList out;
        for (const Collection::Entry& e : *hub.MyValueFormsUsed()) out << e.item.text();
        return out;
    }
    FormSubs hub;
};

TEST_F(ValueLookup, AFlagPassedTrueReportsWhetherTheValueWasFoundWithoutABox) {
    add("formname", "Hud-1 Settlement Statement,", VersionLiteral(), "frmHud1B");
    add("frmHud1B", "ztTextRight", "25", "150,000.00");
    add("frmHud1B", "ztTextRight", "26", ".00");

    bool notFound = true;
    EXPECT_EQ(hub.MyValueAfterPreProcess("ztTextRight25", "frmHud1B", notFound), "150,000.00");
    EXPECT_FALSE(notFound);

    notFound = true;
    EXPECT_EQ(hub.MyValueAfterPreProcess("ztTextRight26", "frmHud1B", notFound), "");
    EXPECT_FALSE(notFound);  // found, and ".00" reads as nothing

    notFound = true;
    EXPECT_EQ(hub.MyValueAfterPreProcess("ztTextRight99", "frmHud1B", notFound), "");
    EXPECT_TRUE(notFound);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());

    // A caller that passes no flag is told of the missing value.
    EXPECT_EQ(hub.MyValueAfterPreProcess("ztTextRight99", "frmHud1B"), "");
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "MVAPP Error");
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "Value not found : frmHud1B ztTextRight99");
}

TEST_F(ValueLookup, ACommonFieldIsFoundOnAnotherFormUsed) {
    add("frmContract", "txtCOMLegal", "", "Lot 7, Block B");
    QuillonMod::AddUnique(*hub.MyValueFormsUsed(), "frmContract");
    bool notFound = true;
    EXPECT_EQ(hub.MyValueAfterPreProcess("txtCOMLegal", "frmRider", notFound), "Lot 7, Block B");
    EXPECT_FALSE(notFound);
    // A plain field is looked for under its common name on the others.
    notFound = true;
    EXPECT_EQ(hub.MyValueAfterPreProcess("txtLegal", "frmRider", notFound), "Lot 7, Block B");
    // Off the forms-used list, the scan of every form's records finds it.
    hub.MyValueFormsUsed()->Clear();
    notFound = true;
    EXPECT_EQ(hub.MyValueAfterPreProcess("txtCOMLegal", "frmRider", notFound), "Lot 7, Block B");
    EXPECT_FALSE(notFound);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(ValueLookup, TheFormsUsedAreTheFormNameRecordsEachOnce) {
    add("formname", "A", VersionLiteral(), "frmHud1");
    add("FORMNAME", "B", VersionLiteral(), "frmFarBarMain8PF");
    add("frmHud1", "ztText", "0", "FORMNAME");
    add("FormName", "C", VersionLiteral() + "x", "frmHud1");
    QuillonMod::AddUnique(*hub.MyValueFormsUsed(), "frmStale");

    clsPrint* print = hub.PrintSubs();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(hub.PrintSubs(), print);
    EXPECT_EQ(objectOf(getRequired(&hub, u"printsubs")), print);
    callRequired(print, u"InitilizeFormsUsed");
    EXPECT_EQ(formsUsed(), QStringList({"frmHud1", "frmFarBarMain8PF"}));

    hub.DataCol()->Clear();
    print->InitilizeFormsUsed();
    ASSERT_NE(hub.MyValueFormsUsed(), nullptr);  // an empty list, not a missing one
    EXPECT_TRUE(formsUsed().isEmpty());
}

}  // namespace
