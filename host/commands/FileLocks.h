#pragma once
// Lock files of transaction files (settlement edition only). While this
// program has a transaction file open, "<full path>.ztlock" beside it names
// the holder, five lines in Windows-1252, each ended by CR LF:
//     computer name
//     user name
//     process id
//     machine id (/etc/machine-id, else the host name)
//     the process's start: the boot's id and its start in clock ticks
// Older locks hold the first line only, or the first three or four. A lock
// is this computer's when it names this computer and this machine id:
// computers that share a name (a default host name) are told apart. An
// older lock naming this computer but no machine may have been made by
// another computer of the same name: it is taken over only when it was
// written before this computer started (no program that runs now can hold
// it), else refused. Another computer is refused. On this computer a lock is
// taken over when it names this process or a process that is not the one
// that wrote it: one that no longer runs (a program that stopped without
// closing), one that runs another program, or one that started after the
// lock was written (its id was given again; told by the start the lock
// records, else by the lock file's time). A living writer is refused, so two
// programs on one computer cannot both hold a file either. A lock that is
// empty or cannot be read names no one: the file is refused with a box that
// names the lock file and tells how to go on, as such a lock may be one
// another program is writing this moment.
#include "platform/core/FileUtil.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace brindle::txlocks {

// Who holds a lock; processId 0 when the lock names no process, machineId
// empty when it names no machine.
struct LockHolder {
    QString computer;
    QString user;
    qint64 processId = 0;
    QString machineId;
    QString started;   // files::ProcessFacts::started of the process; "" when not known
};

// The facts of this program that a lock records, and the probe that tells
// whether a process still runs on this computer. A member left empty takes
// the real one (the host name, the login name, this process, kill(pid, 0),
// the machine id).
struct LockEnvironment {
    std::function<QString()> computerName;
    std::function<QString()> userName;
    std::function<qint64()> processId;
    std::function<bool(qint64)> processRunning;
    std::function<QString()> machineId;
    // When this computer started, in seconds since 1970 (0 when unknown).
    std::function<qint64()> bootTime;
    // What this computer tells of a process (files::processFacts).
    std::function<files::ProcessFacts(qint64)> processFacts;
};
// Tests put their own facts in place; {} restores the real ones.
void setLockEnvironment(LockEnvironment environment);

// This program as a lock names it.
LockHolder thisProgram();

// "<file>.ztlock".
QString LockPathFor(const QString& file);

// The lock's bytes for a holder, and the holder a lock's bytes name (lines
// may end in CR LF, CR or LF; a missing or unreadable process id gives 0, a
// missing machine id or start "").
QByteArray LockText(const LockHolder& holder);
LockHolder ParseLockText(const QByteArray& bytes);

// The name under which process `pid` of this computer makes the lock at
// `lockPath` (kind "new"), or moves a stale one aside (kind "old"):
// "<lock>.<kind>.<pid>.<computer tag><random>", the tag that of
// files::computerTag for this computer and machine. The name alone tells
// whose a temporary is while it holds nothing yet.
QString TemporaryName(const QString& lockPath, const QString& kind, qint64 pid);

// Creates the lock holding `content` only when no file of that name
// exists. The content is written whole under a temporary name in the same
// folder and hard-linked to the lock's name, so the lock never exists
// half-written and of any number of simultaneous creators exactly one
// succeeds. Where the file system has no hard links an exclusive create is
// used instead. False when a lock exists already; VbError on failure. No
// temporary file remains in either case.
bool CreateLockExclusive(const QString& lockPath, const QByteArray& content);

// The lock's bytes; nullopt when there is no lock. VbError when it exists
// but cannot be read.
std::optional<QByteArray> ReadLock(const QString& lockPath);

// What the lock is taken for: a file to be opened (File > Open, a recent
// file, the start), or a name the open transaction is to be saved under
// (Save As).
enum class LockFor { Opening, Saving };

// The hub's CreateLockFile: True when the caller may go on with myFile
// (locked now, or nothing to lock: another edition, an untitled name, the
// file already open); False after the refusal or the error message.
// ignoreFileLocks is the hub's flag; a call that reaches the lock deletes
// the old lock when it is set and clears it; with it set, a folder that
// cannot be written lets the file be opened without a lock (True). A lock
// for Saving that cannot be made for a reason the user can act on (a folder
// or drive that is read-only, no permission, a full disk) is told as the
// save that failed, naming the user's file ("File Not Saved"), not its lock.
bool CreateLockFile(const QString& myFile, const QString& openFile, bool& ignoreFileLocks, LockFor purpose);

// Removes what programs of this computer that died while they made or took
// over a lock left in `folder`, for any transaction there:
// "<file>.ztlock.new.<pid>.<tag+random>" (a lock being made, to be linked
// to the lock's name) and "<file>.ztlock.old.<pid>.<tag+random>" (a stale
// lock moved aside). One is removed only when its content names this
// computer and this machine and its process no longer runs (or its id now
// belongs to a process that started later); one with no content yet (its
// maker killed the moment it made it) when its name carries this
// computer's tag and the same holds of the process its name gives, or,
// named before names carried the tag, when it was written before this
// computer started. Another computer's, and a living process's, stay.
// Settlement edition only; best effort, never reports anything.
void RemoveStaleLockTemporariesIn(const QString& folder);
// The same in the folder of the transaction `file` (nothing for an untitled
// name): done as a file is opened, locked or saved.
void RemoveStaleLockTemporaries(const QString& file);

// The hub's CloseLockFile: deletes the open file's lock when this program
// holds it (this computer and this process); another's lock stays. Never
// reports anything.
void CloseLockFile(const QString& openFile);

}  // namespace brindle::txlocks
