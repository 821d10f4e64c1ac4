#pragma once
// The entry key of a DataItem in DataCol. One function for the record reader,
// the form store and the entry changer, so that what is stored under a key
// can always be found, and reopened, under the same key.
#include "host/data/Records.h"

#include <QString>

namespace brindle {

// The version text of every form header record and of the first record of a
// transaction file. Compared exactly.
QString VersionLiteral();

// The DataType of a form's header record, as the program writes it.
inline const QString HeaderRecordType = QStringLiteral("formname");

// True for the DataType of a form's header record ("formname" in any case).
bool IsHeaderRecordType(const QString& DataType);

// DataType & DataName & DataIndex, joined with nothing between them; a header
// record is keyed DataType & DataValue (the form's name) & DataIndex instead,
// so two forms sharing a tag keep two header records.
QString EntryKey(const QString& DataType, const QString& DataName, const QString& DataIndex,
                 const QString& DataValue);
QString EntryKey(const DataItem& item);

}  // namespace brindle
