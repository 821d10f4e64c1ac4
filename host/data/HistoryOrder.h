#pragma once
// The order of Transaction History's rows. A store moves a form's records
// to the end of the transaction, so rows listed in the records' order of
// the moment moved between two openings, and a click where a form had
// stood opened another. The rows keep the order in which they were first
// listed, kept in the transaction's "filedata"/"HistoryOrder" record (form
// names joined by ","); a form used since comes after them. The record goes
// to the file only where the file's own order of records would list the
// rows otherwise, so a transaction whose forms stand in their first order
// is saved as it was.
#include "platform/core/Collection.h"

#include <QString>
#include <QStringList>

namespace brindle::historyorder {

// The record's DataName (its DataType is "filedata").
inline const QString kRecordName = QStringLiteral("HistoryOrder");

// A record marking a form the history lists: "formname" exactly, and a form
// the user chose (no print window, dialog, "frmK" form, or the
// transaction's own form groups).
bool listsRecord(const QString& dataType, const QString& dataValue);

// The forms the history lists, in the collection's order, each once.
QStringList listedForms(const Collection& dataCol);

// The rows, as form names: the record's forms still listed, in its order,
// then the others in the collection's order. The record (made when
// missing) keeps the result.
QStringList arrangeRows(Collection& dataCol);

// Whether the file needs the record: without it, the rows would come in
// another order than with it.
bool recordNeeded(const Collection& dataCol);

}  // namespace brindle::historyorder
