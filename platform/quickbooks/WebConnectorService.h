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
// One session at a time: a second Web Connector is answered "busy", and a
// session that makes no call for a while (longer than the Web Connector's
// own pauses) is over, so a client that authenticates and vanishes shuts
// no one out. A call that waits for the program (a request not yet made,
// the next request after a response) is held for a while, then answered so
// that the Web Connector asks again ("NoOp"); a new call of the session
// takes over from a held one, whose connection is gone (the Web Connector
// calls one at a time), and a response sent again after its connection
// dropped is answered as the first. Password guessing is slowed, never
// locked out: each wrong password from an address makes that address's
// next check wait longer, and an address has one check at a time (another
// login from it meanwhile is told "busy").
// The password's hash is checked on a worker thread, so the window never
// waits for it. Calls with a ticket this exchange did not issue, methods it
// does not know and responses it did not ask for are faults that change
// nothing. The password is checked against its salted hash only and never
// kept or written anywhere.
//
// What happens is told for the waiting window (statusText): wrong passwords
// by address, the client served and since when, clients turned away, TLS
// handshakes that failed.
#include "platform/quickbooks/QbXml.h"
#include "platform/quickbooks/SoapEnvelope.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QTimer;

namespace brindle::qb {

struct SoapReply {
    QByteArray body;
    bool fault = false;
    // The session's ticket when the call carried it or was given it: its
    // connection belongs to the Web Connector being served.
    QString ticket = {};
};

class WebConnectorService : public QObject {
    Q_OBJECT

public:
    struct Config {
        QString userName;
        QString passwordHash;  // a PasswordHash text
        int holdMs = 10000;    // how long a call waits for the program before it is answered
        // A session with no call for this long is over (the Web Connector
        // calls again within seconds, unless QuickBooks has its request).
        int sessionIdleMs = 3 * 60 * 1000;
        // The wait before checking the next password from an address after
        // its first wrong one; it doubles with each further wrong one, up to
        // the maximum.
        int guessDelayMs = 1000;
        int maxGuessDelayMs = 60000;
        // The clock the window's "since 10:42" is read from.
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    };
    // Where the program's one request stands.
    enum class Phase { None, Queued, HandedOut, Answered, Failed };

    // How long the next password check from an address waits after that
    // many wrong ones.
    static int guessDelayMs(const Config& config, int wrong);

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
    // The ticket is the present session's.
    bool ticketValid(const QString& ticket) const;
    // Work a call's text needs that no state of the service does (reading
    // QuickBooks' response), done where the call was read: a large call is
    // read away from the window's thread.
    static void prepare(SoapCall& call);

    // What the waiting window shows of the exchange, a line each, the one
    // that changed last at the end; "" when nothing worth telling has
    // happened.
    QString statusText() const;
    // The server's report of a TLS handshake that failed.
    void noteTlsFailure(const QString& peer, const QString& why);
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
    // The error number that failure raises: qberr::QuickBooksTooOld for a
    // QuickBooks too old for the requests, else qberr::NoCompanyFile.
    int sessionFailureNumber() const { return m_sessionFailureNumber; }
    bool sessionFailed() const { return !m_sessionFailure.isEmpty(); }
    QString cutReason() const { return m_cutReason; }
    void markCut(const QString& reason);

signals:
    // Anything the program waits on has changed.
    void changed();
    // statusText() has changed.
    void statusChanged();

private:
    struct Held {
        quint64 id = 0;
        QString method;
        ReplyFn reply;
    };
    void authenticate(const SoapCall& call, quint64 callId, ReplyFn reply);
    void finishAuthenticate(quint64 callId, const QString& peer, bool valid);
    void hold(quint64 id, const QString& method, ReplyFn reply);
    // Answers the held call with nothing (no request, more to come).
    void releaseHeld();
    // Answers the held call: a request call with the queued request or
    // "nothing yet", a response call with how far the exchange is.
    void answerHeld(bool done);
    void endSession(const QString& reasonIfWaiting);
    void touchSession();
    void setStatus(const QString& key, const QString& line);
    QString clock() const;
    static QString newTicket();

    Config m_config;
    bool m_open = false;
    QString m_ticket;
    QString m_companyFile;
    QbXmlVersion m_qbXmlVersion = kQbXmlWritten;  // what the company's QuickBooks is sent
    QString m_lastError;
    Phase m_phase = Phase::None;
    QString m_request, m_response, m_failure;
    QString m_answered;  // the last response taken in this exchange
    bool m_handedOut = false;  // some request went out in this exchange
    QString m_cutReason;
    // The program gave up on a request QuickBooks had: its late answer is
    // met with a failure, so that the Web Connector closes its session.
    bool m_gaveUpOnResponse = false;
    QString m_sessionFailure;
    int m_sessionFailureNumber = 0;
    std::optional<Held> m_held;
    QTimer* m_holdTimer = nullptr;
    QTimer* m_sessionTimer = nullptr;
    QString m_sessionPeer;
    QString m_sessionSince;
    // Wrong passwords by address, and when the last one came.
    struct Guesses {
        int wrong = 0;
        QDateTime last;
    };
    QHash<QString, Guesses> m_guesses;
    // Password checks under way (waiting or hashing), by call: the reply
    // and the address.
    struct PendingLogin {
        QString peer;
        QString user;
        ReplyFn reply;
    };
    QHash<quint64, PendingLogin> m_logins;
    // The window's lines by what they tell, in the order they last changed.
    QStringList m_statusKeys;
    QHash<QString, QString> m_status;
};

}  // namespace brindle::qb
