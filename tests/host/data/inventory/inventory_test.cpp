// Reading the form inventory of each edition from lists written with the
// record writer into a temporary program data folder.
#include "host/data/Inventory.h"
#include "host/data/RecordFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <initializer_list>

using namespace brindle;

namespace {

// Writes small form lists into a temporary folder, has CreateInForms read them and checks what
// comes back. The settlement edition reads informs.hud.txt alone; the contracts edition reads
// informs.cst, informs.txt, informso.txt and informs.zt1 in that order, and the first can withdraw
// forms from the later ones. A read yields two parallel collections, InForms and AllForms, a count
// of customer records and a failure flag. It also fills the local information object behind
// MyLocalInfo, which outlives a read and so has to be reset between cases. Errors surface as
// message boxes, which the scripted user interface records.
struct Rec {
    QString type, name, index, value;
};

// The tests fill this by position, so the order of the members matters: in the contracts test the
// fifth string, v.html, is the version file name.
struct LocalInfoValues {
    QString AppTitle, StartUpFormName, StartUpFormNameFARBAR, CopyrightNotice, VersionFileName, UserLogoXpos,
        UserLogoYpos, ProgramID;
};

// The local-information text a list's first record carries.
QString localInfoText(const LocalInfoValues& v) {
    auto info = std::make_shared<clsLocalInfo>();
    info->setAppTitle(v.AppTitle);
    info->setStartUpFormName(v.StartUpFormName);
    info->setStartUpFormNameFARBAR(v.StartUpFormNameFARBAR);
    info->setCopyrightNotice(v.CopyrightNotice);
    info->setVersionFileName(v.VersionFileName);
    info->setUserLogoXpos(v.UserLogoXpos);
    info->setUserLogoYpos(v.UserLogoYpos);
    info->setProgramID(v.ProgramID);
    Collection col;
    col.Add(std::shared_ptr<QObject>(info));
    clsCollectionSaveRestore restore;
    // The result travels inside one field of a list record, the index field in these tests, so it
    // is written with the markers for nested text instead of the default ones.
    return restore.AsDelimitedFromCollection(col, delimited::LocalRecordEnd(), delimited::NestedFieldEnd());
}

class InventoryTest : public test::UiTest {
protected:
    // The base set-up runs first. A failed assertion here skips the test body, so no test runs
    // without its folder.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        progDir = tmp.path();
        SetMyLocalInfo(nullptr);
    }
    // The local information is shared by the whole process, so values read by one test would
    // otherwise reach the next.
    void TearDown() override { SetMyLocalInfo(nullptr); }

    // Writing a name again replaces the earlier list, which the looping tests rely on. With no
    // records the file still exists but is empty, which the reader treats differently from a
    // missing one.
    void writeList(const QString& fileName, std::initializer_list<Rec> records) {
        RecordFileWriter writer;
        for (const Rec& r : records) writer.Add(r.type, r.name, r.index, r.value);
        writer.Commit(progDir + "/" + fileName);
    }
    // The default is the mode of the finished program, in which the developer test form is
    // dropped. The edition comes from settlement alone; the folder and context are the same for
    // both.
    FormInventory read(bool settlement, bool isExe = true) {
        ctx.isExe = isExe;
        return CreateInForms(ctx, progDir, settlement);
    }
    static QStringList names(const FormInventory& inv) {
        QStringList out;
        for (const auto& e : *inv.AllForms) out << e.item.as<FormData>()->Name;
        return out;
    }
    // Takes the types from InForms in order, so that comparing with names() shows whether the two
    // collections hold the same forms in the same sequence.
    static QStringList inFormTypes(const FormInventory& inv) {
        QStringList out;
        for (const auto& e : *inv.InForms) out << e.item.as<DataItem>()->DataType;
        return out;
    }
    static QList<UiCall> boxes() { return test::scriptedUi().boxes(); }

    QTemporaryDir tmp;
    QString progDir;
    SimpleRecordReadContext ctx;
};

// A withdrawal has no force in this edition. The remove_form record stays as an ordinary form, and
// the customer list that would withdraw frmHud1 is not read at all, so four forms remain and no
// customer records are counted.
TEST_F(InventoryTest, SettlementReadsOnlyItsListAsAnOrdinaryFile) {
    writeList("informs.hud.txt", {{"FormSet", "Settlement Statement", "", ""},
                                  {"frmHud1", "HUD", "Page 1", ""},
                                  {"frmHud1B", "remove_form", "", ""},
                                  {"frmHud1P2", "HUD", "Page 2", ""}});
    writeList("informs.txt", {{"frmFarBar", "FarBarPF", "Contract", ""}});
    writeList("informs.cst", {{"frmHud1", "REMOVE_FORM", "", ""}});
    const FormInventory inv = read(true);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(names(inv), QStringList({"FormSet", "frmHud1", "frmHud1B", "frmHud1P2"}));
    EXPECT_EQ(inv.CustomerRecords, 0);
    // The key joins type, name and index without a separator: frmHud1, HUD and Page 1.
    EXPECT_TRUE(inv.InForms->Contains("frmHud1HUDPage 1"));
    // Positions count from 1, so this is frmHud1, the record after FormSet.
    auto first = inv.AllForms->At(2).as<FormData>();
    EXPECT_EQ(first->DllName, "HUD");
    EXPECT_EQ(first->UserFormName, "Page 1");
    EXPECT_TRUE(first->DateTimeStamp.isEmpty());
    EXPECT_EQ(MyLocalInfo()->AppTitle(), "");
    EXPECT_EQ(MyLocalInfo()->ProgramID(), "");
}

// A missing customer list is a normal state: no box, no failure, and the main list's local
// information is taken as it stands.
TEST_F(InventoryTest, ContractsWithoutCustomerListIsSilent) {
    writeList("informs.txt", {{"FormSet", "Far/Bar Forms", localInfoText({"Agency Title", "frmMain", "", "", "v.html",
                                                                         "", "", ""}),
                               ""},
                              {"frmFarBar", "FarBarPF", "Contract", ""}});
    const FormInventory inv = read(false);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(inv.Failed);
    EXPECT_EQ(inv.CustomerRecords, 0);
    EXPECT_EQ(names(inv), QStringList({"FormSet", "frmFarBar"}));
    EXPECT_EQ(MyLocalInfo()->AppTitle(), "Agency Title");
    EXPECT_EQ(MyLocalInfo()->StartUpFormName(), "frmMain");
    EXPECT_EQ(MyLocalInfo()->VersionFileName(), "v.html");
}

TEST_F(InventoryTest, FaultyCustomerListIsSilentWhateverItsSpelling) {
    // The upper-case name makes the lookup ignore case even where the file system does not.
    QFile bad(progDir + "/INFORMS.CST");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The literal is split after the escape because a hex escape takes in all hex digits that
    // follow, and the F of FarBarPF is one. The first line is a complete record; the second has no
    // separators and is the fault.
    bad.write("frmX\xa4" "FarBarPF\xa4\xa4\xa4\r\nno separators here\r\n");
    bad.close();
    writeList("informs.txt", {{"FormSet", "Far/Bar Forms", "", ""}, {"frmFarBar", "FarBarPF", "Contract", ""}});
    const FormInventory inv = read(false);
    EXPECT_TRUE(boxes().isEmpty());
    // What the faulty list gave before its fault stays, as the reader keeps it.
    EXPECT_EQ(inv.CustomerRecords, 1);
    // frmX comes first because the customer list is read ahead of the main one, and its fault does
    // not stop the main list from being read.
    EXPECT_EQ(names(inv), QStringList({"frmX", "FormSet", "frmFarBar"}));
}

// The withdrawal matches on the form's type alone and without case: it removes FRMGONE of OlderPF
// and frmGone of ZtPF as well as the FarBarPF form. The withdrawn record in informs.txt has a
// value over two lines, so the reader must pass over the whole record and not take the second line
// for a new one.
TEST_F(InventoryTest, WithdrawalRemovesTheFormFromEveryLaterList) {
    writeList("informs.cst", {{"FormSet", "Customer Forms", "", ""},
                              {"frmGone", "Remove_Form", "", ""},
                              {"frmCustomer", "CustPF", "Customer Form", ""}});
    writeList("informs.txt", {{"FormSet", "Far/Bar Forms", "", ""},
                              {"frmGone", "FarBarPF", "Gone Form", "a value\r\nover two lines"},
                              {"frmKept", "FarBarPF", "Kept Form", ""}});
    writeList("informso.txt", {{"FRMGONE", "OlderPF", "Gone Older", ""}, {"frmOlder", "OlderPF", "Older", ""}});
    writeList("informs.zt1", {{"frmGone", "ZtPF", "Gone Zt", ""}, {"frmZt", "ZtPF", "Zt", ""}});
    const FormInventory inv = read(false);
    EXPECT_TRUE(boxes().isEmpty());
    // FormSet and frmCustomer count; the withdrawal record does not.
    EXPECT_EQ(inv.CustomerRecords, 2);
    EXPECT_EQ(names(inv), QStringList({"FormSet", "frmCustomer", "FormSet", "frmKept", "frmOlder", "frmZt"}));
    EXPECT_EQ(inFormTypes(inv), names(inv));
}

// The two start-up form names are decided one by one, and a customer name wins if it is not empty.
// The other six properties come from the main list. In the second case the empty customer name
// leaves frmMainStart, while frmCustFarBar replaces frmMainFarBar.
TEST_F(InventoryTest, LocalInformationFromBothListsMerges) {
    struct Case {
        const char* what;
        LocalInfoValues customer;
        LocalInfoValues expected;
    };
    const LocalInfoValues main{"Main Title", "frmMainStart", "frmMainFarBar", "Main notice", "main.html",
                               "100", "200", "MAINID"};
    const Case cases[] = {
        {"customer names both start-up forms",
         {"Cust Title", "frmCustStart", "frmCustFarBar", "Cust notice", "cust.html", "1", "2", "CUSTID"},
         {"Main Title", "frmCustStart", "frmCustFarBar", "Main notice", "main.html", "100", "200", "MAINID"}},
        {"customer names one start-up form",
         {"Cust Title", "", "frmCustFarBar", "", "", "", "", ""},
         {"Main Title", "frmMainStart", "frmCustFarBar", "Main notice", "main.html", "100", "200", "MAINID"}},
        {"customer names none",
         {"Cust Title", "", "", "Cust notice", "", "", "", ""},
         main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a case would start from the start-up names the previous one left behind.
        SetMyLocalInfo(nullptr);
        writeList("informs.cst", {{"FormSet", "Customer", localInfoText(c.customer), ""}});
        writeList("informs.txt", {{"FormSet", "Far/Bar Forms", localInfoText(main), ""}});
        const FormInventory inv = read(false);
        EXPECT_FALSE(inv.Failed);
        const auto info = MyLocalInfo();
        EXPECT_EQ(info->AppTitle(), c.expected.AppTitle);
        EXPECT_EQ(info->StartUpFormName(), c.expected.StartUpFormName);
        EXPECT_EQ(info->StartUpFormNameFARBAR(), c.expected.StartUpFormNameFARBAR);
        EXPECT_EQ(info->CopyrightNotice(), c.expected.CopyrightNotice);
        EXPECT_EQ(info->VersionFileName(), c.expected.VersionFileName);
        EXPECT_EQ(info->UserLogoXpos(), c.expected.UserLogoXpos);
        EXPECT_EQ(info->UserLogoYpos(), c.expected.UserLogoYpos);
        EXPECT_EQ(info->ProgramID(), c.expected.ProgramID);
    }
    EXPECT_TRUE(boxes().isEmpty());
}

// An empty text in the main list's FormSet record does not blank what the customer list gave. The
// customer's title stands here, although it loses in the merge test where both lists carry one.
TEST_F(InventoryTest, OnlyTheCustomerListsLocalInformationStandsWhole) {
    const LocalInfoValues customer{"Cust Title", "frmCustStart", "frmCustFarBar", "Cust notice", "cust.html",
                                   "1", "2", "MARBURY"};
    writeList("informs.cst", {{"FormSet", "Customer", localInfoText(customer), ""}});
    writeList("informs.txt", {{"FormSet", "Far/Bar Forms", "", ""}, {"frmFarBar", "FarBarPF", "Contract", ""}});
    read(false);
    EXPECT_TRUE(boxes().isEmpty());
    const auto info = MyLocalInfo();
    EXPECT_EQ(info->AppTitle(), "Cust Title");
    EXPECT_EQ(info->StartUpFormName(), "frmCustStart");
    EXPECT_EQ(info->StartUpFormNameFARBAR(), "frmCustFarBar");
    EXPECT_EQ(info->CopyrightNotice(), "Cust notice");
    EXPECT_EQ(info->VersionFileName(), "cust.html");
    EXPECT_EQ(info->UserLogoXpos(), "1");
    EXPECT_EQ(info->UserLogoYpos(), "2");
    EXPECT_EQ(info->ProgramID(), "MARBURY");
}

// Runs the four combinations of edition and mode. The form is kept when isExe is false and dropped
// when it is true, in both editions.
TEST_F(InventoryTest, DeveloperTestFormStaysInDeveloperModeOnly) {
    for (bool settlement : {true, false}) {
        for (bool isExe : {true, false}) {
            SCOPED_TRACE(QStringLiteral("settlement %1 isExe %2").arg(settlement).arg(isExe).toStdString());
            SetMyLocalInfo(nullptr);
            QFile::remove(progDir + "/informs.cst");
            if (settlement) {
                writeList("informs.hud.txt", {{"frmHud1", "HUD", "Page 1", ""}, {"frmTestPF", "FarResPF", "frmTestPF", ""}});
            } else {
                // In the customer list it must not count as a customer record.
                writeList("informs.cst", {{"FormSet", "Customer", "", ""}, {"frmTestPF", "FarResPF", "frmTestPF", ""}});
                writeList("informs.txt", {{"FormSet", "Far/Bar Forms", "", ""}, {"frmFarBar", "FarBarPF", "Contract", ""}});
            }
            const FormInventory inv = read(settlement, isExe);
            EXPECT_EQ(names(inv).contains("frmTestPF"), !isExe);
            EXPECT_EQ(inv.InForms->Contains(DeveloperTestFormKey), !isExe);
            if (!settlement) {
                // FormSet counts in both modes. The test form adds the second record in developer
                // mode only.
                EXPECT_EQ(inv.CustomerRecords, isExe ? 1 : 2);
            }
            EXPECT_TRUE(boxes().isEmpty());
        }
    }
}

TEST_F(InventoryTest, FurtherListsAreReadOnlyWhenPresent) {
    writeList("informs.txt", {{"FormSet", "Far/Bar Forms", "", ""}, {"frmFarBar", "FarBarPF", "Contract", ""}});
    writeList("informso.txt", {{"frmOlder", "OlderPF", "Older", ""}});
    const FormInventory inv = read(false);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(names(inv), QStringList({"FormSet", "frmFarBar", "frmOlder"}));
}

// Both reads use the same folder, and the second returns the settlement form alone, so nothing
// from the contracts read carries over into a new inventory. The withdrawal of frmGone also shows
// that the customer list was found under its mixed-case name.
TEST_F(InventoryTest, ListNamesAreFoundInAnyLetterCase) {
    writeList("Informs.Cst", {{"frmGone", "REMOVE_FORM", "", ""}, {"frmCustomer", "CustPF", "", ""}});
    writeList("INFORMS.TXT", {{"FormSet", "Far/Bar Forms", "", ""}, {"frmGone", "FarBarPF", "Gone", ""}});
    writeList("InformsO.txt", {{"frmOlder", "OlderPF", "Older", ""}});
    writeList("INFORMS.ZT1", {{"frmZt", "ZtPF", "Zt", ""}});
    writeList("Informs.HUD.txt", {{"frmHud1", "HUD", "Page 1", ""}});
    EXPECT_EQ(names(read(false)), QStringList({"frmCustomer", "FormSet", "frmOlder", "frmZt"}));
    EXPECT_EQ(names(read(true)), QStringList({"frmHud1"}));
    EXPECT_TRUE(boxes().isEmpty());
}

// An empty main list is an error, number 9, and not an inventory without forms. The customer form
// already read stays in InForms, but AllForms is left empty, so a caller has to look at Failed
// before using the two together.
TEST_F(InventoryTest, MainListWithoutRecordsFailsAndLeavesAllFormsEmpty) {
    writeList("informs.cst", {{"frmCustomer", "CustPF", "Customer", ""}});
    writeList("informs.txt", {});
    const FormInventory inv = read(false);
    EXPECT_TRUE(inv.Failed);
    EXPECT_EQ(inv.InForms->Count(), 1);   // what was read stays
    EXPECT_TRUE(inv.AllForms->IsEmpty());
    const QList<UiCall> shown = boxes();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, "Error");
    EXPECT_EQ(shown[0].style, vbExclamation);
    EXPECT_EQ(shown[0].prompt,
              "There was a system error [create informs]. Try again. If that does not work then please reinstall "
              "this software.\r\nError: Subscript out of range Error Number: 9 Line: 51");
}

// Two boxes appear in order: the reader's own, which names the file, and then the general one for
// the failed inventory. The call still returns and does not throw.
TEST_F(InventoryTest, MissingMainListIsReportedByTheReaderAndTheStartGoesOn) {
    writeList("informs.cst", {{"frmCustomer", "CustPF", "Customer", ""}});
    const FormInventory inv = read(false);
    const QList<UiCall> shown = boxes();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].prompt.contains("informs.txt")) << shown[0].prompt.toStdString();
    EXPECT_TRUE(shown[1].prompt.startsWith("There was a system error [create informs]."));
    EXPECT_TRUE(inv.AllForms->IsEmpty());
}

TEST_F(InventoryTest, LocalInformationTextWithoutAnObjectFails) {
    // A header with no record after it gives no object.
    const QString headerOnly = localInfoText({}).section(delimited::LocalRecordEnd(), 0, 0) + delimited::LocalRecordEnd();
    writeList("informs.txt", {{"FormSet", "Far/Bar Forms", headerOnly, ""}, {"frmFarBar", "FarBarPF", "Contract", ""}});
    const FormInventory inv = read(false);
    EXPECT_TRUE(inv.Failed);
    EXPECT_TRUE(inv.AllForms->IsEmpty());
    ASSERT_FALSE(boxes().isEmpty());
    // Only the last box is checked, so earlier ones may be shown without breaking the test. The
    // assertion before it keeps last() from being called on an empty list.
    EXPECT_TRUE(boxes().last().prompt.startsWith("There was a system error [create informs]."));
    EXPECT_TRUE(boxes().last().prompt.endsWith("Line: 51"));
}

// This test has no fixture, so it clears the shared object itself. MyLocalInfo then makes an empty
// object instead of returning null, and repeated calls give that same object.
TEST(LocalInfo, EmptyBeforeAnythingSetsItAndNamesItsEightProperties) {
    SetMyLocalInfo(nullptr);
    const auto info = MyLocalInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(MyLocalInfo(), info);   // one object until replaced
    EXPECT_TRUE(info->AppTitle().isEmpty());
    EXPECT_TRUE(info->ProgramID().isEmpty());

    const CollectionPtr names = info->GetMemberNames();
    ASSERT_TRUE(names);
    QStringList order;
    for (const auto& e : *names) {
        EXPECT_EQ(e.key, e.item.text());
        order << e.item.text();
    }
    EXPECT_EQ(order, QStringList({"AppTitle", "StartUpFormName", "StartUpFormNameFARBAR", "CopyrightNotice",
                                  "VersionFileName", "UserLogoXpos", "UserLogoYpos", "ProgramID"}));
    clsCreateclsLocalInfo factory;
    auto made = std::dynamic_pointer_cast<clsLocalInfo>(factory.GetNewObject());
    ASSERT_TRUE(made);
    // The factory has to give a new object on each call, or the records of a list would overwrite
    // one another. The first object is still held here, so the second cannot reuse its address.
    EXPECT_NE(made, factory.GetNewObject());
}

}  // namespace
