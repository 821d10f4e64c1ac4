#pragma once
// The request processor of the QuickBooks Web Connector link: QuickBooks
// Desktop on another computer, reached through the Web Connector beside it.
//
// The service runs only while a user action (a posting, a roll-back) waits
// or runs: the first request of the action opens an exchange and starts
// listening, and EndExchange ends it: it waits (a while at most) for the
// Web Connector to close its session, then stops listening. Each request waits on the user interface
// thread (events run, so the window shows the wait and its Cancel) until
// the Web Connector returns QuickBooks' response.
//
// What a wait ends in:
// - cancelled or timed out before the Web Connector took the request:
//   nothing was sent, VbError 20611;
// - the session ended, the program gave up, or QuickBooks failed after the
//   request went out: VbError 20602 (no answer: whether QuickBooks applied
//   the request is not known); the exchange is cut and every later request
//   of the action fails at once (VbError 20600, nothing sent), so that the
//   action ends with what the responses received tell.
// It cannot batch: QuickBooks applies each request at once.
#include "platform/quickbooks/QbLinkSettings.h"
#include "platform/quickbooks/QbRequestProcessor.h"

#include <functional>
#include <memory>
#include <optional>

namespace brindle::qb {

class WebConnectorServer;
class WebConnectorService;

class WebConnectorProcessor final : public QbRequestProcessor {
public:
    struct Timing {
        int connectMs = 5 * 60 * 1000;  // for the Web Connector to take a request
        int answerMs = 5 * 60 * 1000;   // for QuickBooks' response to a request taken
        int holdMs = 10000;             // a Web Connector's call held for the program
        int finishMs = 15000;           // for the Web Connector to close its session once the action is over
        // Now, in milliseconds of a steady clock; empty for the system's
        // (tests set a clock of their own).
        std::function<qint64()> clockMs;
    };
    // The timing of processors made from now on (tests shorten it).
    static void setTiming(const Timing& timing);
    static Timing timing();

    explicit WebConnectorProcessor(QbLinkSettings settings);
    ~WebConnectorProcessor() override;

    // The port the service listens on, 0 when it does not listen.
    quint16 listeningPort() const;

    void OpenConnection(const QString& applicationName) override;
    // Checks the settings (VbError 20611 with what is missing); connects nothing.
    void BeginSession() override;
    // Waits for the Web Connector when none has told it yet.
    QString GetCurrentCompanyFileName() const override;
    QString ProcessRequest(const QString& request) override;
    void EndSession() override;
    void CloseConnection() override;
    void EndExchange() override;
    void EndAction() override;
    bool WaitCancelled() const override { return m_waitCancelled; }
    bool CanBatch() const override { return false; }
    void BeginBatch() override {}
    void CommitBatch() override {}
    void RollbackBatch() override {}

    // The text the window shows while a request waits.
    QString waitingText() const;
    // The service's own, for tests; nothing while it does not run.
    WebConnectorService* service() const { return m_service.get(); }

private:
    void openExchange() const;
    void stopService() const;
    enum class WaitEnd { Done, Cancelled, TimedOut };
    WaitEnd waitUntil(const std::function<bool()>& done, int limitMs, const QString& text = {}) const;

    QbLinkSettings m_settings;
    Timing m_timing;
    QString m_application;
    // The service and its exchange change while the program only asks
    // (the company file's name waits for the Web Connector).
    mutable std::unique_ptr<WebConnectorService> m_service;
    mutable std::unique_ptr<WebConnectorServer> m_server;
    mutable bool m_exchangeOpen = false;
    // When the present action's first exchange opened (the user's click):
    // every wait of the action, also one after a question that ended an
    // exchange, shows the time from there. Cleared when the action ends.
    mutable std::optional<qint64> m_actionStartMs;
    qint64 nowMs() const;
    mutable bool m_waitCancelled = false;
};

}  // namespace brindle::qb
