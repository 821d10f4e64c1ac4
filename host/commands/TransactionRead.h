#pragma once
// Reading a transaction file for File > Open, the recent files, New and the
// start, and why one cannot be opened, in the words the user is told: one
// reason per file ("there is no such file", "it is not a transaction
// file", ...), shown in one box that names the file. Nothing here shows a
// box but TellNotOpened.
#include "host/data/RecordFile.h"

#include <QByteArray>
#include <QString>

namespace brindle::txfiles {

// The largest transaction file the program opens. A closing's transaction
// stays well under a megabyte (the 20,000-record benchmark transaction is
// 0.74 MB); a larger file is refused before a byte of it is read, so that a
// file that only looks like a transaction (a disc image, a sparse file)
// neither stops the program nor fills its memory.
constexpr qint64 kLargestTransactionFile = 64LL * 1024 * 1024;

// "2.0 GB", "70.5 MB", "900 KB", "12 bytes".
QString SizeInWords(qint64 bytes);

// Why the file cannot be read, found without reading it: "there is no such
// file", "it is a folder, not a file", "it is not an ordinary file (a
// device, a pipe or a socket)", "its symbolic links lead round in a loop",
// "you have no permission to read it", "it is <size>, <excess> more than the
// largest file this program opens (64 MB; a transaction stays well under
// 1 MB)", or the system's
// own reason; empty when nothing stands in its way. The name is looked up
// without regard to letter case, as the reader looks it up.
QString WhyFileCannotBeRead(const QString& path);

// The whole file, read through one descriptor that is judged as above
// before it is read (a file replaced or grown meanwhile is judged as it is
// read). On a refusal `whyNot` holds the reason and `bytes` is empty.
struct TransactionBytes {
    QByteArray bytes;
    QString whyNot;
};
TransactionBytes ReadTransactionBytes(const QString& path);

// The records of a transaction as this program reads them. A transaction
// an editor saved as UTF-8 (the whole file valid UTF-8, its field ends the
// two bytes "¤" takes there; a byte-order mark before it is no part of it)
// comes back in the Western European character set the program reads and
// writes, so that every name in it reads as it was written; any other file,
// and one holding a character that set lacks (which no transaction can
// store), comes back as it is.
QByteArray InProgramCharacterSet(const QByteArray& bytes);

// Why the records of a file could not be taken as a transaction: "it is
// empty", "it is cut short (it ends inside a record)", "it is damaged ..."
// for a file that begins as a transaction does (also one cut inside its
// first record, and "it is damaged: its lines end in a line feed alone ..."
// for a transaction whose line ends were changed, "it is damaged: its first
// record is cut short" for one whose first line breaks off inside the
// version record while more lines follow), else "it is not a transaction
// file". `r` is the reader's result (failed, or not);
// `beginsWithVersion` tells whether the file's first record was read and
// carries the version literal.
QString WhyRecordsCannotBeUsed(const QByteArray& bytes, const RecordReadResult& r, bool beginsWithVersion);

// What a file read whole, whose first record is not this version's, is:
// "was saved as UTF-8 text, not in the Western European character set this
// program reads and writes", "was written in version <version> of the
// transaction format, and this program reads version 2.01", "records no
// version of the transaction format (this program reads version 2.01)", or,
// for a version record of this version that is not whole, "is cut short in
// its first record, the one that names the version of the transaction
// format" (its line broken off) or "has a damaged first record, ..."; from
// its bytes and its first record's type, name and value.
QString WhyOtherVersion(const QByteArray& bytes, const QString& firstType, const QString& firstName,
                        const QString& firstValue);

// The one box of a file of another version, whose records are on the screen
// without its name: "The file <path> <what>: what could be read of it is
// shown as a new, untitled transaction, so that Save asks for a name and the
// file itself is not written over.", titled "File Shown Untitled".
void TellShownUntitled(const QString& path, const QString& what);

// The one box of a file that was not opened, titled "Error": "The file
// <path> could not be opened: <why>." and, when the program goes on with a
// new transaction in its place (at the start), "A new, untitled transaction
// is open instead."
void TellNotOpened(const QString& path, const QString& why, bool untitledInstead);

}  // namespace brindle::txfiles
