#include "platform/core/FileUtil.h"

#include "platform/core/AtomicWriteFaults.h"
#include "platform/core/Codec.h"
#include "platform/core/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace brindle::files {

namespace testing {
namespace {
WriteFault g_fault = nullptr;
}
void setWriteFault(WriteFault fault) { g_fault = fault; }
}  // namespace testing

namespace {

int injected(testing::WriteStep step) { return testing::g_fault ? testing::g_fault(step) : 0; }

// Joins a folder and a name; an empty folder means the current folder and
// leaves the name as it stands.
QString join(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    if (folder.endsWith(u'/')) return folder + name;
    return folder + u'/' + name;
}

// One level of the lookup: the spelling of `part` as it exists in the folder `dir`
// (an exact match first, else the first case-blind match in sorted order),
// or `part` itself. With `wantFolder` only folders are candidates.
QString matchEntry(const QString& dir, const QString& part, bool wantFolder) {
    const QFileInfo exact(join(dir, part));
    if (wantFolder ? exact.isDir() : exact.exists()) return part;

    QDir::Filters filters = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    filters |= wantFolder ? QDir::Dirs : QDir::AllEntries;
    QStringList names = QDir(dir).entryList(filters, QDir::Unsorted);
    // Ordinal order, so the choice between case twins does not depend on the
    // user's locale.
    std::sort(names.begin(), names.end());
    for (const QString& n : names) {
        if (n.compare(part, Qt::CaseInsensitive) == 0) return n;
    }
    return part;
}

// Which of the errors a failed open for writing is.
[[noreturn]] void raiseWriteFailure(const QString& path, const QString& reason) {
    const QFileInfo info(path);
    const QFileInfo parent(info.absolutePath());
    if (!parent.isDir()) raiseVb(vberr::PathNotFound, QStringLiteral("Path not found: %1").arg(path));
    if (info.isDir())
        raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: %1 is a folder").arg(path));
    if (!parent.isWritable() || (info.exists() && !info.isWritable())) {
        const QString readOnly = readOnlyPart(path);
        raiseVb(vberr::PermissionDenied,
                QStringLiteral("Permission denied: %1 (%2)").arg(path, readOnly.isEmpty() ? reason : readOnly));
    }
    raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(path, reason));
}

QString reasonOf(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The error of a step after the file was created, named after the user's file.
[[noreturn]] void raiseErrno(int err, const QString& path) {
    if (err == ENOENT || err == ENOTDIR)
        raiseVb(vberr::PathNotFound, QStringLiteral("Path not found: %1 (%2)").arg(path, reasonOf(err)));
    if (err == EACCES || err == EPERM || err == EROFS) {
        const QString readOnly = readOnlyPart(path);
        raiseVb(vberr::PermissionDenied,
                QStringLiteral("Permission denied: %1 (%2)").arg(path, readOnly.isEmpty() ? reasonOf(err) : readOnly));
    }
    raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(path, reasonOf(err)));
}

// Writes every byte: a short write goes on with the rest, and a call that
// stores nothing is a failure. 0 or the errno of the failure.
int writeWhole(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    int failNext = 0;
    while (left > 0) {
        if (failNext) return failNext;
        size_t want = left;
        if (const int e = injected(testing::WriteStep::Write)) {
            failNext = e;
            want = left / 2;
            if (want == 0) continue;
        }
        const ssize_t n = ::write(fd, p, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

// Fills a file just created, flushes it to the disk and closes it. The
// descriptor is closed whatever happens. 0 or the errno of the failure.
int fillAndClose(int fd, const QByteArray& bytes) {
    int err = writeWhole(fd, bytes);
    if (!err) err = injected(testing::WriteStep::FileSync);
    // A file that cannot be flushed (EINVAL: the file system has no flush)
    // holds the bytes all the same.
    if (!err && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
    const int closeFault = err ? 0 : injected(testing::WriteStep::Close);
    // A failing close (a network file system reports late write errors
    // here) is a failed write; it is never retried, the descriptor is gone.
    if (::close(fd) != 0 && !err) err = errno;
    if (!err) err = closeFault;
    return err;
}

// Creates `path`, which must not exist, holding the bytes. False when the
// name exists. `mode` replaces the permissions the process gives a new file
// (umask applied) when set. Any failure removes what was created and throws,
// naming `shown`.
bool createFilled(const QString& path, const QByteArray& bytes, std::optional<mode_t> mode, const QString& shown) {
    const QByteArray name = QFile::encodeName(path);
    // Until the old file's permissions are copied no one else may read it.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        raiseWriteFailure(shown, reasonOf(errno));
    }
    // Best effort, as a file system without permissions (FAT) refuses it.
    if (mode) (void)::fchmod(fd, *mode);
    if (const int err = fillAndClose(fd, bytes)) {
        ::unlink(name.constData());
        raiseErrno(err, shown);
    }
    return true;
}

// A link is kept and the file it leads to replaced, as the user expects of
// a save; a loop of links is left to fail as it stands.
QString followLinks(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// Named temporary files carry their owner: "." + the target's name + ".~",
// a tag of this computer, the process id and a random part, of fixed
// widths, so that the next save of the same file can tell a temporary file
// left by a program that died from one another program is writing.
constexpr qsizetype kTagWidth = 6;
constexpr qsizetype kHexWidth = 8;
constexpr qsizetype kOwnerWidth = kTagWidth + 1 + kHexWidth + 1 + kHexWidth;

// This computer, as its temporary files name it.
const QByteArray& machineTag() {
    static const QByteArray tag = [] {
        char host[256] = {};
        const bool named = ::gethostname(host, sizeof host - 1) == 0;
        return computerTag(machineId(), named ? QString::fromLocal8Bit(host) : QString());
    }();
    return tag;
}

QByteArray hex8(quint32 value) { return QByteArray::number(value, 16).rightJustified(kHexWidth, '0'); }

// The start of the names of the target's temporary files, without folder:
// short enough that a whole name fits the longest name a folder allows.
QString temporaryPrefix(const QFileInfo& target) {
    constexpr qsizetype kNameMax = 255;
    QString base = target.fileName();
    while (!base.isEmpty() && QFile::encodeName(QLatin1Char('.') + base).size() + 2 + kOwnerWidth > kNameMax)
        base.chop(base.size() > 1 && base.back().isLowSurrogate() ? 2 : 1);
    return QLatin1Char('.') + base + QStringLiteral(".~");
}

// A new name for the temporary file. It stands beside the target, so the
// rename never crosses file systems, and it is hidden.
QString temporaryBeside(const QFileInfo& target) {
    const QByteArray owner = machineTag() + '.' + hex8(static_cast<quint32>(::getpid())) + '.' +
                             hex8(QRandomGenerator::global()->generate());
    return target.absolutePath() + QLatin1Char('/') + temporaryPrefix(target) + QString::fromLatin1(owner);
}

bool allHex(const QByteArray& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

// Removes the temporary files of the target that a program of this
// computer left when it died in the middle of a save (they may hold a whole
// copy of the file). A temporary file of a process that still runs, of
// another computer or of another shape is left alone. Best effort.
void removeStaleTemporaries(const QFileInfo& target) {
    const QByteArray prefix = QFile::encodeName(temporaryPrefix(target));
    DIR* folder = ::opendir(QFile::encodeName(target.absolutePath()).constData());
    if (!folder) return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name.size() != prefix.size() + kOwnerWidth || !name.startsWith(prefix)) continue;
        const QByteArray owner = name.mid(prefix.size());
        if (!owner.startsWith(machineTag()) || owner.at(kTagWidth) != '.' ||
            owner.at(kTagWidth + 1 + kHexWidth) != '.')
            continue;
        const QByteArray pidText = owner.mid(kTagWidth + 1, kHexWidth);
        if (!allHex(pidText) || !allHex(owner.right(kHexWidth))) continue;
        const auto pid = static_cast<pid_t>(pidText.toUInt(nullptr, 16));
        if (pid <= 0 || pid == self) continue;
        // Only a process that does not exist: one that runs (under any
        // account) may be writing it now.
        if (processRunning(pid)) continue;
        ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

// Writes the bytes into an unnamed file of the target's folder, flushed to
// the disk, and gives it a fresh name beside the target only once it is
// complete: a program that dies before leaves nothing behind. The new name,
// or nullopt when the file system (or the system) offers no unnamed files;
// nothing is left then. Throws, leaving nothing, when a write fails.
std::optional<QString> writeUnnamed(const QFileInfo& target, const QByteArray& bytes, std::optional<mode_t> mode,
                                    const QString& shown) {
    if (injected(testing::WriteStep::UnnamedFile)) return std::nullopt;
    const int fd = ::open(QFile::encodeName(target.absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                          mode ? 0600 : 0666);
    if (fd < 0) return std::nullopt;
    if (mode) (void)::fchmod(fd, *mode);
    int err = writeWhole(fd, bytes);
    if (!err) err = injected(testing::WriteStep::FileSync);
    if (!err && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
    if (err) {
        ::close(fd);
        raiseErrno(err, shown);
    }
    // Linking an unnamed file needs its path under /proc (the direct way
    // needs a privilege a user does not have).
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    QString name;
    bool linked = false;
    for (int attempt = 0; attempt < 100 && !linked; ++attempt) {
        name = temporaryBeside(target);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(name).constData(), AT_SYMLINK_FOLLOW) ==
            0)
            linked = true;
        else if (errno != EEXIST)
            break;
    }
    if (!linked) {
        // No /proc, or a file system that will not link it: the named way.
        ::close(fd);
        return std::nullopt;
    }
    const int closeFault = injected(testing::WriteStep::Close);
    if (::close(fd) != 0) err = errno;
    if (!err) err = closeFault;
    if (err) {
        ::unlink(QFile::encodeName(name).constData());
        raiseErrno(err, shown);
    }
    return name;
}

// Makes the rename last: the folder's entry is on the disk once this returns.
void syncFolder(const QString& folder, const QString& shown) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that may be written but not read cannot be flushed; the new
    // file is in place all the same.
    if (fd < 0) return;
    const int err = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    ::close(fd);
    // The file is replaced but may not survive a power cut: the caller
    // reports a failure, so the user saves again rather than trusting it.
    if (err) raiseErrno(err, shown);
}

}  // namespace

QString fromWindowsPath(const QString& path) {
    QString out = path;
    out.replace(u'\\', u'/');
    return out;
}

QString findCaseInsensitive(const QString& folder, const QString& name) {
    const QStringList parts = name.split(u'/');
    QString dir = folder.isEmpty() ? QStringLiteral(".") : folder;
    QString found;  // the name as found, relative to folder
    bool missing = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString spelled = part;
        const bool special = part.isEmpty() || part == u"." || part == u"..";
        if (!missing && !special) {
            spelled = matchEntry(dir, part, i + 1 < parts.size());
            // Below a level that does not exist nothing can be found.
            missing = !QFileInfo::exists(join(dir, spelled));
        }
        found = i == 0 ? spelled : found + u'/' + spelled;
        dir = join(dir, spelled);
    }
    return join(folder, found);
}

QString resolveCaseInsensitive(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return findCaseInsensitive(QString(), path);
    const QString name = path.mid(slash + 1);
    if (name.isEmpty()) return path;
    // Keep the folder exactly as given, including a lone "/" for the root.
    return findCaseInsensitive(path.left(slash + 1), name);
}

bool isFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

QByteArray readAll(const QString& path) {
    if (!isFile(path)) raiseVb(vberr::FileNotFound);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(path, f.errorString()));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(path, f.errorString()));
    return bytes;
}

void writeAllAtomic(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: no file name"));
    // Written with the system calls themselves: Qt's QSaveFile (Debian's
    // 6.4) reports success after a write failed for a full disk and puts
    // the short file in place of the old one.
    const QString target = followLinks(path);
    const QFileInfo info(target);
    if (info.isDir() || !QFileInfo(info.absolutePath()).isDir()) raiseWriteFailure(path, {});
    // A file the user may not write keeps its content: the rename would
    // otherwise put a new file in its place.
    if (info.exists() && !info.isWritable()) raiseWriteFailure(path, QStringLiteral("the file cannot be written"));
    std::optional<mode_t> mode;
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) mode = old.st_mode & 07777;

    // The new content gets a name of its own only once it is whole (where
    // the file system allows), then that name replaces the target: the
    // target is the old file or the new one, never a part of either.
    QString temp;
    if (const std::optional<QString> linked = writeUnnamed(info, bytes, mode, path)) {
        temp = *linked;
    } else {
        for (int attempt = 0;; ++attempt) {
            if (attempt == 100)
                raiseVb(vberr::PathFileAccess,
                        QStringLiteral("Path/File access error: %1 (no free temporary name)").arg(path));
            temp = temporaryBeside(info);
            if (createFilled(temp, bytes, mode, path)) break;
        }
    }
    const QByteArray tempName = QFile::encodeName(temp);
    int err = injected(testing::WriteStep::Rename);
    if (!err && ::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0) err = errno;
    if (err) {
        ::unlink(tempName.constData());
        raiseErrno(err, path);
    }
    syncFolder(info.absolutePath(), path);
    removeStaleTemporaries(info);
}

QString readOnlyPart(const QString& path) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    struct statvfs fs {};
    if (::statvfs(folderName.constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY))
        return QStringLiteral("the drive that holds the folder %1 is read-only").arg(folder);
    // EPERM: marked unchangeable (immutable), which binds the superuser too.
    if (::access(folderName.constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        return QStringLiteral("the folder %1 is read-only").arg(folder);
    if (!info.exists() || info.isDir()) return {};
    const bool noWriteBits =
        !(info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    if (noWriteBits || (::access(QFile::encodeName(path).constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM)))
        return QStringLiteral("the file is read-only");
    return {};
}

bool describesFullDisk(const QString& description) {
    return description.contains(reasonOf(ENOSPC)) || description.contains(reasonOf(EDQUOT));
}

QByteArray computerTag(const QString& machineId, const QString& computerName) {
    QByteArray id = machineId.toLatin1();
    if (!computerName.isEmpty()) id += '/' + computerName.toLocal8Bit();
    return QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex().left(kTagWidth);
}

qint64 bootTime() {
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    // Read whole: a file under /proc tells no size, so it seems at its end
    // before it is read.
    for (const QByteArray& raw : stat.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.startsWith("btime ")) continue;
        bool ok = false;
        const qint64 seconds = line.mid(6).trimmed().toLongLong(&ok);
        return ok && seconds > 0 ? seconds : 0;
    }
    return 0;
}

ProcessFacts processFacts(qint64 pid) {
    ProcessFacts facts;
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return facts;
    const QString proc = QStringLiteral("/proc/") + QString::number(pid);
    // The program: the file it runs, as named when it started (a program
    // replaced on the disk since reads "... (deleted)").
    QString program = QFile::symLinkTarget(proc + QStringLiteral("/exe"));
    if (program.endsWith(QLatin1String(" (deleted)"))) program.chop(10);
    facts.program = QFileInfo(program).fileName();

    // Field 22 of the process's status: its start in clock ticks since the
    // boot. The name in field 2 is in brackets and may hold blanks and
    // brackets itself, so fields are counted from the last ")".
    QFile statFile(proc + QStringLiteral("/stat"));
    if (!statFile.open(QIODevice::ReadOnly)) return facts;
    const QByteArray stat = statFile.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) return facts;
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    constexpr qsizetype kStartField = 22 - 3;   // the fields after the name begin with field 3
    bool ok = false;
    const qint64 ticks = fields.value(kStartField).toLongLong(&ok);
    if (!ok || ticks < 0) return facts;

    QFile bootIdFile(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    const QString bootId =
        bootIdFile.open(QIODevice::ReadOnly) ? QString::fromLatin1(bootIdFile.readLine(64)).trimmed() : QString();
    if (!bootId.isEmpty()) facts.started = bootId + QLatin1Char(' ') + QString::number(ticks);
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    const qint64 boot = bootTime();
    if (perSecond > 0 && boot > 0) facts.startedAt = boot + ticks / perSecond;
    return facts;
}

QString machineId() {
    QFile file(QStringLiteral("/etc/machine-id"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readLine(256)).trimmed();
}

bool processRunning(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
    // It exists (under another account too: EPERM). One that has ended but
    // whose parent has not collected it yet (a zombie: a killed program
    // whose parent, or a container's first process, never waits for it)
    // runs no more, and its id is not given again while it stays.
    QFile statFile(QStringLiteral("/proc/") + QString::number(pid) + QStringLiteral("/stat"));
    if (!statFile.open(QIODevice::ReadOnly)) return true;
    const QByteArray stat = statFile.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    // The state is the field after the name, which is in brackets.
    const char state = close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : '?';
    return state != 'Z' && state != 'X' && state != 'x';
}

bool createExclusive(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: no file name"));
    return createFilled(path, bytes, std::nullopt, path);
}

void appendBytes(const QString& path, const QByteArray& bytes) {
    // The whole file is replaced, so a failed append leaves it as it was
    // rather than ending in half a line.
    QByteArray all = isFile(path) ? readAll(path) : QByteArray();
    all += bytes;
    writeAllAtomic(path, all);
}

QString readText(const QString& path) { return cp1252::decode(readAll(path)); }

void writeTextAtomic(const QString& path, const QString& text) {
    writeAllAtomic(path, cp1252::encodeForFile(text, path));
}

}  // namespace brindle::files
