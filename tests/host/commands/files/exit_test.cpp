// Closing a data-entry window: the closings the hub causes pass, the user's
// closing asks to save and ends the program in order, and a failure on the
// way keeps the program usable with its file locked.
#include "FilesFixture.h"

#include "host/commands/ProgramEnd.h"
#include "host/data/Records.h"
#include "host/print/PrintWindows.h"
#include "platform/ui/UiServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

using namespace brindle;
using namespace filestest;

namespace {

class FilesExit : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        smith = path("Smith.hud");
        writeBytes(smith, transaction("Sam Smith"));
        openNamed(smith);
    }
    QString smith;
};

TEST_F(FilesExit, ClosingsTheHubCausesPassUnasked) {
    struct Case {
        const char* flag;
        std::function<void(FormSubs&, bool)> set;
    };
    const Case cases[] = {
        {"OkToUnload", [](FormSubs& h, bool v) { h.setOkToUnload(v); }},
        {"CameFromSelectForm", [](FormSubs& h, bool v) { h.setCameFromSelectForm(v); }},
    };
    work->type("Edited Name");
    for (const Case& c : cases) {
        c.set(hub, true);
        for (bool cancelIn : {false, true}) {
            bool cancel = cancelIn;
            hub.Unloader(cancel, work);
            EXPECT_EQ(cancel, cancelIn) << c.flag;
        }
        c.set(hub, false);
    }
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(QFile::exists(lockOf(smith)));
}

TEST_F(FilesExit, ARefusingFieldOrCancelKeepsTheWindow) {
    work->type("Edited Name");
    work->txtName->setFocus();
    work->refuseField = true;
    bool cancel = false;
    hub.Unloader(cancel, work);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(boxes().isEmpty());

    work->refuseField = false;
    test::scriptedUi().queueMsgBox(vbCancel);
    cancel = false;
    hub.Unloader(cancel, work);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(boxTitles(), QStringList{"File Changed Warning"});
    EXPECT_TRUE(work->isVisible());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(QFile::exists(lockOf(smith)));
}

TEST_F(FilesExit, TheExitUnloadsEverythingOnceThenEnds) {
    auto library = std::make_shared<QObject>();
    QPointer<QObject> watch = library.get();
    auto dll = std::make_shared<clsDllObject>();
    dll->DllName = "HUD";
    dll->DllObject = std::move(library);
    hub.DllObjects()->Add(dll, "HUD");
    auto* loose = new QWidget;   // a window in no registry
    loose->show();
    QPointer<QWidget> looseWatch = loose;
    // Each window's own closing asks the hub again, as query-unload does.
    QList<bool> nestedCancels;
    for (EntryForm* f : {work.data(), start.data()})
        f->onClose = [&](EntryForm* self) {
            bool nested = false;
            hub.Unloader(nested, self);
            nestedCancels << nested;
        };
    bool lockAtEnd = true;
    brindle::setEndProgramHandler([&] {
        ++ends;
        lockAtEnd = QFile::exists(lockOf(smith));
    });

    bool cancel = true;
    hub.Unloader(cancel, work);

    EXPECT_FALSE(cancel);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(lockAtEnd);
    EXPECT_TRUE(hub.ShutdownInProgress());
    EXPECT_EQ(work->closeCalls, 1);
    EXPECT_EQ(start->closeCalls, 1);
    EXPECT_EQ(nestedCancels, (QList<bool>{false, false}));
    EXPECT_TRUE(hub.MyForms()->IsEmpty());
    EXPECT_TRUE(hub.DllObjects()->IsEmpty());
    EXPECT_FALSE(loose->isVisible());
    EXPECT_TRUE(boxes().isEmpty());
    // The library and the windows go once control is back in the event
    // loop: the exit may run inside the click of one of its windows' menus.
    EXPECT_FALSE(watch.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(looseWatch.isNull());
}

TEST_F(FilesExit, AFailureHalfWayKeepsTheLockAndAWindow) {
    start->refuseClose = true;

    bool cancel = false;
    hub.Unloader(cancel, work);

    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(QFile::exists(lockOf(smith)));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].prompt.startsWith("There was a system error closing your file. frmWork"));
    EXPECT_FALSE(hub.ShutdownInProgress());
}

TEST_F(FilesExit, ClosingARegisteredWindowAsksToSaveThenEnds) {
    // The close guard serves the program's one hub, while its event loop runs.
    FormSubs& program = MyFormSubs();
    auto* form = new EntryForm("frmGuarded", program);
    QPointer<EntryForm> watch = form;
    auto data = std::make_shared<FormData>();
    data->Name = form->objectName();
    data->Form = form;
    program.MyForms()->Add(data, form->objectName());
    form->show();
    ASSERT_NE(form->windowHandle(), nullptr);
    const auto closeInLoop = [&] {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            form->windowHandle()->close();
            loop.quit();
        });
        loop.exec();
    };

    program.setFileChanged(true);
    test::scriptedUi().queueMsgBox(vbCancel);
    closeInLoop();
    EXPECT_EQ(boxTitles(), QStringList{"File Changed Warning"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ends, 0);

    // Unchanged: no question, the program ends.
    program.setFileChanged(false);
    closeInLoop();
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(program.MyForms()->IsEmpty());
    delete watch.data();
}

// The program's own print windows close by their own steps: closing one by
// its frame asks nothing and ends nothing, and the window stays registered.
TEST_F(FilesExit, ClosingAPrintWindowByItsFrameIsNoClosingOfADataForm) {
    FormSubs& program = MyFormSubs();
    const QString title = program.MyAppTitle();
    program.setMyAppTitle(QStringLiteral("Files Exit Print Window"));
    const int registered = program.MyForms()->Count();
    printwindows::registerFarBarWindows(program);
    QWidget* window = program.FormFromString(QStringLiteral("frmPrintFarBarFar"));
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_NE(window->windowHandle(), nullptr);
    program.setFileChanged(true);
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        window->windowHandle()->close();
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(boxes().isEmpty()) << test::scriptedUi().boxes().value(0).prompt.toStdString();
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(program.FormFromString(QStringLiteral("frmPrintFarBarFar")), window);
    // The program's hub outlives the test: its print windows go now.
    while (program.MyForms()->Count() > registered) {
        const auto data = program.MyForms()->At(program.MyForms()->Count()).as<FormData>();
        delete data->Form.data();
        program.MyForms()->RemoveAt(program.MyForms()->Count());
    }
    program.setMyAppTitle(title);
}

}  // namespace
