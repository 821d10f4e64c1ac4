// The field registry: its file format, its loading with the rebuild from the
// forms, the registration of a form's boxes and the field names the six
// statement forms register.
#include "StatementTestSupport.h"

#include "controls/ztTextControl.h"
#include "platform/core/Codec.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"

namespace brindle::ledra {
namespace {

using test::scriptedUi;

QByteArray cp(const QString& text) { return cp1252::encode(text); }
const QString kSep = QString(QChar(cp1252::RecordFieldEnd));

// A registry line: the seven fields, each followed by the separator.
QString line(const QStringList& fields) { return fields.join(kSep) + kSep + QStringLiteral("\r\n"); }

QStringList keys(const Collection& registry) {
    QStringList out;
    for (const Collection::Entry& e : registry) out << e.item.as<clsField>()->Key;
    return out;
}

TEST(FieldRegistryFile, ReaderTable) {
    struct Case {
        const char* name;
        QString text;
        QStringList keys;     // read in order
        int error;            // 0 when the whole file reads
        const char* lastKey;  // the last record read whole
    };
    const QString l201 = line({"frmHud1B", "ztTextRight", "24", "", "", "", "L201"});
    const Case cases[] = {
        {"normal line", l201, {"L201"}, 0, "L201"},
        {"empty index", line({"frmHud1", "ztText", "", "D", "True", "chkLink104", "Settlement Date"}), {"Settlement Date"}, 0,
         "Settlement Date"},
        {"two-line key", QStringLiteral("frm¤ztText¤1¤¤¤¤First\r\nSecond¤\r\n") + l201, {"First\r\nSecond", "L201"}, 0,
         "L201"},
        {"last key without its separator", l201 + QStringLiteral("frmHud1¤ztTextRight¤0¤¤¤¤L101\r\n"), {"L201"}, 62,
         "L201"},
        {"fewer than six separators", l201 + QStringLiteral("frmHud1¤ztTextRight¤0¤¤L101¤\r\n"), {"L201"}, 5, "L201"},
        {"a duplicate differing in case", l201 + line({"frmHud1B", "ztTextRight", "25", "", "", "", "l201"}),
         {"L201"}, 457, "L201"},
        {"no file content", QString(), {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collection registry;
        const FieldRegistryRead r = ParseFieldRegistry(cp(c.text), registry);
        EXPECT_EQ(r.failed, c.error != 0);
        EXPECT_EQ(r.number, c.error);
        EXPECT_EQ(r.lastKey, QString::fromUtf8(c.lastKey));
        EXPECT_EQ(keys(registry), c.keys);
    }
    // Each field lands in its place.
    Collection registry;
    ParseFieldRegistry(cp(line({"frmHud1", "ztTextRight", "3", "D", "True", "chkLink104", "L104"})), registry);
    const auto r = registry.Find(QStringLiteral("l104"))->as<clsField>();
    EXPECT_EQ(r->Form, "frmHud1");
    EXPECT_EQ(r->ControlName, "ztTextRight");
    EXPECT_EQ(r->Index, "3");
    EXPECT_EQ(r->DisbursementType, "D");
    EXPECT_EQ(r->PayeeInfo, "True");
    EXPECT_EQ(r->RelatedCheckBox, "chkLink104");
}

TEST(FieldRegistryFile, LoadThenSaveIsByteIdentical) {
    // Windows-1252 bytes: 0xA4 is the separator, 0x8C an "Œ" inside a name.
    QByteArray bytes = cp(line({"frmHud1B", "ztTextRight", "24", "", "", "", "L201"}) +
                          QStringLiteral("frmHud1P2¤ztText¤85¤R¤Lender Name¤¤Two\r\nLines¤\r\n"));
    bytes += QByteArray("frmHud1P2D\xA4ztLD\xA4" "5112\xA4\xA4\xA4\xA4Na\x8C" "ve\xA4\r\n");
    Collection registry;
    ASSERT_FALSE(ParseFieldRegistry(bytes, registry).failed);
    ASSERT_EQ(registry.Count(), 3);
    EXPECT_TRUE(registry.Contains(QStringLiteral("Na") + QChar(0x0152) + QStringLiteral("ve")));
    EXPECT_EQ(FieldRegistryBytes(registry), bytes);
}

TEST(FieldRegistryFile, RecordsThatWouldNotReadBackAreRefused) {
    for (const QString& bad : {QStringLiteral("frm¤x"), QStringLiteral("frm\r\nx")}) {
        Collection registry;
        auto r = std::make_shared<clsField>();
        r->Form = bad;
        r->Key = QStringLiteral("L101");
        registry.Add(r, r->Key);
        EXPECT_THROW(FieldRegistryBytes(registry), VbError);
    }
    Collection registry;
    auto r = std::make_shared<clsField>();
    r->Key = QStringLiteral("Line\u263A");
    registry.Add(r, r->Key);
    EXPECT_THROW(FieldRegistryBytes(registry), VbError);
}

class FieldRegistryLoad : public test::StatementTest {};

TEST_F(FieldRegistryLoad, TheFileIsFoundIgnoringCase) {
    writeProgFile(QStringLiteral("hudztcontrolscol.SYS"), cp(line({"frmHud1B", "ztTextRight", "24", "", "", "", "L201"})));
    Module1().FieldRegistry = std::make_shared<Collection>();
    LoadFieldRegistry();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    EXPECT_EQ(keys(*Module1().FieldRegistry), QStringList({"L201"}));
}

TEST_F(FieldRegistryLoad, ADamagedFileIsReportedAndTheRegistryMadeFromTheForms) {
    writeProgFile(QString::fromLatin1(kFieldRegistryFile),
                  cp(line({"frmHud1", "ztTextRight", "0", "", "", "", "L101"}) +
                     QStringLiteral("frmHud1¤ztTextRight¤1¤¤¤¤L102\r\n")));
    Module1().FieldRegistry = std::make_shared<Collection>();
    LoadFieldRegistry();
    const QList<UiCall> boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].style & 0x30, vbExclamation);
    EXPECT_EQ(boxes[0].prompt,
              QStringLiteral("There was a system error [AddZtControlsFromFileToCol 0 L101] opening your file: ") +
                  hub->ProgDir() + QStringLiteral("/HudZtControlsCol.sys. Try again or try a different file. If that "
                                                  "does not work then please reinstall this software.\r\nError: Input "
                                                  "past end of file Error Number: 62"));
    // Nothing is lost: every field of the six forms is registered.
    EXPECT_EQ(Module1().FieldRegistry->Count(), fieldname::all().size());
    EXPECT_EQ(FormOfField(QStringLiteral("L102")), "frmHud1");
    // The library's own forms were never made.
    for (const QPointer<QWidget>& form : Module1().forms) EXPECT_TRUE(form.isNull());
}

TEST_F(FieldRegistryLoad, AMissingFileIsReportedAndTheRegistryMadeFromTheForms) {
    Module1().FieldRegistry = std::make_shared<Collection>();
    LoadFieldRegistry();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.endsWith(QStringLiteral("Error: File not found Error Number: 53")));
    EXPECT_EQ(FormOfField(QStringLiteral("S1515")), "frmHud1P2D");
}

TEST_F(FieldRegistryLoad, SavingWritesTheRegistryFile) {
    Module1().FieldRegistry = std::make_shared<Collection>();
    auto r = std::make_shared<clsField>();
    r->Form = QStringLiteral("frmHud1B");
    r->ControlName = QStringLiteral("ztTextRight");
    r->Index = QStringLiteral("24");
    r->Key = QStringLiteral("L201");
    Module1().FieldRegistry->Add(r, r->Key);
    SaveFieldRegistry();
    EXPECT_EQ(readProgFile(QString::fromLatin1(kFieldRegistryFile)),
              cp(line({"frmHud1B", "ztTextRight", "24", "", "", "", "L201"})));
    // A folder that cannot take the file is reported.
    hub->setProgDir(hub->ProgDir() + QStringLiteral("/missing"));
    SaveFieldRegistry();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith(
        QStringLiteral("There was a system error [Save ztControlsCol] saving your file.")));
}

TEST(FieldRegistration, BoxesAreRegisteredInOrderAndANameUsedTwiceIsRefused) {
    test::scriptedUi().clear();
    QWidget form;
    form.setObjectName(QStringLiteral("frmTest"));
    auto box = [&](const char* registeredName, const char* name, int index, const char* ztName) {
        QWidget* b = zttext::createControl(QString::fromLatin1(registeredName), &form, QString::fromLatin1(name));
        if (index >= 0) b->setProperty("Index", index);
        letRequired(b, u"ztName", QString::fromLatin1(ztName));
        return b;
    };
    box(zttext::ztTextRightName, "ztTextRight", 3, "L104");
    letRequired(form.findChild<QWidget*>(QStringLiteral("ztTextRight")), u"PayeeInfo", QStringLiteral("True"));
    box(zttext::ztTextName, "ztText", -1, "  ");
    QWidget* poc = box(zttext::ztTextRightName, "ztPOC", 901, "");
    box(zttext::ztTextName, "ztLD", 5112, "LD1512");
    box(zttext::ztTextName, "ztText", 7, "l104");
    box(zttext::ztTextName, "ztText", 8, "Never");

    Collection registry;
    RegisterFormFields(&form, registry);
    EXPECT_EQ(keys(registry), QStringList({"L104", "ztPOC901", "LD1512"}));
    EXPECT_EQ(getRequired(poc, u"ztName").toString(), "ztPOC901");
    const auto ld = registry.Find(QStringLiteral("LD1512"))->as<clsField>();
    EXPECT_EQ(ld->Form, "frmTest");
    EXPECT_EQ(ld->ControlName, "ztLD");
    EXPECT_EQ(ld->Index, "5112");
    EXPECT_EQ(registry.Find(QStringLiteral("L104"))->as<clsField>()->PayeeInfo, "True");
    const QList<UiCall> boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Error ztControl");
    EXPECT_EQ(boxes[0].style, 0);
    EXPECT_EQ(boxes[0].prompt,
              "LoadztName error: 457This key is already associated with an element of this collection l104 ztText7");
}

// The names of the statement and the boxes that hold them.
class StatementFieldNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_registry = new Collection();
        RegisterNewStatementForms(*s_registry);
    }
    static void TearDownTestSuite() { delete s_registry; }
    static std::shared_ptr<clsField> field(const char* name) {
        const CollItem* item = s_registry->Find(QString::fromUtf8(name));
        return item ? item->as<clsField>() : nullptr;
    }
    static inline Collection* s_registry = nullptr;
};

TEST_F(StatementFieldNames, EachNameIsBoundToItsBox) {
    struct Case {
        const char* field;
        const char* form;
        const char* control;
        const char* index;
    };
    const Case cases[] = {
        {"L201", "frmHud1B", "ztTextRight", "24"},     {"L504", "frmHud1B", "ztTextRight", "65"},
        {"L1600", "frmHud1", "ztLoanAmountRefi", "1600"}, {"LD803", "frmHud1P2", "ztLD", "13"},
        {"LD809", "frmHud1P2", "ztText", "809"},       {"LD1512", "frmHud1P2D", "ztLD", "5112"},
        {"ztPOC1501", "frmHud1P2D", "ztPOC", "1501"},  {"S901", "frmHud1P2C", "ztTextSX", "901"},
        {"l202", "frmHud1B", "ztTextRight", "25"},     {"Property", "frmHud1", "ztTextRightMulti", "0"},
        {"ztTextData", "frmHud1", "ztTextData", ""},   {"Line 1202", "frmHud1P2B", "ztText", "5010"},
        {"Record Deed", "frmHud1P2B", "ztTextBX", "8"}, {"Commission1 To", "frmHud1P2", "ztPayTo", "701"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const auto r = field(c.field);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Form, c.form);
        EXPECT_EQ(r->ControlName, c.control);
        EXPECT_EQ(r->Index, c.index);
    }
    for (const char* absent : {"B901", "L120", "ztProrations", "ztPOC701x"}) EXPECT_FALSE(field(absent)) << absent;
}

TEST_F(StatementFieldNames, TheRegistryCopiesThePayeeMetadata) {
    struct Case {
        const char* field;
        const char* payeeInfo;
        const char* disbursementType;
        const char* relatedCheckBox;
    };
    const Case cases[] = {
        {"L104", "True", "D", "chkLink104"}, {"L404", "True", "R", "chkLink104"},  {"L202", "Lender Name", "R", ""},
        {"L1600", "Lender Name", "R", ""},   {"B803", "ztPayTo803", "D", ""},      {"S803", "ztPayTo803", "", ""},
        {"B1201", "True", "D", ""},          {"S1202", "B1202", "", ""},          {"B1001", "Lender Name", "D", ""},
        {"S902", "", "", ""},                {"Prepaid Interest", "Lender Name", "D", ""},
        {"Borrower2 Name", "Borrower1 Name", "", ""}, {"Commission2 Amount", "Commission2 To", "", ""},
        {"L513", "True", "D", "chkLink213"}, {"B703", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const auto r = field(c.field);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->PayeeInfo, c.payeeInfo);
        EXPECT_EQ(r->DisbursementType, c.disbursementType);
        EXPECT_EQ(r->RelatedCheckBox, c.relatedCheckBox);
    }
}

TEST_F(StatementFieldNames, TheFormsRegisterExactlyTheVocabulary) {
    QStringList missing;
    for (const QString& name : fieldname::all())
        if (!s_registry->Contains(name)) missing << name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(s_registry->Count(), fieldname::all().size());
}

}  // namespace
}  // namespace brindle::ledra
