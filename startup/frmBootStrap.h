#pragma once
// The library's hidden window (never shown) and the web client it holds,
// which fetches the version file of the update check.
#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>

namespace brindle::startup {

class WebClient;

// Fetches one address at a time and waits for it in a local event loop
// (user input held back meanwhile), so the caller gets the body or an error
// as if the request were synchronous.
class InternetTransfer : public QObject {
    Q_OBJECT
public:
    // A body larger than this is refused: a version file is a few bytes.
    static constexpr qint64 kMaxBody = 1 << 20;

    explicit InternetTransfer(QObject* parent = nullptr);
    ~InternetTransfer() override;

    // True while a request is being waited for.
    bool StillExecuting() const { return m_running > 0; }

    // GET of an http or https address; the whole body. Throws VbError on
    // anything else: an address that is not a web address (5), no answer
    // within timeoutMs (4, Qt's time-out code), an answer outside the 2xx
    // statuses (the status as number, "HTTP status <n> <reason>"), a
    // transport failure (Qt's network error code and its text), a body
    // over kMaxBody.
    QByteArray OpenURL(const QString& address, int timeoutMs);

private:
    std::unique_ptr<WebClient> m_client;   // loaded with the first request
    int m_running = 0;   // requests being waited for, nested ones included
};

class frmBootStrap : public QWidget {
    Q_OBJECT
public:
    explicit frmBootStrap(QWidget* parent = nullptr);
    InternetTransfer* Inet1;
};

}  // namespace brindle::startup
