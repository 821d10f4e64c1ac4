#pragma once
// Where postings go, and how the program serves the QuickBooks Web
// Connector: per-user settings under the application title, section
// "QuickBooks". The password is kept only as its salted hash
// (PasswordHash); the local company file's path stays where it always was
// ("Preferences"/"QuickBooksCompanyFile", LocalCompanyFile).
//
// The Web Connector reaches the service at the address and port given here;
// it accepts plain HTTP only for a loopback address, so any other address
// needs a certificate and its private key (PEM files).
#include <QSslConfiguration>
#include <QString>

#include <optional>

namespace brindle::qb {

struct QbLinkSettings {
    enum class Link { LocalFile, WebConnector };

    Link link = Link::LocalFile;
    QString address = QStringLiteral("localhost");
    int port = 8443;
    QString certificateFile;
    QString keyFile;
    QString userName;
    QString passwordHash;
    // Made once, when the first .qwc file is written, and kept: the Web
    // Connector knows the program by them.
    QString ownerId;
    QString fileId;
    // The Web Connector's own schedule; 0 for none.
    int runEveryMinutes = 0;

    // The captions of the two links, as the settings page shows them.
    static QString linkCaption(Link link);

    static QbLinkSettings read(const QString& appTitle);
    // Throws VbError when the store refuses a value.
    void write(const QString& appTitle) const;

    // The address names this computer's loopback interface.
    bool loopback() const;
    // A host name other than "localhost": the service listens on every
    // address of this computer, as the name may resolve to any of them.
    bool listensOnEveryAddress() const;
    // HTTPS unless plain HTTP is allowed and no certificate is given.
    bool usesTls() const;
    // "https://host:port/qbwc" (plain "http" on loopback without a certificate).
    QString serviceUrl() const;
    QString supportUrl() const;
    // What keeps the service from running, or "" when it can: no user name
    // or password, a port out of range, no certificate for an address that
    // is not loopback, a certificate or key that cannot be read.
    QString problem() const;
    // The certificate and key loaded for the server; nothing with the reason
    // when they cannot be read.
    std::optional<QSslConfiguration> tlsConfiguration(QString& error) const;

    // Fills in the two ids when missing (the caller writes them back).
    void ensureIds();
    // The .qwc file for the Web Connector, UTF-8, every text escaped.
    QByteArray qwcFile(const QString& appName) const;
};

}  // namespace brindle::qb
