#include "platform/settings/PerUserSettings.h"

#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <functional>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace brindle {
namespace {

QMutex& storeMutex() {
    static QMutex m;
    return m;
}

// Names may hold any character. QSettings treats "/" and "\" as group
// separators, so those (and "%", the escape itself) are percent-encoded
// before a name reaches it.
QString encodeName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        switch (c.unicode()) {
        case '%': out += QLatin1String("%25"); break;
        case '/': out += QLatin1String("%2F"); break;
        case '\\': out += QLatin1String("%5C"); break;
        default: out += c;
        }
    }
    return out;
}

QString decodeName(const QString& stored) {
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] == QLatin1Char('%') && i + 2 < stored.size()) {
            bool ok = false;
            const int code = stored.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 2;
                continue;
            }
        }
        out += stored[i];
    }
    return out;
}

// The file of an application title: the title folded to one letter case
// (titles match without regard to case), then made safe as a file name.
QString fileNameForTitle(const QString& title) {
    const QString folded = title.toCaseFolded();
    QString out;
    for (const QChar c : folded) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' || u == '-' || u == '_' ||
                           u == '.' || u == '\'' || u == '(' || u == ')' || u == '&' || u == ',' || u > 0x7f;
        if (plain && !(out.isEmpty() && u == '.'))
            out += c;
        else
            out += QStringLiteral("%%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
    }
    if (out.isEmpty()) out = QStringLiteral("%00");
    return out + QStringLiteral(".ini");
}

bool sameChildName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The stored (encoded) spelling of a child whose decoded name matches
// `name` without regard to case; empty when there is none.
QString findChild(const QStringList& stored, const QString& name) {
    for (const QString& s : stored)
        if (decodeName(s) == name) return s;
    for (const QString& s : stored)
        if (sameChildName(decodeName(s), name)) return s;
    return {};
}

QString variantText(const QVariant& v) {
    if (v.userType() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

[[noreturn]] void raiseWriteFailure(const QString& path, const QString& why) {
    raiseVb(vberr::PathFileAccess, QStringLiteral("The settings file %1 could not be written: %2").arg(path, why));
}

// Every value of a settings file, as QSettings reads it.
QMap<QString, QVariant> contents(QSettings& s) {
    QMap<QString, QVariant> out;
    for (const QString& key : s.allKeys()) out.insert(key, s.value(key));
    return out;
}

// The working files of one rewrite, beside the settings file; gone however
// the rewrite ends.
struct WorkFiles {
    explicit WorkFiles(const QString& path) {
        const QString tag = QString::number(QRandomGenerator::global()->generate64(), 16);
        copy = path + QStringLiteral(".new-") + tag;
        check = path + QStringLiteral(".check-") + tag;
    }
    ~WorkFiles() {
        for (const QString& name : {copy, check, copy + QStringLiteral(".lock")}) QFile::remove(name);
    }
    QString copy;
    QString check;
};

// A private copy of the file's bytes, read back whole.
// Settings are the user's own (one of them is the hash of the Web
// Connector's password): every file of the store is readable by its owner
// only, its work copies from their first byte.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void writeCopy(const QString& name, const QByteArray& bytes, const QString& path) {
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly) || out.write(bytes) != bytes.size() ||
        !out.flush())
        raiseWriteFailure(path, out.errorString());
    out.close();
    QFile back(name);
    if (!back.open(QIODevice::ReadOnly) || back.readAll() != bytes)
        raiseWriteFailure(path, QStringLiteral("its copy did not read back whole"));
}

// Makes `change` in the settings file at `path`, whose present contents
// `current` holds, so that the file is replaced whole or not at all.
// QSettings writes through QSaveFile, which on Debian's Qt 6.4 reports
// success after a full disk and leaves a cut file. So QSettings writes a
// private copy, the copy is read back under a name QSettings has never
// seen (it keeps what it wrote in memory, by name) and compared with what it
// must hold, and the checked atomic writer then puts it in place.
// VbError 75 (or the writer's error) with the old file untouched.
void rewrite(QSettings& current, const QString& path, const std::function<void(QSettings&)>& change) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        raiseWriteFailure(path, QStringLiteral("its folder cannot be made"));
    QByteArray before;
    QDateTime beforeTime;
    if (QFileInfo::exists(path)) {
        before = files::readAll(path);
        beforeTime = QFileInfo(path).lastModified();
    }
    const WorkFiles work(path);
    writeCopy(work.copy, before, path);
    QMap<QString, QVariant> expected;
    {
        QSettings composed(work.copy, QSettings::IniFormat);
        change(composed);
        expected = contents(composed);
        composed.sync();
        if (composed.status() != QSettings::NoError)
            raiseWriteFailure(path, QStringLiteral("the new settings were refused"));
    }
    if (std::rename(QFile::encodeName(work.copy).constData(), QFile::encodeName(work.check).constData()) != 0)
        raiseWriteFailure(path, QString::fromLocal8Bit(std::strerror(errno)));
    QByteArray bytes;
    {
        QSettings written(work.check, QSettings::IniFormat);
        if (written.status() != QSettings::NoError || contents(written) != expected)
            raiseWriteFailure(path, QStringLiteral("the new settings did not read back whole (is the disk full?)"));
        bytes = files::readAll(work.check);
    }
    // The new file takes the old one's permissions: an older file, or none,
    // is made the owner's alone first.
    if (QFileInfo::exists(path)) {
        QFile::setPermissions(path, kOwnerOnly);
    } else {
        QFile fresh(path);
        if (fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) fresh.close();
    }
    files::writeAllAtomic(path, bytes);

    // QSettings reads a file again only when its size or its time, to the
    // millisecond, differs from what it read last; a rewrite within the same
    // millisecond is given a later time so that every reader sees it.
    if (beforeTime.isValid() && QFileInfo(path).lastModified() <= beforeTime) {
        const qint64 ms = beforeTime.toMSecsSinceEpoch() + 1;
        const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000L}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
    }
    current.sync();
}

}  // namespace

PerUserSettings& PerUserSettings::instance() {
    static PerUserSettings store;
    return store;
}

PerUserSettings::PerUserSettings() = default;

void PerUserSettings::setRoot(const QString& folder) {
    QMutexLocker lock(&storeMutex());
    m_root = folder;
}

QString PerUserSettings::root() const {
    QMutexLocker lock(&storeMutex());
    if (m_root.isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/Corvane/settings");
    return m_root;
}

namespace {
QString filePath(const QString& root, const QString& title) { return root + QLatin1Char('/') + fileNameForTitle(title); }
}  // namespace

QString PerUserSettings::iniFile(const QString& appName) const { return filePath(root(), appName); }

QString PerUserSettings::GetSetting(const QString& appName, const QString& section, const QString& key,
                                    const QString& defaultValue) const {
    const QString path = filePath(root(), appName);
    QMutexLocker lock(&storeMutex());
    QSettings s(path, QSettings::IniFormat);
    const QString group = findChild(s.childGroups(), section);
    if (group.isEmpty()) return defaultValue;
    s.beginGroup(group);
    const QString k = findChild(s.childKeys(), key);
    if (k.isEmpty()) return defaultValue;
    return variantText(s.value(k));
}

void PerUserSettings::SaveSetting(const QString& appName, const QString& section, const QString& key,
                                  const QString& value) {
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty()) raiseVb(vberr::InvalidProcedureCall);
    const QString path = filePath(root(), appName);
    QMutexLocker lock(&storeMutex());
    QSettings s(path, QSettings::IniFormat);
    QString group = findChild(s.childGroups(), section);
    if (group.isEmpty()) group = encodeName(section);
    s.beginGroup(group);
    QString k = findChild(s.childKeys(), key);
    // A value stored already is not written again: the file would come out
    // the same, after a write and a flush to the disk.
    if (!k.isEmpty() && variantText(s.value(k)) == value) return;
    if (k.isEmpty()) k = encodeName(key);
    s.endGroup();
    rewrite(s, path, [&](QSettings& file) { file.setValue(group + QLatin1Char('/') + k, value); });
}

void PerUserSettings::DeleteSection(const QString& appName, const QString& section) {
    const QString path = filePath(root(), appName);
    QMutexLocker lock(&storeMutex());
    QSettings s(path, QSettings::IniFormat);
    const QString group = findChild(s.childGroups(), section);
    if (group.isEmpty()) raiseVb(vberr::InvalidProcedureCall);
    rewrite(s, path, [&](QSettings& file) { file.remove(group); });
}

void PerUserSettings::DeleteSetting(const QString& appName, const QString& section, const QString& key) {
    const QString path = filePath(root(), appName);
    QMutexLocker lock(&storeMutex());
    QSettings s(path, QSettings::IniFormat);
    const QString group = findChild(s.childGroups(), section);
    if (group.isEmpty()) raiseVb(vberr::InvalidProcedureCall);
    s.beginGroup(group);
    const QString k = findChild(s.childKeys(), key);
    if (k.isEmpty()) raiseVb(vberr::InvalidProcedureCall);
    s.endGroup();
    rewrite(s, path, [&](QSettings& file) { file.remove(group + QLatin1Char('/') + k); });
}

QStringList PerUserSettings::GetAllKeys(const QString& appName, const QString& section) const {
    const QString path = filePath(root(), appName);
    QMutexLocker lock(&storeMutex());
    QSettings s(path, QSettings::IniFormat);
    const QString group = findChild(s.childGroups(), section);
    if (group.isEmpty()) return {};
    s.beginGroup(group);
    QStringList out;
    for (const QString& k : s.childKeys()) out << decodeName(k);
    return out;
}

}  // namespace brindle
