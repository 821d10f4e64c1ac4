#pragma once
// Windows-1252, the code page of every record file, page text and other
// shipped or stored text file. One byte is one character and back; the five
// bytes the code page leaves undefined map to U+0081, U+008D, U+008F, U+0090
// and U+009D so any file round-trips byte for byte.
#include <QByteArray>
#include <QString>

namespace brindle::cp1252 {

// The separator characters packed into stored values.
inline constexpr char16_t RecordFieldEnd = 0x00A4;   // byte 164 "¤"
inline constexpr char16_t FieldEndYen = 0x00A5;      // byte 165 "¥"
inline constexpr char16_t RecordEndOE = 0x0152;      // byte 140 "Œ"
inline constexpr char16_t NestedFieldEnd = 0x00BB;   // byte 187 "»"
inline constexpr char16_t LocalRecordEnd = 0x2021;   // byte 135 "‡"
inline constexpr char16_t NestedRecordEnd = 0x0160;  // byte 138 "Š"

// The character of one byte.
QChar toUnicode(unsigned char byte);
QString decode(const QByteArray& bytes);
QString decode(const char* bytes, qsizetype size);
// The same written at `out`, which has room for `size` characters.
void decodeTo(char16_t* out, const char* bytes, qsizetype size);
// Characters outside the code page become '?'; *unmappable (when given)
// receives how many there were. Only for texts that are no user's entries
// (a computer's name in a lock): a file the user saves goes through
// encodeForFile, which never changes what was typed.
QByteArray encode(const QString& text, int* unmappable = nullptr);
// The byte of a character, or -1 when the code page lacks it.
int toByte(QChar c);

// The first character the code page lacks (both UTF-16 units of a pair);
// "" when there is none.
QString firstForeign(const QString& text);
// Raises VbError 5: `what` ("Field txtName of form frmDeed") cannot be saved
// in `file`, as it holds `character`, which the file cannot store.
[[noreturn]] void raiseForeign(const QString& what, const QString& file, const QString& character);
// The bytes of a text bound for `file`; raiseForeign("The text", ...) for
// the first character the code page lacks, so nothing is silently changed.
QByteArray encodeForFile(const QString& text, const QString& file);
// VB's Chr(n) for 0..255 in this code page.
inline QString chr(int byte) { return QString(toUnicode(static_cast<unsigned char>(byte))); }

}  // namespace brindle::cp1252
