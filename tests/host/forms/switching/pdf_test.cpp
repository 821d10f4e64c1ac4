// PDF commands of the print screens: refusals, PDFs written straight from
// the preview's document beside the transaction, failures that keep an old
// PDF, and choosing and opening PDFs.
#include "SwitchFixtures.h"

#include "host/commands/PdfExport.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/print/dlgDisplayForm.h"
#include "platform/core/FileUtil.h"
#include "platform/mail/MailService.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/QtUiServices.h"
#include "support/ProgramsOnPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <unistd.h>

namespace brindle {
namespace {

using test::scriptedUi;

// Returns what the tool prints to standard output. A tool that cannot be started yields an empty
// string, so the contains() checks on the result fail rather than pass unnoticed.
QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Gives each test a temporary folder with "deals" for the transaction and "prog" for the program,
// and a finished two-page preview that is showing. The transaction is only a path set on the hub;
// no file is written for it, so "deals" starts empty.
class PdfCommandsTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The services are kept as a process-wide pointer to a member of this fixture, which is
        // why TearDown has to clear it before the fixture is destroyed.
        setTransactionFileServices(&files);
        Publics::EditionExtensions();
        QDir(dir.path()).mkdir("deals");
        QDir(dir.path()).mkdir("prog");
        hub.setProgDir(dir.filePath("prog"));
        hub.setOpenFile(dir.filePath("deals/Smith.hud"));
        // The Tag supplies the text between the guillemets in the PDF's name; contractPdf() spells
        // out the result.
        window.setProperty("Tag", "Far-Bar Contract-Riders");
        doc.setPreview(true);
        doc.StartDoc();
        // The marker is what pdftotext looks for later, to prove that a PDF came from this
        // document. NewPage between the two texts gives the two pages that pdfinfo counts.
        doc.setText("MARKER-7731 first page");
        doc.NewPage();
        doc.setText("second page");
        doc.EndDoc();
        // The create commands refuse a hidden preview, so tests of that refusal set this back to
        // false.
        doc.setVisible(true);
    }
    void TearDown() override { setTransactionFileServices(nullptr); }

    QStringList boxTitles() const {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.title;
        return out;
    }
    QString contractPdf() const { return dir.filePath(QString::fromUtf8("deals/Smith\u00abFar-Bar Contract-Riders\u00bb.pdf")); }

    // Declared first and so destroyed last, after the hub and the document that were given paths
    // inside it.
    QTemporaryDir dir;
    test::FakeFileServices files;
    FormSubs hub;
    QWidget window;
    PrintDocument doc;
};

// Takes the two refusals in turn: first a titled transaction with a hidden preview, then a visible
// preview with the untitled transaction. Each must stop before a dialog or a file.
TEST_F(PdfCommandsTest, RefusesWithoutPreviewAndForTheUntitledTransaction) {
    doc.setVisible(false);
    hub.mnuCreatePdf(&window, &doc, false);
    EXPECT_EQ(boxTitles(), QStringList{"Need to Preview before creating PDF"});

    scriptedUi().clear();
    doc.setVisible(true);
    hub.setOpenFile("UNTITLED.HUD");
    hub.mnuCreatePdf(&window, &doc, false);
    hub.mnuViewPdf(&window);
    // One box from each command: creating is refused under the same title as viewing.
    EXPECT_EQ(boxTitles(), (QStringList{"No PDF available for viewing", "No PDF available for viewing"}));
    // calls() holds dialogs as well as boxes, so a count of two leaves no room for a file dialog.
    EXPECT_EQ(scriptedUi().calls().size(), 2);   // no dialog, no file

    // Viewing every PDF of the folder is not refused.
    scriptedUi().clear();
    // A false first value answers the dialog as cancelled, so the command ends after its one call.
    scriptedUi().queueOpenFile({false, {}, 1});
    hub.mnuViewPdfAll(&window);
    ASSERT_EQ(scriptedUi().calls().size(), 1);
    // The untitled transaction has no folder: the list starts in the user files folder.
    EXPECT_EQ(scriptedUi().calls()[0].fileRequest.initDir, QDir::cleanPath(hub.FilesDirFunction()));
    EXPECT_EQ(scriptedUi().calls()[0].fileRequest.filter, "PDF Files (*.pdf)|*.pdf");
    EXPECT_TRUE(QDir(dir.filePath("deals")).isEmpty());
}

TEST_F(PdfCommandsTest, WritesThePreviewStraightToAPdfNamedAfterTheTransactionAndReplacesAnOldOne) {
    QFile old(contractPdf());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // This command replaces an old PDF without asking: the box saying it was created is the only
    // one expected. QuillonMod::CreatePdf, tested further down, asks first.
    hub.mnuCreatePdf(&window, &doc, false);
    EXPECT_EQ(boxTitles(), QStringList{"Pdf File Created"});
    // The message names the file made.
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.endsWith("\r\n\r\n" + contractPdf()));
    // The newline in the pattern ends the number, so a count such as 20 would not match.
    EXPECT_TRUE(runTool("pdfinfo", {contractPdf()}).contains(QRegularExpression("Pages:\\s+2\\n")));
    EXPECT_TRUE(runTool("pdftotext", {contractPdf(), "-"}).contains("MARKER-7731"));
    // Nothing is left in the program folder, and nothing but the PDF beside
    // the transaction.
    EXPECT_TRUE(QDir(dir.filePath("prog")).isEmpty());
    // The transaction was never written to disk, so the one file is the PDF. A temporary file left
    // behind would make it two.
    EXPECT_EQ(QDir(dir.filePath("deals")).entryList(QDir::Files).size(), 1);

    // A picture-fill print window's PDF is named after the transaction alone.
    hub.mnuCreatePdf(&window, &doc, true);
    EXPECT_TRUE(runTool("pdftotext", {dir.filePath("deals/Smith.pdf"), "-"}).contains("MARKER-7731"));
}

TEST_F(PdfCommandsTest, ViewListsThePdfsOfATransactionWhoseNameHoldsBlanks) {
    hub.setOpenFile(dir.filePath("deals/Smith Purchase.hud"));
    // Only the first two names belong to "Smith Purchase". The others would be listed if the blank
    // were dropped ("SmithPurchase.pdf") or if the pattern were cut at the blank into pieces that
    // match too much ("Smith.pdf", "Other.pdf").
    for (const char* name : {"Smith Purchase.pdf", "Smith Purchase\u00abFar-Bar Contract-Riders\u00bb.pdf",
                             "SmithPurchase.pdf", "Smith.pdf", "Other.pdf"}) {
        QFile f(dir.filePath("deals/" + QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    scriptedUi().queueOpenFile({false, {}, 1});
    hub.mnuViewPdf(&window);
    ASSERT_FALSE(scriptedUi().calls().isEmpty());
    // What the file dialog lists: the patterns of its Qt name filter, which
    // Qt parts at blanks.
    const QStringList filters = vbFilterToQtFilters(scriptedUi().calls()[0].fileRequest.filter);
    ASSERT_EQ(filters.size(), 1);
    // Takes the text after the last "(" and drops the closing ")": "PDF Files (Smith*.pdf)" would
    // become "Smith*.pdf".
    const QString list = filters[0].section(QLatin1Char('('), -1).chopped(1);
    // Splits at blanks just as Qt does and lets QDir match the pieces, so the check covers what
    // the user would see rather than how the pattern is written.
    const QStringList listed =
        QDir(dir.filePath("deals")).entryList(list.split(QLatin1Char(' '), Qt::SkipEmptyParts), QDir::Files, QDir::Name);
    EXPECT_EQ(listed, (QStringList{"Smith Purchase.pdf", QString::fromUtf8("Smith Purchase\u00abFar-Bar Contract-Riders\u00bb.pdf")}));
}

TEST_F(PdfCommandsTest, AChosenPdfNoProgramOpensIsNamedInABox) {
    test::ProgramsOnPath programs;
    // Takes the place of xdg-open, so the outcome does not depend on what the machine has
    // installed.
    programs.installRecorder(QStringLiteral("xdg-open"), 3);
    const QString pdf = dir.filePath("deals/Smith.pdf");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    scriptedUi().setUseDesktop(true);
    scriptedUi().queueOpenFile({true, pdf, 1});
    hub.mnuViewPdf(&window);
    // The opener may still be at work when the command returns, and the box can only be read once
    // it has finished.
    desktop::waitForPending();
    scriptedUi().setUseDesktop(false);
    const QList<UiCall> boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith("No program is set to open PDF files.")) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(boxes[0].prompt.contains(pdf));
}

TEST_F(PdfCommandsTest, AFailedWriteIsReported) {
    // SetUp makes no "missing" folder, so the PDF has nowhere to go and the write fails with error
    // 76, which the message must carry.
    hub.setOpenFile(dir.filePath("missing/Smith.hud"));
    hub.mnuCreatePdf(&window, &doc, false);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("Unable to create PDF file. "));
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.contains(" Error Number: 76 Line 5"));
    // A failure must not be followed by the message of success.
    EXPECT_FALSE(scriptedUi().boxes()[0].prompt.contains("Created"));
}

TEST_F(PdfCommandsTest, AReadOnlyFolderKeepsTheOldPdfWhole) {
    // The superuser could write to the folder in spite of its permissions, and the failure tested
    // here would not happen.
    if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
    QFile old(contractPdf());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Without write permission on the folder no file in it can be made, renamed or removed. The
    // old PDF itself stays writable, so code that opened it and wrote in place would still damage
    // it, and the last check would show that.
    QFile::setPermissions(dir.filePath("deals"), QFile::ReadOwner | QFile::ExeOwner);
    scriptedUi().clear();
    hub.mnuCreatePdf(&window, &doc, false);
    // Put back before the first ASSERT, which leaves the test at once on failure; the temporary
    // folder could not be emptied while "deals" is read-only.
    QFile::setPermissions(dir.filePath("deals"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("Unable to create PDF file. "));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

TEST_F(PdfCommandsTest, ViewOpensEachChosenPdfInOrderAndNeverAnythingElse) {
    const QString folder = dir.filePath("deals");
    // A NUL typed inside a string literal would end the text there, so it is joined on as a
    // character.
    const QChar nul(0);
    // Several chosen files come back as the folder followed by bare names, parted by NUL
    // characters. Each name has to be joined to the folder again: "Smith2.pdf" opens as folder +
    // "/Smith2.pdf".
    scriptedUi().queueOpenFile({true, folder + nul + "Smith.pdf" + nul + "Smith2.pdf" + nul + "Smith3.pdf", 1});
    hub.mnuViewPdf(&window);
    QStringList opened;
    // The calls also hold the file dialog, so only the openings are picked out, in the order they
    // were made.
    for (const UiCall& c : scriptedUi().calls())
        if (c.kind == "openDesktop") opened << c.prompt;
    EXPECT_EQ(opened, (QStringList{folder + "/Smith.pdf", folder + "/Smith2.pdf", folder + "/Smith3.pdf"}));
    const FileDialogRequest request = scriptedUi().calls()[0].fileRequest;
    EXPECT_EQ(request.initDir, folder);
    // The pattern starts with the transaction's bare name, so Smith.hud lists Smith.pdf and the
    // names with guillemets, but also Smith2.pdf.
    EXPECT_EQ(request.filter, "PDF Files (Smith*.pdf)|Smith*.pdf");
    EXPECT_EQ(request.flags, 2660876);

    // A script among the chosen files: refused, the dialog comes back; then
    // a cancel opens nothing.
    scriptedUi().clear();
    // Smith.pdf comes first and would be acceptable alone, yet it is not opened either: the whole
    // choice is checked before the first file is opened.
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
    // With no NUL in the answer there is no folder part to split off, and the path is opened as it
    // stands.
    scriptedUi().queueOpenFile({true, folder + "/Smith.pdf", 1});
    hub.ViewPdfFiles(&window, true);
    EXPECT_EQ(scriptedUi().calls().last().kind, "openDesktop");
    EXPECT_EQ(scriptedUi().calls().last().prompt, folder + "/Smith.pdf");
}

// ---- PDFs of a print window's preview, named after the transaction ---------------

// The open file's name without its folder, as the program's services give it.
class NamedFileServices : public test::FakeFileServices {
public:
    // The base fake answers with the whole path. Here ".../deals/Smith.qntr" gives "Smith.qntr".
    QString OpenFileName(FormSubs& hub) override { return QFileInfo(hub.OpenFile()).fileName(); }
};

// A mail program that records what it was asked.
struct RecordingMail : MailService {
    QStringList attachments;
    MailCompose compose(const QString& attachment, const QString& body) override {
        // Path and body share one entry, parted by "|", so a test can compare both at once; a body
        // of one blank ends the entry in "| ".
        attachments << attachment + u'|' + body;
        return {true, 0};
    }
};

// Runs the export in the contracts edition, with the user's documents and desktop folders moved
// into the temporary folder and a mail service that only records.
class PdfExportTest : public PdfCommandsTest {
protected:
    void SetUp() override {
        PdfCommandsTest::SetUp();
        SettlementEdition = false;
        Publics::EditionExtensions();
        // Replaces the services the base SetUp installed, so it has to come after that call.
        setTransactionFileServices(&names);
        QDir(dir.path()).mkdir("docs");
        QDir(dir.path()).mkdir("desk");
        // Without these overrides the PDFs would land in the real folders of whoever runs the
        // tests. The desktop goes by two ids, and both are pointed at "desk".
        modSystemFolders::OverrideSpecialFolder(csidl::Personal, dir.filePath("docs"));
        modSystemFolders::OverrideSpecialFolder(csidl::Desktop, dir.filePath("desk"));
        modSystemFolders::OverrideSpecialFolder(csidl::DesktopDirectory, dir.filePath("desk"));
        // Forgets folders looked up before the overrides, so that the next lookup sees the new
        // ones.
        ResetKeptFolders();
        hub.setProgPath(dir.filePath("prog"));
        hub.setOpenFile(dir.filePath("deals/Smith.qntr"));
        printWindow.setProperty("Tag", "Far-Bar Contract-Riders");
        setMailService(&mail);
    }
    void TearDown() override {
        setMailService(nullptr);
        modSystemFolders::ClearSpecialFolderOverrides();
        // Done after the overrides are cleared; otherwise later tests could be handed paths inside
        // a temporary folder that no longer exists.
        ResetKeptFolders();
        SettlementEdition = true;
        Publics::EditionExtensions();
        PdfCommandsTest::TearDown();
    }
    // Calls the export as a picture-fill print window would, which names the PDF after the
    // transaction alone. In these tests a thenAction of 1 goes on to the list of PDFs and 0 to the
    // mail program; the default 2 sends no mail.
    QString create(qint16 folderChoice, qint16 thenAction = 2, bool dontCreate = false, bool viewAll = false) {
        QObject* preview = &doc;
        return QuillonMod::CreatePdf(hub, &printWindow, preview, true, thenAction, folderChoice, dontCreate, viewAll);
    }
    QStringList kinds() const {
        QStringList out;
        for (const UiCall& c : scriptedUi().calls()) out << c.kind;
        return out;
    }

    NamedFileServices names;
    RecordingMail mail;
    dlgDisplayForm printWindow;
};

TEST_F(PdfExportTest, TheFolderChoiceAndTheUntitledTransactionDecideWhereThePdfGoes) {
    struct Case {
        const char* openFile;   // "" the untitled transaction
        qint16 choice;
        const char* pdf;        // below the test folder
    };
    // Choice 0 is the folder below the documents, 1 the desktop and 2 the transaction's own
    // folder. An unknown choice such as 7 acts like 0. The untitled transaction has no folder, so
    // choice 2 also falls back to the documents, while 1 still means the desktop.
    const Case cases[] = {
        {"deals/Smith.qntr", 0, "docs/Corvane/Smith.pdf"}, {"deals/Smith.qntr", 1, "desk/Smith.pdf"},
        {"deals/Smith.qntr", 2, "deals/Smith.pdf"},        {"deals/Smith.qntr", 7, "docs/Corvane/Smith.pdf"},
        {"", 0, "docs/Corvane/UNTITLED.pdf"},               {"", 1, "desk/UNTITLED.pdf"},
        {"", 2, "docs/Corvane/UNTITLED.pdf"},               {"", 7, "docs/Corvane/UNTITLED.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.openFile) + " choice " + std::to_string(c.choice));
        // Choices 0 and 7 write the same file. One left from an earlier row would bring up the
        // question about replacing it and spoil the check of the boxes.
        QDir(dir.filePath("docs/Corvane")).removeRecursively();
        ResetKeptFolders();
        QFile::remove(dir.filePath("desk/Smith.pdf"));
        QFile::remove(dir.filePath("desk/UNTITLED.pdf"));
        QFile::remove(dir.filePath("deals/Smith.pdf"));
        // An empty openFile has the terminating zero as its first character, which selects the
        // untitled name.
        hub.setOpenFile(*c.openFile ? dir.filePath(QString::fromLatin1(c.openFile)) : QStringLiteral("UNTITLED.QNTR"));
        scriptedUi().clear();
        const QString expected = dir.filePath(QString::fromLatin1(c.pdf));
        EXPECT_EQ(create(c.choice), expected);
        EXPECT_EQ(boxTitles(), QStringList{"Pdf File Created"});
        // The message names the file made.
        EXPECT_EQ(scriptedUi().boxes()[0].prompt, "The Pdf file has been created.\r\n\r\n" + expected);
        ASSERT_TRUE(QFile::exists(expected));
        EXPECT_TRUE(runTool("pdfinfo", {expected}).contains(QRegularExpression("Pages:\\s+2")));
        EXPECT_TRUE(runTool("pdftotext", {expected, "-"}).contains("MARKER-7731"));
    }
    EXPECT_TRUE(mail.attachments.isEmpty());
}

TEST_F(PdfExportTest, AnExistingPdfIsReplacedOnlyOnYes) {
    const QString pdf = dir.filePath("deals/Smith.pdf");
    files::writeAllAtomic(pdf, "old");
    // The answers are queued before the call, since the box takes its reply while create() runs.
    scriptedUi().queueMsgBox(vbNo);
    EXPECT_EQ(create(2, 1), QString());
    // Answering No ends the whole command: the result is empty and, although thenAction is 1, no
    // list of PDFs follows.
    EXPECT_EQ(kinds(), QStringList{"msgBox"});
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, pdf + " exists. Do you want to replace it?");
    EXPECT_EQ(scriptedUi().boxes()[0].title, "Overwrite existing PDF File?");
    EXPECT_EQ(scriptedUi().boxes()[0].style, vbYesNo | vbInformation);
    EXPECT_EQ(files::readAll(pdf), "old");

    scriptedUi().clear();
    scriptedUi().queueMsgBox(vbYes);
    EXPECT_EQ(create(2), pdf);
    EXPECT_TRUE(runTool("pdftotext", {pdf, "-"}).contains("MARKER-7731"));
}

TEST_F(PdfExportTest, ViewingTheCurrentPdfWritesItOnlyWhenMissingAndViewingAllNeverWrites) {
    const QString pdf = dir.filePath("deals/Smith.pdf");
    // Missing: written without a question, then the list of the folder.
    scriptedUi().queueOpenFile({false, {}, 1});
    // With dontCreate set a missing PDF is still written. The path comes back only because a file
    // was made; the later calls, which write nothing, return an empty string.
    EXPECT_EQ(create(2, 1, true), pdf);
    EXPECT_EQ(kinds(), (QStringList{"msgBox", "openFile"}));
    EXPECT_EQ(scriptedUi().calls()[1].fileRequest.initDir, dir.filePath("deals"));
    EXPECT_EQ(scriptedUi().calls()[1].fileRequest.filter, "PDF Files (Smith*.pdf)|Smith*.pdf");
    // Present: only the list.
    scriptedUi().clear();
    // Plain text instead of a PDF, so that any rewrite would show in the content.
    files::writeAllAtomic(pdf, "kept");
    scriptedUi().queueOpenFile({false, {}, 1});
    EXPECT_EQ(create(2, 1, true), QString());
    EXPECT_EQ(kinds(), QStringList{"openFile"});
    EXPECT_EQ(files::readAll(pdf), "kept");
    // View All: nothing is written or tested, the list shows every PDF.
    QFile::remove(pdf);
    scriptedUi().clear();
    scriptedUi().queueOpenFile({false, {}, 1});
    // The PDF is missing again, the state in which the first call wrote one. Only viewAll differs,
    // so it must be what prevents the write.
    EXPECT_EQ(create(2, 1, true, true), QString());
    EXPECT_EQ(kinds(), QStringList{"openFile"});
    EXPECT_EQ(scriptedUi().calls()[0].fileRequest.filter, "PDF Files (*.pdf)|*.pdf");
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PdfExportTest, AFailedWriteIsToldAndNothingFollows) {
    // The PDF's name is taken by a folder that holds a file: no write can
    // replace it, whoever runs the test.
    const QString pdf = dir.filePath("deals/Smith.pdf");
    QDir(dir.filePath("deals")).mkpath("Smith.pdf");
    files::writeAllAtomic(pdf + "/keep.txt", "x");
    // Answers the question about replacing, which is asked because the folder counts as an
    // existing PDF. The second box is then the error.
    scriptedUi().queueMsgBox(vbYes);
    // Action 0 would go on to mail the PDF; the empty attachment list below shows that a failed
    // write stops before that.
    EXPECT_EQ(create(2, 0), QString());
    EXPECT_EQ(kinds(), (QStringList{"msgBox", "msgBox"}));
    EXPECT_EQ(scriptedUi().boxes()[1].title, "Error");
    EXPECT_EQ(scriptedUi().boxes()[1].style, vbExclamation);
    EXPECT_TRUE(scriptedUi().boxes()[1].prompt.startsWith("Create Pdf Error. Contact Corvane Technical Support."));
    EXPECT_TRUE(scriptedUi().boxes()[1].prompt.endsWith(" Line 5"));
    EXPECT_TRUE(mail.attachments.isEmpty());
    EXPECT_TRUE(QFileInfo(pdf).isDir());
}

TEST_F(PdfExportTest, MailHasThePdfAttachedAndAHiddenPreviewWritesNothing) {
    EXPECT_EQ(create(2, 0), dir.filePath("deals/Smith.pdf"));
    EXPECT_EQ(mail.attachments, QStringList{dir.filePath("deals/Smith.pdf") + "| "});

    scriptedUi().clear();
    // Removed so that a PDF found at the end could only come from the refused call.
    QFile::remove(dir.filePath("deals/Smith.pdf"));
    doc.setVisible(false);
    EXPECT_EQ(create(2, 0), QString());
    EXPECT_EQ(boxTitles(), QStringList{"Need to Preview before creating PDF"});
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Preview the form, then try again while preview is displayed. Preview "
                                              "must be displayed to create PDF file.");
    EXPECT_FALSE(QFile::exists(dir.filePath("deals/Smith.pdf")));
    // Still the one mail of the first call; the refused call added none.
    EXPECT_EQ(mail.attachments.size(), 1);
}

TEST_F(PdfExportTest, AContractPrintScreenWritesItsOwnPdfOnly) {
    QObject* preview = &doc;
    bool dontCreate = false;
    // The false after the preview makes this the contract case: the name carries the Tag, and the
    // result is empty although the file was written. Action 1 opens no list here, as the single
    // box shows.
    EXPECT_EQ(QuillonMod::CreatePdf(hub, &printWindow, preview, false, 1, 2, dontCreate, false), QString());
    EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromUtf8("deals/Smith\u00abFar-Bar Contract-Riders\u00bb.pdf"))));
    EXPECT_EQ(kinds(), QStringList{"msgBox"});
}

TEST_F(PdfExportTest, ChosenPdfsOpenByTheirExactNames) {
    const QString folder = dir.filePath("deals");
    const QChar nul(0);
    // The names hold blanks, quotes and a character outside ASCII, and must reach the opener
    // unchanged. The files need not exist, because the scripted UI only records the path.
    scriptedUi().queueOpenFile({true, folder + nul + "Smith.pdf" + nul + QString::fromUtf8("Smith \u00a4 2.pdf") + nul +
                                          "Smith \"B\".pdf",
                                1});
    QuillonMod::ShowPdfFolder(hub, &printWindow, folder, true);
    QStringList opened;
    for (const UiCall& c : scriptedUi().calls())
        if (c.kind == "openDesktop") opened << c.prompt;
    EXPECT_EQ(opened, (QStringList{folder + "/Smith.pdf", folder + QString::fromUtf8("/Smith \u00a4 2.pdf"),
                                   folder + "/Smith \"B\".pdf"}));
    EXPECT_EQ(scriptedUi().calls()[0].fileRequest.initDir, folder);
}

// The mail program is the first xdg-email on PATH: here a script that
// records its arguments and ends with the code it is given.
class MailProgram : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        oldPath = qgetenv("PATH");
        // Put in front of the old PATH, so the script is found before any installed xdg-email
        // while other programs can still be found.
        qputenv("PATH", bin.path().toLocal8Bit() + ":" + oldPath);
    }
    void TearDown() override { qputenv("PATH", oldPath); }
    void install(int exitCode) {
        const QString script = bin.filePath("xdg-email");
        // Writes each argument on a line of its own, so the test sees where one ends and the next
        // begins, even with blanks inside. Both values go in through one arg() call, so a percent
        // sign in the path is not taken for a placeholder.
        files::writeAllAtomic(script, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1\"\nexit %2\n")
                                    .arg(args(), QString::number(exitCode))
                                    .toUtf8());
        // A newly written file is not executable, and the script could not be started without
        // this.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString args() const { return bin.filePath("args"); }

    QTemporaryDir bin;
    QByteArray oldPath;
};

TEST_F(MailProgram, ComposesWithThePdfAttachedOrTellsWhyNot) {
    install(0);
    EXPECT_TRUE(QuillonMod::EmailPdf(nullptr, "/deals/Smith \"1\".pdf", false, false));
    // Four separate arguments: the body is a single blank, and the quotes in the file name arrive
    // as they are, with no shell in between to change them.
    EXPECT_EQ(files::readAll(args()), "--body\n \n--attach\n/deals/Smith \"1\".pdf\n");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // Not sending starts nothing.
    QFile::remove(args());
    EXPECT_TRUE(QuillonMod::EmailPdf(nullptr, "/deals/Smith.pdf", true, true));
    EXPECT_FALSE(QFile::exists(args()));

    // A mail program that fails, and none at all.
    for (const auto& [code, number] : {std::pair{3, 3}, std::pair{-1, 53}}) {
        // The pairs give the script's exit code and the error number to be shown. Exit code 3 is
        // reported as 3; -1 is no exit code but marks the case without a program, reported as 53.
        scriptedUi().clear();
        if (code < 0) {
            // None on PATH at all, even where the machine has one installed.
            QFile::remove(bin.filePath("xdg-email"));
            // Replaces PATH instead of extending it, and TearDown restores it. This case comes
            // last in the list, so no later one runs with the shortened PATH.
            qputenv("PATH", bin.path().toLocal8Bit());
        } else
            install(code);
        EXPECT_FALSE(QuillonMod::EmailPdf(nullptr, "/deals/Smith.pdf", false, false));
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        EXPECT_EQ(scriptedUi().boxes()[0].title, "Error While Creating Email - MAPI");
        EXPECT_EQ(scriptedUi().boxes()[0].style, vbExclamation);
        EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("An error occured while creating an email. "));
        EXPECT_TRUE(scriptedUi().boxes()[0].prompt.contains(" Error Number: " + QString::number(number) + " Line "));
    }
}

}  // namespace
}  // namespace brindle
