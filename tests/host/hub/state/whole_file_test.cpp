// Whole-file text helpers of the hub: byte-exact Windows-1252 reads, one
// CR LF added by writes, the [FTSB] message for missing files, and writes
// that never leave a truncated file behind.
#include "host/hub/FormSubs.h"
#include "platform/core/VbError.h"
#include "support/TestEnv.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

using namespace brindle;

namespace {

// Each test gets its own hub and a temporary folder that is removed with its content. The byte
// helpers go through QFile directly, so that what the hub writes is checked without the hub's own
// conversion, and what it reads was not written by it.
class WholeFileTest : public test::UiTest {
protected:
    QTemporaryDir dir;
    FormSubs hub;

    QString path(const QString& name) const { return dir.filePath(name); }
    void writeBytes(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readBytes(const QString& name) const {
        QFile f(path(name));
        // The marker text keeps a file that cannot be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Only the file name varies in this message. The error number and line are expected as 0
    // whatever kept the file from opening.
    static QString ftsbMessage(const QString& fileName) {
        return QStringLiteral("There was a system error [FTSB] opening your file. If the problem persists, please "
                              "reinstall this software.\r\nError: File Not Found: ") +
               fileName + QStringLiteral(" Error Number: 0 Line: 0");
    }
};

TEST_F(WholeFileTest, WriteThenReadAddsOneCrLfAndKeepsInnerLineEnds) {
    const QString text = QStringLiteral("Payee\u00A4First line\r\nsecond line\r\n\u0152end");
    hub.FileFromString(path("payees.sys"), text);
    // The literals are split after the hex escapes because the following F and e are hex digits
    // themselves and would be taken into the escape. U+00A4 becomes A4 and U+0152 becomes 8C.
    EXPECT_EQ(readBytes("payees.sys"), QByteArray("Payee\xA4" "First line\r\nsecond line\r\n\x8C" "end\r\n"));
    // The line end that the write added belongs to the text read back; the reader does not strip
    // it.
    EXPECT_EQ(hub.FileToString(path("payees.sys")), text + QStringLiteral("\r\n"));
    EXPECT_TRUE(test::scriptedUi().calls().isEmpty());
}

TEST_F(WholeFileTest, ReadIsByteExactWindows1252) {
    writeBytes("rates.sys", QByteArray("\xA4\x8C\xA5\r\n\x80\x81"));
    // Byte 80 is the euro sign, U+20AC, in this code page. Byte 81 has no character there and must
    // come through as U+0081 instead of being dropped or replaced.
    EXPECT_EQ(hub.FileToStringB(path("rates.sys"), false), QStringLiteral("\u00A4\u0152\u00A5\r\n\u20AC\u0081"));
    writeBytes("empty.txt", QByteArray());
    // An empty file gives the same empty text as a missing one. The difference is that no message
    // appears.
    EXPECT_EQ(hub.FileToString(path("empty.txt")), QString());
    EXPECT_TRUE(test::scriptedUi().calls().isEmpty());
}

TEST_F(WholeFileTest, MissingFileOrFolderGivesEmptyTextWithOrWithoutTheMessage) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("afolder")));
    for (const QString& name : {path("missing.txt"), path("afolder"), path("nofolder/x.txt")}) {
        test::scriptedUi().clear();
        // True as the second argument keeps the reader silent; false, below, shows the message.
        // The text returned is empty either way.
        EXPECT_EQ(hub.FileToStringB(name, true), QString()) << name.toStdString();
        EXPECT_TRUE(test::scriptedUi().calls().isEmpty()) << name.toStdString();

        EXPECT_EQ(hub.FileToStringB(name, false), QString());
        // Fatal, because first() on an empty list is not allowed.
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
        const UiCall box = test::scriptedUi().boxes().first();
        EXPECT_EQ(box.prompt, ftsbMessage(name));
        EXPECT_EQ(box.title, QStringLiteral("Error"));
        EXPECT_EQ(box.style, int(vbExclamation));

        test::scriptedUi().clear();
        // FileToString behaves like FileToStringB with false: it shows the message.
        EXPECT_EQ(hub.FileToString(name), QString());
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
        EXPECT_EQ(test::scriptedUi().boxes().first().prompt, ftsbMessage(name));
    }
}

TEST_F(WholeFileTest, OriginalReaderRaisesFileNotFound) {
    try {
        hub.FileToStringB_Original(path("missing.txt"));
        // Reached only when nothing was raised. This reader reports by error 53, file not found,
        // and leaves any message to its caller.
        FAIL() << "no error raised";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_TRUE(test::scriptedUi().calls().isEmpty());
}

TEST_F(WholeFileTest, FailedWriteLeavesTheOldContentAndRaises) {
    writeBytes("clauses.sys", QByteArray("old clauses\r\n"));
    {
        // The disk fills part way through the new content.
        const test::WriteFault full(files::testing::WriteStep::Write, ENOSPC);
        EXPECT_THROW(hub.FileFromString(path("clauses.sys"), QString(20000, QLatin1Char('n'))), VbError);
    }
    EXPECT_EQ(readBytes("clauses.sys"), QByteArray("old clauses\r\n"));
    // The fault object has left its scope by now, so this write fails because of the folder, which
    // is not created for it.
    EXPECT_THROW(hub.FileFromString(path("nofolder/x.sys"), QStringLiteral("new")), VbError);
    EXPECT_FALSE(QFile::exists(path("nofolder/x.sys")));
    // Hidden entries are listed too, so that a temporary file left behind by either failed write
    // would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("clauses.sys")});
}

TEST_F(WholeFileTest, ANameListWithACharacterTheCodePageLacksIsNotWritten) {
    writeBytes("payees.sys", QByteArray("Jan Novak\r\n"));
    for (const bool append : {false, true}) {
        try {
            // U+00ED and U+00E1 exist in Windows-1252, U+0159 does not. The error has to name that
            // one character and the file.
            const QString names = QStringLiteral("Anton\u00EDn Dvo\u0159\u00E1k");
            if (append)
                hub.AppendToFileFromString(path("payees.sys"), names);
            else
                hub.FileFromString(path("payees.sys"), names);
            // Not fatal, so the bytes are still checked and the append round still runs. FAIL
            // would leave the test here.
            ADD_FAILURE() << "written";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 5);
            EXPECT_TRUE(e.description().contains(QStringLiteral("\"\u0159\"")));
            EXPECT_TRUE(e.description().contains(path("payees.sys")));
        }
        EXPECT_EQ(readBytes("payees.sys"), QByteArray("Jan Novak\r\n"));
    }
}

TEST_F(WholeFileTest, NamesAreFoundWithoutRegardToCase) {
    writeBytes("untitled.hud", QByteArray("old"));
    EXPECT_EQ(hub.FileToString(path("UNTITLED.HUD")), QStringLiteral("old"));
    hub.FileFromString(path("Untitled.Hud"), QStringLiteral("new"));
    // One name in the list shows that the write went into the existing file and kept its spelling,
    // where a case-sensitive file system would otherwise hold two files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("untitled.hud")});
    EXPECT_EQ(readBytes("untitled.hud"), QByteArray("new\r\n"));
}

TEST_F(WholeFileTest, AppendCreatesThenAppendsTextAndCrLf) {
    hub.AppendToFileFromString(path("log.txt"), QStringLiteral("one"));
    EXPECT_EQ(readBytes("log.txt"), QByteArray("one\r\n"));
    hub.AppendToFileFromString(path("log.txt"), QStringLiteral("two\u00A5"));
    // Append puts nothing in front of its text. The second entry starts on its own line because
    // the first one ended with CR LF.
    EXPECT_EQ(readBytes("log.txt"), QByteArray("one\r\ntwo\xA5\r\n"));
    // A missing file is created, a missing folder is not.
    EXPECT_THROW(hub.AppendToFileFromString(path("nofolder/log.txt"), QStringLiteral("x")), VbError);
}

TEST_F(WholeFileTest, DirPathEndsWithOneSlash) {
    // An empty path gives "/", which is the root and not the current folder, so callers must not
    // pass an empty path to mean "here".
    const std::pair<const char*, const char*> cases[] = {
        {"/home/agent/files", "/home/agent/files/"},
        {"/home/agent/files/", "/home/agent/files/"},
        {"", "/"},
        {"/", "/"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(hub.DirPath(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

}  // namespace
