// Changing single entries and dropping the library forms between
// transactions.
#include "FormDataFixture.h"

#include <QCoreApplication>
#include <QPointer>

namespace brindle {
namespace {

using test::FormDataTest;
using test::headerLine;
using test::scriptedUi;
using test::snapshot;

// The arguments of one ChangeColEntry call, without the force flag, which the test supplies
// itself.
struct Call {
    const char* form;
    const char* tag;
    const char* control;
    const char* index;
    const char* value;
};

// Runs each case on a cleared collection and compares the whole result, so records that vanish,
// move or appear by mistake are caught as well as wrong values.
TEST_F(FormDataTest, ChangeColEntryWritesTheCollection) {
    const QString v = VersionLiteral();
    struct Case {
        const char* what;
        QStringList before;   // "type|name|index|value"
        std::vector<Call> calls;
        QStringList after;
    };
    // The cases turn on whether the record already exists. In the first, txtCOMName is there, so
    // frmB's txtName stays; in the third it is new, so the copies frmB txtName and frmC txtCOMName
    // go. There, frmD stays because its index is 1, and frmE because its name differs in letter
    // case. In the fourth, a new txtName fills the two txtCOMName records and gets no record of
    // its own.
    const Case cases[] = {
        {"an existing record changes its value only",
         {"formname|frmA|$V|frmA", "frmA|txtCOMName||old", "frmB|txtName||b"},
         {{"frmA", "", "txtCOMName", "", "new"}},
         {"formname|frmA|$V|frmA", "frmA|txtCOMName||new", "frmB|txtName||b"}},
        {"a new form gets one header, with the tag given",
         {},
         {{"frmNew", "New Tag", "txtX", "", "1"}, {"frmNew", "New Tag", "txtY", "3", "2"}},
         {"formname|New Tag|$V|frmNew", "frmNew|txtX||1", "frmNew|txtY|3|2"}},
        {"a new common field removes every other form's copy",
         {"formname|frmA|$V|frmA", "frmB|txtName||b", "frmC|txtCOMName||c", "frmD|txtName|1|other index",
          "frmE|txtname||other case"},
         {{"frmA", "", "txtCOMName", "", "new"}},
         {"formname|frmA|$V|frmA", "frmD|txtName|1|other index", "frmE|txtname||other case",
          "frmA|txtCOMName||new"}},
        {"a new plain field goes into the common copies only",
         {"formname|frmA|$V|frmA", "frmB|txtCOMName||b", "frmC|txtCOMName||c", "frmD|txtName||d",
          "frmE|txtcomName||other case"},
         {{"frmA", "", "txtName", "", "new"}},
         {"formname|frmA|$V|frmA", "frmB|txtCOMName||new", "frmC|txtCOMName||new", "frmD|txtName||d",
          "frmE|txtcomName||other case"}},
        {"a new plain field without common copies keeps its record",
         {"formname|frmA|$V|frmA", "frmD|txtName||d"},
         {{"frmA", "", "txtName", "", "new"}},
         {"formname|frmA|$V|frmA", "frmD|txtName||d", "frmA|txtName||new"}},
    };
    // Takes the lines by value, so the case table keeps its placeholders. The version literal goes
    // into the header's index column.
    auto expand = [&](QStringList lines) {
        for (QString& l : lines) l.replace("$V", v);
        return lines;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Collection& col = *hub.DataCol();
        col.Clear();
        for (const QString& line : expand(c.before)) {
            // Empty parts are kept by split, so a record without an index still gives four parts.
            // A value in the table must not contain the separator itself.
            const QStringList f = line.split('|');
            add(col, f[0], f[1], f[2], f[3]);
        }
        // Both passes work on the same collection without a reset. The second must therefore leave
        // the result of the first as it is: no second header, no duplicate record and no further
        // removals, whichever way force is set.
        for (bool force : {true, false}) {
            for (const Call& call : c.calls)
                hub.ChangeColEntry(call.form, call.tag, call.control, call.index, call.value, force);
        }
        EXPECT_EQ(snapshot(col), expand(c.after));
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// Makes frmFields the registered, active and activated form, so that ChangeColEntry has a control
// on screen to write as well as a record in DataCol.
class FormDataOnScreen : public FormDataTest {
protected:
    void SetUp() override {
        // Must come first: the hub and the form lookup used below belong to the base fixture.
        FormDataTest::SetUp();
        fields = form("frmFields");
        hub.AddToMyForms("frmFields", "Fields", fields, true, "1.0");
        hub.setPubActiveForm(fields);
        setFlag(fields, "FormActivated", true);
    }
    // Reads the flag from the form's ztControls object. The tests check that it is off again after
    // a write, whether the write worked or failed.
    bool noChangeEvent() { return flag(objectOf(getRequired(fields, u"ztControls")), "NoChangeEvent"); }
    QWidget* fields = nullptr;
};

TEST_F(FormDataOnScreen, TheFormOnScreenShowsTheValueAndDataColHoldsItWithNothingMarked) {
    struct Case {
        const char* formName;
        const char* control;
        const char* index;
        const char* value;
        bool force;
        const char* shown;
    };
    // Stored and shown values can differ. A check box shows the number at the start of the text,
    // so "2 (greyed)" appears as 2, and empty text appears as 0, while DataCol keeps the text
    // exactly as it was passed.
    const Case cases[] = {
        {"frmFields", "txtName", "", "On screen", false, "On screen"},
        {"frmFields", "txtLine", "1", "second line", true, "second line"},
        {"frmFields", "txtCOMBuyer", "", "Buyer", false, "Buyer"},
        {"frmFields", "chkFlag", "", "1", false, "1"},
        {"frmFields", "chkFlag", "", "", false, "0"},
        {"frmFields", "chkFlag", "", "2 (greyed)", false, "2"},
        // An option button takes its value as a load gives it.
        {"frmFields", "optChoice", "1", "True", false, "True"},
        {"frmFields", "optChoice", "1", "False", false, "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + "=" + c.value);
        // Reset for each case, so a mark left by one write cannot hide or fake the result of the
        // next.
        setFlag(fields, "Formchanged", false);
        hub.ChangeColEntry(c.formName, "", c.control, c.index, c.value, c.force);
        EXPECT_EQ(value(fields, c.control, c.index), QString::fromLatin1(c.shown));
        EXPECT_FALSE(flag(fields, "Formchanged"));
        EXPECT_FALSE(noChangeEvent());
        // The key is form, control and index joined without separators, for example
        // "frmFieldstxtLine1".
        const CollItem* stored = hub.DataCol()->Find(QString::fromLatin1(c.formName) + c.control + c.index);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->as<DataItem>()->DataValue, QString::fromLatin1(c.value));
    }
    EXPECT_FALSE(hub.FileChanged());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    // The collection write made the form part of the transaction once.
    EXPECT_EQ(snapshot(*hub.DataCol()).filter("formname|").size(), 1);
}

// Covers a control the form does not have and an index outside an existing control array. Each
// must give one critical box and leave the form able to notice later edits.
TEST_F(FormDataOnScreen, AFailedScreenWriteIsReportedAndLeavesTheChangeEventsOn) {
    struct Case {
        const char* control;
        const char* index;
        int number;
    };
    // 340 is the classic error for a control array element that does not exist; the form's txtLine
    // has the indexes 0 to 2, so 9 falls outside.
    const Case cases[] = {
        {"txtMissing", "", vberr::NoSuchMember},
        {"txtLine", "9", 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        scriptedUi().clear();
        hub.ChangeColEntry("frmFields", "", c.control, c.index, "True", false);
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        const UiCall box = scriptedUi().boxes()[0];
        EXPECT_TRUE(box.prompt.startsWith("System Error [Entry To Change Not Updated]: \r\n\r\n"));
        EXPECT_TRUE(box.prompt.contains(QStringLiteral(" Error Number:  %1 line: ").arg(c.number)));
        EXPECT_EQ(box.style, vbCritical);
        EXPECT_EQ(box.title, "Error");
        // The flag has to be cleared on the failure path too. If it stayed set, the check at the
        // end of this test that a typed value marks the form would be at risk.
        EXPECT_FALSE(noChangeEvent());
        // What was written before the failure stays.
        EXPECT_TRUE(hub.DataCol()->Contains(QStringLiteral("frmFields") + c.control + c.index));
    }
    // The user's edits still mark the form.
    setValue(fields, "txtName", "", "typed");
    EXPECT_TRUE(flag(fields, "Formchanged"));
}

// Registers three forms of a statement library, one contract form and one window of the program
// itself, plus an entry for each library. The tests then change which form is active and look at
// what is left.
class FormDataClearForms : public FormDataTest {
protected:
    void SetUp() override {
        FormDataTest::SetUp();
        // The statement library's entry object lives only in DllObjects, so
        // that removing it there releases it.
        auto hud = test::formDataRegistry().createObject("FormDataTestForms.clsAForm");
        for (const char* name : {"frmHud1", "frmHud1B", "frmHud1P2"}) {
            // The entry object hands out each window through a property named after the form, such
            // as "frmHud1Object".
            auto* w = qobject_cast<QWidget*>(objectOf(getRequired(hud.get(), QString::fromLatin1(name) + "Object")));
            windows[name] = w;
            hub.AddToMyForms(name, name, w, true, "Hud Forms");
        }
        windows["frmFields"] = form("frmFields");
        hub.AddToMyForms("frmFields", "Fields", windows["frmFields"], true, "1.0");
        // This window comes from no library and is registered with false where the others pass
        // true. It is expected to stay registered in both tests.
        own.setObjectName("frmOwn");
        hub.AddToMyForms("frmOwn", "Own", &own, false, "");
        auto lib = std::make_shared<clsDllObject>();
        // Moved, not copied: a reference left behind here would keep the object alive after its
        // removal, and the "clsAForm.Released" line would not be logged in time.
        lib->DllObject = std::move(hud);
        lib->DllName = QStringLiteral("Hud");
        hub.DllObjects()->Add(lib);
        auto contracts = std::make_shared<clsDllObject>();
        // Copied, so the fixture goes on sharing this object.
        contracts->DllObject = entry;
        contracts->DllName = QStringLiteral("FormDataTestForms");
        hub.DllObjects()->Add(contracts);
        addHeader(*hub.DataCol(), "frmFields");
        // Done last, so that log lines from creating and registering the forms do not mix with
        // those the tests check.
        test::clearFormDataLog();
    }
    // Names in the order of registration, so the tests check the order of the remaining forms as
    // well as their presence.
    QStringList registered() {
        QStringList out;
        for (const Collection::Entry& e : *hub.MyForms()) out << e.item.as<FormData>()->Name;
        return out;
    }
    QStringList libraries() {
        QStringList out;
        for (const Collection::Entry& e : *hub.DllObjects()) out << e.item.as<clsDllObject>()->DllName;
        return out;
    }
    // QPointer turns null when its window is destroyed, which lets the tests ask safely whether a
    // window is gone.
    std::map<std::string, QPointer<QWidget>> windows;
    QWidget own;
};

TEST_F(FormDataClearForms, WithAStatementFormOnScreenTheOthersGoAndTheLibraryStays) {
    hub.setPubActiveForm(windows["frmHud1"]);
    const QStringList data = snapshot(*hub.DataCol());

    hub.ClearColExceptStartupForm("frmHud1");
    // Windows deleted with deleteLater go away only when that event is delivered. No event loop
    // runs here, so it is sent by hand before the windows are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The contract form goes as well as the two other statement forms. The form on screen and the
    // program's own window remain.
    EXPECT_EQ(registered(), QStringList({"frmHud1", "frmOwn"}));
    EXPECT_EQ(libraries(), QStringList({"Hud", "FormDataTestForms"}));
    const QStringList log = test::formDataLog();
    // There is no DestroyHud1 and no Released line: the library object is still needed by the form
    // on screen.
    EXPECT_EQ(log.filter("clsAForm."), QStringList({"clsAForm.DestroyHud1B", "clsAForm.DestroyHud1P2"}));
    EXPECT_TRUE(log.contains("frmFields.Unloaded"));
    EXPECT_FALSE(log.contains("frmHud1.Unloaded"));
    EXPECT_TRUE(windows["frmHud1"]);
    EXPECT_FALSE(windows["frmHud1B"]);
    EXPECT_FALSE(hub.OkToUnload());
    // Dropping the forms must not touch the transaction's records, including the header of
    // frmFields, whose window has just gone.
    EXPECT_EQ(snapshot(*hub.DataCol()), data);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(FormDataClearForms, WithAContractFormOnScreenEveryStatementFormAndTheLibraryGo) {
    hub.setPubActiveForm(windows["frmFields"]);

    // No name is given, yet frmFields must survive, because it is the active form.
    hub.ClearColExceptStartupForm("");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(registered(), QStringList({"frmFields", "frmOwn"}));
    EXPECT_EQ(libraries(), QStringList({"FormDataTestForms"}));
    // The order matters: the three windows are destroyed through the entry object before that
    // object is released.
    EXPECT_EQ(test::formDataLog().filter("clsAForm."),
              QStringList({"clsAForm.DestroyHud1", "clsAForm.DestroyHud1B", "clsAForm.DestroyHud1P2",
                           "clsAForm.Released"}));
    EXPECT_TRUE(windows["frmFields"]);
    EXPECT_FALSE(hub.OkToUnload());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(FormDataTest, ClearColEmptiesACollection) {
    auto col = std::make_shared<Collection>();
    // An empty collection must be accepted without trouble, so the first call comes before
    // anything is added.
    hub.ClearCol(col);
    add(*col, "frmA", "txtA", "", "a");
    add(*col, "frmA", "txtB", "", "b");
    // The call by name gets the shared pointer inside a QVariant. The caller's own collection must
    // end up empty, rather than some copy of it.
    callRequired(&hub, u"clearcol", {QVariant::fromValue(col)});
    EXPECT_TRUE(col->IsEmpty());
}

}  // namespace
}  // namespace brindle
