#pragma once
// Record files: transaction files, per-form default files (".unt", ".sys")
// and form inventories. One record per line:
//   DataType¤DataName¤DataIndex¤DataValue¤ CR LF      (¤ = byte 164)
// in Windows-1252. A value may span lines; it ends at the first line (its
// first line included) whose last character is "¤".
//
// The reader parses an in-memory byte buffer (ParseRecords); AddToCol and its
// siblings are the thin file layer with the messages users see. Every writer
// of record files goes through RecordFileWriter.
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "platform/core/Collection.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace brindle {

// Reader state that lives for the whole run, held by the hub; never reset.
struct RecordReaderState {
    // Forms withdrawn by "REMOVE_FORM" records of the customer inventory;
    // item and key are the form name.
    Collection RemovedForms;
    // Developer mode: a missing default file has been recreated once this run.
    bool UntFileCreated = false;
};

// What the reader needs of the hub. FormSubs implements it; tests, the
// benchmark and the fuzzer use SimpleRecordReadContext.
class RecordReadContext {
public:
    virtual ~RecordReadContext();

    // False in developer mode.
    virtual bool IsExe() const = 0;
    // OldVal = OldValRandomString ("this is a random string").
    virtual void SetOldValToSentinel() = 0;
    // "filedata" records.
    virtual void SetMyAddendumOleSaved(const QString& value) = 0;   // "MoleFile"
    virtual void SetMyAddendumFile(const QString& value) = 0;       // "MRtf"
    virtual QString StartUpForm() const = 0;                        // this run's start-up form
    virtual void SetOpenStartUpForm(const QString& formName) = 0;   // "StartUpForm"
    // The Name of pubActiveForm; empty when there is none.
    virtual QString ActiveFormName() const = 0;
    virtual RecordReaderState& ReaderState() = 0;
    // Developer mode: writes the active form's default file from the screen
    // (CreateFormUntitledFile(pubActiveForm, "")). Reports its own failures.
    virtual void CreateActiveFormUntitledFile() = 0;
};

// A context with plain members, for code that has no hub.
class SimpleRecordReadContext : public RecordReadContext {
public:
    bool isExe = true;
    int oldValSentinelCount = 0;          // how often OldVal was set to the sentinel
    QString myAddendumOleSaved;
    QString myAddendumFile;
    QString startUpForm;
    QString openStartUpForm;
    QString activeFormName;
    RecordReaderState state;
    int createUntitledCount = 0;
    // Called by CreateActiveFormUntitledFile when set.
    std::function<void()> onCreateUntitled;

    bool IsExe() const override { return isExe; }
    void SetOldValToSentinel() override { ++oldValSentinelCount; }
    void SetMyAddendumOleSaved(const QString& v) override { myAddendumOleSaved = v; }
    void SetMyAddendumFile(const QString& v) override { myAddendumFile = v; }
    QString StartUpForm() const override { return startUpForm; }
    void SetOpenStartUpForm(const QString& v) override { openStartUpForm = v; }
    QString ActiveFormName() const override { return activeFormName; }
    RecordReaderState& ReaderState() override { return state; }
    void CreateActiveFormUntitledFile() override {
        ++createUntitledCount;
        if (onCreateUntitled) onCreateUntitled();
    }
};

// How a file is read (AddToCol's optional arguments).
struct RecordReadOptions {
    // A record whose entry key is already in the collection is dropped silently.
    bool NoErrorOnDupe = false;
    // The file is a form inventory list: records of withdrawn forms are skipped.
    bool CameFromInForms = false;
    // The file is the customer inventory: "REMOVE_FORM" records withdraw forms.
    bool InformsCust = false;
};

// The steps a failure names in its message.
namespace recordstep {
constexpr int Open = 7;          // the file cannot be opened
constexpr int DataType = 18;     // no first "¤"
constexpr int DataName = 27;     // no second "¤"
constexpr int DataIndex = 42;    // no third "¤"
constexpr int ValueEnd = 58;     // the file ends inside a value
constexpr int AddToCol = 66;     // duplicate entry key
}  // namespace recordstep

struct RecordReadResult {
    bool failed = false;
    int step = 0;            // a recordstep value when failed
    int number = 0;          // VB error number when failed
    QString description;     // VB error description when failed
    QString lastKey;         // entry key of the last record whose value was complete
    // The failure is the text's end: it stops inside a record (a file cut short).
    bool endedInRecord = false;
    int stored = 0;          // records added to the collection
};

// Parses a whole record file held in memory and appends its records to
// `col`, with the withdrawal, duplicate and "filedata" handling of AddToCol.
// Stops at the first failure, keeping the records already added; sets OldVal
// to the sentinel only when the end is reached. Shows nothing.
RecordReadResult ParseRecords(const QByteArray& bytes, Collection& col, const RecordReadOptions& options,
                              RecordReadContext& ctx);

// Parses into FormData objects (Name, DllName, UserFormName, DateTimeStamp
// from the four fields), appended without keys; no withdrawal, duplicate or
// "filedata" handling. Sets OldVal to the sentinel at the end. Shows nothing.
RecordReadResult ParseFormDataRecords(const QByteArray& bytes, Collection& col, RecordReadContext& ctx);

namespace records {

// The hub's AddToCol: appends the records of sFile to MyDataCol. A failure
// stops the read (records already added stay), is reported in a message box
// ("[AddToCol <step> -<key>]") and sets Cancel True; a path containing
// "informs.cst" fails silently. Cancel is never set False.
// In developer mode a missing default file ("<form>.unt") of the active form
// is created once per run and read again without any message.
void AddToCol(RecordReadContext& ctx, const QString& sFile, bool& Cancel, Collection& MyDataCol,
              bool NoErrorOnDupe = false, bool CameFromInForms = false, bool InformsCust = false);

// The same over bytes already in memory; sFile names the file in messages
// and for the silent and developer-mode rules (its opening is not retried).
void AddToColFromBytes(RecordReadContext& ctx, const QByteArray& bytes, const QString& sFile, bool& Cancel,
                       Collection& MyDataCol, const RecordReadOptions& options = {});

// Empties MyDataCol, then AddToCol with every option off.
void OpenToCol(RecordReadContext& ctx, const QString& sFile, bool& Cancel, Collection& MyDataCol);

// Reads sFile into FormData objects (ParseFormDataRecords); a failure shows
// "[AddToCol]" and sets Cancel True.
void AddFormDataFromTxtToCol(RecordReadContext& ctx, const QString& sFile, bool& Cancel, Collection& MyDataCol);

}  // namespace records

// The one writer of record files. Records are checked as they are added, so
// a record that could not be read back as written never reaches the disk:
// "¤" or CR in DataType, DataName or DataIndex, or a value with an inner line
// (any line but its last) ending in "¤", throws VbError 5 naming the form and
// the control. A record holding a character Windows-1252 lacks is kept out
// and makes Commit throw VbError 5 naming the control, the form, the
// character and the file, writing nothing (cp1252::raiseForeign).
class RecordFileWriter {
public:
    RecordFileWriter();
    explicit RecordFileWriter(qsizetype expectedBytes);

    void Add(const QString& DataType, const QString& DataName, const QString& DataIndex, const QString& DataValue);
    void Add(const DataItem& item);
    // Every DataItem of the collection, in order (other items are skipped).
    void AddAll(const Collection& col);

    int count() const { return m_count; }
    const QByteArray& bytes() const { return m_bytes; }
    // Replaces the file atomically with the records added: on any failure
    // (VbError thrown) the old file stays as it was.
    void Commit(const QString& path) const;

private:
    QByteArray m_bytes;
    int m_count = 0;
    // The first character outside the code page, and its field and form.
    QString m_foreign;
    QString m_foreignField;
};

// Why a record cannot be written, or an empty text when it can.
QString RecordWriteProblem(const QString& DataType, const QString& DataName, const QString& DataIndex,
                           const QString& DataValue);

// A value of the collection that a record file cannot hold as it stands: a
// character Windows-1252 lacks, or "¤" ending one of its lines (the reader
// would end the record there).
struct UnsaveableValue {
    QString DataType;
    QString DataName;
    QString DataIndex;
    QString DataValue;
    QString character;        // the character at fault
    qsizetype at = 0;         // where it stands in the value
    bool endsLine = false;    // "¤" before a line break
};
// The first such value of the collection's DataItems, in order; nothing when
// every value can be written.
std::optional<UnsaveableValue> FirstUnsaveableValue(const Collection& col);

// Writes every DataItem of the collection to path (RecordFileWriter).
void WriteRecordFile(const QString& path, const Collection& col);

}  // namespace brindle
