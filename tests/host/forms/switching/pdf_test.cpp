// PDF commands of the print screens: refusals, PDFs written straight from
// the preview's document beside the transaction, failures that keep an old
// PDF, and choosing and opening PDFs.
#include "SwitchFixtures.h"

#include "platform/printdoc/PrintDocument.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <unistd.h>

namespace brindle {
namespace {

using test::scriptedUi;

QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PdfCommandsTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setTransactionFileServices(&files);
        Publics::EditionExtensions();
        QDir(dir.path()).mkdir("deals");
        QDir(dir.path()).mkdir("prog");
        hub.setProgDir(dir.filePath("prog"));
        hub.setOpenFile(dir.filePath("deals/Smith.hud"));
        window.setProperty("Tag", "Far-Bar Contract-Riders");
        doc.setPreview(true);
        doc.StartDoc();
        doc.setText("MARKER-7731 first page");
        doc.NewPage();
        doc.setText("second page");
        doc.EndDoc();
        doc.setVisible(true);
    }
    void TearDown() override { setTransactionFileServices(nullptr); }

    QStringList boxTitles() const {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.title;
        return out;
    }
    QString contractPdf() const { return dir.filePath(QString::fromUtf8("deals/Smith\u00abFar-Bar Contract-Riders\u00bb.pdf")); }

    QTemporaryDir dir;
    test::FakeFileServices files;
    FormSubs hub;
    QWidget window;
    PrintDocument doc;
};

TEST_F(PdfCommandsTest, RefusesWithoutPreviewAndForTheUntitledTransaction) {
    doc.setVisible(false);
    hub.mnuCreatePdf(&window, &doc, false);
    EXPECT_EQ(boxTitles(), QStringList{"Need to Preview before creating PDF"});

    scriptedUi().clear();
    doc.setVisible(true);
    hub.setOpenFile("UNTITLED.HUD");
    hub.mnuCreatePdf(&window, &doc, false);
    hub.mnuViewPdf(&window);
    EXPECT_EQ(boxTitles(), (QStringList{"No PDF available for viewing", "No PDF available for viewing"}));
    EXPECT_EQ(scriptedUi().calls().size(), 2);   // no dialog, no file

    // Viewing every PDF of the folder is not refused.
    scriptedUi().clear();
    scriptedUi().queueOpenFile({false, {}, 1});
    hub.mnuViewPdfAll(&window);
    ASSERT_EQ(scriptedUi().calls().size(), 1);
    EXPECT_EQ(scriptedUi().calls()[0].fileRequest.initDir, "UNTITLED.HUD");
    EXPECT_EQ(scriptedUi().calls()[0].fileRequest.filter, "PDF Files (*.pdf)|*.pdf");
    EXPECT_TRUE(QDir(dir.filePath("deals")).isEmpty());
}

TEST_F(PdfCommandsTest, WritesThePreviewStraightToAPdfNamedAfterTheTransactionAndReplacesAnOldOne) {
    QFile old(contractPdf());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    hub.mnuCreatePdf(&window, &doc, false);
    EXPECT_EQ(boxTitles(), QStringList{"Pdf File Created"});
    EXPECT_TRUE(runTool("pdfinfo", {contractPdf()}).contains(QRegularExpression("Pages:\\s+2\\n")));
    EXPECT_TRUE(runTool("pdftotext", {contractPdf(), "-"}).contains("MARKER-7731"));
    // Nothing is left in the program folder, and nothing but the PDF beside
    // the transaction.
    EXPECT_TRUE(QDir(dir.filePath("prog")).isEmpty());
    EXPECT_EQ(QDir(dir.filePath("deals")).entryList(QDir::Files).size(), 1);

    // A picture-fill print window's PDF is named after the transaction alone.
    hub.mnuCreatePdf(&window, &doc, true);
    EXPECT_TRUE(runTool("pdftotext", {dir.filePath("deals/Smith.pdf"), "-"}).contains("MARKER-7731"));
}

TEST_F(PdfCommandsTest, AFailedWriteIsReported) {
    hub.setOpenFile(dir.filePath("missing/Smith.hud"));
    hub.mnuCreatePdf(&window, &doc, false);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("Unable to create PDF file. "));
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.contains(" Error Number: 76 Line 5"));
    EXPECT_FALSE(scriptedUi().boxes()[0].prompt.contains("Created"));
}

TEST_F(PdfCommandsTest, AReadOnlyFolderKeepsTheOldPdfWhole) {
    if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
    QFile old(contractPdf());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QFile::setPermissions(dir.filePath("deals"), QFile::ReadOwner | QFile::ExeOwner);
    scriptedUi().clear();
    hub.mnuCreatePdf(&window, &doc, false);
    QFile::setPermissions(dir.filePath("deals"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("Unable to create PDF file. "));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

TEST_F(PdfCommandsTest, ViewOpensEachChosenPdfInOrderAndNeverAnythingElse) {
    const QString folder = dir.filePath("deals");
    const QChar nul(0);
    scriptedUi().queueOpenFile({true, folder + nul + "Smith.pdf" + nul + "Smith2.pdf" + nul + "Smith3.pdf", 1});
    hub.mnuViewPdf(&window);
    QStringList opened;
    for (const UiCall& c : scriptedUi().calls())
        if (c.kind == "openDesktop") opened << c.prompt;
    EXPECT_EQ(opened, (QStringList{folder + "/Smith.pdf", folder + "/Smith2.pdf", folder + "/Smith3.pdf"}));
    const FileDialogRequest request = scriptedUi().calls()[0].fileRequest;
    EXPECT_EQ(request.initDir, folder);
    EXPECT_EQ(request.filter, "PDF Files (Smith*.pdf)|Smith*.pdf");
    EXPECT_EQ(request.flags, 2660876);

    // A script among the chosen files: refused, the dialog comes back; then
    // a cancel opens nothing.
    scriptedUi().clear();
    scriptedUi().queueOpenFile({true, folder + nul + "Smith.pdf" + nul + "run.sh", 1});
    scriptedUi().queueOpenFile({false, {}, 1});
    hub.mnuViewPdfAll(&window);
    QStringList kinds;
    for (const UiCall& c : scriptedUi().calls()) kinds << c.kind;
    EXPECT_EQ(kinds, (QStringList{"openFile", "msgBox", "openFile"}));
    EXPECT_EQ(scriptedUi().boxes()[0].prompt,
              "File name must end with extension .PDF -- File NOT OPENED, please retry or cancel.");

    // One chosen file is answered as a full path.
    scriptedUi().clear();
    scriptedUi().queueOpenFile({true, folder + "/Smith.pdf", 1});
    hub.ViewPdfFiles(&window, true);
    EXPECT_EQ(scriptedUi().calls().last().kind, "openDesktop");
    EXPECT_EQ(scriptedUi().calls().last().prompt, folder + "/Smith.pdf");
}

}  // namespace
}  // namespace brindle
