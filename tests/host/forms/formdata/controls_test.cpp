// The control model of data-entry forms, the data-field test and the names
// of common fields.
#include "FormDataFixture.h"
#include "host/data/FormDataNames.h"

#include <QComboBox>
#include <QRadioButton>

namespace brindle {
namespace {

using test::FormDataTest;
using test::scriptedUi;

// Array elements share one object name, so the index is appended to tell them apart: optChoice
// with index 1 is listed as optChoice1. A control outside an array appears under its bare name.
QStringList listed(QWidget* form) {
    QStringList out;
    for (QWidget* c : vbctl::formControls(form)) out << c->objectName() + vbctl::indexText(c);
    return out;
}

// A container comes directly before its contents, to any depth: tabMain, then picPage1 inside it,
// then txtOnTab. The exact order is compared, so adding or moving a control on the test form means
// changing this list.
TEST_F(FormDataTest, ControlsAreListedInDesignOrderWithNestedOnesAndArrayElements) {
    EXPECT_EQ(listed(form("frmFields")),
              QStringList({"txtName", "txtNotes", "mskDate", "cmbState", "chkFlag", "fraChoice", "optChoice0",
                           "optChoice1", "optChoice2", "txtCOMBuyer", "txtAmount", "zchkAgree", "fraLines", "txtLine0",
                           "txtLine1", "txtLine2", "tabMain", "picPage1", "txtOnTab", "lblCaption", "cmdOK",
                           "lstItems", "rtfNotes"}));
}

// For most types the type name settles the answer. For a combo box the form and its own name count
// as well: on frmPicPF, cmbSizePF holds data and cmbSize does not, while on frmHud1P2 a name
// without that ending is accepted. A ztCheckBox is a data field but no zt control in the sense of
// ztControlType.
TEST_F(FormDataTest, TypeNamesDecideWhichControlsAreDataFields) {
    struct Case {
        const char* form;
        const char* control;
        const char* index;
        const char* type;
        bool dataField;
        bool ztControl;
    };
    const Case cases[] = {
        {"frmFields", "txtName", "", "TextBox", true, false},
        {"frmFields", "txtNotes", "", "TextBox", true, false},
        {"frmFields", "mskDate", "", "MaskEdBox", true, false},
        {"frmFields", "chkFlag", "", "CheckBox", true, false},
        {"frmFields", "optChoice", "1", "OptionButton", true, false},
        {"frmFields", "txtCOMBuyer", "", "ztText", true, true},
        {"frmFields", "txtAmount", "", "ztTextRight", true, true},
        {"frmFields", "zchkAgree", "", "ztCheckBox", true, false},
        {"frmFields", "txtLine", "2", "TextBox", true, false},
        {"frmFields", "txtOnTab", "", "TextBox", true, false},
        // A combo box holds data only on statement and picture-fill forms.
        {"frmFields", "cmbState", "", "ComboBox", false, false},
        {"frmPicPF", "cmbSizePF", "", "ComboBox", true, false},
        {"frmPicPF", "cmbSize", "", "ComboBox", false, false},
        {"frmHud1P2", "cmbLoan", "", "ComboBox", true, false},
        {"frmFields", "fraChoice", "", "Frame", false, false},
        {"frmFields", "lblCaption", "", "Label", false, false},
        {"frmFields", "cmdOK", "", "CommandButton", false, false},
        {"frmFields", "lstItems", "", "ListBox", false, false},
        {"frmFields", "rtfNotes", "", "RichTextBox", false, false},
        {"frmFields", "tabMain", "", "SSTab", false, false},
        {"frmFields", "picPage1", "", "PictureBox", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.control + c.index);
        QWidget* ctl = control(form(QString::fromLatin1(c.form)), QString::fromLatin1(c.control), QString::fromLatin1(c.index));
        EXPECT_EQ(vbctl::controlTypeName(ctl), QString::fromLatin1(c.type));
        EXPECT_EQ(hub.SaveType(ctl), c.dataField);
        EXPECT_EQ(hub.ztControlType(ctl), c.ztControl);
    }
    // A combo box whose form cannot be found, and no control at all.
    QComboBox loose;
    // The name has the ending that made a combo box count on frmPicPF, so the refusal comes from
    // the missing form. Neither this nor the null control raises a message.
    loose.setObjectName(QStringLiteral("cmbLoosePF"));
    EXPECT_FALSE(hub.SaveType(&loose));
    EXPECT_FALSE(hub.SaveType(nullptr));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(FormDataTest, IndexNoGivesTheArrayIndexOrNothing) {
    QWidget* f = form("frmFields");
    EXPECT_EQ(hub.IndexNo(control(f, "optChoice", "2")), "2");
    EXPECT_EQ(hub.IndexNo(control(f, "txtName")), "");
    // A null control gives the same empty text as one outside an array, but it also raises a
    // message. The box count of one shows that the plain text box before it did not.
    EXPECT_EQ(hub.IndexNo(nullptr), "");
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "System Error [INDEXNO] 424");
}

// Each value goes in and comes out as text, whatever the control holds inside. Line ends must
// survive as a carriage return and line feed, the last one included, and a check box takes its
// third state 2 as well as 0 and 1.
TEST_F(FormDataTest, ValuesReadBackAsWritten) {
    struct Case {
        const char* control;
        const char* index;
        const char* value;
    };
    const Case cases[] = {
        {"txtName", "", "Ann Smith"},       {"txtNotes", "", "line 1\r\nline 2\r\n"},
        {"mskDate", "", "12/31/2024"},      {"cmbState", "", "FL"},
        {"chkFlag", "", "2"},               {"chkFlag", "", "1"},
        {"chkFlag", "", "0"},               {"optChoice", "1", "True"},
        {"zchkAgree", "", "1"},             {"txtCOMBuyer", "", "Buyer B"},
        {"txtAmount", "", "1,234.50"},      {"txtLine", "2", "third"},
        {"txtOnTab", "", ""},
    };
    QWidget* f = form("frmFields");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + c.index + "=" + c.value);
        setValue(f, c.control, c.index, c.value);
        EXPECT_EQ(value(f, c.control, c.index), QString::fromUtf8(c.value));
    }
    // Selecting one option button clears the others of its frame.
    EXPECT_EQ(value(f, "optChoice", "0"), "False");
    // The loop left button 1 selected, so selecting button 2 must now clear it without a write of
    // its own.
    setValue(f, "optChoice", "2", "True");
    EXPECT_EQ(value(f, "optChoice", "1"), "False");
}

TEST_F(FormDataTest, TheSelectedOptionButtonCanBeCleared) {
    QWidget* f = form("frmFields");
    setValue(f, "optChoice", "1", "True");
    // Qt ignores an attempt to uncheck the checked button of an exclusive set, so the write has to
    // lift the exclusiveness for a moment. Without that, button 1 would still read "True".
    setValue(f, "optChoice", "1", "False");
    for (const char* i : {"0", "1", "2"}) EXPECT_EQ(value(f, "optChoice", i), "False") << i;
    // The buttons stay exclusive afterwards.
    auto* b0 = qobject_cast<QRadioButton*>(control(f, "optChoice", "0"));
    auto* b1 = qobject_cast<QRadioButton*>(control(f, "optChoice", "1"));
    ASSERT_TRUE(b0 && b1);
    // The exclusiveness must be back after the write; if it stayed off, clicking button 1 would
    // leave button 0 checked too.
    EXPECT_TRUE(b1->autoExclusive());
    b0->click();
    b1->click();
    EXPECT_FALSE(b0->isChecked());
}

// Each control is written twice, with different values, since writing the value it already has
// might raise no change. The first write happens while FormActivated is false and must leave
// Formchanged alone; the second must set it.
TEST_F(FormDataTest, WritesRunTheChangeHandlersWhichHonourFormActivated) {
    struct Case {
        const char* control;
        const char* index;
        const char* whileLoading;
        const char* whileActive;
    };
    const Case cases[] = {{"txtName", "", "x", "y"},          {"txtNotes", "", "a\r\nb", "c"},
                          {"mskDate", "", "01/02/2025", "03/04/2025"}, {"chkFlag", "", "1", "0"},
                          {"optChoice", "0", "True", "False"},  {"txtCOMBuyer", "", "b", "c"},
                          {"txtAmount", "", "5", "6"},          {"zchkAgree", "", "1", "0"},
                          {"txtLine", "1", "l", "m"}};
    QWidget* f = form("frmFields");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        setFlag(f, "FormActivated", false);
        // Cleared in each round, because the write of the previous control has left it true.
        setFlag(f, "Formchanged", false);
        setValue(f, c.control, c.index, c.whileLoading);
        EXPECT_FALSE(flag(f, "Formchanged"));
        setFlag(f, "FormActivated", true);
        setValue(f, c.control, c.index, c.whileActive);
        EXPECT_TRUE(flag(f, "Formchanged"));
    }
}

TEST_F(FormDataTest, RefusedValuesFailWithTheirErrorNumberAndChangeNothing) {
    struct Case {
        const char* form;
        const char* control;
        const char* value;
        int number;
    };
    // "abc" and the empty text are no numbers and give a type mismatch, whereas 3 is a number
    // outside the check box's states and gives 380. A text missing from a drop-down list gives
    // 383. Buttons and labels have no value to write.
    const Case cases[] = {
        {"frmFields", "chkFlag", "abc", vberr::TypeMismatch}, {"frmFields", "chkFlag", "", vberr::TypeMismatch},
        {"frmFields", "chkFlag", "3", 380},                    {"frmFields", "zchkAgree", "yes", vberr::TypeMismatch},
        {"frmPicPF", "cmbSizePF", "A4", 383},                  {"frmFields", "cmdOK", "x", vberr::NoSuchMember},
        {"frmFields", "lblCaption", "x", vberr::NoSuchMember},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + "=" + c.value);
        QWidget* ctl = control(form(QString::fromLatin1(c.form)), QString::fromLatin1(c.control));
        // Zero stands for a write that raised no error, so a value wrongly accepted fails the
        // comparison below.
        int number = 0;
        try {
            vbctl::setValueText(ctl, QString::fromLatin1(c.value));
        } catch (const VbError& e) {
            number = e.number();
        }
        EXPECT_EQ(number, c.number);
    }
    // The refused writes must leave the starting values in place, here the unticked box and the
    // list's "Letter".
    EXPECT_EQ(value(form("frmFields"), "chkFlag"), "0");
    EXPECT_EQ(value(form("frmPicPF"), "cmbSizePF"), "Letter");
    // A drop-down list takes its own items and the empty text.
    setValue(form("frmPicPF"), "cmbSizePF", "", "Legal");
    EXPECT_EQ(value(form("frmPicPF"), "cmbSizePF"), "Legal");
    setValue(form("frmPicPF"), "cmbSizePF", "", "");
    EXPECT_EQ(value(form("frmPicPF"), "cmbSizePF"), "");
}

// The mark counts as such just in the fourth to sixth characters and in capitals. commonName
// inserts it after the third character without looking for one already there, so txtCOMName
// becomes txtCOMCOMName; the two-letter "tx" simply gets it at the end. plainName also removes it
// elsewhere, so a name that is not common can still change.
TEST(FormDataNames, CommonAndPlainNames) {
    struct Case {
        const char* name;
        bool common;
        const char* plain;
        const char* commonForm;
    };
    const Case cases[] = {
        {"txtCOMName", true, "txtName", "txtCOMCOMName"},
        {"txtName", false, "txtName", "txtCOMName"},
        {"txtcomName", false, "txtcomName", "txtCOMcomName"},   // letter case counts
        {"COMtxtName", false, "txtName", "COMCOMtxtName"},      // "COM" elsewhere is no mark, but is removed
        {"txtNameCOM", false, "txtName", "txtCOMNameCOM"},
        {"chkCOM", true, "chk", "chkCOMCOM"},
        {"tx", false, "tx", "txCOM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString n = QString::fromLatin1(c.name);
        EXPECT_EQ(formdata::isCommonName(n), c.common);
        EXPECT_EQ(formdata::plainName(n), QString::fromLatin1(c.plain));
        EXPECT_EQ(formdata::commonName(n), QString::fromLatin1(c.commonForm));
    }
    FormSubs hub;
    // The mark is also readable by name from the hub, in any letter case, and has to agree with
    // the one used by the functions above.
    EXPECT_EQ(getRequired(&hub, u"commonfieldstring").toString(), "COM");
}

}  // namespace
}  // namespace brindle
