// Opening a transaction file: the version check, and reads that fail
// without disturbing the transaction that is open.
#include "TxTestSupport.h"

#include "platform/core/Codec.h"
#include "platform/dispatch/CallByName.h"

#include <QDir>

using namespace brindle;
using namespace txtest;

namespace {

QStringList keysOf(const Collection& col) {
    QStringList keys;
    for (const auto& e : col) keys << e.key;
    return keys;
}

class TxfilesOpen : public HubTest {
protected:
    // The transaction on screen before each test: read from keep.hud,
    // changed since, with a field entered.
    void SetUp() override {
        HubTest::SetUp();
        writeBytes(path("keep.hud"), templateRecords("True", "/deals/keep.rtf") +
                                         rec("formname", "frmKeep", version(), "frmKeep") +
                                         rec("frmKeep", "txtA", "", "kept") +
                                         rec("filedata", "StartUpForm", "", "frmKeep"));
        ASSERT_TRUE(opens(path("keep.hud")));
        hub.setPendingRecentFile("/deals/previous.hud");
        hub.setFileChanged(true);
        hub.setOldVal("typed");
        test::scriptedUi().clear();
        keptKeys = keysOf(*hub.DataCol());
    }

    // MyOpener by name, as the file commands of the libraries call it.
    bool opens(const QString& file) {
        QString f = file;
        bool cancel = true;
        callRequired(&hub, u"MyOpener", {byRef(f), byRef(cancel)});
        return !cancel;
    }

    void expectTransactionKept() {
        EXPECT_EQ(keysOf(*hub.DataCol()), keptKeys);
        EXPECT_EQ(hub.MyAddendumFile(), "/deals/keep.rtf");
        EXPECT_EQ(hub.MyAddendumOleSaved(), "True");
        EXPECT_EQ(hub.OpenStartUpForm(), "frmKeep");
        EXPECT_TRUE(hub.FileChanged());
        EXPECT_EQ(hub.OldVal(), "typed");
        EXPECT_EQ(hub.PendingRecentFile(), "/deals/previous.hud");
    }

    QStringList keptKeys;
};

TEST_F(TxfilesOpen, ValidFileReplacesTheTransaction) {
    // A file without addendum or start-form records: nothing of the
    // previous transaction's values stays.
    const QString file = path("deals/Smith.hud");
    writeBytes(file, rec("filedata", "Version", "", version()) + rec("frmDeed", "txtGrantor", "", "Ann"));
    ASSERT_TRUE(opens(file));
    EXPECT_EQ(keysOf(*hub.DataCol()), (QStringList{"filedataVersion", "frmDeedtxtGrantor"}));
    EXPECT_EQ(hub.MyAddendumFile(), "");
    EXPECT_EQ(hub.MyAddendumOleSaved(), "");
    EXPECT_EQ(hub.OpenStartUpForm(), "");
    EXPECT_FALSE(hub.FileChanged());
    EXPECT_EQ(hub.OldVal(), "this is a random string");
    EXPECT_EQ(hub.PendingRecentFile(), file);
    EXPECT_TRUE(boxes().isEmpty());
}

// A file of another version is no system error: one sentence names the
// file, says what it is and what the user sees, what was read of it shown
// without its name. The start, which tells it with the transaction on
// screen, is handed what the file is instead of a box.
TEST_F(TxfilesOpen, AnotherVersionIsToldInOneSentenceNamingTheFileAndWhatIsShown) {
    QString older = version();
    older.replace(0, 4, QStringLiteral("2.00"));
    const QString tail = QStringLiteral(": what could be read of it is shown as a new, untitled transaction, so that "
                                        "Save asks for a name and the file itself is not written over.");
    const QByteArray sale = rec("filedata", "Version", "", version()) + rec("frmDeed", "txtGrantor", "", "Ann");
    const struct {
        const char* name;
        QByteArray bytes;
        QString what;
        QStringList keys;   // empty: not looked at
    } cases[] = {
        {"older.hud", rec("filedata", "Version", "", older) + rec("frmDeed", "txtGrantor", "", "Ann"),
         "was written in version 2.00 of the transaction format, and this program reads version 2.01",
         {"filedataVersion", "frmDeedtxtGrantor"}},
        {"noversion.hud", rec("frmDeed", "txtGrantor", "", "Ann") + rec("frmDeed", "txtGrantee", "", "Bo"),
         "records no version of the transaction format (this program reads version 2.01)",
         {"frmDeedtxtGrantor", "frmDeedtxtGrantee"}},
        // A file saved as UTF-8 is read as such (below); only one holding a
        // character the program's character set lacks stays unread.
        {"utf8.hud", (QString::fromLatin1(sale) + QString::fromUtf8("frmDeed\u00A4txtGrantee\u00A4\u00A4\u0141ukasz\u00A4\r\n")).toUtf8(),
         "was saved as UTF-8 text, not in the Western European character set this program reads and writes",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name));
        writeBytes(file, c.bytes);
        test::scriptedUi().clear();
        ASSERT_TRUE(opens(file));
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].title, "File Shown Untitled");
        EXPECT_EQ(boxes()[0].prompt, "The file " + file + " " + c.what + tail);
        for (const char* internal : {"system error", "reinstall", "Error Number", "could not be opened", "instead"})
            EXPECT_FALSE(boxes()[0].prompt.contains(QLatin1String(internal), Qt::CaseInsensitive)) << internal;
        if (!c.keys.isEmpty()) EXPECT_EQ(keysOf(*hub.DataCol()), c.keys);
        // The transaction starts unchanged: the next form switch stores
        // nothing of the one left behind into it.
        EXPECT_FALSE(hub.FileChanged());
        EXPECT_EQ(hub.OldVal(), "this is a random string");

        // The start's way: what the file is comes back, no box; the file is
        // read under the untitled name.
        test::scriptedUi().clear();
        QString read = file, why;
        bool cancel = true;
        hub.MyOpener(read, cancel, why);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(why, c.what);
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_NE(read, file);
    }
}

// A transaction an editor saved as UTF-8 (with or without the mark some
// put first) is read as UTF-8: it opens under its own name, with no box,
// its accented names as they were written.
TEST_F(TxfilesOpen, AFileSavedAsUtf8IsReadAsUtf8) {
    const QString names = QStringLiteral("Jos\u00E9 Mu\u00F1oz & Zo\u00EB Bront\u00EB \u20AC");
    const QByteArray sale = rec("filedata", "Version", "", version()) + rec("frmDeed", "txtGrantor", "", names);
    const QByteArray utf8 = brindle::cp1252::decode(sale).toUtf8();
    for (const QByteArray& bytes : {utf8, QByteArrayLiteral("\xEF\xBB\xBF") + utf8}) {
        const QString file = path("deals/utf8.hud");
        writeBytes(file, bytes);
        test::scriptedUi().clear();
        ASSERT_TRUE(opens(file));
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_EQ(keysOf(*hub.DataCol()), (QStringList{"filedataVersion", "frmDeedtxtGrantor"}));
        const auto grantor = hub.DataCol()->At(2).as<DataItem>();
        ASSERT_NE(grantor, nullptr);
        EXPECT_EQ(grantor->DataValue, names);
        EXPECT_EQ(hub.PendingRecentFile(), file);
        EXPECT_FALSE(hub.FileChanged());
    }
}

// MyOpener, called by name, tells a file it cannot read in one box naming
// the file and why, and leaves the open transaction as it was.
TEST_F(TxfilesOpen, FailedReadLeavesTheOpenTransaction) {
    const struct {
        const char* name;
        std::optional<QByteArray> bytes;   // nullopt: no file
        const char* why;
    } cases[] = {
        {"empty.hud", QByteArray(), "it is empty"},
        {"dupe.hud",
         rec("filedata", "Version", "", version()) + rec("frmA", "txtB", "", "1") + rec("frmA", "TXTB", "", "2"),
         "it is damaged: it holds two records for the entry frmATXTB"},
        {"missing.hud", std::nullopt, "there is no such file"},
        {"torn.hud", rec("filedata", "Version", "", version()) + "frmA\xA4txtB\xA4\xA4no end\r\n",
         "it is cut short (it ends inside a record)"},
        {"stray.hud", rec("filedata", "Version", "", version()) + "a line\r\n" + rec("frmA", "txtB", "", "1"),
         "it is damaged: a line after the entry filedataVersion is not a record"},
        {"letter.hud", QByteArray("Dear Ann,\r\nthe closing is on Friday.\r\n"), "it is not a transaction file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::scriptedUi().clear();
        const QString file = path(c.name);
        if (c.bytes) writeBytes(file, *c.bytes);
        EXPECT_FALSE(opens(file));
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].title, "Error");
        EXPECT_EQ(boxes()[0].prompt, "The file " + file + " could not be opened: " + c.why + ".");
        expectTransactionKept();
    }
}

TEST_F(TxfilesOpen, UntitledFilesAreNotRecentFiles) {
    const struct {
        const char* file;
        bool remembered;
    } cases[] = {{"deals/a.hud", true},         {"x/Untitled.hud", false},   {"x/UNTITLED.HUD", false},
                 {"x/untitled.hud.hud", true},  {"x/Old-Untitled.hud", true}};
    for (const auto& c : cases) {
        hub.setPendingRecentFile("/deals/previous.hud");
        const QString file = path(c.file);
        writeBytes(file, templateRecords());
        ASSERT_TRUE(opens(file)) << c.file;
        EXPECT_EQ(hub.PendingRecentFile(), c.remembered ? file : QString("/deals/previous.hud")) << c.file;
    }
}

}  // namespace
