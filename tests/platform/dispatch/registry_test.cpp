// The form libraries of the program folder, with the test form library
// copied into temporary program folders.
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/dispatch/PluginRegistry.h"
#include "platform/dispatch/TestFormsControl.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace brindle {
namespace {

using test::copyPluginTo;
using test::testFormsPluginFile;

// Whether any loaded library of this process lies in the folder.
bool loadedFrom(const QString& folder) {
    // Linux lists every file mapped into the process here, which shows a loaded library whoever
    // loaded it. If the list cannot be read the answer is false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = maps.readAll();
    // The list holds resolved paths, so links in the temporary path are resolved first. The
    // closing slash keeps a folder "/tmp/a" from matching a file in "/tmp/ab". The folder must
    // still exist for its path to resolve.
    return text.contains(QDir(folder).canonicalPath().toLocal8Bit() + '/');
}

// 0 means that no VbError was thrown. Other exceptions are not caught and fail the test.
int errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(testFormsPluginFile())) << testFormsPluginFile().toStdString();
        ASSERT_TRUE(prog.isValid());
        // The call log and the failure switch belong to the application object and outlive a test,
        // so both are reset here.
        test::clearTestFormsCallLog();
        test::setTestFormsModuleVersionFails(false);
    }
    // Runs even when an assertion ended the test early, so the switch never stays on for a later
    // test.
    void TearDown() override { test::setTestFormsModuleVersionFails(false); }
    QTemporaryDir prog;
};

// The library is placed in two folders where a plugin search might look, the Qt plugin path and
// the current folder, while the program folder stays empty. Only after both have been ignored is
// it copied to the program folder, with the opposite result.
TEST_F(RegistryTest, OnlyTheProgramFolderSuppliesLibraries) {
    QTemporaryDir onPluginPath, current;
    ASSERT_FALSE(copyPluginTo(testFormsPluginFile(), onPluginPath.path()).isEmpty());
    ASSERT_FALSE(copyPluginTo(testFormsPluginFile(), current.path()).isEmpty());
    // Environment, library paths and current folder belong to the whole process, so the old values
    // are kept and put back below.
    const QByteArray oldPluginPath = qgetenv("QT_PLUGIN_PATH");
    const QString oldCurrent = QDir::currentPath();
    qputenv("QT_PLUGIN_PATH", onPluginPath.path().toLocal8Bit());
    // Qt reads the variable when it first builds its list of library paths, which may already have
    // happened; adding the folder directly makes sure that it is on the list.
    QCoreApplication::addLibraryPath(onPluginPath.path());
    QDir::setCurrent(current.path());

    PluginRegistry empty(prog.path());
    EXPECT_EQ(errorNumberOf([&] { empty.createObject(QStringLiteral("TestForms.clsAForm")); }), vberr::CantCreateObject);
    EXPECT_TRUE(empty.registeredNames().isEmpty());
    // A relative program folder would be the current folder: it is refused.
    PluginRegistry relative(QStringLiteral("."));
    // rescan names the folder as the problem, while createObject reports only that the object
    // cannot be made.
    EXPECT_EQ(errorNumberOf([&] { relative.rescan(); }), vberr::PathNotFound);
    EXPECT_EQ(errorNumberOf([&] { relative.createObject(QStringLiteral("TestForms.clsAForm")); }), vberr::CantCreateObject);

    QDir::setCurrent(oldCurrent);
    QCoreApplication::removeLibraryPath(onPluginPath.path());
    // A null QByteArray means that the variable was not set at all, which differs from set but
    // empty, so it is removed again.
    if (oldPluginPath.isNull()) qunsetenv("QT_PLUGIN_PATH"); else qputenv("QT_PLUGIN_PATH", oldPluginPath);
    // A refused request is not enough: the library must not even have been loaded on the way.
    EXPECT_FALSE(loadedFrom(onPluginPath.path()));
    EXPECT_FALSE(loadedFrom(current.path()));

    ASSERT_FALSE(copyPluginTo(testFormsPluginFile(), prog.path()).isEmpty());
    PluginRegistry registry(prog.path());
    EXPECT_EQ(registry.createObject(QStringLiteral("TestForms.clsAForm")) != nullptr, true);
    // Also shows that loadedFrom does detect a loaded library, which gives the two false answers
    // above their weight.
    EXPECT_TRUE(loadedFrom(prog.path()));
    EXPECT_EQ(registry.registeredNames(), QStringList{QStringLiteral("TestForms.clsAForm")});
}

TEST_F(RegistryTest, EachRequestMakesANewEntryObjectByNameInAnyCase) {
    ASSERT_FALSE(copyPluginTo(testFormsPluginFile(), prog.path()).isEmpty());
    PluginRegistry registry(prog.path());
    const auto first = registry.createObject(QStringLiteral("TestForms.clsAForm"));
    const auto second = registry.createObject(QStringLiteral("testforms.CLSAFORM"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(registry.isRegistered(QStringLiteral("TESTFORMS.clsaform")));

    // Each entry object has its own forms.
    QWidget* a1 = qobject_cast<QWidget*>(objectOf(getRequired(first.get(), u"frmAlphaObject")));
    QWidget* a2 = qobject_cast<QWidget*>(objectOf(getRequired(second.get(), u"frmAlphaObject")));
    ASSERT_TRUE(a1 && a2);
    EXPECT_NE(a1, a2);
    // A repeated read through the same entry object, whatever the case, returns the window it
    // already has.
    EXPECT_EQ(a1, objectOf(getRequired(first.get(), u"FRMALPHAOBJECT")));

    // In turn: an unknown class, a library that is not in the folder, no class part, a path in the
    // name, a trailing space and no name. Case is ignored, but otherwise the name has to match as
    // a whole.
    for (const char* name : {"TestForms.clsOther", "Ledra.clsAForm", "TestForms", "../TestForms.clsAForm",
                             "TestForms.clsAForm ", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorNumberOf([&] { registry.createObject(QString::fromLatin1(name)); }), vberr::CantCreateObject);
    }
}

TEST_F(RegistryTest, RescanFindsNewAndReplacedFiles) {
    // A file of a library's name that is no plugin declares nothing.
    const QString target = QDir(prog.path()).filePath(QStringLiteral("libTestForms.so"));
    {
        // The inner block closes the file, so its content is on disk before the registry reads the
        // folder.
        QFile junk(target);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a library");
    }
    PluginRegistry registry(prog.path());
    // The unusable file must not make the reading itself fail; it just adds no name.
    registry.rescan();
    EXPECT_TRUE(registry.registeredNames().isEmpty());

    // Replaced by the library: unknown until the folder is read again.
    ASSERT_EQ(copyPluginTo(testFormsPluginFile(), prog.path()), target);
    EXPECT_EQ(errorNumberOf([&] { registry.createObject(QStringLiteral("TestForms.clsAForm")); }), vberr::CantCreateObject);
    registry.rescan();
    EXPECT_TRUE(registry.createObject(QStringLiteral("TestForms.clsAForm")) != nullptr);

    // A removed library is forgotten by the next reading.
    QFile::remove(target);
    registry.rescan();
    // Removing a file does not unload a library already mapped into the process, so the answer has
    // to follow the folder and not what is loaded.
    EXPECT_EQ(errorNumberOf([&] { registry.createObject(QStringLiteral("TestForms.clsAForm")); }), vberr::CantCreateObject);

    PluginRegistry missing(prog.path() + QStringLiteral("/nowhere"));
    // A folder that does not exist is an error, unlike an existing one without a usable library.
    EXPECT_EQ(errorNumberOf([&] { missing.rescan(); }), vberr::PathNotFound);
}

TEST_F(RegistryTest, FailuresInsideThePluginComeBackAsAnswers) {
    ASSERT_FALSE(copyPluginTo(testFormsPluginFile(), prog.path()).isEmpty());
    PluginRegistry registry(prog.path());
    const auto entry = registry.createObject(QStringLiteral("TestForms.clsAForm"));
    // Declared after the entry object and so destroyed before it. The entry holds it by QPointer,
    // which then turns null.
    QObject hub;
    ASSERT_TRUE(setByName(entry.get(), u"mymod", &hub).done());
    // Both forms are requested up front, which fixes their place in the call log compared at the
    // end.
    QObject* beta = objectOf(getRequired(entry.get(), u"frmBetaObject"));
    QObject* gamma = objectOf(getRequired(entry.get(), u"frmGammaObject"));

    EXPECT_EQ(getRequired(entry.get(), u"moduleversion").toString(), "Test Forms 1.2.3");
    test::setTestFormsModuleVersionFails(true);
    // getByName hands the error back as a value, where getRequired above would have thrown. Number
    // and text must survive the way out of the plugin.
    const CallResult version = getByName(entry.get(), u"ModuleVersion");
    EXPECT_TRUE(version.failed());
    EXPECT_EQ(version.number, vberr::InvalidProcedureCall);
    EXPECT_EQ(version.description, "Test forms have no version");

    const CallResult preprocess = callByName(gamma, u"Preprocess");
    EXPECT_TRUE(preprocess.failed());
    EXPECT_EQ(preprocess.number, vberr::FileNotFound);
    EXPECT_EQ(preprocess.description, "frmGamma.unt was not found");
    // This one is a std::runtime_error, so only its text is compared.
    const CallResult activate = callOptional(gamma, u"form_activate");
    EXPECT_TRUE(activate.failed());
    EXPECT_EQ(activate.description, "frmGamma could not be activated");

    // The form without the optional members.
    for (const char* member : {"InitializeFormApp", "GetRecentFiles", "FileChanged", "Form_Activate"})
        EXPECT_TRUE(callOptional(beta, QString::fromLatin1(member)).noSuchMember()) << member;
    EXPECT_TRUE(callByName(beta, u"preprocess", {true}).done());

    // ModuleVersion appears twice because the call is noted before it fails, and the same holds
    // for both frmGamma entries. The four members that frmBeta lacks leave no entry.
    EXPECT_EQ(test::testFormsCallLog(),
              QStringList({"clsAForm.MyMod=", "clsAForm.frmBetaObject", "clsAForm.frmGammaObject", "clsAForm.ModuleVersion",
                           "clsAForm.ModuleVersion", "frmGamma.Preprocess", "frmGamma.Form_Activate",
                           "frmBeta.Preprocess(True)"}));
}

// The question is static and needs no library. Names match as a whole in any case: "frmHud" lacks
// the ending and "xfrmHud1" has a letter too many.
TEST_F(RegistryTest, StatementFormsBindTheStatementEntryClass) {
    struct Case {
        const char* form;
        bool binds;
    } cases[] = {{"frmHud1", true},   {"FRMHUD1", true},  {"frmhud1p2b", true}, {"frmHud1P2D", true},
                 {"frmHud", false},   {"xfrmHud1", false}, {"frmAlpha", false},  {"", false}};
    for (const Case& c : cases) EXPECT_EQ(PluginRegistry::bindsStatementEntry(QString::fromLatin1(c.form)), c.binds) << c.form;

    // The test library declares no interface: without the statement library nothing binds.
    ASSERT_FALSE(copyPluginTo(testFormsPluginFile(), prog.path()).isEmpty());
    PluginRegistry registry(prog.path());
    EXPECT_EQ(errorNumberOf([&] { registry.createStatementEntry(); }), vberr::CantCreateObject);
    // An empty interface name must not match a library merely because that library declares none.
    EXPECT_EQ(errorNumberOf([&] { registry.createByInterface(QString()); }), vberr::CantCreateObject);
}

}  // namespace
}  // namespace brindle
