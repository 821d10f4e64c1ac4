#include "platform/quickbooks/WebConnectorService.h"

#include "platform/quickbooks/PasswordHash.h"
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

}  // namespace

WebConnectorService::WebConnectorService(Config config, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_holdTimer(new QTimer(this)) {
    m_holdTimer->setSingleShot(true);
    connect(m_holdTimer, &QTimer::timeout, this, [this] { answerHeld(false); });
}

WebConnectorService::~WebConnectorService() = default;

QString WebConnectorService::newTicket() {
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
    return QString::fromLatin1(bytes.toHex());
}

bool WebConnectorService::credentialsValid(const QString& user, const QString& password) const {
    // Both checks always run, so the time taken tells nothing of which failed.
    const bool userOk = !m_config.userName.isEmpty() && constantTimeEqual(user.toUtf8(), m_config.userName.toUtf8());
    const bool passwordOk = PasswordHash::verify(password, m_config.passwordHash);
    return userOk && passwordOk;
}

bool WebConnectorService::ticketValid(const QString& ticket) const {
    return !m_ticket.isEmpty() && constantTimeEqual(ticket.toUtf8(), m_ticket.toUtf8());
}

void WebConnectorService::handle(const SoapCall& call, quint64 callId, ReplyFn reply) {
    const QString& method = call.method;
    const auto fault = [&](const QString& text) { reply(SoapReply{soapFault(true, text), true}); };
    const auto text = [&](const QString& value) { reply(SoapReply{soapStringResponse(method, value), false}); };

    if (method == QLatin1String("serverVersion")) return text(kWcServerVersion);
    if (method == QLatin1String("clientVersion")) return text(QString());
    if (method == QLatin1String("authenticate")) {
        const bool valid = m_failedLogins < kMaxFailedLogins &&
                           credentialsValid(call.param(QStringLiteral("strUserName")),
                                            call.param(QStringLiteral("strPassword")));
        if (!valid) ++m_failedLogins;
        QString status;
        if (!valid)
            status = QStringLiteral("nvu");
        else if (!m_open || cut())
            status = QStringLiteral("none");
        else if (sessionActive())
            status = QStringLiteral("busy");
        if (!status.isEmpty()) {
            // A ticket that opens nothing.
            reply(SoapReply{soapStringArrayResponse(method, {newTicket(), status}), false});
            return;
        }
        m_ticket = newTicket();
        m_companyFile.clear();
        m_lastError.clear();
        reply(SoapReply{soapStringArrayResponse(method, {m_ticket, QString()}), false});
        emit changed();
        return;
    }

    static const QStringList sessionMethods = {QStringLiteral("sendRequestXML"), QStringLiteral("receiveResponseXML"),
                                               QStringLiteral("connectionError"), QStringLiteral("getLastError"),
                                               QStringLiteral("closeConnection")};
    if (!sessionMethods.contains(method)) return fault(QStringLiteral("Unknown method \"%1\".").arg(method));
    if (!ticketValid(call.param(QStringLiteral("ticket")))) return fault(QStringLiteral("Unknown ticket."));
    if (m_held) return fault(QStringLiteral("A call of this session is still waiting for its answer."));

    if (method == QLatin1String("sendRequestXML")) {
        const QString company = call.param(QStringLiteral("strCompanyFileName"));
        if (!company.isEmpty()) m_companyFile = company;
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
        if (m_phase != Phase::HandedOut) return fault(QStringLiteral("No request is waiting for a response."));
        const QString hresult = call.param(QStringLiteral("hresult"));
        if (!hresult.isEmpty()) {
            m_failure = QStringLiteral("QuickBooks could not process the request: %1 (%2)")
                            .arg(call.param(QStringLiteral("message")), hresult);
            m_phase = Phase::Failed;
        } else {
            const QString response = call.param(QStringLiteral("response"));
            const std::optional<XmlElement> doc = parseXml(response);
            if (!doc || doc->name != QLatin1String("QBXML") || !doc->child(u"QBXMLMsgsRs"))
                return fault(QStringLiteral("The response is not a qbXML response."));
            m_response = response;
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
        text(QStringLiteral("done"));
        endSession(why);
        return;
    }
    if (method == QLatin1String("getLastError")) return text(m_lastError);
    // closeConnection
    text(QStringLiteral("OK"));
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
            held.reply(SoapReply{soapStringResponse(held.method, m_request), false});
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

void WebConnectorService::abandon(quint64 callId) {
    if (m_held && m_held->id == callId) {
        m_holdTimer->stop();
        m_held.reset();
    }
}

void WebConnectorService::endSession(const QString& reasonIfWaiting) {
    m_ticket.clear();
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
    m_holdTimer->stop();
    m_held.reset();
    m_open = true;
    m_companyFile.clear();
    m_lastError.clear();
    m_phase = Phase::None;
    m_request.clear();
    m_response.clear();
    m_failure.clear();
    m_handedOut = false;
    m_cutReason.clear();
    m_sessionFailure.clear();
    m_failedLogins = 0;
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
        m_failure = reason;
        m_phase = Phase::Failed;
    }
}

}  // namespace brindle::qb

#include "moc_WebConnectorService.cpp"
