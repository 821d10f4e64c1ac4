// Names derived from the open transaction file, in both editions.
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/commands/TransactionNames.h"
#include "support/TestEnv.h"

namespace brindle {
namespace {

// One row of the table: the path to open, the edition to open it in, and the four names expected
// from it.
struct NameCase {
    const char* openFile;
    bool settlement;
    const char* folder;          // OpenFilePath
    const char* withoutExt;      // FilePathNameWithoutExtension(openFile)
    const char* bareName;        // FileNameFromOpenFilePathName
    const char* statementPdf;    // PdFileName
};

// The PDF name drops an extension of the transaction's own kind in either letter case, so
// "Smith.HUD" gives "Smith.pdf". Another extension stays: "Smith.dat" gives "Smith.dat.pdf",
// although withoutExt and bareName cut it.
const NameCase kNames[] = {
    {"/deals/Smith.hud", true, "/deals", "/deals/Smith", "Smith", "Smith.pdf"},
    {"/deals/Smith.HUD", true, "/deals", "/deals/Smith", "Smith", "Smith.pdf"},
    {"/deals/Smith.dat", true, "/deals", "/deals/Smith", "Smith", "Smith.dat.pdf"},
    {"/deals/Smith.dat", false, "/deals", "/deals/Smith", "Smith", "Smith.dat.pdf"},
    {"/deals/Smith.QNTR", false, "/deals", "/deals/Smith", "Smith", "Smith.pdf"},
    // A dot in a folder name is no extension.
    {"/my.deals/Smith", true, "/my.deals", "/my.deals/Smith", "Smith", "Smith.pdf"},
    // The untitled transaction has no folder: its folder is its name.
    {"UNTITLED.HUD", true, "UNTITLED.HUD", "UNTITLED", "UNTITLED", "UNTITLED.pdf"},
};

class TransactionNamesTest : public test::UiTest {
protected:
    // The edition is process-wide and the rows switch it, so it is put back for the tests that
    // follow.
    void TearDown() override {
        SettlementEdition = true;
        Publics::EditionExtensions();
    }
    FormSubs hub;
};

TEST_F(TransactionNamesTest, NamesOfTheOpenFileInBothEditions) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(testing::Message() << c.openFile << (c.settlement ? " settlement" : " contracts"));
        SettlementEdition = c.settlement;
        hub.setOpenFile(QString::fromUtf8(c.openFile));
        EXPECT_EQ(hub.OpenFilePath(), c.folder);
        EXPECT_EQ(hub.FilePathNameWithoutExtension(c.openFile), c.withoutExt);
        EXPECT_EQ(hub.FileNameFromOpenFilePathName(), c.bareName);
        EXPECT_EQ(hub.PdFileName(), c.statementPdf);
    }
    // Working out a name must not show the user a message, whatever the path.
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(TransactionNamesTest, PdfNamesOfThePrintWindowsStayBesideTheTransaction) {
    hub.setOpenFile("/my.deals/Smith.hud");
    // The form's name goes between guillemets after the transaction's name; the dot in "/my.deals"
    // must not cut the path short.
    EXPECT_EQ(hub.QuillonFormPdFileName("Far-Bar Contract-Riders"),
              QString::fromUtf8("/my.deals/Smith\u00abFar-Bar Contract-Riders\u00bb.pdf"));
    EXPECT_EQ(txnames::picFillPdfName(hub.OpenFile()), "/my.deals/Smith.pdf");
    EXPECT_TRUE(txnames::isPdfName("a.PdF"));
    // Only the last ending counts, so a script with ".pdf" inside its name is refused.
    EXPECT_FALSE(txnames::isPdfName("a.pdf.sh"));
}

TEST_F(TransactionNamesTest, FoldersOfTheUser) {
    hub.setProgPath(test::testHome() + "/prog");
    EXPECT_FALSE(hub.DeskTop().isEmpty());
    EXPECT_TRUE(hub.FilesDirFunction().endsWith('/'));
}

}  // namespace
}  // namespace brindle
