// Storing a form into the data collection, the common-field pass, failed
// stores, the round trip through a record file, and the changed flag.
#include "FormDataFixture.h"

#include <QWidget>

namespace brindle {
namespace {

using test::FormDataTest;
using test::headerLine;
using test::scriptedUi;
using test::snapshot;

// The records of one DataType, in order.
QStringList recordsOf(const Collection& col, const QString& type) {
    // The bar after the type makes the match exact: "frmHud1" does not pick up "frmHud1B|...".
    // Letter case counts, and a header line starts with FORMNAME instead of the form's name, so it
    // is left out.
    QStringList out;
    for (const QString& line : snapshot(col)) {
        if (line.startsWith(type + '|')) out << line;
    }
    return out;
}

// Gives each test a filled frmFields that is marked changed but not yet stored. The values cover a
// line break, a grayed check box, one member of two control arrays and a common field.
class FormDataStore : public FormDataTest {
protected:
    void SetUp() override {
        FormDataTest::SetUp();
        fields = form("frmFields");
        setValue(fields, "txtName", "", "Ann");
        setValue(fields, "txtNotes", "", "first\r\nsecond");
        setValue(fields, "chkFlag", "", "2");
        setValue(fields, "optChoice", "1", "True");
        setValue(fields, "txtCOMBuyer", "", "Buyer");
        setValue(fields, "txtLine", "1", "L1");
        // The form's change handler ignores edits while FormActivated is False, its initial value,
        // so the tests raise the flag by hand.
        setFlag(fields, "Formchanged", true);
    }
    QWidget* fields = nullptr;
};

TEST_F(FormDataStore, StoringTwiceLeavesOneHeaderThenOneRecordPerFieldInControlOrder) {
    Collection& col = *hub.DataCol();
    addHeader(col, "frmOther");
    add(col, "frmOther", "txtOther", "", "kept");
    hub.setFileChanged(true);

    ASSERT_TRUE(hub.DeSelectForm(fields, true));
    EXPECT_FALSE(flag(fields, "Formchanged"));
    setFlag(fields, "Formchanged", true);
    // A new value between the two stores shows that the second one replaces the first record
    // instead of keeping it or adding another.
    setValue(fields, "txtName", "", "Ann B");
    ASSERT_TRUE(hub.DeSelectForm(fields, true));

    // The form's block stands behind frmOther's untouched records. It holds fourteen fields in the
    // order makeFields creates them; array members carry their index, and controls in a frame or
    // on a tab page stand where their container does. mskDate gives "//" because QLineEdit drops
    // the mask's blanks and keeps its separators. The combo box, label, button, list and rich-text
    // box have no record.
    const QStringList expected{
        headerLine("frmOther", "frmOther"),
        "frmOther|txtOther||kept",
        headerLine("Closing Forms", "frmFields"),   // the tag names the form
        "frmFields|txtName||Ann B",
        "frmFields|txtNotes||first\r\nsecond",
        "frmFields|mskDate||//",
        "frmFields|chkFlag||2",
        "frmFields|optChoice|0|False",
        "frmFields|optChoice|1|True",
        "frmFields|optChoice|2|False",
        "frmFields|txtCOMBuyer||Buyer",
        "frmFields|txtAmount||",
        "frmFields|zchkAgree||0",
        "frmFields|txtLine|0|",
        "frmFields|txtLine|1|L1",
        "frmFields|txtLine|2|",
        "frmFields|txtOnTab||",
    };
    EXPECT_EQ(snapshot(col), expected);
    EXPECT_FALSE(flag(fields, "Formchanged"));
    EXPECT_TRUE(hub.FileChanged());
    // Two stores of the same form must leave a single entry in each of these lists.
    EXPECT_EQ(hub.MyValueFormsUsed()->Count(), 1);
    EXPECT_TRUE(hub.MyValueFormsUsed()->Contains("frmFields"));
    EXPECT_EQ(hub.PreProcessedForms()->Count(), 1);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // Not changed: nothing at all happens.
    setValue(fields, "txtName", "", "unsaved");
    // The raised flag shows that the second argument decides, not the form's own Formchanged: with
    // false the call returns true, stores nothing and leaves the flag up.
    setFlag(fields, "Formchanged", true);
    EXPECT_TRUE(hub.DeSelectForm(fields, false));
    EXPECT_EQ(snapshot(col), expected);
    EXPECT_TRUE(flag(fields, "Formchanged"));
}

// A common name has COM after its prefix: txtCOMName is the common form of txtName. Storing a form
// passes its values on to such records of other forms and drops copies that are no longer needed.
TEST_F(FormDataStore, CommonFieldsLiveInOneRecordAcrossForms) {
    Collection& col = *hub.DataCol();
    // frmFields holds txtName plainly and txtCOMBuyer as common.
    addHeader(col, "frmA");
    add(col, "frmA", "txtCOMName", "", "old A");
    add(col, "frmA", "txtCOMBuyer", "", "old A buyer");
    addHeader(col, "frmB");
    add(col, "frmB", "txtCOMName", "", "old B");
    add(col, "frmB", "txtBuyer", "", "old B buyer");
    add(col, "frmB", "txtName", "", "B plain");
    // The index is part of a field's identity, so this record must not take the value of the
    // unindexed txtName.
    add(col, "frmB", "txtCOMName", "7", "other index");
    add(col, "xfrmNotAForm", "txtCOMBuyer", "", "not a form");
    add(col, "filedata", "StartUpForm", "", "frmFields");

    ASSERT_TRUE(hub.DeSelectForm(fields, true));

    // txtCOMName takes "Ann" from the stored txtName. frmA's txtCOMBuyer goes, since frmFields now
    // holds that common record itself; frmB's plain txtBuyer goes for the same reason.
    EXPECT_EQ(recordsOf(col, "frmA"), QStringList({"frmA|txtCOMName||Ann"}));
    // frmB's plain copy of the shared field holds the value too: the form
    // shows its own record first, and it must not show an older name.
    EXPECT_EQ(recordsOf(col, "frmB"),
              QStringList({"frmB|txtCOMName||Ann", "frmB|txtName||Ann", "frmB|txtCOMName|7|other index"}));
    EXPECT_EQ(recordsOf(col, "xfrmNotAForm"), QStringList({"xfrmNotAForm|txtCOMBuyer||not a form"}));
    EXPECT_EQ(recordsOf(col, "filedata"), QStringList({"filedata|StartUpForm||frmFields"}));
    // The value of txtName now lives in the others' txtCOMName records, so frmFields keeps no
    // plain record of it. Its own txtCOMBuyer is common already and stays.
    const QStringList own = recordsOf(col, "frmFields");
    EXPECT_FALSE(own.join('\n').contains("|txtName|"));
    EXPECT_TRUE(own.contains("frmFields|txtCOMBuyer||Buyer"));

    // Loaded again, the form shows the value through the others' common records.
    setValue(fields, "txtName", "", "designed");
    hub.LoadControlsFromCol(fields);
    EXPECT_EQ(value(fields, "txtName"), "Ann");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// Another tool may spell the form's name in other letter case. Its records
// are the form's own, as their keys say: the store replaces them, keeps
// that spelling, and leaves them out of the common-field pass.
TEST_F(FormDataStore, RecordsSpellingTheFormNameInOtherCaseAreItsOwn) {
    Collection& col = *hub.DataCol();
    add(col, "FORMNAME", "Closing Forms", VersionLiteral(), "FRMFIELDS");
    add(col, "FRMFIELDS", "txtName", "", "old");
    // This name matches a common field of the form. Taken for another form's record, it would be
    // dropped by the common-field pass, as frmA's copy is in the test before.
    add(col, "FRMFIELDS", "txtCOMBuyer", "", "old buyer");
    addHeader(col, "frmOther");
    add(col, "frmOther", "txtOther", "", "kept");

    ASSERT_TRUE(hub.DeSelectForm(fields, true));

    const QStringList after = snapshot(col);
    // Two lines of frmOther, one header and fourteen fields: a second header or a leftover record
    // in the other spelling would raise the count.
    ASSERT_EQ(after.size(), 2 + 1 + 14);
    EXPECT_EQ(after.mid(0, 4), QStringList({headerLine("frmOther", "frmOther"), "frmOther|txtOther||kept",
                                            "FORMNAME|Closing Forms|" + VersionLiteral() + "|FRMFIELDS",
                                            "FRMFIELDS|txtName||Ann"}));
    EXPECT_EQ(recordsOf(col, "FRMFIELDS").size(), 14);
    EXPECT_TRUE(after.contains("FRMFIELDS|txtCOMBuyer||Buyer"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// A store that breaks off part way must undo its removals, its additions and its changes to other
// forms' records, so the whole collection is compared with a snapshot taken before.
TEST_F(FormDataStore, AStoreThatFailsLeavesDataColAsItWasAndSaysSo) {
    struct Case {
        const char* what;
        const char* form;
        std::function<void(Collection&)> prepare;
    };
    // A key joins form, control name and index without a separator. In the first case "chk1" with
    // index 2 and "chk12" without one both give "frmDupKeyschk12". In the second, "form" and
    // "nameFRMFIELDS" join to FORMNAME plus the form's name once case is ignored, so the new
    // header finds its key taken.
    const Case cases[] = {
        {"two controls under one key", "frmDupKeys",
         [this](Collection& col) {
             addHeader(col, "frmDupKeys");
             // An older record of the form itself gives the store something to remove, which the
             // failure must then bring back.
             add(col, "frmDupKeys", "chk12", "", "1");
         }},
        {"another record under the new header's key", "frmFields",
         [this](Collection& col) { add(col, "form", "nameFRMFIELDS", VersionLiteral(), "not a header"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share one hub and one list of message boxes, so each starts by emptying them;
        // otherwise the count of one box below would fail in the second case.
        scriptedUi().clear();
        Collection& col = *hub.DataCol();
        col.Clear();
        addHeader(col, "frmA");
        add(col, "frmA", "txtCOMBuyer", "", "A");
        add(col, "frmA", "txtName", "", "A plain");
        c.prepare(col);
        const QStringList before = snapshot(col);
        QWidget* f = form(QString::fromLatin1(c.form));
        setFlag(f, "Formchanged", true);

        EXPECT_FALSE(hub.DeSelectForm(f, true));

        EXPECT_EQ(snapshot(col), before);
        // The flag stays up and the form is not listed as processed, so the unsaved values still
        // count as changed.
        EXPECT_TRUE(flag(f, "Formchanged"));
        EXPECT_FALSE(hub.PreProcessedForms()->Contains(QString::fromLatin1(c.form)));
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        // Error 457 is Visual Basic's number for a key that is already in a collection. The line
        // number between the two checked parts is left open.
        EXPECT_TRUE(boxTexts()[0].startsWith("System Error [DSF] line: "));
        EXPECT_TRUE(boxTexts()[0].contains(" No. 457 item: "));
    }
}

TEST_F(FormDataStore, StrikeOutMarksAreStoredWithThePictureFillForm) {
    QWidget* pic = form("frmPicPF");
    QObject* xos = objectOf(getRequired(pic, u"XOs"));
    ASSERT_TRUE(xos);
    // The marks are set on the XOs object and the text of txtXOs is not touched, so the txtXOs
    // record below shows that the store takes the object's marks.
    letRequired(xos, u"Marks", QStringLiteral("<xo page=\"1\"/>"));
    setValue(pic, "cmbSizePF", "", "Legal");
    setValue(pic, "cmbSize", "", "not data");

    ASSERT_TRUE(hub.DeSelectForm(pic, true));

    EXPECT_EQ(recordsOf(*hub.DataCol(), "frmPicPF"),
              QStringList({"frmPicPF|txtNote||", "frmPicPF|cmbSizePF||Legal", "frmPicPF|txtXOs||<xo page=\"1\"/>"}));
    // This form's tag is empty, so its own name stands in the tag's place in the header.
    EXPECT_TRUE(snapshot(*hub.DataCol()).contains(headerLine("frmPicPF", "frmPicPF")));
}

TEST_F(FormDataStore, ALargeTransactionKeepsEveryOtherRecord) {
    Collection& col = *hub.DataCol();
    // The running number serves as index and keeps all 20000 keys distinct across the forty form
    // names. No control of frmFields is called txtField, so the common-field pass has nothing to
    // change here.
    for (int i = 0; i < 20000; ++i) add(col, QStringLiteral("frmBig%1").arg(i % 40), "txtField", QString::number(i), "v");
    ASSERT_TRUE(hub.DeSelectForm(fields, true));
    ASSERT_TRUE(hub.DeSelectForm(fields, true));
    EXPECT_EQ(col.Count(), 20000 + 1 + 14);
}

TEST_F(FormDataStore, StoredFormsComeBackThroughARecordFile) {
    setValue(fields, "optChoice", "1", "False");   // all option buttons "False"
    QWidget* partner = form("frmPartner");
    setValue(partner, "txtName", "", "Partner name");
    setValue(partner, "txtPartnerNote", "", "note");
    setFlag(partner, "Formchanged", true);
    ASSERT_TRUE(hub.DeSelectForm(fields, true));
    // Both forms have a plain txtName and no txtCOMName record exists, so the second store must
    // leave the first form's "Ann" alone.
    ASSERT_TRUE(hub.DeSelectForm(partner, true));
    // Both forms share a tag and keep a header each.
    EXPECT_TRUE(snapshot(*hub.DataCol()).contains(headerLine("Closing Forms", "frmFields")));
    EXPECT_TRUE(snapshot(*hub.DataCol()).contains(headerLine("Closing Forms", "frmPartner")));

    const QString file = QDir(progDir.path()).filePath("transaction.hud");
    WriteRecordFile(file, *hub.DataCol());
    // A second hub with its own collection makes sure that what is compared came from the file.
    FormSubs reopened;
    bool cancel = false;
    reopened.OpenToCol(file, cancel, reopened.DataCol());
    ASSERT_FALSE(cancel);
    EXPECT_EQ(snapshot(*reopened.DataCol()), snapshot(*hub.DataCol()));

    // New windows, with designed values that differ from the stored ones.
    auto other = test::formDataRegistry().createObject("FormDataTestForms.clsAForm");
    // Another entry object builds its own windows, so these are not the ones that were stored.
    auto* fields2 = qobject_cast<QWidget*>(objectOf(getRequired(other.get(), u"frmFieldsObject")));
    auto* partner2 = qobject_cast<QWidget*>(objectOf(getRequired(other.get(), u"frmPartnerObject")));
    ASSERT_TRUE(fields2 && partner2);
    // The stored group has no button set. Qt does not let a plain setChecked(false) clear the
    // checked button of an exclusive group, so loading has to clear this one in another way.
    setValue(fields2, "optChoice", "2", "True");
    setValue(fields2, "chkFlag", "", "1");
    reopened.LoadControlsFromCol(fields2);
    reopened.LoadControlsFromCol(partner2);
    for (QWidget* c : vbctl::formControls(fields)) {
        // Controls that SaveType rejects were not written and may differ between the two windows.
        if (!hub.SaveType(c)) continue;
        EXPECT_EQ(vbctl::valueText(vbctl::findControl(fields2, c->objectName(), vbctl::indexText(c))), vbctl::valueText(c))
            << c->objectName().toStdString() << vbctl::indexText(c).toStdString();
    }
    EXPECT_EQ(value(fields2, "txtNotes"), "first\r\nsecond");
    EXPECT_EQ(value(fields2, "chkFlag"), "2");
    EXPECT_EQ(value(fields2, "optChoice", "2"), "False");
    EXPECT_EQ(value(partner2, "txtName"), "Partner name");
    EXPECT_EQ(value(partner2, "txtPartnerNote"), "note");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(FormDataStore, FileChangedRenewsChangedFormsAndTellsTheActiveForm) {
    hub.ChangedForms()->Add("frmA", "frmA");
    const auto first = hub.ChangedForms();
    hub.setFileChanged(true);
    // Setting True keeps the same list object with its entry; setting False puts a new, empty one
    // in its place.
    EXPECT_EQ(hub.ChangedForms(), first);
    EXPECT_EQ(hub.ChangedForms()->Count(), 1);

    // False renews the list even when the flag was False already.
    hub.setFileChanged(false);
    hub.ChangedForms()->Add("frmB", "frmB");
    const auto second = hub.ChangedForms();
    hub.setFileChanged(false);
    EXPECT_NE(hub.ChangedForms(), second);
    EXPECT_TRUE(hub.ChangedForms()->IsEmpty());
    EXPECT_TRUE(test::formDataLog().isEmpty());   // no active form yet

    hub.setPubActiveForm(fields);
    letRequired(&hub, u"filechanged", true);   // as the libraries write it
    EXPECT_TRUE(getRequired(&hub, u"FileChanged").toBool());
    hub.setFileChanged(false);
    // One entry comes from the True written by name and one from the False after it: the form is
    // told of either value.
    EXPECT_EQ(test::formDataLog(), QStringList({"frmFields.FileChanged", "frmFields.FileChanged"}));

    // A form without the member is no error.
    QWidget plain;
    hub.setPubActiveForm(&plain);
    hub.setFileChanged(true);
    EXPECT_TRUE(hub.FileChanged());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(FormDataStore, LibrariesReachTheMembersByNameAndThroughTheContract) {
    QObject* host = &hub;
    ASSERT_TRUE(callRequired(host, u"deselectform", {fields, true}).toBool());
    EXPECT_TRUE(callRequired(host, u"savetype", {control(fields, "txtName")}).toBool());
    callRequired(host, u"changecolentry",
                 {QStringLiteral("frmFields"), QString(), QStringLiteral("txtName"), QString(), QStringLiteral("Bo"), true});
    // Overwriting the control first means that "Bo" can only come from the changed record.
    setValue(fields, "txtName", "", "designed");
    callRequired(host, u"loadcontrolsfromcol", {fields});
    EXPECT_EQ(value(fields, "txtName"), "Bo");

    // The same calls go through the typed interface, with "Cy" as a new value so that the result
    // of the calls by name cannot pass for this one.
    auto* contract = qobject_cast<HostContract*>(host);
    ASSERT_TRUE(contract);
    contract->ChangeColEntry("frmFields", "", "txtName", "", "Cy", true);
    contract->LoadControlsFromCol(fields);
    EXPECT_EQ(value(fields, "txtName"), "Cy");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle
