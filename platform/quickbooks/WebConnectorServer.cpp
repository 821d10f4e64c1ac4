#include "platform/quickbooks/WebConnectorServer.h"

#include "platform/quickbooks/OffThread.h"
#include "platform/quickbooks/SoapEnvelope.h"
#include "platform/quickbooks/WebConnectorService.h"

#include <QHash>
#include <QPointer>
#include <QRegularExpression>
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

// The address a client is told of by: an IPv4 client of a dual-stack
// socket as plain IPv4.
QString wcPeer(const QTcpSocket& socket) {
    const QHostAddress a = socket.peerAddress();
    bool v4 = false;
    const quint32 ip4 = a.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip4).toString() : a.toString();
}

// The ticket a body names within its first bytes, or "".
QString wcTicketIn(const QByteArray& head) {
    static const QRegularExpression ticket(QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?ticket>\\s*([0-9A-Za-z-]{1,80})\\s*</"));
    const QRegularExpressionMatch m = ticket.match(QString::fromLatin1(head));
    return m.hasMatch() ? m.captured(1) : QString();
}

// The socket leaves the server: what was written still goes out, then it
// goes (at the latest after a few seconds), whether or not the server is
// still there.
void letGoAfterWriting(QTcpSocket* s) {
    s->setParent(nullptr);
    QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
    QTimer::singleShot(5000, s, &QObject::deleteLater);
    s->disconnectFromHost();
}

}  // namespace

class WebConnectorServer::Listener : public QTcpServer {
public:
    explicit Listener(WebConnectorServer& server) : QTcpServer(&server), m_server(server) {}

protected:
    // Each connection is taken at once, so that the server's own limits and
    // deadlines hold from its first moment (the TLS handshake included).
    void incomingConnection(qintptr descriptor) override { m_server.accept(descriptor); }

private:
    WebConnectorServer& m_server;
};

struct WebConnectorServer::Connection {
    QPointer<QTcpSocket> socket;
    QString peer;
    QByteArray buffer;
    QTimer* deadline = nullptr;
    bool handshaking = false;
    bool waiting = false;  // a call is read or held by the service
    QString ticket;              // the session ticket its requests showed, or it was given
    bool ticketSeen = false;     // the request being read carries it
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
    m_tls.reset();
    if (tls) {
        QSslConfiguration config = *tls;
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        config.setProtocol(QSsl::TlsV1_2OrLater);
        m_tls = config;
    }
    m_server = new Listener(*this);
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
        delete c->deadline;
        if (QTcpSocket* s = c->socket) {
            s->disconnect(this);
            letGoAfterWriting(s);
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

void WebConnectorServer::startDeadline(Connection* c, int ms) { c->deadline->start(ms); }

void WebConnectorServer::accept(qintptr descriptor) {
    QTcpSocket* socket = m_tls ? new QSslSocket(this) : new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const QString peer = wcPeer(*socket);
    if (m_connections.size() >= m_limits.maxConnections) {
        // A connection that has not shown the session's ticket (with its
        // call, held or answered, or in the request being read) makes room:
        // the oldest of the address that holds the most of them, the
        // newcomer counted. Clients from one address that keep coming back
        // then push out one another, never a login under way from another
        // address. When every connection has shown the ticket, the newcomer
        // is turned away.
        QList<Connection*> withoutTicket;  // oldest first
        QHash<QString, int> held;
        ++held[peer];
        for (Connection* c : std::as_const(m_connections))
            if (!showsSessionTicket(c)) {
                withoutTicket << c;
                ++held[c->peer];
            }
        Connection* out = nullptr;
        for (Connection* c : std::as_const(withoutTicket))
            if (!out || held.value(c->peer) > held.value(out->peer)) out = c;
        if (!out) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        drop(out);
    }
    auto* c = new Connection;
    c->socket = socket;
    c->peer = peer;
    c->deadline = new QTimer(socket);
    c->deadline->setSingleShot(true);
    m_connections.append(c);
    connect(c->deadline, &QTimer::timeout, this, [this, c] {
        if (!c->waiting) drop(c);
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, c] { readFrom(c); });
    connect(socket, &QTcpSocket::disconnected, this, [this, c] { drop(c); });
    if (auto* ssl = qobject_cast<QSslSocket*>(socket)) {
        c->handshaking = true;
        connect(ssl, &QSslSocket::encrypted, this, [this, c] {
            c->handshaking = false;
            startDeadline(c, m_limits.idleMs);
        });
        connect(ssl, &QAbstractSocket::errorOccurred, this, [this, c, ssl](QAbstractSocket::SocketError e) {
            // A client that simply goes away is no failure worth telling.
            if (c->handshaking && e != QAbstractSocket::RemoteHostClosedError) handshakeFailed(c, ssl->errorString());
        });
        ssl->setSslConfiguration(*m_tls);
        startDeadline(c, m_limits.handshakeMs);
        ssl->startServerEncryption();
        return;
    }
    startDeadline(c, m_limits.idleMs);
    if (socket->bytesAvailable() > 0) readFrom(c);
}

bool WebConnectorServer::showsSessionTicket(const Connection* c) const {
    if (m_service.ticketValid(c->ticket)) return true;
    const qsizetype headEnd = c->buffer.indexOf("\r\n\r\n");
    return headEnd >= 0 &&
           m_service.ticketValid(wcTicketIn(c->buffer.mid(headEnd + 4, m_limits.maxBodyWithoutTicket)));
}

void WebConnectorServer::handshakeFailed(Connection* c, const QString& why) {
    m_service.noteTlsFailure(c->peer, why);
    QTimer::singleShot(0, this, [this, c] {
        if (m_connections.contains(c)) drop(c);
    });
}

void WebConnectorServer::drop(Connection* c) {
    if (!m_connections.removeOne(c)) return;
    if (c->waiting) m_service.abandon(c->callId);
    c->deadline->stop();
    if (QTcpSocket* s = c->socket) {
        s->disconnect(this);
        // An answer still going out (the last one of a session that has
        // just closed, whose connection no longer shows a valid ticket)
        // reaches its caller; a connection with nothing owed goes at once.
        if (s->bytesToWrite() > 0) {
            letGoAfterWriting(s);
        } else {
            s->abort();
            s->deleteLater();
        }
    }
    delete c;
}

void WebConnectorServer::readFrom(Connection* c) {
    if (!c->socket) return;
    const bool startsRequest = c->buffer.isEmpty() && !c->waiting;
    c->buffer += c->socket->readAll();
    // A client that keeps sending while its call waits gets no more room
    // than one request.
    if (c->buffer.size() > m_limits.maxHead + m_limits.maxBody + 4) {
        drop(c);
        return;
    }
    // The whole request within its deadline, however the bytes trickle in.
    if (startsRequest && !c->buffer.isEmpty()) startDeadline(c, m_limits.requestMs);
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
        return;
    }
    // Quiet until the next request, or the one already coming in behind.
    startDeadline(c, c->buffer.isEmpty() ? m_limits.idleMs : m_limits.requestMs);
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
        const qint64 received = c->buffer.size() - (headEnd + 4);
        if (length > m_limits.maxBodyWithoutTicket && !c->ticketSeen) {
            // Only the Web Connector being served sends more than a few KB:
            // its ticket comes first, so the first KB tell.
            const qint64 prefix = std::min<qint64>(length, m_limits.maxBodyWithoutTicket);
            if (received >= prefix) {
                const QString ticket = wcTicketIn(c->buffer.mid(headEnd + 4, prefix));
                if (!m_service.ticketValid(ticket)) {
                    respond(c, 413, kWcXmlType, soapFault(true, QStringLiteral("The request is too large.")), true);
                    return;
                }
                c->ticketSeen = true;
                c->ticket = ticket;
                startDeadline(c, m_limits.largeRequestMs);
            }
        }
        if (received < length) {
            if (expectContinue && !c->continueSent) {
                c->continueSent = true;
                c->socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            }
            return;
        }
        const QByteArray body = c->buffer.mid(headEnd + 4, length);
        c->buffer.remove(0, headEnd + 4 + length);
        c->continueSent = false;
        c->ticketSeen = false;
        if (path != servicePath().toLatin1()) {
            respond(c, 404, kWcXmlType, soapFault(true, QStringLiteral("No service at this path.")), !keepAlive);
            continue;
        }
        c->waiting = true;
        c->deadline->stop();
        if (body.size() <= m_limits.readAwayFrom) {
            const SoapReadResult read = readSoapCall(body);
            if (!read.call) {
                c->waiting = false;
                respond(c, 500, kWcXmlType, soapFault(true, QStringLiteral("Malformed SOAP call: ") + read.error),
                        !keepAlive);
                continue;
            }
            dispatch(c, *read.call, keepAlive);
            return;
        }
        // A large body (QuickBooks' answer) is read on a worker thread; the
        // connection waits meanwhile.
        c->callId = ++m_nextCallId;
        const quint64 id = c->callId;
        runOffThread<SoapReadResult>(
            this,
            [body] {
                SoapReadResult read = readSoapCall(body);
                if (read.call) WebConnectorService::prepare(*read.call);
                return read;
            },
            [this, c, id, keepAlive](SoapReadResult read) {
                if (!m_connections.contains(c) || c->callId != id || !c->socket) return;
                if (!read.call) {
                    c->waiting = false;
                    respond(c, 500, kWcXmlType, soapFault(true, QStringLiteral("Malformed SOAP call: ") + read.error),
                            !keepAlive);
                    QTimer::singleShot(0, this, [this, c] {
                        if (m_connections.contains(c)) process(c);
                    });
                    return;
                }
                dispatch(c, std::move(*read.call), keepAlive);
            });
        return;
    }
}

void WebConnectorServer::dispatch(Connection* c, SoapCall call, bool keepAlive) {
    c->waiting = true;
    c->callId = ++m_nextCallId;
    call.peer = c->peer;
    // A call that carries the session's ticket belongs to the Web Connector
    // being served from now on, while it is held too: a newcomer never
    // takes its connection.
    const QString ticket = call.param(QStringLiteral("ticket"));
    if (m_service.ticketValid(ticket)) c->ticket = ticket;
    QPointer<QTcpSocket> socket = c->socket;
    const quint64 id = c->callId;
    m_service.handle(call, id, [this, c, socket, id, keepAlive](const SoapReply& reply) {
        // The connection may be gone (dropped connections abandon their
        // call, so this is a guard only).
        if (!socket || !m_connections.contains(c) || c->callId != id) return;
        c->waiting = false;
        if (!reply.ticket.isEmpty()) c->ticket = reply.ticket;
        respond(c, reply.fault ? 500 : 200, kWcXmlType, reply.body, !keepAlive);
        // A request that came in behind this one.
        QTimer::singleShot(0, this, [this, c] {
            if (m_connections.contains(c)) process(c);
        });
    });
}

}  // namespace brindle::qb

#include "moc_WebConnectorServer.cpp"
