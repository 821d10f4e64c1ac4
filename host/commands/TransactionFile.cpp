#include "host/commands/TransactionFile.h"

#include "host/commands/FileIdentity.h"
#include "host/data/HistoryOrder.h"
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QFileInfo>

namespace brindle::txfiles {
namespace {

const QString kFileData = QStringLiteral("filedata");
const QString kMoleFile = QStringLiteral("MoleFile");
const QString kMRtf = QStringLiteral("MRtf");
const QString kStartUpForm = QStringLiteral("StartUpForm");
const QString kVersion = QStringLiteral("Version");

enum class FileDataKind { None, MoleFile, MRtf, StartUpForm, HistoryOrder };

FileDataKind kindOf(const DataItem& item) {
    if (item.DataType != kFileData) return FileDataKind::None;
    if (item.DataName == kMoleFile) return FileDataKind::MoleFile;
    if (item.DataName == kMRtf) return FileDataKind::MRtf;
    if (item.DataName == kStartUpForm) return FileDataKind::StartUpForm;
    if (item.DataName == historyorder::kRecordName) return FileDataKind::HistoryOrder;
    return FileDataKind::None;
}

// The item is stored under the key of the file-wide record `name` (letter
// case aside, as the collection keys it): a second record of that key
// would make the file unreadable. Cheap for the other records.
bool keyedAsFileRecord(const DataItem& item, const QString& name) {
    if (IsHeaderRecordType(item.DataType)) return false;
    if (item.DataType.size() + item.DataName.size() + item.DataIndex.size() != kFileData.size() + name.size())
        return false;
    return EntryKey(item).compare(EntryKey(kFileData, name, QString(), QString()), Qt::CaseInsensitive) == 0;
}

}  // namespace

RecordFileWriter BuildTransactionFile(const Collection& dataCol, const QString& openFile,
                                      const FileDataValues& values,
                                      std::vector<std::shared_ptr<DataItem>>& fileData) {
    const bool untitled = NamesUntitledFile(openFile);
    // Records average well under 128 bytes: one buffer, grown rarely.
    RecordFileWriter writer(qsizetype(dataCol.Count()) * 128 + 256);

    // A file the program writes opens as its own: the version record first,
    // then the addendum records, whatever the collection was read from (an
    // older or hand-made file may begin with a form). A collection that
    // begins with the version is written as it stands.
    const DataItem* first = nullptr;
    bool hasMoleFile = false, hasMRtf = false, startUpFormMet = false;
    for (const Collection::Entry& entry : dataCol) {
        const DataItem* item = entry.item.peek<DataItem>();
        if (!item) continue;
        if (!first) first = item;
        hasMoleFile = hasMoleFile || keyedAsFileRecord(*item, kMoleFile);
        hasMRtf = hasMRtf || keyedAsFileRecord(*item, kMRtf);
        startUpFormMet = startUpFormMet || keyedAsFileRecord(*item, kStartUpForm);
    }
    const bool versionFirst = first && first->DataValue == VersionLiteral();
    const auto addMissingFileRecords = [&] {
        if (!hasMoleFile) writer.Add(kFileData, kMoleFile, QString(), values.moleFile);
        if (!hasMRtf) writer.Add(kFileData, kMRtf, QString(), values.mrtf);
    };
    if (!versionFirst) {
        writer.Add(kFileData, kVersion, QString(), VersionLiteral());
        addMissingFileRecords();
    }

    for (const Collection::Entry& entry : dataCol) {
        const DataItem* item = entry.item.peek<DataItem>();
        if (!item) continue;
        // A version record read elsewhere, or of another version, gives way
        // to the one written first.
        if (!versionFirst && keyedAsFileRecord(*item, kVersion)) continue;
        const QString* value = &item->DataValue;
        bool written = true;
        const FileDataKind kind = kindOf(*item);
        if (kind != FileDataKind::None) fileData.push_back(entry.item.as<DataItem>());
        switch (kind) {
        case FileDataKind::MoleFile:
            value = &values.moleFile;
            break;
        case FileDataKind::MRtf:
            value = &values.mrtf;
            break;
        case FileDataKind::StartUpForm:
            written = !untitled;   // stays in DataCol, never in an untitled file
            value = &values.startUpForm;
            break;
        case FileDataKind::HistoryOrder:
            written = !untitled && historyorder::recordNeeded(dataCol);
            break;
        case FileDataKind::None:
            break;
        }
        if (written) writer.Add(item->DataType, item->DataName, item->DataIndex, *value);
        if (item == first && versionFirst) addMissingFileRecords();   // behind the version record
    }
    // A file saved without a start-form record gets one, in the file only.
    if (!startUpFormMet && !untitled) writer.Add(kFileData, kStartUpForm, QString(), values.startUpForm);
    return writer;
}

void CommitTransactionFile(const RecordFileWriter& records, const QString& path) {
    // A file the user marked read-only keeps its content, whoever runs the
    // program (the atomic replace would otherwise put a new file in its place).
    const QFileInfo target(path);
    if (target.isFile() &&
        !(target.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)))
        raiseVb(vberr::PermissionDenied, QStringLiteral("Permission denied: %1 is read-only").arg(path));
    records.Commit(path);
}

void RefreshFileDataRecords(const std::vector<std::shared_ptr<DataItem>>& fileData, const QString& openFile,
                            const FileDataValues& values) {
    const bool untitled = NamesUntitledFile(openFile);
    for (const std::shared_ptr<DataItem>& item : fileData) {
        switch (kindOf(*item)) {
        case FileDataKind::MoleFile:
            item->DataValue = values.moleFile;
            break;
        case FileDataKind::MRtf:
            item->DataValue = values.mrtf;
            break;
        case FileDataKind::StartUpForm:
            if (!untitled) item->DataValue = values.startUpForm;
            break;
        case FileDataKind::HistoryOrder:
        case FileDataKind::None:
            break;
        }
    }
}

QString WhySaveFailed(int number, const QString& description, const QString& path) {
    if (number == vberr::PathFileAccess && files::describesFullDisk(description))
        return QStringLiteral("there is no space left on the drive that holds the folder ") +
               QFileInfo(path).absolutePath();
    if (number != vberr::PermissionDenied) return {};
    const QString readOnly = files::readOnlyPart(path);
    return readOnly.isEmpty() ? QStringLiteral("you have no permission to change it") : readOnly;
}

// Nothing was written; the transaction stays open with its changes.
void TellNotSaved(const QString& path, const QString& why) {
    const bool full = why.startsWith(QLatin1String("there is no space"));
    MsgBox(QStringLiteral("Your file ") + path + QStringLiteral(" was not saved: ") + why + QStringLiteral(".") +
               kCrLf + kCrLf + QStringLiteral("Your changes are still open. ") +
               (full ? QStringLiteral("Make room on that drive and save again, or use File > Save As to save them "
                                      "on another drive.")
                     : QStringLiteral("Use File > Save As to save them elsewhere.")),
           vbExclamation, QStringLiteral("File Not Saved"));
}

}  // namespace brindle::txfiles
