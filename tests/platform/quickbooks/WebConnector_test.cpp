// The QuickBooks Web Connector link: the SOAP envelopes, the password's
// hash, the settings and .qwc file, and the service over a real socket on
// 127.0.0.1 (plain HTTP and HTTPS with a certificate made here), driven by a
// scripted Web Connector that answers from a local company file.
#include "platform/quickbooks/PasswordHash.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbControls.h"
#include "platform/quickbooks/QbLinkSettings.h"
#include "platform/quickbooks/QbLinkWait.h"
#include "platform/quickbooks/SoapEnvelope.h"
#include "platform/quickbooks/WebConnectorProcessor.h"
#include "platform/quickbooks/WebConnectorServer.h"
#include "platform/quickbooks/WebConnectorService.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "tests/platform/quickbooks/ScriptedWebConnector.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSemaphore>
#include <QTcpServer>
#include <QUuid>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

namespace brindle::test {
namespace {

using qb::QbLinkSettings;
using qb::WebConnectorProcessor;

const QString kWcUser = QStringLiteral("agent");

// The number and description of what a call raised; 0 when it raised nothing.
std::pair<int, QString> wcRaised(const std::function<void()>& call) {
    try {
        call();
    } catch (const VbError& e) {
        return {e.number(), e.description()};
    }
    return {0, {}};
}
const QString kWcPassword = QStringLiteral("s3cret & <words>");

TEST(SoapEnvelopeReader, ReadsACallAndRefusesAnythingElse) {
    const QByteArray call = ScriptedWebConnector::envelope(
        QStringLiteral("authenticate"),
        {{QStringLiteral("strUserName"), QStringLiteral("a&b")}, {QStringLiteral("strPassword"), QStringLiteral("<p>")}});
    const qb::SoapReadResult good = qb::readSoapCall(call);
    ASSERT_TRUE(good.call) << good.error.toStdString();
    EXPECT_EQ(good.call->method, QStringLiteral("authenticate"));
    EXPECT_EQ(good.call->param(QStringLiteral("strUserName")), QStringLiteral("a&b"));
    EXPECT_EQ(good.call->param(QStringLiteral("strPassword")), QStringLiteral("<p>"));

    const QByteArray env = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">";
    const QByteArray ns = " xmlns=\"http://developer.intuit.com/\"";
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case refused[] = {
        {"not XML", "hello"},
        {"empty", ""},
        {"no envelope", "<a/>"},
        {"a document type", "<!DOCTYPE x [<!ENTITY e \"boom\">]>" + env + "<soap:Body><getLastError" + ns +
                                "><ticket>&e;</ticket></getLastError></soap:Body></soap:Envelope>"},
        {"an empty body", env + "<soap:Body></soap:Body></soap:Envelope>"},
        {"another namespace", env + "<soap:Body><getLastError xmlns=\"urn:x\"/></soap:Body></soap:Envelope>"},
        {"two calls", env + "<soap:Body><a" + ns + "/><b" + ns + "/></soap:Body></soap:Envelope>"},
        {"a nested parameter", env + "<soap:Body><a" + ns + "><p><q/></p></a></soap:Body></soap:Envelope>"},
        {"a repeated parameter", env + "<soap:Body><a" + ns + "><p>1</p><p>2</p></a></soap:Body></soap:Envelope>"},
        {"text beside parameters", env + "<soap:Body><a" + ns + ">x<p>1</p></a></soap:Body></soap:Envelope>"},
        {"unclosed", env + "<soap:Body><a" + ns + "><p>1</p></a></soap:Body>"},
        {"more after the root", env + "<soap:Body><a" + ns + "/></soap:Body></soap:Envelope><x/>"},
        {"a processing instruction", env + "<soap:Body><?pi x?><a" + ns + "/></soap:Body></soap:Envelope>"},
        {"a header nested too deeply", env + "<soap:Header>" + QByteArray("<h>").repeated(200000) +
                                           QByteArray("</h>").repeated(200000) + "</soap:Header><soap:Body><a" + ns +
                                           "/></soap:Body></soap:Envelope>"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const qb::SoapReadResult r = qb::readSoapCall(c.bytes);
        EXPECT_FALSE(r.call);
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST(SoapEnvelopeWriter, EscapesEveryTextItAnswers) {
    const QByteArray body = qb::soapStringArrayResponse(QStringLiteral("authenticate"), {QStringLiteral("t<&>"), QString()});
    EXPECT_TRUE(body.contains("<string>t&lt;&amp;&gt;</string>"));
    EXPECT_TRUE(body.contains("<authenticateResult>"));
    EXPECT_TRUE(qb::soapFault(true, QStringLiteral("a <b>")).contains("<faultstring>a &lt;b&gt;</faultstring>"));
}

TEST(WebConnectorPassword, IsKeptAsASaltedHashOnly) {
    const QString stored = qb::PasswordHash::make(kWcPassword, 1000);
    EXPECT_FALSE(stored.contains(kWcPassword));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_NE(stored, qb::PasswordHash::make(kWcPassword, 1000));  // a fresh salt each time
    EXPECT_TRUE(qb::PasswordHash::verify(kWcPassword, stored));
    for (const QString& wrong : {QString(), QStringLiteral("s3cret"), kWcPassword + QLatin1Char(' ')})
        EXPECT_FALSE(qb::PasswordHash::verify(wrong, stored)) << wrong.toStdString();
    for (const char* broken : {"", "pbkdf2-sha256$1000$$", "md5$1$abc$def", "pbkdf2-sha256$0$QUJD$QUJD",
                               "pbkdf2-sha256$99999999999$QUJD$QUJD", "pbkdf2-sha256$10$!!$QUJD"})
        EXPECT_FALSE(qb::PasswordHash::verify(kWcPassword, QString::fromLatin1(broken))) << broken;
}

TEST(WebConnectorSettings, ServeHttpsUnlessOnLoopbackAndWriteTheQwcFile) {
    QbLinkSettings s;
    s.userName = QStringLiteral("agent & co");
    s.passwordHash = qb::PasswordHash::make(kWcPassword, 1000);
    s.address = QStringLiteral("localhost");
    s.port = 8443;
    EXPECT_EQ(s.problem(), QString());
    EXPECT_EQ(s.serviceUrl(), QStringLiteral("http://localhost:8443/qbwc"));
    s.address = QStringLiteral("::1");
    EXPECT_EQ(s.serviceUrl(), QStringLiteral("http://[::1]:8443/qbwc"));
    s.address = QStringLiteral("closing.example.com");
    EXPECT_TRUE(s.problem().contains(QStringLiteral("HTTPS"))) << s.problem().toStdString();
    EXPECT_EQ(s.serviceUrl(), QStringLiteral("https://closing.example.com:8443/qbwc"));
    s.certificateFile = QStringLiteral("/nonexistent/cert.pem");
    s.keyFile = QStringLiteral("/nonexistent/key.pem");
    EXPECT_TRUE(s.problem().contains(QStringLiteral("cannot be read")));

    s.runEveryMinutes = 15;
    s.ensureIds();
    const QString owner = s.ownerId;
    s.ensureIds();
    EXPECT_EQ(s.ownerId, owner);  // made once
    const std::optional<qb::XmlElement> qwc = qb::parseXml(QString::fromUtf8(s.qwcFile(QStringLiteral("Corvane Brindle"))));
    ASSERT_TRUE(qwc);
    EXPECT_EQ(qwc->name, QStringLiteral("QBWCXML"));
    EXPECT_EQ(qwc->textAt({u"AppName"}), QStringLiteral("Corvane Brindle"));
    EXPECT_EQ(qwc->textAt({u"AppURL"}), QStringLiteral("https://closing.example.com:8443/qbwc"));
    EXPECT_EQ(qwc->textAt({u"AppSupport"}), QStringLiteral("https://closing.example.com:8443/support"));
    EXPECT_EQ(qwc->textAt({u"UserName"}), QStringLiteral("agent & co"));
    EXPECT_EQ(qwc->textAt({u"OwnerID"}), owner);
    EXPECT_EQ(qwc->textAt({u"FileID"}), s.fileId);
    EXPECT_EQ(qwc->textAt({u"QBType"}), QStringLiteral("QBFS"));
    EXPECT_EQ(qwc->textAt({u"Scheduler", u"RunEveryNMinutes"}), QStringLiteral("15"));
    EXPECT_FALSE(QUuid::fromString(owner).isNull());
}

// The service on 127.0.0.1 with the controls of a link on top, and a
// company file the scripted Web Connector answers from.
class WebConnectorLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        companyPath = m_dir.filePath(QStringLiteral("quickbooks.cbq"));
        qb::LocalCompanyFile::create(companyPath);
        qb::LocalCompanyFile setup(companyPath);
        setup.BeginSession();
        setup.addAccount(QStringLiteral("Trust Account"), QStringLiteral("Bank"), 500000);
        setup.addAccount(QStringLiteral("Settlement"), QStringLiteral("OtherCurrentLiability"), 0);
        settings.userName = kWcUser;
        settings.passwordHash = qb::PasswordHash::make(kWcPassword, 1000);
        settings.address = QStringLiteral("127.0.0.1");
        settings.port = freePort();
        WebConnectorProcessor::setTiming(testTiming());
    }
    // Short holds; bounds that end a test that goes wrong.
    static WebConnectorProcessor::Timing testTiming() {
        WebConnectorProcessor::Timing t;
        t.holdMs = 50;
        t.connectMs = 15000;
        t.answerMs = 15000;
        return t;
    }
    void TearDown() override {
        QObject::disconnect(&qb::QbLinkWait::instance(), nullptr, nullptr, nullptr);
        controls.clear();
        connection.reset();
        WebConnectorProcessor::setTiming({});
    }
    static quint16 freePort() { return freeLoopbackPort(); }

    ScriptedWebConnector::Script script() const {
        ScriptedWebConnector::Script s;
        s.port = quint16(settings.port);
        s.userName = kWcUser;
        s.password = kWcPassword;
        s.companyPath = companyPath;
        s.tls = settings.usesTls();
        return s;
    }
    // The link's connection, and a client started as soon as the program
    // waits for the Web Connector.
    void connect(std::function<void()> whenWaiting) {
        connection = std::make_shared<qb::QbConnection>(
            [this] {
                auto p = std::make_unique<WebConnectorProcessor>(settings);
                processor = p.get();
                return p;
            },
            qb::QbLinkInfo{true, {}});
        QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, [once = std::make_shared<bool>(false), whenWaiting] {
            if (*once) return;
            *once = true;
            whenWaiting();
        });
        account = std::make_unique<qb::Account>(connection);
        vendor = std::make_unique<qb::Vendor>(connection);
        check = std::make_unique<qb::Check>(connection);
        for (qb::QbControl* c : std::initializer_list<qb::QbControl*>{account.get(), vendor.get(), check.get()}) {
            c->setQBConnectionString(QStringLiteral("ApplicationName = 'Corvane Brindle'"));
            c->OpenQBConnection();
        }
    }
    // A vendor and a check to it, through the controls.
    void post(const QString& vendorName) {
        vendor->Reset();
        vendor->setVendorName(vendorName);
        vendor->Add();
        check->Reset();
        check->setAccountName(QStringLiteral("Trust Account"));
        check->setPayeeName(vendorName);
        check->setTransactionDate(QStringLiteral("12/14/2026"));
        check->setMemo(QStringLiteral("Settlement"));
        check->setExpenseCount(1);
        check->setExpenseAccountName(0, QStringLiteral("Settlement"));
        check->setExpenseMemo(0, QStringLiteral("Commission Line 701"));
        check->setExpenseAmount(0, QStringLiteral("123456"));
        check->Add();
    }
    void postsWholeExchange(const QString& vendorName);
    QList<qb::LocalCompanyFile::Transaction> quickBooksTransactions() {
        qb::LocalCompanyFile f(companyPath);
        f.BeginSession();
        return f.transactions();
    }

    QString companyPath;
    QbLinkSettings settings;
    WebConnectorProcessor* processor = nullptr;
    std::shared_ptr<qb::QbConnection> connection;
    std::unique_ptr<qb::Account> account;
    std::unique_ptr<qb::Vendor> vendor;
    std::unique_ptr<qb::Check> check;
    QList<qb::QbControl*> controls;

private:
    QTemporaryDir m_dir;
};

// The whole exchange: the Web Connector connects while the program waits,
// takes each qbXML 13.0 request, returns QuickBooks' response, and is told
// it is done when the action ends; then nothing listens.
void WebConnectorLinkTest::postsWholeExchange(const QString& vendorName) {
    std::unique_ptr<ScriptedWebConnector> client;
    connect([&] {
        ScriptedWebConnector::Script sc = script();
        if (sc.tls) sc.trusted = QSslCertificate::fromPath(settings.certificateFile).value(0);
        client = std::make_unique<ScriptedWebConnector>(sc);
        client->start();
    });
    const QString company = account->QBOpenCompanyFile();
    ASSERT_TRUE(client);
    ASSERT_EQ(company, companyPath) << client->error.toStdString();
    ASSERT_NE(processor->listeningPort(), 0);
    post(vendorName);
    const QString refId = check->RefId();
    EXPECT_FALSE(refId.isEmpty());
    connection->endExchange();
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->waitDone());
    EXPECT_EQ(client->error, QString());
    EXPECT_EQ(client->authStatus, QString());
    EXPECT_EQ(client->closeMessage, QStringLiteral("OK"));
    ASSERT_EQ(client->requests.size(), 2);
    EXPECT_TRUE(client->requests[0].startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>")));
    EXPECT_TRUE(client->requests[0].contains(QStringLiteral("<?qbxml version=\"13.0\"?>")));
    EXPECT_TRUE(client->requests[1].contains(QStringLiteral("<Amount>1234.56</Amount>")));
    const QList<qb::LocalCompanyFile::Transaction> posted = quickBooksTransactions();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].txnId, refId);
    EXPECT_EQ(posted[0].payee, vendorName);
    EXPECT_EQ(posted[0].totalCents, 123456);
    QCoreApplication::processEvents();
    EXPECT_EQ(processor->listeningPort(), 0);
}

TEST_F(WebConnectorLinkTest, PostsThroughTheWebConnectorOverPlainHttpOnLoopback) {
    postsWholeExchange(QStringLiteral("Acme Title"));
}

TEST_F(WebConnectorLinkTest, PostsThroughTheWebConnectorOverHttps) {
    QTemporaryDir certs;
    QString error;
    const TestCertificate cert = TestCertificate::make(certs.path(), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    settings.certificateFile = cert.certFile;
    settings.keyFile = cert.keyFile;
    ASSERT_TRUE(settings.usesTls());
    postsWholeExchange(QStringLiteral("Smith & Sons <LLC>"));
}

// The wait line counts from the start of the action: the user took 8
// seconds to click Update Selected, and every later wait of the same action
// (the next request, QuickBooks' answer, the finishing) goes on from there,
// each with its own limit as set. The clock is the test's.
TEST_F(WebConnectorLinkTest, EveryWaitOfAnActionCountsFromItsStart) {
    qint64 now = 1000000;
    WebConnectorProcessor::Timing timing = testTiming();
    timing.clockMs = [&now] { return now; };
    WebConnectorProcessor::setTiming(timing);
    QList<std::pair<int, int>> shown;   // waited, limit, as each wait began or went on
    int waits = 0;
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, [&] { ++waits; });
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::progress,
                     [&](int waited, int limit) { shown.append({waited, limit}); });
    std::unique_ptr<ScriptedWebConnector> client;
    connect([&] {
        now += 8000;
        client = std::make_unique<ScriptedWebConnector>(script());
        client->start();
    });
    ASSERT_EQ(account->QBOpenCompanyFile(), companyPath);
    post(QStringLiteral("Acme Title"));
    connection->endExchange();
    ASSERT_TRUE(client && client->waitDone());
    EXPECT_GE(waits, 2);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), std::make_pair(0, timing.connectMs));
    for (int i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i].first, shown[i - 1].first) << i;
        EXPECT_TRUE(shown[i].second == timing.connectMs || shown[i].second == timing.answerMs ||
                    shown[i].second == timing.finishMs)
            << i << ": " << shown[i].second;
    }
    EXPECT_GE(shown.last().first, 8000);
}

// A wrong password is answered "nvu" and opens nothing; the program keeps
// waiting until the user cancels, and then nothing was sent.
TEST_F(WebConnectorLinkTest, WrongPasswordIsRefusedAndCancelChangesNothing) {
    std::unique_ptr<ScriptedWebConnector> client;
    connect([&] {
        ScriptedWebConnector::Script sc = script();
        sc.password = QStringLiteral("guess");
        client = std::make_unique<ScriptedWebConnector>(sc);
        client->start();
    });
    QString shown;
    QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, [&] {
        QTimer::singleShot(0, [&] {
            client->waitDone();
            shown = qb::QbLinkWait::instance().status();
            qb::QbLinkWait::instance().cancel();
        });
    });
    vendor->Reset();
    vendor->setVendorName(QStringLiteral("Acme Title"));
    const auto [number, description] = wcRaised([&] { vendor->Add(); });
    EXPECT_EQ(number, qb::qberr::NoCompanyFile);
    EXPECT_TRUE(description.contains(QStringLiteral("cancelled"))) << description.toStdString();
    ASSERT_TRUE(client && client->waitDone());
    EXPECT_EQ(client->authStatus, QStringLiteral("nvu"));
    EXPECT_TRUE(client->requests.isEmpty());
    // The waiting window was told.
    EXPECT_EQ(shown, QStringLiteral("1 wrong password from 127.0.0.1"));
    qb::LocalCompanyFile f(companyPath);
    f.BeginSession();
    EXPECT_TRUE(f.names().isEmpty());
    connection->endExchange();
}

// While one Web Connector's session runs, a second one is told "busy".
TEST_F(WebConnectorLinkTest, ASecondWebConnectorIsBusy) {
    std::unique_ptr<ScriptedWebConnector> first;
    connect([&] {
        first = std::make_unique<ScriptedWebConnector>(script());
        first->start();
    });
    ASSERT_EQ(account->QBOpenCompanyFile(), companyPath);
    ScriptedWebConnector second(script());
    second.start();
    ASSERT_TRUE(second.waitDone());
    EXPECT_EQ(second.authStatus, QStringLiteral("busy"));
    EXPECT_TRUE(second.requests.isEmpty());
    connection->endExchange();
    ASSERT_TRUE(first->waitDone());
    EXPECT_EQ(first->error, QString());
    EXPECT_EQ(first->closeMessage, QStringLiteral("OK"));
    // Told that nothing more comes.
    EXPECT_TRUE(first->methods().contains(QStringLiteral("getLastError")));
}

// The exchange cut after the first response: the request out at the time
// fails as unanswered (QuickBooks may have applied it), every later one
// fails at once with nothing sent, and only what QuickBooks answered was
// applied.
TEST_F(WebConnectorLinkTest, ACutExchangeFailsTheRequestsLeft) {
    std::unique_ptr<ScriptedWebConnector> client;
    connect([&] {
        ScriptedWebConnector::Script sc = script();
        sc.cutAfterResponses = 1;
        client = std::make_unique<ScriptedWebConnector>(sc);
        client->start();
    });
    vendor->Reset();
    vendor->setVendorName(QStringLiteral("Acme Title"));
    vendor->Add();
    for (int i = 0; i < 2; ++i) {
        const auto [number, description] = wcRaised([&] { post(QStringLiteral("Other Payee")); });
        EXPECT_EQ(number, i == 0 ? qb::qberr::NoAnswer : qb::qberr::RequestFailed);
        EXPECT_TRUE(description.contains(QStringLiteral("closed"))) << description.toStdString();
    }
    connection->endExchange();
    ASSERT_TRUE(client->waitDone());
    EXPECT_EQ(client->requests.size(), 2);  // the second taken, never answered
    qb::LocalCompanyFile f(companyPath);
    f.BeginSession();
    ASSERT_EQ(f.names().size(), 1);
    EXPECT_TRUE(f.transactions().isEmpty());
}

// QuickBooks' answer comes back nested 200,000 deep: the service reads
// none of it, tells the Web Connector the exchange failed, and the program
// stops waiting with the request's outcome unknown.
TEST_F(WebConnectorLinkTest, ADeeplyNestedResponseFailsTheRequestUnread) {
    std::unique_ptr<ScriptedWebConnector> client;
    connect([&] {
        ScriptedWebConnector::Script sc = script();
        sc.alterResponse = [](int request, const QString&) -> std::optional<QString> {
            if (request != 1) return std::nullopt;
            return QStringLiteral("<QBXML><QBXMLMsgsRs>") + QString(QStringLiteral("<a>")).repeated(200000) +
                   QString(QStringLiteral("</a>")).repeated(200000) + QStringLiteral("</QBXMLMsgsRs></QBXML>");
        };
        client = std::make_unique<ScriptedWebConnector>(sc);
        client->start();
    });
    vendor->Reset();
    vendor->setVendorName(QStringLiteral("Acme Title"));
    vendor->Add();
    check->Reset();
    check->setAccountName(QStringLiteral("Trust Account"));
    check->setPayeeName(QStringLiteral("Acme Title"));
    check->setTransactionDate(QStringLiteral("12/14/2026"));
    check->setExpenseCount(1);
    check->setExpenseAccountName(0, QStringLiteral("Settlement"));
    check->setExpenseAmount(0, QStringLiteral("100"));
    const auto [number, description] = wcRaised([&] { check->Add(); });
    EXPECT_EQ(number, qb::qberr::NoAnswer);
    EXPECT_TRUE(description.contains(QStringLiteral("not known"))) << description.toStdString();
    EXPECT_TRUE(check->RefId().isEmpty());
    connection->endExchange();
    ASSERT_TRUE(client->waitDone());
    EXPECT_TRUE(client->lastError.contains(QStringLiteral("not known"))) << client->lastError.toStdString();
    EXPECT_EQ(client->closeMessage, QStringLiteral("OK"));
}

// Each request goes out in the qbXML version the company's QuickBooks
// reports, never above the one the requests are written in; a QuickBooks too
// old for them gets nothing, and the program says which one it needs.
TEST_F(WebConnectorLinkTest, SpeaksTheCompanysQbXmlVersionAndRefusesOneTooOld) {
    struct Case {
        const char* major;
        const char* minor;
        const char* sent;  // nullptr: refused
    };
    const Case cases[] = {{"12", "0", "12.0"}, {"16", "0", "13.0"}, {"8", "0", "8.0"},
                          {"", "", "13.0"},     {"7", "0", nullptr}, {"13", "x", "13.0"}};
    int names = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major);
        WebConnectorLinkFixture link(companyPath);
        link.next.qbXmlMajor = QString::fromLatin1(c.major);
        link.next.qbXmlMinor = QString::fromLatin1(c.minor);
        qb::Vendor v(link.connection);
        v.setQBConnectionString(QStringLiteral("ApplicationName = 'Corvane Brindle'"));
        v.OpenQBConnection();
        v.setVendorName(QStringLiteral("Vendor %1").arg(names + 1));
        const auto [number, description] = wcRaised([&] { v.Add(); });
        link.connection->endExchange();
        ASSERT_TRUE(link.clientsDone());
        ASSERT_EQ(link.clients.size(), 1u);
        const ScriptedWebConnector& client = *link.clients[0];
        if (!c.sent) {
            EXPECT_EQ(number, qb::qberr::QuickBooksTooOld);
            EXPECT_TRUE(description.contains(QStringLiteral("QuickBooks 2009 or later"))) << description.toStdString();
            EXPECT_TRUE(client.requests.isEmpty());
            EXPECT_EQ(client.lastError, description);
            continue;
        }
        EXPECT_EQ(number, 0) << description.toStdString();
        ++names;
        ASSERT_EQ(client.requests.size(), 1);
        EXPECT_TRUE(client.requests[0].contains(QStringLiteral("<?qbxml version=\"%1\"?>").arg(QLatin1String(c.sent))))
            << client.requests[0].toStdString();
    }
    qb::LocalCompanyFile f(companyPath);
    f.BeginSession();
    EXPECT_EQ(f.names().size(), names);
}

// No Web Connector within the time allowed: the request never went out.
TEST_F(WebConnectorLinkTest, ATimedOutWaitSendsNothing) {
    WebConnectorProcessor::Timing t = testTiming();
    t.connectMs = 200;
    WebConnectorProcessor::setTiming(t);
    connect([] {});
    vendor->Reset();
    vendor->setVendorName(QStringLiteral("Acme Title"));
    const auto [number, description] = wcRaised([&] { vendor->Add(); });
    EXPECT_EQ(number, qb::qberr::NoCompanyFile);
    EXPECT_TRUE(description.contains(QStringLiteral("nothing was sent"))) << description.toStdString();
    // After the action nothing listens: a Web Connector that comes late
    // finds no service and gets nothing left over.
    connection->endExchange();
    QCoreApplication::processEvents();
    EXPECT_EQ(processor->listeningPort(), 0);
    ScriptedWebConnector late(script());
    late.start();
    ASSERT_TRUE(late.waitDone());
    EXPECT_FALSE(late.error.isEmpty());
    EXPECT_TRUE(late.requests.isEmpty());
}

// What reaches the service from outside: faults for what is no call of
// this session, and nothing changes.
TEST(WebConnectorService, AnswersFaultsForMalformedOversizedAndUnknownCalls) {
    qb::WebConnectorService service({kWcUser, qb::PasswordHash::make(kWcPassword, 1000), 50});
    qb::WebConnectorServer server(service);
    qb::WebConnectorServer::Limits limits;
    limits.maxBody = 4096;
    server.setLimits(limits);
    QString error;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0, std::nullopt, error)) << error.toStdString();
    service.openExchange();
    service.submit(QStringLiteral("<QBXML/>"));

    struct Case {
        const char* what;
        QByteArray head;
        QByteArray body;
        int status;
        const char* fault;
    };
    const QByteArray post = "POST /qbwc HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n";
    const Case cases[] = {
        {"an unknown ticket", post,
         ScriptedWebConnector::envelope(QStringLiteral("sendRequestXML"), {{QStringLiteral("ticket"), QStringLiteral("abc")}}),
         500, "Unknown ticket"},
        {"an unknown method", post, ScriptedWebConnector::envelope(QStringLiteral("dropTables"), {}), 500,
         "Unknown method"},
        {"a response nobody asked for", post,
         ScriptedWebConnector::envelope(QStringLiteral("receiveResponseXML"), {{QStringLiteral("ticket"), QString()}}), 500,
         "Unknown ticket"},
        {"malformed XML", post, "<soap:Envelope", 500, "Malformed SOAP call"},
        {"a body over the limit", post, QByteArray(5000, 'x'), 413, "too large"},
        {"another path", "POST /admin HTTP/1.1\r\nHost: x\r\n", ScriptedWebConnector::envelope(QStringLiteral("serverVersion"), {}),
         404, "No service"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedWebConnector::Call got;
        std::optional<std::pair<int, QByteArray>> reply;
        std::unique_ptr<QThread> t(QThread::create([&] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, server.serverPort());
            if (s.waitForConnected(10000)) reply = ScriptedWebConnector::post(s, c.head, c.body, false, 10000);
        }));
        t->start();
        ASSERT_TRUE(waitForThread(*t, 15000));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->first, c.status);
        EXPECT_TRUE(reply->second.contains(c.fault)) << reply->second.toStdString();
        EXPECT_TRUE(reply->second.contains("<faultcode>soap:Client</faultcode>"));
        EXPECT_EQ(service.phase(), qb::WebConnectorService::Phase::Queued);
        EXPECT_FALSE(service.sessionActive());
    }

    // A body without its length, and the support page.
    const auto raw = [&](const QByteArray& bytes) {
        QByteArray got;
        std::unique_ptr<QThread> t(QThread::create([&] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, server.serverPort());
            if (!s.waitForConnected(10000)) return;
            s.write(bytes);
            while (s.waitForReadyRead(10000)) got += s.readAll();
        }));
        t->start();
        EXPECT_TRUE(waitForThread(*t, 15000));
        return got;
    };
    EXPECT_TRUE(raw("POST /qbwc HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n").startsWith("HTTP/1.1 501"));
    EXPECT_TRUE(raw("POST /qbwc HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 411"));
    EXPECT_TRUE(raw(QByteArray("GET /qbwc HTTP/1.1\r\n") + QByteArray(20000, 'a')).startsWith("HTTP/1.1 431"));
    const QByteArray support = raw("GET /support HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(support.startsWith("HTTP/1.1 200")) << support.toStdString();
    EXPECT_TRUE(support.contains("Corvane Brindle"));
    EXPECT_EQ(service.phase(), qb::WebConnectorService::Phase::Queued);
}

// A service and its server on 127.0.0.1, with the limits a test sets, and
// raw clients on threads of their own.
class WebConnectorServiceOnSocket {
public:
    explicit WebConnectorServiceOnSocket(qb::WebConnectorService::Config config,
                                         const qb::WebConnectorServer::Limits& limits = {},
                                         const std::optional<QSslConfiguration>& tls = std::nullopt)
        : service(std::move(config)), server(service) {
        server.setLimits(limits);
        QString error;
        listening = server.listen(QHostAddress::LocalHost, 0, tls, error);
        EXPECT_TRUE(listening) << error.toStdString();
        service.openExchange();
    }
    // One call by a fresh connection: the status and body.
    std::optional<std::pair<int, QByteArray>> call(const QByteArray& body) {
        std::optional<std::pair<int, QByteArray>> reply;
        std::unique_ptr<QThread> t(QThread::create([&] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, server.serverPort());
            if (s.waitForConnected(10000))
                reply = ScriptedWebConnector::post(s, "POST /qbwc HTTP/1.1\r\nHost: 127.0.0.1\r\n", body, false, 15000);
        }));
        t->start();
        EXPECT_TRUE(waitForThread(*t, 20000));
        return reply;
    }
    // The authenticate call's two items.
    QStringList authenticate(const QString& password) {
        const auto reply = call(ScriptedWebConnector::envelope(
            QStringLiteral("authenticate"), {{QStringLiteral("strUserName"), kWcUser}, {QStringLiteral("strPassword"), password}}));
        QStringList items;
        if (!reply) return items;
        QXmlStreamReader r(reply->second);
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("string"))
                items << r.readElementText();
        return items;
    }
    // Lets events run until `done` holds; False when it still does not
    // after the bound.
    static bool until(const std::function<bool()>& done, int ms = 15000) { return eventsUntil(done, ms); }

    qb::WebConnectorService service;
    qb::WebConnectorServer server;
    bool listening = false;
};

// A clock that stands at 10:42 on the day of a closing.
QDateTime wcTenFortyTwo() { return QDateTime(QDate(2026, 12, 14), QTime(10, 42)); }

qb::WebConnectorService::Config wcConfig() {
    qb::WebConnectorService::Config c{kWcUser, qb::PasswordHash::make(kWcPassword, 1000), 50};
    c.guessDelayMs = 1;
    c.maxGuessDelayMs = 8;
    c.now = wcTenFortyTwo;
    return c;
}

// Guessing the password is slowed, never locked out: after more wrong
// passwords than the old limit the right one still opens the session, and
// the waiting window is told how many came from where.
TEST(WebConnectorService, SlowsPasswordGuessingInsteadOfLockingOut) {
    WebConnectorServiceOnSocket on(wcConfig());
    ASSERT_TRUE(on.listening);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(on.authenticate(QStringLiteral("guess %1").arg(i)).value(1), QStringLiteral("nvu"));
    EXPECT_TRUE(on.service.statusText().contains(QStringLiteral("7 wrong passwords from 127.0.0.1")))
        << on.service.statusText().toStdString();
    const QStringList right = on.authenticate(kWcPassword);
    ASSERT_EQ(right.size(), 2);
    EXPECT_EQ(right[1], QString());
    EXPECT_TRUE(on.service.sessionActive());
    EXPECT_TRUE(on.service.statusText().contains(QStringLiteral("Serving the Web Connector at 127.0.0.1 since 10:42")))
        << on.service.statusText().toStdString();
    // The wait before the next check doubles per wrong password, up to a bound.
    qb::WebConnectorService::Config c;
    EXPECT_EQ(qb::WebConnectorService::guessDelayMs(c, 0), 0);
    EXPECT_EQ(qb::WebConnectorService::guessDelayMs(c, 1), 1000);
    EXPECT_EQ(qb::WebConnectorService::guessDelayMs(c, 3), 4000);
    EXPECT_EQ(qb::WebConnectorService::guessDelayMs(c, 40), 60000);
    EXPECT_EQ(qb::PasswordHash::make(kWcPassword).section(QLatin1Char('$'), 1, 1), QStringLiteral("600000"));
}

// A client that authenticates and vanishes holds the session only until it
// has been quiet for a while; meanwhile another is told the service is busy,
// and the window says so.
TEST(WebConnectorService, ASessionWithNoCallsExpiresAndFreesTheServiceForTheNext) {
    qb::WebConnectorService::Config config = wcConfig();
    config.sessionIdleMs = 1500;
    WebConnectorServiceOnSocket on(config);
    ASSERT_TRUE(on.listening);
    EXPECT_EQ(on.authenticate(kWcPassword).value(1), QString());  // then gone
    EXPECT_EQ(on.authenticate(kWcPassword).value(1), QStringLiteral("busy"));
    EXPECT_TRUE(on.service.statusText().contains(QStringLiteral("busy with another client since 10:42")))
        << on.service.statusText().toStdString();
    ASSERT_TRUE(WebConnectorServiceOnSocket::until([&] { return !on.service.sessionActive(); }));
    EXPECT_TRUE(on.service.statusText().contains(QStringLiteral("stopped calling"))) << on.service.statusText().toStdString();
    EXPECT_EQ(on.authenticate(kWcPassword).value(1), QString());
    EXPECT_TRUE(on.service.sessionActive());
}

// Before a ticket only a few KB are taken; the session's own ticket lets a
// large body through (read away from the window's thread).
TEST(WebConnectorService, TakesLargeBodiesOnlyWithTheSessionsTicket) {
    WebConnectorServiceOnSocket on(wcConfig());
    ASSERT_TRUE(on.listening);
    const QString big = QString(QStringLiteral("x")).repeated(100 * 1024);
    const auto without = on.call(ScriptedWebConnector::envelope(
        QStringLiteral("authenticate"), {{QStringLiteral("strUserName"), kWcUser}, {QStringLiteral("strPassword"), big}}));
    ASSERT_TRUE(without);
    EXPECT_EQ(without->first, 413);
    const QString ticket = on.authenticate(kWcPassword).value(0);
    ASSERT_TRUE(on.service.ticketValid(ticket));
    const auto withTicket = on.call(ScriptedWebConnector::envelope(
        QStringLiteral("getLastError"), {{QStringLiteral("ticket"), ticket}, {QStringLiteral("padding"), big}}));
    ASSERT_TRUE(withTicket);
    EXPECT_EQ(withTicket->first, 200) << withTicket->second.left(300).toStdString();
    const auto wrongTicket = on.call(ScriptedWebConnector::envelope(
        QStringLiteral("getLastError"), {{QStringLiteral("ticket"), QStringLiteral("0123abcd")}, {QStringLiteral("padding"), big}}));
    ASSERT_TRUE(wrongTicket);
    EXPECT_EQ(wrongTicket->first, 413);
}

// One call by a fresh connection on a thread of its own, whose answer is
// read once it is done.
class WebConnectorCallOnItsThread {
public:
    WebConnectorCallOnItsThread(quint16 port, const QByteArray& body) {
        m_thread.reset(QThread::create([this, port, body] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port);
            if (s.waitForConnected(10000))
                reply = ScriptedWebConnector::post(s, "POST /qbwc HTTP/1.1\r\nHost: 127.0.0.1\r\n", body, false, 20000);
        }));
        m_thread->start();
    }
    ~WebConnectorCallOnItsThread() { m_thread->wait(30000); }
    bool done() const { return m_thread->isFinished(); }

    std::optional<std::pair<int, QByteArray>> reply;  // read when done

private:
    std::unique_ptr<QThread> m_thread;
};

// The session's calls hold the service for the Web Connector: a new call
// with the session's ticket takes over at once from one held on a
// connection that never said it went (that one is answered with nothing),
// and a held call keeps its connection while newcomers, coming back
// whenever dropped, fill every slot; it gets the program's request.
TEST(WebConnectorService, TheSessionsTicketKeepsItsCallAndOutlivesItsConnection) {
    qb::WebConnectorServer::Limits limits;
    limits.maxConnections = 3;
    qb::WebConnectorService::Config config = wcConfig();
    config.holdMs = 60000;
    WebConnectorServiceOnSocket on(config, limits);
    ASSERT_TRUE(on.listening);
    const QString ticket = on.authenticate(kWcPassword).value(0);
    ASSERT_TRUE(on.service.ticketValid(ticket));
    const auto requestCall = [&](const QString& company) {
        return ScriptedWebConnector::envelope(QStringLiteral("sendRequestXML"),
                                              {{QStringLiteral("ticket"), ticket},
                                               {QStringLiteral("strCompanyFileName"), company},
                                               {QStringLiteral("qbXMLMajorVers"), QStringLiteral("13")},
                                               {QStringLiteral("qbXMLMinorVers"), QStringLiteral("0")}});
    };
    const quint16 port = on.server.serverPort();
    WebConnectorCallOnItsThread first(port, requestCall(QStringLiteral("first")));
    ASSERT_TRUE(WebConnectorServiceOnSocket::until([&] { return on.service.companyFileName() == "first"; }));
    WebConnectorCallOnItsThread second(port, requestCall(QStringLiteral("second")));
    ASSERT_TRUE(WebConnectorServiceOnSocket::until(
        [&] { return on.service.companyFileName() == "second" || second.done(); }));
    EXPECT_FALSE(second.done()) << (second.reply ? second.reply->second.toStdString() : std::string("no answer"));
    ASSERT_TRUE(WebConnectorServiceOnSocket::until([&] { return first.done(); }));
    ASSERT_TRUE(first.reply);
    EXPECT_EQ(first.reply->first, 200);
    EXPECT_FALSE(first.reply->second.contains("QBXML")) << first.reply->second.toStdString();

    {
        ReconnectingSquatters squatters(port, 6);
        ASSERT_TRUE(WebConnectorServiceOnSocket::until([&] { return squatters.drops() >= 30; }));
        on.service.submit(QStringLiteral("<QBXML><QBXMLMsgsRq onError=\"stopOnError\"/></QBXML>"));
        ASSERT_TRUE(WebConnectorServiceOnSocket::until([&] { return second.done(); }));
    }
    ASSERT_TRUE(second.reply);
    EXPECT_EQ(second.reply->first, 200);
    EXPECT_TRUE(second.reply->second.contains("QBXMLMsgsRq")) << second.reply->second.toStdString();
    EXPECT_EQ(on.service.phase(), qb::WebConnectorService::Phase::HandedOut);
}

// Two logins from one address at once, both with the right password: the
// one that waits for the other's check is told the service is busy, never
// that its password is wrong.
TEST(WebConnectorService, ASecondLoginFromOneAddressAtOnceIsBusy) {
    qb::WebConnectorService::Config config = wcConfig();
    config.guessDelayMs = 60000;
    config.maxGuessDelayMs = 60000;
    WebConnectorServiceOnSocket on(config);
    ASSERT_TRUE(on.listening);
    // After one wrong password the next check from the address waits.
    EXPECT_EQ(on.authenticate(QStringLiteral("guess")).value(1), QStringLiteral("nvu"));
    const QByteArray login = ScriptedWebConnector::envelope(
        QStringLiteral("authenticate"), {{QStringLiteral("strUserName"), kWcUser}, {QStringLiteral("strPassword"), kWcPassword}});
    WebConnectorCallOnItsThread one(on.server.serverPort(), login), two(on.server.serverPort(), login);
    ASSERT_TRUE(WebConnectorServiceOnSocket::until([&] { return one.done() || two.done(); }));
    const auto& answered = one.done() ? one.reply : two.reply;
    ASSERT_TRUE(answered);
    EXPECT_TRUE(answered->second.contains("<string>busy</string>")) << answered->second.toStdString();
    EXPECT_FALSE(on.service.sessionActive());
    on.server.close();
}

// Every slot held by clients that never authenticate: the oldest of them
// makes room, so the Web Connector still gets in; a request trickling in
// is cut at its own deadline however the idle time is set.
TEST(WebConnectorService, IdleAndSlowClientsCannotHoldTheSlots) {
    qb::WebConnectorServer::Limits limits;
    limits.maxConnections = 3;
    limits.idleMs = 600000;
    limits.requestMs = 1000;
    WebConnectorServiceOnSocket on(wcConfig(), limits);
    ASSERT_TRUE(on.listening);
    // Three silent connections, then a real call.
    QList<bool> closed(3, false);
    std::unique_ptr<QThread> hogs(QThread::create([&] {
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < 3; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(QHostAddress::LocalHost, on.server.serverPort());
            sockets.back()->waitForConnected(10000);
        }
        for (int i = 0; i < 3; ++i)
            closed[i] = sockets[i]->state() == QAbstractSocket::UnconnectedState ||
                        sockets[i]->waitForDisconnected(10000);
    }));
    hogs->start();
    ASSERT_TRUE(WebConnectorServiceOnSocket::until([&] { return on.server.connectionCount() == 3; }));
    EXPECT_EQ(on.authenticate(kWcPassword).value(1), QString());
    EXPECT_TRUE(on.service.sessionActive());
    // The oldest silent one went for the newcomer (which has gone since).
    ASSERT_TRUE(WebConnectorServiceOnSocket::until([&] { return on.server.connectionCount() <= 2; }));

    // A request begun and never finished is dropped at its deadline.
    QByteArray got;
    bool dropped = false;
    std::unique_ptr<QThread> slow(QThread::create([&] {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, on.server.serverPort());
        if (!s.waitForConnected(10000)) return;
        s.write("POST /qbwc HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Len");
        s.flush();
        dropped = s.waitForDisconnected(15000);
    }));
    slow->start();
    ASSERT_TRUE(waitForThread(*slow, 20000));
    EXPECT_TRUE(dropped);
    on.server.close();
    ASSERT_TRUE(waitForThread(*hogs, 20000));
    EXPECT_TRUE(closed[0]);
}

// Strangers from one address taking every slot cannot push out a login
// under way from another: when the slots are full, the address holding the
// most connections without the session's ticket makes room from its own.
TEST(WebConnectorService, StrangersMakeRoomFromTheirOwnSlots) {
    qb::WebConnectorServer::Limits limits;
    limits.maxConnections = 3;
    WebConnectorServiceOnSocket on(wcConfig(), limits);
    ASSERT_TRUE(on.listening);
    const quint16 port = on.server.serverPort();
    const QByteArray login = ScriptedWebConnector::envelope(
        QStringLiteral("authenticate"), {{QStringLiteral("strUserName"), kWcUser}, {QStringLiteral("strPassword"), kWcPassword}});
    // The login's first bytes arrive, the rest waits for the strangers.
    std::atomic<bool> begun{false};
    QSemaphore goOn;
    std::optional<std::pair<int, QByteArray>> reply;
    std::unique_ptr<QThread> loginThread(QThread::create([&] {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (!s.waitForConnected(10000)) return;
        s.write("POST /qbwc HTT");
        s.flush();
        begun = true;
        if (!goOn.tryAcquire(1, 30000)) return;
        reply = ScriptedWebConnector::post(s, "P/1.1\r\nHost: 127.0.0.1\r\n", login, false, 20000);
    }));
    loginThread->start();
    ASSERT_TRUE(WebConnectorServiceOnSocket::until([&] { return begun && on.server.connectionCount() == 1; }));

    std::vector<std::unique_ptr<QTcpSocket>> strangers;
    const auto stranger = [&] {
        strangers.push_back(std::make_unique<QTcpSocket>());
        strangers.back()->bind(QHostAddress(QStringLiteral("127.0.0.2")));
        strangers.back()->connectToHost(QHostAddress::LocalHost, port);
    };
    stranger();
    stranger();
    ASSERT_TRUE(WebConnectorServiceOnSocket::until([&] { return on.server.connectionCount() == 3; }));
    // A third stranger: the strangers' oldest goes, not the older login.
    stranger();
    EXPECT_TRUE(WebConnectorServiceOnSocket::until(
        [&] { return strangers[0]->state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(strangers[1]->state(), QAbstractSocket::ConnectedState);

    goOn.release();
    ASSERT_TRUE(WebConnectorServiceOnSocket::until([&] { return loginThread->isFinished(); }));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->first, 200);
    EXPECT_TRUE(on.service.sessionActive()) << reply->second.toStdString();
    on.server.close();
}

// HTTPS: a client that never starts TLS is dropped at the handshake's own
// deadline, and a handshake that fails is told in the waiting window.
TEST(WebConnectorService, HandshakesHaveADeadlineAndFailuresAreTold) {
    QTemporaryDir certs;
    QString error;
    const TestCertificate cert = TestCertificate::make(certs.path(), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QbLinkSettings s;
    s.address = QStringLiteral("127.0.0.1");
    s.certificateFile = cert.certFile;
    s.keyFile = cert.keyFile;
    const std::optional<QSslConfiguration> tls = s.tlsConfiguration(error);
    ASSERT_TRUE(tls) << error.toStdString();
    qb::WebConnectorServer::Limits limits;
    limits.handshakeMs = 1000;
    WebConnectorServiceOnSocket on(wcConfig(), limits, tls);
    ASSERT_TRUE(on.listening);

    bool dropped = false, refused = false;
    std::unique_ptr<QThread> t(QThread::create([&] {
        QTcpSocket bare;
        bare.connectToHost(QHostAddress::LocalHost, on.server.serverPort());
        if (bare.waitForConnected(10000)) dropped = bare.waitForDisconnected(15000);
        // A Web Connector set up for http:// on an https:// service.
        QTcpSocket plain;
        plain.connectToHost(QHostAddress::LocalHost, on.server.serverPort());
        if (!plain.waitForConnected(10000)) return;
        plain.write("POST /qbwc HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n");
        plain.flush();
        refused = plain.waitForDisconnected(15000);
    }));
    t->start();
    ASSERT_TRUE(waitForThread(*t, 40000));
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(refused);
    ASSERT_TRUE(WebConnectorServiceOnSocket::until(
        [&] { return on.service.statusText().contains(QStringLiteral("A secure connection from 127.0.0.1 failed")); }))
        << on.service.statusText().toStdString();
}

// The settings refuse what no TLS handshake could succeed with: a key that
// is not the certificate's, an expired certificate, and one not made out to
// the address; the service does not start with them.
TEST(WebConnectorSettings, RefuseACertificateTheServiceCannotServeWith) {
    QTemporaryDir one, two;
    QString error;
    const TestCertificate a = TestCertificate::make(one.path(), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const TestCertificate b = TestCertificate::make(two.path(), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString expired = makeExpiredCertificate(one.path(), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QbLinkSettings s;
    s.userName = kWcUser;
    s.passwordHash = qb::PasswordHash::make(kWcPassword, 1000);
    s.address = QStringLiteral("127.0.0.1");
    s.certificateFile = a.certFile;
    s.keyFile = a.keyFile;
    EXPECT_EQ(s.problem(), QString());
    struct Case {
        const char* what;
        QString cert, key, address, says;
    };
    const Case cases[] = {
        {"another key", a.certFile, b.keyFile, QStringLiteral("127.0.0.1"), QStringLiteral("does not belong to the certificate")},
        {"expired", expired, one.filePath(QStringLiteral("expired-key.pem")), QStringLiteral("localhost"), QStringLiteral("expired on")},
        {"another address", a.certFile, a.keyFile, QStringLiteral("192.0.2.7"), QStringLiteral("not made out to 192.0.2.7")},
        {"another name", a.certFile, a.keyFile, QStringLiteral("closing.example.com"), QStringLiteral("not made out to")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QbLinkSettings t = s;
        t.certificateFile = c.cert;
        t.keyFile = c.key;
        t.address = c.address;
        EXPECT_TRUE(t.problem().contains(c.says)) << t.problem().toStdString();
        const auto [number, description] = wcRaised([&] { WebConnectorProcessor(t).BeginSession(); });
        EXPECT_EQ(number, qb::qberr::NoCompanyFile);
        EXPECT_TRUE(description.contains(c.says)) << description.toStdString();
    }
    // A name among the certificate's, or covered by its wildcard.
    s.address = QStringLiteral("LOCALHOST");
    EXPECT_EQ(s.problem(), QString());
}

// The settings file holding the password's hash is its owner's alone.
TEST(WebConnectorSettings, AreWrittenReadableByTheirOwnerOnly) {
    QTemporaryDir root;
    const QString before = PerUserSettings::instance().root();
    PerUserSettings::instance().setRoot(root.path());
    QbLinkSettings s;
    s.userName = kWcUser;
    s.passwordHash = qb::PasswordHash::make(kWcPassword, 1000);
    s.write(QStringLiteral("Brindle Test"));
    const QString ini = PerUserSettings::instance().iniFile(QStringLiteral("Brindle Test"));
    PerUserSettings::instance().setRoot(before);
    ASSERT_TRUE(QFileInfo::exists(ini));
    EXPECT_EQ(QFileInfo(ini).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QFileInfo& f : QDir(QFileInfo(ini).absolutePath()).entryInfoList(QDir::Files))
        EXPECT_FALSE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) << f.filePath().toStdString();
}

}  // namespace
}  // namespace brindle::test
