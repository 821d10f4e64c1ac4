#include "platform/quickbooks/WebConnectorService.h"

#include "platform/quickbooks/OffThread.h"
#include "platform/quickbooks/PasswordHash.h"
#include "platform/quickbooks/QbRequestProcessor.h"
#include "platform/quickbooks/QbXml.h"

#include <QRandomGenerator>
#include <QTimer>

namespace brindle::qb {

namespace {

const QString kWcServerVersion = QStringLiteral("Corvane Brindle");
// What the Web Connector shows once the program has nothing more to send.
const QString kWcDone = QStringLiteral("Corvane Brindle has no more requests.");
// How far the exchange is, for a response while more may follow.
constexpr int kWcPercentMore = 50;
constexpr int kWcPercentDone = 100;
constexpr int kWcPercentFailed = -1;

}  // namespace

WebConnectorService::WebConnectorService(Config config, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_holdTimer(new QTimer(this)), m_sessionTimer(new QTimer(this)) {
    m_holdTimer->setSingleShot(true);
    connect(m_holdTimer, &QTimer::timeout, this, [this] { answerHeld(false); });
    m_sessionTimer->setSingleShot(true);
    connect(m_sessionTimer, &QTimer::timeout, this, [this] {
        // A call held for the program, or a request with QuickBooks: the
        // Web Connector is there, only waiting.
        if (!sessionActive()) return;
        if (m_held || m_phase == Phase::HandedOut) return touchSession();
        setStatus(QStringLiteral("session"), QStringLiteral("The Web Connector at %1 stopped calling; its session "
                                                            "was closed at %2.")
                                                 .arg(m_sessionPeer, clock()));
        endSession(QStringLiteral("The QuickBooks Web Connector stopped calling before QuickBooks answered."));
    });
}

WebConnectorService::~WebConnectorService() = default;

QString WebConnectorService::newTicket() {
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
    return QString::fromLatin1(bytes.toHex());
}

int WebConnectorService::guessDelayMs(const Config& config, int wrong) {
    if (wrong < 1) return 0;
    const int doublings = std::min(wrong - 1, 30);
    return int(std::min<qint64>(qint64(config.guessDelayMs) << doublings, config.maxGuessDelayMs));
}

bool WebConnectorService::ticketValid(const QString& ticket) const {
    return !m_ticket.isEmpty() && constantTimeEqual(ticket.toUtf8(), m_ticket.toUtf8());
}

void WebConnectorService::prepare(SoapCall& call) {
    if (call.method != QLatin1String("receiveResponseXML") || call.responseReadable) return;
    const std::optional<XmlElement> doc = parseXml(call.param(QStringLiteral("response")));
    call.responseReadable = doc && doc->name == QLatin1String("QBXML") && doc->child(u"QBXMLMsgsRs");
}

QString WebConnectorService::clock() const { return m_config.now().toString(QStringLiteral("HH:mm")); }

void WebConnectorService::setStatus(const QString& key, const QString& line) {
    if (m_status.value(key) == line) return;
    // The latest news last.
    m_statusKeys.removeOne(key);
    m_statusKeys.append(key);
    // Only the last few addresses are told of, however many there were.
    constexpr int kMaxLines = 6;
    while (m_statusKeys.size() > kMaxLines) m_status.remove(m_statusKeys.takeFirst());
    m_status.insert(key, line);
    emit statusChanged();
}

QString WebConnectorService::statusText() const {
    QStringList lines;
    for (const QString& key : m_statusKeys)
        if (!m_status.value(key).isEmpty()) lines << m_status.value(key);
    return lines.join(QLatin1Char('\n'));
}

void WebConnectorService::noteTlsFailure(const QString& peer, const QString& why) {
    setStatus(QStringLiteral("tls ") + peer,
              QStringLiteral("A secure connection from %1 failed at %2: %3").arg(peer, clock(), why));
}

void WebConnectorService::touchSession() {
    if (sessionActive()) m_sessionTimer->start(m_config.sessionIdleMs);
}

void WebConnectorService::authenticate(const SoapCall& call, quint64 callId, ReplyFn reply) {
    const QString peer = call.peer;
    // One check at a time for an address: whatever else it sends meanwhile
    // is told the service is busy, unchecked, so guessing cannot keep the
    // program hashing (and a right password is never called wrong).
    for (const PendingLogin& p : std::as_const(m_logins))
        if (p.peer == peer)
            return reply(SoapReply{soapStringArrayResponse(call.method, {newTicket(), QStringLiteral("busy")}), false});
    m_logins.insert(callId, PendingLogin{peer, call.param(QStringLiteral("strUserName")), std::move(reply)});

    // After wrong passwords from this address, the next check waits: the
    // wait doubles with each wrong one.
    qint64 waitMs = 0;
    const Guesses guesses = m_guesses.value(peer);
    if (guesses.wrong > 0)
        waitMs = std::max<qint64>(0, guessDelayMs(m_config, guesses.wrong) - guesses.last.msecsTo(m_config.now()));
    const QString password = call.param(QStringLiteral("strPassword"));
    const QString stored = m_config.passwordHash;
    QTimer::singleShot(int(waitMs), this, [this, callId, password, stored] {
        if (!m_logins.contains(callId)) return;  // its connection went
        runOffThread<bool>(
            this, [password, stored] { return PasswordHash::verify(password, stored); },
            [this, callId](bool passwordOk) {
                const auto it = m_logins.find(callId);
                if (it == m_logins.end()) return;
                const QString user = it->user;
                const QString peer = it->peer;
                // Both checks always count, so the answer tells nothing of
                // which failed.
                const bool userOk =
                    !m_config.userName.isEmpty() && constantTimeEqual(user.toUtf8(), m_config.userName.toUtf8());
                finishAuthenticate(callId, peer, userOk && passwordOk);
            });
    });
}

void WebConnectorService::finishAuthenticate(quint64 callId, const QString& peer, bool valid) {
    const PendingLogin login = m_logins.take(callId);
    const QString method = QStringLiteral("authenticate");
    if (!valid) {
        Guesses& g = m_guesses[peer];
        ++g.wrong;
        g.last = m_config.now();
        setStatus(QStringLiteral("guess ") + peer,
                  g.wrong == 1 ? QStringLiteral("1 wrong password from %1").arg(peer)
                               : QStringLiteral("%2 wrong passwords from %1").arg(peer).arg(g.wrong));
        login.reply(SoapReply{soapStringArrayResponse(method, {newTicket(), QStringLiteral("nvu")}), false});
        return;
    }
    QString status;
    if (!m_open || cut()) {
        status = QStringLiteral("none");
    } else if (sessionActive()) {
        status = QStringLiteral("busy");
        setStatus(QStringLiteral("busy ") + peer, QStringLiteral("%1 was told at %2: busy with another client since %3")
                                                      .arg(peer, clock(), m_sessionSince));
    }
    if (!status.isEmpty()) {
        login.reply(SoapReply{soapStringArrayResponse(method, {newTicket(), status}), false});
        return;
    }
    m_ticket = newTicket();
    m_companyFile.clear();
    m_qbXmlVersion = kQbXmlWritten;
    m_lastError.clear();
    m_sessionPeer = peer;
    m_sessionSince = clock();
    setStatus(QStringLiteral("session"),
              QStringLiteral("Serving the Web Connector at %1 since %2.").arg(peer, m_sessionSince));
    touchSession();
    login.reply(SoapReply{soapStringArrayResponse(method, {m_ticket, QString()}), false, m_ticket});
    emit changed();
}

void WebConnectorService::handle(const SoapCall& call, quint64 callId, ReplyFn reply) {
    const QString& method = call.method;
    const auto fault = [&](const QString& text) { reply(SoapReply{soapFault(true, text), true}); };
    const auto text = [&](const QString& value) { reply(SoapReply{soapStringResponse(method, value), false}); };

    if (method == QLatin1String("serverVersion")) return text(kWcServerVersion);
    if (method == QLatin1String("clientVersion")) return text(QString());
    if (method == QLatin1String("authenticate")) return authenticate(call, callId, std::move(reply));

    static const QStringList sessionMethods = {QStringLiteral("sendRequestXML"), QStringLiteral("receiveResponseXML"),
                                               QStringLiteral("connectionError"), QStringLiteral("getLastError"),
                                               QStringLiteral("closeConnection")};
    if (!sessionMethods.contains(method)) return fault(QStringLiteral("Unknown method \"%1\".").arg(method));
    if (!ticketValid(call.param(QStringLiteral("ticket")))) return fault(QStringLiteral("Unknown ticket."));
    // The Web Connector makes one call at a time: a new call of the session
    // means the connection of the call held before is gone, whether or not
    // that was seen yet. The held call is answered with nothing, so that
    // nothing of the exchange goes to it.
    releaseHeld();
    touchSession();
    // Every answer from here on goes to the Web Connector being served.
    reply = [inner = std::move(reply), ticket = m_ticket](const SoapReply& r) {
        SoapReply mine = r;
        mine.ticket = ticket;
        inner(mine);
    };

    if (method == QLatin1String("sendRequestXML")) {
        const QString company = call.param(QStringLiteral("strCompanyFileName"));
        if (!company.isEmpty()) m_companyFile = company;
        m_qbXmlVersion = qbXmlVersionFor(call.param(QStringLiteral("qbXMLMajorVers")),
                                         call.param(QStringLiteral("qbXMLMinorVers")));
        if (m_qbXmlVersion < kQbXmlLowest) {
            // Nothing goes out: the Web Connector shows why and closes.
            // The action is the program's to name: this text reaches the
            // Web Connector too, whatever the program was doing.
            const QString why = QStringLiteral("The company file is open in a QuickBooks that speaks qbXML %1; "
                                               "%2 needs %3 or later (qbXML %4).")
                                    .arg(m_qbXmlVersion.text(), kWcServerVersion, quickBooksReleaseFor(kQbXmlLowest),
                                         kQbXmlLowest.text());
            m_lastError = why;
            m_sessionFailure = why;
            m_sessionFailureNumber = qberr::QuickBooksTooOld;
            text(QString());
            emit changed();
            return;
        }
        if (!m_open) {
            m_lastError = kWcDone;
            text(QString());
        } else {
            hold(callId, method, std::move(reply));
            if (m_phase == Phase::Queued) answerHeld(false);
        }
        emit changed();
        return;
    }
    if (method == QLatin1String("receiveResponseXML")) {
        if (m_phase != Phase::HandedOut && m_gaveUpOnResponse) {
            // QuickBooks' answer to the request the program stopped waiting
            // for: nothing of it is taken (the program asks QuickBooks
            // later). The Web Connector is told the exchange failed, asks
            // why and closes its session.
            m_gaveUpOnResponse = false;
            m_lastError = QStringLiteral("%1 stopped waiting for this response: %2")
                              .arg(kWcServerVersion, m_cutReason);
            reply(SoapReply{soapIntResponse(method, kWcPercentFailed), false});
            emit changed();
            return;
        }
        if (m_phase != Phase::HandedOut) {
            // The same response again, its first call's connection gone
            // before the answer: answered as the first, nothing taken twice.
            if (!m_answered.isEmpty() && call.param(QStringLiteral("response")) == m_answered) {
                hold(callId, method, std::move(reply));
                if (!m_open) answerHeld(true);
                else if (m_phase == Phase::Queued) answerHeld(false);
                return;
            }
            return fault(QStringLiteral("No request is waiting for a response."));
        }
        const QString hresult = call.param(QStringLiteral("hresult"));
        if (!hresult.isEmpty()) {
            m_failure = QStringLiteral("QuickBooks could not process the request: %1 (%2)")
                            .arg(call.param(QStringLiteral("message")), hresult);
            m_phase = Phase::Failed;
        } else {
            SoapCall read = call;
            prepare(read);
            if (!*read.responseReadable) {
                // The request went out: what QuickBooks did with it is not
                // known, and nothing of the text is taken. The Web Connector
                // is told the exchange failed (a negative percentage sends it
                // to getLastError) and the program stops waiting.
                const QString why = QStringLiteral("QuickBooks' response through the Web Connector is not a qbXML "
                                                   "response the program can read; whether QuickBooks applied the "
                                                   "request is not known.");
                m_lastError = why;
                markCut(why);
                reply(SoapReply{soapIntResponse(method, kWcPercentFailed), false});
                emit changed();
                return;
            }
            m_response = call.param(QStringLiteral("response"));
            m_answered = m_response;
            m_phase = Phase::Answered;
        }
        hold(callId, method, std::move(reply));
        if (!m_open) answerHeld(true);
        emit changed();
        return;
    }
    if (method == QLatin1String("connectionError")) {
        const QString why = QStringLiteral("The QuickBooks Web Connector could not open QuickBooks: %1 (%2)")
                                .arg(call.param(QStringLiteral("message")), call.param(QStringLiteral("hresult")));
        m_lastError = why;
        m_sessionFailure = why;
        m_sessionFailureNumber = qberr::NoCompanyFile;
        text(QStringLiteral("done"));
        setStatus(QStringLiteral("session"), QString());
        endSession(why);
        return;
    }
    if (method == QLatin1String("getLastError")) return text(m_lastError);
    // closeConnection
    text(QStringLiteral("OK"));
    setStatus(QStringLiteral("session"), QString());
    endSession(QStringLiteral("The QuickBooks Web Connector closed the exchange before QuickBooks answered."));
}

void WebConnectorService::hold(quint64 id, const QString& method, ReplyFn reply) {
    m_held = Held{id, method, std::move(reply)};
    m_holdTimer->start(m_config.holdMs);
}

void WebConnectorService::answerHeld(bool done) {
    if (!m_held) return;
    m_holdTimer->stop();
    const Held held = std::move(*m_held);
    m_held.reset();
    if (held.method == QLatin1String("sendRequestXML")) {
        if (m_open && m_phase == Phase::Queued) {
            m_phase = Phase::HandedOut;
            m_handedOut = true;
            held.reply(SoapReply{soapStringResponse(held.method, withQbXmlVersion(m_request, m_qbXmlVersion)), false});
            emit changed();
            return;
        }
        // Nothing to send yet: the Web Connector asks for the last error,
        // reads "NoOp", waits and asks again.
        m_lastError = m_open ? QStringLiteral("NoOp") : kWcDone;
        held.reply(SoapReply{soapStringResponse(held.method, QString()), false});
        return;
    }
    held.reply(SoapReply{soapIntResponse(held.method, done ? kWcPercentDone : kWcPercentMore), false});
}

void WebConnectorService::releaseHeld() {
    if (!m_held) return;
    m_holdTimer->stop();
    const Held held = std::move(*m_held);
    m_held.reset();
    held.reply(held.method == QLatin1String("sendRequestXML")
                   ? SoapReply{soapStringResponse(held.method, QString()), false}
                   : SoapReply{soapIntResponse(held.method, kWcPercentMore), false});
}

void WebConnectorService::abandon(quint64 callId) {
    m_logins.remove(callId);
    if (m_held && m_held->id == callId) {
        m_holdTimer->stop();
        m_held.reset();
    }
}

void WebConnectorService::endSession(const QString& reasonIfWaiting) {
    m_ticket.clear();
    m_sessionTimer->stop();
    m_holdTimer->stop();
    m_held.reset();
    if (m_phase == Phase::HandedOut) {
        m_failure = reasonIfWaiting;
        m_phase = Phase::Failed;
        markCut(reasonIfWaiting);
    } else if (m_open && m_handedOut) {
        markCut(reasonIfWaiting);
    }
    emit changed();
}

void WebConnectorService::openExchange() {
    // A session of an earlier exchange that never closed is over.
    m_ticket.clear();
    m_sessionTimer->stop();
    m_holdTimer->stop();
    m_held.reset();
    m_open = true;
    m_companyFile.clear();
    m_qbXmlVersion = kQbXmlWritten;
    m_lastError.clear();
    m_phase = Phase::None;
    m_request.clear();
    m_response.clear();
    m_answered.clear();
    m_failure.clear();
    m_handedOut = false;
    m_gaveUpOnResponse = false;
    m_cutReason.clear();
    m_sessionFailure.clear();
    emit changed();
}

void WebConnectorService::closeExchange() {
    m_open = false;
    if (m_phase == Phase::Queued) withdraw();
    // The session ends at the Web Connector's closeConnection; a held call
    // tells it there is nothing more.
    answerHeld(true);
    m_phase = Phase::None;
    emit changed();
}

void WebConnectorService::submit(const QString& request) {
    m_request = request;
    m_response.clear();
    m_failure.clear();
    m_phase = Phase::Queued;
    if (m_held) answerHeld(false);
    emit changed();
}

void WebConnectorService::withdraw() {
    if (m_phase != Phase::Queued) return;
    m_phase = Phase::None;
    m_request.clear();
}

QString WebConnectorService::takeResponse() {
    m_phase = Phase::None;
    return std::exchange(m_response, QString());
}

QString WebConnectorService::takeFailure() {
    m_phase = Phase::None;
    return std::exchange(m_failure, QString());
}

void WebConnectorService::markCut(const QString& reason) {
    if (m_cutReason.isEmpty()) m_cutReason = reason;
    if (m_phase == Phase::HandedOut) {
        // The Web Connector may still bring QuickBooks' answer.
        m_gaveUpOnResponse = sessionActive();
        m_failure = reason;
        m_phase = Phase::Failed;
    }
}

}  // namespace brindle::qb

#include "moc_WebConnectorService.cpp"
