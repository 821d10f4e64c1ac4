/*
 * Converts loosely typed values from callers into checked numbers, lengths, codes, colours, flags
 * and tab stops. The numeric converters first unwrap objects through their `Value` property, then
 * take a numeric type directly or match text against one shared pattern. Their results pass
 * through finite, and an empty optional means the value was refused. toCode builds on toNumber,
 * and toColor on toCode, so each adds only its own narrower rule.
 */
#include "platform/printdoc/PrintValues.h"

#include <QMetaType>
#include <QObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace brindle::printdoc {

namespace {

// Anything beyond this is no position on paper; refusing it keeps the
// arithmetic of the layout finite.
constexpr double MaxMagnitude = 1e8;

// Booleans are not listed, so toNumber and toLength refuse them; toFlag handles them by itself.
bool isNumericType(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Also applied after unit conversion: 70000 inches pass as a number but are refused as 100,800,000
// twips.
std::optional<double> finite(double d) {
    if (!std::isfinite(d) || std::fabs(d) > MaxMagnitude) return std::nullopt;
    return d;
}

// For "1.5in" the first group holds 1.5 and the second the unit. "1,5" does not match at all,
// because only a point separates decimals.
const QRegularExpression& measurePattern() {
    // A number in the invariant form, an optional unit. The number is read by
    // hand, never through the user's locale.
    static const QRegularExpression re(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)\\s*([A-Za-z]*)\\s*$"));
    return re;
}

std::optional<double> parseNumberText(const QString& number) {
    bool ok = false;
    // QString::toDouble is locale-independent (always "C").
    const double d = number.toDouble(&ok);
    if (!ok) return std::nullopt;
    return finite(d);
}

QString textOf(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QString) return v.toString();
    if (v.metaType().id() == QMetaType::QByteArray) return QString::fromLatin1(v.toByteArray());
    if (v.metaType().id() == QMetaType::QChar) return QString(v.toChar());
    return {};
}

// Needed beside textOf, which returns an empty string both for empty text and for a value that is
// not text.
bool isText(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

// The `Value` of an object, followed a few levels at most.
QVariant unwrap(const QVariant& v) {
    QVariant cur = v;
    for (int depth = 0; depth < 4; ++depth) {
        QObject* o = variantObject(cur);
        if (!o) return cur;
        cur = o->property("Value");
    }
    // Still not a plain value after four rounds, as with objects that hold each other: the invalid
    // result makes the callers refuse it.
    return {};
}

}  // namespace

// Accepts pointers to any QObject subclass; a null pointer comes back as null, like a value that
// is no object.
QObject* variantObject(const QVariant& v) {
    if (!v.isValid()) return nullptr;
    if (v.metaType().flags().testFlag(QMetaType::PointerToQObject)) return v.value<QObject*>();
    return nullptr;
}

std::optional<double> parseMeasure(const QString& text) {
    const auto m = measurePattern().match(text);
    if (!m.hasMatch()) return std::nullopt;
    const auto n = parseNumberText(m.captured(1));
    if (!n) return std::nullopt;
    const QString unit = m.captured(2).toLower();
    if (unit.isEmpty() || unit == QLatin1String("twip") || unit == QLatin1String("twips")) return n;
    // "0.5in" gives 720. Units other than inches and twips are refused, not read as twips.
    if (unit == QLatin1String("in") || unit == QLatin1String("i")) return finite(*n * 1440.0);
    return std::nullopt;
}

std::optional<double> toNumber(const QVariant& raw) {
    const QVariant v = unwrap(raw);
    if (isNumericType(v)) return finite(v.toDouble());
    if (isText(v)) {
        // Text with a unit is no plain number: "2in" is refused here, while toLength reads it as
        // 2880.
        const auto m = measurePattern().match(textOf(v));
        if (!m.hasMatch() || !m.captured(2).isEmpty()) return std::nullopt;
        return parseNumberText(m.captured(1));
    }
    return std::nullopt;
}

std::optional<double> toLength(const QVariant& raw) {
    const QVariant v = unwrap(raw);
    if (isNumericType(v)) return finite(v.toDouble());
    if (isText(v)) return parseMeasure(textOf(v));
    return std::nullopt;
}

std::optional<int> toCode(const QVariant& v) {
    const auto d = toNumber(v);
    if (!d) return std::nullopt;
    const double r = std::round(*d);
    // Allows for tiny arithmetic error only: 2.9999999999 becomes 3, while 2.5 is refused and not
    // rounded.
    if (std::fabs(r - *d) > 1e-9 || std::fabs(r) > 2147483647.0) return std::nullopt;
    return static_cast<int>(r);
}

std::optional<int> toColor(const QVariant& v) {
    const auto c = toCode(v);
    if (!c || *c < 0 || *c > 0xFFFFFF) return std::nullopt;
    return c;
}

// Missing, blank or unreadable input gives `dflt`; numeric text is true unless it is zero, so "2"
// is true.
bool toFlag(const QVariant& v, bool dflt) {
    if (!v.isValid() || v.isNull()) return dflt;
    if (isText(v)) {
        const QString t = textOf(v).trimmed();
        if (t.isEmpty()) return dflt;
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        const auto n = toNumber(v);
        return n ? *n != 0 : dflt;
    }
    return v.toBool();
}

std::optional<std::vector<double>> parseTabStops(const QVariant& raw) {
    const QVariant v = unwrap(raw);
    std::vector<double> stops;
    if (isNumericType(v)) {
        const auto d = finite(v.toDouble());
        if (!d || *d <= 0) return std::nullopt;
        stops.push_back(*d);
        return stops;
    }
    if (!isText(v)) return std::nullopt;
    static const QRegularExpression sep(QStringLiteral("[\\s,;]+"));
    // White space separates stops, so a unit must touch its number: "1in 720" is two stops, but "1
    // in" fails on the part "in".
    const QStringList parts = textOf(v).split(sep, Qt::SkipEmptyParts);
    if (parts.isEmpty()) return std::nullopt;
    for (const QString& p : parts) {
        const auto d = parseMeasure(p);
        // One bad or non-positive part refuses the whole list, so no partial set of stops is
        // returned.
        if (!d || *d <= 0) return std::nullopt;
        stops.push_back(*d);
    }
    // Callers get the stops in ascending order whatever order they were written in: "1in, 720"
    // becomes 720, 1440.
    std::sort(stops.begin(), stops.end());
    return stops;
}

QString twips(double v) {
    QString s = QString::number(v, 'f', 1);
    // A small negative such as -0.04 is formatted as "-0.0"; dropping the sign gives zero a single
    // spelling.
    if (s == QLatin1String("-0.0")) s = QStringLiteral("0.0");
    return s;
}

}  // namespace brindle::printdoc
