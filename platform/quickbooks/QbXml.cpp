/*
 * Converts between qbXML text and a tree of XmlElement, wraps message bodies in request and
 * response documents, and converts amounts between cents and decimal text. parseXml() builds the
 * tree recursively and writeElement() walks it the same way. Both document builders share
 * qbDocument(), whose version instruction withQbXmlVersion() later finds by its exact text and
 * swaps for an older version. Parsing failures come back as an empty optional, while a text that
 * cannot be written raises an error.
 */
#include "platform/quickbooks/QbXml.h"

#include "platform/core/VbError.h"
#include "platform/quickbooks/QbRequestProcessor.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>

namespace brindle::qb {

// A missing attribute and an empty one both give empty text.
QString XmlElement::attribute(QStringView attr) const {
    for (const auto& [key, value] : attributes)
        if (key == attr) return value;
    return {};
}

// Looks at direct children and returns the first match. The pointer leads into this element's own
// list, so it must not be kept across a change to `children`.
const XmlElement* XmlElement::child(QStringView childName) const {
    for (const XmlElement& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

QList<const XmlElement*> XmlElement::childrenNamed(QStringView childName) const {
    QList<const XmlElement*> found;
    for (const XmlElement& c : children)
        if (c.name == childName) found.append(&c);
    return found;
}

// Follows the first child of each name. A missing step gives the same empty text as an empty
// element, and an empty path gives this element's own text.
QString XmlElement::textAt(std::initializer_list<QStringView> path) const {
    const XmlElement* at = this;
    for (QStringView step : path) {
        at = at->child(step);
        if (!at) return {};
    }
    return at->text;
}

namespace {

// Reads the element the reader stands on, its content included. False when
// the element nests deeper than kMaxXmlDepth: no qbXML text comes near it,
// and a hostile text that does must not run the stack out.
bool qbReadElement(QXmlStreamReader& reader, XmlElement& element, int depth) {
    if (depth > kMaxXmlDepth) return false;
    element.name = reader.name().toString();
    for (const QXmlStreamAttribute& a : reader.attributes())
        element.attributes.append({a.name().toString(), a.value().toString()});
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            element.children.append(XmlElement());
            // The nested call consumes the child's end tag, so an EndElement seen by this loop is
            // always this element's own.
            if (!qbReadElement(reader, element.children.last(), depth + 1)) return false;
        } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
            // Text can arrive in several pieces, so it is joined: "<a>x<b/>y</a>" gives "xy".
            // Pieces of pure white space, such as indentation, are dropped.
            element.text += reader.text();
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        }
    }
    // Also reached when the reader stops on malformed input; parseXml() finds that through
    // hasError().
    return true;
}

QString qbDocument(const QString& messages, const std::function<void(QXmlStreamWriter&)>& body) {
    // The declaration names UTF-8, the encoding every text is sent in.
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    // Appends to the string that already holds the declaration, which is why writeStartDocument()
    // is not called.
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.writeProcessingInstruction(QStringLiteral("qbxml"),
                                      QStringLiteral("version=\"%1\"").arg(kQbXmlWritten.text()));
    writer.writeStartElement(QStringLiteral("QBXML"));
    writer.writeStartElement(messages);
    // Requests alone carry this attribute; it has QuickBooks stop at the first message that fails.
    if (messages == QLatin1String("QBXMLMsgsRq"))
        writer.writeAttribute(QStringLiteral("onError"), QStringLiteral("stopOnError"));
    body(writer);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    // Qt leaves out a character XML cannot carry (a control character) and
    // says so; a text is never sent other than it was given.
    if (writer.hasError())
        raiseVb(qberr::BadRequest, QStringLiteral("A text holds a character that qbXML cannot carry"));
    return out;
}

}  // namespace

std::optional<XmlElement> parseXml(const QString& text) {
    QXmlStreamReader reader(text);
    std::optional<XmlElement> root;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (root) return std::nullopt;  // a second root
            root.emplace();
            if (!qbReadElement(reader, *root, 1)) return std::nullopt;
        } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
            return std::nullopt;
        }
    }
    // atEnd() is true after an error too, so leaving the loop does not prove the text was well
    // formed. A partly built tree is discarded here.
    if (reader.hasError()) return std::nullopt;
    return root;
}

// Attributes must come before any content. The text goes out ahead of the children, so mixed
// content does not keep its order: "x<b/>y" becomes "xy<b/>".
void writeElement(QXmlStreamWriter& writer, const XmlElement& element) {
    writer.writeStartElement(element.name);
    for (const auto& [key, value] : element.attributes) writer.writeAttribute(key, value);
    if (!element.text.isEmpty()) writer.writeCharacters(element.text);
    for (const XmlElement& c : element.children) writeElement(writer, c);
    writer.writeEndElement();
}

QString writeXml(const XmlElement& element) {
    QString out;
    QXmlStreamWriter writer(&out);
    writeElement(writer, element);
    return out;
}

QString requestDocument(const std::function<void(QXmlStreamWriter&)>& body) {
    return qbDocument(QStringLiteral("QBXMLMsgsRq"), body);
}

QString responseDocument(const std::function<void(QXmlStreamWriter&)>& body) {
    return qbDocument(QStringLiteral("QBXMLMsgsRs"), body);
}

// Major 13 gives "QuickBooks 2014"; major 1 is raised to 2 and gives "QuickBooks 2003".
QString quickBooksReleaseFor(QbXmlVersion version) {
    // qbXML 2.0 came with QuickBooks 2003, and each major version since with
    // the next year's QuickBooks.
    return QStringLiteral("QuickBooks %1").arg(2001 + std::max(version.major, 2));
}

QbXmlVersion qbXmlVersionFor(const QString& reportedMajor, const QString& reportedMinor) {
    bool majorOk = false, minorOk = false;
    const int major = reportedMajor.trimmed().toInt(&majorOk);
    int minor = reportedMinor.trimmed().toInt(&minorOk);
    // A major version that cannot be read counts as the version the requests are written in, while
    // an unreadable minor one just becomes 0: "13" with "x" is taken as 13.0.
    if (!majorOk || major < 1 || major > 999) return kQbXmlWritten;
    if (!minorOk || minor < 0 || minor > 99) minor = 0;
    // Never newer than what this program writes, however new the QuickBooks is.
    return std::min(QbXmlVersion{major, minor}, kQbXmlWritten);
}

QString withQbXmlVersion(const QString& request, QbXmlVersion version) {
    // Must match what qbDocument() produces character for character. Without a match the request
    // is returned unchanged.
    const QString written = QStringLiteral("<?qbxml version=\"%1\"?>").arg(kQbXmlWritten.text());
    const qsizetype at = request.indexOf(written);
    if (at < 0 || version == kQbXmlWritten) return request;
    QString out = request;
    return out.replace(at, written.size(), QStringLiteral("<?qbxml version=\"%1\"?>").arg(version.text()));
}

std::optional<std::int64_t> parseCents(QStringView text) {
    if (text.isEmpty()) return std::nullopt;
    // Just a leading minus is accepted: a plus sign, a space or a decimal point gives nothing, and
    // so does "-" alone.
    const bool negative = text.front() == QLatin1Char('-');
    const QStringView digits = negative ? text.mid(1) : text;
    if (digits.isEmpty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        magnitude = magnitude * 10 + std::uint64_t(c.unicode() - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
}

QString centsToDecimal(std::int64_t cents) {
    // The magnitude as unsigned, so that the most negative value converts too.
    const std::uint64_t magnitude = cents < 0 ? 0 - std::uint64_t(cents) : std::uint64_t(cents);
    // The sign is added at the end because the whole part can be zero: -5 has magnitude 5, giving
    // "0" and "05", and so "-0.05".
    QString text = QString::number(magnitude / 100) + QLatin1Char('.') +
                   QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('-') + text : text;
}

std::optional<std::int64_t> decimalToCents(QStringView text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QStringView whole = dot < 0 ? text : text.left(dot);
    const QStringView fraction = dot < 0 ? QStringView() : text.mid(dot + 1);
    // A third decimal is refused rather than rounded, so "1.005" gives nothing.
    if (fraction.size() > 2) return std::nullopt;
    for (QChar c : fraction)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    // The sign is taken off first, since a whole part of zero could not carry it: "-0.50" has
    // units 0 and cents 50, and becomes -50.
    const bool negative = whole.startsWith(QLatin1Char('-'));
    if (negative) whole = whole.mid(1);
    // One side of the point may be empty: ".5" is 50 and "5." is 500, but "." and "-" give
    // nothing.
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
    std::optional<std::int64_t> units = whole.isEmpty() ? std::optional<std::int64_t>(0) : parseCents(whole);
    // A second minus would get through parseCents(), so "--5" is refused here.
    if (!units || whole.startsWith(QLatin1Char('-'))) return std::nullopt;
    std::int64_t cents = fraction.isEmpty() ? 0 : fraction.toString().toLongLong();
    // A single decimal stands for tenths: "12.5" gives 12 units and 5, made 50, so 1250.
    if (fraction.size() == 1) cents *= 10;
    // Tested by division before multiplying, so that the next line stays in range:
    // 92233720368547758 units pass with 7 cents but not with 8.
    if (*units > (std::numeric_limits<std::int64_t>::max() - cents) / 100) return std::nullopt;
    const std::int64_t value = *units * 100 + cents;
    return negative ? -value : value;
}

}  // namespace brindle::qb
