#include "host/shell/SystemHelpers.h"

#include "host/fields/MoneyFields.h"

#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/ui/UiServices.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <limits>

namespace brindle {
namespace {
// VB's Trim: blanks only, tabs and line breaks stay.
QString trimBlanks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == QLatin1Char(' ')) ++start;
    while (end > start && text[end - 1] == QLatin1Char(' ')) --end;
    return text.mid(start, end - start);
}

}  // namespace

// ---- Operating system version ----------------------------------------------

namespace modGetOs {
namespace {
std::function<OsVersionInfo()>& versionSource() {
    static std::function<OsVersionInfo()> source;
    return source;
}
}  // namespace

OsVersionInfo VersionInfo() {
    if (versionSource()) return versionSource()();
    // Linux answers as a current member of the NT family, so every choice
    // made for "Vista and later" (folders, permissions, screens) applies.
    OsVersionInfo info;
    info.platformId = 2;
    info.majorVersion = 10;
    return info;
}

void SetVersionInfoSource(std::function<OsVersionInfo()> source) { versionSource() = std::move(source); }

QString OsName(const OsVersionInfo& info) {
    switch (info.platformId) {
    case 1:
        switch (info.minorVersion) {
        case 0: return QStringLiteral("Windows 95");
        case 10: return QStringLiteral("Windows 98");
        case 90: return QStringLiteral("Windows Millennium Edition (ME)");
        default: return {};
        }
    case 2:
        if (info.majorVersion == 3) return QStringLiteral("Windows NT 3.51");
        if (info.majorVersion == 4) return QStringLiteral("Windows NT 4.0");
        if (info.majorVersion == 5)
            return info.minorVersion == 0 ? QStringLiteral("Windows 2000") : QStringLiteral("Windows XP");
        if (info.majorVersion >= 6) return QStringLiteral("Windows Vista");
        return {};
    default:
        return QStringLiteral("Failed");
    }
}

QString OsName() { return OsName(VersionInfo()); }

namespace {
// The hub's GetOsVersion answers with this table's name once the program's
// library is loaded.
const bool g_osNameInstalled = [] {
    moneyfields::setOsNameSource([] { return OsName(); });
    return true;
}();
}  // namespace

bool IsVista() { return OsName().toUpper() == QLatin1String("WINDOWS VISTA"); }

bool IsWin2000OrLater() {
    const QString name = OsName();
    return name == QLatin1String("Windows XP") || name == QLatin1String("Windows 2000") || IsVista();
}
}  // namespace modGetOs

// ---- Screen ----------------------------------------------------------------

namespace Module3 {
namespace {
// The one screen source of the program (platform/resizer/ScreenFacts.h).
QSize screenSize() {
    const screen::ScreenFacts f = screen::facts();
    return QSize(f.widthPixels, f.heightPixels);
}
}  // namespace

int ScreenWidthPixels() { return screenSize().width(); }
int ScreenHeightPixels() { return screenSize().height(); }

QString ScreenSizeText() {
    return QString::number(ScreenWidthPixels()) + QLatin1Char('x') + QString::number(ScreenHeightPixels());
}

void SetScreenSizeSource(std::function<QSize()> source) {
    if (!source) {
        screen::setSource({});
        return;
    }
    screen::setSource([source = std::move(source)] {
        screen::ScreenFacts f;
        const QSize s = source();
        f.widthPixels = s.width();
        f.heightPixels = s.height();
        return f;
    });
}
}  // namespace Module3

// ---- Drives ----------------------------------------------------------------

namespace modFilesAndDrives {
namespace {
std::function<QString()>& mountSource() {
    static std::function<QString()> source;
    return source;
}

QString mountTableText() {
    if (mountSource()) return mountSource()();
    QFile f(QStringLiteral("/proc/self/mounts"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Mount points escape blanks, tabs, new lines and backslashes as octal.
QString unescapeMountField(const QString& field) {
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

struct Mount {
    QString point;
    QString fsType;
};

// The mount a "/" path lies on: the longest mount point that contains it;
// of two mounts on the same point the later one, which hides the earlier.
bool findMount(const QString& path, Mount& found) {
    const QString table = mountTableText();
    bool any = false;
    qsizetype bestLength = -1;
    for (const QString& line : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 3) continue;
        const QString point = unescapeMountField(fields[1]);
        const bool contains = point == QLatin1String("/") || path == point ||
                              path.startsWith(point + QLatin1Char('/'));
        if (!contains || point.size() < bestLength) continue;
        bestLength = point.size();
        found = Mount{point, fields[2]};
        any = true;
    }
    return any;
}

QString absoluteLinuxPath(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// The drive type of a root DriveRoot gave; VbError when there is no such drive.
DriveType driveTypeOfRoot(const QString& root) {
    if (root.isEmpty()) raiseVb(vberr::InvalidProcedureCall);
    if (!root.startsWith(QLatin1Char('/'))) raiseVb(68);  // a Windows drive or share: none here
    Mount mount;
    if (!findMount(root, mount) || mount.point != root) raiseVb(68);
    return DriveTypeOfFileSystem(mount.fsType);
}

bool driveIs(const QString& routine, const QString& path, DriveType wanted) {
    int step = 1;
    try {
        const QString root = DriveRoot(path);
        step = 2;
        return driveTypeOfRoot(root) == wanted;
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Error ") + routine + QString::number(e.number()) + QLatin1Char(' ') +
                   e.description() + QStringLiteral(" Line: ") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
        return false;
    }
}
}  // namespace

void SetMountTableSource(std::function<QString()> source) { mountSource() = std::move(source); }

DriveType DriveTypeOfFileSystem(const QString& fsType) {
    static const QStringList remote = {
        QStringLiteral("nfs"),  QStringLiteral("nfs4"),       QStringLiteral("cifs"),
        QStringLiteral("smb3"), QStringLiteral("smbfs"),      QStringLiteral("fuse.sshfs"),
        QStringLiteral("sshfs"), QStringLiteral("afs"),       QStringLiteral("9p"),
        QStringLiteral("ncpfs"), QStringLiteral("fuse.rclone"), QStringLiteral("davfs"),
        QStringLiteral("fuse.davfs2"), QStringLiteral("glusterfs"), QStringLiteral("ceph"),
        QStringLiteral("fuse.glusterfs"), QStringLiteral("fuse.ceph")};
    static const QStringList fixed = {
        QStringLiteral("ext2"),  QStringLiteral("ext3"),  QStringLiteral("ext4"),    QStringLiteral("xfs"),
        QStringLiteral("btrfs"), QStringLiteral("zfs"),   QStringLiteral("f2fs"),    QStringLiteral("jfs"),
        QStringLiteral("reiserfs"), QStringLiteral("bcachefs"), QStringLiteral("overlay"),
        QStringLiteral("vfat"),  QStringLiteral("exfat"), QStringLiteral("ntfs"),    QStringLiteral("ntfs3"),
        QStringLiteral("fuseblk"), QStringLiteral("hfsplus"), QStringLiteral("apfs")};
    const QString t = fsType.toLower();
    if (remote.contains(t)) return Remote;
    if (fixed.contains(t)) return Fixed;
    if (t == QLatin1String("iso9660") || t == QLatin1String("udf")) return CDRom;
    if (t == QLatin1String("tmpfs") || t == QLatin1String("ramfs")) return RamDisk;
    return UnknownDrive;
}

QString DriveRoot(const QString& Path) {
    const QString p = trimBlanks(Path);
    const QChar bs = QLatin1Char('\\');
    if (p.startsWith(QLatin1Char('/'))) {
        Mount mount;
        return findMount(absoluteLinuxPath(p), mount) ? mount.point : QString();
    }
    if (p.size() == 1 && p[0] != bs) return p + QStringLiteral(":\\");
    if (p.size() >= 2 && p[1] == QLatin1Char(':')) return p.left(2) + bs;
    if (!p.startsWith(QStringLiteral("\\\\"))) return {};
    // A network path: "\\server\share\..." gives "\\server\share\".
    const qsizetype a = p.indexOf(bs, 2) + 1;  // 1-based, 0 when absent
    if (a == 0) return {};
    const qsizetype b = p.indexOf(bs, a) + 1;
    if (b > 5) return p.left(b);
    if (b == 0 && a >= 4) return p + bs;
    return {};
}

bool IsFixedFso(const QString& Path) { return driveIs(QStringLiteral("IsFixedFso"), Path, Fixed); }

bool IsRemote(const QString& Path) { return driveIs(QStringLiteral("IsRemote"), Path, Remote); }

namespace {
int monthFromName(const QString& word) {
    static const char* const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    const QString w = word.toLower();
    if (w.size() < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        const QString full = QString::fromLatin1(names[m]);
        if (full == w || full.left(3) == w || (m == 8 && w == QLatin1String("sept"))) return m + 1;
    }
    return 0;
}

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Two-digit years fall in 1930..2029, as dates have always been read here.
int fullYear(const QString& digits) {
    const int y = digits.toInt();
    if (digits.size() <= 2) return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

bool validDate(int year, int month, int day) {
    return year >= 100 && year <= 9999 && QDate::isValid(year, month, day);
}
}  // namespace

bool IsValidDate(const QString& Text) {
    const QString t = Text.trimmed();
    if (t.isEmpty()) return false;
    QStringList parts;
    QString current;
    for (const QChar c : t) {
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char(',') || c.isSpace()) {
            if (!current.isEmpty()) parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty()) parts << current;
    if (parts.size() < 2 || parts.size() > 3) return false;

    QStringList numbers;
    int namedMonth = 0;
    for (const QString& part : parts) {
        if (allDigits(part)) {
            if (part.size() > 4) return false;
            numbers << part;
        } else if (int m = monthFromName(part); m && !namedMonth) {
            namedMonth = m;
        } else {
            return false;
        }
    }
    const int thisYear = QDate::currentDate().year();
    if (namedMonth) {
        // "Jan 5, 2024", "5 January 2024", "5-Jan-24", "Jan 5".
        if (numbers.size() == 1) return validDate(thisYear, namedMonth, numbers[0].toInt());
        if (numbers.size() != 2) return false;
        if (numbers[0].size() <= 2) return validDate(fullYear(numbers[1]), namedMonth, numbers[0].toInt());
        return validDate(fullYear(numbers[0]), namedMonth, numbers[1].toInt());
    }
    // Numeric: month first; year first only when written with four digits.
    if (numbers.size() == 2) {
        if (numbers[0].size() > 2 || numbers[1].size() > 2) return false;
        return validDate(thisYear, numbers[0].toInt(), numbers[1].toInt());
    }
    if (numbers[0].size() == 4)
        return numbers[1].size() <= 2 && numbers[2].size() <= 2 &&
               validDate(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt());
    if (numbers[0].size() > 2 || numbers[1].size() > 2) return false;
    return validDate(fullYear(numbers[2]), numbers[0].toInt(), numbers[1].toInt());
}
}  // namespace modFilesAndDrives

// ---- General helpers ---------------------------------------------------------

namespace QuillonMod {

QString VersionText() {
    return QStringLiteral("%1.%2.%3").arg(BRINDLE_VERSION_MAJOR).arg(BRINDLE_VERSION_MINOR).arg(BRINDLE_VERSION_PATCH);
}

int VersionNumber(const QString& Text) {
    int step = 1;
    try {
        qint64 number = 0;
        for (const QChar c : Text) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
            number = number * 10 + (c.unicode() - '0');
            if (number > std::numeric_limits<qint32>::max()) raiseVb(vberr::Overflow);
        }
        step = 2;
        if (number < 1000) return static_cast<int>(number * 1000);
        if (number < 10000) return static_cast<int>(number * 100);
        if (number < 100000) return static_cast<int>(number * 10);
        return static_cast<int>(number);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Error getting version. Please try again. If the problem persists, please reinstall this "
                              "program.") +
                   QLatin1Char(' ') + e.description() + QStringLiteral(" Line: ") + QString::number(step) +
                   QStringLiteral(" Error Number: ") + QString::number(e.number()),
               vbExclamation, QStringLiteral("Applicatin Version Error"));
        return 0;
    }
}

bool IsSingleLetter(const QString& Text) {
    if (Text.trimmed().isEmpty()) return false;
    if (Text.size() != 1) return false;
    const QChar c = Text[0].toUpper();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

QString FieldEndMarker() { return cp1252::chr(165); }
QString RecordEndMarker() { return cp1252::chr(140); }

}  // namespace QuillonMod

}  // namespace brindle
