#include "host/hub/Folders.h"

#include "host/hub/Edition.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace brindle {

namespace {

QHash<int, QString>& overrides() {
    static QHash<int, QString> map;
    return map;
}

// Values kept for the run, empty until found.
QString g_calibrationFolder;
QString g_userFilesFolder;

QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

// Makes a folder and any missing parents; true when it exists afterwards.
bool makePath(const QString& path) {
    if (path.isEmpty()) return false;
    if (QFileInfo(path).isDir()) return true;
    QDir().mkpath(path);
    return QFileInfo(path).isDir();
}

}  // namespace

// ---------------------------------------------------------------------------
namespace modSystemFolders {

QString SpecialFolder(int csidlNumber) {
    const int which = csidlNumber & ~csidl::FlagCreate;
    if (auto it = overrides().constFind(which); it != overrides().constEnd())
        return withoutTrailingSlash(it.value().trimmed());
    QStandardPaths::StandardLocation location;
    switch (which) {
    case csidl::CommonAppData: location = QStandardPaths::GenericDataLocation; break;
    case csidl::Personal: location = QStandardPaths::DocumentsLocation; break;
    case csidl::Desktop:
    case csidl::DesktopDirectory: location = QStandardPaths::DesktopLocation; break;
    default: return {};
    }
    return withoutTrailingSlash(QStandardPaths::writableLocation(location).trimmed());
}

void OverrideSpecialFolder(int csidlNumber, std::optional<QString> path) {
    const int which = csidlNumber & ~csidl::FlagCreate;
    if (path)
        overrides().insert(which, *path);
    else
        overrides().remove(which);
}

void ClearSpecialFolderOverrides() { overrides().clear(); }

}  // namespace modSystemFolders

// ---------------------------------------------------------------------------
namespace modSettings {

QString SettingsFolderName() {
    return SettlementEdition ? QStringLiteral("Brindle") : QStringLiteral("Contracts");
}

QString SettingsFolder() {
    int step = 0;
    try {
        step = 1;
        const QString base = modSystemFolders::SpecialFolder(csidl::CommonAppData);
        if (base.isEmpty()) raiseVb(vberr::PathNotFound, QStringLiteral("The data folder is not known."));
        step = 2;
        const QString maker = base + QStringLiteral("/Corvane");
        if (!makePath(maker)) raiseVb(vberr::PathNotFound, QStringLiteral("Could not create the folder %1").arg(maker));
        step = 3;
        const QString folder = maker + QLatin1Char('/') + SettingsFolderName();
        if (!makePath(folder)) raiseVb(vberr::PathNotFound, QStringLiteral("Could not create the folder %1").arg(folder));
        return folder;
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Error getting settings folder.\r\n\r\n%1 Error Number: %2 Line %3")
                   .arg(e.description())
                   .arg(e.number())
                   .arg(step),
               vbExclamation, QStringLiteral("Error"));
        return {};
    }
}

QString SettingsFilePath(const QString& fileName) {
    const QString folder = SettingsFolder();
    if (folder.isEmpty() || fileName.isEmpty()) return {};
    return files::findCaseInsensitive(folder, fileName);
}

QString CalibrationFolder() {
    if (!g_calibrationFolder.isEmpty()) return g_calibrationFolder;
    // The data folder of a fresh account may not exist yet: make it whole.
    const QString base = modSystemFolders::SpecialFolder(csidl::CommonAppData);
    if (!base.isEmpty() && makePath(base)) {
        const QString maker = base + QStringLiteral("/Corvane");
        if (EnsureFolder(maker)) {
            const QString calibration = maker + QStringLiteral("/PrinterCalibration");
            if (!EnsureFolder(calibration)) return {};   // kept empty: the next call tries again
            // The folder stays writable: on Linux a read-only folder would
            // refuse "brsrc.qlb" itself.
            g_calibrationFolder = calibration;
            return g_calibrationFolder;
        }
    }
    g_calibrationFolder = SystemFolder();
    return g_calibrationFolder;
}

QString SystemFolder() { return QStringLiteral("/usr/bin"); }

bool EnsureFolder(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (info.isDir()) return true;
    if (info.exists()) return false;   // a file stands in the folder's place
    const QFileInfo parent(info.absolutePath());
    if (!parent.isDir()) return false;
    QDir().mkdir(path);
    return QFileInfo(path).isDir();
}

}  // namespace modSettings

// ---------------------------------------------------------------------------
namespace QuillonMod {

QString UserFilesFolder(const QString& progPath) {
    Q_UNUSED(progPath);
    if (!g_userFilesFolder.isEmpty()) return g_userFilesFolder;
    // A fresh account may have no documents folder yet: it is made, as the
    // desktop's own folder set-up would, so the user's files never fall back
    // into the installation (which an installed program cannot write).
    const QString docs = modSystemFolders::SpecialFolder(csidl::Personal);
    if (!docs.isEmpty() && makePath(docs)) {
        g_userFilesFolder = docs + QLatin1Char('/');
        const QString folder = docs + QStringLiteral("/Corvane");
        if (modSettings::EnsureFolder(folder)) g_userFilesFolder = folder + QLatin1Char('/');
    } else {
        g_userFilesFolder = withoutTrailingSlash(QDir::homePath()) + QLatin1Char('/');
    }
    return g_userFilesFolder;
}

}  // namespace QuillonMod

// ---------------------------------------------------------------------------
namespace Module3 {

QString DesktopFolder() {
    const QString desktop = modSystemFolders::SpecialFolder(csidl::Desktop | csidl::FlagCreate);
    if (desktop.isEmpty() || !makePath(desktop)) {
        MsgBox(QStringLiteral("The Desktop Folder could not be found."), vbOKOnly, QStringLiteral("Error"));
        return {};
    }
    return desktop;
}

}  // namespace Module3

// ---------------------------------------------------------------------------
namespace frmFastVersionComponents {

void SetFolderPermissionsToChange(const QString&, const QString&, const QString&) {}

}  // namespace frmFastVersionComponents

void ResetKeptFolders() {
    g_calibrationFolder.clear();
    g_userFilesFolder.clear();
}

}  // namespace brindle
