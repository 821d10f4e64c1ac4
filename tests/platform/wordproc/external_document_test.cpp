// A document in the desktop's word processor: which program opens it, and
// how its saves there are noticed.
#include "platform/wordproc/ExternalDocument.h"

#include "platform/ui/QtUiServices.h"
#include "support/FileBytes.h"
#include "support/ProgramsOnPath.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace brindle::test {
namespace {

class WordProcessorOpen : public UiTest {
protected:
    void TearDown() override { setUiServices(&scriptedUi()); }

    ProgramsOnPath programs;
    QTemporaryDir deals;
};

// Through the program's own services: the path reaches the word processor
// as one argument, whatever a shell would make of it.
TEST_F(WordProcessorOpen, WriterGetsThePathAsOneArgument) {
    QtUiServices qtServices;
    setUiServices(&qtServices);
    const QString path = deals.filePath(QStringLiteral("Smith Deal $(touch pwned); `id` 'x' \"y\" & z.doc"));
    writeBytes(path, "{\\rtf1 x}");
    for (const char* program : {"soffice", "libreoffice"}) {
        SCOPED_TRACE(program);
        QFile::remove(programs.folder() + "/soffice");
        QFile::remove(programs.recordPath());
        programs.installRecorder(QString::fromLatin1(program));
        ASSERT_TRUE(ExternalDocument::open(path));
        EXPECT_EQ(programs.waitForRecord(), "--writer\n" + path.toUtf8() + "\n");
    }
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(deals.filePath(QStringLiteral("pwned"))));
}

TEST_F(WordProcessorOpen, WithoutWriterTheDesktopOpensIt) {
    const QString path = deals.filePath(QStringLiteral("Smith Deal.wpd"));
    writeBytes(path, "{\\rtf1 x}");
    EXPECT_TRUE(ExternalDocument::open(path));
    ASSERT_EQ(scriptedUi().calls().size(), 1);
    EXPECT_EQ(scriptedUi().calls()[0].kind, "openDesktop");
    EXPECT_EQ(scriptedUi().calls()[0].prompt, path);

    // Nothing to open it with, and nothing to open.
    scriptedUi().clear();
    scriptedUi().setShellResult(false);
    EXPECT_FALSE(ExternalDocument::open(path));
    scriptedUi().clear();
    EXPECT_FALSE(ExternalDocument::open(deals.filePath(QStringLiteral("gone.doc"))));
    EXPECT_TRUE(scriptedUi().calls().isEmpty());
}

// A document in a folder of its own, watched from its current state.
class DocumentWatch : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.filePath(QStringLiteral("Smith Deal.doc"));
        writeBytes(path, "as generated");
        document.watch(path);
    }
    // An editor's save: a new file renamed over the document.
    void saveAsEditorDoes(const QByteArray& bytes) {
        const QString aside = folder.filePath(QStringLiteral("lu12345.tmp"));
        writeBytes(aside, bytes);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(aside, path));
    }

    QTemporaryDir folder;
    QString path;
    ExternalDocument document;
    QSignalSpy updated{&document, &ExternalDocument::Updated};
};

TEST_F(DocumentWatch, SavesByWriteAndRenameAreNoticedEachTime) {
    saveAsEditorDoes("edited once");
    ASSERT_TRUE(updated.wait(10000));
    EXPECT_EQ(updated.size(), 1);
    // The file watch ended with the rename; the next save is noticed too.
    saveAsEditorDoes("edited a second time");
    ASSERT_TRUE(updated.wait(10000));
    // A late signal of a save already taken changes nothing.
    document.checkForChange();
    EXPECT_EQ(updated.size(), 2);
}

TEST_F(DocumentWatch, LockFilesOwnWritesAndOtherDocumentsAreNoChange) {
    // The word processor's lock file beside the document.
    writeBytes(folder.filePath(QStringLiteral(".~lock.Smith Deal.doc#")), ",user,host,12.12.2026 10:00,user;");
    document.checkForChange();
    EXPECT_EQ(updated.size(), 0);

    // The program's own write, taken before its signal arrives.
    writeBytes(path, "generated again, longer");
    document.rearm();
    document.checkForChange();
    EXPECT_EQ(updated.size(), 0);

    // Removed for the moment: no change until it is back.
    ASSERT_TRUE(QFile::remove(path));
    document.checkForChange();
    EXPECT_EQ(updated.size(), 0);
    writeBytes(path, "back");
    document.checkForChange();
    EXPECT_EQ(updated.size(), 1);

    // Another document watched: the first one no longer counts.
    const QString other = folder.filePath(QStringLiteral("Jones Deal.doc"));
    writeBytes(other, "other");
    document.watch(other);
    writeBytes(path, "the first one, changed");
    document.checkForChange();
    EXPECT_EQ(updated.size(), 1);
    EXPECT_EQ(document.path(), other);

    // Stopped: nothing is watched or compared.
    document.stop();
    writeBytes(other, "other, changed");
    document.checkForChange();
    EXPECT_EQ(updated.size(), 1);
    EXPECT_TRUE(document.path().isEmpty());
}

}  // namespace
}  // namespace brindle::test
