#pragma once
// What the transfer and roll-back windows show while a request waits for the
// QuickBooks Web Connector: the wait's text, the latest of what the service
// has to tell meanwhile (wrong passwords, a client turned away, a failed TLS
// handshake; all of it in that line's tooltip), how long it has waited of
// the time allowed, and Cancel. Hidden otherwise; a window whose panel is
// switched off (the transfer window while the roll-back window is over it)
// shows nothing.
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace brindle::ledra {

class QbWaitPanel : public QWidget {
    Q_OBJECT

public:
    explicit QbWaitPanel(QWidget* parent = nullptr);

    void setShowsWaits(bool on);

    QLabel* lblWaiting = nullptr;
    QLabel* lblWaitStatus = nullptr;
    // "Waited 0:42 of 5:00": the action's time since its first wait, and
    // the present wait's limit as set; over the bar that fills as that wait
    // goes on.
    QLabel* lblWaited = nullptr;
    QProgressBar* prgWaiting = nullptr;
    QPushButton* cmdCancelWait = nullptr;

signals:
    // The panel appeared or went (the window hides what it covers).
    void shownChanged(bool shown);

private:
    void started(const QString& text);
    void finished();
    bool m_showsWaits = true;
};

// "Waited 0:42 of 5:00": the time the action has waited and the present
// wait's limit as set, in minutes and seconds. A wait that began after the
// action's first (after a question, or while the exchange finishes) says
// its own time beside the action's, "Waited 1:20; this wait 0:03 of 0:15",
// so the count never reads as past its limit.
QString QbWaitedText(int elapsedMs, int thisWaitMs, int limitMs);

// The text a window shows for its link: the local file's name and path, or
// QuickBooks through the Web Connector.
QString QbLinkText(bool webConnector, const QString& localPath);

}  // namespace brindle::ledra
