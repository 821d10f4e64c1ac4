// The update check against a version file served by the test itself on
// 127.0.0.1: what the user is told, what is recorded, when the program ends.
#include "StartUpFixture.h"

#include "startup/frmBootStrap.h"
#include "startup/modLiveUpdate.h"
#include "startup/modMain.h"

#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>

using namespace brindle;
using namespace brindle::test;

namespace {

// Checks the program's version against one published by a small HTTP server inside the test, and
// compares the message boxes, the recorded date and the end flag with what the user should get.
// VersionServer answers from the same thread, so client and server take turns in one event loop
// while the check waits. Tests set up the server's answer and any scripted reply first, then start
// a check by hand through CheckForUpdateManually or as part of a start through startWith. The
// recorded date ties the outcomes together: it moves to today after a comparison and stays put
// after a failed fetch or a closed dialog.
const QString kConnection = QStringLiteral(
    "Unable to check file on web site. Verify your internet connection and try again after connecting. "
    "If that does not help, try to check manually using your browser.");

// Answers every request with one status and body, or not at all.
class VersionServer : public QObject {
public:
    VersionServer() {
        // Port 0 lets the system choose a free port, so parallel runs do not collide; folder()
        // asks for the number afterwards.
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                // A pending socket is at first a child of the QTcpServer. As a child of this
                // object it lives as long as the object its handler uses.
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            }
        });
    }
    // Ends with a slash because the library appends the file name to it.
    QString folder() const { return QStringLiteral("http://127.0.0.1:%1/vovurev/").arg(server.serverPort()); }

    int status = 200;
    QByteArray body;
    // The request is read but never answered and the connection stays open, which drives the
    // client into its time-out.
    bool silent = false;
    // Called before the answer is sent, while the client is still waiting; a test can use that
    // moment to interfere with a running check.
    std::function<void()> onRequest;
    QStringList paths;

private:
    void read(QTcpSocket* s) {
        // A request may arrive in several pieces. They are collected in a property of the socket
        // until the blank line that ends the headers has come.
        QByteArray request = s->property("request").toByteArray() + s->readAll();
        s->setProperty("request", request);
        if (!request.contains("\r\n\r\n")) return;
        // The second word of the request line: "GET /vovurev/BrindleCurVer.html HTTP/1.1" gives
        // the path.
        paths << QString::fromLatin1(request.split(' ').value(1));
        if (onRequest) onRequest();
        if (silent) return;
        const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Status";
        s->write("HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\nContent-Type: text/html\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the pending bytes have been written, so the answer is not cut off.
        s->disconnectFromHost();
    }
    QTcpServer server;
};

class UpdateCheckTest : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        // A proxy configured on the machine could otherwise take the requests meant for 127.0.0.1.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        put("ProductInfo", "MainAppVersion", "Version 8.1.23");
        setUpdateOption("DateLastCheckedForUpdate", "01/01/2024");
        dialogAction = pressCheckNow;
    }
    std::unique_ptr<startup::clsStartUp> startUpFor(const VersionServer& server) const {
        auto s = makeStartUp();
        s->setCurrentVersionFileUrlPath(server.folder());
        return s;
    }
    // The periodic check of a start (not the first start, long due).
    bool startWith(const VersionServer& server) {
        // Any other value would make this a first start, which records the date without checking.
        put("Options", "FirstTime", "0");
        auto s = startUpFor(server);
        bool end = false;
        s->SubMainStart(QString(), QString(), QString(), end, "8.1.23");
        commandLineBack = s->MyCommandLine();
        return end;
    }
    QString today() const { return now.date().toString("MM/dd/yyyy"); }
    QString commandLineBack;
};

TEST_F(UpdateCheckTest, ManualCheckAnnouncesANewerVersion) {
    VersionServer server;
    server.body = "8.2.0";
    startUpFor(server)->CheckForUpdateManually();
    EXPECT_EQ(dialogShown, 1);
    EXPECT_EQ(server.paths, QStringList{"/vovurev/BrindleCurVer.html"});
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    const UiCall box = scriptedUi().boxes().first();
    EXPECT_EQ(box.title, app + " Update Available");
    EXPECT_EQ(box.style, vbOKOnly | vbInformation);
    EXPECT_EQ(box.prompt,
              "An update exists for this program.\r\n\r\nThe current program version available on our website is 8.2.0"
              "\r\n\r\nVersion 8.1.23 is presently installed on your system. \r\n\r\nYou may exit the program and download "
              "the update from https://brindle.example/updates.htm or call Corvane to place an order for the update/CD.");
    EXPECT_EQ(updateOption("DateLastCheckedForUpdate"), today());
    // The windows are released after the check.
    EXPECT_TRUE(startup::libraryState().BootStrap.isNull());
    EXPECT_TRUE(startup::libraryState().Dialog.isNull());
}

TEST_F(UpdateCheckTest, EqualVersionIsUpToDate) {
    VersionServer server;
    // Spaces around the text and the word "version", in whatever case, do not count: this compares
    // as 8.1.20 and is shown with a capital V.
    put("ProductInfo", "MainAppVersion", "  version 8.1.20 ");
    server.body = "8.1.20";
    startUpFor(server)->CheckForUpdateManually();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, app + " Update Results");
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Your current version is up-to-date! \r\n\r\nVersion 8.1.20 is installed.");
    EXPECT_EQ(updateOption("DateLastCheckedForUpdate"), today());
}

TEST_F(UpdateCheckTest, AutomaticCheckWithoutAskingOffersToEnd) {
    setUpdateOption("CheckForUpdateAuto", "TRUE");
    const QString note =
        "The current version number of this program has been automatically retrieved from the program web site.\r\n\r\n";
    for (const int answer : {vbYes, vbNo}) {
        SCOPED_TRACE(answer);
        scriptedUi().clear();
        // The round before recorded today's date, after which no check would be due.
        setUpdateOption("DateLastCheckedForUpdate", "01/01/2024");
        dialogShown = 0;
        VersionServer server;
        server.body = "8.2.0";
        // The box opens inside startWith, so its answer has to be waiting beforehand.
        scriptedUi().queueMsgBox(answer);
        const bool end = startWith(server);
        EXPECT_EQ(dialogShown, 0);
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        const UiCall box = scriptedUi().boxes().first();
        EXPECT_EQ(box.title, app + " Get Update?");
        EXPECT_EQ(box.style, vbYesNo | vbInformation);
        EXPECT_EQ(box.prompt,
                  note + "An update exists for this program.\r\n\r\nThe current program version available on our website "
                         "is 8.2.0\r\n\r\nVersion 8.1.23 is presently installed on your system. \r\n\r\nClick YES to end "
                         "this program and go to web site to get the update\r\n\r\nClick NO to run the existing program if "
                         "you do not want to update right now.");
        EXPECT_EQ(end, answer == vbYes);
        QStringList opened;
        for (const UiCall& c : scriptedUi().calls())
            if (c.kind == "openDesktop") opened << c.prompt;
        EXPECT_EQ(opened, answer == vbYes ? QStringList{"https://brindle.example/updates.htm"} : QStringList{});
        EXPECT_EQ(updateOption("DateLastCheckedForUpdate"), today());
        EXPECT_EQ(commandLineBack, kSep + libraryFolder());
    }
}

TEST_F(UpdateCheckTest, AutomaticCheckThatAsksEndsWhenTheDialogIsClosed) {
    VersionServer server;
    server.body = "8.2.0";
    dialogAction = pressClose;
    EXPECT_FALSE(startWith(server));
    EXPECT_EQ(dialogShown, 1);
    EXPECT_TRUE(server.paths.isEmpty());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    // The old date stays, so the check is due again at the next start.
    EXPECT_EQ(updateOption("DateLastCheckedForUpdate"), "01/01/2024");
}

// Each failed fetch, offline among them, tells in words what happened and
// what to do: no error number, no step.
TEST_F(UpdateCheckTest, FailedFetchesAreReportedAndRecordNoDate) {
    enum class Address { Server, ClosedPort, UnknownHost };
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        bool silent;
        Address address;
        // An empty string demands the general text and nothing after it. For a refused connection
        // or an unknown name the rest comes from the network layer and may vary, so only the
        // beginning is compared.
        const char* tail;   // nullptr checks only the start of the text
    };
    // The 404 page contains 9.9.9, which would pass for a newer version if the body were read
    // without looking at the status.
    const Case cases[] = {
        {"empty body", 200, "", false, Address::Server, ""},
        {"blank body", 200, " \r\n", false, Address::Server, ""},
        {"404 page with digits", 404, "<html>Error 404: 9.9.9 not found</html>", false, Address::Server,
         " The web site answered \"Not Found\" instead of sending the version file."},
        {"no answer before the time-out", 200, "9.9", true, Address::Server,
         " The web site did not answer within 0.3 seconds."},
        {"closed port", 200, "9.9", false, Address::ClosedPort, nullptr},
        {"offline: the web site's name is not found", 200, "9.9", false, Address::UnknownHost, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scriptedUi().clear();
        VersionServer server;
        server.status = c.status;
        server.body = c.body;
        server.silent = c.silent;
        // Appears in the expected message as 0.3 seconds.
        startup::setFetchTimeoutMs(300);
        auto s = startUpFor(server);
        if (c.address == Address::ClosedPort) {
            // Listening and closing again yields a port number on which nobody answers, so the
            // connection is refused.
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost, 0);
            const quint16 port = closed.serverPort();
            closed.close();
            s->setCurrentVersionFileUrlPath(QStringLiteral("http://127.0.0.1:%1/vovurev/").arg(port));
        } else if (c.address == Address::UnknownHost) {
            // The top-level domain .invalid is reserved and never resolves, which looks like being
            // offline to the client.
            s->setCurrentVersionFileUrlPath(QStringLiteral("http://brindle-updates.invalid/vovurev/"));
        }
        s->CheckForUpdateManually();
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        const UiCall box = scriptedUi().boxes().first();
        EXPECT_EQ(box.title, "Error Connecting to Web Site");
        EXPECT_EQ(box.style, vbOKOnly | vbInformation);
        EXPECT_TRUE(box.prompt.startsWith(kConnection)) << box.prompt.toStdString();
        if (c.tail) {
            EXPECT_EQ(box.prompt, kConnection + QString::fromUtf8(c.tail));
        }
        EXPECT_FALSE(box.prompt.contains(QLatin1String("Line"))) << box.prompt.toStdString();
        EXPECT_FALSE(box.prompt.contains(QLatin1String("Number"))) << box.prompt.toStdString();
        EXPECT_EQ(updateOption("DateLastCheckedForUpdate"), "01/01/2024");
    }
}

TEST_F(UpdateCheckTest, ARequestWhileOneRunsAnswersNothingSilently) {
    VersionServer server;
    server.body = "8.1.23";
    QString inner = "<not asked>";
    int boxesDuringInner = -1;
    bool asked = false;
    startup::setFetchTimeoutMs(2000);   // a second request would fail, not hang
    server.onRequest = [&] {
        // Should the inner request reach the server after all, this keeps it from starting yet
        // another one.
        if (asked) return;
        asked = true;
        // Uses the same Inet1 that is busy with the outer request. The answer is an empty text at
        // once, with no box, and the server sees one path only.
        inner = startup::modLiveUpdate::ReadUrlText(*startup::bootStrap().Inet1, server.folder() + "x");
        boxesDuringInner = scriptedUi().boxes().size();
        // A second check started now leaves the running request's window alone.
        startup::releaseBootStrap();
    };
    startUpFor(server)->CheckForUpdateManually();
    EXPECT_EQ(inner, "");
    EXPECT_EQ(boxesDuringInner, 0);
    EXPECT_EQ(server.paths.size(), 1);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, app + " Update Results");
}

TEST_F(UpdateCheckTest, InstalledVersionIsReadWhenNoStartRan) {
    VersionServer server;
    // A missing third part counts as zero: the published "Version 8.2" equals the installed
    // "Version 8.2.0".
    server.body = "Version 8.2";
    put("ProductInfo", "MainAppVersion", "Version 8.2.0");
    startUpFor(server)->CheckForUpdateManually();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Your current version is up-to-date! \r\n\r\nVersion 8.2. is installed.");

    // Nothing installed: any published version is announced.
    scriptedUi().clear();
    // Library state outlives the start-up object, so the version read by the first check must be
    // dropped before the empty one can take effect.
    startup::resetLibraryState();
    put("ProductInfo", "MainAppVersion", "");
    startUpFor(server)->CheckForUpdateManually();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, app + " Update Available");
}

}  // namespace
