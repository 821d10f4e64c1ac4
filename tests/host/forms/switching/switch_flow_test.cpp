// Form switching: statement pages within and across transactions, the
// changed flags, optional and required members of a form, the failure path
// of both editions, shipped PDF documents and the main window.
#include "SwitchFixtures.h"

#include "host/commands/CommandWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>

namespace brindle {
namespace {

using test::FullForm;
using test::scriptedUi;
using test::switchLog;

// Exercises form switching in both editions with sample forms that log their calls. A typical test
// shows one form, sets the flags or data that the switch reads, selects another form and compares
// the logs, the boxes, the stored field values and the file calls. The variable old names the form
// being left and comes back null when that form was unloaded. A form that is left is deleted
// later, so some tests look at it before settle() and again after it. Logs and scripted answers
// are cleared between steps, since whole lists are compared.
class SelectFormTest : public test::SwitchTest {};

TEST_F(SelectFormTest, StatementPageLeftWithinTransactionIsHiddenAndPagesPreloadOncePerTransaction) {
    // With this flag set the switch counts as one inside the same transaction, so the page left is
    // hidden instead of unloaded.
    hub->setDoNotInitializeFormApp(true);
    QWidget* old = nullptr;
    select(old, "frmHud1P2");
    QWidget* p2 = hub->pubActiveForm();
    ASSERT_NE(p2, nullptr);
    switchLog().clear();
    menus.clear();

    old = p2;
    select(old, "frmHud1");
    settle();

    EXPECT_EQ(old, p2);                       // hidden, still loaded
    EXPECT_TRUE(p2->isHidden());
    EXPECT_TRUE(logOf("HUD.Destroy").isEmpty());
    EXPECT_EQ(hub->pubActiveForm()->objectName(), "frmHud1");
    EXPECT_EQ(menus, QStringList{"frmHud1"});
    EXPECT_FALSE(hub->ForceUnload());
    // The pages not yet loaded come in their fixed order behind frmHud1.
    EXPECT_EQ(logOf("HUD.frm"), (QStringList{"HUD.frmHud1Object", "HUD.frmHud1P2BObject", "HUD.frmHud1P2CObject",
                                             "HUD.frmHud1BObject", "HUD.frmHud1P2DObject"}));

    // A second showing in the same transaction preloads nothing.
    old = hub->pubActiveForm();
    select(old, "frmHud1P2B");
    old = hub->pubActiveForm();
    // P2D was preloaded above. Taking it out of MyForms makes a second preload visible, because
    // that would have to ask the library for the page again and leave a log entry.
    hub->MyForms()->Remove(QStringLiteral("frmHud1P2D"));
    switchLog().clear();
    select(old, "frmHud1");
    EXPECT_TRUE(logOf("HUD.frmHud1P2D").isEmpty());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SelectFormTest, FirstSwitchAfterNewUnloadsAndDestroysThePageThenPreloadsAllFiveInOrder) {
    hub->setDoNotInitializeFormApp(true);
    QWidget* old = nullptr;
    select(old, "frmHud1P2B");
    // A guarded pointer, because the page is deleted by the end of settle() and the test asks
    // afterwards whether it is gone.
    QPointer<QWidget> p2b = hub->pubActiveForm();
    hub->setDoNotInitializeFormApp(false);   // File > New
    switchLog().clear();

    old = p2b;
    select(old, "frmHud1");
    EXPECT_EQ(old, nullptr);
    EXPECT_TRUE(hub->ForceUnload());
    // The flag holds for the close itself: the form sees it as true, and it is false again after
    // the switch.
    EXPECT_EQ(logOf("frmHud1P2B.close"), QStringList{"frmHud1P2B.close(CameFromSelectForm=True)"});
    EXPECT_FALSE(hub->CameFromSelectForm());
    EXPECT_EQ(logOf("HUD.Destroy"), QStringList{"HUD.DestroyHud1P2B"});
    // Here frmHud1P2B is in the list although it was loaded before, since it was destroyed on
    // leaving and must be made anew.
    EXPECT_EQ(logOf("HUD.frm"), (QStringList{"HUD.frmHud1Object", "HUD.frmHud1P2Object", "HUD.frmHud1P2BObject",
                                             "HUD.frmHud1P2CObject", "HUD.frmHud1BObject", "HUD.frmHud1P2DObject"}));
    settle();
    EXPECT_TRUE(p2b.isNull());
    // A fresh switch runs no activation of its own.
    EXPECT_TRUE(logOf("frmHud1.Form_Activate").isEmpty());
}

TEST_F(SelectFormTest, OldFormIsStoredOnlyWhenTheFileChangedAndLoadingTheNewFormLeavesFileChanged) {
    struct Case {
        bool fileChanged, formChanged, stored;
    };
    // Both flags are needed: a changed form with an unchanged file, or the reverse, stores
    // nothing.
    for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, false},
                         Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "FileChanged " << c.fileChanged << " Formchanged " << c.formChanged);
        // Without this, a value stored by an earlier case could satisfy the check of a later one.
        hub->DataCol()->Clear();
        QWidget* old = nullptr;
        select(old, "frmPlain");
        auto* plain = qobject_cast<FullForm*>(hub->pubActiveForm());
        ASSERT_NE(plain, nullptr);
        plain->txtBuyer->setText("Ann");
        plain->changed = c.formChanged;
        hub->setFileChanged(c.fileChanged);

        old = plain;
        select(old, "frmBare");
        EXPECT_EQ(stored("frmPlain", "txtBuyer"), c.stored);
        EXPECT_EQ(hub->FileChanged(), c.fileChanged);
        // The next case loads frmBare anew.
        delete library->held("frmBare");
        settle();
    }
    EXPECT_TRUE(boxes().isEmpty());   // in particular no "File Changed Warning"
}

TEST_F(SelectFormTest, OptionalMembersMayBeMissingPreprocessMayNotAndTheRecentFileIsHandedOnOnce) {
    hub->setPendingRecentFile("/deals/Old.hud");
    QWidget* old = nullptr;
    select(old, "frmBare");
    EXPECT_TRUE(hub->pubActiveForm()->isVisible());
    // The pending name is cleared by this switch as well, so it cannot be handed to a form
    // selected later.
    EXPECT_TRUE(hub->PendingRecentFile().isEmpty());
    EXPECT_TRUE(boxes().isEmpty());

    hub->setPendingRecentFile("/deals/Smith.hud");
    hub->setDoNotInitializeFormApp(true);
    old = hub->pubActiveForm();
    select(old, "frmPlain");
    // The order is part of the check: the form is preprocessed before it gets the recent file, and
    // activated last.
    EXPECT_EQ(logOf("frmPlain."), (QStringList{"frmPlain.InitializeFormApp", "frmPlain.Preprocess",
                                              "frmPlain.UpdateFileMenu(/deals/Smith.hud)", "frmPlain.Form_Activate"}));
    EXPECT_TRUE(hub->PendingRecentFile().isEmpty());
    EXPECT_EQ(files->calls, (QStringList{"SetFormCaption(frmBare)", "SetFormCaption(frmPlain)"}));

    old = hub->pubActiveForm();
    // frmNoPre has no Preprocess. The call fails with error 438, the Visual Basic number for a
    // member that an object lacks, and in this edition the failure ends the program.
    select(old, "frmNoPre");
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("Error|An error occurred using Select Form; try again. If that does not help, "
                                      "then reinstall this software. Error: "));
    EXPECT_TRUE(boxes()[0].endsWith(" No. 438 Line: 17"));
    EXPECT_EQ(files->calls.last(), "EndAll");
}

// Each round goes from frmPlain to frmBroken, whose load fails. An unchanged file leads straight
// to EndAll; a changed one brings the save question first, and only vbYes puts MySaveFromCol ahead
// of EndAll.
TEST_F(SelectFormTest, FailureEndsTheSettlementEditionAfterOfferingToSaveAChangedTransaction) {
    struct Case {
        bool fileChanged;
        // 0 means that no question is expected, so none is answered.
        int answer;            // to the save question
        QStringList fileCalls; // after the switch's caption calls
    };
    const Case cases[] = {
        {false, 0, {"EndAll"}},
        {true, vbNo, {"EndAll"}},
        {true, vbYes, {"MySaveFromCol(frmPlain, Formchanged=False)", "EndAll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "FileChanged " << c.fileChanged << " answer " << c.answer);
        scriptedUi().clear();
        QWidget* old = nullptr;
        select(old, "frmPlain");
        auto* plain = qobject_cast<FullForm*>(hub->pubActiveForm());
        plain->txtBuyer->setText("Bob");
        plain->changed = c.fileChanged;
        hub->setFileChanged(c.fileChanged);
        files->calls.clear();
        // Answers are used in the order queued: vbOK goes to the error box, the next one to the
        // save question.
        scriptedUi().queueMsgBox(vbOK);
        if (c.answer) scriptedUi().queueMsgBox(c.answer);

        old = plain;
        select(old, "frmBroken");
        QStringList expectedBoxes{"Error|An error occurred using Select Form; try again. If that does not help, then "
                                  "reinstall this software. Error: frmBroken.unt No. 53 Line: 17"};
        if (c.fileChanged) expectedBoxes << "File Changed Warning|Save changes to /deals/Smith.hud?";
        EXPECT_EQ(boxes(), expectedBoxes);
        // Takes what follows the caption call for frmBroken. If that call is not in the list,
        // indexOf gives -1 and mid(0) compares the whole list.
        EXPECT_EQ(files->calls.mid(files->calls.indexOf("SetFormCaption(frmBroken)") + 1), c.fileCalls);
        // The form left was stored before the failure; the failed one never.
        EXPECT_EQ(stored("frmPlain", "txtBuyer"), c.fileChanged);
        EXPECT_FALSE(stored("frmBroken", "txtBuyer"));
        settle();
    }
}

// The save offered before the end fails: the program stays, its main window
// with the menus on screen, so that the changes are not lost.
TEST_F(SelectFormTest, AFailedSaveBeforeTheEndKeepsTheProgramRunning) {
    QPointer<QWidget> mainWindow;
    hub->storeMainWindow([&mainWindow] {
        mainWindow = new QMainWindow();
        mainWindow->setObjectName("frmMain");
        return mainWindow.data();
    });
    QWidget* old = nullptr;
    select(old, "frmPlain");
    auto* plain = qobject_cast<FullForm*>(hub->pubActiveForm());
    plain->changed = true;
    hub->setFileChanged(true);
    files->calls.clear();
    files->saveFails = true;
    scriptedUi().queueMsgBox(vbOK);
    scriptedUi().queueMsgBox(vbYes);

    old = plain;
    select(old, "frmBroken");
    EXPECT_EQ(boxes().size(), 2);
    // The save was tried, with Formchanged False as in the test above, and its failure is what
    // holds EndAll back.
    EXPECT_TRUE(files->calls.contains("MySaveFromCol(frmPlain, Formchanged=False)"))
        << files->calls.join('\n').toStdString();
    EXPECT_FALSE(files->calls.contains("EndAll"));
    EXPECT_TRUE(hub->FileChanged());
    ASSERT_TRUE(mainWindow);
    EXPECT_TRUE(mainWindow->isVisible());
    files->saveFails = false;
    delete mainWindow.data();
}

// SelectForm is called directly because it changes its second argument: after the fallback newForm
// names the form that was shown instead, frmStart for frmNowhere.
TEST_F(SelectFormTest, ContractsEditionFallsBackOnTheStartUpFormOnceThenEnds) {
    useEdition(false);
    QVariant old;
    QVariant newForm = QStringLiteral("frmNowhere");
    hub->SelectForm(old, newForm);
    EXPECT_EQ(newForm.toString(), "frmStart");
    EXPECT_EQ(hub->pubActiveForm()->objectName(), "frmStart");
    EXPECT_TRUE(hub->pubActiveForm()->isVisible());
    EXPECT_FALSE(files->calls.contains("EndAll"));
    ASSERT_EQ(boxes().size(), 2);   // the registry's own message, then the switch's
    EXPECT_TRUE(boxes()[1].endsWith(" Line: 7"));

    scriptedUi().clear();
    // With a start-up form that fails as well, the fallback is tried once and then the program
    // ends: first 438 for frmNoPre, then 53 for frmBroken.
    hub->setStartUpFormDefault("frmBroken");
    old = QVariant::fromValue<QWidget*>(hub->pubActiveForm());
    newForm = QStringLiteral("frmNoPre");
    hub->SelectForm(old, newForm);
    EXPECT_EQ(boxes().size(), 2);
    EXPECT_TRUE(boxes()[0].endsWith(" No. 438 Line: 17"));
    EXPECT_TRUE(boxes()[1].endsWith(" No. 53 Line: 17"));
    EXPECT_EQ(files->calls.last(), "EndAll");
}

// While the main window stands alone there is no active form, though fMainForm is set. In that
// state a failed switch skips both the start-up form and EndAll; the null from held("frmStart")
// shows the first.
TEST_F(SelectFormTest, TheMainWindowStandingAloneOutlivesAFailedSwitchAndGivesWayToAForm) {
    useEdition(false);
    QPointer<QWidget> mainWindow;
    hub->storeMainWindow([&mainWindow] {
        mainWindow = new QMainWindow();
        mainWindow->setObjectName("frmMain");
        return mainWindow.data();
    });
    hub->setMyAppTitle("Corvane Contracts");
    formswitch::showMainWindowAlone(*hub);
    ASSERT_TRUE(mainWindow);
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_EQ(mainWindow->windowTitle(), "Corvane Contracts");
    EXPECT_EQ(menus, QStringList{"frmMain"});
    EXPECT_EQ(hub->fMainForm(), mainWindow.data());
    EXPECT_EQ(hub->pubActiveForm(), nullptr);

    // A form that fails is reported once; nothing is retried or ended.
    QWidget* old = nullptr;
    select(old, "frmBroken");
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].endsWith(" No. 53 Line: 17"));
    EXPECT_EQ(library->held("frmStart"), nullptr);
    EXPECT_FALSE(files->calls.contains("EndAll"));
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_EQ(hub->pubActiveForm(), nullptr);
    EXPECT_EQ(hub->fMainForm(), mainWindow.data());

    // A form that can be had takes over; from then on a failure ends as ever.
    select(old, "frmBare");
    ASSERT_NE(hub->pubActiveForm(), nullptr);
    EXPECT_EQ(hub->pubActiveForm()->objectName(), "frmBare");
    EXPECT_FALSE(mainWindow->isVisible());
    // The fallback has to fail too, otherwise frmStart would come up and EndAll would not be
    // reached.
    hub->setStartUpFormDefault("frmBroken");
    old = hub->pubActiveForm();
    select(old, "frmNoPre");
    EXPECT_EQ(files->calls.last(), "EndAll");
    delete mainWindow.data();
}

// frmOwnPF comes from a window maker instead of the form library, and made counts how often the
// maker runs.
TEST_F(SelectFormTest, TheProgramsOwnFormLeftIsMadeAnewWhenItIsChosenAgain) {
    auto record = std::make_shared<DataItem>();
    record->DataType = QStringLiteral("frmOwnPF");
    record->DataIndex = QStringLiteral("Own form");
    hub->InForms()->Add(record);
    int made = 0;
    commandwindows::setWindowMaker(QStringLiteral("frmOwnPF"), [&made] {
        ++made;
        return std::make_unique<test::BareForm>(QStringLiteral("frmOwnPF"));
    });
    QWidget* old = nullptr;
    select(old, "frmOwnPF");
    QPointer<QWidget> first = hub->pubActiveForm();
    ASSERT_TRUE(first);
    old = first;
    select(old, "frmBare");
    // The window left is unloaded but not deleted yet: it is not handed out.
    ASSERT_TRUE(first);
    old = hub->pubActiveForm();
    select(old, "frmOwnPF");
    EXPECT_EQ(made, 2);
    EXPECT_NE(hub->pubActiveForm(), first.data());
    EXPECT_EQ(hub->pubActiveForm()->objectName(), "frmOwnPF");
    EXPECT_TRUE(hub->pubActiveForm()->isVisible());
    EXPECT_TRUE(boxes().isEmpty());
    // The maker holds made by reference, so it is replaced before that local goes out of scope.
    commandwindows::setWindowMaker(QStringLiteral("frmOwnPF"), {});
    settle();
    EXPECT_TRUE(first.isNull());
}

TEST_F(SelectFormTest, APdfNameOpensTheShippedDocumentInsteadOfSwitching) {
    QTemporaryDir prog;
    QFile pdf(prog.filePath("help.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    // An empty file will do: the switch looks for it and hands its path to the desktop.
    pdf.close();
    hub->setProgDir(prog.path());
    QWidget* old = nullptr;
    select(old, "frmBare");
    QWidget* active = hub->pubActiveForm();
    scriptedUi().clear();

    old = active;
    select(old, "Help.PDF");
    const QList<UiCall> calls = scriptedUi().calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].kind, "openDesktop");
    // Help.PDF was asked for and help.pdf opened, so the name is matched without regard to case
    // and the spelling on disk is used.
    EXPECT_EQ(calls[0].prompt, prog.filePath("help.pdf"));
    EXPECT_EQ(hub->pubActiveForm(), active);
    EXPECT_EQ(old, active);
    EXPECT_TRUE(active->isVisible());

    scriptedUi().clear();
    select(old, "Manual.pdf");
    // A name with a folder part is not matched with help.pdf; it is reported like a missing file,
    // with the path as joined.
    select(old, "../Help.PDF");
    EXPECT_EQ(boxes(), (QStringList{
                           "Error loading PDF file.|The PDF you seleceted is not installed: " + prog.filePath("Manual.pdf"),
                           "Error loading PDF file.|The PDF you seleceted is not installed: " + prog.path() + "/../Help.PDF",
                       }));
}

TEST_F(SelectFormTest, ChildFormsShareTheMainWindowWhoseMenusAreBuiltOnceStandaloneFormsHideIt) {
    useEdition(false);
    QPointer<QWidget> mainWindow;
    hub->storeMainWindow([&mainWindow] {
        auto* window = new QMainWindow();
        window->setObjectName("frmMain");
        window->setCentralWidget(new QMdiArea(window));
        mainWindow = window;
        return mainWindow.data();
    });
    // The forms are fetched and marked before the switch, because MDIChild decides whether a form
    // goes into the main window or stands alone.
    QWidget* plain = library->frmPlainObject();
    plain->setProperty("MDIChild", true);
    QWidget* start = library->frmStartObject();
    start->setProperty("MDIChild", true);

    QWidget* old = nullptr;
    select(old, "frmPlain");
    old = hub->pubActiveForm();
    select(old, "frmStart");
    EXPECT_EQ(menus, QStringList{"frmMain"});
    EXPECT_EQ(hub->fMainForm(), mainWindow.data());
    // A child form is shown inside the main window's document area, which
    // comes up with it.
    EXPECT_TRUE(mainWindow->isVisible());
    auto* frame = qobject_cast<QMdiSubWindow*>(start->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->mdiArea(), mainWindow->findChild<QMdiArea*>());
    EXPECT_TRUE(start->isVisible());
    // The frame of the form left behind goes with the form.
    for (int round = 0; round < 2; ++round) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One round may delete the form and post the deletion of its frame, which takes the second
    // round; what remains is the frame of frmStart.
    EXPECT_EQ(mainWindow->findChild<QMdiArea*>()->subWindowList().size(), 1);

    old = hub->pubActiveForm();
    // frmBare has no MDIChild mark, so it gets menus of its own and becomes fMainForm itself.
    select(old, "frmBare");
    EXPECT_EQ(menus, (QStringList{"frmMain", "frmBare"}));
    EXPECT_EQ(hub->fMainForm()->objectName(), "frmBare");
    EXPECT_TRUE(mainWindow->isHidden());
    delete mainWindow.data();
}

}  // namespace
}  // namespace brindle
