#pragma once
// The HTTP side of the Web Connector's service: HTTPS through QSslServer, or
// plain HTTP, which the caller allows on a loopback address only. It takes
// SOAP calls posted to the service's path and hands them to the
// WebConnectorService; a held call keeps its connection waiting.
//
// Everything read is untrusted: request heads and bodies have size limits (a
// body over the limit is refused with a SOAP fault before it is read), a
// body must come with its length, the number of connections is capped, and
// a connection that sends nothing for a while is closed. A body that is no
// SOAP call is answered with a fault and changes nothing.
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslConfiguration>

#include <optional>

class QTcpServer;
class QTcpSocket;

namespace brindle::qb {

class WebConnectorService;

class WebConnectorServer : public QObject {
    Q_OBJECT

public:
    struct Limits {
        qint64 maxBody = 32 * 1024 * 1024;
        int maxHead = 16 * 1024;
        int maxConnections = 8;
        int idleMs = 120000;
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

private:
    struct Connection;
    void accept();
    void readFrom(Connection* c);
    void process(Connection* c);
    void respond(Connection* c, int status, const QByteArray& contentType, const QByteArray& body, bool close);
    void drop(Connection* c);

    WebConnectorService& m_service;
    Limits m_limits;
    QTcpServer* m_server = nullptr;
    QList<Connection*> m_connections;
    quint64 m_nextCallId = 0;
};

}  // namespace brindle::qb
