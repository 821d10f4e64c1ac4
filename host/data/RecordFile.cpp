#include "host/data/RecordFile.h"

#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QStringBuilder>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace brindle {

RecordReadContext::~RecordReadContext() = default;

namespace {

constexpr unsigned char kFieldEnd = 0xA4;   // "¤"

// Bit i of `seps` set where p[i] is "¤", of `crs` where it is CR, for the
// first n (at most 64) bytes.
void separatorMasks(const char* p, qsizetype n, quint64& seps, quint64& crs) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    seps = 0;
    crs = 0;
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i sep = _mm_set1_epi8(static_cast<char>(kFieldEnd));
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
        seps |= quint64(static_cast<quint16>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, sep)))) << i;
        crs |= quint64(static_cast<quint16>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))) << i;
    }
#endif
    for (; i < n; ++i) {
        seps |= quint64(u[i] == kFieldEnd) << i;
        crs |= quint64(u[i] == '\r') << i;
    }
}

// Where the separators "¤" and the line ends (CR) stand in a record file:
// the reader looks at nothing else. Found 64 bytes at a time, as bit masks,
// for reads that move forward through the text.
class SeparatorScanner {
public:
    SeparatorScanner(const char* begin, const char* end) : m_begin(begin), m_end(end) {}

    // The first "¤" or CR at or after `from`; nullptr when there is none.
    const char* nextSeparatorOrLineEnd(const char* from) { return find(from, true); }
    // The first CR at or after `from`; nullptr when there is none.
    const char* nextLineEnd(const char* from) { return find(from, false); }

private:
    static constexpr qsizetype kBlock = 64;

    const char* find(const char* from, bool separators) {
        qsizetype at = from - m_begin;
        while (at < m_end - m_begin) {
            const qsizetype block = at & ~(kBlock - 1);
            if (block != m_block) load(block);
            quint64 mask = separators ? (m_seps | m_crs) : m_crs;
            mask &= ~0ull << (at - block);
            if (mask) return m_begin + block + __builtin_ctzll(mask);
            at = block + kBlock;
        }
        return nullptr;
    }

    void load(qsizetype block) {
        m_block = block;
        separatorMasks(m_begin + block, std::min<qsizetype>(kBlock, (m_end - m_begin) - block), m_seps, m_crs);
    }

    const char* m_begin;
    const char* m_end;
    qsizetype m_block = -1;
    quint64 m_seps = 0;
    quint64 m_crs = 0;
};

// Control indexes are a few short numbers repeated all through a file: the
// texts of the short ones are made once and shared.
class ShortTextCache {
public:
    QString text(const char* p, qsizetype n) {
        if (n == 0) return QString();
        if (n > 7) return cp1252::decode(p, n);
        quint64 bits = quint64(n) << 56;
        std::memcpy(&bits, p, static_cast<size_t>(n));
        Slot& slot = m_slots[(bits * 0x9E3779B97F4A7C15ull) >> 58];
        if (slot.bits != bits || slot.text.isNull()) {
            slot.bits = bits;
            slot.text = cp1252::decode(p, n);
        }
        return slot.text;
    }

private:
    struct Slot {
        quint64 bits = 0;
        QString text;
    };
    Slot m_slots[64];
};

// Where the fields of one record stand in the file's bytes.
struct RawRecord {
    const char* name = nullptr;
    qsizetype nameSize = 0;
    const char* index = nullptr;
    qsizetype indexSize = 0;
    const char* value = nullptr;
    qsizetype valueSize = 0;
    // A line of the value ends at a lone CR: the value is read back with
    // CR LF there.
    bool loneCr = false;
    // The last DataType decoded and its bytes: the records of one form
    // follow each other, so most records share their form name's text.
    QByteArrayView lastTypeBytes;
    QString lastType;
    ShortTextCache indexes;
};

// How many records a file holds at most: every record ends with a line
// whose last character is "¤" (a CR with "¤" before it, or "¤" last).
qsizetype countRecordEnds(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype count = 0;
    qsizetype i = 1;
#ifdef __SSE2__
    // Each line end found subtracts -1 from its byte of the tally; the bytes
    // are added up before any can pass 255.
    const __m128i sep = _mm_set1_epi8(static_cast<char>(kFieldEnd));
    const __m128i cr = _mm_set1_epi8('\r');
    while (i + 16 <= n) {
        __m128i tally = _mm_setzero_si128();
        for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16) {
            const __m128i ends = _mm_and_si128(
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), cr),
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i - 1)), sep));
            tally = _mm_sub_epi8(tally, ends);
        }
        const __m128i sums = _mm_sad_epu8(tally, _mm_setzero_si128());
        count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; i < n; ++i) count += p[i] == '\r' && p[i - 1] == kFieldEnd;
    return count + (n > 0 && p[n - 1] == kFieldEnd);
}

// The value's bytes were its lines joined by the file's own line ends.
// Every line end inside a value reads back as CR LF: a lone CR is followed
// by an LF of its own.
bool isLoneCr(const char* q, const char* to) { return *q == '\r' && !(q + 1 < to && q[1] == '\n'); }

qsizetype valueLength(const RawRecord& rec) {
    qsizetype n = rec.valueSize;
    if (rec.loneCr) {
        const char* const to = rec.value + rec.valueSize;
        for (const char* q = rec.value; q < to; ++q) n += isLoneCr(q, to);
    }
    return n;
}

// Writes the value's valueLength(rec) characters at d.
void decodeValueTo(char16_t* d, const RawRecord& rec) {
    const char* from = rec.value;
    const char* const to = rec.value + rec.valueSize;
    if (rec.loneCr) {
        for (const char* q = from; q < to; ++q) {
            if (!isLoneCr(q, to)) continue;
            cp1252::decodeTo(d, from, q + 1 - from);
            d += q + 1 - from;
            *d++ = u'\n';
            from = q + 1;
        }
    }
    cp1252::decodeTo(d, from, to - from);
}

QString valueText(const RawRecord& rec) {
    const qsizetype n = valueLength(rec);
    if (n == 0) return cp1252::decode(rec.value, 0);
    QString text(n, Qt::Uninitialized);
    decodeValueTo(reinterpret_cast<char16_t*>(text.data()), rec);
    return text;
}

// The characters `size` from `from` of a text, sharing the text's memory
// instead of a copy: the texts of one record are made in one allocation.
// The part is followed by a 0 in the text, as every string's characters
// are. A part that is changed later gets its own memory like any shared
// string; until then, and while any part lives, the whole text stays.
QString sharedPart(const QString& whole, qsizetype from, qsizetype size) {
    QString part = whole;
    QString::DataPointer& d = part.data_ptr();
    d.ptr += from;
    d.size = size;
    return part;
}

// The texts of one record that are its own: the entry key, DataName and
// DataValue. DataType and DataIndex are shared with other records.
struct RecordTexts {
    QString key, name, value;
};

// A value this long has an allocation of its own, so that a record whose
// long value is replaced does not keep the old one.
constexpr qsizetype kSharedValueMax = 1024;

// Makes the key, the name and the value in one allocation: the key, a 0,
// the name, a 0, the value (when not long). The key is DataType & DataName &
// DataIndex, or for a header record DataType & DataValue & DataIndex, as
// EntryKey makes it. `onKey` sees the key before the value is decoded.
template <class OnKey>
RecordTexts makeRecordTexts(const RawRecord& rec, const QString& dataType, const QString& dataIndex,
                            bool header, OnKey onKey) {
    const qsizetype typeSize = dataType.size();
    const qsizetype nameSize = rec.nameSize;
    const qsizetype indexSize = dataIndex.size();
    const qsizetype valueSize = valueLength(rec);
    const bool ownValue = valueSize > kSharedValueMax;
    const qsizetype keySize = typeSize + (header ? valueSize : nameSize) + indexSize;
    const qsizetype nameAt = keySize + 1;
    const qsizetype valueAt = nameAt + nameSize + 1;
    RecordTexts t;
    QString block(ownValue ? valueAt - 1 : valueAt + valueSize, Qt::Uninitialized);
    char16_t* const d = reinterpret_cast<char16_t*>(block.data());
    char16_t* const name = d + nameAt;
    char16_t* value = ownValue ? nullptr : d + valueAt;
    if (ownValue) {
        t.value = QString(valueSize, Qt::Uninitialized);
        value = reinterpret_cast<char16_t*>(t.value.data());
    }
    cp1252::decodeTo(name, rec.name, nameSize);
    if (header) decodeValueTo(value, rec);
    std::memcpy(d, dataType.constData(), static_cast<std::size_t>(typeSize) * sizeof(char16_t));
    std::memcpy(d + typeSize, header ? value : name,
                static_cast<std::size_t>(keySize - typeSize - indexSize) * sizeof(char16_t));
    std::memcpy(d + keySize - indexSize, dataIndex.constData(), static_cast<std::size_t>(indexSize) * sizeof(char16_t));
    d[keySize] = 0;
    d[nameAt + nameSize] = 0;
    if (keySize > 0) t.key = sharedPart(block, 0, keySize);
    onKey(t.key);
    if (!header) decodeValueTo(value, rec);
    t.name = nameSize > 0 ? sharedPart(block, nameAt, nameSize) : cp1252::decode(rec.name, 0);
    if (valueSize == 0)
        t.value = cp1252::decode(rec.value, 0);
    else if (!ownValue)
        t.value = sharedPart(block, valueAt, valueSize);
    return t;
}

void fail(RecordReadResult& r, int step, int number) {
    r.failed = true;
    r.step = step;
    r.number = number;
    r.description = vbErrorText(number);
}

// Reads one record starting at `pos` and moves `pos` past it (empty lines
// where a record would start are passed over). The lines of a record file
// end at CR LF or at a lone CR; a lone LF stays inside the line, and the
// last line's end may be missing. Returns false at the end of the text or
// on a failure (r.failed). `onDataType` may ask for the record to be
// skipped; the fields of a skipped record are not decoded.
template <class OnDataType>
bool readRecord(SeparatorScanner& scan, const char*& pos, const char* end, RawRecord& rec, bool& skip,
                RecordReadResult& r, OnDataType onDataType) {
    // A stray line end between records, or at the end, is harmless.
    for (;;) {
        if (pos >= end) return false;
        if (*pos != '\r') break;
        pos += (pos + 1 < end && pos[1] == '\n') ? 2 : 1;
    }
    const char* const b = pos;
    // The three separators of the first line, before its line end.
    auto separator = [&](const char* from, int step) -> const char* {
        const char* at = scan.nextSeparatorOrLineEnd(from);
        if (!at || *at == '\r') {
            fail(r, step, vberr::InvalidProcedureCall);
            r.endedInRecord = !at;
            return nullptr;
        }
        return at;
    };
    const char* s1 = separator(b, recordstep::DataType);
    if (!s1) return false;
    const QByteArrayView typeBytes(b, s1 - b);
    if (typeBytes != rec.lastTypeBytes) {
        rec.lastTypeBytes = typeBytes;
        rec.lastType = cp1252::decode(b, s1 - b);
    }
    skip = onDataType(rec.lastType);
    const char* s2 = separator(s1 + 1, recordstep::DataName);
    if (!s2) return false;
    const char* s3 = separator(s2 + 1, recordstep::DataIndex);
    if (!s3) return false;

    // The value ends at the first line, its first line included, whose
    // last character is "¤".
    const char* const valueStart = s3 + 1;
    const char* lineStart = valueStart;
    bool joinedLoneCr = false;
    const char* valueEnd;
    for (;;) {
        const char* cr = scan.nextLineEnd(lineStart);
        const char* lineEnd = cr ? cr : end;
        if (lineEnd > lineStart && static_cast<unsigned char>(lineEnd[-1]) == kFieldEnd) {
            valueEnd = lineEnd - 1;
            pos = !cr ? end : cr + ((cr + 1 < end && cr[1] == '\n') ? 2 : 1);
            break;
        }
        if (!cr) {
            fail(r, recordstep::ValueEnd, 62);   // Input past end of file
            r.endedInRecord = true;
            return false;
        }
        const bool loneCr = !(cr + 1 < end && cr[1] == '\n');
        joinedLoneCr |= loneCr;
        lineStart = cr + (loneCr ? 1 : 2);
    }
    rec.name = s1 + 1;
    rec.nameSize = s2 - s1 - 1;
    rec.index = s2 + 1;
    rec.indexSize = s3 - s2 - 1;
    rec.value = valueStart;
    rec.valueSize = valueEnd - valueStart;
    rec.loneCr = joinedLoneCr;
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
    const char* pos = bytes.constData();
    const char* const end = pos + bytes.size();
    SeparatorScanner scan(pos, end);
    RawRecord rec;
    bool skip = false;
    const qsizetype recordEnds = countRecordEnds(bytes);
    col.reserve(col.Count() + recordEnds);
    // The records of one read are made together, in one block that stays
    // while any of them is held: each shares the block's count. A record
    // that is not stored leaves its place to the next one.
    std::shared_ptr<DataItem[]> block;
    if (recordEnds > 0) block.reset(new DataItem[static_cast<std::size_t>(recordEnds)]);
    qsizetype blockUsed = 0;
    auto isWithdrawn = [&](const QString& dataType) {
        return withdrawalTest && !state.RemovedForms.IsEmpty() && state.RemovedForms.Contains(dataType);
    };
    // The key's place in the index, looked up while the value is decoded.
    std::optional<Collection::KeyHash> keyHash;
    auto onKey = [&](const QString& key) { keyHash = col.Prepare(key); };
    // The last record stored, which the collection keeps.
    const DataItem* lastStored = nullptr;
    while (readRecord(scan, pos, end, rec, skip, r, isWithdrawn)) {
        if (skip) continue;
        // Every record has its own end, so the block is never short; were
        // it, the record would be made alone.
        const bool inBlock = block && blockUsed < recordEnds;
        std::shared_ptr<DataItem> item =
            inBlock ? std::shared_ptr<DataItem>(block, &block[blockUsed]) : std::make_shared<DataItem>();
        DataItem& record = *item;
        record.DataType = rec.lastType;
        record.DataIndex = rec.indexes.text(rec.index, rec.indexSize);
        RecordTexts texts =
            makeRecordTexts(rec, record.DataType, record.DataIndex, IsHeaderRecordType(record.DataType), onKey);
        record.DataName = std::move(texts.name);
        record.DataValue = std::move(texts.value);
        QString& key = texts.key;

        if (options.InformsCust &&
            record.DataName.compare(QLatin1String("REMOVE_FORM"), Qt::CaseInsensitive) == 0) {
            lastStored = nullptr;
            r.lastKey = std::move(key);
            // A form withdrawn twice stays withdrawn once.
            if (!state.RemovedForms.Contains(record.DataType)) state.RemovedForms.Add(record.DataType, record.DataType);
            continue;
        }
        // The record goes into the collection whole; a refused one (its key
        // is there already) stays here.
        CollItem entry(std::move(item));
        const bool added = col.TryAdd(std::move(entry), std::move(key), *keyHash);
        if (added) {
            lastStored = &record;
            ++r.stored;
            blockUsed += inBlock;
        } else {
            lastStored = nullptr;
            r.lastKey = std::move(key);
            if (!options.NoErrorOnDupe) {
                fail(r, recordstep::AddToCol, vberr::DuplicateKey);
                return r;
            }
        }
        applyFileData(record, ctx);
    }
    // A failure names the last record read whole.
    if (r.failed && lastStored) r.lastKey = EntryKey(*lastStored);
    if (!r.failed) ctx.SetOldValToSentinel();
    return r;
}

RecordReadResult ParseFormDataRecords(const QByteArray& bytes, Collection& col, RecordReadContext& ctx) {
    RecordReadResult r;
    const char* pos = bytes.constData();
    const char* const end = pos + bytes.size();
    SeparatorScanner scan(pos, end);
    RawRecord rec;
    bool skip = false;
    while (readRecord(scan, pos, end, rec, skip, r, [](const QString&) { return false; })) {
        auto fd = std::make_shared<FormData>();
        fd->Name = rec.lastType;
        fd->DllName = cp1252::decode(rec.name, rec.nameSize);
        fd->UserFormName = rec.indexes.text(rec.index, rec.indexSize);
        fd->DateTimeStamp = valueText(rec);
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

// Writes the Windows-1252 bytes of a text at d and answers where they end:
// "?" for a character outside the code page (one "?" also for a character
// of two UTF-16 units), the first of which goes to *foreign when that is
// still empty. *innerSeparator (when given) is set when a line of the text,
// other than its last, ends in "¤".
char* put1252(char* d, const QString& s, QString* foreign, bool* innerSeparator) {
    char* const start = d;
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    // One character at p[i]; i moves past a pair of UTF-16 units.
    auto one = [&](qsizetype& i) {
        const char16_t u = p[i];
        if (u == u'\r' && innerSeparator && d > start && static_cast<unsigned char>(d[-1]) == kFieldEnd)
            *innerSeparator = true;
        unsigned char b = u < 0x2200 ? kReverse.byte[u] : 0;
        if (!b && u != 0) {
            const bool pair = QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]);
            if (foreign->isEmpty()) *foreign = s.mid(i, pair ? 2 : 1);
            if (pair) ++i;
            b = '?';
        }
        *d++ = static_cast<char>(b);
        ++i;
    };
    qsizetype i = 0;
#ifdef __SSE2__
    // Eight characters at a time where each is its own byte: below U+0100
    // and outside U+0080..U+009F (the bytes Windows-1252 gives other
    // characters); any other eight one by one. A "¤" before the first CR of
    // the eight is the byte already written.
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF00));
    const __m128i c1 = _mm_set1_epi16(static_cast<short>(0x80));
    const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
    const __m128i c1Limit = _mm_set1_epi16(static_cast<short>(0x20 ^ 0x8000));
    while (i + 8 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i wide = _mm_cmpeq_epi16(_mm_and_si128(v, high), _mm_setzero_si128());
        const __m128i inC1 = _mm_cmplt_epi16(_mm_xor_si128(_mm_sub_epi16(v, c1), flip), c1Limit);
        if (_mm_movemask_epi8(_mm_andnot_si128(inC1, wide)) != 0xFFFF) {
            for (const qsizetype next = i + 8; i < next;) one(i);
            continue;
        }
        if (innerSeparator) {
            const __m128i crs = _mm_cmpeq_epi16(v, _mm_set1_epi16('\r'));
            const __m128i seps = _mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(kFieldEnd)));
            if (_mm_movemask_epi8(_mm_and_si128(crs, _mm_slli_si128(seps, 2))) ||
                (p[i] == u'\r' && d > start && static_cast<unsigned char>(d[-1]) == kFieldEnd))
                *innerSeparator = true;
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(v, v));
        d += 8;
        i += 8;
    }
#endif
    while (i < n) one(i);
    return d;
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
        // At most a byte a character, four separators and the line end.
        m_bytes.resize(mark + DataType.size() + DataName.size() + DataIndex.size() + DataValue.size() + 6);
        char* const begin = m_bytes.data();
        char* d = begin + mark;
        const char sep = static_cast<char>(kFieldEnd);
        d = put1252(d, DataType, &foreign, nullptr);
        *d++ = sep;
        d = put1252(d, DataName, &foreign, nullptr);
        *d++ = sep;
        d = put1252(d, DataIndex, &foreign, nullptr);
        *d++ = sep;
        bool innerSeparator = false;
        d = put1252(d, DataValue, &foreign, &innerSeparator);
        if (!innerSeparator) {
            if (foreign.isEmpty()) {
                *d++ = sep;
                *d++ = '\r';
                *d++ = '\n';
                m_bytes.truncate(d - begin);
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

std::optional<UnsaveableValue> FirstUnsaveableValue(const Collection& col) {
    for (const auto& entry : col) {
        const DataItem* item = entry.item.peek<DataItem>();
        if (!item) continue;
        const QString& value = item->DataValue;
        const QString foreign = cp1252::firstForeign(value);
        const qsizetype lineEnd = value.indexOf(QString(QChar(cp1252::RecordFieldEnd)) + QLatin1Char('\r'));
        if (foreign.isEmpty() && lineEnd < 0) continue;
        UnsaveableValue v{item->DataType, item->DataName, item->DataIndex, value, foreign, 0, false};
        const qsizetype foreignAt = foreign.isEmpty() ? -1 : value.indexOf(foreign);
        if (foreignAt < 0 || (lineEnd >= 0 && lineEnd < foreignAt)) {
            v.character = QString(QChar(cp1252::RecordFieldEnd));
            v.at = lineEnd;
            v.endsLine = true;
        } else {
            v.at = foreignAt;
        }
        return v;
    }
    return std::nullopt;
}

void WriteRecordFile(const QString& path, const Collection& col) {
    RecordFileWriter writer;
    writer.AddAll(col);
    writer.Commit(path);
}

}  // namespace brindle
