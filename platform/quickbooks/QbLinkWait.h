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
    // How long the present wait lasts at most, as set.
    int limitMs() const { return m_limitMs; }
    // How long the action had gone on when the present wait began.
    int beganAtMs() const { return m_beganAtMs; }

    // The waiter's side. The time told is the action's: a wait after
    // earlier ones of the same action (and the questions between them)
    // begins at `elapsedMs`, the time since the action's first wait. Its
    // limit is its own, counted from its beginning.
    void begin(const QString& text, int limitMs, int elapsedMs = 0);
    // The action's time so far.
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
    int m_beganAtMs = 0;
};

}  // namespace brindle::qb
