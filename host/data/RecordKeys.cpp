/*
 * Builds the key a record is stored and found under, choosing between two layouts by whether its
 * DataType marks a form header.
 */
#include "host/data/RecordKeys.h"

#include <QStringBuilder>

namespace brindle {

QString VersionLiteral() { return QStringLiteral("2.01 FAR/BAR Corvane Software transaction data format."); }

bool IsHeaderRecordType(const QString& DataType) {
    return DataType.size() == 8 && DataType.compare(QLatin1String("formname"), Qt::CaseInsensitive) == 0;
}

QString EntryKey(const QString& DataType, const QString& DataName, const QString& DataIndex,
                 const QString& DataValue) {
    // With type "formname", value "Deed" and index "1" the key is "formnameDeed1"; DataName takes
    // no part.
    if (IsHeaderRecordType(DataType)) return DataType % DataValue % DataIndex;
    return DataType % DataName % DataIndex;
}

QString EntryKey(const DataItem& item) {
    return EntryKey(item.DataType, item.DataName, item.DataIndex, item.DataValue);
}

}  // namespace brindle
