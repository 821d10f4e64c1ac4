#include "platform/quickbooks/WebConnectorProcessor.h"

#include "platform/core/VbError.h"
#include "platform/quickbooks/QbLinkWait.h"
#include "platform/quickbooks/WebConnectorServer.h"
#include "platform/quickbooks/WebConnectorService.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTimer>

namespace brindle::qb {

namespace {

WebConnectorProcessor::Timing& wcTiming() {
    static WebConnectorProcessor::Timing timing;
    return timing;
}

QString wcMinutes(int ms) {
    const int minutes = (ms + 59999) / 60000;
    return minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes);
}

}  // namespace

void WebConnectorProcessor::setTiming(const Timing& timing) { wcTiming() = timing; }

WebConnectorProcessor::Timing WebConnectorProcessor::timing() { return wcTiming(); }

WebConnectorProcessor::WebConnectorProcessor(QbLinkSettings settings)
    : m_settings(std::move(settings)), m_timing(wcTiming()), m_application(QStringLiteral("Corvane Brindle")) {}

WebConnectorProcessor::~WebConnectorProcessor() { stopService(); }

quint16 WebConnectorProcessor::listeningPort() const {
    return m_server && m_server->isListening() ? m_server->serverPort() : 0;
}

void WebConnectorProcessor::OpenConnection(const QString& applicationName) {
    if (!applicationName.isEmpty()) m_application = applicationName;
}

void WebConnectorProcessor::BeginSession() {
    const QString problem = m_settings.problem();
    if (!problem.isEmpty()) raiseVb(qberr::NoCompanyFile, problem);
}

QString WebConnectorProcessor::waitingText() const {
    return QStringLiteral("Waiting for the QuickBooks Web Connector: on the QuickBooks computer select %1 and "
                          "click Update Selected")
        .arg(m_application);
}

void WebConnectorProcessor::openExchange() const {
    if (m_exchangeOpen) return;
    if (!m_server || !m_server->isListening()) {
        m_server.reset();
        m_service = std::make_unique<WebConnectorService>(
            WebConnectorService::Config{m_settings.userName, m_settings.passwordHash, m_timing.holdMs});
        m_server = std::make_unique<WebConnectorServer>(*m_service);
        std::optional<QSslConfiguration> tls;
        if (m_settings.usesTls()) {
            QString error;
            tls = m_settings.tlsConfiguration(error);
            if (!tls) raiseVb(qberr::NoCompanyFile, error);
        } else if (!m_settings.loopback()) {
            // Plain HTTP never leaves this computer.
            raiseVb(qberr::NoCompanyFile, m_settings.problem());
        }
        QHostAddress bind;
        if (m_settings.listensOnEveryAddress())
            bind = QHostAddress::Any;  // a host name: every address, as the settings page says
        else if (m_settings.address.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            bind = QHostAddress::LocalHost;
        else
            bind.setAddress(m_settings.address);
        QString error;
        if (!m_server->listen(bind, quint16(m_settings.port), tls, error)) {
            m_server.reset();
            raiseVb(qberr::NoCompanyFile, QStringLiteral("The service for the QuickBooks Web Connector cannot listen "
                                                         "at %1, port %2: %3")
                                              .arg(m_settings.address)
                                              .arg(m_settings.port)
                                              .arg(error));
        }
    }
    m_exchangeOpen = true;
    // The action's first exchange starts its clock; one opened after a
    // question of the same action goes on from there.
    if (!m_actionStartMs) m_actionStartMs = nowMs();
    m_waitCancelled = false;
    m_service->openExchange();
}

qint64 WebConnectorProcessor::nowMs() const {
    if (m_timing.clockMs) return m_timing.clockMs();
    static QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return steady.elapsed();
}

void WebConnectorProcessor::stopService() const {
    m_exchangeOpen = false;
    m_server.reset();
    m_service.reset();
}

WebConnectorProcessor::WaitEnd WebConnectorProcessor::waitUntil(const std::function<bool()>& done, int limitMs,
                                                                const QString& text) const {
    if (done()) return WaitEnd::Done;
    QbLinkWait& wait = QbLinkWait::instance();
    QEventLoop loop;
    // Counted from the action's first wait, so that a wait after others of
    // the same action (the next request, the finishing, a request after a
    // question's answer) goes on from them; its limit is its own.
    const qint64 start = nowMs();
    const int before = m_actionStartMs ? int(start - *m_actionStartMs) : 0;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] { wait.setElapsed(before + int(nowMs() - start)); });
    QObject::connect(m_service.get(), &WebConnectorService::changed, &loop, [&] {
        if (done()) loop.quit();
    });
    // The service stops once the Web Connector has closed after the action.
    QObject::connect(m_service.get(), &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(m_service.get(), &WebConnectorService::statusChanged, &loop,
                     [&] { wait.setStatus(m_service->statusText()); });
    QObject::connect(&wait, &QbLinkWait::cancelRequested, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    tick.start(250);
    wait.begin(text.isEmpty() ? waitingText() : text, limitMs, before);
    wait.setStatus(m_service->statusText());
    if (!wait.cancelled() && !done()) loop.exec();
    const bool cancelled = wait.cancelled();
    wait.end();
    if (done()) return WaitEnd::Done;
    return cancelled ? WaitEnd::Cancelled : WaitEnd::TimedOut;
}

QString WebConnectorProcessor::GetCurrentCompanyFileName() const {
    openExchange();
    if (m_service->cut()) raiseVb(qberr::RequestFailed, m_service->cutReason());
    const auto known = [this] {
        return (m_service->sessionActive() && !m_service->companyFileName().isEmpty()) || m_service->sessionFailed();
    };
    const WaitEnd end = waitUntil(known, m_timing.connectMs);
    if (m_service->sessionFailed()) raiseVb(m_service->sessionFailureNumber(), m_service->takeSessionFailure());
    if (end == WaitEnd::Cancelled) {
        m_waitCancelled = true;
        raiseVb(qberr::NoCompanyFile, QStringLiteral("The wait for the QuickBooks Web Connector was cancelled."));
    }
    if (end == WaitEnd::TimedOut)
        raiseVb(qberr::NoCompanyFile,
                QStringLiteral("The QuickBooks Web Connector did not connect within %1.").arg(wcMinutes(m_timing.connectMs)));
    return m_service->companyFileName();
}

QString WebConnectorProcessor::ProcessRequest(const QString& request) {
    openExchange();
    if (m_service->cut()) raiseVb(qberr::RequestFailed, m_service->cutReason());
    using Phase = WebConnectorService::Phase;
    m_service->submit(request);
    // Within a session the Web Connector takes the request at its next
    // call: nothing is for the user to click.
    WaitEnd end = waitUntil([this] { return m_service->phase() != Phase::Queued || m_service->sessionFailed(); },
                            m_timing.connectMs,
                            m_service->sessionActive()
                                ? QStringLiteral("The QuickBooks Web Connector is connected: waiting for it to take "
                                                 "the next request")
                                : QString());
    if (m_service->phase() == Phase::Queued) {
        // Nothing went out: nothing changed.
        m_service->withdraw();
        if (m_service->sessionFailed()) raiseVb(m_service->sessionFailureNumber(), m_service->takeSessionFailure());
        if (end == WaitEnd::Cancelled) m_waitCancelled = true;
        raiseVb(qberr::NoCompanyFile,
                end == WaitEnd::Cancelled
                    ? QStringLiteral("The wait for the QuickBooks Web Connector was cancelled; nothing was sent.")
                    : QStringLiteral("The QuickBooks Web Connector did not take the request within %1; nothing was "
                                     "sent.")
                          .arg(wcMinutes(m_timing.connectMs)));
    }
    end = waitUntil([this] { return m_service->phase() == Phase::Answered || m_service->phase() == Phase::Failed; },
                    m_timing.answerMs,
                    QStringLiteral("QuickBooks is working on the request the Web Connector handed it: waiting for "
                                   "its answer"));
    if (m_service->phase() == Phase::HandedOut) {
        if (end == WaitEnd::Cancelled) m_waitCancelled = true;
        // A question changes nothing in QuickBooks: only a change can have
        // been applied without its answer.
        static const QRegularExpression queryElement(QStringLiteral("<\\w+QueryRq[\\s>]"));
        const bool question = request.contains(queryElement);
        m_service->markCut(end != WaitEnd::Cancelled
                               ? QStringLiteral("QuickBooks gave no answer through the Web Connector within %1.")
                                     .arg(wcMinutes(m_timing.answerMs))
                           : question ? QStringLiteral("Cancelled while QuickBooks was answering a question; nothing "
                                                       "was changed in QuickBooks.")
                                      : QStringLiteral("Cancelled while QuickBooks had a request: whether QuickBooks "
                                                       "applied it is not known."));
    }
    // The request went out: without its response nobody knows whether
    // QuickBooks applied it.
    if (m_service->phase() == Phase::Failed) raiseVb(qberr::NoAnswer, m_service->takeFailure());
    return m_service->takeResponse();
}

void WebConnectorProcessor::EndExchange() {
    if (!m_exchangeOpen) return;
    m_exchangeOpen = false;
    m_service->closeExchange();
    // The Web Connector's call that waited is answered "done"; it closes its
    // session at once. That end is waited for here, so that whatever the
    // program shows next (its result) comes after the Web Connector is done.
    if (m_service->sessionActive())
        waitUntil([this] { return !m_service || !m_service->sessionActive(); }, m_timing.finishMs,
                  QStringLiteral("Finishing the exchange with the QuickBooks Web Connector"));
    // The action is over: nothing listens from here on, also when the Web
    // Connector did not close its session (it went away, QuickBooks still
    // had a request, or the user cancelled the finishing); its next call is
    // refused, and QuickBooks is asked for whatever got no answer at the
    // next posting or roll-back.
    stopService();
}

void WebConnectorProcessor::EndAction() {
    EndExchange();
    m_actionStartMs.reset();
}

void WebConnectorProcessor::EndSession() { stopService(); }

void WebConnectorProcessor::CloseConnection() { stopService(); }

}  // namespace brindle::qb
