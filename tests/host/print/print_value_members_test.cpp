// Field values for printing: MyValue stores the active form and the field's
// form once until forms change, PreProcessMod prepares one form, and the
// statement library's call by name of the bare lookup.
#include "PrintFixture.h"

#include "host/data/QuillonMod.h"
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"

#include <QLineEdit>
#include <QPointer>

namespace brindle {
namespace {

// A data-entry form that records each Preprocess and fills its one box
// from what the test says the transaction holds.
class RecordingFormDouble : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged MEMBER formchanged)
public:
    RecordingFormDouble(const QString& name, const QString& field, QStringList& log) : log(log) {
        setObjectName(name);
        box = new QLineEdit(this);
        box->setObjectName(field);
    }
    Q_INVOKABLE void Preprocess(bool PrintTime) {
        log << objectName() + ".Preprocess(" + (PrintTime ? "True" : "False") + ")";
        box->setText(fill);
    }
    QLineEdit* box;
    QString fill;
    bool formchanged = false;
    QStringList& log;
};

class PrintValues : public test::PrintMembersTest {
protected:
    void SetUp() override {
        PrintMembersTest::SetUp();
        hub.setMyAppTitle(QStringLiteral("Print Values"));
    }
    void add(const QString& type, const QString& name, const QString& value) {
        auto item = std::make_shared<DataItem>();
        item->DataType = type;
        item->DataName = name;
        item->DataValue = value;
        hub.DataCol()->Add(item, EntryKey(*item));
    }
    // A form the registry gives by name.
    QPointer<RecordingFormDouble> registerForm(const QString& name, const QString& field) {
        auto* form = new RecordingFormDouble(name, field, log);
        auto data = std::make_shared<FormData>();
        data->Name = name;
        data->Form = form;
        hub.MyForms()->Add(CollItem(data), name);
        return form;
    }
    QStringList titles() const {
        QStringList out;
        for (const UiCall& c : test::scriptedUi().boxes()) out << c.title;
        return out;
    }
    QStringList log;
    QObject printWindow;
};

TEST_F(PrintValues, FirmNameComesFromTheSettingsAndTouchesNoForm) {
    PerUserSettings::instance().SaveSetting("Print Values", "Data", "FirmName", "Gulf Title");
    auto form = registerForm("frmA", "inpFirmName");
    EXPECT_EQ(hub.MyValue("inpFirmName", "frmA", &printWindow), "Gulf Title");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(hub.PreProcessedForms()->Count() == 0);
    // Another spelling is an ordinary field of the form.
    form->fill = "stored";
    EXPECT_EQ(hub.MyValue("INPFIRMNAME", "frmA", &printWindow), "stored");
    EXPECT_EQ(log, QStringList{"frmA.Preprocess(True)"});
}

TEST_F(PrintValues, AFormIsPreparedOnceUntilFormsChange) {
    auto form = registerForm("frmA", "txtBuyer");
    form->fill = "Carol";
    EXPECT_EQ(hub.MyValue("txtBuyer", "frmA", &printWindow), "Carol");
    EXPECT_EQ(hub.MyValue("txtBuyer", "frmA", &printWindow), "Carol");
    EXPECT_EQ(log.size(), 1);
    // The form loaded for the value is unloaded again.
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    hub.FormChangedEvent();
    form = registerForm("frmA2", "txtBuyer");
    hub.MyValue("txtBuyer", "frmA2", &printWindow);
    EXPECT_EQ(log.size(), 2);
    EXPECT_TRUE(titles().isEmpty()) << titles().join(',').toStdString();
}

TEST_F(PrintValues, ShowUseNowReadsStoredValuesOnly) {
    registerForm("frmA", "txtBuyer");
    add("frmA", "txtBuyer", "stored");
    hub.setShowUseNow(true);
    EXPECT_EQ(hub.MyValue("txtBuyer", "frmA", &printWindow), "stored");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(PrintValues, AFormPartNamingNoFormIsReportedAndTheLookupStillRuns) {
    add("frmGone", "txtBuyer", "kept");
    const auto prompts = [] {
        QStringList out;
        for (const UiCall& c : test::scriptedUi().boxes()) out << c.prompt;
        return out;
    };
    // A normal run: the registry's own box; it quiets the ones after it.
    EXPECT_EQ(hub.MyValue("txtBuyer", "frmGone", &printWindow), "kept");
    EXPECT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().filter("[PreProcessMod]").isEmpty());
    // Developer mode shows every box: the preparation's failure too.
    test::scriptedUi().clear();
    hub.setIsExe(false);
    EXPECT_EQ(hub.MyValue("txtBuyer", "frmGone", &printWindow), "kept");
    EXPECT_EQ(prompts().filter("[PreProcessMod]").size(), 1) << prompts().join('\n').toStdString();
}

TEST_F(PrintValues, TheStatementLibraryCallsTheLookupByNameWithAFlag) {
    add("frmHud1B", "txtCOMLegal", "Lot 4");
    QuillonMod::AddUnique(*hub.MyValueFormsUsed(), "frmHud1B");
    bool searchUntitled = true;
    const QVariant found = callRequired(&hub, u"MyValueAfterPreProcess",
                                        {"txtCOMLegal", "frmHud1B", byRef(searchUntitled)});
    EXPECT_EQ(found.toString(), "Lot 4");
    EXPECT_FALSE(searchUntitled);
    // The by-reference flag is set False only on a hit; a miss shows nothing.
    bool missFlag = true;
    EXPECT_EQ(hub.MyValueAfterPreProcess("txtNothing", "frmHud1B", missFlag), "");
    EXPECT_TRUE(missFlag);
    EXPECT_TRUE(titles().isEmpty());
}

TEST_F(PrintValues, APlainFieldStoredOnlyOnAnotherFormIsOneBox) {
    add("frmB", "txtLegal", "Lot 9");
    hub.setShowUseNow(true);
    hub.setShowUseNow(false);
    QuillonMod::AddUnique(*hub.PreProcessedForms(), "frmA");
    EXPECT_EQ(hub.MyValue("txtLegal", "frmA", &printWindow), "");
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "Value not found : frmA txtLegal");
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "MVAPP Error");
}

}  // namespace
}  // namespace brindle

#include "print_value_members_test.moc"
