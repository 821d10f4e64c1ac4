#include "platform/core/FileUtil.h"

#include "platform/core/Codec.h"
#include "platform/core/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace brindle::files {
namespace {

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
    if (!parent.isWritable() || (info.exists() && !info.isWritable()))
        raiseVb(vberr::PermissionDenied, QStringLiteral("Permission denied: %1 (%2)").arg(path, reason));
    raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(path, reason));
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
    if (QFileInfo(path).isDir()) raiseWriteFailure(path, {});
    QSaveFile f(path);
    // Never fall back to writing the target in place: that is the truncation
    // this function exists to prevent.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) raiseWriteFailure(path, f.errorString());
    if (f.write(bytes) != bytes.size()) {
        const QString reason = f.errorString();
        f.cancelWriting();
        raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(path, reason));
    }
    if (!f.commit())
        raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(path, f.errorString()));
}

void appendBytes(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: no file name"));
    if (QFileInfo(path).isDir()) raiseWriteFailure(path, {});
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) raiseWriteFailure(path, f.errorString());
    if (f.write(bytes) != bytes.size() || !f.flush())
        raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(path, f.errorString()));
    f.close();
    if (f.error() != QFileDevice::NoError)
        raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(path, f.errorString()));
}

QString readText(const QString& path) { return cp1252::decode(readAll(path)); }

void writeTextAtomic(const QString& path, const QString& text) { writeAllAtomic(path, cp1252::encode(text)); }

}  // namespace brindle::files
