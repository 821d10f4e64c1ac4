// Per-form default files: writing them from the screen and from DataCol,
// reading single defaults, and adding the statement defaults.
#include "FormDataFixture.h"

namespace brindle {
namespace {

using test::FormDataTest;
using test::headerLine;
using test::scriptedUi;
using test::snapshot;

// Adds two helpers to the shared fixture, so the tests can compare the records a reader gets from
// a default file instead of its raw bytes.
class FormDataDefaultFiles : public FormDataTest {
protected:
    QString unt(const QString& name) const { return QDir(progDir.path()).filePath(name + ".unt"); }
    // Reads through the same AddToCol that production code uses, into a fresh collection and
    // context, so nothing carries over between calls. A cancelled read fails the test but still
    // returns the records read so far.
    QStringList readBack(const QString& path) {
        Collection col;
        SimpleRecordReadContext ctx;
        bool cancel = false;
        records::AddToCol(ctx, path, cancel, col);
        EXPECT_FALSE(cancel);
        return snapshot(col);
    }
};

TEST_F(FormDataDefaultFiles, WrittenFromTheScreenWithTagOrNameAndWithoutNothing) {
    QWidget* fields = form("frmFields");
    setValue(fields, "txtName", "", "nothing");
    setValue(fields, "txtNotes", "", "two\r\nlines");
    setValue(fields, "txtLine", "1", "Nothing");   // only the exact text is left out
    hub.CreateFormUntitledFile(fields, "");
    const QStringList written = readBack(unt("frmFields"));
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(written[0], headerLine("Closing Forms", "frmFields"));
    // One header plus thirteen fields: frmFields has fourteen data fields, and txtName drops out
    // because its value is exactly "nothing". A new data field on the test form changes this
    // number.
    EXPECT_EQ(written.size(), 1 + 13);
    EXPECT_EQ(written.filter("|txtName|").size(), 0);
    // With txtName left out, txtNotes comes straight after the header. The line break inside the
    // value must survive the round trip without splitting the record.
    EXPECT_EQ(written[1], "frmFields|txtNotes||two\r\nlines");
    EXPECT_TRUE(written.contains("frmFields|txtLine|1|Nothing"));
    EXPECT_EQ(written.filter("|cmbState|").size(), 0);

    // No tag: the name; another folder when one is given.
    QTemporaryDir elsewhere;
    // The folder is passed with its closing slash. The calls with an empty folder write to the
    // program folder instead, which is why the check below also looks there for a stray copy.
    hub.CreateFormUntitledFile(form("frmPicPF"), elsewhere.path() + "/");
    EXPECT_EQ(readBack(QDir(elsewhere.path()).filePath("frmPicPF.unt"))[0], headerLine("frmPicPF", "frmPicPF"));
    EXPECT_FALSE(QFile::exists(unt("frmPicPF")));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << boxTexts().join("\n").toStdString();
}

TEST_F(FormDataDefaultFiles, AFailedWriteKeepsTheOldFile) {
    // Puts a valid file in place first, so the comparison after the failed write shows that the
    // old records are neither cut short nor partly replaced.
    writeDefaults("frmFields.unt", {"formname|frmFields|$V|frmFields", "frmFields|txtName||old"});
    const QStringList before = readBack(unt("frmFields"));
    // A value that would read back as two records cannot be written.
    setValue(form("frmFields"), "txtNotes", "", QStringLiteral("a\u00A4\r\nb"));

    hub.CreateFormUntitledFile(form("frmFields"), "");

    EXPECT_EQ(readBack(unt("frmFields")), before);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith("CFUF path = " + unt("frmFields") + "\r\n\r\n"));
    // Error 5 is the classic "Invalid procedure call or argument". The box must carry both the
    // target path at its start and the error number at its end.
    EXPECT_TRUE(boxTexts()[0].endsWith(" Error Number: 5 Line 5"));
}

TEST_F(FormDataDefaultFiles, WrittenFromDataColTakesTheFormsOwnRecordsOnly) {
    Collection& col = *hub.DataCol();
    addHeader(col, "frmPicPF");
    add(col, "frmPicPF", "txtNote", "", "from data");
    // Differs from the form's name in letter case alone and must be skipped, just as the longer
    // name frmPicPFX below must not match as a prefix.
    add(col, "FRMPICPF", "txtOther", "", "other case");
    add(col, "frmPicPFX", "txtNote", "", "other form");
    add(col, "frmPicPF", "cmbSizePF", "", "Legal");
    // The values come from the records added above, in their order, and not from what the form's
    // controls show.
    hub.CreateFormUntitledFileFromDataCol(form("frmPicPF"));
    EXPECT_EQ(readBack(unt("frmPicPF")), QStringList({headerLine("frmPicPF", "frmPicPF"), "frmPicPF|txtNote||from data",
                                                       "frmPicPF|cmbSizePF||Legal"}));
}

TEST_F(FormDataDefaultFiles, SearchingOneDefault) {
    // Found without regard to the file name's letter case. Records match by
    // name and index alone: the last of two wins.
    writeDefaults("FRMPICPF.UNT", {"formname|frmPicPF|$V|frmPicPF", "frmPicPF|txtLine|1|first",
                                   "frmPicPF|txtNote||note", "frmPicPFOld|txtLine|1|second"});
    // Same layout as the file above but with another version, which makes the search refuse it
    // although the field is there.
    writeDefaults("frmOld.unt", {"formname|frmOld|$V|frmOld", "frmOld|txtNote||old"}, "1.00");
    struct Case {
        const char* form;
        const char* field;
        bool found;
        const char* value;
        const char* message;
    };
    // The field is name and index run together. "txtLine1" fits txtLine with index 1 in both
    // records, even the one filed under frmPicPFOld, so "second" is returned. "txtLine" alone
    // finds nothing because no record has an empty index, and "txtnote" fails on its letter case.
    const Case cases[] = {
        {"frmPicPF", "txtLine1", true, "second", nullptr},   // the last match wins
        {"frmPicPF", "txtNote", true, "note", nullptr},
        {"frmPicPF", "txtnote", false, "unchanged", nullptr},
        {"frmPicPF", "txtLine", false, "unchanged", nullptr},
        {"frmOld", "txtNote", false, "unchanged", "File was not version 2.01."},
        {"frmMissing", "txtNote", false, "unchanged", "[SearchUTC]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.field);
        scriptedUi().clear();
        // A marker value: when nothing is found, the caller's variable must keep what it held.
        QString v = QStringLiteral("unchanged");
        EXPECT_EQ(hub.SearchForValueInUntitledCollection(c.form, c.field, v), c.found);
        EXPECT_EQ(v, QString::fromLatin1(c.value));
        if (c.message)
            EXPECT_EQ(boxesContaining(QString::fromLatin1(c.message)), 1);
        else
            EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << boxTexts().join("\n").toStdString();
    }
    // By name, with the value handed back by reference.
    QString byName;
    const CallResult r = callByName(&hub, u"searchforvalueinuntitledcollection",
                                    {QStringLiteral("frmPicPF"), QStringLiteral("txtNote"), byRef(byName)});
    ASSERT_TRUE(r.done());
    EXPECT_TRUE(r.value.toBool());
    EXPECT_EQ(byName, "note");
}

TEST_F(FormDataDefaultFiles, GetValueInFormUntitledFileKeepsTheRecordsOfAnOldVersion) {
    writeDefaults("frmPicPF.unt", {"formname|frmPicPF|$V|frmPicPF", "frmPicPF|txtNote||note"}, "1.00");
    std::shared_ptr<Collection> got;
    hub.GetValueInFormUntitledFile(form("frmPicPF"), got);
    ASSERT_TRUE(got);
    // The header and the one field are both handed back although the version is reported as wrong,
    // unlike the single search, which finds nothing in such a file.
    EXPECT_EQ(got->Count(), 2);
    EXPECT_EQ(boxesContaining("There was a system error opening a form untitled file. File was not version 2.01."), 1);
    // Number 0 shows that no run-time error was raised; the version complaint just uses the same
    // message layout.
    EXPECT_TRUE(boxTexts()[0].endsWith("\r\nError:  Error Number: 0"));
}

TEST_F(FormDataDefaultFiles, StatementDefaultsFillOnlyWhatTheTransactionLacks) {
    // The version is not checked here.
    writeDefaults("frmHud1.unt", {"formname|frmHud1|$V|frmHud1", "frmHud1|txtL101||default", "frmHud1|chkPOC||1"},
                  "1.00");
    Collection& col = *hub.DataCol();
    // Added without a header, so the call has to bring the header in from the file while leaving
    // this value alone.
    add(col, "frmHud1", "txtL101", "", "mine");
    bool cancel = false;
    callRequired(&hub, u"addhuduntitledtodatacol", {QStringLiteral("frmHud1.unt"), byRef(cancel)});
    EXPECT_FALSE(cancel);
    // The existing record keeps its place and its value. The missing header and chkPOC are
    // appended in file order, and the header keeps the file's own version, 1.00.
    EXPECT_EQ(snapshot(col), QStringList({"frmHud1|txtL101||mine",
                                          "formname|frmHud1|1.00|frmHud1", "frmHud1|chkPOC||1"}));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << boxTexts().join("\n").toStdString();

    // This test writes no default file for that name, so the read fails: the cancel flag is set
    // and the reader reports it once.
    hub.AddHudUntitledToDataCol("frmHud1P2.unt", cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(boxesContaining("[AddToCol 7"), 1);
}

}  // namespace
}  // namespace brindle
