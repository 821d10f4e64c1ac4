/*
 * Turns the bytes of a SOAP request into a method name with text parameters, or into the reason
 * they are refused, and builds the answers and faults sent back. Reading is one forward pass over
 * a stream reader: each step takes the next significant token, checks it against the one accepted
 * shape and returns at the first mismatch, so the order of the steps is the grammar. Writing nests
 * callbacks: an outer helper produces the envelope, an inner one the result wrapper around the
 * caller's content. No state is kept between calls.
 */
#include "platform/quickbooks/SoapEnvelope.h"

#include "platform/quickbooks/QbXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace brindle::qb {

namespace {

// Reading compares this text exactly and writing declares it, so an envelope in another SOAP
// version's namespace is refused.
const QString kSoapEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
constexpr int kSoapMaxParams = 32;

SoapReadResult soapRefuse(const QString& why) { return SoapReadResult{std::nullopt, why}; }

// The next token that matters: comments and whitespace are passed over;
// a document type, an entity reference or a processing instruction is an
// error.
QXmlStreamReader::TokenType soapNext(QXmlStreamReader& r, QString& error) {
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        switch (t) {
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::StartDocument:
            continue;
        case QXmlStreamReader::Characters:
            if (r.isWhitespace()) continue;
            return t;
        case QXmlStreamReader::DTD:
            // A refusal returns Invalid while the reader itself has no error, so callers need both
            // the error text and the reader's state to find the cause.
            error = QStringLiteral("a document type declaration is not accepted");
            return QXmlStreamReader::Invalid;
        case QXmlStreamReader::EntityReference:
            error = QStringLiteral("an entity reference is not accepted");
            return QXmlStreamReader::Invalid;
        case QXmlStreamReader::ProcessingInstruction:
            error = QStringLiteral("a processing instruction is not accepted");
            return QXmlStreamReader::Invalid;
        default:
            return t;
        }
    }
    return r.hasError() ? QXmlStreamReader::Invalid : QXmlStreamReader::EndDocument;
}

// A refusal text wins, then the reader's syntax error, then a general answer. Callers pass their
// own specific text only when neither of the first two exists, so a request cut short reports the
// XML error and not "no SOAP body".
QString soapXmlError(const QXmlStreamReader& r, const QString& error) {
    if (!error.isEmpty()) return error;
    if (r.hasError()) return QStringLiteral("not well-formed XML: ") + r.errorString();
    return QStringLiteral("not a SOAP call");
}

QByteArray soapDocument(const std::function<void(QXmlStreamWriter&)>& body) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"));
    // Declared before Envelope starts, so it lands on that element and covers everything inside.
    // soapFault spells this prefix in its codes; the two must change together.
    w.writeNamespace(kSoapEnvelopeNs, QStringLiteral("soap"));
    w.writeStartElement(kSoapEnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(kSoapEnvelopeNs, QStringLiteral("Body"));
    body(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QByteArray soapResult(const QString& method, const std::function<void(QXmlStreamWriter&)>& result) {
    return soapDocument([&](QXmlStreamWriter& w) {
        // Body's start tag is still open here, so the default namespace is declared on Body and
        // the response elements go out without a prefix.
        w.writeDefaultNamespace(webConnectorNamespace());
        w.writeStartElement(webConnectorNamespace(), method + QStringLiteral("Response"));
        w.writeStartElement(webConnectorNamespace(), method + QStringLiteral("Result"));
        result(w);
        w.writeEndElement();
        w.writeEndElement();
    });
}

}  // namespace

QString webConnectorNamespace() { return QStringLiteral("http://developer.intuit.com/"); }

SoapReadResult readSoapCall(const QByteArray& body) {
    QXmlStreamReader r(body);
    QString error;
    using T = QXmlStreamReader::TokenType;

    T t = soapNext(r, error);
    if (t != T::StartElement || r.namespaceUri() != kSoapEnvelopeNs || r.name() != QLatin1String("Envelope"))
        return soapRefuse(soapXmlError(r, error.isEmpty() && !r.hasError() ? QStringLiteral("no SOAP envelope") : error));

    t = soapNext(r, error);
    if (t == T::StartElement && r.namespaceUri() == kSoapEnvelopeNs && r.name() == QLatin1String("Header")) {
        // Nothing of a header is used; its content must still be well-formed
        // and no deeper than any text the service reads (the envelope is
        // level 1, the header level 2).
        int depth = 2;
        // The Header's start tag is already consumed. An empty header takes depth from 2 to 1 and
        // ends the loop; 30 elements nested inside it reach 32 and pass, one more is refused.
        while (depth > 1) {
            t = soapNext(r, error);
            if (t == T::StartElement) {
                if (++depth > kMaxXmlDepth) return soapRefuse(QStringLiteral("the header nests too deeply"));
            } else if (t == T::EndElement) {
                --depth;
            } else if (t == T::Invalid || t == T::EndDocument) {
                return soapRefuse(soapXmlError(r, error));
            }
        }
        t = soapNext(r, error);
    }
    if (t != T::StartElement || r.namespaceUri() != kSoapEnvelopeNs || r.name() != QLatin1String("Body"))
        return soapRefuse(soapXmlError(r, error.isEmpty() && !r.hasError() ? QStringLiteral("no SOAP body") : error));

    // An empty Body yields its own end tag here and is refused as holding no call.
    t = soapNext(r, error);
    if (t != T::StartElement)
        return soapRefuse(soapXmlError(r, error.isEmpty() && !r.hasError() ? QStringLiteral("the body holds no call") : error));
    if (r.namespaceUri() != webConnectorNamespace())
        return soapRefuse(QStringLiteral("the call is not in the Web Connector's namespace"));
    SoapCall call;
    call.method = r.name().toString();

    // Parameters: elements holding text only.
    for (;;) {
        t = soapNext(r, error);
        if (t == T::EndElement) break;  // the call's end
        if (t != T::StartElement)
            return soapRefuse(soapXmlError(r, error.isEmpty() && !r.hasError() ? QStringLiteral("text outside a parameter") : error));
        const QString name = r.name().toString();
        // Names are compared without their prefix. Without this check the insert below would
        // silently replace the earlier value.
        if (call.params.contains(name)) return soapRefuse(QStringLiteral("the parameter %1 is given twice").arg(name));
        // Tested before the insert, so the 32nd parameter is accepted and the 33rd refused.
        if (call.params.size() >= kSoapMaxParams) return soapRefuse(QStringLiteral("too many parameters"));
        QString value;
        for (;;) {
            // Read directly, because soapNext would drop a value made of spaces. Text may arrive
            // in pieces: "ab", a comment, then "cd" gives "abcd". An element without text is
            // stored as an empty value.
            const T v = r.readNext();
            if (v == T::Characters) {
                value += r.text();
            } else if (v == T::Comment) {
                continue;
            } else if (v == T::EndElement) {
                break;
            } else {
                return soapRefuse(soapXmlError(r, r.hasError() ? QString() : QStringLiteral("the parameter %1 is not plain text").arg(name)));
            }
        }
        call.params.insert(name, value);
    }
    // The body's and the envelope's ends, then nothing.
    t = soapNext(r, error);
    // Names need no check for these two ends: the reader has already matched each end tag to its
    // start, so a second call shows up as a start tag here.
    if (t != T::EndElement) return soapRefuse(soapXmlError(r, error.isEmpty() && !r.hasError() ? QStringLiteral("the body holds more than one call") : error));
    t = soapNext(r, error);
    if (t != T::EndElement) return soapRefuse(soapXmlError(r, error.isEmpty() && !r.hasError() ? QStringLiteral("more after the body") : error));
    t = soapNext(r, error);
    // Reading on to the end of the input also catches malformed content after the envelope.
    if (t != T::EndDocument || r.hasError())
        return soapRefuse(soapXmlError(r, error.isEmpty() && !r.hasError() ? QStringLiteral("more after the envelope") : error));
    return SoapReadResult{std::move(call), {}};
}

QByteArray soapStringResponse(const QString& method, const QString& value) {
    return soapResult(method, [&](QXmlStreamWriter& w) { w.writeCharacters(value); });
}

// An empty list still produces the Result element, with no items in it.
QByteArray soapStringArrayResponse(const QString& method, const QStringList& values) {
    return soapResult(method, [&](QXmlStreamWriter& w) {
        for (const QString& v : values) w.writeTextElement(webConnectorNamespace(), QStringLiteral("string"), v);
    });
}

QByteArray soapIntResponse(const QString& method, int value) {
    return soapResult(method, [&](QXmlStreamWriter& w) { w.writeCharacters(QString::number(value)); });
}

// Built on soapDocument directly: without the default namespace of soapResult, faultcode and
// faultstring stay in no namespace, as SOAP 1.1 expects.
QByteArray soapFault(bool clientFault, const QString& text) {
    return soapDocument([&](QXmlStreamWriter& w) {
        w.writeStartElement(kSoapEnvelopeNs, QStringLiteral("Fault"));
        w.writeTextElement(QStringLiteral("faultcode"), clientFault ? QStringLiteral("soap:Client") : QStringLiteral("soap:Server"));
        w.writeTextElement(QStringLiteral("faultstring"), text);
        w.writeEndElement();
    });
}

}  // namespace brindle::qb
