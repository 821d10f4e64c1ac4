#pragma once
// The one wait of the program for the QuickBooks Web Connector, announced to
// whatever shows it (the transfer and roll-back windows say so, show how
// long it has waited and offer Cancel). The program waits on the user
// interface thread, letting events run, so the windows stay live.
#include <QObject>
#include <QString>

namespace brindle::qb {

class QbLinkWait : public QObject {
    Q_OBJECT

public:
    static QbLinkWait& instance();

    bool waiting() const { return m_waiting; }
    QString text() const { return m_text; }
    // What the service has to tell meanwhile (wrong passwords, a client
    // turned away, a failed TLS handshake), a line each; "" for nothing.
    QString status() const { return m_status; }
    // How long the present wait lasts at most.
    int limitMs() const { return m_limitMs; }

    // The waiter's side. A wait that goes on from earlier ones of the same
    // action begins at what they waited (`elapsedMs`), its limit counted
    // on the same clock.
    void begin(const QString& text, int limitMs, int elapsedMs = 0);
    void setElapsed(int elapsedMs);
    void setStatus(const QString& status);
    void end();
    bool cancelled() const { return m_cancelled; }

public slots:
    // The user's Cancel: the waiter stops at once.
    void cancel();

signals:
    void started(const QString& text);
    void progress(int elapsedMs, int limitMs);
    void finished();
    void cancelRequested();
    void statusChanged(const QString& status);

private:
    QbLinkWait() = default;
    bool m_waiting = false;
    bool m_cancelled = false;
    QString m_text;
    QString m_status;
    int m_limitMs = 0;
};

}  // namespace brindle::qb
