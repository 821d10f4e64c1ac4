#include "host/data/RecordFile.h"

#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QStringBuilder>
#include <cstring>

namespace brindle {

RecordReadContext::~RecordReadContext() = default;

namespace {

constexpr unsigned char kFieldEnd = 0xA4;   // "¤"

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; most fields hold
// none of those bytes and take Qt's fast Latin-1 path, the others are
// patched from this table.
struct High1252 {
    char16_t ch[32];
    High1252() {
        for (int i = 0; i < 32; ++i) ch[i] = cp1252::toUnicode(static_cast<unsigned char>(0x80 + i)).unicode();
    }
};
const High1252 kHigh;

QString decode1252(const char* p, qsizetype n) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    unsigned acc = 0;
    for (qsizetype i = 0; i < n; ++i) acc |= (u[i] - 0x80u) < 0x20u;
    QString s = QString::fromLatin1(p, n);
    if (acc) {
        QChar* d = s.data();
        for (qsizetype i = 0; i < n; ++i)
            if ((u[i] - 0x80u) < 0x20u) d[i] = QChar(kHigh.ch[u[i] - 0x80u]);
    }
    return s;
}

const char* findByte(const char* from, const char* to, unsigned char b) {
    return static_cast<const char*>(std::memchr(from, b, static_cast<size_t>(to - from)));
}

// The lines of a record file: split at CR LF or at a lone CR; a lone LF
// stays inside the line. A missing last line end is allowed.
class LineCursor {
public:
    LineCursor(const char* begin, const char* end) : m_pos(begin), m_end(end) {}
    bool atEnd() const { return m_pos >= m_end; }
    // Reads the next line: [begin, end) without its line end.
    void next(const char*& begin, const char*& end, bool& loneCr) {
        begin = m_pos;
        const char* cr = findByte(m_pos, m_end, '\r');
        loneCr = false;
        if (!cr) {
            end = m_end;
            m_pos = m_end;
            return;
        }
        end = cr;
        if (cr + 1 < m_end && cr[1] == '\n') {
            m_pos = cr + 2;
        } else {
            m_pos = cr + 1;
            loneCr = true;
        }
    }

private:
    const char* m_pos;
    const char* m_end;
};

// One parsed record, the four fields as they stand.
struct RawRecord {
    QString DataType, DataName, DataIndex, DataValue;
    // The bytes of the last DataType decoded: the records of one form follow
    // each other, so most records share their form name's text.
    QByteArrayView lastTypeBytes;
    QString lastType;
};

// The value's bytes run from `from` to `to`; its lines were joined by the
// file's own line ends. Every line end inside a value reads back as CR LF.
QString valueText(const char* from, const char* to, bool hadLoneCr) {
    if (!hadLoneCr) return decode1252(from, to - from);
    QByteArray joined;
    joined.reserve((to - from) + 16);
    for (const char* q = from; q < to; ++q) {
        joined.append(*q);
        if (*q == '\r' && !(q + 1 < to && q[1] == '\n')) joined.append('\n');
    }
    return decode1252(joined.constData(), joined.size());
}

void fail(RecordReadResult& r, int step, int number) {
    r.failed = true;
    r.step = step;
    r.number = number;
    r.description = vbErrorText(number);
}

// Reads one record starting at the cursor (empty lines where a record would
// start are passed over). Returns false at the end of the text or on a
// failure (r.failed). `onDataType` may ask for the record to be skipped.
template <class OnDataType>
bool readRecord(LineCursor& cur, RawRecord& rec, bool& skip, RecordReadResult& r, OnDataType onDataType) {
    const char* b;
    const char* e;
    bool loneCr;
    // A stray line end between records, or at the end, is harmless.
    do {
        if (cur.atEnd()) return false;
        cur.next(b, e, loneCr);
    } while (b == e);

    const char* s1 = findByte(b, e, kFieldEnd);
    if (!s1) {
        fail(r, recordstep::DataType, vberr::InvalidProcedureCall);
        return false;
    }
    const QByteArrayView typeBytes(b, s1 - b);
    if (typeBytes != rec.lastTypeBytes) {
        rec.lastTypeBytes = typeBytes;
        rec.lastType = decode1252(b, s1 - b);
    }
    rec.DataType = rec.lastType;
    skip = onDataType(rec.DataType);
    const char* s2 = findByte(s1 + 1, e, kFieldEnd);
    if (!s2) {
        fail(r, recordstep::DataName, vberr::InvalidProcedureCall);
        return false;
    }
    const char* s3 = findByte(s2 + 1, e, kFieldEnd);
    if (!s3) {
        fail(r, recordstep::DataIndex, vberr::InvalidProcedureCall);
        return false;
    }
    const char* valueStart = s3 + 1;
    const char* lineStart = valueStart;
    bool joinedLoneCr = false;
    // The value ends at the first line whose last character is "¤".
    while (!(e > lineStart && static_cast<unsigned char>(e[-1]) == kFieldEnd)) {
        joinedLoneCr |= loneCr;
        if (cur.atEnd()) {
            fail(r, recordstep::ValueEnd, 62);   // Input past end of file
            return false;
        }
        cur.next(b, e, loneCr);
        lineStart = b;
    }
    if (!skip) {
        rec.DataName = decode1252(s1 + 1, s2 - s1 - 1);
        rec.DataIndex = decode1252(s2 + 1, s3 - s2 - 1);
        rec.DataValue = valueText(valueStart, e - 1, joinedLoneCr);
    }
    return true;
}

void applyFileData(const DataItem& item, RecordReadContext& ctx) {
    if (item.DataType != QLatin1String("filedata")) return;
    if (item.DataName == QLatin1String("MoleFile")) {
        ctx.SetMyAddendumOleSaved(item.DataValue);
    } else if (item.DataName == QLatin1String("MRtf")) {
        ctx.SetMyAddendumFile(item.DataValue);
    } else if (item.DataName == QLatin1String("StartUpForm")) {
        // Any page of the statement opens on its first page.
        if (item.DataValue.isEmpty())
            ctx.SetOpenStartUpForm(ctx.StartUpForm());
        else if (item.DataValue.contains(QLatin1String("frmHud1")))
            ctx.SetOpenStartUpForm(QStringLiteral("frmHud1"));
        else
            ctx.SetOpenStartUpForm(item.DataValue);
    }
}

const QString kTail = QStringLiteral(". Try again or try a different file. If that does not work then please reinstall this software.");

void showReadFailure(const QString& sFile, const RecordReadResult& r) {
    const QString text = QStringLiteral("There was a system error [AddToCol ") % QString::number(r.step) %
                         QStringLiteral(" -") % r.lastKey % QStringLiteral("] opening your file: ") % sFile % kTail %
                         QStringLiteral("\r\nError: ") % r.description % QStringLiteral(" Error Number: ") %
                         QString::number(r.number) % QStringLiteral(" Line") % QString::number(r.step);
    MsgBox(text, vbExclamation, QStringLiteral("Error"));
}

// Reads a whole file for the reader; a failure is step 7.
bool readFileBytes(const QString& sFile, QByteArray& bytes, RecordReadResult& r) {
    try {
        bytes = files::readAll(files::resolveCaseInsensitive(sFile));
        return true;
    } catch (const VbError& e) {
        r.failed = true;
        r.step = recordstep::Open;
        r.number = e.number();
        r.description = e.description();
        return false;
    }
}

// The file name without its folder and without ".unt".
QString defaultFileFormName(const QString& sFile) {
    const qsizetype slash = std::max(sFile.lastIndexOf(QLatin1Char('/')), sFile.lastIndexOf(QLatin1Char('\\')));
    QString name = sFile.mid(slash + 1);
    name.chop(4);
    return name;
}

// Failure handling common to AddToCol and AddToColFromBytes.
void reportFailure(RecordReadContext& ctx, const QString& sFile, const RecordReadResult& r, bool& Cancel,
                   Collection& col, const RecordReadOptions& options, bool mayRecover) {
    // A missing or unreadable customer inventory is simply absent.
    if (sFile.contains(QLatin1String("informs.cst"))) return;

    // Developer mode: a missing default file of the active form is created
    // from the screen, once per run, and read again without any report. An
    // existing file, or another form's, is never overwritten.
    RecordReaderState& state = ctx.ReaderState();
    if (mayRecover && !ctx.IsExe() && !state.UntFileCreated &&
        sFile.endsWith(QLatin1String(".UNT"), Qt::CaseInsensitive) && r.step == recordstep::Open &&
        r.number == vberr::FileNotFound && !ctx.ActiveFormName().isEmpty() &&
        defaultFileFormName(sFile).compare(ctx.ActiveFormName(), Qt::CaseInsensitive) == 0) {
        state.UntFileCreated = true;
        MsgBox(QStringLiteral("creating unt file"), vbOKOnly);
        ctx.CreateActiveFormUntitledFile();
        QByteArray bytes;
        RecordReadResult again;
        if (readFileBytes(sFile, bytes, again)) ParseRecords(bytes, col, options, ctx);
        return;
    }

    showReadFailure(sFile, r);
    Cancel = true;
}

}  // namespace

RecordReadResult ParseRecords(const QByteArray& bytes, Collection& col, const RecordReadOptions& options,
                              RecordReadContext& ctx) {
    RecordReadResult r;
    RecordReaderState& state = ctx.ReaderState();
    const bool withdrawalTest = options.CameFromInForms && !options.InformsCust;
    LineCursor cur(bytes.constData(), bytes.constData() + bytes.size());
    RawRecord rec;
    bool skip = false;
    auto isWithdrawn = [&](const QString& dataType) {
        return withdrawalTest && !state.RemovedForms.IsEmpty() && state.RemovedForms.Contains(dataType);
    };
    while (readRecord(cur, rec, skip, r, isWithdrawn)) {
        if (skip) {
            // The key of a skipped record is not needed; it is not stored.
            continue;
        }
        auto item = std::make_shared<DataItem>();
        item->DataType = std::move(rec.DataType);
        item->DataName = std::move(rec.DataName);
        item->DataIndex = std::move(rec.DataIndex);
        item->DataValue = std::move(rec.DataValue);
        const QString key = EntryKey(*item);
        r.lastKey = key;

        if (options.InformsCust &&
            item->DataName.compare(QLatin1String("REMOVE_FORM"), Qt::CaseInsensitive) == 0) {
            // A form withdrawn twice stays withdrawn once.
            if (!state.RemovedForms.Contains(item->DataType)) state.RemovedForms.Add(item->DataType, item->DataType);
            continue;
        }
        try {
            col.Add(item, key);
            ++r.stored;
        } catch (const VbError& e) {
            if (!options.NoErrorOnDupe) {
                fail(r, recordstep::AddToCol, e.number());
                r.description = e.description();
                return r;
            }
        }
        applyFileData(*item, ctx);
    }
    if (!r.failed) ctx.SetOldValToSentinel();
    return r;
}

RecordReadResult ParseFormDataRecords(const QByteArray& bytes, Collection& col, RecordReadContext& ctx) {
    RecordReadResult r;
    LineCursor cur(bytes.constData(), bytes.constData() + bytes.size());
    RawRecord rec;
    bool skip = false;
    while (readRecord(cur, rec, skip, r, [](const QString&) { return false; })) {
        auto fd = std::make_shared<FormData>();
        fd->Name = std::move(rec.DataType);
        fd->DllName = std::move(rec.DataName);
        fd->UserFormName = std::move(rec.DataIndex);
        fd->DateTimeStamp = std::move(rec.DataValue);
        col.Add(fd);
        ++r.stored;
    }
    if (!r.failed) ctx.SetOldValToSentinel();
    return r;
}

namespace records {

void AddToColFromBytes(RecordReadContext& ctx, const QByteArray& bytes, const QString& sFile, bool& Cancel,
                       Collection& MyDataCol, const RecordReadOptions& options) {
    const RecordReadResult r = ParseRecords(bytes, MyDataCol, options, ctx);
    if (r.failed) reportFailure(ctx, sFile, r, Cancel, MyDataCol, options, false);
}

void AddToCol(RecordReadContext& ctx, const QString& sFile, bool& Cancel, Collection& MyDataCol,
              bool NoErrorOnDupe, bool CameFromInForms, bool InformsCust) {
    const RecordReadOptions options{NoErrorOnDupe, CameFromInForms, InformsCust};
    QByteArray bytes;
    RecordReadResult r;
    if (readFileBytes(sFile, bytes, r)) r = ParseRecords(bytes, MyDataCol, options, ctx);
    if (r.failed) reportFailure(ctx, sFile, r, Cancel, MyDataCol, options, true);
}

void OpenToCol(RecordReadContext& ctx, const QString& sFile, bool& Cancel, Collection& MyDataCol) {
    MyDataCol.Clear();
    AddToCol(ctx, sFile, Cancel, MyDataCol);
}

void AddFormDataFromTxtToCol(RecordReadContext& ctx, const QString& sFile, bool& Cancel, Collection& MyDataCol) {
    QByteArray bytes;
    RecordReadResult r;
    if (readFileBytes(sFile, bytes, r)) r = ParseFormDataRecords(bytes, MyDataCol, ctx);
    if (!r.failed) return;
    MsgBox(QStringLiteral("There was a system error [AddToCol] opening your file: ") % sFile % kTail %
               QStringLiteral("\r\n") % errorTailNoLine(r.description, r.number),
           vbExclamation, QStringLiteral("Error"));
    Cancel = true;
}

}  // namespace records

// ---------------------------------------------------------------- writer

namespace {

bool endsLineWithFieldEnd(const QString& value) {
    const char16_t* d = reinterpret_cast<const char16_t*>(value.constData());
    const qsizetype n = value.size();
    for (qsizetype i = 1; i < n; ++i)
        if (d[i] == u'\r' && d[i - 1] == cp1252::RecordFieldEnd) return true;
    return false;
}

// "¤" or CR in a key field.
bool holdsSeparatorOrCr(const QString& text) {
    const char16_t* d = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        if (d[i] == cp1252::RecordFieldEnd || d[i] == u'\r') return true;
    }
    return false;
}

// The byte of every character below U+2200 (the code page's highest is
// U+2122); 0 for a character the code page lacks (U+0000 is handled apart).
struct Reverse1252 {
    unsigned char byte[0x2200] = {};
    Reverse1252() {
        for (int b = 1; b < 256; ++b) byte[cp1252::toUnicode(static_cast<unsigned char>(b)).unicode()] = static_cast<unsigned char>(b);
    }
};
const Reverse1252 kReverse;

// Appends the Windows-1252 bytes of a text; "?" for a character outside
// the code page (one "?" also for a character of two UTF-16 units), the
// first of which goes to *foreign when that is still empty. Returns true
// when a line of the text, other than its last, ends in "¤".
bool append1252(QByteArray& out, const QString& s, QString* foreign) {
    const qsizetype at = out.size();
    const qsizetype n = s.size();
    out.resize(at + n);
    char* const start = out.data() + at;
    char* d = start;
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    bool innerLineEndsInSeparator = false;
    for (qsizetype i = 0; i < n; ++i) {
        // Four ASCII characters at a time: most of a record is ASCII, and a
        // "¤" before a CR can then only be the byte already written.
        while (i + 4 <= n) {
            quint64 four;
            std::memcpy(&four, p + i, sizeof four);
            if (four & 0xFF80FF80FF80FF80ull) break;
            if (p[i] == u'\r' && d > start && static_cast<unsigned char>(d[-1]) == kFieldEnd)
                innerLineEndsInSeparator = true;
            d[0] = static_cast<char>(p[i]);
            d[1] = static_cast<char>(p[i + 1]);
            d[2] = static_cast<char>(p[i + 2]);
            d[3] = static_cast<char>(p[i + 3]);
            d += 4;
            i += 4;
        }
        if (i >= n) break;
        const char16_t u = p[i];
        if (u < 0x80) {
            if (u == u'\r' && d > start && static_cast<unsigned char>(d[-1]) == kFieldEnd)
                innerLineEndsInSeparator = true;
            *d++ = static_cast<char>(u);
            continue;
        }
        unsigned char b = u < 0x2200 ? kReverse.byte[u] : 0;
        if (!b) {
            const bool pair = QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]);
            if (foreign->isEmpty()) *foreign = s.mid(i, pair ? 2 : 1);
            if (pair) ++i;
            b = '?';
        }
        *d++ = static_cast<char>(b);
    }
    out.resize(at + (d - start));
    return innerLineEndsInSeparator;
}

// "txtName" or, in a control array, "txtName(3)".
QString fieldName(const QString& DataName, const QString& DataIndex) {
    if (DataIndex.isEmpty()) return DataName;
    return DataName % QLatin1Char('(') % DataIndex % QLatin1Char(')');
}

}  // namespace

QString RecordWriteProblem(const QString& DataType, const QString& DataName, const QString& DataIndex,
                           const QString& DataValue) {
    const QChar sep(cp1252::RecordFieldEnd);
    const struct {
        const QString& text;
        const char* what;
    } keys[] = {{DataType, "form name"}, {DataName, "control name"}, {DataIndex, "index"}};
    for (const auto& k : keys) {
        if (!holdsSeparatorOrCr(k.text)) continue;
        if (k.text.contains(sep))
            return QStringLiteral("its %1 holds \"%2\"").arg(QLatin1String(k.what), QString(sep));
        if (k.text.contains(QLatin1Char('\r')))
            return QStringLiteral("its %1 holds a line break").arg(QLatin1String(k.what));
    }
    if (endsLineWithFieldEnd(DataValue))
        return QStringLiteral("a line of its value ends in \"%1\"").arg(QString(sep));
    return {};
}

RecordFileWriter::RecordFileWriter() = default;

RecordFileWriter::RecordFileWriter(qsizetype expectedBytes) { m_bytes.reserve(expectedBytes); }

void RecordFileWriter::Add(const QString& DataType, const QString& DataName, const QString& DataIndex,
                           const QString& DataValue) {
    const qsizetype mark = m_bytes.size();
    QString foreign;
    if (!holdsSeparatorOrCr(DataType) && !holdsSeparatorOrCr(DataName) && !holdsSeparatorOrCr(DataIndex)) {
        const char sep = static_cast<char>(kFieldEnd);
        append1252(m_bytes, DataType, &foreign);
        m_bytes.append(sep);
        append1252(m_bytes, DataName, &foreign);
        m_bytes.append(sep);
        append1252(m_bytes, DataIndex, &foreign);
        m_bytes.append(sep);
        if (!append1252(m_bytes, DataValue, &foreign)) {
            if (foreign.isEmpty()) {
                m_bytes.append(sep);
                m_bytes.append("\r\n", 2);
                ++m_count;
                return;
            }
            // Written as "?" it would silently change what the user typed;
            // the file it was meant for is named when it is committed.
            m_bytes.truncate(mark);
            if (m_foreign.isEmpty()) {
                m_foreign = foreign;
                m_foreignField = QStringLiteral("Field %1 of form %2").arg(fieldName(DataName, DataIndex), DataType);
            }
            return;
        }
    }
    // Nothing of a refused record stays in the file's text.
    m_bytes.truncate(mark);
    raiseVb(vberr::InvalidProcedureCall,
            QStringLiteral("Field %1 of form %2 cannot be saved: %3.")
                .arg(fieldName(DataName, DataIndex), DataType,
                     RecordWriteProblem(DataType, DataName, DataIndex, DataValue)));
}

void RecordFileWriter::Add(const DataItem& item) { Add(item.DataType, item.DataName, item.DataIndex, item.DataValue); }

void RecordFileWriter::AddAll(const Collection& col) {
    // One pass: a transaction's records average well under 128 bytes, and
    // the buffer grows geometrically past a larger one.
    m_bytes.reserve(m_bytes.size() + qsizetype(col.Count()) * 128);
    for (const auto& entry : col) {
        if (const DataItem* item = entry.item.peek<DataItem>()) Add(*item);
    }
}

void RecordFileWriter::Commit(const QString& path) const {
    if (!m_foreign.isEmpty()) cp1252::raiseForeign(m_foreignField, path, m_foreign);
    files::writeAllAtomic(path, m_bytes);
}

void WriteRecordFile(const QString& path, const Collection& col) {
    RecordFileWriter writer;
    writer.AddAll(col);
    writer.Commit(path);
}

}  // namespace brindle
