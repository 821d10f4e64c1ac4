#pragma once
// The HTTP side of the Web Connector's service: HTTPS through QSslServer, or
// plain HTTP, which the caller allows on a loopback address only. It takes
// SOAP calls posted to the service's path and hands them to the
// WebConnectorService; a held call keeps its connection waiting.
//
// Everything read is untrusted: request heads and bodies have size limits (a
// body over the limit is refused with a SOAP fault before it is read), and
// a body larger than a few KB must carry the session's ticket within its
// first KB (the calls before a ticket are tiny). A body must come with its
// length. The TLS handshake, each whole request and the quiet between
// requests have deadlines of their own (a byte now and then buys nothing).
// The number of connections is capped; when every slot is taken, a
// connection that has not shown the session's ticket makes room for the
// newcomer: the oldest of the address holding the most of them (a call of
// the session, held or not, keeps its connection). A
// large body is read away from the window's thread. A body that is no SOAP
// call is answered with a fault and changes nothing. TLS handshakes that
// fail are told to the service, for the waiting window.
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslConfiguration>

#include <optional>

class QTcpServer;
class QTcpSocket;

namespace brindle::qb {

class WebConnectorService;
struct SoapCall;

class WebConnectorServer : public QObject {
    Q_OBJECT

public:
    struct Limits {
        qint64 maxBody = 32 * 1024 * 1024;  // a body that carries the session's ticket
        qint64 maxBodyWithoutTicket = 8 * 1024;
        int maxHead = 16 * 1024;
        int maxConnections = 8;
        int idleMs = 120000;        // between requests
        int handshakeMs = 10000;    // the TLS handshake
        int requestMs = 30000;      // a request, from its first byte to its last
        int largeRequestMs = 300000;  // a body over maxBodyWithoutTicket, once its ticket is seen
        qint64 readAwayFrom = 64 * 1024;  // bodies larger are read on a worker thread
    };

    // The service's path and the support page's.
    static QString servicePath() { return QStringLiteral("/qbwc"); }
    static QString supportPath() { return QStringLiteral("/support"); }

    explicit WebConnectorServer(WebConnectorService& service, QObject* parent = nullptr);
    ~WebConnectorServer() override;

    void setLimits(const Limits& limits) { m_limits = limits; }
    // Listens; HTTPS when tls holds a certificate and key. False with the
    // reason in error.
    bool listen(const QHostAddress& address, quint16 port, const std::optional<QSslConfiguration>& tls, QString& error);
    void close();
    bool isListening() const;
    quint16 serverPort() const;

    // Open connections, for tests.
    int connectionCount() const { return int(m_connections.size()); }

private:
    struct Connection;
    class Listener;
    void accept(qintptr descriptor);
    void handshakeFailed(Connection* c, const QString& why);
    void startDeadline(Connection* c, int ms);
    void dispatch(Connection* c, SoapCall call, bool keepAlive);
    void readFrom(Connection* c);
    void process(Connection* c);
    void respond(Connection* c, int status, const QByteArray& contentType, const QByteArray& body, bool close);
    void drop(Connection* c);
    bool showsSessionTicket(const Connection* c) const;

    WebConnectorService& m_service;
    Limits m_limits;
    std::optional<QSslConfiguration> m_tls;
    QTcpServer* m_server = nullptr;
    QList<Connection*> m_connections;
    quint64 m_nextCallId = 0;
};

}  // namespace brindle::qb
