#include "startup/frmBootStrap.h"

#include "platform/core/VbError.h"
#include "startup/WebClient.h"
#include "startup/modMain.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <dlfcn.h>

namespace brindle::startup {

namespace {

constexpr char kWebClientFile[] = "libbrindle_webclient.so";

// The client's library by its full path. A name without a folder would be
// searched along the run path of whoever calls the loader, and that is not
// always this code: a sanitizer's runtime stands between the two and has no
// run path of ours. The client ships beside the start-up library, in the
// program folder; a program with the start-up code built in (the tests,
// outside the program folder) finds it beside the platform library, where
// the client's own dependencies are.
QString webClientPath() {
    const QString beside = modMain::OwnFolder() + QLatin1Char('/') + QLatin1String(kWebClientFile);
    if (QFileInfo::exists(beside)) return beside;
    Dl_info platform{};
    if (::dladdr(reinterpret_cast<const void*>(&raiseVb), &platform) != 0 && platform.dli_fname) {
        const QString path = QFileInfo(QString::fromLocal8Bit(platform.dli_fname)).absolutePath() + QLatin1Char('/') +
                             QLatin1String(kWebClientFile);
        if (QFileInfo::exists(path)) return path;
    }
    return beside;   // missing: the error names where it was looked for
}

}  // namespace

std::unique_ptr<WebClient> LoadWebClient() {
    // Loaded once and kept: its code may be on the stack of a nested wait.
    static void* library = nullptr;
    if (!library) library = ::dlopen(QFile::encodeName(webClientPath()).constData(), RTLD_NOW | RTLD_LOCAL);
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
