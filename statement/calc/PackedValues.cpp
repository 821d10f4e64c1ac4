/*
 * Reads and writes two nested text forms by scanning for separator characters. Both packed-value
 * functions find value n through the separator positions, whose count tells whether that value is
 * there at all. The two forms use different separators, so a packed text can sit inside a list
 * record without escaping, as long as no value holds a list marker; both writers therefore refuse
 * one with an error.
 */
#include "statement/calc/PackedValues.h"

#include "platform/core/Codec.h"
#include "platform/core/VbError.h"

namespace brindle::ledra {
namespace {

constexpr QChar kPackedValueEnd(cp1252::NestedFieldEnd);       // »
constexpr QChar kAttributeFieldEnd(cp1252::FieldEndYen);       // ¥
constexpr QChar kAttributeRecordEnd(cp1252::RecordEndOE);     // Œ

// Positions of the first `count` separators (fewer when the text has fewer).
QList<qsizetype> packedSeparators(const QString& packed, int count) {
    QList<qsizetype> at;
    qsizetype from = 0;
    while (at.size() < count) {
        const qsizetype i = packed.indexOf(kPackedValueEnd, from);
        if (i < 0) break;
        at.append(i);
        from = i + 1;
    }
    return at;
}

bool holdsListMarker(const QString& text) { return text.contains(kAttributeFieldEnd) || text.contains(kAttributeRecordEnd); }

}  // namespace

QString PackedValue(const QString& packed, int n) {
    if (n < 1) return QString();
    const QList<qsizetype> at = packedSeparators(packed, n);
    if (at.size() < n) return QString();
    // For n = 2 in "5»12»‡" the separators are at 1 and 4, so the value starts at 2 and is 2
    // characters long: "12".
    const qsizetype start = n == 1 ? 0 : at[n - 2] + 1;
    return packed.mid(start, at[n - 1] - start);
}

bool IsPackableValue(const QString& value) { return !value.contains(kPackedValueEnd) && !holdsListMarker(value); }

void SetPackedValue(QString& packed, int n, const QString& value) {
    // Checked before the text is touched, so a refused value leaves the caller's text as it was.
    if (n < 1 || !IsPackableValue(value)) raiseVb(vberr::InvalidProcedureCall);
    const QList<qsizetype> at = packedSeparators(packed, n);
    if (at.size() == n) {
        const qsizetype start = n == 1 ? 0 : at[n - 2] + 1;
        packed = packed.left(start) + value + packed.mid(at[n - 1]);
        return;
    }
    // Separator n is missing: fill in the values up to it before the tail.
    const qsizetype tail = at.isEmpty() ? 0 : at.last() + 1;
    // Value 3 = "9" into "5»‡": one separator is found, the tail starts at 2 and one empty value
    // is missing before it, which gives "5»»9»‡".
    const qsizetype missingBefore = n - 1 - at.size();
    packed = packed.left(tail) + QString(missingBefore, kPackedValueEnd) + value + kPackedValueEnd + packed.mid(tail);
}

QList<FieldAttribute> ReadFieldAttributeList(const QString& text) {
    QList<FieldAttribute> records;
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(kAttributeRecordEnd); end >= 0; end = text.indexOf(kAttributeRecordEnd, start)) {
        const QStringView record = QStringView(text).mid(start, end - start);
        // Moved on before the `continue` below; otherwise a skipped record would be found again
        // and the loop would not end.
        start = end + 1;
        const qsizetype first = record.indexOf(kAttributeFieldEnd);
        const qsizetype second = first < 0 ? -1 : record.indexOf(kAttributeFieldEnd, first + 1);
        if (second < 0) continue;
        // Whatever stands between the second "¥" and the record end is dropped.
        records.append({record.left(first).toString(), record.mid(first + 1, second - first - 1).toString()});
    }
    return records;
}

QString FieldAttributeListText(const QList<FieldAttribute>& records) {
    QString text;
    for (const FieldAttribute& r : records) {
        if (holdsListMarker(r.FieldName) || holdsListMarker(r.Value)) raiseVb(vberr::InvalidProcedureCall);
        text += r.FieldName + kAttributeFieldEnd + r.Value + kAttributeFieldEnd + kAttributeRecordEnd;
    }
    return text;
}

}  // namespace brindle::ledra
