#include "startup/frmBootStrap.h"

#include "platform/core/VbError.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace brindle::startup {

InternetTransfer::InternetTransfer(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {
    setObjectName(QStringLiteral("Inet1"));
}

InternetTransfer::~InternetTransfer() = default;

QByteArray InternetTransfer::OpenURL(const QString& address, int timeoutMs) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        raiseVb(vberr::InvalidProcedureCall, QStringLiteral("Not a web address: ") + address);

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    std::unique_ptr<QNetworkReply> reply(m_manager->get(request));

    bool timedOut = false;
    bool tooLarge = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > kMaxBody && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });

    ++m_running;
    if (!reply->isFinished()) {
        timer.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    --m_running;
    timer.stop();

    if (timedOut)
        raiseVb(QNetworkReply::TimeoutError,
                QStringLiteral("The web site did not answer within %1 seconds.").arg(timeoutMs / 1000.0));
    if (tooLarge) raiseVb(QNetworkReply::ProtocolFailure, QStringLiteral("The answer of the web site is too large."));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        const int code = status.toInt();
        if (code < 200 || code > 299) {
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            raiseVb(code, (QStringLiteral("HTTP status %1 %2").arg(code).arg(reason)).trimmed());
        }
    }
    if (reply->error() != QNetworkReply::NoError) raiseVb(reply->error(), reply->errorString());
    return reply->readAll();
}

frmBootStrap::frmBootStrap(QWidget* parent) : QWidget(parent), Inet1(new InternetTransfer(this)) {
    setObjectName(QStringLiteral("frmBootStrap"));
    setWindowTitle(QStringLiteral("Form1"));
}

}  // namespace brindle::startup

#include "moc_frmBootStrap.cpp"
