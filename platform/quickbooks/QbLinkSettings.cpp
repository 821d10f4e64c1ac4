/*
 * Loads and stores the per-user QuickBooks link settings, decides whether the Web Connector's
 * service could run with them, and writes the .qwc file. read() and write() use the same keys,
 * while the URL and TLS answers are worked out from the address and certificate path on each call,
 * with nothing cached. problem() tests the plain fields first and ends in tlsConfiguration(),
 * which loads the PEM files, checks dates and address, and tries the key on a loopback connection.
 * ensureIds() has to run before qwcFile(), so that the file carries both ids.
 */
#include "platform/quickbooks/QbLinkSettings.h"

#include "platform/quickbooks/WebConnectorServer.h"
#include "platform/settings/PerUserSettings.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUuid>
#include <QXmlStreamWriter>

namespace brindle::qb {

namespace {

// Shared by reading and writing. If this name or a key changed, read() would no longer find what
// earlier runs stored and would fall back to the defaults.
const QString kLinkSection = QStringLiteral("QuickBooks");

QString linkRead(const QString& app, const char* key, const QString& def = {}) {
    return GetSetting(app, kLinkSection, QString::fromLatin1(key), def);
}

void linkWrite(const QString& app, const char* key, const QString& value) {
    SaveSetting(app, kLinkSection, QString::fromLatin1(key), value);
}

// Braces and upper-case hex digits, 38 characters in all; both ids have this form.
QString linkGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

// Sets `error` only on failure. A missing, unreadable or oversized file gives the same message,
// with `what` ("certificate" or "key") telling the user which of the two to look at.
std::optional<QByteArray> linkReadPem(const QString& path, QString& error, const QString& what) {
    QFile f(path);
    // A PEM file is small; anything large is not one.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024) {
        error = QStringLiteral("The %1 file \"%2\" cannot be read.").arg(what, path);
        return std::nullopt;
    }
    return f.readAll();
}

// The certificate names the address: an IP address among its alternative
// names' addresses; a host name among its DNS names (a wildcard standing for
// the leftmost label only), or as its common name when it has no DNS names.
bool linkCertificateCovers(const QSslCertificate& cert, const QString& address) {
    const auto names = cert.subjectAlternativeNames();
    const QHostAddress ip(address);
    // An address that parses as an IP is settled here: neither DNS names nor the common name can
    // vouch for it. The tolerant comparison lets an IPv4-mapped IPv6 entry match the plain IPv4
    // address.
    if (!ip.isNull()) {
        for (const QString& entry : names.values(QSsl::IpAddressEntry))
            if (QHostAddress(entry).isEqual(ip, QHostAddress::TolerantConversion)) return true;
        return false;
    }
    const QString host = address.toLower();
    const auto matches = [&](const QString& pattern) {
        const QString p = pattern.toLower();
        if (p == host) return true;
        // The pattern needs two dots, so "*.com" matches nothing but its own literal text.
        if (!p.startsWith(QLatin1String("*.")) || p.count(QLatin1Char('.')) < 2) return false;
        // Everything from the host's first dot must equal the pattern without its star. "*.a.b"
        // leaves ".a.b": "x.a.b" matches, while "y.x.a.b" leaves ".x.a.b" and "a.b" leaves ".b",
        // so both fail.
        const qsizetype dot = host.indexOf(QLatin1Char('.'));
        return dot > 0 && host.mid(dot) == p.mid(1);
    };
    const QStringList dns = names.values(QSsl::DnsEntry);
    for (const QString& d : dns)
        if (matches(d)) return true;
    // Once there are DNS names, the common name has no say, even if it would match.
    if (!dns.isEmpty()) return false;
    for (const QString& cn : cert.subjectInfo(QSslCertificate::CommonName))
        if (matches(cn)) return true;
    return false;
}

// Takes one connection and keeps its descriptor.
class LinkProbeListener : public QTcpServer {
public:
    // Stays -1 until a connection has been taken; linkKeyProblem() tests for that.
    qintptr descriptor = -1;

protected:
    // The base class would wrap the descriptor in a QTcpSocket of its own. Keeping it raw lets the
    // QSslSocket of the probe adopt it instead.
    void incomingConnection(qintptr d) override { descriptor = d; }
};

// Why a server with this certificate and key cannot start a TLS session, or
// "" when it can: a connection over the loopback interface, taken here, is
// set up for TLS as the service sets up each of its own; the TLS library
// refuses a key that is not the certificate's there.
QString linkKeyProblem(const QSslConfiguration& config) {
    LinkProbeListener listener;
    // Nothing to probe with: the service itself will tell.
    if (!listener.listen(QHostAddress::LocalHost, 0)) return {};
    QTcpSocket client;
    // Port 0 above let the system choose a free port, so the number has to be asked for here.
    client.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    // Each wait blocks for up to five seconds. A probe that cannot be set up proves nothing about
    // the key, so it gives "" just as a matching key does.
    if (!client.waitForConnected(5000) || !listener.waitForNewConnection(5000) || listener.descriptor < 0) return {};
    QSslSocket probe;
    if (!probe.setSocketDescriptor(listener.descriptor)) return {};
    QSslConfiguration c = config;
    // The client is a bare TCP socket that never presents a certificate; the question here is
    // about this side's key alone.
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    probe.setSslConfiguration(c);
    QString problem;
    // Connected before encryption starts, because the errors of interest are raised during that
    // call and no event loop runs afterwards. Other socket errors say nothing about the key and
    // are passed over.
    QObject::connect(&probe, &QAbstractSocket::errorOccurred, &probe, [&](QAbstractSocket::SocketError e) {
        // The first error says why; what follows only says it failed.
        if (problem.isEmpty() && (e == QAbstractSocket::SslInternalError || e == QAbstractSocket::SslInvalidUserDataError))
            problem = probe.errorString();
    });
    probe.startServerEncryption();
    probe.abort();
    client.abort();
    return problem;
}

}  // namespace

QString QbLinkSettings::linkCaption(Link link) {
    return link == Link::WebConnector ? QStringLiteral("QuickBooks (Web Connector)")
                                      : QStringLiteral("Company file on this computer");
}

QbLinkSettings QbLinkSettings::read(const QString& app) {
    QbLinkSettings s;
    // Anything but the exact text "WebConnector", a missing value included, means the local file.
    s.link = linkRead(app, "Link") == QLatin1String("WebConnector") ? Link::WebConnector : Link::LocalFile;
    s.address = linkRead(app, "WebConnectorAddress", s.address).trimmed();
    bool ok = false;
    const int port = linkRead(app, "WebConnectorPort").toInt(&ok);
    // Text that is not a number leaves the default 8443 in place. A number out of range, such as
    // 70000, is kept so that problem() can name it to the user.
    if (ok) s.port = port;
    s.certificateFile = linkRead(app, "WebConnectorCertificate");
    s.keyFile = linkRead(app, "WebConnectorKey");
    s.userName = linkRead(app, "WebConnectorUserName");
    s.passwordHash = linkRead(app, "WebConnectorPasswordHash");
    s.ownerId = linkRead(app, "WebConnectorOwnerID");
    s.fileId = linkRead(app, "WebConnectorFileID");
    const int minutes = linkRead(app, "WebConnectorRunEveryMinutes").toInt(&ok);
    // Missing, unreadable, zero and negative values all become 0, no schedule.
    s.runEveryMinutes = ok && minutes > 0 ? minutes : 0;
    return s;
}

// Keys and spellings must stay in step with read(). The values go out one at a time, so a throw
// skips those that come after it.
void QbLinkSettings::write(const QString& app) const {
    linkWrite(app, "Link", link == Link::WebConnector ? QStringLiteral("WebConnector") : QStringLiteral("LocalFile"));
    linkWrite(app, "WebConnectorAddress", address);
    linkWrite(app, "WebConnectorPort", QString::number(port));
    linkWrite(app, "WebConnectorCertificate", certificateFile);
    linkWrite(app, "WebConnectorKey", keyFile);
    linkWrite(app, "WebConnectorUserName", userName);
    linkWrite(app, "WebConnectorPasswordHash", passwordHash);
    linkWrite(app, "WebConnectorOwnerID", ownerId);
    linkWrite(app, "WebConnectorFileID", fileId);
    // No schedule is stored as empty text, which read() fails to parse as a number and so turns
    // back into 0.
    linkWrite(app, "WebConnectorRunEveryMinutes", runEveryMinutes > 0 ? QString::number(runEveryMinutes) : QString());
}

bool QbLinkSettings::loopback() const {
    // QHostAddress parses numeric addresses and resolves no names, so "localhost" has to be
    // compared as text first.
    if (address.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress a(address);
    return !a.isNull() && a.isLoopback();
}

bool QbLinkSettings::listensOnEveryAddress() const { return !loopback() && QHostAddress(address).isNull(); }

// The certificate path alone decides on loopback: a key file without a certificate still means
// plain HTTP.
bool QbLinkSettings::usesTls() const { return !loopback() || !certificateFile.isEmpty(); }

QString QbLinkSettings::serviceUrl() const {
    QString host = address;
    if (QHostAddress(address).protocol() == QAbstractSocket::IPv6Protocol) host = QLatin1Char('[') + address + QLatin1Char(']');
    return (usesTls() ? QStringLiteral("https://") : QStringLiteral("http://")) + host + QLatin1Char(':') +
           QString::number(port) + WebConnectorServer::servicePath();
}

QString QbLinkSettings::supportUrl() const {
    QString url = serviceUrl();
    // Relies on serviceUrl() ending in exactly the service path; appending anything after it there
    // would break this cut.
    url.chop(WebConnectorServer::servicePath().size());
    return url + WebConnectorServer::supportPath();
}

// Reports the first problem found, in this order. With TLS in use, each call reads both files and
// runs the key probe, which can block, so it is not a test to repeat freely on the user interface
// thread.
QString QbLinkSettings::problem() const {
    if (address.isEmpty()) return QStringLiteral("No address is set for the Web Connector's service.");
    if (port < 1 || port > 65535) return QStringLiteral("The port %1 is not a port number.").arg(port);
    if (userName.isEmpty()) return QStringLiteral("No user name is set for the Web Connector.");
    if (passwordHash.isEmpty()) return QStringLiteral("No password is set for the Web Connector.");
    if (!loopback() && (certificateFile.isEmpty() || keyFile.isEmpty()))
        return QStringLiteral("The Web Connector needs HTTPS at %1: set a certificate and its key.").arg(address);
    // On loopback with a certificate but no key file, the test above lets the settings pass and
    // the missing key shows up here as a file that cannot be read.
    if (usesTls()) {
        QString error;
        if (!tlsConfiguration(error)) return error;
    }
    return {};
}

// The checks run from file to content to dates to address to key, so `error` names the most basic
// cause. It is left untouched on success.
std::optional<QSslConfiguration> QbLinkSettings::tlsConfiguration(QString& error) const {
    const std::optional<QByteArray> certPem = linkReadPem(certificateFile, error, QStringLiteral("certificate"));
    if (!certPem) return std::nullopt;
    const std::optional<QByteArray> keyPem = linkReadPem(keyFile, error, QStringLiteral("key"));
    if (!keyPem) return std::nullopt;
    // The order in the file matters: the first certificate must be the server's own, as its dates
    // and names are the ones checked below. Any others are sent along as its chain.
    const QList<QSslCertificate> chain = QSslCertificate::fromData(*certPem, QSsl::Pem);
    if (chain.isEmpty() || chain.first().isNull()) {
        error = QStringLiteral("The certificate file \"%1\" holds no PEM certificate.").arg(certificateFile);
        return std::nullopt;
    }
    QSslKey key(*keyPem, QSsl::Rsa, QSsl::Pem);
    // QSslKey has to be told the algorithm and is null when the data does not fit it, so RSA is
    // tried first and then EC. An encrypted key is null both times, as no passphrase is given.
    if (key.isNull()) key = QSslKey(*keyPem, QSsl::Ec, QSsl::Pem);
    if (key.isNull()) {
        error = QStringLiteral("The key file \"%1\" holds no unencrypted PEM key (RSA or EC).").arg(keyFile);
        return std::nullopt;
    }
    const QSslCertificate& cert = chain.first();
    // Compared in UTC; the messages show the dates in the user's local time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (cert.expiryDate() < now) {
        error = QStringLiteral("The certificate \"%1\" expired on %2: make a new one.")
                    .arg(certificateFile, cert.expiryDate().toLocalTime().toString(QStringLiteral("MM/dd/yyyy")));
        return std::nullopt;
    }
    if (cert.effectiveDate() > now) {
        error = QStringLiteral("The certificate \"%1\" is not valid before %2.")
                    .arg(certificateFile, cert.effectiveDate().toLocalTime().toString(QStringLiteral("MM/dd/yyyy")));
        return std::nullopt;
    }
    if (!linkCertificateCovers(cert, address)) {
        error = QStringLiteral("The certificate \"%1\" is not made out to %2, the address the Web Connector calls: "
                               "make one for it.")
                    .arg(certificateFile, address);
        return std::nullopt;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificateChain(chain);
    config.setPrivateKey(key);
    // Comes last because it needs the finished configuration, and a key can parse well and still
    // belong to another certificate.
    const QString keyProblem = linkKeyProblem(config);
    if (!keyProblem.isEmpty()) {
        error = QStringLiteral("The key \"%1\" does not belong to the certificate \"%2\" (%3).")
                    .arg(keyFile, certificateFile, keyProblem);
        return std::nullopt;
    }
    return config;
}

void QbLinkSettings::ensureIds() {
    // An id already present is never replaced, so repeated calls keep the same pair.
    if (ownerId.isEmpty()) ownerId = linkGuid();
    if (fileId.isEmpty()) fileId = linkGuid();
}

// The settings must already hold both ids, or their elements come out empty. The password is not
// part of the file.
QByteArray QbLinkSettings::qwcFile(const QString& appName) const {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("QBWCXML"));
    w.writeTextElement(QStringLiteral("AppName"), appName);
    w.writeTextElement(QStringLiteral("AppID"), QString());
    w.writeTextElement(QStringLiteral("AppURL"), serviceUrl());
    w.writeTextElement(QStringLiteral("AppDescription"),
                       QStringLiteral("Posts the checks and deposits of settlement statements to QuickBooks"));
    w.writeTextElement(QStringLiteral("AppSupport"), supportUrl());
    w.writeTextElement(QStringLiteral("UserName"), userName);
    w.writeTextElement(QStringLiteral("OwnerID"), ownerId);
    w.writeTextElement(QStringLiteral("FileID"), fileId);
    w.writeTextElement(QStringLiteral("QBType"), QStringLiteral("QBFS"));
    // Without a schedule the whole Scheduler element is left out, rather than written with 0.
    if (runEveryMinutes > 0) {
        w.writeStartElement(QStringLiteral("Scheduler"));
        w.writeTextElement(QStringLiteral("RunEveryNMinutes"), QString::number(runEveryMinutes));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

}  // namespace brindle::qb
