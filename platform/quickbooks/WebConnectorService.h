#pragma once
// The program's side of the QuickBooks Web Connector's exchange, without
// sockets: the calls of the Web Connector's SOAP interface on one side, the
// qbXML requests of the program on the other.
//
// The Web Connector polls: it authenticates, asks for a request
// (sendRequestXML), hands it to QuickBooks and returns the response
// (receiveResponseXML), until told it is done. The program, on its side,
// opens an exchange for one user action (a posting, a roll-back), submits
// one request at a time and waits for its response; closing the exchange
// ends the Web Connector's session at its next call.
//
// One session at a time: a second Web Connector is answered "busy". A call
// that waits for the program (a request not yet made, the next request after
// a response) is held for a while, then answered so that the Web Connector
// asks again ("NoOp"). After a few wrong passwords in one exchange every
// later attempt is refused unchecked, so that guessing gets nowhere and
// cannot keep the program busy hashing. Calls with a ticket this exchange did not issue,
// methods it does not know and responses it did not ask for are faults that
// change nothing. The password is checked against its salted hash only and
// never kept or written anywhere.
#include "platform/quickbooks/SoapEnvelope.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QTimer;

namespace brindle::qb {

struct SoapReply {
    QByteArray body;
    bool fault = false;
};

class WebConnectorService : public QObject {
    Q_OBJECT

public:
    struct Config {
        QString userName;
        QString passwordHash;  // a PasswordHash text
        int holdMs = 10000;    // how long a call waits for the program before it is answered
    };
    // Wrong passwords an exchange takes before it checks none any more.
    static constexpr int kMaxFailedLogins = 5;
    // Where the program's one request stands.
    enum class Phase { None, Queued, HandedOut, Answered, Failed };

    explicit WebConnectorService(Config config, QObject* parent = nullptr);
    ~WebConnectorService() override;

    // The Web Connector's side: `reply` is called once, at once or later.
    // When the call's connection goes away first, abandon(callId) drops it.
    using ReplyFn = std::function<void(const SoapReply&)>;
    void handle(const SoapCall& call, quint64 callId, ReplyFn reply);
    void abandon(quint64 callId);

    // The program's side.
    void openExchange();
    void closeExchange();
    bool exchangeOpen() const { return m_open; }
    // A Web Connector has authenticated in this exchange and has not closed.
    bool sessionActive() const { return !m_ticket.isEmpty(); }
    // The company file QuickBooks has open, as the Web Connector reported it
    // in this exchange; "" before its first request call.
    QString companyFileName() const { return m_companyFile; }

    Phase phase() const { return m_phase; }
    // Queues the next request (phase None); a Web Connector waiting for one
    // gets it at once.
    void submit(const QString& request);
    // Takes back a request no Web Connector has taken yet.
    void withdraw();
    // The response (phase Answered), or why there is none (Failed); either
    // brings the phase back to None.
    QString takeResponse();
    QString takeFailure();

    // The session ended, or the program gave up on a response, after a
    // request went out: the exchange is cut and takes no further request.
    bool cut() const { return !m_cutReason.isEmpty(); }
    // Why the last session could not reach QuickBooks (connectionError), once.
    QString takeSessionFailure() { return std::exchange(m_sessionFailure, QString()); }
    bool sessionFailed() const { return !m_sessionFailure.isEmpty(); }
    QString cutReason() const { return m_cutReason; }
    void markCut(const QString& reason);

signals:
    // Anything the program waits on has changed.
    void changed();

private:
    struct Held {
        quint64 id = 0;
        QString method;
        ReplyFn reply;
    };
    bool credentialsValid(const QString& user, const QString& password) const;
    bool ticketValid(const QString& ticket) const;
    void hold(quint64 id, const QString& method, ReplyFn reply);
    // Answers the held call: a request call with the queued request or
    // "nothing yet", a response call with how far the exchange is.
    void answerHeld(bool done);
    void endSession(const QString& reasonIfWaiting);
    static QString newTicket();

    Config m_config;
    bool m_open = false;
    QString m_ticket;
    QString m_companyFile;
    QString m_lastError;
    Phase m_phase = Phase::None;
    QString m_request, m_response, m_failure;
    bool m_handedOut = false;  // some request went out in this exchange
    QString m_cutReason;
    QString m_sessionFailure;
    int m_failedLogins = 0;
    std::optional<Held> m_held;
    QTimer* m_holdTimer = nullptr;
};

}  // namespace brindle::qb
