// The statement library's entry class, loaded from a temporary program folder.
#include "host/hub/FormSubs.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/dispatch/PluginRegistry.h"
#include "platform/dispatch/TestFormsControl.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMetaClassInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace brindle {
namespace {

// Ties together the window's object name, the entry property that hands the window out and the
// entry method that drops it.
struct StatementForm {
    const char* name;
    const char* property;
    const char* destroy;
};
constexpr StatementForm kForms[] = {
    {"frmHud1", "frmHud1Object", "DestroyHud1"},          {"frmHud1B", "frmHud1BObject", "DestroyHud1B"},
    {"frmHud1P2", "frmHud1P2Object", "DestroyHud1P2"},    {"frmHud1P2B", "frmHud1P2BObject", "DestroyHud1P2B"},
    {"frmHud1P2C", "frmHud1P2CObject", "DestroyHud1P2C"}, {"frmHud1P2D", "frmHud1P2DObject", "DestroyHud1P2D"},
};

// An object passed to deleteLater goes only when its posted event is handled, and no event loop
// runs between the steps of a test. The null receiver means the events of all objects.
void disposeDropped() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The library keeps its forms and its host outside the entry objects, so they carry over from one
// test to the next. A test that sets MyMod to a local hub therefore has to set it back to null
// before the hub goes.
class LedraTest : public ::testing::Test {
protected:
    // One copy of the library for the suite, as the program has one per run.
    static void SetUpTestSuite() {
        // The library is copied in before any object is requested from the registry, which is
        // bound to this folder.
        s_prog = new QTemporaryDir();
        test::copyPluginTo(test::ledraPluginFile(), s_prog->path());
        s_registry = new PluginRegistry(s_prog->path());
    }
    static void TearDownTestSuite() {
        // The registry goes first, while the folder it was given still exists.
        delete s_registry;
        delete s_prog;
    }
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(test::ledraPluginFile())) << test::ledraPluginFile().toStdString();
        // A new entry object for each test, but with the same library state behind it.
        entry = s_registry->createObject(QStringLiteral("Ledra.clsAForm"));
        ASSERT_TRUE(entry);
        // Each test starts with no statement form held by the library.
        for (const StatementForm& f : kForms) callRequired(entry.get(), QString::fromLatin1(f.destroy));
        // Windows dropped by the loop above would otherwise still be alive when the test begins.
        disposeDropped();
    }
    // The read itself creates the window if the library holds none. A failing read throws, so a
    // null result means that no object came back or that it was no widget.
    QWidget* form(const char* property) {
        return qobject_cast<QWidget*>(objectOf(getRequired(entry.get(), QString::fromLatin1(property))));
    }

    static inline QTemporaryDir* s_prog = nullptr;
    static inline PluginRegistry* s_registry = nullptr;
    std::shared_ptr<QObject> entry;
};

TEST_F(LedraTest, FormPropertiesKeepTheirWindowUntilDestroyed) {
    for (const StatementForm& f : kForms) {
        SCOPED_TRACE(f.name);
        // The QPointer only watches the window; it shows below when the deletion has really
        // happened.
        QPointer<QWidget> first = form(f.property);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->objectName(), QString::fromLatin1(f.name));
        EXPECT_EQ(form(f.property), first.data());

        ASSERT_TRUE(callByName(entry.get(), QString::fromLatin1(f.destroy)).done());
        QWidget* fresh = form(f.property);
        ASSERT_TRUE(fresh);
        // The replacement is requested before disposeDropped, while the dropped window still
        // occupies its memory. After the deletion the new window could get the same address and
        // the comparison would prove nothing.
        EXPECT_NE(fresh, first.data());
        EXPECT_EQ(fresh->objectName(), QString::fromLatin1(f.name));
        disposeDropped();
        EXPECT_TRUE(first.isNull());  // the dropped window is disposed of
        // Disposing of the old window must not clear the library's hold on the new one.
        EXPECT_EQ(form(f.property), fresh);
    }
    // Destroying what the library does not hold, twice, is no failure.
    EXPECT_TRUE(callByName(entry.get(), u"DestroyHud1P2C").done());
    // The loop left a fresh frmHud1P2C in place, so the first call drops that window and this one
    // finds nothing to drop.
    EXPECT_TRUE(callByName(entry.get(), u"DestroyHud1P2C").done());
}

TEST_F(LedraTest, AWindowDeletedByTheHostIsReplaced) {
    QPointer<QWidget> first = form("frmHud1P2Object");
    // Bypasses the Destroy method, so the library has to notice by itself that its window is gone.
    delete first.data();
    QWidget* fresh = form("frmHud1P2Object");
    ASSERT_TRUE(fresh);
    // The name is checked and not the address, since the new window may occupy the freed memory.
    EXPECT_EQ(fresh->objectName(), "frmHud1P2");
}

TEST_F(LedraTest, EntryObjectsShareTheLibrarysFormsAndHost) {
    const auto other = s_registry->createObject(QStringLiteral("ledra.CLSAFORM"));
    ASSERT_TRUE(other);
    EXPECT_NE(other.get(), entry.get());
    EXPECT_EQ(objectOf(getRequired(other.get(), u"frmHud1BObject")), form("frmHud1BObject"));

    // A plain QObject is enough here, as only its address is compared.
    QObject hub;
    setRequired(entry.get(), u"mymod", &hub);
    EXPECT_EQ(objectOf(getRequired(entry.get(), u"MyMod")), &hub);
    EXPECT_EQ(objectOf(getRequired(other.get(), u"MYMOD")), &hub);
    // Cleared through one entry object and seen through the other; it also keeps the library from
    // holding the local hub.
    setRequired(entry.get(), u"MyMod", nullptr);
    EXPECT_EQ(objectOf(getRequired(other.get(), u"MyMod")), nullptr);
}

// A hub that records the forms it is asked to fit, and whether their fonts
// were left to the form.
class SizingHub : public FormSubs {
public:
    // The two lists grow in step: an index refers to the same call in both.
    QList<QWidget*> sized;
    QList<bool> noFontResize;
    // SizingHub has no Q_OBJECT of its own, so a call by name would resolve against FormSubs and
    // arrive here through the virtual method. After recording, the base still does the fitting.
    void FormSizer(QWidget* MyForm, QObject* MyFrame, bool NoFontResize, const QVariant& OriginalWidth,
                   const QVariant& OriginalHeight) override {
        sized.append(MyForm);
        noFontResize.append(NoFontResize);
        FormSubs::FormSizer(MyForm, MyFrame, NoFontResize, OriginalWidth, OriginalHeight);
    }
};

// A statement form is laid out in its frozen resizer elForm and fitted to
// the screen once, as it is made; its fonts are the load layout's to set.
TEST_F(LedraTest, StatementFormsAreFittedToTheScreenAsTheyAreMade) {
    SizingHub hub;
    // Must come before the first read of the form, because the fitting happens while the form is
    // made.
    setRequired(entry.get(), u"MyMod", &hub);
    QWidget* w = form("frmHud1Object");
    ASSERT_TRUE(w);
    QObject* elastic = w->findChild<QObject*>(QStringLiteral("elForm"));
    ASSERT_TRUE(elastic);
    EXPECT_STREQ(elastic->metaObject()->classInfo(elastic->metaObject()->indexOfClassInfo("VbTypeName")).value(),
                 "ElasticOne");
    // A second read returns the existing window and must not fit it again; the lists below would
    // then have two elements.
    form("frmHud1Object");
    EXPECT_EQ(hub.sized, QList<QWidget*>{w});
    EXPECT_EQ(hub.noFontResize, QList<bool>{true});
    setRequired(entry.get(), u"MyMod", nullptr);
}

// The form switch requires Preprocess of every form it shows.
TEST_F(LedraTest, EveryStatementFormAnswersPreprocess) {
    FormSubs hub;
    // Forms may ask their host for the program folder and the title, so both are set before any
    // form is made.
    hub.setProgDir(s_prog->path());
    hub.setMyAppTitle(QStringLiteral("Brindle Ledra Tests"));
    setRequired(entry.get(), u"MyMod", &hub);
    for (const StatementForm& f : kForms) {
        QWidget* w = form(f.property);
        ASSERT_TRUE(w) << f.name;
        EXPECT_TRUE(callByName(w, u"Preprocess").done()) << f.name;
    }
    setRequired(entry.get(), u"MyMod", nullptr);
}

TEST_F(LedraTest, IsLoadedComparesNamesExactly) {
    // Asking must not create the form; it exists only after the property is read on the next line.
    EXPECT_FALSE(callRequired(entry.get(), u"IsLoaded", {"frmHud1"}).toBool());
    form("frmHud1Object");
    EXPECT_TRUE(callRequired(entry.get(), u"isloaded", {"frmHud1"}).toBool());
    // Only the member name may vary in case, as in "isloaded" above. The argument is compared as
    // text, so "frmhud1" is not "frmHud1".
    EXPECT_FALSE(callRequired(entry.get(), u"IsLoaded", {"frmhud1"}).toBool());
    EXPECT_FALSE(callRequired(entry.get(), u"IsLoaded", {"frmHud1B"}).toBool());
    callRequired(entry.get(), u"DestroyHud1");
    // False directly after the drop, before any deferred deletion has been handled.
    EXPECT_FALSE(callRequired(entry.get(), u"IsLoaded", {"frmHud1"}).toBool());
}

TEST_F(LedraTest, ModuleVersionIsHudFormsAndTheBuildVersion) {
    // Built from the three number macros, so 1, 2 and 3 would give "Hud Forms 1.2.3". The last
    // check makes sure that the separate text macro agrees with them.
    const QString expected =
        QStringLiteral("Hud Forms %1.%2.%3").arg(BRINDLE_VERSION_MAJOR).arg(BRINDLE_VERSION_MINOR).arg(BRINDLE_VERSION_PATCH);
    EXPECT_EQ(getRequired(entry.get(), u"moduleversion").toString(), expected);
    EXPECT_EQ(expected, QStringLiteral("Hud Forms ") + QStringLiteral(BRINDLE_VERSION_TEXT));
}

TEST_F(LedraTest, FirstRequestInCapitalsObtainsTheStatementForm) {
    ASSERT_TRUE(PluginRegistry::bindsStatementEntry(QStringLiteral("FRMHUD1")));
    // No library or class name is passed: the registry finds the statement entry class by itself.
    const auto statement = s_registry->createStatementEntry();
    ASSERT_TRUE(statement);
    QWidget* w = qobject_cast<QWidget*>(objectOf(getRequired(statement.get(), u"frmHud1Object")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "frmHud1");
    EXPECT_TRUE(s_registry->isRegistered(QStringLiteral("LEDRA.clsAForm")));
}

}  // namespace
}  // namespace brindle

