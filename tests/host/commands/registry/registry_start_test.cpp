// The start's form steps over a temporary installation: the shipped
// settlement inventory and, where the test says so, a copy of the statement
// library. One copy of the library serves the whole process, as one
// installation does in the program.
#include "RegistryTestSupport.h"

#include "host/hub/Edition.h"
#include "host/data/Records.h"
#include "host/shell/StartForms.h"
#include "platform/dispatch/TestFormsControl.h"

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

namespace brindle {
namespace {

// Runs the program's start steps for forms against the shipped inventory: reading it, then
// obtaining and showing the statement form. The installation with the library is built once for
// the suite and shared, while each test creates its own hub, so registrations do not carry over.
// The edition flag is global and decides whether the statement form is shown at all, so the
// fixture sets it before and after each test.
QString shippedSystemDir() { return QDir(test::fixturesDir() + QStringLiteral("/../../system")).canonicalPath(); }

// An installation folder with the shipped settlement inventory, and with
// the statement library and its shipped files (the forms' defaults and the
// field registry) when asked.
std::unique_ptr<QTemporaryDir> makeInstallation(bool withLedra) {
    // Any failed step returns null, and the half-built folder is removed with its owner. The tests
    // check for null before using the path.
    auto tree = std::make_unique<QTemporaryDir>();
    if (!tree->isValid()) return nullptr;
    const QString system = tree->path() + QStringLiteral("/system");
    // QFile::copy does not create folders, so system/ has to exist before the first file is
    // copied.
    QDir().mkpath(system);
    if (!QFile::copy(shippedSystemDir() + QStringLiteral("/informs.hud.txt"), system + QStringLiteral("/informs.hud.txt")))
        return nullptr;
    if (!withLedra) return tree;
    // The library goes into the program folder, its data files into system/ next to the inventory.
    if (test::copyPluginTo(test::ledraPluginFile(), tree->path()).isEmpty()) return nullptr;
    for (const char* name : {"frmHud1.unt", "frmHud1B.unt", "frmHud1P2.unt", "frmHud1P2B.unt", "frmHud1P2C.unt",
                             "frmHud1P2D.unt", "HudZtControlsCol.sys"}) {
        const QString file = QLatin1Char('/') + QString::fromLatin1(name);
        if (!QFile::copy(shippedSystemDir() + file, system + file)) return nullptr;
    }
    return tree;
}

class StartFormsTest : public test::UiTest {
protected:
    // The folder is released to a raw pointer because it has to outlive the single tests;
    // TearDownTestSuite deletes it, and the files with it. A failed build leaves null, which SetUp
    // turns into a failure of each test.
    static void SetUpTestSuite() { s_installed = makeInstallation(true).release(); }
    static void TearDownTestSuite() {
        delete s_installed;
        s_installed = nullptr;
    }
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(QFile::exists(test::ledraPluginFile())) << test::ledraPluginFile().toStdString();
        ASSERT_NE(s_installed, nullptr);
        SettlementEdition = true;
    }
    // The contracts test switches the edition, and this puts it back even if that test stops
    // early.
    void TearDown() override { SettlementEdition = true; }

    static inline QTemporaryDir* s_installed = nullptr;
};

TEST_F(StartFormsTest, TheSettlementStartShowsTheStatementForm) {
    FormSubs hub;
    test::installAt(hub, s_installed->path());
    ReadFormInventoryAtStart(hub);
    EXPECT_FALSE(hub.InForms()->IsEmpty());
    // Reading at the start fills both collections, InForms and AllForms, with the same number of
    // forms.
    EXPECT_EQ(hub.AllForms()->Count(), hub.InForms()->Count());

    QWidget* form = ShowStatementFormAtStart(hub);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "frmHud1");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    EXPECT_EQ(hub.ModuleVersion(), QStringLiteral("Hud Forms ") + QStringLiteral(BRINDLE_VERSION_TEXT));
    ASSERT_EQ(hub.DllObjects()->Count(), 1);
    EXPECT_EQ(hub.DllObjects()->At(1).as<clsDllObject>()->DllName, "HUD");
    form->hide();
}

TEST_F(StartFormsTest, AFirstRequestInCapitalsObtainsTheStatementForm) {
    FormSubs hub;
    test::installAt(hub, s_installed->path());
    hub.CreateInForms();
    // The hub is new and MyForms is still empty, so the capitals have to be resolved through the
    // inventory. The window and its entry must then carry the inventory's spelling.
    QWidget* form = hub.FormFromString(QStringLiteral("FRMHUD1"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "frmHud1");
    const CollItem* item = hub.MyForms()->Find(QStringLiteral("frmHud1"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->as<FormData>()->Name, "frmHud1");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(StartFormsTest, WithoutTheStatementLibraryTheStartReportsAndGoesOn) {
    const auto bare = makeInstallation(false);
    ASSERT_NE(bare, nullptr);
    FormSubs hub;
    test::installAt(hub, bare->path());
    ReadFormInventoryAtStart(hub);
    EXPECT_EQ(ShowStatementFormAtStart(hub), nullptr);
    EXPECT_EQ(test::boxTitles(), QStringList({"Error", test::kNotInstalledTitle}));
    // The failure comes from creating the library's object, so the form was found in the
    // inventory; otherwise the box would be the one for missing form data.
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith("Error: [CreateDLL frmHud1]"));
}

TEST_F(StartFormsTest, TheContractsEditionShowsNoStatementForm) {
    // The arguments are laid out like a command line, with the program name first and the switch
    // after it.
    DecideEdition({QStringLiteral("CorvaneBrindle"), QString::fromLatin1(ContractsEditionSwitch)});
    ASSERT_FALSE(SettlementEdition);
    FormSubs hub;
    test::installAt(hub, s_installed->path());
    // The library is present but the inventory was not read, so a request for the form would have
    // left a box. Null without any box shows that the edition stops the step before it asks for
    // the form.
    EXPECT_EQ(ShowStatementFormAtStart(hub), nullptr);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle
