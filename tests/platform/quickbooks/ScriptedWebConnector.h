#pragma once
// A scripted QuickBooks Web Connector: on a thread of its own it speaks the
// Web Connector's SOAP protocol to the program's service over a real socket
// (HTTPS trusting a test certificate, or plain HTTP), and answers each qbXML
// request from a simulated QuickBooks, the local company file it opens on
// its thread. What it sent and got is kept for the test, which reads it once
// the client has finished (finished() is signalled; wait on it with a bound).
//
// Every request handed out is checked against the qbXML rules
// (QbXmlRequestRules.h) before QuickBooks sees it: a fault fails the test.
//
// Also a test certificate, made at test time with openssl, for 127.0.0.1 and
// localhost.
#include "platform/core/VbError.h"
#include "platform/quickbooks/LocalCompanyFile.h"
#include "platform/quickbooks/PasswordHash.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbLinkSettings.h"
#include "platform/quickbooks/QbLinkWait.h"
#include "platform/quickbooks/WebConnectorProcessor.h"
#include "platform/quickbooks/QbXml.h"
#include "tests/platform/quickbooks/QbXmlRequestRules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brindle::test {

// A self-signed certificate and its key, for 127.0.0.1 and localhost.
struct TestCertificate {
    QString certFile;
    QString keyFile;
    QSslCertificate certificate;

    // Empty files when openssl failed; error says why.
    static TestCertificate make(const QString& folder, QString& error) {
        TestCertificate t;
        t.certFile = folder + QStringLiteral("/service-cert.pem");
        t.keyFile = folder + QStringLiteral("/service-key.pem");
        QProcess p;
        p.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                 QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-keyout"), t.keyFile, QStringLiteral("-out"), t.certFile, QStringLiteral("-days"),
                 QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                 QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            error = QStringLiteral("openssl: ") + QString::fromLocal8Bit(p.readAllStandardError());
            return {};
        }
        QFile f(t.certFile);
        if (f.open(QIODevice::ReadOnly)) t.certificate = QSslCertificate(f.readAll(), QSsl::Pem);
        if (t.certificate.isNull()) error = QStringLiteral("no certificate was made");
        return t;
    }
};

// A self-signed certificate for localhost that expired in 2020, and its key
// (expired-key.pem beside it); "" with the reason when openssl failed.
inline QString makeExpiredCertificate(const QString& folder, QString& error) {
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.start(QStringLiteral("openssl"), args);
        if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
        error = QStringLiteral("openssl: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    };
    QFile config(folder + QStringLiteral("/expired-ca.cnf"));
    if (!config.open(QIODevice::WriteOnly)) return {};
    config.write("[ca]\ndefault_ca=c\n[c]\ndatabase=expired-index\nnew_certs_dir=.\nserial=expired-serial\n"
                 "default_md=sha256\npolicy=p\n[p]\ncommonName=supplied\n");
    config.close();
    QFile(folder + QStringLiteral("/expired-index")).open(QIODevice::WriteOnly);
    QFile serial(folder + QStringLiteral("/expired-serial"));
    if (!serial.open(QIODevice::WriteOnly)) return {};
    serial.write("01\n");
    serial.close();
    if (!run({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
              QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
              QStringLiteral("expired-key.pem"), QStringLiteral("-out"), QStringLiteral("expired.csr"),
              QStringLiteral("-subj"), QStringLiteral("/CN=localhost")}) ||
        !run({QStringLiteral("ca"), QStringLiteral("-batch"), QStringLiteral("-config"), QStringLiteral("expired-ca.cnf"),
              QStringLiteral("-selfsign"), QStringLiteral("-keyfile"), QStringLiteral("expired-key.pem"),
              QStringLiteral("-in"), QStringLiteral("expired.csr"), QStringLiteral("-out"),
              QStringLiteral("expired-cert.pem"), QStringLiteral("-startdate"), QStringLiteral("20200101000000Z"),
              QStringLiteral("-enddate"), QStringLiteral("20200102000000Z"), QStringLiteral("-notext")}))
        return {};
    return folder + QStringLiteral("/expired-cert.pem");
}

// Lets the program's events run until `done` holds; False when it still
// does not after the bound.
inline bool eventsUntil(const std::function<bool()>& done, int ms = 15000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// Lets this thread's events run until `thread` has ended; False when it
// still runs after the bound. The thread tells its end through this
// thread's events, never by a call into an object of this frame: it counts
// as finished while it still emits, and by then the frame may be gone.
inline bool waitForThread(QThread& thread, int ms) {
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (!thread.isFinished()) {
        bound.start(ms);
        loop.exec();
    }
    // Past its last emission before this frame goes.
    return thread.isFinished() && thread.wait(ms);
}

// A port nothing listens on just now.
inline quint16 freeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class ScriptedWebConnector {
public:
    struct Script {
        QString host = QStringLiteral("127.0.0.1");
        quint16 port = 0;
        bool tls = false;
        QSslCertificate trusted;  // the service's certificate, trusted (TLS)
        QString userName;
        QString password;
        QString companyPath;  // the simulated QuickBooks' company file
        // After this many responses, the next request is taken but not
        // answered, and the session closes: the exchange is cut. -1: never.
        int cutAfterResponses = -1;
        // After this many responses, QuickBooks applies the next request but
        // its answer never reaches the program: the client goes away without
        // a word (no response, no closeConnection). -1: never.
        int silentAfterResponses = -1;
        // Called on the client's thread with each request handed out, before
        // QuickBooks sees it (a test may end the process there).
        std::function<void(const QString& request)> onRequest;
        // Ask for the first request with "Expect: 100-continue", as .NET does.
        bool expectContinue = true;
        int timeoutMs = 20000;
        // Each call on a connection of its own, the one before closed (as a
        // Web Connector behind a proxy that keeps no connection alive).
        bool newConnectionEachCall = false;
        // A call whose connection closes before its answer is sent again,
        // with the same ticket on a new connection, up to this many times.
        int resendDropped = 0;
        // The qbXML version the Web Connector reports for the company.
        QString qbXmlMajor = QStringLiteral("13");
        QString qbXmlMinor = QStringLiteral("0");
        // What reaches the service in place of QuickBooks' response to the
        // request of that number (from 0), when set.
        std::function<std::optional<QString>(int request, const QString& response)> alterResponse;
    };
    struct Call {
        QString method;
        int status = 0;
        QStringList result;  // the result's text, or its items
        bool fault = false;
    };

    explicit ScriptedWebConnector(Script script) : m_script(std::move(script)) {}
    ~ScriptedWebConnector() {
        if (m_thread) {
            m_thread->quit();
            m_thread->wait(30000);
        }
    }

    bool running() const { return m_thread && !m_thread->isFinished(); }
    // Its session is over (closed, or given up): a later wait of the program
    // is for a new session, as when the user clicks Update Selected again.
    bool sessionOver() const { return m_sessionOver.load(); }
    // The client's thread (its finished signal tells the client is done).
    QThread* thread() const { return m_thread.get(); }
    void start() {
        m_thread.reset(QThread::create([this] {
            run();
            m_sessionOver = true;
            m_socket.reset();
        }));
        m_thread->start();
    }
    // Lets the program's events run until the client is done; False when
    // it is still running after the bound.
    bool waitDone(int ms = 30000) { return !m_thread || waitForThread(*m_thread, ms); }

    // What happened, read after the client is done.
    QList<Call> calls;
    QStringList requests;   // the qbXML requests the service handed out
    QStringList faults;     // what those requests break of the qbXML rules
    QString authStatus;     // the second item authenticate answered
    QString error;          // a transport failure, "" when none
    QString closeMessage;   // what closeConnection answered
    QString lastError;      // what getLastError answered last, other than "NoOp"
    int resent = 0;         // calls sent again after their connection closed

    QStringList methods() const {
        QStringList out;
        for (const Call& c : calls) out << c.method;
        return out;
    }

    // One SOAP call, by itself (not through the scripted session).
    static QByteArray envelope(const QString& method, const QList<std::pair<QString, QString>>& params) {
        QByteArray out;
        QXmlStreamWriter w(&out);
        w.writeStartDocument();
        const QString soap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
        w.writeNamespace(soap, QStringLiteral("soap"));
        w.writeStartElement(soap, QStringLiteral("Envelope"));
        w.writeStartElement(soap, QStringLiteral("Body"));
        w.writeDefaultNamespace(QStringLiteral("http://developer.intuit.com/"));
        w.writeStartElement(QStringLiteral("http://developer.intuit.com/"), method);
        for (const auto& [name, value] : params)
            w.writeTextElement(QStringLiteral("http://developer.intuit.com/"), name, value);
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndDocument();
        return out;
    }

    // An HTTP exchange on a socket already connected: the status and body.
    static std::optional<std::pair<int, QByteArray>> post(QTcpSocket& s, const QByteArray& head, const QByteArray& body,
                                                          bool expectContinue, int timeoutMs) {
        QByteArray h = head;
        h += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        if (expectContinue) h += "Expect: 100-continue\r\n";
        h += "\r\n";
        s.write(h);
        QByteArray buffer;
        if (expectContinue) {
            if (!readHead(s, buffer, timeoutMs)) return std::nullopt;
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (!buffer.startsWith("HTTP/1.1 100")) return parse(s, buffer, timeoutMs);
            buffer.remove(0, end + 4);
        }
        s.write(body);
        return parse(s, buffer, timeoutMs);
    }

private:
    static bool readHead(QTcpSocket& s, QByteArray& buffer, int timeoutMs) {
        while (!buffer.contains("\r\n\r\n")) {
            if (s.bytesAvailable() == 0 && !s.waitForReadyRead(timeoutMs)) return false;
            buffer += s.readAll();
        }
        return true;
    }
    static std::optional<std::pair<int, QByteArray>> parse(QTcpSocket& s, QByteArray& buffer, int timeoutMs) {
        if (!readHead(s, buffer, timeoutMs)) return std::nullopt;
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        const QByteArray head = buffer.left(end);
        const int status = head.mid(9, 3).toInt();
        qint64 length = 0;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        QByteArray body = buffer.mid(end + 4);
        while (body.size() < length) {
            if (s.bytesAvailable() == 0 && !s.waitForReadyRead(timeoutMs)) return std::nullopt;
            body += s.readAll();
        }
        buffer.clear();
        return std::pair{status, body.left(length)};
    }

    // The texts inside "<method>Result": its items, or its text.
    static QStringList resultOf(const QByteArray& body, bool& fault) {
        QXmlStreamReader r(body);
        QStringList items;
        QString text;
        bool inResult = false;
        fault = false;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                if (r.name() == QLatin1String("Fault")) fault = true;
                if (r.name().endsWith(QLatin1String("Result"))) inResult = true;
                else if (inResult && r.name() == QLatin1String("string")) items << r.readElementText();
                else if (r.name() == QLatin1String("faultstring")) text = r.readElementText();
            } else if (r.isCharacters() && inResult) {
                text += r.text();
            } else if (r.isEndElement() && r.name().endsWith(QLatin1String("Result"))) {
                inResult = false;
            }
        }
        return items.isEmpty() ? QStringList{text} : items;
    }

    bool connect(QTcpSocket& s) {
        if (m_script.tls) {
            auto& ssl = static_cast<QSslSocket&>(s);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setCaCertificates({m_script.trusted});
            config.setPeerVerifyMode(QSslSocket::VerifyPeer);
            ssl.setSslConfiguration(config);
            ssl.connectToHostEncrypted(m_script.host, m_script.port);
            if (!ssl.waitForEncrypted(m_script.timeoutMs)) {
                error = QStringLiteral("TLS: ") + ssl.errorString();
                return false;
            }
            return true;
        }
        s.connectToHost(m_script.host, m_script.port);
        if (!s.waitForConnected(m_script.timeoutMs)) {
            error = s.errorString();
            return false;
        }
        return true;
    }

    // A connection of its own, the one before (if any) closed.
    bool reconnect() {
        m_socket.reset();
        m_socket = m_script.tls ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
        return connect(*m_socket);
    }

    std::optional<QStringList> call(const QString& method, const QList<std::pair<QString, QString>>& params) {
        const QByteArray head = "POST /qbwc HTTP/1.1\r\nHost: " + m_script.host.toLatin1() +
                                "\r\nContent-Type: text/xml; charset=utf-8\r\nSOAPAction: \"http://developer.intuit.com/" +
                                method.toLatin1() + "\"\r\n";
        const bool expect = m_script.expectContinue && calls.isEmpty();
        if (m_script.newConnectionEachCall && !calls.isEmpty() && !reconnect()) return std::nullopt;
        std::optional<std::pair<int, QByteArray>> reply;
        for (int attempt = 0;; ++attempt) {
            reply = post(*m_socket, head, envelope(method, params), expect, m_script.timeoutMs);
            if (reply || attempt >= m_script.resendDropped ||
                m_socket->state() == QAbstractSocket::ConnectedState || !reconnect())
                break;
            ++resent;
        }
        if (!reply) {
            error = QStringLiteral("no answer to %1: %2").arg(method, m_socket->errorString());
            return std::nullopt;
        }
        Call c;
        c.method = method;
        c.status = reply->first;
        c.result = resultOf(reply->second, c.fault);
        calls << c;
        if (c.fault) {
            error = QStringLiteral("fault on %1: %2").arg(method, c.result.join(QLatin1Char(' ')));
            return std::nullopt;
        }
        return c.result;
    }

    void run() {
        if (!reconnect()) return;
        if (!call(QStringLiteral("serverVersion"), {})) return;
        if (!call(QStringLiteral("clientVersion"), {{QStringLiteral("strVersion"), QStringLiteral("2.3.0.36")}})) return;
        const auto auth = call(QStringLiteral("authenticate"),
                               {{QStringLiteral("strUserName"), m_script.userName},
                                {QStringLiteral("strPassword"), m_script.password}});
        if (!auth || auth->size() < 2) return;
        authStatus = auth->at(1);
        if (!authStatus.isEmpty()) return;  // "nvu", "none", "busy": the Web Connector stops here
        const QString ticket = auth->at(0);

        qb::LocalCompanyFile quickBooks(m_script.companyPath);
        quickBooks.OpenConnection(QStringLiteral("Corvane Brindle"));
        quickBooks.BeginSession();
        int responses = 0;
        const auto close = [&] {
            if (const auto r = call(QStringLiteral("closeConnection"), {{QStringLiteral("ticket"), ticket}}))
                closeMessage = r->value(0);
            m_sessionOver = true;
        };
        for (int round = 0; round < 10000; ++round) {
            const auto rq = call(QStringLiteral("sendRequestXML"),
                                 {{QStringLiteral("ticket"), ticket},
                                  {QStringLiteral("strHCPResponse"), QString()},
                                  {QStringLiteral("strCompanyFileName"), m_script.companyPath},
                                  {QStringLiteral("qbXMLCountry"), QStringLiteral("US")},
                                  {QStringLiteral("qbXMLMajorVers"), m_script.qbXmlMajor},
                                  {QStringLiteral("qbXMLMinorVers"), m_script.qbXmlMinor}});
            if (!rq) return;
            const QString request = rq->value(0);
            if (request.isEmpty()) {
                const auto last = call(QStringLiteral("getLastError"), {{QStringLiteral("ticket"), ticket}});
                if (!last) return;
                // "NoOp": the Web Connector waits, then asks again.
                if (last->value(0) == QLatin1String("NoOp")) continue;
                lastError = last->value(0);
                close();
                return;
            }
            requests << request;
            faults << checkQbXmlRequest(request, "handed out to the Web Connector");
            if (m_script.onRequest) m_script.onRequest(request);
            if (m_script.cutAfterResponses >= 0 && responses >= m_script.cutAfterResponses) {
                close();
                return;
            }
            QString response, hresult, message;
            try {
                response = quickBooks.ProcessRequest(request);
            } catch (const VbError& e) {
                hresult = QStringLiteral("0x80040400");
                message = e.description();
            }
            if (m_script.silentAfterResponses >= 0 && responses >= m_script.silentAfterResponses) return;
            if (m_script.alterResponse)
                if (const std::optional<QString> altered = m_script.alterResponse(responses, response)) response = *altered;
            ++responses;
            const auto percent = call(QStringLiteral("receiveResponseXML"),
                                      {{QStringLiteral("ticket"), ticket},
                                       {QStringLiteral("response"), response},
                                       {QStringLiteral("hresult"), hresult},
                                       {QStringLiteral("message"), message}});
            if (!percent) return;
            const int done = percent->value(0).toInt();
            if (done >= 100 || done < 0) {
                if (done < 0)
                    if (const auto last = call(QStringLiteral("getLastError"), {{QStringLiteral("ticket"), ticket}}))
                        lastError = last->value(0);
                close();
                return;
            }
        }
    }

    Script m_script;
    std::atomic<bool> m_sessionOver{false};
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QTcpSocket> m_socket;  // on the client's thread
};

// Clients from another address (127.0.0.2) that connect to the service,
// send the start of a request and never finish it, and connect again
// whenever they are dropped: every slot stays taken and a newcomer always
// waits. They run on a thread of their own until destroyed.
class ReconnectingSquatters {
public:
    ReconnectingSquatters(quint16 port, int count) : m_port(port) {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(&m_context, [this, count] {
            for (int i = 0; i < count; ++i) open();
        });
    }
    ~ReconnectingSquatters() {
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_stopping = true;
                qDeleteAll(m_context.findChildren<QTcpSocket*>());
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    // How often one was dropped (and came back).
    int drops() const { return m_drops.load(); }

private:
    void open() {
        auto* socket = new QTcpSocket(&m_context);
        socket->bind(QHostAddress(QStringLiteral("127.0.0.2")));
        QObject::connect(socket, &QTcpSocket::connected, socket, [socket] {
            socket->setProperty("served", true);
            socket->write("POST /qbwc HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
        });
        // Once per socket: an error and the disconnection may both come. A
        // service that no longer listens ends the client.
        const auto gone = [this, socket] {
            if (m_stopping || socket->property("gone").toBool()) return;
            socket->setProperty("gone", true);
            socket->deleteLater();
            if (!socket->property("served").toBool()) return;
            ++m_drops;
            open();
        };
        QObject::connect(socket, &QTcpSocket::disconnected, socket, gone);
        QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, gone);
        socket->connectToHost(QHostAddress::LocalHost, m_port);
    }

    quint16 m_port;
    QThread m_thread;
    QObject m_context;
    bool m_stopping = false;  // on the clients' thread
    std::atomic<int> m_drops{0};
};

// The Web Connector link on 127.0.0.1 (plain HTTP), and a scripted Web
// Connector started whenever the program waits and none runs, on the
// script in `next` (answering from the company file at companyPath). A test
// lets each action's Web Connector finish (clientsDone) before the next
// action: its last answers go out only once events run.
class WebConnectorLinkFixture {
public:
    explicit WebConnectorLinkFixture(const QString& companyPath) {
        settings.userName = QStringLiteral("agent");
        settings.passwordHash = qb::PasswordHash::make(QStringLiteral("s3cret"), 1000);
        settings.address = QStringLiteral("127.0.0.1");
        settings.port = freeLoopbackPort();
        next.port = quint16(settings.port);
        next.userName = settings.userName;
        next.password = QStringLiteral("s3cret");
        next.companyPath = companyPath;
        qb::WebConnectorProcessor::Timing t;
        t.holdMs = 50;
        t.connectMs = 15000;
        t.answerMs = 15000;
        qb::WebConnectorProcessor::setTiming(t);
        connection = std::make_shared<qb::QbConnection>(
            [this] { return std::make_unique<qb::WebConnectorProcessor>(settings); }, qb::QbLinkInfo{true, {}});
        m_hook = QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, [this](const QString& text) {
            // The program asks the user for a session of the Web Connector
            // (click Update Selected), or the one before is over: a new one
            // comes. Otherwise the wait is within the session of a Web
            // Connector still running.
            const bool newSession = text.startsWith(QLatin1String("Waiting for the QuickBooks Web Connector"));
            if (!startClients ||
                (!clients.empty() && clients.back()->running() && !clients.back()->sessionOver() && !newSession))
                return;
            // The one before has closed its session (or gone): its thread ends.
            if (!clients.empty()) clients.back()->waitDone(5000);
            clients.push_back(std::make_unique<ScriptedWebConnector>(next));
            clients.back()->start();
        });
    }
    ~WebConnectorLinkFixture() {
        QObject::disconnect(m_hook);
        for (auto& c : clients) c->waitDone();
        qb::WebConnectorProcessor::setTiming({});
    }
    // Every client started so far is done.
    bool clientsDone() {
        bool done = true;
        for (auto& c : clients) done = c->waitDone() && done;
        return done;
    }

    qb::QbLinkSettings settings;
    ScriptedWebConnector::Script next;
    bool startClients = true;
    std::shared_ptr<qb::QbConnection> connection;
    std::vector<std::unique_ptr<ScriptedWebConnector>> clients;

private:
    QMetaObject::Connection m_hook;
};

}  // namespace brindle::test
