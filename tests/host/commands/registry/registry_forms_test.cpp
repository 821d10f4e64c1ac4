// Obtaining forms by name from the test form library, copied into a
// temporary installation folder whose inventory is written with the record
// writer.
#include "RegistryTestSupport.h"

#include "host/commands/CommandWindows.h"
#include "host/data/Records.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/dispatch/TestFormsControl.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

namespace brindle {
namespace {

using test::boxTitles;
using test::kNotInInventoryTitle;
using test::kNotInstalledTitle;

// Exercises FormSubs::FormFromString against a throwaway installation. The fixture gives each test
// its own folder, a six-record inventory and a new hub, but leaves the library out, so a test
// decides whether and when installLibrary copies it in. Results are read from four places: the
// returned window, the hub's MyForms and DllObjects collections, the boxes the scripted responder
// recorded, and the call log of the test library. The log and the version-failure switch are
// reached through free functions rather than the fixture, so SetUp resets them before a hub
// exists.
const QString kCrLf = QStringLiteral("\r\n");

class FormRegistryTest : public test::UiTest {
protected:
    // The order matters. installAt must set ProgDir before writeInventory uses it as its target,
    // and the inventory must be on disk before CreateInForms reads it. A fatal assertion here
    // makes GoogleTest skip the test body.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(QFile::exists(test::testFormsPluginFile())) << test::testFormsPluginFile().toStdString();
        ASSERT_TRUE(prog.isValid());
        test::clearTestFormsCallLog();
        test::setTestFormsModuleVersionFails(false);
        hub = std::make_unique<FormSubs>();
        test::installAt(*hub, prog.path());
        // The records differ on purpose. frmGamma spells the library in lower case, frmOwn names
        // no library, frmLost names one that is not installed, and frmDelta names the real library
        // although that offers no window for it.
        test::writeInventory(hub->ProgDir(), {{"frmAlpha", "TestForms", "Alpha form"},
                                              {"frmBeta", "TestForms", "Beta form"},
                                              {"frmGamma", "testforms", "Gamma form"},
                                              {"frmDelta", "TestForms", "Delta form"},
                                              {"frmOwn", "", "Own form"},
                                              {"frmLost", "Missing", "Lost form"}});
        hub->CreateInForms();
        ASSERT_EQ(hub->InForms()->Count(), 6);
        // Starts the tests from zero boxes, so the exact box counts below belong to the requests a
        // test makes.
        ASSERT_TRUE(test::scriptedUi().boxes().isEmpty());
    }
    // GoogleTest calls this even after a failed assertion in the body, so a test that turned the
    // failure on cannot pass it to the next one.
    void TearDown() override { test::setTestFormsModuleVersionFails(false); }

    // The copy goes into the program folder itself, while the inventory lies in its system/
    // subfolder. An ASSERT in a helper returns only from the helper, so the calling test carries
    // on after a failed copy.
    void installLibrary() { ASSERT_FALSE(test::copyPluginTo(test::testFormsPluginFile(), prog.path()).isEmpty()); }
    // Gives null when MyForms has no entry for the name, which keeps "not registered" apart from
    // "registered, but its window is gone"; in the second case the entry exists and its Form is
    // null.
    std::shared_ptr<FormData> registered(const QString& name) const {
        const CollItem* item = hub->MyForms()->Find(name);
        return item ? item->as<FormData>() : nullptr;
    }
    // The index counts from 1, as in the hub's collections: after one library has been used, its
    // entry is entryAt(1).
    std::shared_ptr<clsDllObject> entryAt(int index1) const { return hub->DllObjects()->At(index1).as<clsDllObject>(); }

    // Declared before hub, so it is destroyed after it: the folder is still there while the hub
    // goes down.
    QTemporaryDir prog;
    std::unique_ptr<FormSubs> hub;
};

TEST_F(FormRegistryTest, FirstRequestMakesAndRegistersTheWindowSecondComesFromMyForms) {
    installLibrary();
    // The capitals check that the inventory lookup ignores case, and that the caller's spelling
    // does not leak into the registered name below.
    QWidget* alpha = hub->FormFromString(QStringLiteral("FRMALPHA"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->objectName(), "frmAlpha");
    // The host is handed over before the library is asked for anything else.
    EXPECT_EQ(test::testFormsCallLog(),
              QStringList({"clsAForm.MyMod=", "clsAForm.frmAlphaObject", "clsAForm.ModuleVersion"}));
    EXPECT_EQ(hub->ModuleVersion(), "Test Forms 1.2.3");

    // Registered under the inventory's spelling.
    const auto data = registered(QStringLiteral("frmAlpha"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Name, "frmAlpha");
    EXPECT_EQ(data->UserFormName, "Alpha form");
    EXPECT_EQ(data->ModuleVersion, "Test Forms 1.2.3");
    EXPECT_TRUE(data->aDLL);
    EXPECT_EQ(data->Form.data(), alpha);
    ASSERT_EQ(hub->DllObjects()->Count(), 1);
    EXPECT_EQ(entryAt(1)->DllName, "TestForms");
    // Reads the property back from the entry object, which shows that the host it was given is
    // this very hub and not just that some assignment was logged.
    EXPECT_EQ(objectOf(getRequired(entryAt(1)->DllObject.get(), u"MyMod")), hub.get());

    // Again, in other case: MyForms answers, the library is not touched.
    test::clearTestFormsCallLog();
    // A marker that has to disappear. The call log stays empty during the next request, so the
    // version text that replaces it can only come from what was kept at registration.
    hub->setModuleVersion(QStringLiteral("something else"));
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmalpha")), alpha);
    EXPECT_TRUE(test::testFormsCallLog().isEmpty());
    EXPECT_EQ(hub->ModuleVersion(), "Test Forms 1.2.3");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    // By name, as a library would ask.
    EXPECT_EQ(objectOf(callRequired(hub.get(), u"formfromstring", {"frmAlpha"})), alpha);
}

TEST_F(FormRegistryTest, OneEntryObjectPerLibraryNameAsWritten) {
    installLibrary();
    ASSERT_NE(hub->FormFromString(QStringLiteral("frmAlpha")), nullptr);
    ASSERT_NE(hub->FormFromString(QStringLiteral("frmBeta")), nullptr);
    // frmAlpha and frmBeta spell the library alike and share one entry object, so two windows
    // still leave a count of 1.
    ASSERT_EQ(hub->DllObjects()->Count(), 1);
    // "testforms" is another name than "TestForms": a second entry object.
    ASSERT_NE(hub->FormFromString(QStringLiteral("frmGamma")), nullptr);
    ASSERT_EQ(hub->DllObjects()->Count(), 2);
    EXPECT_EQ(entryAt(2)->DllName, "testforms");
    // Only one copy of the library was installed, so both spellings are served from that file and
    // still get separate entry objects.
    EXPECT_NE(entryAt(1)->DllObject.get(), entryAt(2)->DllObject.get());
    // The host is handed over once per entry object, not once per form: three forms were
    // requested, but only frmAlpha and frmGamma brought a new entry, which makes 2.
    EXPECT_EQ(test::testFormsCallLog().count("clsAForm.MyMod="), 2);
}

TEST_F(FormRegistryTest, AFailingModuleVersionLeavesUnidentified) {
    installLibrary();
    test::setTestFormsModuleVersionFails(true);
    // The version is not essential. Its failure costs neither the window nor the registration and
    // shows no box; the fixed text takes its place both in the hub and in the entry.
    ASSERT_NE(hub->FormFromString(QStringLiteral("frmBeta")), nullptr);
    EXPECT_EQ(hub->ModuleVersion(), "Unidentified");
    EXPECT_EQ(registered(QStringLiteral("frmBeta"))->ModuleVersion, "Unidentified");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(FormRegistryTest, AFormWithoutALibraryIsNotInstalled) {
    // This test sets no window maker for frmOwn. With an empty library name and no maker there is
    // nothing to build the form from, so the request ends in a single box, without the CreateDLL
    // box that a missing library adds.
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmOwn")), nullptr);
    const auto boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, kNotInstalledTitle);
    EXPECT_EQ(boxes[0].style, vbCritical);
    EXPECT_EQ(boxes[0].prompt,
              "Form [frmOwn] not included in this package or not properly installed [FFS]; If the form is included "
              "in the software license, please reinstall this program." +
                  kCrLf + kCrLf + "Error:  Form not Installed  Line: 0");
}

TEST_F(FormRegistryTest, AMissingLibraryIsReportedAndEarlierEntriesStay) {
    installLibrary();
    QWidget* alpha = hub->FormFromString(QStringLiteral("frmAlpha"));
    ASSERT_NE(alpha, nullptr);

    // One failed request gives two boxes: the first, with error 429, comes from creating the
    // library's object, and the second, with error 91 at step 4, from the request as a whole.
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmLost")), nullptr);
    const auto boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].style, vbExclamation);
    EXPECT_EQ(boxes[0].prompt,
              "Error: [CreateDLL frmLost] file not properly installed [FFS/CE0 ]; Try again or try a different file. "
              "If that does not work then please reinstall this software." +
                  kCrLf + "Error: ActiveX component can't create object Error Number: 429");
    EXPECT_EQ(boxes[1].title, kNotInstalledTitle);
    EXPECT_TRUE(boxes[1].prompt.endsWith(kCrLf + kCrLf +
                                         "Error: 91 Object variable or With block variable not set Line: 4"));

    // A library that offers no window for the form fails at step 5; its
    // new entry object is not kept.
    test::scriptedUi().clear();
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmDelta")), nullptr);
    ASSERT_EQ(boxTitles(), QStringList{kNotInstalledTitle});
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.endsWith(
        "Error: 438 Object doesn't support this property or method Line: 5"));

    // Two failed requests later, the counts are still those left by frmAlpha alone, and the
    // request below returns the same window, so a failure neither adds to nor disturbs what was
    // registered earlier.
    EXPECT_EQ(hub->MyForms()->Count(), 1);
    EXPECT_EQ(hub->DllObjects()->Count(), 1);
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmAlpha")), alpha);
}

TEST_F(FormRegistryTest, ALibraryInstalledAfterAFailureIsFoundByTheRetry) {
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmAlpha")), nullptr);
    EXPECT_EQ(boxTitles(), QStringList({"Error", kNotInstalledTitle}));
    // Nothing may remain from the failed attempt. An entry kept under "TestForms" would be found
    // by the next request, which would then never look at the library installed in the meantime.
    EXPECT_TRUE(hub->DllObjects()->IsEmpty());

    // Recorded boxes accumulate, so they are cleared here to let the final check speak for the
    // retry alone.
    test::scriptedUi().clear();
    installLibrary();
    QWidget* alpha = hub->FormFromString(QStringLiteral("frmAlpha"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->objectName(), "frmAlpha");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(FormRegistryTest, AnUnreadableInstallationFolderIsReportedBeforeTheRetry) {
    // The inventory was already read in SetUp, so frmAlpha is still a known form and only the
    // search for its library meets the bad folder.
    hub->setProgPath(prog.path() + QStringLiteral("/nowhere"));
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmAlpha")), nullptr);
    const auto boxes = test::scriptedUi().boxes();
    // An unreadable folder adds a box in front of the usual two: error 76 from the registration
    // step. The creation is tried all the same and reports its own failure, and the last box
    // closes the request.
    ASSERT_EQ(boxTitles(), QStringList({"Error", "Error", kNotInstalledTitle}));
    EXPECT_EQ(boxes[0].prompt,
              "Error: [RegisterDLL frmAlpha] form not properly installed [FFS/CE0 ]; Try again or try a different "
              "file. If that does not work then please reinstall this software." +
                  kCrLf + "Error: Path not found Error Number: 76");
    EXPECT_TRUE(boxes[1].prompt.startsWith("Error: [CreateDLL frmAlpha]"));
}

TEST_F(FormRegistryTest, ANameMissingFromTheInventoryIsReportedOncePerPrintSend) {
    installLibrary();
    // A request answered by a library sets the switch; missing names are
    // reported all the same.
    ASSERT_NE(hub->FormFromString(QStringLiteral("frmAlpha")), nullptr);
    EXPECT_TRUE(hub->SuppressErrorMessages());

    struct Step {
        const char* name;
        bool reported;
    };
    // Run in order, as each step depends on the ones before. The first frmNone is reported and
    // remembered, its repeat is silent, the capitals are silent too because the memory ignores
    // case, and frmOther is a new name and gets its own box.
    const Step normal[] = {{"frmNone", true}, {"frmNone", false}, {"FRMNONE", false}, {"frmOther", true}};
    for (const Step& s : normal) {
        // Cleared on each round, so the size below is 0 or 1 for this step and not a running
        // total.
        test::scriptedUi().clear();
        EXPECT_EQ(hub->FormFromString(QString::fromLatin1(s.name)), nullptr);
        EXPECT_EQ(test::scriptedUi().boxes().size(), s.reported ? 1 : 0) << s.name;
    }
    // The next print send forgets what was reported.
    hub->setSuppressErrorMessages(false);
    test::scriptedUi().clear();
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmNone")), nullptr);
    const auto boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, kNotInInventoryTitle);
    EXPECT_EQ(boxes[0].style, vbCritical);
    EXPECT_EQ(boxes[0].prompt,
              "This form [frmNone]  will not print correctly.  It is not included in this package or not properly "
              "installed; If the form is included in the software license, please reinstall this program." +
                  kCrLf + kCrLf);
    // Reporting turns the switch back on, so the reset above holds for one round of reports only.
    EXPECT_TRUE(hub->SuppressErrorMessages());

    // Developer mode: every time.
    hub->setIsExe(false);
    test::scriptedUi().clear();
    for (int i = 0; i < 3; ++i) hub->FormFromString(QStringLiteral("frmNone"));
    EXPECT_EQ(boxTitles(), QStringList({kNotInInventoryTitle, kNotInInventoryTitle, kNotInInventoryTitle}));
}

TEST_F(FormRegistryTest, AWindowItsLibraryDeletedIsNeverHandedOut) {
    installLibrary();
    QPointer<QWidget> first = hub->FormFromString(QStringLiteral("frmAlpha"));
    ASSERT_TRUE(first);
    // Deletes the window behind the hub's back, as its library could. The entry stays in MyForms
    // and its guarded pointer turns null, which is how the next request can tell that the window
    // is gone.
    delete first.data();
    EXPECT_EQ(registered(QStringLiteral("frmAlpha"))->Form.data(), nullptr);

    QWidget* second = hub->FormFromString(QStringLiteral("frmAlpha"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->objectName(), "frmAlpha");
    EXPECT_EQ(registered(QStringLiteral("frmAlpha"))->Form.data(), second);
    // The new window takes the place of the old one under the same name: one entry, not a second
    // beside a dead one. The library's entry object is not duplicated either.
    EXPECT_EQ(hub->MyForms()->Count(), 1);
    EXPECT_EQ(hub->DllObjects()->Count(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

// An unloaded window waits for the event loop to delete it; asked for
// before that, the registry makes the form again instead of handing out the
// dying window: a library's through its library, the program's own through
// its maker, under the inventory's names.
TEST_F(FormRegistryTest, AWindowUnloadedButNotYetDeletedIsMadeAgain) {
    installLibrary();
    // Counts the calls of the frmOwn maker only. The first request and the one after the unload
    // make a window each, and the third is answered from MyForms, so the total is 2.
    int made = 0;
    // The maker holds a reference to the local counter, so it has to be withdrawn at the end of
    // the test, before the counter goes out of scope.
    commandwindows::setWindowMaker(QStringLiteral("frmOwn"), [&made]() -> std::unique_ptr<QObject> {
        ++made;
        auto w = std::make_unique<QWidget>();
        w->setObjectName(QStringLiteral("frmOwn"));
        return w;
    });
    for (const char* name : {"frmAlpha", "frmOwn"}) {
        SCOPED_TRACE(name);
        const QString form = QLatin1String(name);
        QPointer<QWidget> first = hub->FormFromString(form);
        ASSERT_TRUE(first);
        vbctl::unloadForm(first);
        ASSERT_TRUE(first);   // deletion still pending
        QPointer<QWidget> second = hub->FormFromString(form);
        ASSERT_TRUE(second);
        // The comparison means something only because the first window still exists; once it was
        // deleted, a new window could be given the same address.
        EXPECT_NE(second.data(), first.data());
        std::shared_ptr<FormData> entry;
        // Walks the entries and compares the stored Name exactly instead of using Find, so an
        // entry registered under another spelling than the inventory's leaves entry null.
        for (const Collection::Entry& e : *hub->MyForms())
            if (const auto d = e.item.as<FormData>(); d && d->Name == form) entry = d;
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Form.data(), second.data());
        EXPECT_EQ(entry->UserFormName, form == "frmOwn" ? "Own form" : "Alpha form");
        EXPECT_EQ(hub->FormFromString(form), second.data());
        // Delivers the pending deletions now, without running the event loop. The old window must
        // go while the new one stays usable.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(first);
        delete second.data();
    }
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    commandwindows::setWindowMaker(QStringLiteral("frmOwn"), {});
}

TEST_F(FormRegistryTest, AddToMyFormsRefusesANameRegisteredAlready) {
    QWidget w;
    hub->AddToMyForms(QStringLiteral("frmX"), QStringLiteral("X"), &w, false, QStringLiteral("1"));
    try {
        // Differs from the first call in the case of the name and in the library flag. The flag
        // still being false afterwards shows that the refused call did not overwrite the first
        // entry.
        hub->AddToMyForms(QStringLiteral("FRMX"), QStringLiteral("X"), &w, true, QStringLiteral("1"));
        FAIL() << "a second registration was accepted";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), vberr::DuplicateKey);
    }
    const auto data = registered(QStringLiteral("frmX"));
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->aDLL);
    EXPECT_EQ(hub->MyForms()->Count(), 1);
}

TEST_F(FormRegistryTest, OnlyTheInstallationFolderSuppliesTheLibrary) {
    // Two decoys, each holding a real, loadable copy of the library: one in a folder Qt searches
    // for plugins, the other in the current folder. The installation folder itself stays without
    // one.
    QTemporaryDir onPluginPath, current;
    ASSERT_FALSE(test::copyPluginTo(test::testFormsPluginFile(), onPluginPath.path()).isEmpty());
    ASSERT_FALSE(test::copyPluginTo(test::testFormsPluginFile(), current.path()).isEmpty());
    const QByteArray oldPluginPath = qgetenv("QT_PLUGIN_PATH");
    const QString oldCurrent = QDir::currentPath();
    qputenv("QT_PLUGIN_PATH", onPluginPath.path().toLocal8Bit());
    // Setting the variable may come too late for an application that is already running, so the
    // folder is also added to Qt's live search list.
    QCoreApplication::addLibraryPath(onPluginPath.path());
    QDir::setCurrent(current.path());

    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmAlpha")), nullptr);
    // A relative installation folder would be the current folder.
    hub->setProgPath(QStringLiteral("."));
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmAlpha")), nullptr);

    // The checks above are EXPECTs, which do not leave the test, so a failing one cannot skip this
    // restoring of process-wide state.
    QDir::setCurrent(oldCurrent);
    QCoreApplication::removeLibraryPath(onPluginPath.path());
    // A null value means the variable was not set before, so it is removed again instead of being
    // left behind empty.
    if (oldPluginPath.isNull())
        qunsetenv("QT_PLUGIN_PATH");
    else
        qputenv("QT_PLUGIN_PATH", oldPluginPath);
    // Looks at the process's memory map, so a copy that was loaded without yielding a window is
    // noticed as well.
    EXPECT_FALSE(test::loadedFrom(onPluginPath.path()));
    EXPECT_FALSE(test::loadedFrom(current.path()));
    EXPECT_TRUE(hub->MyForms()->IsEmpty());
}

}  // namespace
}  // namespace brindle
