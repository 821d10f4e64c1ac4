#include "platform/quickbooks/WebConnectorServer.h"

#include "platform/quickbooks/SoapEnvelope.h"
#include "platform/quickbooks/WebConnectorService.h"

#include <QPointer>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace brindle::qb {

namespace {

const QByteArray kWcXmlType = QByteArrayLiteral("text/xml; charset=utf-8");
const QByteArray kWcHtmlType = QByteArrayLiteral("text/html; charset=utf-8");

QByteArray wcStatusText(int status) {
    switch (status) {
    case 200: return QByteArrayLiteral("OK");
    case 400: return QByteArrayLiteral("Bad Request");
    case 404: return QByteArrayLiteral("Not Found");
    case 405: return QByteArrayLiteral("Method Not Allowed");
    case 411: return QByteArrayLiteral("Length Required");
    case 413: return QByteArrayLiteral("Payload Too Large");
    case 431: return QByteArrayLiteral("Request Header Fields Too Large");
    case 500: return QByteArrayLiteral("Internal Server Error");
    case 501: return QByteArrayLiteral("Not Implemented");
    default: return QByteArrayLiteral("Error");
    }
}

QByteArray wcSupportPage() {
    return QByteArrayLiteral("<!DOCTYPE html><html><head><title>Corvane Brindle</title></head><body>"
                             "<h1>Corvane Brindle</h1><p>This service posts settlement checks and deposits to "
                             "QuickBooks while a posting or roll-back waits in Corvane Brindle. It answers only "
                             "then.</p></body></html>");
}

}  // namespace

struct WebConnectorServer::Connection {
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    QTimer* idle = nullptr;
    bool waiting = false;  // a call is held by the service
    quint64 callId = 0;
    bool continueSent = false;
    bool closing = false;
};

WebConnectorServer::WebConnectorServer(WebConnectorService& service, QObject* parent)
    : QObject(parent), m_service(service) {}

WebConnectorServer::~WebConnectorServer() { close(); }

bool WebConnectorServer::listen(const QHostAddress& address, quint16 port,
                                const std::optional<QSslConfiguration>& tls, QString& error) {
    close();
    if (tls) {
        auto* ssl = new QSslServer(this);
        QSslConfiguration config = *tls;
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        config.setProtocol(QSsl::TlsV1_2OrLater);
        ssl->setSslConfiguration(config);
        ssl->setHandshakeTimeout(10000);
        m_server = ssl;
    } else {
        m_server = new QTcpServer(this);
    }
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &WebConnectorServer::accept);
    if (!m_server->listen(address, port)) {
        error = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    return true;
}

void WebConnectorServer::close() {
    const QList<Connection*> all = m_connections;
    m_connections.clear();
    for (Connection* c : all) {
        if (c->waiting) m_service.abandon(c->callId);
        delete c->idle;
        if (QTcpSocket* s = c->socket) {
            s->disconnect(this);
            // What was written still goes out; then the socket goes.
            s->setParent(nullptr);
            connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
            QTimer::singleShot(5000, s, &QObject::deleteLater);
            s->disconnectFromHost();
        }
        delete c;
    }
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
}

bool WebConnectorServer::isListening() const { return m_server && m_server->isListening(); }

quint16 WebConnectorServer::serverPort() const { return m_server ? m_server->serverPort() : 0; }

void WebConnectorServer::accept() {
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        if (!socket) break;
        if (m_connections.size() >= m_limits.maxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* c = new Connection;
        c->socket = socket;
        c->idle = new QTimer(socket);
        c->idle->setSingleShot(true);
        m_connections.append(c);
        connect(c->idle, &QTimer::timeout, this, [this, c] {
            if (!c->waiting) drop(c);
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, c] { readFrom(c); });
        connect(socket, &QTcpSocket::disconnected, this, [this, c] { drop(c); });
        c->idle->start(m_limits.idleMs);
        if (socket->bytesAvailable() > 0) readFrom(c);
    }
}

void WebConnectorServer::drop(Connection* c) {
    if (!m_connections.removeOne(c)) return;
    if (c->waiting) m_service.abandon(c->callId);
    c->idle->stop();
    if (c->socket) {
        c->socket->disconnect(this);
        c->socket->abort();
        c->socket->deleteLater();
    }
    delete c;
}

void WebConnectorServer::readFrom(Connection* c) {
    if (!c->socket) return;
    c->buffer += c->socket->readAll();
    // A client that keeps sending while its call waits gets no more room
    // than one request.
    if (c->buffer.size() > m_limits.maxHead + m_limits.maxBody + 4) {
        drop(c);
        return;
    }
    c->idle->start(m_limits.idleMs);
    process(c);
}

void WebConnectorServer::respond(Connection* c, int status, const QByteArray& contentType, const QByteArray& body,
                                 bool close) {
    if (!c->socket) return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + wcStatusText(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (close) head += "Connection: close\r\n";
    head += "\r\n";
    c->socket->write(head + body);
    if (close) {
        c->closing = true;
        c->buffer.clear();
        c->socket->disconnectFromHost();
    }
}

void WebConnectorServer::process(Connection* c) {
    while (c->socket && !c->waiting && !c->closing) {
        const qsizetype headEnd = c->buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (c->buffer.size() > m_limits.maxHead) respond(c, 431, kWcXmlType, soapFault(true, QStringLiteral("The request head is too long.")), true);
            return;
        }
        if (headEnd > m_limits.maxHead) {
            respond(c, 431, kWcXmlType, soapFault(true, QStringLiteral("The request head is too long.")), true);
            return;
        }
        const QList<QByteArray> lines = c->buffer.left(headEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
            respond(c, 400, kWcXmlType, soapFault(true, QStringLiteral("Not an HTTP request.")), true);
            return;
        }
        const QByteArray method = requestLine[0];
        const QByteArray path = requestLine[1];
        qint64 length = -1;
        bool chunked = false, expectContinue = false, keepAlive = requestLine[2] == "HTTP/1.1";
        bool badHead = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            if (line.isEmpty()) continue;
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                badHead = true;
                break;
            }
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") {
                bool ok = false;
                const qint64 n = value.toLongLong(&ok);
                if (!ok || n < 0 || (length >= 0 && length != n)) badHead = true;
                length = n;
            } else if (name == "transfer-encoding") {
                chunked = true;
            } else if (name == "expect") {
                expectContinue = value.toLower() == "100-continue";
            } else if (name == "connection") {
                const QByteArray v = value.toLower();
                if (v.contains("close")) keepAlive = false;
                else if (v.contains("keep-alive")) keepAlive = true;
            }
        }
        if (badHead) {
            respond(c, 400, kWcXmlType, soapFault(true, QStringLiteral("The request head is malformed.")), true);
            return;
        }
        if (method == "GET") {
            c->buffer.remove(0, headEnd + 4);
            if (path == supportPath().toLatin1())
                respond(c, 200, kWcHtmlType, wcSupportPage(), !keepAlive);
            else
                respond(c, 404, kWcHtmlType, QByteArrayLiteral("Not found"), !keepAlive);
            continue;
        }
        if (method != "POST") {
            respond(c, 405, kWcXmlType, soapFault(true, QStringLiteral("Only POST is served.")), true);
            return;
        }
        if (chunked) {
            respond(c, 501, kWcXmlType, soapFault(true, QStringLiteral("A body must be sent with its length.")), true);
            return;
        }
        if (length < 0) {
            respond(c, 411, kWcXmlType, soapFault(true, QStringLiteral("A body must be sent with its length.")), true);
            return;
        }
        if (length > m_limits.maxBody) {
            respond(c, 413, kWcXmlType, soapFault(true, QStringLiteral("The request is too large.")), true);
            return;
        }
        if (c->buffer.size() - (headEnd + 4) < length) {
            if (expectContinue && !c->continueSent) {
                c->continueSent = true;
                c->socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            }
            return;
        }
        const QByteArray body = c->buffer.mid(headEnd + 4, length);
        c->buffer.remove(0, headEnd + 4 + length);
        c->continueSent = false;
        if (path != servicePath().toLatin1()) {
            respond(c, 404, kWcXmlType, soapFault(true, QStringLiteral("No service at this path.")), !keepAlive);
            continue;
        }
        const SoapReadResult read = readSoapCall(body);
        if (!read.call) {
            respond(c, 500, kWcXmlType, soapFault(true, QStringLiteral("Malformed SOAP call: ") + read.error), !keepAlive);
            continue;
        }
        c->waiting = true;
        c->callId = ++m_nextCallId;
        QPointer<QTcpSocket> socket = c->socket;
        const quint64 id = c->callId;
        m_service.handle(*read.call, id, [this, c, socket, id, keepAlive](const SoapReply& reply) {
            // The connection may be gone (dropped connections abandon their
            // call, so this is a guard only).
            if (!socket || !m_connections.contains(c) || c->callId != id) return;
            c->waiting = false;
            respond(c, reply.fault ? 500 : 200, kWcXmlType, reply.body, !keepAlive);
            c->idle->start(m_limits.idleMs);
            // A request that came in behind this one.
            QTimer::singleShot(0, this, [this, c] {
                if (m_connections.contains(c)) process(c);
            });
        });
    }
}

}  // namespace brindle::qb

#include "moc_WebConnectorServer.cpp"
