/*
 * Registers and unregisters file types for the current user by writing a MIME package, a desktop
 * entry and a default-handler line, then asking two tools to rebuild their caches. Creating checks
 * the class key and extension, has static functions build each text, and writes the files in that
 * order. Deleting starts from the package, reads back the type it names, and finds the entry and
 * the default line from that. mimeapps.list also holds other programs' lines, so it is edited line
 * by line as text. Paths are joined from the key as given, so isPlainClassKey() has to be asked
 * first.
 */
#include "platform/fileassoc/FreedesktopAssociations.h"

#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtDebug>

namespace brindle {
namespace {

// mimeTypeName() puts this before the class key and DeleteAssociation() strips it to get the key
// back, so packages already written depend on it staying the same.
const QString kMimeTypePrefix = QStringLiteral("application/x-corvane-");
const QString kDefaultSection = QStringLiteral("[Default Applications]");

bool isSectionHeader(const QString& line) {
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

// The key of a "key=value" line, "" for any other line.
QString lineKey(const QString& line) {
    // Splits at the first "=", as lineValue() does: "a=b=c" has the key "a" and the value "b=c".
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

QString lineValue(const QString& line) {
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
}

// The lines of a text file, without the empty piece after a final line end.
QStringList splitLines(const QString& text) {
    // "a\nb\n" splits into "a", "b" and "", and only that last piece is dropped, so blank lines
    // before it survive. Empty text becomes an empty list.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Ends the last line too, so a file that lacked a final line end gains one when it is written
// back.
QString joinLines(const QStringList& lines) { return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

// The first and one-past-last line of the [Default Applications] section's
// body; first == -1 when the file has no such section.
std::pair<int, int> defaultSection(const QStringList& lines) {
    int first = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (!isSectionHeader(lines[i])) continue;
        // The next header of any name closes the section, so a second [Default Applications]
        // further down is not looked at.
        if (first >= 0) return {first, i};
        if (lines[i].trimmed() == kDefaultSection) first = i + 1;
    }
    // A section that is last in the file runs to its end; a header on the very last line gives
    // first == end, an empty body.
    return {first, static_cast<int>(lines.size())};
}

QString readTextFile(const QString& path) {
    // A missing file reads as empty text, so a first mimeapps.list is built by the same code that
    // edits an existing one.
    if (!QFileInfo(path).isFile()) return {};
    return QString::fromUtf8(files::readAll(path));
}

void writeTextFile(const QString& path, const QString& text) {
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) raiseVb(vberr::PathNotFound, path);
    files::writeAllAtomic(path, text.toUtf8());
}

// The type a MIME package of ours defines; "" when it cannot be read.
QString packageType(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("mime-info")) continue;   // descend
        if (xml.name() == QLatin1String("mime-type")) return xml.attributes().value(QLatin1String("type")).toString();
        // Steps over the whole element. Otherwise the next call would go inside it, and its end
        // tag would then stop the loop before a later mime-type is seen.
        xml.skipCurrentElement();
    }
    return {};
}

void startTool(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (!program.isEmpty()) ui().startProgram(program, arguments);
}

}  // namespace

// Quotes one argument for an Exec line. desktopEntry() later passes the whole command through
// desktopStringValue(), which doubles backslashes again, so one backslash in an argument reaches
// the file as four. Keep the file placeholder out of here: "%1" would come out as "%%1" and
// desktopEntry() would not recognise it.
QString desktopExecArgument(const QString& argument) {
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('%')) {
            // A single % would start a field code such as %f, so "50%" is written as "50%%".
            out += QStringLiteral("%%");
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString desktopStringValue(const QString& value) {
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t')) out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
        else if (i == 0 && c == QLatin1Char(' ')) out += QStringLiteral("\\s");
        else out += c;
    }
    return out;
}

// ---------------------------------------------------------------------------
FreedesktopAssociations::FreedesktopAssociations(QString dataHome, QString configHome, Runner runner)
    : m_dataHome(std::move(dataHome)), m_configHome(std::move(configHome)), m_runner(std::move(runner)) {}

QString FreedesktopAssociations::dataHome() const {
    return m_dataHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : m_dataHome;
}

QString FreedesktopAssociations::configHome() const {
    return m_configHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                  : m_configHome;
}

// The key goes into the path unchecked; callers must have passed it through isPlainClassKey().
QString FreedesktopAssociations::packagePath(const QString& classKey) const {
    return dataHome() + QStringLiteral("/mime/packages/corvane-") + classKey + QStringLiteral(".xml");
}

QString FreedesktopAssociations::desktopEntryPath(const QString& classKey) const {
    return dataHome() + QStringLiteral("/applications/") + desktopEntryName(classKey);
}

QString FreedesktopAssociations::mimeAppsPath() const { return configHome() + QStringLiteral("/mimeapps.list"); }

QString FreedesktopAssociations::mimeTypeName(const QString& classKey) { return kMimeTypePrefix + classKey; }

QString FreedesktopAssociations::desktopEntryName(const QString& classKey) {
    return QStringLiteral("corvane-") + classKey + QStringLiteral(".desktop");
}

bool FreedesktopAssociations::isPlainClassKey(const QString& classKey) {
    // Refusing a leading dot rules out ".", ".." and hidden files, while dots further in, as in
    // "tar.gz", are fine.
    if (classKey.isEmpty() || classKey.size() > 64 || classKey.startsWith(QLatin1Char('.'))) return false;
    for (const QChar c : classKey) {
        // Plain ASCII ranges rather than QChar's letter test, so accented and upper-case letters
        // fail; callers lower-case first where that is wanted.
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                        c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('+') || c == QLatin1Char('-');
        if (!ok) return false;
    }
    return true;
}

QString FreedesktopAssociations::packageXml(const FileAssociationRecord& record) {
    QString extension = record.ExtensionKey;
    if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), mimeTypeName(record.ClassKey));
    xml.writeTextElement(QStringLiteral("comment"), record.Description);
    if (!record.ContentType.isEmpty()) {
        // The writer adds attributes to the element opened last, so each writeAttribute() must
        // directly follow its element. Empty elements close themselves, which leaves just
        // mime-type and mime-info for the two end calls below.
        xml.writeEmptyElement(QStringLiteral("sub-class-of"));
        xml.writeAttribute(QStringLiteral("type"), record.ContentType);
    }
    // Globs match without regard to letter case unless told otherwise.
    xml.writeEmptyElement(QStringLiteral("glob"));
    // ".TXT" has lost its dot above and becomes "*.txt" here.
    xml.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + extension.toLower());
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

QString FreedesktopAssociations::desktopIcon(const QString& iconPath) {
    const QFileInfo fi(iconPath);
    if (iconPath.isEmpty() || fi.completeBaseName().isEmpty()) return {};
    // completeBaseName() cuts at the last dot only: "/a/doc.v2.ico" leads to "/a/doc.v2.png". A
    // path ending in "/" has no base name and gives no icon.
    const QString base = fi.path() + QLatin1Char('/') + fi.completeBaseName();
    const QString png = base + QStringLiteral(".png");
    const QString svg = base + QStringLiteral(".svg");
    if (!QFileInfo::exists(png) && QFileInfo::exists(svg)) return svg;
    return png;
}

QString FreedesktopAssociations::desktopEntry(const FileAssociationRecord& record, const QString& applicationName) {
    // Verbs and Commands belong together by index. "open" in any letter case is preferred; without
    // it the first verb's command is used.
    int verb = 0;
    for (int i = 0; i < record.Verbs.size(); ++i) {
        if (record.Verbs[i].compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0) {
            verb = i;
            break;
        }
    }
    // The record's command ends with the file as "%1" in quotes; a desktop
    // entry names it with the unquoted field code %f.
    QString exec = record.Commands.value(verb);
    // The quotes go along with the placeholder: "/opt/x" "%1" becomes "/opt/x" %f. A command
    // without the quoted placeholder gets %f at its end, so the program still receives the file.
    if (exec.contains(QLatin1String("\"%1\"")))
        exec.replace(QLatin1String("\"%1\""), QLatin1String("%f"));
    else
        exec += QStringLiteral(" %f");

    // Falls back from the application name to the description and then the class key, as a desktop
    // entry needs a Name.
    QString name = applicationName;
    if (name.trimmed().isEmpty()) name = record.Description;
    if (name.trimmed().isEmpty()) name = record.ClassKey;

    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + desktopStringValue(name) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + desktopStringValue(exec) + QLatin1Char('\n');
    const QString icon = desktopIcon(record.IconPath);
    if (!icon.isEmpty()) text += QStringLiteral("Icon=") + desktopStringValue(icon) + QLatin1Char('\n');
    text += QStringLiteral("MimeType=") + mimeTypeName(record.ClassKey) + QStringLiteral(";\n");
    text += QStringLiteral("NoDisplay=true\n");
    return text;
}

QString FreedesktopAssociations::withDefaultHandler(const QString& mimeApps, const QString& mimeType,
                                                    const QString& entryName) {
    QStringList lines = splitLines(mimeApps);
    // The list form with a closing ";", which withoutDefaultHandler() also reads and writes.
    const QString ours = mimeType + QLatin1Char('=') + entryName + QLatin1Char(';');
    auto [first, end] = defaultSection(lines);
    if (first < 0) {
        // A blank line sets the new section apart, unless the text is empty or already ends with
        // one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
        lines << kDefaultSection << ours;
        return joinLines(lines);
    }
    // Goes backwards so a removal does not shift lines still to be checked, and end shrinks with
    // it. Each line for the type goes, including one naming another program, so ours is the single
    // default afterwards.
    for (int i = end - 1; i >= first; --i) {
        if (lineKey(lines[i]) == mimeType) {
            lines.removeAt(i);
            --end;
        }
    }
    // Steps back over blank lines at the section's end, so ours joins the other entries. With the
    // header at 0, an entry at 1, a blank at 2 and the next header at 3, end is 3 and the line
    // goes in at 2.
    int at = end;
    while (at > first && lines[at - 1].trimmed().isEmpty()) --at;
    lines.insert(at, ours);
    return joinLines(lines);
}

QString FreedesktopAssociations::withoutDefaultHandler(const QString& mimeApps, const QString& mimeType,
                                                       const QString& entryName) {
    QStringList lines = splitLines(mimeApps);
    auto [first, end] = defaultSection(lines);
    if (first < 0) return mimeApps;
    bool changed = false;
    for (int i = end - 1; i >= first; --i) {
        if (lineKey(lines[i]) != mimeType) continue;
        // A line may list several handlers; "t=ours;other;" becomes "t=other;", and the line goes
        // only when none is left. Skipping empty parts drops the piece after the closing ";".
        QStringList handlers = lineValue(lines[i]).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (handlers.removeAll(entryName) == 0) continue;
        changed = true;
        if (handlers.isEmpty())
            lines.removeAt(i);
        else
            lines[i] = mimeType + QLatin1Char('=') + handlers.join(QLatin1Char(';')) + QLatin1Char(';');
    }
    // Returns the very text given when nothing matched, since joinLines() could add a line end and
    // make the caller write the file for nothing.
    return changed ? joinLines(lines) : mimeApps;
}

// ---------------------------------------------------------------------------
bool FreedesktopAssociations::CreateAssociation(const FileAssociationRecord& record, const QString& applicationName) {
    const QString classKey = record.ClassKey;
    QString extension = record.ExtensionKey;
    if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
    // The class key must already be lower case, but the extension is lowered for the test because
    // packageXml() lowers it too. Nothing has been written at this point.
    if (!isPlainClassKey(classKey) || !isPlainClassKey(extension.toLower())) {
        qWarning().noquote() << QStringLiteral("File association for \"%1\" not written: not a plain file type name").arg(classKey);
        return false;
    }
    try {
        // The default line comes last, so it names an entry that is already in place.
        writeTextFile(packagePath(classKey), packageXml(record));
        writeTextFile(desktopEntryPath(classKey), desktopEntry(record, applicationName));
        const QString mimeApps = mimeAppsPath();
        writeTextFile(mimeApps, withDefaultHandler(readTextFile(mimeApps), mimeTypeName(classKey),
                                                   desktopEntryName(classKey)));
    } catch (const VbError& e) {
        qWarning().noquote() << QStringLiteral("File association for \"%1\" not written: %2").arg(classKey, e.description());
        // An earlier file may have been written before the failure, so the caches are refreshed
        // here as well.
        refresh();
        return false;
    }
    refresh();
    return true;
}

bool FreedesktopAssociations::DeleteAssociation(const QString& extension) {
    // The extension serves as the class key for finding the package: ".ABC" looks for
    // corvane-abc.xml.
    QString classKey = extension;
    if (classKey.startsWith(QLatin1Char('.'))) classKey.remove(0, 1);
    classKey = classKey.toLower();
    if (!isPlainClassKey(classKey)) return false;
    const QString package = packagePath(classKey);
    if (!QFileInfo(package).isFile()) return false;

    // The package names our type, whose handler entry and default line go with it.
    const QString type = packageType(package);
    // The type had to be read before this, as the package is where it is stored.
    QFile::remove(package);
    // An unreadable package gives "", which fails this test; then just the package is removed.
    if (type.startsWith(kMimeTypePrefix)) {
        const QString named = type.mid(kMimeTypePrefix.size());
        // This key comes from the file's text, not from the caller, so it is checked again before
        // it becomes part of a path.
        if (isPlainClassKey(named)) {
            QFile::remove(desktopEntryPath(named));
            const QString mimeApps = mimeAppsPath();
            try {
                const QString before = readTextFile(mimeApps);
                const QString after = withoutDefaultHandler(before, type, desktopEntryName(named));
                // Writes only on a change, so a missing mimeapps.list is not created by a
                // deletion.
                if (after != before) writeTextFile(mimeApps, after);
            } catch (const VbError& e) {
                // A failure here is only logged; the package is already gone and the method still
                // returns true.
                qWarning().noquote() << QStringLiteral("Default handler of %1 not removed: %2").arg(type, e.description());
            }
        }
    }
    refresh();
    return true;
}

void FreedesktopAssociations::refresh() const {
    const Runner run = m_runner ? m_runner : Runner(startTool);
    const QString data = dataHome();
    // The tool takes the mime folder, the parent of packages, not the packages folder itself.
    run(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
    run(QStringLiteral("update-desktop-database"), {data + QStringLiteral("/applications")});
}

}  // namespace brindle
