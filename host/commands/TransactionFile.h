#pragma once
// The transaction file: one record per DataItem of DataCol, in the
// collection's order, through the one record writer (RecordFileWriter):
//     DataType¤DataName¤DataIndex¤DataValue¤ CR LF      (Windows-1252)
// with nothing before the first record or after the last. Three "filedata"
// records are refreshed as the file is written:
//     "MoleFile"     the addendum's saved-by-OLE state
//     "MRtf"         the addendum document's path
//     "StartUpForm"  the form that was active; never written to an untitled
//                    file, and appended (to the file only) when the
//                    collection has none
// and one record keeps what the program showed, for the next opening:
//     "HistoryOrder" Transaction History's rows (HistoryOrder.h), written
//                    only where the records' own order would list them
//                    otherwise, and never to an untitled file, the
//                    template of new transactions
// The first record carries the version literal, and the file holds the
// "MoleFile" and "MRtf" records: a collection that begins otherwise (read
// from an older or hand-made file) gets "filedata"/"Version" first and the
// missing addendum records behind it, and any other record of the version's
// key gives way; one that begins with the version is written as it stands,
// a missing addendum record going behind its first record.
#include "host/data/RecordFile.h"
#include "platform/core/Collection.h"

#include <QString>

#include <memory>
#include <vector>

namespace brindle::txfiles {

// The values the "filedata" records take at a save.
struct FileDataValues {
    QString moleFile;      // AddendumSavedByOle
    QString mrtf;          // AddendumDocumentPath
    QString startUpForm;   // the Name of the active form
};

// The records of the file, ready to be committed. A record that would not
// read back as written throws VbError 5 naming the field and the form; a
// character Windows-1252 cannot hold makes the commit throw VbError 5 naming
// the field, the form, the character and the file. Nothing is written then.
// The collection's "filedata" records go to fileData, for the refresh.
RecordFileWriter BuildTransactionFile(const Collection& dataCol, const QString& openFile,
                                      const FileDataValues& values,
                                      std::vector<std::shared_ptr<DataItem>>& fileData);

// Replaces the file at path with the records, atomically: the new content
// is written and flushed apart and then put in place of the old file in one
// step, so any failure leaves the old file byte for byte and no temporary
// file behind. A read-only file is not replaced (VbError 70). Throws VbError.
void CommitTransactionFile(const RecordFileWriter& records, const QString& path);

// After a completed save: the collection's "filedata" records (as
// BuildTransactionFile found them) hold what was written ("StartUpForm" only
// when it was written).
void RefreshFileDataRecords(const std::vector<std::shared_ptr<DataItem>>& fileData, const QString& openFile,
                            const FileDataValues& values);

// Why a save (or the lock a Save As takes first) failed, when it is a
// reason the user can act on, in words: "there is no space left on the drive
// that holds the folder <folder>", what is read-only ("the folder <folder>
// is read-only", ...), or "you have no permission to change it"; empty for
// any other failure. From the failure's VbError number and description.
QString WhySaveFailed(int number, const QString& description, const QString& path);

// The one box of a save that failed for such a reason, titled "File Not
// Saved": "Your file <path> was not saved: <why>." and what to do (make room,
// or save elsewhere with File > Save As); the changes stay open.
void TellNotSaved(const QString& path, const QString& why);

}  // namespace brindle::txfiles
