// Writes the page files of the program folder from the UTF-8 sources of
// tools/pagetexts/ named by its manifest ("<page file> = <source>" lines;
// "#" starts a comment). Each source becomes one page-text record, its
// line ends made CR LF and its text scrambled as the program stores page
// texts. A line "text <file> = <source>" writes a plain Windows-1252 text
// file instead (texts page texts include or print as they are); a line
// "background <file> = <source>" the pre-printed text of a one-tab form
// (its ".bgr" file).
//
//   PageTextGen <manifest> <program data folder>
//
// A page file is written only when its bytes change: the page's calibration
// key holds the file's date, and rewriting unchanged pages on every build
// would start every user's calibration of those pages again. Any failure (a
// missing source, a character Windows-1252 lacks, a text the scrambling
// cannot carry) fails the run and writes nothing more.
#include "host/data/BackgroundText.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace brindle;

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

QString readUtf8(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) raiseVb(vberr::FileNotFound, QStringLiteral("Cannot read ") + path);
    return QString::fromUtf8(f.readAll());
}

// The page text of a source: CR LF line ends, the source's final line end
// dropped (the page ends with its last line).
QString pageText(const QString& source) {
    QString text = source;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(u'\n')) text.chop(1);
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err() << "usage: PageTextGen <manifest> <program data folder>\n";
        return 2;
    }
    const QString manifest = args.at(1);
    const QString folder = args.at(2);
    const QDir sources = QFileInfo(manifest).absoluteDir();
    try {
        if (!QDir().mkpath(folder)) raiseVb(vberr::PathNotFound, QStringLiteral("Cannot make ") + folder);
        int lineNumber = 0;
        for (const QString& raw : readUtf8(manifest).split(u'\n')) {
            ++lineNumber;
            const QString line = raw.section(u'#', 0, 0).trimmed();
            if (line.isEmpty()) continue;
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0) raiseVb(vberr::InvalidProcedureCall, QStringLiteral("%1:%2: no \"=\"").arg(manifest).arg(lineNumber));
            QString pageFile = line.left(eq).trimmed();
            const bool plainText = pageFile.startsWith(QLatin1String("text "));
            if (plainText) pageFile = pageFile.mid(5).trimmed();
            const bool background = pageFile.startsWith(QLatin1String("background "));
            if (background) pageFile = pageFile.mid(11).trimmed();
            const QString source = sources.filePath(line.mid(eq + 1).trimmed());
            const QString text = pageText(readUtf8(source));
            const QString target = files::findCaseInsensitive(folder, pageFile);
            QByteArray record;
            if (plainText) {
                record = cp1252::encodeForFile(text, target);
            } else if (background) {
                const QString combined = bgtext::combine({text});
                // The form must read back exactly this text.
                if (bgtext::split(combined, 1).value(0) != text)
                    raiseVb(vberr::InvalidProcedureCall, source + QStringLiteral(": the text does not come back whole"));
                record = bgtext::encodeRecord(combined);
            } else {
                record = bgtext::encodeRecord(bgtext::scrambleExact(text, bgtext::pageTextKey()));
            }
            if (files::isFile(target) && files::readAll(target) == record) continue;
            files::writeAllAtomic(target, record);
            out() << "wrote " << target << "\n";
        }
    } catch (const VbError& e) {
        err() << "PageTextGen: " << e.description() << " (error " << e.number() << ")\n";
        return 1;
    }
    return 0;
}
