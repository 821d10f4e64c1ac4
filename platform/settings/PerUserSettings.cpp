#include "platform/settings/PerUserSettings.h"

#include "platform/core/VbError.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>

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
    s.setValue(k, value);
    s.endGroup();
    s.sync();
    if (s.status() != QSettings::NoError) raiseVb(vberr::PermissionDenied);
}

void PerUserSettings::DeleteSection(const QString& appName, const QString& section) {
    const QString path = filePath(root(), appName);
    QMutexLocker lock(&storeMutex());
    QSettings s(path, QSettings::IniFormat);
    const QString group = findChild(s.childGroups(), section);
    if (group.isEmpty()) raiseVb(vberr::InvalidProcedureCall);
    s.remove(group);
    s.sync();
    if (s.status() != QSettings::NoError) raiseVb(vberr::PermissionDenied);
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
    s.remove(k);
    s.endGroup();
    s.sync();
    if (s.status() != QSettings::NoError) raiseVb(vberr::PermissionDenied);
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
