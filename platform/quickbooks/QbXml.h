#pragma once
// qbXML texts, UTF-8, written as version 13.0 and sent as the version the
// company's QuickBooks speaks (qbXmlVersionFor): requests are written and responses read through Qt's
// XML stream classes only, so a name such as "Smith & Sons <LLC>" travels as
// character data and can never open an element. A parsed text is held as a
// small element tree (name, attributes, text, children).
//
// Amounts: the controls speak whole cents ("-10000"); qbXML speaks decimals
// with two places ("-100.00"). Both conversions are exact integer work.
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QXmlStreamWriter;

namespace brindle::qb {

struct XmlElement {
    QString name;
    QList<std::pair<QString, QString>> attributes;
    QString text;  // character data directly inside the element
    QList<XmlElement> children;

    QString attribute(QStringView attr) const;
    // The first child of that name, or nullptr.
    const XmlElement* child(QStringView childName) const;
    QList<const XmlElement*> childrenNamed(QStringView childName) const;
    // The text of a child path such as {"AccountRef", "FullName"}; "" when missing.
    QString textAt(std::initializer_list<QStringView> path) const;
};

// How deep elements may nest in a text read here (the root is level 1).
// qbXML needs about ten levels; anything deeper is refused unread.
constexpr int kMaxXmlDepth = 32;

// Parses a whole XML text into its root element; nothing when the text is
// not well-formed XML with one root, or nests deeper than kMaxXmlDepth.
std::optional<XmlElement> parseXml(const QString& text);
// One element and its content, without an XML declaration.
QString writeXml(const XmlElement& element);
void writeElement(QXmlStreamWriter& writer, const XmlElement& element);

// A whole qbXML request document: the declaration, the qbxml version and
// the message set, with `body` writing the requests inside it. VbError 20601
// when a text holds a character XML cannot carry.
QString requestDocument(const std::function<void(QXmlStreamWriter&)>& body);
// A whole response document around the responses `body` writes.
QString responseDocument(const std::function<void(QXmlStreamWriter&)>& body);

// A qbXML version, major and minor.
struct QbXmlVersion {
    int major = 0;
    int minor = 0;
    auto operator<=>(const QbXmlVersion&) const = default;
    QString text() const { return QStringLiteral("%1.%2").arg(major).arg(minor); }
};
// The version every request is written as: the highest one whose elements
// they use.
constexpr QbXmlVersion kQbXmlWritten{13, 0};
// The lowest version that knows every element the requests use
// (ExternalGUID on a check or deposit came with 8.0).
constexpr QbXmlVersion kQbXmlLowest{8, 0};
// The QuickBooks (Desktop, US) that first spoke that version: "QuickBooks 2009".
QString quickBooksReleaseFor(QbXmlVersion version);
// The version to send a company whose QuickBooks reports `reported` (its
// highest): that one, capped at kQbXmlWritten; kQbXmlWritten when nothing
// usable was reported.
QbXmlVersion qbXmlVersionFor(const QString& reportedMajor, const QString& reportedMinor);
// The request written here as kQbXmlWritten, sent as `version`.
QString withQbXmlVersion(const QString& request, QbXmlVersion version);

// The longest texts QuickBooks takes in the fields the requests carry, in
// characters, as Intuit's qbXML reference gives them; a longer text is
// refused (status 3070), never cut by QuickBooks.
namespace qbmax {
constexpr int AccountName = 31;  // an account's Name
constexpr int EntityName = 41;   // a customer's or vendor's Name
constexpr int AddrLine = 41;     // Addr1 .. Addr5
constexpr int City = 31;
constexpr int State = 21;
constexpr int PostalCode = 13;
constexpr int Memo = 4095;  // a check's or deposit's memo, and each line's
}  // namespace qbmax

// "-10000" -> -10000. Digits with an optional leading minus; nothing else.
std::optional<std::int64_t> parseCents(QStringView text);
// -10000 -> "-100.00", 1 -> "0.01".
QString centsToDecimal(std::int64_t cents);
// "-100.00" -> -10000; "5", "5.5" and ".5" are read as well. More than two
// decimals, a value outside 64 bits or anything else: nothing.
std::optional<std::int64_t> decimalToCents(QStringView text);

}  // namespace brindle::qb
