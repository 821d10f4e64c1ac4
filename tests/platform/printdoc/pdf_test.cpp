// PDF output: the PDF writer and printing through QPrinter into a PDF file,
// checked with poppler's pdfinfo and pdftotext.
#include "support/OutputSupport.h"

#include "MemberAccess.h"

#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintPreview.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <unistd.h>

using namespace brindle;
using namespace brindle::test;

namespace {

// Each test builds its own fixture, so the folder, document and writer start empty and the folder
// is deleted with it. File names can therefore repeat between tests, and a listing of the folder
// shows exactly what the test itself put there.
class PrintPdf : public ::testing::Test {
protected:
    QTemporaryDir dir;
    PrintDocument doc;
    PdfWriter writer;
    QString path(const QString& name) const { return dir.filePath(name); }

    // The pages, their sizes and their texts as a viewer sees them.
    void expectStatementPdf(const QString& pdf) {
        const std::vector<PdfPageInfo> pages = pdfPages(pdf);
        // Leaving here keeps the loop from indexing past the vector. The ASSERT returns from this
        // helper only, so a calling test goes on with its next line.
        ASSERT_EQ(pages.size(), 3u);
        // pdfinfo names letter paper; legal it gives by its size only.
        const PdfPageInfo expected[] = {{612, 1008, ""}, {612, 1008, ""}, {612, 792, "letter"}};
        // Sizes are PDF points, 72 to the inch: 8.5 by 14 inches is 612 by 1008. The index counts
        // from 0, the page in the message from 1.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(pages[i].width, expected[i].width, 0.01) << "page " << i + 1;
            EXPECT_NEAR(pages[i].height, expected[i].height, 0.01) << "page " << i + 1;
            EXPECT_EQ(pages[i].paper, expected[i].paper) << "page " << i + 1;
        }
        EXPECT_EQ(pdfPageText(pdf, 1), "Settlement 0123456789");
        EXPECT_EQ(pdfPageText(pdf, 2), "Borrower second page");
        EXPECT_EQ(pdfPageText(pdf, 3), "Attachment letter page");
    }
};


TEST_F(PrintPdf, ConvertsTheDocumentInEitherArgumentOrder) {
    buildStatementFixture(doc);
    letRequired(&writer, u"Compress", 3);
    // The statement window passes (document, path), the PDF commands (path, document).
    callRequired(&writer, u"ConvertDocument", {QVariant::fromValue<QObject*>(&doc), path("statement.pdf")});
    // One document and one writer serve both calls, so the second also shows that the first
    // conversion leaves the pages in place.
    callRequired(&writer, u"ConvertDocument", {path("commands.pdf"), QVariant::fromValue<QObject*>(&doc)});
    expectStatementPdf(path("statement.pdf"));
    expectStatementPdf(path("commands.pdf"));
    // Written whole: nothing but the two files is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"commands.pdf", "statement.pdf"}));
}

TEST_F(PrintPdf, TextStandsWhereTheLayoutPutIt) {
    buildStatementFixture(doc);
    writer.ConvertDocument(QVariant::fromValue<QObject*>(&doc), path("s.pdf"));
    const std::vector<PdfWord> words = pdfWords(path("s.pdf"), 1);
    const PdfWord* settlement = findWord(words, "Settlement");
    const PdfWord* digits = findWord(words, "0123456789");
    // Both pointers are dereferenced below, so a word that was not found must end the test here.
    ASSERT_TRUE(settlement && digits);
    EXPECT_NEAR(settlement->xMin, 72.0, 0.5);  // 1440 twips from the paper's edge: no printer margin
    EXPECT_NEAR(digits->xMin, 72.0, 0.5);
    // A Courier New character is 0.6 of the type size wide, so 10 pt gives 6 points each and ten
    // digits give 60.
    EXPECT_NEAR(digits->xMax - digits->xMin, 60.0, 0.5);  // ten Courier New 10 pt characters
    // Tops are measured downwards from the top of the page; the 72 points between the two lines
    // are one inch, or 1440 twips.
    EXPECT_LT(settlement->yMin, digits->yMin);
    EXPECT_NEAR(digits->yMin - settlement->yMin, 72.0, 1.0);
}

TEST_F(PrintPdf, FailuresRaiseAndLeaveTheOldFile) {
    buildStatementFixture(doc);
    const QByteArray old("%PDF-1.4 the previous statement\n");
    writeBytes(path("old.pdf"), old);
    PrintDocument empty;
    // The empty document is aimed at the existing file, so a writer that opened its target before
    // looking at the source would spoil the bytes compared at the end. The second case has good
    // pages and a bad path, so each case has a single cause for its number.
    struct Case {
        const char* what;
        PrintDocument* source;
        QString target;
        int number;
    } cases[] = {
        {"empty document", &empty, path("old.pdf"), 5},
        {"missing folder", &doc, path("no such folder/x.pdf"), 76},
    };
    for (const Case& c : cases) {
        const CallResult r = callByName(&writer, u"ConvertDocument", {QVariant::fromValue<QObject*>(c.source), c.target});
        EXPECT_TRUE(r.failed()) << c.what;
        EXPECT_EQ(r.number, c.number) << c.what << ": " << r.description.toStdString();
        EXPECT_FALSE(r.description.isEmpty()) << c.what;
    }
    EXPECT_EQ(readBytes(path("old.pdf")), old);
    EXPECT_FALSE(QFileInfo::exists(path("no such folder")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"old.pdf"}));
}

TEST_F(PrintPdf, ReadOnlyFolderIsRefusedAndTheOldFileStays) {
    buildStatementFixture(doc);
    const QByteArray old("%PDF-1.4 the previous statement\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    writeBytes(path("locked/old.pdf"), old);
    // Without the write bit, names in the folder can't be added, replaced or removed, while read
    // and execute still let the test list it and read old.pdf.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The permission bits don't bind root, so the access itself is asked for. GTEST_SKIP returns
    // from the test, hence the write bit is given back first.
    if (::access(path("locked").toLocal8Bit().constData(), W_OK) == 0) {
        QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    }
    const CallResult r =
        callByName(&writer, u"ConvertDocument", {QVariant::fromValue<QObject*>(&doc), path("locked/old.pdf")});
    // Restored before the checks, since QTemporaryDir cannot remove old.pdf from a folder it may
    // not write to.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.number, vberr::PermissionDenied) << r.description.toStdString();
    EXPECT_EQ(readBytes(path("locked/old.pdf")), old);
    EXPECT_EQ(QDir(path("locked")).entryList(QDir::Files), QStringList({"old.pdf"}));
}

TEST_F(PrintPdf, TwoDocumentsOrNoneAreRefused) {
    PrintDocument other;
    buildStatementFixture(doc);
    const auto mismatch = [&](const QVariant& a, const QVariant& b) {
        return callByName(&writer, u"ConvertDocument", {a, b}).number;
    };
    EXPECT_EQ(mismatch(path("a.pdf"), path("b.pdf")), vberr::TypeMismatch);
    EXPECT_EQ(mismatch(QVariant::fromValue<QObject*>(&doc), QVariant::fromValue<QObject*>(&other)), vberr::TypeMismatch);
    // An empty string counts as no path, so a valid document beside it ends in the same number as
    // two documents.
    EXPECT_EQ(mismatch(QVariant::fromValue<QObject*>(&doc), QString()), vberr::TypeMismatch);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PrintPdf, PrintingThroughQPrinterGivesTheSamePages) {
    // The production print sink, told to print into a PDF file instead of
    // on the (fake) printer it was given.
    printdoc::FixedPrinterCatalog printers({"Office Laser"}, "Office Laser");
    printdoc::QtPrinterOutput qprinter;
    qprinter.setPdfOutputFile(path("printed.pdf"));
    printdoc::setPrinterCatalog(&printers);
    printdoc::setPrinterOutput(&qprinter);
    buildStatementFixture(doc);
    // The result is kept and checked only after both hooks are cleared, as they were given the
    // addresses of locals that end with this test.
    const bool printed = doc.PrintDoc();
    printdoc::setPrinterOutput(nullptr);
    printdoc::setPrinterCatalog(nullptr);
    EXPECT_TRUE(printed);
    expectStatementPdf(path("printed.pdf"));
    const std::vector<PdfWord> words = pdfWords(path("printed.pdf"), 1);
    const PdfWord* digits = findWord(words, "0123456789");
    ASSERT_TRUE(digits);
    EXPECT_NEAR(digits->xMin, 72.0, 0.5);
    EXPECT_NEAR(digits->xMax - digits->xMin, 60.0, 0.5);
}

TEST_F(PrintPdf, PreviewPrintIntoAFileNeedsNoPrinter) {
    // No printer installed; the print dialog's "Print to File (PDF)" with a
    // file name prints the pages into that file.
    printdoc::FixedPrinterCatalog none({}, QString());
    printdoc::setPrinterCatalog(&none);
    printdoc::QtPrinterOutput qprinter;
    printdoc::setPrinterOutput(&qprinter);
    PrintPreview preview(&doc);
    buildStatementFixture(doc);
    scriptedUi().clear();
    PrintDialogAnswer a;
    a.accepted = true;
    a.outputFile = path("Smith Purchase.pdf");
    scriptedUi().queuePrint(a);
    QCoreApplication::processEvents();   // the preview takes the new pages
    preview.refresh();
    ASSERT_TRUE(preview.printAction()->isEnabled());
    // The print runs inside trigger(), so the hooks can be cleared on the next lines.
    preview.printAction()->trigger();
    printdoc::setPrinterOutput(nullptr);
    printdoc::setPrinterCatalog(nullptr);
    // A failed print would show its message in a box, so the first prompt is put into the test's
    // output.
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << scriptedUi().boxes().value(0).prompt.toStdString();
    expectStatementPdf(path("Smith Purchase.pdf"));
}

TEST_F(PrintPdf, QPrinterRefusesAnUnknownPrinter) {
    printdoc::FixedPrinterCatalog none({}, QString());
    printdoc::setPrinterCatalog(&none);
    printdoc::QtPrinterOutput qprinter;
    qprinter.setPdfOutputFile(path("never.pdf"));
    buildStatementFixture(doc);
    printdoc::PrintJob job{"Gone Printer", 1, 1, 3};
    // printDocument is called directly, without going through PrintDoc, so the refusal comes from
    // the output itself. Having a PDF file as target does not excuse the unknown printer name.
    EXPECT_EQ(vbErrorOf([&] { qprinter.printDocument(doc.document(), job); }), 482);
    printdoc::setPrinterCatalog(nullptr);
    EXPECT_FALSE(QFileInfo::exists(path("never.pdf")));
}

}  // namespace
