#pragma once
// The SOAP 1.1 envelopes the QuickBooks Web Connector exchanges with the
// program's service (document/literal, namespace http://developer.intuit.com/).
//
// Reading takes untrusted bytes from the network: it accepts only a
// well-formed document of one Envelope holding an optional Header and a Body
// with exactly one call element, whose children are text parameters. A
// document type declaration, processing instructions in the body, nested
// parameter elements, repeated parameters and anything after the root are
// refused, so no entity is ever expanded and nothing outside the call
// reaches the service. Writing escapes every text through Qt's XML writer.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace brindle::qb {

// One call: the method and its parameters by name.
struct SoapCall {
    QString method;
    QHash<QString, QString> params;
    // Not read from the call: the client's address, as the server saw it,
    // and (set by the service's prepare) whether a response it carries is
    // qbXML the program can read.
    QString peer;
    std::optional<bool> responseReadable;

    QString param(const QString& name) const { return params.value(name); }
};

struct SoapReadResult {
    std::optional<SoapCall> call;
    QString error;  // why the bytes are no call, when call is empty
};

// The Web Connector's namespace.
QString webConnectorNamespace();

SoapReadResult readSoapCall(const QByteArray& body);

// "<method>Response" holding "<method>Result" with the text, the texts as
// <string> items, or the number.
QByteArray soapStringResponse(const QString& method, const QString& value);
QByteArray soapStringArrayResponse(const QString& method, const QStringList& values);
QByteArray soapIntResponse(const QString& method, int value);
// A fault: "soap:Client" for a call that is at fault, "soap:Server" else.
QByteArray soapFault(bool clientFault, const QString& text);

}  // namespace brindle::qb
