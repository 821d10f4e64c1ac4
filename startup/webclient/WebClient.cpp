// The web client of the update check (WebClient.h) over Qt's network
// access, the only code of the program that needs the network libraries.
#include "startup/WebClient.h"

#include "platform/core/VbError.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace brindle::startup {
namespace {

// Makes Qt's asynchronous request look synchronous: get() runs a local event loop until the reply
// finishes or is aborted, then returns the body or throws.
class QtWebClient final : public WebClient {
public:
    QByteArray get(const QString& address, int timeoutMs, qint64 maxBody) override {
        QNetworkRequest request{QUrl(address, QUrl::StrictMode)};
        // Bypasses any cache, since a stored version file could hide a newer release.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        // Declared before the loop and so destroyed after it; the handlers, tied to the loop, are
        // gone by then.
        std::unique_ptr<QNetworkReply> reply(m_manager.get(request));

        bool timedOut = false;
        bool tooLarge = false;
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A body of exactly maxBody bytes passes. abort() makes the reply emit finished, which
        // ends the loop, and the flag prevents a second abort.
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
            if (received > maxBody && !tooLarge) {
                tooLarge = true;
                reply->abort();
            }
        });
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            reply->abort();
        });
        // A reply that has already finished may never quit the loop, so it is not entered then.
        if (!reply->isFinished()) {
            timer.start(timeoutMs);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        timer.stop();

        // The flags come first because an aborted reply would otherwise be reported as merely
        // cancelled.
        if (timedOut)
            raiseVb(QNetworkReply::TimeoutError,
                    QStringLiteral("The web site did not answer within %1 seconds.").arg(timeoutMs / 1000.0));
        if (tooLarge) raiseVb(QNetworkReply::ProtocolFailure, QStringLiteral("The answer of the web site is too large."));
        // Tested before error(), because Qt also reports a 404 as an error of its own; this way
        // the number raised is 404. Without an HTTP answer the status is invalid and error()
        // decides.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) {
            const int code = status.toInt();
            if (code < 200 || code > 299) {
                const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
                raiseVb(code, reason.isEmpty()
                                  ? QStringLiteral("The web site did not send the version file.")
                                  : QStringLiteral("The web site answered \"%1\" instead of sending the version file.")
                                        .arg(reason));
            }
        }
        if (reply->error() != QNetworkReply::NoError) raiseVb(reply->error(), reply->errorString());
        return reply->readAll();
    }

private:
    QNetworkAccessManager m_manager;
};

}  // namespace
}  // namespace brindle::startup

// C linkage keeps the name unmangled for dlsym. The caller owns the object; LoadWebClient puts it
// into a unique_ptr.
extern "C" Q_DECL_EXPORT brindle::startup::WebClient* brindleMakeWebClient() {
    return new brindle::startup::QtWebClient();
}
