// The hub as the record reader's context, its record-file and delimited
// members, and its edition and folder members, reached directly, by name and
// through the host contract.
#include "RegistryTestSupport.h"

#include "host/hub/Edition.h"
#include "host/data/RecordKeys.h"
#include "platform/dispatch/CallByName.h"

#include <QTemporaryDir>
#include <QWidget>

namespace brindle {
namespace {

// Checks the hub's service side: reading record files into collections, the delimited-text
// helpers, and the edition, folder and update members. Each test works on a new hub and a
// temporary folder, into which record files are written before the hub reads them back. The same
// members are reached by a direct call, through a by-name call in any letter case, and through an
// interface the hub implements, and the results must agree. Failures are read from the returned
// call result, from the Cancel flag or from the recorded boxes.
class HubServicesTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
    }
    // Goes through the program's own record writer, so the reader under test is fed the format the
    // program itself produces. Returns the full path, ready to hand to the hub.
    QString writeRecords(const QString& name, std::initializer_list<DataItem> records) {
        RecordFileWriter writer;
        for (const DataItem& r : records) writer.Add(r);
        const QString path = tmp.filePath(name);
        writer.Commit(path);
        return path;
    }
    // The texts are taken as Latin-1, one byte to a character, so plain ASCII literals arrive
    // unchanged.
    static DataItem rec(const char* type, const char* name, const char* index, const char* value) {
        DataItem d;
        d.DataType = QString::fromLatin1(type);
        d.DataName = QString::fromLatin1(name);
        d.DataIndex = QString::fromLatin1(index);
        d.DataValue = QString::fromLatin1(value);
        return d;
    }
    // A key is the record's type, name and index run together: frmX, txtA and 1 give "frmXtxtA1",
    // and an empty index adds nothing, as in "frmHud1txtBuyer". The result is dereferenced
    // unchecked, so the key must exist.
    QString dataValue(const Collection& col, const QString& key) { return col.Item(key).as<DataItem>()->DataValue; }

    QTemporaryDir tmp;
    FormSubs hub;
};

TEST_F(HubServicesTest, TheHubIsTheReadersContext) {
    // Seen through the base reference, the hub must show each change made directly on it; the
    // reader knows it only in this form.
    RecordReadContext& ctx = hub;
    EXPECT_TRUE(ctx.IsExe());
    hub.setIsExe(false);
    EXPECT_FALSE(ctx.IsExe());
    hub.setIsExe(true);
    EXPECT_EQ(&ctx.ReaderState(), &hub.ReaderState());

    QWidget form;
    form.setObjectName(QStringLiteral("frmHud1B"));
    // With no active form the name is empty, not an error.
    EXPECT_EQ(ctx.ActiveFormName(), "");
    hub.setPubActiveForm(&form);
    EXPECT_EQ(ctx.ActiveFormName(), "frmHud1B");

    // A transaction file with "filedata" records, read into DataCol.
    const QString file = writeRecords("deal.hud", {rec("formname", "", "", "frmHud1"), rec("frmHud1", "txtBuyer", "", "Ann Lee"),
                                                   rec("filedata", "MoleFile", "", "ole-1.bin"),
                                                   rec("filedata", "MRtf", "", "addendum.rtf"),
                                                   rec("filedata", "StartUpForm", "", "frmHud1P2")});
    // A marker that the load has to replace: afterwards OldVal equals the hub's random string
    // again.
    hub.setOldVal(QStringLiteral("changed"));
    bool cancel = false;
    hub.AddToCol(file, cancel, hub.DataCol());
    EXPECT_FALSE(cancel);
    EXPECT_EQ(dataValue(*hub.DataCol(), "frmHud1txtBuyer"), "Ann Lee");
    EXPECT_EQ(hub.OldVal(), hub.OldValRandomString());
    EXPECT_EQ(hub.MyAddendumOleSaved(), "ole-1.bin");
    EXPECT_EQ(hub.MyAddendumFile(), "addendum.rtf");
    // The file's record says frmHud1P2, yet the hub answers frmHud1. The substitute for an empty
    // record further down, frmHud1P2C, comes back unshortened.
    EXPECT_EQ(hub.OpenStartUpForm(), "frmHud1");

    // An empty start-up form record stands for this run's start-up form.
    hub.setStartUpForm(QStringLiteral("frmHud1P2C"));
    const QString other = writeRecords("other.hud", {rec("frmX", "txtA", "1", "one"), rec("filedata", "StartUpForm", "", "")});
    ASSERT_TRUE(callByName(&hub, u"opentocol", {other, byRef(cancel), QVariant::fromValue(hub.DataCol())}).done());
    EXPECT_FALSE(cancel);
    EXPECT_EQ(hub.DataCol()->Count(), 2);
    EXPECT_EQ(dataValue(*hub.DataCol(), "frmXtxtA1"), "one");
    EXPECT_EQ(hub.OpenStartUpForm(), "frmHud1P2C");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());

    // A missing file: Cancel comes back True through the by-name call.
    ASSERT_TRUE(callByName(&hub, u"OpenToCol", {tmp.filePath("missing.hud"), byRef(cancel),
                                                QVariant::fromValue(hub.DataCol())})
                    .done());
    // Cancel was false after the previous call, so this value was written by the by-name call
    // through the reference it was given.
    EXPECT_TRUE(cancel);
    EXPECT_EQ(test::scriptedUi().boxes().size(), 1);

    // Inventory lists read into FormData.
    auto forms = std::make_shared<Collection>();
    // The failed read left the flag true, so it is cleared before being used again.
    cancel = false;
    hub.AddFormDataFromTxtToCol(other, cancel, forms);
    // Both records of the file become entries, the filedata one included, and the first field of a
    // record ends up as the entry's Name.
    ASSERT_EQ(forms->Count(), 2);
    EXPECT_EQ(forms->At(1).as<FormData>()->Name, "frmX");
}

TEST_F(HubServicesTest, DelimitedHelpersAndVersionByName) {
    EXPECT_EQ(callRequired(&hub, u"versionliteral").toString(), VersionLiteral());
    const QString text = QStringLiteral("DataString\u00A5Name\u00A5\u0152a\u00A5b\u00A5\u0152");
    const auto names = callRequired(&hub, u"FieldNamesCollection", {text}).value<std::shared_ptr<Collection>>();
    ASSERT_TRUE(names);
    EXPECT_EQ(names->Count(), 2);
    EXPECT_TRUE(hub.ItemExists(names, QStringLiteral("name")));
    EXPECT_FALSE(hub.ItemExists(names, QStringLiteral("Value")));
    // A null collection is an invalid call, not an empty collection: the result is a failure with
    // a number instead of False.
    const CallResult none = callByName(&hub, u"itemexists", {QVariant::fromValue(std::shared_ptr<Collection>()), "x"});
    EXPECT_TRUE(none.failed());
    EXPECT_EQ(none.number, vberr::InvalidProcedureCall);
}

// The members are static because the object is built by the factory on the hub's behalf and the
// test holds no pointer to it; what it recorded must stay readable afterwards.
struct RecordingStartUp : StartUpObject {
    static inline int checks = 0;
    static inline QString title;
    void SubMainStart(const QString&, const QString&, const QString&, bool&, const QString&) override {}
    QString MyCommandLine() const override { return {}; }
    void CheckForUpdateManually() override {
        ++checks;
        // Copied during the call, which shows that the hub had set the title before asking for the
        // check.
        title = AppTitle;
    }
};

TEST_F(HubServicesTest, EditionAndFolderMembersReachTheirModules) {
    ASSERT_TRUE(SettlementEdition);
    EXPECT_TRUE(callRequired(&hub, u"brindle").toBool());
    EXPECT_FALSE(callRequired(&hub, u"usingfarorfarbar").toBool());

    // Casting up to QObject first makes the second cast depend on the interface the hub declares
    // at run time, not on what the compiler knows about its class.
    HostContract* contract = qobject_cast<HostContract*>(static_cast<QObject*>(&hub));
    ASSERT_NE(contract, nullptr);
    const QString folder = contract->GetSettingsFolderAllUsers();
    ASSERT_FALSE(folder.isEmpty());
    // The settings folder must lie under the test home, so these tests stay out of the user's real
    // one.
    EXPECT_TRUE(folder.startsWith(test::testHome()));
    EXPECT_EQ(callRequired(&hub, u"getsettingsfilepath", {"payees.txt"}).toString(), folder + "/payees.txt");

    SetStartUpFactory([] { return std::make_unique<RecordingStartUp>(); });
    hub.setMyAppTitle(QStringLiteral("Corvane Brindle"));
    contract->HudCheckForUpdate();
    EXPECT_EQ(RecordingStartUp::checks, 1);
    EXPECT_EQ(RecordingStartUp::title, "Corvane Brindle");
    // Without the start-up library the failure reaches the caller.
    SetStartUpFactory({});
    // The failure comes back in the call result and shows no box, which leaves the reporting to
    // the caller.
    const CallResult r = callByName(&hub, u"hudcheckforupdate");
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.number, vberr::CantCreateObject);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle
