// Field values for printing: MyValue stores the active form and the field's
// form once until forms change, PreProcessMod prepares one form, and the
// statement library's call by name of the bare lookup.
#include "PrintFixture.h"

#include "host/commands/CommandWindows.h"
#include "host/fields/QuillonMod.h"
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace brindle {
namespace {

// A data-entry form that records each Preprocess and fills its box
// from what the test says the transaction holds (a second box, when named,
// gets `fill2`).
class RecordingFormDouble : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged MEMBER formchanged)
public:
    RecordingFormDouble(const QString& name, const QString& field, QStringList& log, const QString& field2 = {})
        : log(log) {
        setObjectName(name);
        box = new QLineEdit(this);
        box->setObjectName(field);
        if (!field2.isEmpty()) {
            box2 = new QLineEdit(this);
            box2->setObjectName(field2);
        }
    }
    Q_INVOKABLE void Preprocess(bool PrintTime) {
        log << objectName() + ".Preprocess(" + (PrintTime ? "True" : "False") + ")";
        box->setText(fill);
        if (box2) box2->setText(fill2);
    }
    QLineEdit* box;
    QLineEdit* box2 = nullptr;
    QString fill, fill2;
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
    QPointer<RecordingFormDouble> registerForm(const QString& name, const QString& field,
                                               const QString& field2 = {}) {
        auto* form = new RecordingFormDouble(name, field, log, field2);
        auto data = std::make_shared<FormData>();
        data->Name = name;
        data->Form = form;
        hub.MyForms()->Add(CollItem(data), name);
        return form;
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
    const QVariant missed = callRequired(&hub, u"MyValueAfterPreProcess",
                                         {"txtNothing", "frmHud1B", byRef(missFlag)});
    EXPECT_EQ(missed.toString(), "");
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

TEST_F(PrintValues, TwoFieldsOfOneFormPrepareItOnce) {
    auto form = registerForm("frmA", "txtBuyer", "txtSeller");
    form->fill = "Carol";
    form->fill2 = "Sam";
    EXPECT_EQ(hub.MyValue("txtBuyer", "frmA", &printWindow), "Carol");
    EXPECT_EQ(hub.MyValue("txtSeller", "frmA", &printWindow), "Sam");
    EXPECT_EQ(log, QStringList{"frmA.Preprocess(True)"});
    // Unloaded after it was stored.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(hub.CameFromSelectForm());
}

TEST_F(PrintValues, AProgramFormUnloadedForAValueIsMadeAgainByItsMaker) {
    int made = 0;
    commandwindows::setWindowMaker("frmOwn", [this, &made] {
        auto form = std::make_unique<RecordingFormDouble>("frmOwn", "txtBuyer", log);
        form->fill = QStringLiteral("Carol %1").arg(++made);
        return std::unique_ptr<QObject>(std::move(form));
    });
    // The program's own form, as the registry keeps it: no library.
    auto data = std::make_shared<FormData>();
    data->Name = "frmOwn";
    hub.MyForms()->Add(CollItem(data), "frmOwn");

    EXPECT_EQ(hub.MyValue("txtBuyer", "frmOwn", &printWindow), "Carol 1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(data->Form.isNull());
    hub.FormChangedEvent();
    EXPECT_EQ(hub.MyValue("txtBuyer", "frmOwn", &printWindow), "Carol 2");
    EXPECT_EQ(log, QStringList({"frmOwn.Preprocess(True)", "frmOwn.Preprocess(True)"}));
    EXPECT_TRUE(titles().isEmpty()) << prompts().join('\n').toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    commandwindows::setWindowMaker("frmOwn", {});
}

TEST_F(PrintValues, TheActiveFormIsReadFromItsStoreNotFromItsBoxes) {
    RecordingFormDouble active("frmActive", "txtBuyer", log);
    active.box->setText("Typed");
    hub.setPubActiveForm(&active);
    EXPECT_EQ(hub.MyValue("txtBuyer", "frmActive", &printWindow), "Typed");
    // Stored, not loaded: no Preprocess, and the window stays.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(hub.PreProcessedForms()->Contains("frmActive"));
    // What the box shows later is not read until forms change.
    active.box->setText("Changed");
    EXPECT_EQ(hub.MyValue("txtBuyer", "frmActive", &printWindow), "Typed");
    hub.FormChangedEvent();
    EXPECT_EQ(hub.MyValue("txtBuyer", "frmActive", &printWindow), "Changed");
    EXPECT_TRUE(titles().isEmpty());
    hub.setPubActiveForm(nullptr);
}

TEST_F(PrintValues, AFailedStoreShowsItsOwnBoxUnloadsTheFormAndLooksUp) {
    auto form = registerForm("frmA", "txtBuyer");
    form->fill = "Carol";
    // Only a changed form is stored for printing (an unchanged one is read
    // as it shows): this one is.
    form->formchanged = true;
    // A record of another type under the key the box would take: the store
    // refuses the form.
    add("frmAtxt", "Buyer", "in the way");
    EXPECT_EQ(hub.MyValue("txtBuyer", "frmA", &printWindow), "in the way");
    EXPECT_EQ(log, QStringList{"frmA.Preprocess(True)"});
    const QStringList shown = prompts();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith("System Error [DSF]")) << shown[0].toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(hub.CameFromSelectForm());
}

TEST_F(PrintValues, TheMembersAnswerByName) {
    auto form = registerForm("frmA", "txtBuyer");
    form->fill = "Carol";
    QObject* window = &printWindow;
    EXPECT_EQ(callRequired(&hub, u"MyValue", {"txtBuyer", "frmA", QVariant::fromValue(window)}).toString(), "Carol");
    // Stored by name as well: the value is read from the store after the
    // form's box changed.
    form = registerForm("frmB", "txtSeller");
    form->fill = "Sam";
    callRequired(&hub, u"PreProcessMod", {QVariant::fromValue(window), QVariant::fromValue<QObject*>(form.data())});
    EXPECT_EQ(log, QStringList({"frmA.Preprocess(True)", "frmB.Preprocess(True)"}));
    EXPECT_TRUE(hub.PreProcessedForms()->Contains("frmB"));
    EXPECT_EQ(hub.MyValueAfterPreProcess("txtSeller", "frmB"), "Sam");

    // GetValue rebuilds the forms in use from the transaction's form
    // records. The forms prepared for printing were not changed, so they
    // were read as they showed and wrote no record: only another form's
    // record counts.
    QuillonMod::AddUnique(*hub.MyValueFormsUsed(), "frmStale");
    auto record = std::make_shared<DataItem>();
    record->DataType = "formname";
    record->DataName = "Sample";
    record->DataIndex = VersionLiteral();
    record->DataValue = "frmSampleContract";
    hub.DataCol()->Add(record, EntryKey(*record));
    EXPECT_EQ(callRequired(&hub, u"GetValue").toString(), "");
    QStringList used;
    for (const Collection::Entry& e : *hub.MyValueFormsUsed()) used << e.item.text();
    EXPECT_EQ(used, QStringList({"frmSampleContract"}));
    EXPECT_FALSE(hub.FormInDataCol("frmA"));
    EXPECT_TRUE(titles().isEmpty()) << prompts().join('\n').toStdString();
}

TEST_F(PrintValues, OnlyExactlyPointZeroZeroReadsAsNothing) {
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {{".00", ""}, {" .00", " .00"}, {"0.00", "0.00"}, {".000", ".000"}, {".00 ", ".00 "}};
    for (const auto& c : cases) {
        hub.DataCol()->Clear();
        add("frmHud1B", "txtFee", c.stored);
        bool searchUntitled = true;
        EXPECT_EQ(hub.MyValueAfterPreProcess("txtFee", "frmHud1B", searchUntitled), c.read) << c.stored;
        EXPECT_FALSE(searchUntitled) << c.stored;
    }
}

TEST_F(PrintValues, WhenAMissingValueIsReported) {
    QWidget activeForm;
    const struct {
        const char* name;
        bool noNotFoundMessage, showUseNow, suppress, developer;
        const char* active;
        bool box;
    } cases[] = {
        {"plain miss", false, false, false, false, "", true},
        {"the caller reports it", true, false, false, false, "", false},
        {"usage marking", false, true, false, false, "", false},
        {"messages suppressed", false, false, true, false, "", false},
        {"authoring a picture-fill form", false, false, false, true, "frmSalesPF", false},
        {"a picture-fill form in use", false, false, false, false, "frmSalesPF", true},
        {"developer on another form", false, false, false, true, "frmSalespf", true},
    };
    for (const auto& c : cases) {
        test::scriptedUi().clear();
        activeForm.setObjectName(c.active);
        hub.setPubActiveForm(*c.active ? &activeForm : nullptr);
        hub.setShowUseNow(c.showUseNow);
        hub.setSuppressErrorMessages(c.suppress);
        hub.setIsExe(!c.developer);
        bool searchUntitled = false;
        EXPECT_EQ(hub.MyValueAfterPreProcess("txtNone", "frmA", searchUntitled, c.noNotFoundMessage), "") << c.name;
        EXPECT_EQ(prompts(), c.box ? QStringList{"Value not found : frmA txtNone"} : QStringList()) << c.name;
        EXPECT_EQ(titles(), c.box ? QStringList{"MVAPP Error"} : QStringList()) << c.name;
    }
    hub.setPubActiveForm(nullptr);
    hub.setSuppressErrorMessages(false);
}

}  // namespace
}  // namespace brindle

#include "print_value_members_test.moc"
