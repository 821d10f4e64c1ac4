#pragma once
// The values callers hand to a print document: numbers, numeric texts and
// measures such as "3 in", "1.2i" or "264.825twip" (any letter case, "." as
// the decimal point whatever the locale), and objects that carry a `Value`
// (a print cursor passed where a coordinate is expected).
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace brindle::printdoc {

// The QObject a variant holds, else nullptr.
QObject* variantObject(const QVariant& v);

// A plain number: a numeric variant or a numeric text (no unit).
std::optional<double> toNumber(const QVariant& v);

// A length in twips: a number (twips), a measure with the unit "in", "i",
// "twip" or "twips", or an object whose `Value` is one of these.
std::optional<double> toLength(const QVariant& v);

// A measure text alone (what toLength does with a text).
std::optional<double> parseMeasure(const QString& text);

// A whole-number code (number or numeric text).
std::optional<int> toCode(const QVariant& v);

// A Windows colour number 0..0xFFFFFF (number or numeric text).
std::optional<int> toColor(const QVariant& v);

// A boolean argument; an empty variant gives `dflt`.
bool toFlag(const QVariant& v, bool dflt);

// Tab stops: numbers or measures separated by blanks, commas or semicolons,
// every one above 0. Empty optional when any is not.
std::optional<std::vector<double>> parseTabStops(const QVariant& v);

// A length for display and dumps: twips to 0.1.
QString twips(double v);

}  // namespace brindle::printdoc
