#pragma once
// File helpers shared by every subsystem.
#include <QByteArray>
#include <QString>

namespace brindle::files {

// Converts a Windows path read from a stored file ("C:\x\y") to use "/".
QString fromWindowsPath(const QString& path);

// Looks a file name up in a folder without regard to letter case: an exact
// match wins, else the first case-blind match in sorted order; with no match
// the caller's own spelling is returned (so new files get one canonical
// name). `name` may hold sub-folders; each level is looked up the same way.
// Returns the full path (folder + "/" + the name as found).
QString findCaseInsensitive(const QString& folder, const QString& name);
// Same, for a full path: the folder part is taken as it stands.
QString resolveCaseInsensitive(const QString& path);

// True for an ordinary file (a folder is not a file).
bool isFile(const QString& path);

// Reads a whole file, byte-exact. Throws VbError 53 when there is no such
// ordinary file, 75 when it cannot be read.
QByteArray readAll(const QString& path);

// Replaces the whole file atomically: the bytes go to a temporary file in the
// same folder that is then renamed into place, so a failed write leaves the
// old file whole. Throws VbError (76 missing folder, 70 refused, 75 other)
// with the reason in the description.
void writeAllAtomic(const QString& path, const QByteArray& bytes);

// Appends bytes, creating the file when missing. Throws VbError on failure.
void appendBytes(const QString& path, const QByteArray& bytes);

// Windows-1252 text helpers on top of the above.
QString readText(const QString& path);                        // throws as readAll
void writeTextAtomic(const QString& path, const QString& text);  // throws; '?' for foreign characters

}  // namespace brindle::files
