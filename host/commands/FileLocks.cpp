#include "host/commands/FileLocks.h"

#include "host/commands/TransactionFile.h"
#include "host/hub/Edition.h"
#include "platform/core/Codec.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brindle::txlocks {
namespace {

constexpr int kMaxAttempts = 8;

LockEnvironment g_env;

QString realUserName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) {
        if (const passwd* pw = ::getpwuid(::geteuid())) name = QString::fromLocal8Bit(pw->pw_name);
    }
    return name;
}

bool processRunning(qint64 pid) {
    return g_env.processRunning ? g_env.processRunning(pid) : files::processRunning(pid);
}

files::ProcessFacts processFacts(qint64 pid) {
    return g_env.processFacts ? g_env.processFacts(pid) : files::processFacts(pid);
}

// When the lock file was last written, in seconds since 1970; 0 when it
// cannot be told.
qint64 lockWrittenAt(const QString& lockPath) {
    struct stat info {};
    if (::stat(QFile::encodeName(lockPath).constData(), &info) != 0) return 0;
    return static_cast<qint64>(info.st_mtime);
}

// The lock was written before this computer started: if this computer
// wrote it, the program that did is gone. (One written since may be held
// by a running program of another computer of the same name.) False when
// either time cannot be had.
bool writtenBeforeThisStart(const QString& lockPath) {
    const qint64 boot = g_env.bootTime ? g_env.bootTime() : files::bootTime();
    const qint64 written = lockWrittenAt(lockPath);
    return boot > 0 && written > 0 && written < boot;
}

// The seconds by which a process must have started after its lock was
// written to count as another process: the start is known to the second
// only, and the clock may have been set a little meanwhile.
constexpr qint64 kStartSlack = 2;

// The living process a lock of this computer names is not the program that
// wrote it: it started at another moment than the lock records, or, for a
// lock that records none, runs another program or started after the lock
// was written. Whatever cannot be told counts as the writer.
bool notTheWriter(const LockHolder& holder, const QString& lockPath, const QString& ownProgram) {
    const files::ProcessFacts facts = processFacts(holder.processId);
    if (!holder.started.isEmpty() && !facts.started.isEmpty()) return holder.started != facts.started;
    if (!facts.program.isEmpty() && !ownProgram.isEmpty() && facts.program != ownProgram) return true;
    const qint64 written = lockWrittenAt(lockPath);
    return holder.started.isEmpty() && facts.startedAt > 0 && written > 0 && facts.startedAt > written + kStartSlack;
}

// The id systemd and D-Bus give this installation; the host name where
// there is none.
QString realMachineId(const QString& computer) {
    const QString id = files::machineId();
    return id.isEmpty() ? computer : id;
}

// A name as it reads back from a lock (characters outside the code page
// become "?"), so that this computer recognises its own lock.
QString asStored(const QString& text) { return cp1252::decode(cp1252::encode(text)); }

QByteArray encodePath(const QString& path) { return QFile::encodeName(path); }

[[noreturn]] void raiseErrno(int err, const QString& what, const QString& path) {
    const int number = (err == EACCES || err == EPERM || err == EROFS) ? vberr::PermissionDenied
                       : err == ENOENT || err == ENOTDIR                ? vberr::PathNotFound
                                                                        : vberr::PathFileAccess;
    raiseVb(number, QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(err))));
}

// The random part of a temporary's name after the computer's tag: 16 hex
// digits. (Names made before the tag have at most 16 hex digits there.)
constexpr qsizetype kRandomWidth = 16;

// A name beside the lock that no one else uses, made by this process.
QString siblingName(const QString& lockPath, const char* kind) {
    return TemporaryName(lockPath, QLatin1String(kind), ::getpid());
}

// Reads the whole lock: 0, or the errno of the failure (ENOENT: no lock).
int readLockBytes(const QString& lockPath, QByteArray& bytes) {
    const int fd = ::open(encodePath(lockPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return err;
        }
        if (n == 0) break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    return 0;
}

// Moves a lock that was found stale out of the way and creates ours. False
// when someone else changed the lock meanwhile (their lock is put back).
bool takeOver(const QString& lockPath, const QByteArray& stale, const QByteArray& mine) {
    const QString aside = siblingName(lockPath, "old");
    const QByteArray lockName = encodePath(lockPath);
    const QByteArray asideName = encodePath(aside);
    if (::rename(lockName.constData(), asideName.constData()) != 0) {
        if (errno == ENOENT) return false;   // gone meanwhile: look again
        raiseErrno(errno, QStringLiteral("Cannot replace"), lockPath);
    }
    std::optional<QByteArray> moved;
    try {
        moved = ReadLock(aside);
    } catch (...) {
        moved.reset();
    }
    if (moved && *moved == stale) {
        ::unlink(asideName.constData());
        return CreateLockExclusive(lockPath, mine);
    }
    // Another program renewed the lock between our reading and our move.
    if (::link(asideName.constData(), lockName.constData()) != 0 && errno != EEXIST)
        ::rename(asideName.constData(), lockName.constData());
    ::unlink(asideName.constData());
    return false;
}

void showRefusal(const QString& myFile, const QString& holderComputer) {
    MsgBox(myFile + QStringLiteral(" is already open by the computer named: ") + holderComputer + kCrLf + kCrLf +
               QStringLiteral("In order to use the file, it must be closed by that computer; or you can diable the "
                              "lock for this file via the Tools|Hud Options menu."),
           vbExclamation | vbOKOnly, QStringLiteral("File Already Open"));
}

// A lock that names no one: it may be one another program is writing this
// moment, so the file stays shut, and the user is told how to go on.
void showUnreadableLock(const QString& myFile, const QString& lockPath, const QString& why) {
    MsgBox(myFile + QStringLiteral(" is locked, but its lock file ") + lockPath + QLatin1Char(' ') + why +
               QStringLiteral(": it does not name the computer that has the file open.") + kCrLf + kCrLf +
               QStringLiteral("If no computer has the file open, delete ") + lockPath +
               QStringLiteral("; or you can disable the lock for this file via the Tools|Hud Options menu."),
           vbExclamation | vbOKOnly, QStringLiteral("File Locked"));
}

// Why no lock can be made in the folder of `lockPath`, in words for the
// user: a read-only drive or folder, or a folder this user may not write
// in; empty when it is none of these.
QString whyNoLockCanBeMade(const QString& lockPath) {
    const QString part = files::readOnlyPart(lockPath);
    if (part.isEmpty() || part.startsWith(QLatin1String("the drive"))) return part;
    const QFileInfo folder(QFileInfo(lockPath).absolutePath());
    const bool writableBySomeone =
        folder.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    if (!writableBySomeone) return part;
    const passwd* user = ::getpwuid(::geteuid());
    return user && user->pw_name ? QStringLiteral("the user %1 has no permission to write in the folder %2")
                                       .arg(QString::fromLocal8Bit(user->pw_name), folder.absoluteFilePath())
                                 : QStringLiteral("this user has no permission to write in the folder %1")
                                       .arg(folder.absoluteFilePath());
}

// The file stays shut because its lock cannot be made for a reason the
// user can act on: the box names the file and the reason.
void showLockRefusedByFolder(const QString& myFile, const QString& why) {
    MsgBox(QStringLiteral("The file ") + QDir::toNativeSeparators(myFile) +
               QStringLiteral(" cannot be opened here: it cannot be locked against other computers saving over it, "
                              "because ") +
               why + QStringLiteral(".") + kCrLf + kCrLf +
               QStringLiteral("Copy the file to a folder you may write in and open it there; or you can disable "
                              "the lock for this file via the Tools|Hud Options menu and open it where it is."),
           vbExclamation, QStringLiteral("File Not Opened"));
}

void showLockError(const QString& description, int number, int step) {
    MsgBox(QStringLiteral("An error occured locking the file to be opened. Try again. ") + QStringLiteral("Error no. ") +
               QString::number(number) + QLatin1Char(' ') + description + QStringLiteral(" Line: ") +
               QString::number(step),
           vbCritical, QStringLiteral("Error"));
}

bool lockingEdition() { return Publics::EditionExtensions() == QLatin1String("HUD"); }

bool isUntitledName(const QString& file) { return file.left(8).toUpper() == QLatin1String("UNTITLED"); }

// The lock names this computer; one that holds a machine id (older locks
// do not) names this machine's.
bool namesThisComputer(const LockHolder& holder, const LockHolder& me) {
    if (holder.computer != asStored(me.computer)) return false;
    return holder.machineId.isEmpty() || holder.machineId == asStored(me.machineId);
}

bool allDigits(const QByteArray& text) {
    return !text.isEmpty() && text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool allHexDigits(const QByteArray& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

// This computer as the names of its lock temporaries tell it.
QByteArray tagOf(const LockHolder& holder) {
    return files::computerTag(asStored(holder.machineId), asStored(holder.computer));
}

// The lock's temporary at `path` was left by a process of this computer
// that is gone: its lock text (a lock being made names its maker; a lock
// moved aside names this computer too, as only this computer's locks are
// taken over) names this computer and machine, and the process `pid` of
// its name no longer runs, or, for a lock being made, its id belongs now
// to a process that started after. One that holds nothing yet (its maker
// was killed before it wrote, or writes it this moment) tells its computer
// by its name alone (`madeHere`): this computer's is removed when that
// process no longer runs, or its id belongs now to a process that started
// after the temporary was made; one whose name tells no computer (made
// before names did) only when it was written before this computer started,
// as another computer may be writing it.
bool temporaryOfTheDead(const QString& path, bool beingMade, bool madeHere, qint64 pid, const LockHolder& me) {
    QByteArray bytes;
    if (readLockBytes(path, bytes) != 0) return false;
    if (bytes.isEmpty()) {
        if (!madeHere) return writtenBeforeThisStart(path);
        if (pid == me.processId) return false;
        if (!processRunning(pid)) return true;
        const qint64 made = lockWrittenAt(path);
        const qint64 started = processFacts(pid).startedAt;
        return made > 0 && started > made + kStartSlack;
    }
    const LockHolder holder = ParseLockText(bytes);
    if (holder.computer != asStored(me.computer) || holder.machineId.isEmpty() ||
        holder.machineId != asStored(me.machineId))
        return false;
    if (pid == me.processId) return false;   // this program makes none but while it locks
    if (!processRunning(pid)) return true;
    if (!beingMade || holder.processId != pid || holder.started.isEmpty()) return false;
    const QString started = processFacts(pid).started;
    return !started.isEmpty() && started != holder.started;
}

}  // namespace

void setLockEnvironment(LockEnvironment environment) { g_env = std::move(environment); }

LockHolder thisProgram() {
    LockHolder me;
    me.computer = g_env.computerName ? g_env.computerName() : QuillonMod::ComputerName();
    me.user = g_env.userName ? g_env.userName() : realUserName();
    me.processId = g_env.processId ? g_env.processId() : QCoreApplication::applicationPid();
    me.machineId = g_env.machineId ? g_env.machineId() : realMachineId(me.computer);
    me.started = processFacts(me.processId).started;
    return me;
}

QString LockPathFor(const QString& file) { return file + QStringLiteral(".ztlock"); }

QByteArray LockText(const LockHolder& holder) {
    return cp1252::encode(holder.computer + kCrLf + holder.user + kCrLf + QString::number(holder.processId) + kCrLf +
                          holder.machineId + kCrLf + holder.started + kCrLf);
}

QString TemporaryName(const QString& lockPath, const QString& kind, qint64 pid) {
    const QByteArray random =
        QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(kRandomWidth, '0');
    return lockPath + QLatin1Char('.') + kind + QLatin1Char('.') + QString::number(pid) + QLatin1Char('.') +
           QString::fromLatin1(tagOf(thisProgram()) + random);
}

LockHolder ParseLockText(const QByteArray& bytes) {
    QString text = cp1252::decode(bytes);
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    LockHolder holder;
    holder.computer = lines.value(0);
    holder.user = lines.value(1);
    bool ok = false;
    const qint64 pid = lines.value(2).trimmed().toLongLong(&ok);
    holder.processId = ok && pid > 0 ? pid : 0;
    holder.machineId = lines.value(3);
    holder.started = lines.value(4);
    return holder;
}

bool CreateLockExclusive(const QString& lockPath, const QByteArray& content) {
    const QString temp = siblingName(lockPath, "new");
    bool made = false;
    try {
        made = files::createExclusive(temp, content);
    } catch (const VbError& e) {
        // The user knows the lock, not the name it is made under.
        QString description = e.description();
        raiseVb(e.number(), description.replace(temp, lockPath));
    }
    if (!made) raiseVb(vberr::PathFileAccess, QStringLiteral("Name in use: ") + temp);
    const QByteArray tempName = encodePath(temp);
    const int linked = ::link(tempName.constData(), encodePath(lockPath).constData());
    const int err = errno;
    ::unlink(tempName.constData());
    if (linked == 0) return true;
    if (err == EEXIST) return false;
    // File systems without hard links (some network shares): an exclusive
    // create still lets only one creator through.
    if (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK)
        return files::createExclusive(lockPath, content);
    raiseErrno(err, QStringLiteral("Cannot create"), lockPath);
}

std::optional<QByteArray> ReadLock(const QString& lockPath) {
    QByteArray bytes;
    const int err = readLockBytes(lockPath, bytes);
    if (err == ENOENT) return std::nullopt;
    if (err) raiseErrno(err, QStringLiteral("Cannot read"), lockPath);
    return bytes;
}

void RemoveStaleLockTemporariesIn(const QString& folder) {
    if (!lockingEdition() || folder.isEmpty()) return;
    try {
        const QString where = QFileInfo(folder).absoluteFilePath();
        DIR* dir = ::opendir(encodePath(where).constData());
        if (!dir) return;
        const LockHolder me = thisProgram();
        const QByteArray myTag = tagOf(me);
        while (const dirent* entry = ::readdir(dir)) {
            // "<transaction>.ztlock.<new|old>.<pid>.<computer tag><random>"
            // (or, made before names told the computer, "...<pid>.<random>"),
            // of any transaction of the folder.
            const QByteArray name(entry->d_name);
            const QList<QByteArray> parts = name.split('.');
            const qsizetype n = parts.size();
            if (n < 5 || (n == 5 && parts[0].isEmpty()) || parts[n - 4] != "ztlock" || (parts[n - 3] != "new" && parts[n - 3] != "old") ||
                !allDigits(parts[n - 2]) || !allHexDigits(parts[n - 1]))
                continue;
            const qint64 pid = parts[n - 2].toLongLong();
            const QString path = where + QLatin1Char('/') + QFile::decodeName(name);
            const QByteArray& last = parts[n - 1];
            const bool madeHere = last.size() == myTag.size() + kRandomWidth && last.startsWith(myTag);
            if (temporaryOfTheDead(path, parts[n - 3] == "new", madeHere, pid, me))
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
        ::closedir(dir);
    } catch (...) {
        // A temporary that stays costs nothing but its room.
    }
}

void RemoveStaleLockTemporaries(const QString& file) {
    if (file.isEmpty() || isUntitledName(file)) return;
    RemoveStaleLockTemporariesIn(QFileInfo(LockPathFor(file)).absolutePath());
}

bool CreateLockFile(const QString& myFile, const QString& openFile, bool& ignoreFileLocks, LockFor purpose) {
    if (!lockingEdition()) return true;
    if (isUntitledName(myFile)) return true;
    RemoveStaleLockTemporaries(myFile);
    if (myFile == openFile) return true;   // this program holds it already

    int step = 4;
    // The user turned locking off for this file.
    const bool lockingOff = ignoreFileLocks;
    try {
        const QString lockPath = LockPathFor(myFile);
        step = 5;
        if (ignoreFileLocks) {
            // The user broke the lock on purpose; used once.
            ::unlink(encodePath(lockPath).constData());
            ignoreFileLocks = false;
        }
        const LockHolder me = thisProgram();
        const QString ownProgram = processFacts(me.processId).program;
        const QByteArray mine = LockText(me);
        for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
            step = 7;
            if (CreateLockExclusive(lockPath, mine)) return true;
            step = 6;
            QByteArray found;
            if (const int err = readLockBytes(lockPath, found)) {
                if (err == ENOENT) continue;   // removed meanwhile
                showUnreadableLock(myFile, lockPath,
                                   QStringLiteral("cannot be read (") + QString::fromLocal8Bit(std::strerror(err)) +
                                       QLatin1Char(')'));
                return false;
            }
            // Where the file system has no links, another program may be
            // writing this lock now: it is not taken.
            if (found.isEmpty()) {
                showUnreadableLock(myFile, lockPath, QStringLiteral("is empty"));
                return false;
            }
            const LockHolder holder = ParseLockText(found);
            if (!namesThisComputer(holder, me)) {
                showRefusal(myFile, holder.computer);
                return false;
            }
            if (holder.machineId.isEmpty()) {
                // An older lock: another computer of this name may have
                // made it, and may be running with the file open.
                if (!writtenBeforeThisStart(lockPath)) {
                    showRefusal(myFile, holder.computer);
                    return false;
                }
                step = 7;
                if (takeOver(lockPath, found, mine)) return true;
                continue;
            }
            if (holder.processId == me.processId) {
                step = 7;
                files::writeAllAtomic(lockPath, mine);
                return true;
            }
            if (holder.processId != 0 && processRunning(holder.processId) &&
                !notTheWriter(holder, lockPath, ownProgram)) {
                // Another program on this computer has the file open.
                showRefusal(myFile, holder.computer);
                return false;
            }
            step = 7;
            if (takeOver(lockPath, found, mine)) return true;
        }
        raiseVb(vberr::PathFileAccess, QStringLiteral("The lock file ") + lockPath + QStringLiteral(" keeps changing."));
    } catch (const VbError& e) {
        // With locking off, a folder that cannot be written (a read-only
        // share or disc) is no reason to refuse the file: it opens without
        // a lock, to be viewed, printed or saved elsewhere.
        if (lockingOff && e.number() == vberr::PermissionDenied) return true;
        QString why;
        try {
            why = whyNoLockCanBeMade(LockPathFor(myFile));
            // Saving, the user knows the file, not its lock: a lock that
            // cannot be written for want of room is the file's save failing.
            if (why.isEmpty() && purpose == LockFor::Saving)
                why = txfiles::WhySaveFailed(e.number(), e.description(), myFile);
        } catch (...) {
        }
        if (why.isEmpty())
            showLockError(e.description(), e.number(), step);
        else if (purpose == LockFor::Saving)
            txfiles::TellNotSaved(myFile, why);
        else
            showLockRefusedByFolder(myFile, why);
    } catch (const std::exception& e) {
        showLockError(QString::fromLocal8Bit(e.what()), vberr::PathFileAccess, step);
    }
    return false;
}

void CloseLockFile(const QString& openFile) {
    if (!lockingEdition()) return;
    if (openFile.isEmpty() || isUntitledName(openFile)) return;
    try {
        const QString lockPath = LockPathFor(openFile);
        const std::optional<QByteArray> found = ReadLock(lockPath);
        if (!found) return;
        const LockHolder holder = ParseLockText(*found);
        const LockHolder me = thisProgram();
        // Only a lock of this very program: an older lock names no machine.
        if (holder.computer == asStored(me.computer) && holder.machineId == asStored(me.machineId) &&
            holder.processId == me.processId)
            ::unlink(encodePath(lockPath).constData());
    } catch (...) {
        // Leaving a file never fails over its lock.
    }
}

}  // namespace brindle::txlocks
