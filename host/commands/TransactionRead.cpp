#include "host/commands/TransactionRead.h"

#include "host/data/RecordKeys.h"
#include "platform/core/Codec.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/ui/UiServices.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brindle::txfiles {
namespace {

QString systemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// A failed stat or open, in the user's words.
QString whyErrno(int err) {
    if (err == ENOENT || err == ENOTDIR) return QStringLiteral("there is no such file");
    if (err == ELOOP) return QStringLiteral("its symbolic links lead round in a loop");
    if (err == EACCES || err == EPERM) return QStringLiteral("you have no permission to read it");
    return QStringLiteral("it cannot be read (") + systemReason(err) + QLatin1Char(')');
}

// How much larger than the largest file the program opens, in plain
// figures: "it is 65.0 MB, 1.0 MB more than ...".
QString tooLarge(qint64 size) {
    return QStringLiteral("it is ") + SizeInWords(size) + QStringLiteral(", ") +
           SizeInWords(size - kLargestTransactionFile) +
           QStringLiteral(" more than the largest file this program opens (") +
           QString::number(kLargestTransactionFile / (1024 * 1024)) +
           QStringLiteral(" MB; a transaction stays well under 1 MB)");
}

// The first line of every transaction this program writes, as its bytes:
// the version record, its fields ended by "¤" (0xA4 in Windows-1252).
QByteArray versionLine() {
    return QByteArrayLiteral("filedata\xA4Version\xA4\xA4") + VersionLiteral().toLatin1() + QByteArrayLiteral("\xA4");
}

// What the file's facts alone tell against reading it.
QString whyFacts(const struct stat& facts) {
    if (S_ISDIR(facts.st_mode)) return QStringLiteral("it is a folder, not a file");
    if (!S_ISREG(facts.st_mode)) return QStringLiteral("it is not an ordinary file (a device, a pipe or a socket)");
    if (facts.st_size > kLargestTransactionFile) return tooLarge(facts.st_size);
    return {};
}

// WhyFileCannotBeRead of a name as it stands.
QString whyPath(const QString& path) {
    if (path.isEmpty()) return QStringLiteral("there is no such file");
    const QByteArray name = QFile::encodeName(path);
    struct stat facts {};
    if (::stat(name.constData(), &facts) != 0) return whyErrno(errno);
    if (QString why = whyFacts(facts); !why.isEmpty()) return why;
    if (::access(name.constData(), R_OK) != 0 && (errno == EACCES || errno == EPERM)) return whyErrno(errno);
    return {};
}

}  // namespace

QString SizeInWords(qint64 bytes) {
    constexpr double kKilo = 1024.0;
    if (bytes >= 1024LL * 1024 * 1024)
        return QString::number(static_cast<double>(bytes) / (kKilo * kKilo * kKilo), 'f', 1) + QStringLiteral(" GB");
    if (bytes >= 1024LL * 1024)
        return QString::number(static_cast<double>(bytes) / (kKilo * kKilo), 'f', 1) + QStringLiteral(" MB");
    if (bytes >= 1024) return QString::number(bytes / 1024) + QStringLiteral(" KB");
    return QString::number(bytes) + QStringLiteral(" bytes");
}

QString WhyFileCannotBeRead(const QString& path) {
    return path.isEmpty() ? whyPath(path) : whyPath(files::resolveCaseInsensitive(path));
}

TransactionBytes ReadTransactionBytes(const QString& path) {
    TransactionBytes out;
    // Another tool may spell the name in other letter case.
    const QString found = path.isEmpty() ? path : files::resolveCaseInsensitive(path);
    out.whyNot = whyPath(found);
    if (!out.whyNot.isEmpty()) return out;
    // Never waits: a pipe put in the file's place meanwhile is refused by
    // its facts below, not read.
    const int fd = ::open(QFile::encodeName(found).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        out.whyNot = whyErrno(errno);
        return out;
    }
    struct stat facts {};
    if (::fstat(fd, &facts) != 0)
        out.whyNot = whyErrno(errno);
    else
        out.whyNot = whyFacts(facts);
    if (out.whyNot.isEmpty()) {
        out.bytes.reserve(static_cast<qsizetype>(facts.st_size));
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                out.whyNot = whyErrno(errno);
                break;
            }
            if (n == 0) break;
            // Grown while it is read: judged by what it has become.
            if (out.bytes.size() + n > kLargestTransactionFile) {
                struct stat now {};
                out.whyNot = tooLarge(::fstat(fd, &now) == 0 ? qint64(now.st_size) : out.bytes.size() + n);
                break;
            }
            out.bytes.append(buffer, n);
        }
    }
    ::close(fd);
    if (!out.whyNot.isEmpty()) out.bytes = QByteArray();
    return out;
}

QByteArray InProgramCharacterSet(const QByteArray& bytes) {
    // A record file of this program holds its field ends as the lone byte
    // 0xA4, which is never valid UTF-8: only a file written in UTF-8 holds
    // them as 0xC2 0xA4 and is valid UTF-8 throughout.
    if (!bytes.contains(QByteArrayLiteral("\xC2\xA4")) || !QUtf8StringView(bytes).isValidUtf8()) return bytes;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    int foreign = 0;
    const QByteArray ours = cp1252::encode(text, &foreign);
    return foreign == 0 ? ours : bytes;
}

QString WhyRecordsCannotBeUsed(const QByteArray& bytes, const RecordReadResult& r, bool beginsWithVersion) {
    // A file read whole whose first record is not the version is another
    // version's, told apart by the opener.
    if (!r.failed) return r.stored == 0 ? QStringLiteral("it is empty") : QString();
    if (bytes.isEmpty()) return QStringLiteral("it is empty");
    if (!beginsWithVersion) {
        // Cut inside its first record: what there is begins the version
        // record, as every transaction begins.
        const QByteArray first = versionLine();
        if (bytes.size() <= first.size() && first.startsWith(bytes))
            return QStringLiteral("it is cut short (it ends inside a record)");
        // Its first line breaks off inside the version record, and the
        // records after it follow.
        const QByteArray firstLine = bytes.left(bytes.indexOf('\r'));
        if (firstLine.size() < first.size() && firstLine.startsWith(QByteArrayLiteral("filedata\xA4")) &&
            first.startsWith(firstLine))
            return QStringLiteral("it is damaged: its first record is cut short");
        // Copied as text to a system that ends lines in a line feed alone:
        // the records are all there, but no line ends as a record's must.
        if (bytes.startsWith(first + '\n') && !bytes.contains('\r'))
            return QStringLiteral("it is damaged: its lines end in a line feed alone, where a transaction's lines "
                                  "end in a carriage return and a line feed (it may have been copied as text)");
        return QStringLiteral("it is not a transaction file");
    }
    if (r.endedInRecord) return QStringLiteral("it is cut short (it ends inside a record)");
    if (r.step == recordstep::AddToCol)
        return QStringLiteral("it is damaged: it holds two records for the entry ") + r.lastKey;
    return QStringLiteral("it is damaged: a line after the entry ") + r.lastKey + QStringLiteral(" is not a record");
}

QString WhyOtherVersion(const QByteArray& bytes, const QString& firstType, const QString& firstName,
                        const QString& firstValue) {
    const QString ours = VersionLiteral().section(u' ', 0, 0);
    // "¤" as UTF-8 (0xC2 0xA4): the records of a transaction saved by an
    // editor in UTF-8, read as Windows-1252 each field ends in "Â".
    if (bytes.contains(QByteArrayLiteral("\xC2\xA4")) && QUtf8StringView(bytes).isValidUtf8())
        return QStringLiteral("was saved as UTF-8 text, not in the Western European character set this program reads "
                              "and writes");
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)*$"));
    const QString version = firstValue.trimmed().section(u' ', 0, 0);
    const bool versionRecord = firstType.compare(QLatin1String("filedata"), Qt::CaseInsensitive) == 0 &&
                               firstName.compare(QLatin1String("Version"), Qt::CaseInsensitive) == 0;
    // The version record of this very version, broken off (the rest of its
    // line lost, the next line taken into its value) or changed: the
    // version is not what stands in the way.
    static const QRegularExpression lineEnd(QStringLiteral("[\\r\\n]"));
    const QString firstLine = firstValue.section(lineEnd, 0, 0);
    if (versionRecord && !firstLine.isEmpty() && VersionLiteral().startsWith(firstLine))
        return QStringLiteral("is cut short in its first record, the one that names the version of the transaction "
                              "format");
    if (versionRecord && version == ours)
        return QStringLiteral("has a damaged first record, the one that names the version of the transaction format");
    if (versionRecord && number.match(version).hasMatch())
        return QStringLiteral("was written in version ") + version +
               QStringLiteral(" of the transaction format, and this program reads version ") + ours;
    return QStringLiteral("records no version of the transaction format (this program reads version ") + ours +
           QLatin1Char(')');
}

void TellShownUntitled(const QString& path, const QString& what) {
    MsgBox(QStringLiteral("The file ") + QDir::toNativeSeparators(path) + QLatin1Char(' ') + what +
               QStringLiteral(": what could be read of it is shown as a new, untitled transaction, so that Save asks "
                              "for a name and the file itself is not written over."),
           vbExclamation, QStringLiteral("File Shown Untitled"));
}

void TellNotOpened(const QString& path, const QString& why, bool untitledInstead) {
    QString text = QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                   QStringLiteral(" could not be opened: ") + why + QStringLiteral(".");
    if (untitledInstead) text += kCrLf + kCrLf + QStringLiteral("A new, untitled transaction is open instead.");
    MsgBox(text, vbExclamation, QStringLiteral("Error"));
}

}  // namespace brindle::txfiles
