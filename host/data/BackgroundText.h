#pragma once
// Texts stored scrambled in small binary record files: the pre-printed
// background texts of tabbed forms (".bgr") and, with a key of their own,
// the page texts of printed forms. Plain code, no windows.
//
// Record: the character count as a 16-bit little-endian number, the text one
// Windows-1252 byte per character, then a 64-bit little-endian marker
// (a Currency in ten-thousandths: 123400 is 12.34). A text of 65,535
// characters or more writes 0xFFFF followed by a 32-bit count; readers take
// both forms.
//
// Scrambling: reverse the text, then replace every occurrence of one fixed
// character by a twelve-letter lower-case token. Restoring replaces the
// token back and reverses again.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace brindle::bgtext {

struct ScrambleKey {
    QChar character;
    QString token;   // twelve lower-case letters
};

// The pair of the background texts.
ScrambleKey backgroundKey();
// The pair of the page texts.
ScrambleKey pageTextKey();

QString scramble(const QString& text, const ScrambleKey& key);
QString unscramble(const QString& stored, const ScrambleKey& key);
// The stored form of a text that comes back whole: VbError 5, naming the
// cause, when restoring the stored form would give another text (the text
// reversed holds the token, or a token forms across an inserted one).
QString scrambleExact(const QString& text, const ScrambleKey& key);

// Follows every tab's text in a background file, the last one included.
inline constexpr char16_t SeparatorText[] = u"lmbnmpguhilqkslwmcbn";
QString separator();

inline constexpr qint64 MarkerSaved = 123400;   // 12.34
inline constexpr qint64 MarkerSplit = 456800;   // 45.68: split off a combined page-text file

// One record. VbError 5 when the text holds a character Windows-1252 lacks:
// such a text would not come back as it was.
QByteArray encodeRecord(const QString& text, qint64 marker = MarkerSaved);
// The text of every record of the bytes, in order. VbError 62 (input past
// end of file) when the bytes hold no whole record or end inside one.
QStringList decodeRecords(const QByteArray& bytes);
// The text of the record that starts at `at`, which then stands past it;
// bytes after it are not looked at. VbError 62 when the bytes from `at` on
// hold no whole record (`at` is then left as it was).
QString decodeRecordAt(const QByteArray& bytes, qsizetype& at);
// The text of the first record; what follows it is ignored.
QString decodeFirstRecord(const QByteArray& bytes);

// The combined text of a background file: each tab's text scrambled, each
// followed by the separator.
QString combine(const QStringList& tabTexts, const ScrambleKey& key = backgroundKey());
// The first `tabCount` texts, unscrambled; extra texts are ignored. VbError
// 5 when fewer than `tabCount` separators follow. `done` receives the texts
// split off before a failure.
QStringList split(const QString& combined, int tabCount, QStringList* done = nullptr,
                  const ScrambleKey& key = backgroundKey());

// "frmX" -> "X.bgr".
QString backgroundFileName(const QString& formName);

// Whole-file reads of these files go through one seam so tests can count
// them; an empty function restores the ordinary read (files::readAll).
using FileReader = std::function<QByteArray(const QString& path)>;
void setFileReader(FileReader reader);
QByteArray readFile(const QString& path);

}  // namespace brindle::bgtext
