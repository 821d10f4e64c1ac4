// Loading a form from the data collection: where each field's value comes
// from, the default file, and failures that must not stop the load.
#include "FormDataFixture.h"

namespace brindle {
namespace {

using test::FormDataTest;
using test::scriptedUi;
using test::snapshot;

// A value for each data field of frmFields, as its own records.
struct FieldValue {
    // The control's name; together with the index it identifies one field, and an empty index
    // means the control is not part of an array.
    const char* name;
    const char* index;
    const char* value;
};
// One table serves as the records to load, the list of fields for the default file and the
// expected screen values. The values differ from those in the default file, so a test can tell the
// two sources apart. The options hold a single True, as a group of option buttons can show just
// one.
const FieldValue kOwnValues[] = {
    {"txtName", "", "Ann Smith"},  {"txtNotes", "", "line 1\r\nline 2"}, {"mskDate", "", "01/15/2025"},
    {"chkFlag", "", "2"},          {"optChoice", "0", "False"},           {"optChoice", "1", "True"},
    {"optChoice", "2", "False"},   {"txtCOMBuyer", "", "Buyer B"},        {"txtAmount", "", "1,234.50"},
    {"zchkAgree", "", "1"},        {"txtLine", "0", "L0"},                {"txtLine", "1", "L1"},
    {"txtLine", "2", "L2"},        {"txtOnTab", "", "On tab"},
};

// Holds frmFields together with builders for its records and its default file. Tests start from a
// full set and take records away or spoil them to send the load down one path.
class FormDataLoad : public FormDataTest {
protected:
    void SetUp() override {
        FormDataTest::SetUp();
        fields = form("frmFields");
    }
    // Gives the form a header and a record for each of its data fields, so a load has no need of
    // the default file unless a test removes something.
    void addOwnValues(Collection& col) {
        addHeader(col, "frmFields", "Closing Forms");
        for (const FieldValue& v : kOwnValues) add(col, "frmFields", v.name, v.index, v.value);
    }
    // A default file for every field of frmFields: "default" for the text
    // fields, cleared for the others.
    void writeFullDefaults() {
        QStringList lines{"formname|frmFields|$V|frmFields"};
        // Each kind of control needs a default it accepts. The check boxes are found with
        // contains, not startsWith, because zchkAgree has a letter before "chk"; its default is
        // thus 0, while txtName gets "default".
        for (const FieldValue& v : kOwnValues) {
            const QLatin1String name(v.name);
            const QString d = name.startsWith(QLatin1String("opt"))  ? QStringLiteral("False")
                              : name.contains(QLatin1String("chk")) ? QStringLiteral("0")
                                                                     : QStringLiteral("default");
            lines << QStringLiteral("frmFields|%1|%2|%3").arg(name, QLatin1String(v.index), d);
        }
        writeDefaults("frmFields.unt", lines);
    }
    // One record of a collection made for a case; a "formname" record is a
    // header whose value names the form.
    struct Rec {
        const char* type;
        const char* name;
        const char* index;
        const char* value;
    };
    // Builds a collection apart from DataCol, keeping the order of the records, since the order of
    // the headers decides which form supplies a shared value.
    static std::shared_ptr<Collection> collectionOf(const std::vector<Rec>& records) {
        auto col = std::make_shared<Collection>();
        for (const Rec& r : records) {
            // Compared without regard to letter case, but the type is stored as written.
            // {"FORMNAME", "", "", "frmB"} thus becomes a record of type FORMNAME with frmB as
            // name and value and the current version as index.
            if (QLatin1String(r.type).compare(QLatin1String("formname"), Qt::CaseInsensitive) == 0)
                add(*col, r.type, r.value, VersionLiteral(), r.value);
            else
                add(*col, r.type, r.name, r.index, r.value);
        }
        return col;
    }
    QWidget* fields = nullptr;
};

TEST_F(FormDataLoad, OwnRecordsFillEveryFieldWithoutTheDefaultFileAndMarkNothing) {
    Collection& col = *hub.DataCol();
    // Another form with a shared value comes first in the collection, so the check on txtCOMBuyer
    // proves that the form's own record wins over it.
    addHeader(col, "frmOther");
    add(col, "frmOther", "txtCOMBuyer", "", "Other buyer");
    addOwnValues(col);
    const QStringList before = snapshot(col);

    hub.LoadControlsFromCol(fields);

    for (const FieldValue& v : kOwnValues) EXPECT_EQ(value(fields, v.name, v.index), QString::fromUtf8(v.value)) << v.name;
    // No default file exists: had it been opened, the reader would have said so.
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << boxTexts().join("\n").toStdString();
    // A load reads the collection and must not add, drop or reorder records in it.
    EXPECT_EQ(snapshot(col), before);
    // Filling the controls is not an edit by the user, so neither the form nor the file may count
    // as changed.
    EXPECT_FALSE(flag(fields, "Formchanged"));
    EXPECT_FALSE(hub.FileChanged());
    // Controls that are no data fields keep their designed values.
    EXPECT_EQ(value(fields, "cmbState"), "");
}

TEST_F(FormDataLoad, SharedValuesComeFromOtherFormsInOrder) {
    struct Case {
        const char* what;
        std::vector<Rec> records;   // "formname" records give the form in their value
        const char* control;
        const char* index;
        const char* expected;
    };
    // The order the cases pin down: the form's own record, then other forms in header order, then
    // forms without a header, then the default file. Within one form the common name comes before
    // the plain one, but an earlier form wins over both: frmA's txtBuyer beats frmB's txtCOMBuyer.
    // A plain field such as txtName takes just the common record of another form. An index must
    // match as text, so "1" fits neither "01" nor an empty index.
    const Case cases[] = {
        {"common: first header form wins, not the first record",
         {{"formname", "", "", "frmB"}, {"formname", "", "", "frmA"}, {"frmA", "txtCOMBuyer", "", "A"},
          {"frmB", "txtCOMBuyer", "", "B"}},
         "txtCOMBuyer", "", "B"},
        {"common: found under its plain name",
         {{"formname", "", "", "frmA"}, {"frmA", "txtBuyer", "", "plain A"}}, "txtCOMBuyer", "", "plain A"},
        {"common: the common name before the plain one in one form",
         {{"formname", "", "", "frmA"}, {"frmA", "txtBuyer", "", "plain"}, {"frmA", "txtCOMBuyer", "", "common"}},
         "txtCOMBuyer", "", "common"},
        {"common: form order before name order",
         {{"formname", "", "", "frmA"}, {"formname", "", "", "frmB"}, {"frmA", "txtBuyer", "", "plain A"},
          {"frmB", "txtCOMBuyer", "", "common B"}},
         "txtCOMBuyer", "", "plain A"},
        {"common: the form's own plain record is no shared value",
         {{"frmFields", "txtBuyer", "", "own plain"}}, "txtCOMBuyer", "", "default"},
        {"plain: never from another form's plain record",
         {{"formname", "", "", "frmA"}, {"frmA", "txtName", "", "plain A"}}, "txtName", "", "default"},
        {"plain: from another form's common record",
         {{"formname", "", "", "frmA"}, {"formname", "", "", "frmB"}, {"frmA", "txtName", "", "plain A"},
          {"frmB", "txtCOMName", "", "common B"}},
         "txtName", "", "common B"},
        {"forms without a header only after every header form",
         {{"formname", "", "", "frmA"}, {"frmNoHeader", "txtCOMBuyer", "", "no header"},
          {"formname", "", "", "frmB"}, {"frmB", "txtBuyer", "", "header B"}},
         "txtCOMBuyer", "", "header B"},
        {"forms without a header still supply values",
         {{"formname", "", "", "frmA"}, {"frmNoHeader", "txtCOMBuyer", "", "no header"}}, "txtCOMBuyer", "",
         "no header"},
        {"a FORMNAME header in capitals counts as a header",
         {{"FORMNAME", "", "", "frmB"}, {"formname", "", "", "frmA"}, {"frmA", "txtCOMBuyer", "", "A"},
          {"frmB", "txtCOMBuyer", "", "B"}},
         "txtCOMBuyer", "", "B"},
        {"index matched exactly",
         {{"frmFields", "txtLine", "", "none"}, {"frmFields", "txtLine", "01", "zero one"},
          {"frmFields", "txtLine", "1", "one"}},
         "txtLine", "1", "one"},
        {"index matched exactly in other forms",
         {{"formname", "", "", "frmA"}, {"frmA", "txtCOMLine", "2", "A2"}, {"frmA", "txtCOMLine", "", "A"}},
         "txtLine", "2", "A2"},
    };
    // The cases hold a few records each, so the remaining fields fall back to the default file. It
    // has to be complete, or messages about missing fields would break the check for no boxes.
    writeFullDefaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<Collection> held = collectionOf(c.records);
        scriptedUi().clear();
        // The same form is loaded again for each case. That works because every field gets a value
        // each time, from a record or from the default file, so nothing shown for the last case is
        // left over.
        hub.LoadControlsFromCol(fields, held);
        EXPECT_EQ(value(fields, c.control, c.index), QString::fromLatin1(c.expected));
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << boxTexts().join("\n").toStdString();
    }
    // The collection given was used, not DataCol.
    EXPECT_TRUE(hub.DataCol()->IsEmpty());
}

// A field that some form of the inventory keeps as a common field (its
// default file says so) is shared even before that form is used: a plain
// field then takes another form's plain value, and only when no form holds
// the field as common; a plain field no form keeps as common still never
// does.
TEST_F(FormDataLoad, APlainFieldTheInventorySharesTakesAnotherFormsPlainValue) {
    writeFullDefaults();
    // The txtCOMName record is what makes txtName shared; its value is empty and is not what the
    // load returns. txtNote is plain and shares nothing.
    writeDefaults("frmNote.unt", {"formname|frmNote|$V|frmNote", "frmNote|txtCOMName||", "frmNote|txtNote||"});
    auto inventory = std::make_shared<Collection>();
    auto note = std::make_shared<FormData>();
    // The name is what ties this inventory entry to frmNote.unt written above. The form itself is
    // never created or shown.
    note->Name = QStringLiteral("frmNote");
    inventory->Add(note);
    hub.setAllForms(inventory);
    struct Case {
        const char* what;
        std::vector<Rec> records;
        const char* control;
        const char* expected;
    };
    // In the first case txtName is shared and no common record exists, so frmA's plain value is
    // used. In the second, frmB's common record wins although frmA's header comes first, so all
    // forms are searched for a common record before any plain one counts. No file in the inventory
    // has a common txtAmount, so the third falls back to the default.
    const std::vector<Case> cases = {
        {"shared: another form's plain value",
         {{"formname", "", "", "frmA"}, {"frmA", "txtName", "", "plain A"}}, "txtName", "plain A"},
        {"shared: a common record before any plain one",
         {{"formname", "", "", "frmA"}, {"formname", "", "", "frmB"}, {"frmA", "txtName", "", "plain A"},
          {"frmB", "txtCOMName", "", "common B"}},
         "txtName", "common B"},
        {"not shared: never another form's plain value",
         {{"formname", "", "", "frmA"}, {"frmA", "txtAmount", "", "1.00"}}, "txtAmount", "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<Collection> held = collectionOf(c.records);
        scriptedUi().clear();
        hub.LoadControlsFromCol(fields, held);
        EXPECT_EQ(value(fields, c.control), QString::fromLatin1(c.expected));
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << boxTexts().join("\n").toStdString();
    }
}

TEST_F(FormDataLoad, TheDefaultFileIsReadOnceAndMissingFieldsAreNamedOneByOne) {
    // The version differs: the message shows once although two fields need the file.
    writeDefaults("frmFields.unt",
                  {"formname|frmFields|$V|frmFields", "frmFields|txtLine|0|default 0", "frmFields|txtOnTab||default tab"},
                  "1.00 old format");
    Collection& col = *hub.DataCol();
    addOwnValues(col);
    // Four records are removed by their joined keys. The default file has two of them, txtLine 0
    // and txtOnTab, and lacks the other two, txtLine 2 and txtName.
    for (const char* gone : {"frmFieldstxtLine0", "frmFieldstxtLine2", "frmFieldstxtOnTab", "frmFieldstxtName"})
        col.Remove(QString::fromLatin1(gone));

    hub.LoadControlsFromCol(fields);

    // The defaults are used although the file has another version; the difference is reported but
    // does not stop the values from being taken.
    EXPECT_EQ(value(fields, "txtLine", "0"), "default 0");
    EXPECT_EQ(value(fields, "txtOnTab"), "default tab");
    // Index 1 still has its own record between two neighbours without one, so the choice of source
    // is made for each index and not for the whole array.
    EXPECT_EQ(value(fields, "txtLine", "1"), "L1");
    EXPECT_EQ(boxesContaining("[Version LCFC]"), 1);
    EXPECT_EQ(boxesContaining("Field not found in form untitled file."), 2);
    EXPECT_EQ(boxesContaining("[txtName Field not found in form untitled file.]"), 1);
    EXPECT_EQ(boxesContaining("[txtLine2 Field not found in form untitled file.]"), 1);
    // One box for the version and one for each of the two fields the file lacks: 1 + 2 = 3.
    EXPECT_EQ(scriptedUi().boxes().size(), 3);
}

// Two fields lack a record in each case, yet a single box is expected: once the file has failed,
// the second field must not try or report it again.
TEST_F(FormDataLoad, AnUnusableDefaultFileIsReportedOnceAndTheLoadGoesOn) {
    struct Case {
        const char* what;
        bool writeFile;
        const char* message;
    };
    const Case cases[] = {
        {"missing", false, "[AddToCol 7"},
        {"empty", true, "[LCFC]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes any file from an earlier case, so "missing" really is missing whatever the order
        // of the table.
        QFile::remove(QDir(progDir.path()).filePath("frmFields.unt"));
        if (c.writeFile) writeDefaults("frmFields.unt", {});
        scriptedUi().clear();
        Collection& col = *hub.DataCol();
        col.Clear();
        addOwnValues(col);
        col.Remove(QStringLiteral("frmFieldstxtName"));
        col.Remove(QStringLiteral("frmFieldsmskDate"));
        // The form is reused, and the previous case left "On tab" in this control. Changing it
        // first makes the final check prove that this load wrote the value.
        setValue(fields, "txtOnTab", "", "designed");

        hub.LoadControlsFromCol(fields);

        ASSERT_EQ(scriptedUi().boxes().size(), 1) << boxTexts().join("\n").toStdString();
        EXPECT_TRUE(boxTexts()[0].contains(QLatin1String(c.message))) << boxTexts()[0].toStdString();
        // Fields after the missing ones still get their values.
        EXPECT_EQ(value(fields, "txtOnTab"), "On tab");
    }
}

TEST_F(FormDataLoad, AValueAFieldRefusesIsReportedByNameAndTheLoadGoesOn) {
    Collection& col = *hub.DataCol();
    addOwnValues(col);
    // Changes the stored record itself, so the load meets text that a check box cannot take. The
    // second bad value sits further down the field list, to show that the load continues after one
    // refusal and can report another.
    col.Item("frmFieldschkFlag").as<DataItem>()->DataValue = QStringLiteral("yes");
    col.Item("frmFieldszchkAgree").as<DataItem>()->DataValue = QStringLiteral("maybe");

    hub.LoadControlsFromCol(fields);

    ASSERT_EQ(scriptedUi().boxes().size(), 2) << boxTexts().join("\n").toStdString();
    EXPECT_TRUE(boxTexts()[0].startsWith("There was a system error [LCFC] selecting your file. [chkFlag]"));
    // Error 13 is the classic "Type mismatch".
    EXPECT_TRUE(boxTexts()[0].contains("Error Number: 13"));
    EXPECT_TRUE(boxTexts()[1].contains("[zchkAgree]"));
    // Both controls checked here have valid records. A refused value costs its own field and none
    // of the others.
    EXPECT_EQ(value(fields, "txtOnTab"), "On tab");
    EXPECT_EQ(value(fields, "txtLine", "2"), "L2");
}

// Checks the strict header lookup and then the step that relies on it to decide whether a form's
// defaults still have to be added.
TEST_F(FormDataLoad, FormInDataColAndAddToColIfNeeded) {
    Collection& col = *hub.DataCol();
    // The load accepts a header in capitals when it puts other forms in order, but FormInDataCol
    // does not, so the two must not be taken as the same test.
    add(col, "FORMNAME", "frmPartner", VersionLiteral(), "frmPartner");
    addHeader(col, "frmPicPF");
    EXPECT_FALSE(hub.FormInDataCol("frmPartner"));   // the header must be written "formname"
    EXPECT_TRUE(hub.FormInDataCol("frmPicPF"));
    EXPECT_FALSE(hub.FormInDataCol("FRMPICPF"));     // and the name exactly

    writeFullDefaults();
    // The form has no header yet, so its whole default file is read into DataCol, header included.
    hub.AddToColIfNeeded(fields);
    EXPECT_TRUE(hub.FormInDataCol("frmFields"));
    // The two headers added above, the new form's header and its fourteen field records: 2 + 1 +
    // 14 = 17.
    EXPECT_EQ(col.Count(), 2 + 1 + int(std::size(kOwnValues)));
    // A form already in the transaction gets nothing more (a second read
    // would fail on the duplicate keys).
    hub.AddToColIfNeeded(fields);
    // A null form is ignored: no record is added and no message appears.
    hub.AddToColIfNeeded(nullptr);
    EXPECT_EQ(col.Count(), 2 + 1 + int(std::size(kOwnValues)));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << boxTexts().join("\n").toStdString();
}

}  // namespace
}  // namespace brindle
