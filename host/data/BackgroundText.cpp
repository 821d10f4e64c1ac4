/*
 * Turns page texts into scrambled text and length-prefixed binary records, and back again. Going
 * out, combine scrambles each tab's text and ends it with the separator, and encodeRecord wraps a
 * text in its count and marker. Coming back, decodeRecordAt takes one record off the bytes, and
 * split cuts a combined text and unscrambles the pieces, which needs the key it was combined with.
 * Failures are raised as VbError. The only state kept is the replaceable reader behind readFile.
 */
#include "host/data/BackgroundText.h"

#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"

#include <QtEndian>
#include <algorithm>

namespace brindle::bgtext {
namespace {

constexpr int ErrInvalidCall = 5;
constexpr int ErrPastEnd = 62;

FileReader& reader() {
    static FileReader r;
    return r;
}

void putLe(QByteArray& out, quint64 value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

quint64 getLe(const QByteArray& in, qsizetype at, int bytes) {
    quint64 v = 0;
    // The cast to unsigned char matters: a signed char of 0x80 or more would widen with its upper
    // bits set and spoil the higher bytes. Bounds are the caller's duty.
    for (int i = 0; i < bytes; ++i) v |= quint64(static_cast<unsigned char>(in.at(at + i))) << (8 * i);
    return v;
}

}  // namespace

ScrambleKey backgroundKey() { return {QLatin1Char('e'), QStringLiteral("zqxjkvbwpyfq")}; }

ScrambleKey pageTextKey() { return {QLatin1Char('t'), QStringLiteral("qjvxzkwpfybg")}; }

QString scramble(const QString& text, const ScrambleKey& key) {
    QString r = text;
    std::reverse(r.begin(), r.end());
    // The reversal has to come first. Replacing first would store the token backwards, and
    // unscramble, which looks for it forwards, would not find it.
    r.replace(key.character, key.token, Qt::CaseSensitive);
    return r;
}

QString unscramble(const QString& stored, const ScrambleKey& key) {
    QString r = stored;
    r.replace(key.token, QString(key.character), Qt::CaseSensitive);
    std::reverse(r.begin(), r.end());
    return r;
}

QString scrambleExact(const QString& text, const ScrambleKey& key) {
    const QString stored = scramble(text, key);
    if (unscramble(stored, key) != text)
        raiseVb(ErrInvalidCall, QStringLiteral("The text holds a run of letters that its stored form uses in place of "
                                               "another letter, so it would not come back as it is"));
    return stored;
}

QString separator() { return QString::fromUtf16(SeparatorText); }

QByteArray encodeRecord(const QString& text, qint64 marker) {
    int unmappable = 0;
    const QByteArray bytes = cp1252::encode(text, &unmappable);
    if (unmappable > 0)
        raiseVb(ErrInvalidCall, QStringLiteral("The text holds %1 character(s) that Windows-1252 cannot store")
                                    .arg(unmappable));
    QByteArray out;
    // 14 is the longest overhead: 2 bytes of escape, 4 of count and 8 of marker.
    out.reserve(bytes.size() + 14);
    // 0xFFFF itself is the escape to the long form, so 65,534 bytes is the longest text with a
    // short count.
    if (bytes.size() < 0xFFFF) {
        putLe(out, quint64(bytes.size()), 2);
    } else {
        putLe(out, 0xFFFF, 2);
        putLe(out, quint64(bytes.size()), 4);
    }
    out.append(bytes);
    putLe(out, static_cast<quint64>(marker), 8);
    return out;
}

QString decodeRecordAt(const QByteArray& bytes, qsizetype& at) {
    qsizetype p = at;
    if (p < 0 || bytes.size() - p < 2) raiseVb(ErrPastEnd);
    quint64 length = getLe(bytes, p, 2);
    p += 2;
    if (length == 0xFFFF) {
        if (bytes.size() - p < 4) raiseVb(ErrPastEnd);
        length = getLe(bytes, p, 4);
        p += 4;
    }
    // The 8 is the marker. The sum is made in 64 bits, so even the largest 32-bit count cannot
    // wrap round. A 3-byte text needs 11 bytes here, and `at` then moves on by 13.
    if (quint64(bytes.size() - p) < length + 8) raiseVb(ErrPastEnd);
    const QString text = cp1252::decode(bytes.mid(p, qsizetype(length)));
    at = p + qsizetype(length) + 8;   // the marker is not checked
    return text;
}

QString decodeFirstRecord(const QByteArray& bytes) {
    qsizetype at = 0;
    return decodeRecordAt(bytes, at);
}

QStringList decodeRecords(const QByteArray& bytes) {
    QStringList texts;
    qsizetype at = 0;
    // Without this test the loop below would return an empty list for no bytes instead of raising.
    if (bytes.isEmpty()) raiseVb(ErrPastEnd);
    while (at < bytes.size()) texts.append(decodeRecordAt(bytes, at));
    return texts;
}

QString combine(const QStringList& tabTexts, const ScrambleKey& key) {
    QString out;
    for (const QString& t : tabTexts) out += scramble(t, key) + separator();
    return out;
}

QStringList split(const QString& combined, int tabCount, QStringList* done, const ScrambleKey& key) {
    QStringList texts;
    const QString sep = separator();
    qsizetype from = 0;
    for (int i = 0; i < tabCount; ++i) {
        const qsizetype at = combined.indexOf(sep, from);
        if (at < 0) {
            // Handed over before the raise: with three tabs asked for and two separators present,
            // `done` gets two texts and the message says 2 of 3.
            if (done) *done = texts;
            raiseVb(ErrInvalidCall, QStringLiteral("The background text holds %1 of %2 pages").arg(i).arg(tabCount));
        }
        texts.append(unscramble(combined.mid(from, at - from), key));
        from = at + sep.size();
    }
    if (done) *done = texts;
    return texts;
}

// The first three characters are dropped whatever they are.
QString backgroundFileName(const QString& formName) { return formName.mid(3) + QStringLiteral(".bgr"); }

void setFileReader(FileReader r) { reader() = std::move(r); }

QByteArray readFile(const QString& path) { return reader() ? reader()(path) : files::readAll(path); }

}  // namespace brindle::bgtext
