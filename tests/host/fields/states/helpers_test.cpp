// Form data helpers: user form names, the changed-form signal, mirroring.
#include "StatesFixtures.h"

#include "host/hub/FormSubs.h"
#include "host/data/Records.h"
#include "host/fields/FieldStates.h"
#include "platform/dispatch/CallByName.h"

namespace brindle::test {
namespace {

namespace fs = brindle::fieldstate;

class HelpersTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetHub();
    }
    FormSubs& hub = MyFormSubs();
};

// AllForms belongs to the shared hub, so the test swaps in its own collection and puts the old one
// back at the end. The checks are EXPECTs, which carry on after a failure; a failed ASSERT would
// return early and skip that step. A name in other letter case, or one that is not there, gives an
// empty string.
TEST_F(HelpersTest, GetUserFormNameMatchesTheExactName) {
    auto saved = hub.AllForms();
    auto forms = std::make_shared<Collection>();
    auto entry = std::make_shared<FormData>();
    entry->Name = "frmGroupA";
    entry->UserFormName = "Group A Disclosure";
    forms->Add(CollItem(entry), "frmGroupA");
    hub.setAllForms(forms);
    EXPECT_EQ(hub.GetUserFormName("frmGroupA"), "Group A Disclosure");
    EXPECT_EQ(hub.GetUserFormName("frmgroupa"), "");
    EXPECT_EQ(callByName(&hub, u"GetUserFormName", {QStringLiteral("nothing")}).value.toString(), "");
    hub.setAllForms(saved);
}

TEST_F(HelpersTest, FormChangedEventEmptiesPreProcessedForms) {
    hub.FormChangedEvent();
    EXPECT_TRUE(hub.PreProcessedForms()->IsEmpty());
    hub.PreProcessedForms()->Add(CollItem(QStringLiteral("frmA")), "frmA");
    // An ASSERT, because the checks below would say nothing about the event if the call by name
    // had not gone through.
    ASSERT_TRUE(callByName(&hub, u"FormChangedEvent").done());
    EXPECT_TRUE(hub.PreProcessedForms()->IsEmpty());
    EXPECT_TRUE(hub.OpenStartUpForm().isEmpty());
}

// The twin takes the new text when the active field differs from OldVal and the twin still equals
// it. With Smith as OldVal, Jones in the active field replaces Smith in the twin but leaves Brown,
// and also smith, as they are.
TEST_F(HelpersTest, TransferIfSameValueMirrorsOnlyAnUnchangedTwin) {
    struct Case {
        QString old, active, transfer, expected;
    } cases[] = {
        {"Smith", "Jones", "Smith", "Jones"},    // mirrored
        {"Smith", "Smith", "Brown", "Brown"},    // the edited field did not change
        {"Smith", "Jones", "Brown", "Brown"},    // the twin was edited apart
        {"Smith", "Jones", "smith", "smith"},    // compared exactly
    };
    TestForm form;
    QWidget* active = place("ztText", &form, "txtBuyer");
    QWidget* twin = place("TextBox", &form, "txtBuyer2");
    for (const Case& c : cases) {
        hub.setOldVal(c.old);
        fs::setText(active, c.active);
        fs::setText(twin, c.transfer);
        hub.TransferIfSameValue(active, twin);
        EXPECT_EQ(fs::text(twin), c.expected) << c.transfer.toStdString();
    }
}

}  // namespace
}  // namespace brindle::test
