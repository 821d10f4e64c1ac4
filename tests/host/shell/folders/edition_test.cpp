// The edition and what follows from it; the shared file-name helpers.
#include "host/data/Inventory.h"
#include "host/data/Records.h"
#include "host/hub/Edition.h"
#include "platform/core/Collection.h"
#include "support/TestEnv.h"

#include <QDate>
#include <QWidget>

using namespace brindle;

namespace {

class EditionTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetProgramFilePath(QString());
        SetMyLocalInfo(nullptr);
    }
    void TearDown() override {
        SettlementEdition = true;
        MarburyEdition = false;
        SetProgramFilePath(QString());
        SetMyLocalInfo(nullptr);
    }
};

TEST_F(EditionTest, EachEditionSetsItsExtensionsAndNames) {
    struct Case {
        bool settlement;
        const char* localTitle;
        const char* answer;
        const char* trans;
        const char* transUC;
        const char* data;
        const char* dataUC;
        const char* untitled;
        const char* untitledLower;
        bool brindle;
        bool usingFar;
    };
    const Case cases[] = {
        {true, "", "HUD", "hud", "HUD", "hud", "HUD", "UNTITLED.HUD", "untitled.hud", true, false},
        {true, "Agency Forms", "HUD", "hud", "HUD", "hud", "HUD", "UNTITLED.HUD", "untitled.hud", true, false},
        {false, "", "", "qntr", "QNTR", "dat", "DAT", "UNTITLED.DAT", "untitled.dat", false, true},
        {false, "Agency Forms", "", "qntr", "QNTR", "dat", "DAT", "UNTITLED.DAT", "untitled.dat", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("settlement %1, title '%2'").arg(c.settlement).arg(c.localTitle).toStdString());
        SettlementEdition = c.settlement;
        MyLocalInfo()->setAppTitle(QLatin1String(c.localTitle));
        // Every call sets all four texts again, whatever they held.
        TransactionExtension = TransactionExtensionUC = DataExtension = DataExtensionUC = "stale";
        EXPECT_EQ(Publics::EditionExtensions(), c.answer);
        EXPECT_EQ(TransactionExtension, c.trans);
        EXPECT_EQ(TransactionExtensionUC, c.transUC);
        EXPECT_EQ(DataExtension, c.data);
        EXPECT_EQ(DataExtensionUC, c.dataUC);
        EXPECT_EQ(QuillonMod::UntitledFileName(), c.untitled);
        EXPECT_EQ(QuillonMod::UntitledFileNameLower(), c.untitledLower);
        EXPECT_EQ(QuillonMod::UntitledTemplateName(), "untitled.sys");
        EXPECT_EQ(edition::Brindle(), c.brindle);
        EXPECT_EQ(edition::UsingFarOrFarBar(), c.usingFar);
    }
    EXPECT_EQ(Publics::ContractsExtension(), "qntr");
}

TEST_F(EditionTest, AProgramNamedForHudRunsTheSettlementExtensions) {
    SettlementEdition = false;
    struct Case {
        const char* path;
        const char* answer;
    };
    const Case cases[] = {
        {"/opt/tools/myhudtool", "HUD"},
        {"/opt/tools/MyHUDTool.bin", "HUD"},
        {"/opt/hud/closer", ""},        // only the file's own name counts
        {"/opt/tools/notes.hud", ""},   // not its extension
    };
    for (const Case& c : cases) {
        SetProgramFilePath(QLatin1String(c.path));
        EXPECT_EQ(Publics::EditionExtensions(), c.answer) << c.path;
        EXPECT_EQ(edition::Brindle(), *c.answer != 0) << c.path;
    }
    SetProgramFilePath("/opt/tools/myhudtool");
    EXPECT_EQ(QuillonMod::UntitledFileName(), "UNTITLED.HUD");
    EXPECT_FALSE(edition::UsingFarOrFarBar());
}

TEST_F(EditionTest, FileNameAndExtensionSplitAtEitherSeparator) {
    struct Case {
        const char* path;
        const char* name;
        const char* bareName;
        const char* extension;
    };
    const Case cases[] = {
        {"C:\\Files\\Contract.2024.hud", "Contract.2024.hud", "Contract", "hud"},
        {"/home/agent/Files/Contract.2024.hud", "Contract.2024.hud", "Contract", "hud"},
        {"Contract.hud", "Contract.hud", "Contract", "hud"},
        {"C:\\Files.old\\Contract", "Contract", "Contract", ""},
        {"/home/agent/Files.old/Contract", "Contract", "Contract", ""},
        {"Contract", "Contract", "Contract", ""},
        {"C:\\Files\\Contract.", "Contract.", "Contract", ""},
        {"/home/agent/Files/Contract.", "Contract.", "Contract", ""},
        {"C:\\Files/mixed\\Deal.qntr", "Deal.qntr", "Deal", "qntr"},
        {"/home/agent/Files/", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Publics::FileNameFromPath(QLatin1String(c.path), false), c.name);
        EXPECT_EQ(Publics::FileNameFromPath(QLatin1String(c.path), true), c.bareName);
        EXPECT_EQ(Publics::FileExtension(QLatin1String(c.path)), c.extension);
    }
    // Long paths take no error path.
    const QString longPath = QString(40000, QLatin1Char('a')) + "/deep/File.pdf";
    EXPECT_EQ(Publics::FileNameFromPath(longPath, true), "File");
    EXPECT_EQ(Publics::FileExtension(longPath), "pdf");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(EditionTest, CopyrightNoticeCarriesTheCurrentYearOnce) {
    const QString tmpl = Publics::FarCopyrightNoticeTemplate();
    EXPECT_EQ(tmpl.count("[current year]"), 1);
    EXPECT_GT(tmpl.indexOf("[current year]"), tmpl.indexOf("FAR/BAR"));
    const QString notice = Publics::FarCopyrightNotice();
    EXPECT_FALSE(notice.contains("[current year]"));
    EXPECT_EQ(notice, QString(tmpl).replace("[current year]", QString::number(QDate::currentDate().year())));
}

TEST_F(EditionTest, StartSwitchChoosesTheEdition) {
    struct Case {
        QStringList args;
        bool settlement;
        QStringList rest;
    };
    const Case cases[] = {
        {{"CorvaneBrindle"}, true, {"CorvaneBrindle"}},
        {{"CorvaneBrindle", "/home/a/deal.hud"}, true, {"CorvaneBrindle", "/home/a/deal.hud"}},
        {{"CorvaneBrindle", "--contracts-edition"}, false, {"CorvaneBrindle"}},
        {{"CorvaneBrindle", "--developer", "--contracts-edition", "/home/a/deal.qntr"},
         false,
         {"CorvaneBrindle", "--developer", "/home/a/deal.qntr"}},
        {{"CorvaneBrindle", "--Contracts-Edition"}, true, {"CorvaneBrindle", "--Contracts-Edition"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        SettlementEdition = !c.settlement;
        EXPECT_EQ(DecideEdition(c.args), c.rest);
        EXPECT_EQ(SettlementEdition, c.settlement);
        EXPECT_EQ(ParseEditionArguments(c.args).contractsEdition, !c.settlement);
    }
}

TEST_F(EditionTest, MarburyEditionOnlyInTheContractsEditionByProgramId) {
    struct Case {
        bool settlement;
        const char* programId;
        bool marbury;
    };
    const Case cases[] = {
        {false, "MARBURY", true}, {false, " marbury ", true}, {false, "MARBURY2", false},
        {false, "", false},       {true, "MARBURY", false},
    };
    for (const Case& c : cases) {
        SettlementEdition = c.settlement;
        MyLocalInfo()->setProgramID(QLatin1String(c.programId));
        MarburyEdition = !c.marbury;
        EXPECT_EQ(DecideMarburyEdition(), c.marbury) << c.programId;
        EXPECT_EQ(MarburyEdition, c.marbury);
    }
}

TEST_F(EditionTest, OwnWindowsAreRegisteredWithoutAKey) {
    Collection myForms;
    QWidget window;
    QuillonMod::RegisterFormModule(myForms, "frmPrintFarBarFar", "", &window, false, "");
    QuillonMod::RegisterFormModule(myForms, "frmOther", "Other", nullptr, true, "1.2");
    ASSERT_EQ(myForms.Count(), 2);
    EXPECT_FALSE(myForms.Contains("frmPrintFarBarFar"));
    EXPECT_TRUE(myForms.begin()->key.isEmpty());
    auto first = myForms.At(1).as<FormData>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name, "frmPrintFarBarFar");
    EXPECT_EQ(first->Form.data(), &window);
    EXPECT_FALSE(first->aDLL);
    EXPECT_TRUE(first->DllName.isEmpty());
    EXPECT_TRUE(first->DateTimeStamp.isEmpty());
    auto second = myForms.At(2).as<FormData>();
    EXPECT_TRUE(second->aDLL);
    EXPECT_EQ(second->UserFormName, "Other");
    EXPECT_EQ(second->ModuleVersion, "1.2");
}

}  // namespace
