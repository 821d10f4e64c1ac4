#pragma once
// Two text forms that keep several values in one statement value.
//
// PackedValues: a box property (PayoffInfo, CalculateType) holding a run of
// values, each followed by "»" (187 in code page 1252), then whatever the
// text carried after its last separator, such as the design default's "‡"
// ("»»»»»‡" is five empty values). Separators are found by exact character
// comparison. Value n is the text between separators n-1 and n; a value
// whose separator is missing reads "". A writer keeps everything after the
// last separator it uses.
//
// FieldAttributeList: one packed value per field in one text, each record
// the field name, "¥", the value, "¥" and the record end "Œ" (165 and 140),
// with nothing between records: L504¥100,000.00»12.3456»»»2»03012024»¥Œ
#include <QList>
#include <QString>

namespace brindle::ledra {

// Value n (from 1) of a packed text; "" when the text has fewer than n
// separators.
QString PackedValue(const QString& packed, int n);
// Replaces value n, keeping every other value and the text after the last
// separator. When separator n is missing, it is added (after empty values as
// needed) before that tail: value 6 = "03012024" into "»»»»»‡" gives
// "»»»»»03012024»‡". VbError 5 for n below 1 or a value holding "»", "¥" or
// "Œ", which would corrupt the packed text or the list that carries it.
void SetPackedValue(QString& packed, int n, const QString& value);

// True when the text can be a packed value (it holds no "»", "¥" or "Œ").
bool IsPackableValue(const QString& value);

struct FieldAttribute {
    QString FieldName;
    QString Value;
    friend bool operator==(const FieldAttribute&, const FieldAttribute&) = default;
};

// The records of a list, in order. Text after the last "Œ" is ignored; a
// record without two "¥" is skipped.
QList<FieldAttribute> ReadFieldAttributeList(const QString& text);
// The list's text. VbError 5 for a name or value holding "¥" or "Œ".
QString FieldAttributeListText(const QList<FieldAttribute>& records);

}  // namespace brindle::ledra
