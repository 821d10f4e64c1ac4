// The hub's shared state: the properties with fixed readings, the folders,
// the collection test, and that form libraries find the members by name and
// through the typed contract.
#include "host/hub/FormSubs.h"
#include "host/hub/HostContract.h"
#include "host/data/Records.h"
#include "platform/dispatch/CallByName.h"
#include "support/TestEnv.h"

#include <QWidget>

using namespace brindle;

namespace {

// The setter is accepted but has no effect on the reading. False goes in once through the typed
// setter and once by name, the write by name even reports done, and both readings still give true.
// The lower-case and mixed-case spellings reach the same property.
TEST(HubState, BrokerFormsAlwaysReadsTrue) {
    FormSubs hub;
    EXPECT_TRUE(hub.BrokerForms());
    hub.setBrokerForms(false);
    EXPECT_TRUE(hub.BrokerForms());
    ASSERT_TRUE(letByName(&hub, u"brokerforms", false).done());
    EXPECT_EQ(getByName(&hub, u"BrokerForms").value, QVariant(true));
}

TEST(HubState, SuppressErrorMessagesIsFalseInDeveloperMode) {
    struct Case {
        bool developerMode;
        bool stored;
        bool expected;
    };
    // The expected value is stored and not developerMode. In the third row the stored value is
    // true, but developer mode hides it, so the reading is false.
    const Case cases[] = {
        {false, false, false},
        {false, true, true},
        {true, true, false},
        {true, false, false},
    };
    for (const Case& c : cases) {
        FormSubs hub;
        // The hub has no developer switch of its own here. Developer mode is IsExe being false, so
        // the table's flag goes in inverted.
        hub.setIsExe(!c.developerMode);
        hub.setSuppressErrorMessages(c.stored);
        EXPECT_EQ(hub.SuppressErrorMessages(), c.expected) << "developer " << c.developerMode << " stored " << c.stored;
    }
    // Leaving developer mode shows the stored value again.
    FormSubs hub;
    hub.setIsExe(false);
    hub.setSuppressErrorMessages(true);
    hub.setIsExe(true);
    EXPECT_TRUE(hub.SuppressErrorMessages());
}

TEST(HubState, OldValStartsAsTheUnsetMarker) {
    FormSubs hub;
    EXPECT_EQ(hub.OldVal(), QStringLiteral("this is a random string"));
    // Both texts start out equal, which lets a caller compare OldVal with OldValRandomString to
    // learn whether a value has been set. Changing the start text of just one of them would break
    // that test.
    EXPECT_EQ(hub.OldValRandomString(), QStringLiteral("this is a random string"));
    hub.setOldVal(QStringLiteral("123 Main St"));
    EXPECT_EQ(getByName(&hub, u"oldval").value.toString(), QStringLiteral("123 Main St"));
    // The marker cannot be overwritten.
    EXPECT_FALSE(letByName(&hub, u"OldValRandomString", QStringLiteral("x")).done());
    EXPECT_EQ(hub.OldValRandomString(), QStringLiteral("this is a random string"));
}

TEST(HubState, StartValuesAndFolders) {
    FormSubs hub;
    EXPECT_TRUE(hub.IsExe());
    EXPECT_TRUE(hub.TipStart());
    EXPECT_FALSE(hub.MyBackDoor());
    EXPECT_EQ(hub.pubActiveForm(), nullptr);
    // Neither folder ends with a slash, so a caller that appends a file name has to supply the
    // separator.
    EXPECT_EQ(hub.GetSystemDir(), QStringLiteral("/usr/bin"));
    EXPECT_EQ(hub.GetWindowsDir(), QStringLiteral("/usr"));
}

TEST(HubState, IsItInColMatchesKeysWithoutRegardToCase) {
    FormSubs hub;
    // Add takes the item first and the key second. The two are the same text here, while DataCol
    // below holds a shared DataItem under its key, so the lookup has to go by key and not by
    // content.
    hub.PreProcessedForms()->Add(CollItem(QStringLiteral("frmFarBarMain8PF")), QStringLiteral("frmFarBarMain8PF"));
    auto item = std::make_shared<DataItem>();
    hub.DataCol()->Add(CollItem(item), QStringLiteral("frmHud1txtL101"));

    EXPECT_TRUE(hub.IsItInCol(hub.PreProcessedForms(), QStringLiteral("FRMFARBARMAIN8PF")));
    EXPECT_TRUE(hub.IsItInCol(hub.DataCol(), QStringLiteral("frmhud1TXTl101")));
    EXPECT_FALSE(hub.IsItInCol(hub.DataCol(), QStringLiteral("frmHud1txtL102")));
    // An empty key and a null collection both answer false instead of raising, so callers may ask
    // without checking either first.
    EXPECT_FALSE(hub.IsItInCol(hub.DataCol(), QString()));
    EXPECT_FALSE(hub.IsItInCol(nullptr, QStringLiteral("frmHud1txtL101")));
}

TEST(HubState, CollectionsExistAndDataColReferenceIsDataCol) {
    FormSubs hub;
    for (const auto& col : {hub.DataCol(), hub.MyForms(), hub.DllObjects(), hub.MenuItemsNonMDI(),
                            hub.PreProcessedForms(), hub.ChangedForms(), hub.InForms(), hub.AllForms(),
                            hub.MenuItemsMDI(), hub.MyValueFormsUsed()}) {
        // The assertion must stay fatal, because the next line dereferences the pointer.
        ASSERT_NE(col, nullptr);
        EXPECT_TRUE(col->IsEmpty());
    }
    EXPECT_EQ(hub.DataColReference(), hub.DataCol());
    // The comparison is repeated after a replacement, since a reference that had kept the first
    // collection would still pass the check above.
    hub.setDataCol(std::make_shared<Collection>());
    EXPECT_EQ(hub.DataColReference(), hub.DataCol());
    // Making ChangedForms new gives an empty collection, never none.
    hub.ChangedForms()->Add(CollItem(QStringLiteral("frmA")), QStringLiteral("frmA"));
    hub.setChangedForms(nullptr);
    ASSERT_NE(hub.ChangedForms(), nullptr);
    EXPECT_TRUE(hub.ChangedForms()->IsEmpty());
}

TEST(HubState, ClearPreProcessedFormsEmptiesOnlyThatCollection) {
    FormSubs hub;
    hub.PreProcessedForms()->Add(CollItem(QStringLiteral("frmA")), QStringLiteral("frmA"));
    hub.PreProcessedForms()->Add(CollItem(QStringLiteral("frmB")), QStringLiteral("frmB"));
    // The same key stands in both collections, so clearing the wrong one, or both, would show in
    // the count below.
    hub.ChangedForms()->Add(CollItem(QStringLiteral("frmA")), QStringLiteral("frmA"));
    ASSERT_TRUE(callByName(&hub, u"clearpreprocessedforms").done());
    EXPECT_TRUE(hub.PreProcessedForms()->IsEmpty());
    EXPECT_EQ(hub.ChangedForms()->Count(), 1);
}

TEST(HubState, LibrariesReachTheHubByNameAndByContract) {
    FormSubs hub;
    hub.setProgDir(QStringLiteral("/opt/corvane/system"));
    // Declared after the hub, so it is destroyed first while the hub still refers to it.
    // ActiveFormIsForgottenWhenItsWindowGoes covers that case.
    QWidget form;
    hub.setPubActiveForm(&form);

    // The statement library writes several names in lower case.
    EXPECT_EQ(objectOf(getByName(&hub, u"pubactiveform").value), &form);
    EXPECT_EQ(getByName(&hub, u"progdir").value.toString(), QStringLiteral("/opt/corvane/system"));
    hub.setIsExe(false);
    // IsExe is read here through a call without arguments, not a property read, and must give the
    // value just set.
    EXPECT_EQ(callByName(&hub, u"isexe").value, QVariant(false));
    EXPECT_EQ(callByName(&hub, u"GetSystemDir").value.toString(), QStringLiteral("/usr/bin"));
    ASSERT_TRUE(letByName(&hub, u"doNotInitializeFormApp", true).done());
    EXPECT_TRUE(hub.DoNotInitializeFormApp());

    // The hub is held as a plain QObject, as a library would hold it. qobject_cast gives null when
    // the class does not offer the contract, hence the check before it is used.
    QObject* myMod = &hub;
    HostContract* contract = qobject_cast<HostContract*>(myMod);
    ASSERT_NE(contract, nullptr);
    EXPECT_EQ(contract->pubActiveForm(), &form);
    EXPECT_FALSE(contract->IsExe());
    contract->setOldVal(QStringLiteral("x"));
    EXPECT_EQ(hub.OldVal(), QStringLiteral("x"));
}

TEST(HubState, ActiveFormIsForgottenWhenItsWindowGoes) {
    FormSubs hub;
    // On the heap, so that the window can go while the hub lives on. The hub must then answer null
    // and not the old address.
    auto* form = new QWidget();
    hub.setPubActiveForm(form);
    delete form;
    EXPECT_EQ(hub.pubActiveForm(), nullptr);
}

TEST(HubState, CommonDialogObjectIsOneObjectCreatedOnFirstUse) {
    FormSubs hub;
    QObject* first = hub.CommonDialogObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(hub.CommonDialogObject(), first);
    // The read by name must not create a second object, or settings made through one route would
    // be lost on the other.
    EXPECT_EQ(objectOf(getByName(&hub, u"commondialogobject").value), first);
}

TEST(HubState, MyFormSubsIsOneInstance) {
    FormSubs& created = createMyFormSubs();
    EXPECT_EQ(&MyFormSubs(), &created);
    // A second create call hands back the existing hub at the same address, so state already in it
    // is not replaced.
    EXPECT_EQ(&createMyFormSubs(), &created);
}

}  // namespace
