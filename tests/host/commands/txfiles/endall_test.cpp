// The emergency end: every window unloaded whatever fails, the registries
// emptied, the open file's own lock removed, and one end of the program.
#include "TxTestSupport.h"

#include "support/OneProgramLocks.h"
#include "host/commands/ProgramEnd.h"
#include "host/data/Records.h"
#include "platform/core/EndSignals.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <csignal>

using namespace brindle;
using namespace txtest;

namespace {

class TxfilesEndAll : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        test::lockAsOneProgram();
        setEndProgramHandler([this] {
            ++ends;
            formsAtEnd = hub.MyForms()->Count();
        });
    }

    void registerForm(TxForm* form) {
        auto data = std::make_shared<FormData>();
        data->Name = form->objectName();
        data->Form = form;
        hub.MyForms()->Add(data, form->objectName());
        form->show();
    }

    int ends = 0;
    int formsAtEnd = -1;
};

TEST_F(TxfilesEndAll, EverythingIsUnloadedEvenWhenAWindowFails) {
    auto* first = new TxForm("frmFirst");
    auto* failing = new TxForm("frmFailing");
    failing->refuseClose = true;
    auto* last = new TxForm("frmLast");
    for (TxForm* f : {first, failing, last}) registerForm(f);
    auto* loose = new TxForm("frmLoose");   // loaded, but in no registry
    loose->show();

    auto library = std::make_shared<QObject>();
    QPointer<QObject> watch = library.get();
    auto dll = std::make_shared<clsDllObject>();
    dll->DllName = "HUD";
    dll->DllObject = std::move(library);
    hub.DllObjects()->Add(dll, "HUD");

    // The open file's lock is this program's.
    const QString smith = path("Smith.hud");
    QString file = smith;
    ASSERT_TRUE(hub.CreateLockFile(file));
    hub.setOpenFile(smith);

    hub.EndAll();

    EXPECT_EQ(ends, 1);
    EXPECT_EQ(formsAtEnd, 0);
    EXPECT_TRUE(hub.MyForms()->IsEmpty());
    EXPECT_TRUE(hub.DllObjects()->IsEmpty());
    EXPECT_TRUE(hub.OkToUnload());
    for (TxForm* f : {first, failing, last, loose}) EXPECT_GE(f->closeCalls, 1) << f->objectName().toStdString();
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(last->isVisible());
    EXPECT_FALSE(loose->isVisible());
    EXPECT_FALSE(QFile::exists(smith + ".ztlock"));
    EXPECT_TRUE(boxes().isEmpty());
    // The library goes once control is back in the event loop, with the
    // windows: the end may run inside the click of one of their menus.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(TxfilesEndAll, AnotherProgramsLockStays) {
    const QString smith = path("Smith.hud");
    writeBytes(smith + ".ztlock", "OFFICE2\r\n");
    hub.setOpenFile(smith);
    hub.EndAll();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(readBytes(smith + ".ztlock"), "OFFICE2\r\n");
    EXPECT_TRUE(boxes().isEmpty());
}

}  // namespace

// The desktop ends the program at log-out with SIGTERM, a closed terminal
// with SIGHUP, Ctrl+C in the terminal with SIGINT: the program ends as it does when it cannot go on, its lock
// removed and nothing asked, also with changes unsaved.
TEST_F(TxfilesEndAll, TheDesktopsEndSignalsRemoveTheLockAndAskNothing) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        ends = 0;
        auto* form = new TxForm("frmWork");
        registerForm(form);
        const QString smith = path("Smith.hud");
        QString file = smith;
        hub.setOpenFile(QString());
        ASSERT_TRUE(hub.CreateLockFile(file));
        hub.setOpenFile(smith);
        hub.setFileChanged(true);
        hub.setOkToUnload(false);

        const EndSignals endSignals([this] { hub.EndAll(); });
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_EQ(ends, 0);   // nothing runs inside the handler
        QCoreApplication::processEvents();
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(QFile::exists(smith + ".ztlock"));
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_FALSE(form->isVisible());
        // A second signal while the end runs changes nothing.
        ASSERT_EQ(::raise(signal), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(ends, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
