#include "host/commands/TransactionFile.h"

#include "host/commands/FileIdentity.h"
#include "host/data/Records.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"

#include <QFileInfo>

namespace brindle::txfiles {
namespace {

const QString kFileData = QStringLiteral("filedata");
const QString kMoleFile = QStringLiteral("MoleFile");
const QString kMRtf = QStringLiteral("MRtf");
const QString kStartUpForm = QStringLiteral("StartUpForm");

enum class FileDataKind { None, MoleFile, MRtf, StartUpForm };

FileDataKind kindOf(const DataItem& item) {
    if (item.DataType != kFileData) return FileDataKind::None;
    if (item.DataName == kMoleFile) return FileDataKind::MoleFile;
    if (item.DataName == kMRtf) return FileDataKind::MRtf;
    if (item.DataName == kStartUpForm) return FileDataKind::StartUpForm;
    return FileDataKind::None;
}

}  // namespace

RecordFileWriter BuildTransactionFile(const Collection& dataCol, const QString& openFile,
                                      const FileDataValues& values,
                                      std::vector<std::shared_ptr<DataItem>>& fileData) {
    const bool untitled = NamesUntitledFile(openFile);
    // Records average well under 128 bytes: one buffer, grown rarely.
    RecordFileWriter writer(qsizetype(dataCol.Count()) * 128);
    bool startUpFormMet = false;
    for (const Collection::Entry& entry : dataCol) {
        const DataItem* item = entry.item.peek<DataItem>();
        if (!item) continue;
        const QString* value = &item->DataValue;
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
            startUpFormMet = true;
            if (untitled) continue;   // stays in DataCol, never in an untitled file
            value = &values.startUpForm;
            break;
        case FileDataKind::None:
            break;
        }
        writer.Add(item->DataType, item->DataName, item->DataIndex, *value);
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
        case FileDataKind::None:
            break;
        }
    }
}

}  // namespace brindle::txfiles
