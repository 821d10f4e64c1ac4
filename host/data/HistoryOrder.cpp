/*
 * Merges a remembered order of form names with the forms that a collection's header records name
 * now. listedForms reads the current forms and rowsFrom does the merge. arrangeRows writes the
 * merged order back into one record, while recordNeeded repeats the merge without writing, to tell
 * whether that record changes anything.
 */
#include "host/data/HistoryOrder.h"

#include "host/data/FormDataNames.h"
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"

#include <memory>

namespace brindle::historyorder {
namespace {

const QString kHistoryFileData = QStringLiteral("filedata");

QString historyRecordKey() { return EntryKey(kHistoryFileData, kRecordName, QString(), QString()); }

// The rows the record and the listed forms give.
QStringList rowsFrom(const QString& recorded, const QStringList& listed) {
    // Recorded "B,X,A" with A, B, C listed gives B, A, C: X is no longer listed and drops out, and
    // C is new and goes last.
    QStringList rows;
    for (const QString& form : recorded.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (listed.contains(form) && !rows.contains(form)) rows << form;
    for (const QString& form : listed)
        if (!rows.contains(form)) rows << form;
    return rows;
}

}  // namespace

bool listsRecord(const QString& dataType, const QString& dataValue) {
    // The name fragments match anywhere and by case, so "BluePrint" is refused but "Blueprint" is
    // listed.
    if (dataType != HeaderRecordType) return false;
    if (dataValue == formdata::kFileGroupForm) return false;
    for (const char* notAForm : {"Print", "dlg", "frmK"})
        if (dataValue.contains(QLatin1String(notAForm), Qt::CaseSensitive)) return false;
    return true;
}

QStringList listedForms(const Collection& dataCol) {
    QStringList forms;
    for (const Collection::Entry& e : dataCol) {
        const auto* item = e.item.peek<DataItem>();
        if (item && listsRecord(item->DataType, item->DataValue) && !forms.contains(item->DataValue))
            forms << item->DataValue;
    }
    return forms;
}

QStringList arrangeRows(Collection& dataCol) {
    const QString key = historyRecordKey();
    const CollItem* found = dataCol.Find(key);
    std::shared_ptr<DataItem> record = found ? found->as<DataItem>() : nullptr;
    const QStringList rows = rowsFrom(record ? record->DataValue : QString(), listedForms(dataCol));
    // With nothing to list, no empty record is added.
    if (!record) {
        // Another kind of item under the key keeps its place.
        if (rows.isEmpty() || found) return rows;
        record = std::make_shared<DataItem>();
        record->DataType = kHistoryFileData;
        record->DataName = kRecordName;
        dataCol.Add(record, key);
    }
    record->DataValue = rows.join(QLatin1Char(','));
    return rows;
}

bool recordNeeded(const Collection& dataCol) {
    const CollItem* found = dataCol.Find(historyRecordKey());
    const DataItem* record = found ? found->peek<DataItem>() : nullptr;
    if (!record) return false;
    const QStringList listed = listedForms(dataCol);
    // The comparison heeds order: record "B,A" against listed A, B is needed, "A,B" is not.
    return rowsFrom(record->DataValue, listed) != listed;
}

}  // namespace brindle::historyorder
