#include "startup/frmBootStrap.h"

#include "platform/core/VbError.h"
#include "startup/WebClient.h"

#include <QUrl>

#include <dlfcn.h>

namespace brindle::startup {

std::unique_ptr<WebClient> LoadWebClient() {
    // Loaded once and kept: its code may be on the stack of a nested wait.
    static void* library = nullptr;
    if (!library) library = ::dlopen("libbrindle_webclient.so", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        raiseVb(vberr::CantCreateObject, QStringLiteral("The web client could not be loaded: %1")
                                             .arg(QString::fromLocal8Bit(::dlerror())));
    using Maker = WebClient* (*)();
    const auto make = reinterpret_cast<Maker>(::dlsym(library, kWebClientMaker));
    if (!make) raiseVb(vberr::CantCreateObject, QStringLiteral("The web client library offers no client."));
    return std::unique_ptr<WebClient>(make());
}

InternetTransfer::InternetTransfer(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("Inet1")); }

InternetTransfer::~InternetTransfer() = default;

QByteArray InternetTransfer::OpenURL(const QString& address, int timeoutMs) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        raiseVb(vberr::InvalidProcedureCall, QStringLiteral("Not a web address: ") + address);
    if (!m_client) m_client = LoadWebClient();
    ++m_running;
    try {
        QByteArray body = m_client->get(address, timeoutMs, kMaxBody);
        --m_running;
        return body;
    } catch (...) {
        --m_running;
        throw;
    }
}

frmBootStrap::frmBootStrap(QWidget* parent) : QWidget(parent), Inet1(new InternetTransfer(this)) {
    setObjectName(QStringLiteral("frmBootStrap"));
    setWindowTitle(QStringLiteral("Form1"));
}

}  // namespace brindle::startup

#include "moc_frmBootStrap.cpp"
