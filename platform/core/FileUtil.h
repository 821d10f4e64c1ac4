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

// Replaces the whole file atomically: the bytes go to a new temporary file
// in the same folder, every byte checked as written, flushed to the disk and
// closed, then renamed over the target and the folder flushed. Any failure
// removes the temporary file and leaves the old file byte for byte. The old
// file's permissions are kept; a new file gets the user's default. A link is
// kept and the file it leads to replaced. Throws VbError (76 missing folder,
// 70 refused, 75 other) with the reason in the description.
void writeAllAtomic(const QString& path, const QByteArray& bytes);

// Creates the file at exactly this name holding the bytes, written and
// flushed as above; false, with nothing changed, when the name exists.
// Throws VbError as writeAllAtomic, leaving nothing behind.
bool createExclusive(const QString& path, const QByteArray& bytes);

// Appends bytes, creating the file when missing, by replacing the whole file
// as writeAllAtomic does: a failed append leaves the file as it was.
void appendBytes(const QString& path, const QByteArray& bytes);

// What is read-only where a file is to be written, in words for a message:
// "the drive that holds the folder <folder> is read-only" (the file system
// is mounted read-only), "the folder <folder> is read-only" (no file can be
// made in it) or "the file is read-only" (no write permission, or marked
// unchangeable); empty when none of them is.
QString readOnlyPart(const QString& path);

// True when the description of a writer's failure above says the disk is
// full (no room, or the user's quota used up): the writers put the
// system's own words for it into the description.
bool describesFullDisk(const QString& description);

// The id systemd and D-Bus give this installation (/etc/machine-id); empty
// where there is none.
QString machineId();

// A computer as the names of its temporary files tell it: six hex digits
// drawn from its machine id and its name, so that computers sharing a
// folder tell their temporary files apart.
QByteArray computerTag(const QString& machineId, const QString& computerName);

// When this computer started, in seconds since 1970; 0 when unknown.
qint64 bootTime();

// What this computer tells of one of its processes. Members it cannot tell
// stay empty (0).
struct ProcessFacts {
    QString program;   // the file name of the program it runs
    // The boot's id and the process's start in clock ticks since the boot:
    // the same for the process's whole life, different for any process that
    // gets its id later.
    QString started;
    qint64 startedAt = 0;   // its start in seconds since 1970, to the second
};
ProcessFacts processFacts(qint64 pid);

// A process with this id runs on this computer, under any account; one
// that has ended and waits only to be collected by its parent (a zombie)
// does not.
bool processRunning(qint64 pid);

// Windows-1252 text helpers on top of the above.
QString readText(const QString& path);   // throws as readAll
// Throws as writeAllAtomic, and VbError 5 naming the first character the
// code page lacks and the file (cp1252::encodeForFile); nothing is written.
void writeTextAtomic(const QString& path, const QString& text);

}  // namespace brindle::files
