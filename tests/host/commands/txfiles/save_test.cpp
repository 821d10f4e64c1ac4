// Saving the transaction: the bytes written, the "filedata" records, and
// every way a save can fail without touching the previous file.
#include "TxTestSupport.h"

#include "host/commands/TransactionFiles.h"
#include "host/hub/Edition.h"
#include "support/ReadOnlyFolder.h"
#include "support/TmpfsMount.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace brindle;
using namespace txtest;

namespace {

const QString kNotes = QStringLiteral("one\r\ntwo\r\nthree");

// Smith.hud as the user last saved it: the template, the deed (with "¤"
// inside a value and a value of three lines) and a note (bytes 165, 140).
QByteArray smithFile() {
    return templateRecords() + rec("formname", "Deed", version(), "frmDeed") +
           rec("frmDeed", "txtGrantor", "", QStringLiteral("Ann \u00A4 Bob")) + rec("frmDeed", "txtNotes", "", kNotes) +
           rec("formname", "frmNote", version(), "frmNote") +
           rec("frmNote", "txtPayee", "1", QStringLiteral("Jones \u00A5 \u0152"));
}

class TxfilesSave : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        deed.addLine("txtGrantor", QStringLiteral("Ann \u00A4 Bob"));
        deed.addText("txtNotes", "one\ntwo\nthree");
        hub.setPubActiveForm(&deed);
    }

    // Opens the file as the transaction, as File > Open does.
    void open(const QString& file) {
        QString f = file;
        bool cancel = true;
        hub.MyOpener(f, cancel);
        ASSERT_FALSE(cancel);
        hub.setOpenFile(file);
    }

    bool save() {
        bool result = false;
        hub.MySaveFromCol(&deed, result);
        return result;
    }

    void editGrantor(const QString& text) {
        deed.findChild<QLineEdit*>("txtGrantor")->setText(text);
        deed.setFormchanged(true);
        hub.setFileChanged(true);
    }

    bool dataColHas(const QString& type, const QString& name) const {
        for (const auto& e : *hub.DataCol()) {
            const auto d = e.item.as<DataItem>();
            if (d && d->DataType == type && d->DataName == name) return true;
        }
        return false;
    }

    TxForm deed{"frmDeed", "Deed"};
};

TEST_F(TxfilesSave, StoredFormMovesLastAndFileDataIsRefreshed) {
    const QString smith = path("Smith.hud");
    writeBytes(smith, smithFile());
    open(smith);
    // The addendum dialog wrote its document meanwhile.
    hub.setMyAddendumOleSaved("True");
    hub.setMyAddendumFile("/deals/Smith.rtf");
    editGrantor(QStringLiteral("Ann \u00A4 Carl"));
    hub.setOldVal("typed");

    ASSERT_TRUE(save());
    const QByteArray expected =
        templateRecords("True", "/deals/Smith.rtf") + rec("formname", "frmNote", version(), "frmNote") +
        rec("frmNote", "txtPayee", "1", QStringLiteral("Jones \u00A5 \u0152")) +
        rec("formname", "Deed", version(), "frmDeed") + rec("frmDeed", "txtGrantor", "", QStringLiteral("Ann \u00A4 Carl")) +
        rec("frmDeed", "txtNotes", "", kNotes) + rec("filedata", "StartUpForm", "", "frmDeed");
    EXPECT_EQ(readBytes(smith), expected);
    EXPECT_TRUE(expected.contains('\xA5') && expected.contains('\x8C') && expected.contains("one\r\ntwo\r\nthree\xA4\r\n"));
    EXPECT_FALSE(hub.FileChanged());
    EXPECT_EQ(hub.OldVal(), "this is a random string");
    EXPECT_FALSE(deed.Formchanged());
    EXPECT_GT(deed.fileChangedCalls, 0);
    EXPECT_EQ(hub.OpenFile(), smith);
    EXPECT_TRUE(boxes().isEmpty());
    // The start form went to the file only: the next save appends it again, once.
    EXPECT_FALSE(dataColHas("filedata", "StartUpForm"));
    ASSERT_TRUE(save());
    EXPECT_EQ(readBytes(smith), expected);

    // Read back, the file names its start form; saved unchanged, it comes
    // back record for record.
    open(smith);
    EXPECT_EQ(hub.OpenStartUpForm(), "frmDeed");
    EXPECT_EQ(hub.MyAddendumFile(), "/deals/Smith.rtf");
    ASSERT_TRUE(save());
    EXPECT_EQ(readBytes(smith), expected);
}

TEST_F(TxfilesSave, UntitledFileNeverGetsTheStartForm) {
    // The collection holds a start-form record (read from a user file).
    const QString smith = path("Smith.hud");
    writeBytes(smith, smithFile() + rec("filedata", "StartUpForm", "", "frmNote"));
    open(smith);

    for (const char* name : {"untitled.hud", "UNTITLED.HUD", "sub/Untitled.hud"}) {
        const QString untitled = path(name);
        QDir().mkpath(QFileInfo(untitled).absolutePath());
        hub.setOpenFile(untitled);
        ASSERT_TRUE(save()) << name;
        EXPECT_EQ(readBytes(untitled), smithFile()) << name;
        EXPECT_TRUE(dataColHas("filedata", "StartUpForm"));
    }
    // Back in the user file it is written in its place, naming the active form.
    hub.setOpenFile(smith);
    ASSERT_TRUE(save());
    EXPECT_EQ(readBytes(smith), smithFile() + rec("filedata", "StartUpForm", "", "frmDeed"));
}

TEST_F(TxfilesSave, CharactersOutsideTheCodePage) {
    const QString smith = path("Smith.hud");
    writeBytes(smith, smithFile());
    open(smith);

    // "€" is byte 0x80 of the code page and comes back as written.
    editGrantor(QStringLiteral("5 \u20AC"));
    ASSERT_TRUE(save());
    EXPECT_TRUE(readBytes(smith).contains("txtGrantor\xA4\xA4" "5 \x80\xA4\r\n"));
    open(smith);
    EXPECT_EQ(hub.DataCol()->Item("frmDeedtxtGrantor").as<DataItem>()->DataValue, QStringLiteral("5 \u20AC"));

    // What would not come back as typed is refused, naming the field and the
    // form as the user knows them, and the place: no system error.
    const QByteArray before = readBytes(smith);
    const struct {
        const char* field;
        QString value;
        QString prompt;
    } refused[] = {
        {"txtGrantor", QStringLiteral("paid \u2713"),
         QStringLiteral("Your file was not saved. The field \"Grantor\" of the form \"Deed\" holds \"\u2713\", a "
                        "character your file cannot store:\r\n\r\n    paid \u2713\r\n\r\nChange or remove that "
                        "character in the field, then save again.")},
        {"txtNotes", QStringLiteral("one\u00A4\ntwo"),
         QStringLiteral("Your file was not saved. The field \"Notes\" of the form \"Deed\" holds \"\u00A4\" at the "
                        "end of a line, where your file cannot store it:\r\n\r\n    one\u00A4 two\r\n\r\nChange or "
                        "remove that character in the field, then save again.")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.field);
        test::scriptedUi().clear();
        deed.findChild<QLineEdit*>("txtGrantor")->setText("Ann");
        if (auto* line = deed.findChild<QLineEdit*>(r.field)) line->setText(r.value);
        else deed.findChild<QPlainTextEdit*>(r.field)->setPlainText(r.value);
        deed.setFormchanged(true);
        hub.setFileChanged(true);
        EXPECT_FALSE(save());
        EXPECT_EQ(readBytes(smith), before);
        EXPECT_TRUE(hub.FileChanged());
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].title, "File Not Saved");
        EXPECT_EQ(boxes()[0].style, vbExclamation);
        EXPECT_EQ(boxes()[0].prompt, r.prompt);
    }
}

// ---- Failures ---------------------------------------------------------------

// The file size limit of this process, lowered for one save.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = m_old;
        lower.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

class TxfilesSaveFailure : public TxfilesSave {
protected:
    // Opens a fresh Smith.hud in a folder of its own and changes the deed
    // with a long value (the new file is far larger than the old one).
    QString arrange(const QString& folderName) {
        const QString folder = path(folderName);
        QDir().mkpath(folder);
        const QString smith = folder + "/Smith.hud";
        writeBytes(smith, smithFile());
        open(smith);
        editGrantor(QString(64 * 1024, QLatin1Char('x')));
        test::scriptedUi().clear();
        return smith;
    }

    // `why`: the reason the box names for a failure the user can act on;
    // empty for a failure of the system.
    void expectUnchanged(const QString& smith, bool result, const QString& why = {}) {
        EXPECT_FALSE(result);
        EXPECT_EQ(readBytes(smith), smithFile());
        EXPECT_EQ(folderEntries(QFileInfo(smith).absolutePath()), QStringList{"Smith.hud"});
        EXPECT_TRUE(hub.FileChanged());
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].style, vbExclamation);
        if (!why.isEmpty()) {
            EXPECT_EQ(boxes()[0].title, "File Not Saved");
            EXPECT_EQ(boxes()[0].prompt, "Your file " + smith + " was not saved: " + why +
                                             ".\r\n\r\nYour changes are still open. Use File > Save As to save "
                                             "them elsewhere.");
            return;
        }
        EXPECT_EQ(boxes()[0].title, "Error");
        EXPECT_TRUE(boxes()[0].prompt.startsWith(
            "There was a system error [Save From COL] saving your file. Try again or try a different file. If that "
            "does not work then please reinstall this software.\r\n\r\nError: "));
    }
};

TEST_F(TxfilesSaveFailure, PreviousFileStaysWhole) {
    const struct {
        const char* name;
        std::function<void(const QString& smith)> arrange;
        std::function<void(const QString& smith)> undo;
        QString why;   // named without a system error
    } cases[] = {
        {"read-only file",
         [](const QString& smith) { QFile::setPermissions(smith, QFileDevice::ReadOwner | QFileDevice::ReadGroup); },
         [](const QString& smith) { QFile::setPermissions(smith, QFileDevice::ReadOwner | QFileDevice::WriteOwner); },
         "the file is read-only"},
        {"rename fails", [](const QString&) { failRename = true; }, [](const QString&) { failRename = false; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString smith = arrange(c.name);
        c.arrange(smith);
        const bool result = save();
        c.undo(smith);
        expectUnchanged(smith, result, c.why);
    }
}

TEST_F(TxfilesSaveFailure, WriteErrorPartWayThrough) {
    const QString smith = arrange("full");
    bool result = true;
    {
        const FileSizeLimit limit(4096);   // the new content is 64 KiB
        result = save();
    }
    expectUnchanged(smith, result);
}

// The box names what is read-only: the folder, or the drive that holds it.
TEST_F(TxfilesSaveFailure, AReadOnlyFolderOrDriveIsNamed) {
    {
        const QString smith = arrange("locked");
        const QString folder = QFileInfo(smith).absolutePath();
        bool result = true;
        {
            const test::ReadOnlyFolder readOnly(folder);
            if (!readOnly.readOnly()) GTEST_SKIP() << "no way to make a read-only folder here";
            result = save();
        }
        expectUnchanged(smith, result, "the folder " + folder + " is read-only");
    }

    QDir().mkpath(path("drive"));
    test::TmpfsMount drive(path("drive"), "1m");
    if (!drive.mounted()) GTEST_SKIP() << drive.why().toStdString();
    const QString smith = arrange("drive/deals");
    ASSERT_TRUE(drive.makeReadOnly());
    const bool result = save();
    expectUnchanged(smith, result, "the drive that holds the folder " + path("drive/deals") + " is read-only");
}

TEST_F(TxfilesSaveFailure, NoFolderNoSave) {
    // A bare name would land in whatever folder is current.
    arrange("bare");
    hub.setOpenFile("UNTITLED.HUD");
    EXPECT_FALSE(save());
    EXPECT_FALSE(QFile::exists("UNTITLED.HUD"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].prompt.contains("[Save From COL]"));
}

// ---- Contracts edition: the form history before the save ---------------------

class HistoryDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool TransactionHistory READ TransactionHistory WRITE setTransactionHistory)
public:
    bool TransactionHistory() const { return m_history; }
    void setTransactionHistory(bool value) { m_history = value; }
    Q_INVOKABLE void SaveTransaction() {
        ++saves;
        historyWhenSaved = m_history;
        if (fail) throw VbError(53, "FormGrp.xml missing");
    }
    static inline int saves = 0;
    static inline bool historyWhenSaved = false;
    static inline bool fail = false;

private:
    bool m_history = false;
};

TEST_F(TxfilesSave, ContractsEditionRecordsTheHistoryFirstAndSavesWhateverHappens) {
    SettlementEdition = false;
    const QString file = path("Smith.qntr");
    writeBytes(file, smithFile());
    open(file);

    const struct {
        const char* name;
        bool factory;
        bool fail;
        int boxes;
        int saves;
    } cases[] = {
        {"dialog records", true, false, 0, 1},
        {"dialog fails", true, true, 1, 1},
        {"no dialog yet", false, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::scriptedUi().clear();
        HistoryDialog::saves = 0;
        HistoryDialog::historyWhenSaved = false;
        HistoryDialog::fail = c.fail;
        setTransactionHistoryDialogFactory(c.factory ? TransactionHistoryDialogFactory([] { return new HistoryDialog; })
                                                     : TransactionHistoryDialogFactory());
        editGrantor(c.name);
        hub.ChangedForms()->Add(QStringLiteral("frmDeed"), QStringLiteral("frmDeed"));
        EXPECT_TRUE(save());
        EXPECT_TRUE(readBytes(file).contains(QByteArray("txtGrantor\xA4\xA4") + c.name));
        EXPECT_EQ(HistoryDialog::saves, c.saves);
        if (c.saves) {
            EXPECT_TRUE(HistoryDialog::historyWhenSaved);
        }
        ASSERT_EQ(boxes().size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes()[0].title, "TransactionErrorHandler");
            EXPECT_TRUE(boxes()[0].prompt.startsWith("There was a system error [TransactionErrorHandler] saving your "
                                                     "file. Try again or try a different file."));
            EXPECT_TRUE(boxes()[0].prompt.endsWith(" Line: 1"));
        }
    }
    setTransactionHistoryDialogFactory({});

    // Nothing changed since the last save: no history step.
    test::scriptedUi().clear();
    EXPECT_TRUE(save());
    EXPECT_TRUE(boxes().isEmpty());
}

}  // namespace

#include "save_test.moc"
