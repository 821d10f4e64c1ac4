/*
 * Works on the text of a path alone and never looks at the disk; the contract and picture-fill PDF
 * names keep the folder, while the statement's name drops it.
 */
#include "host/commands/TransactionNames.h"

namespace brindle::txnames {
namespace {

// Index of the first character of the file name within the path.
qsizetype fileNameStart(const QString& path) { return path.lastIndexOf(QLatin1Char('/')) + 1; }

}  // namespace

QString openFilePath(const QString& openFile) {
    const qsizetype slash = openFile.lastIndexOf(QLatin1Char('/'));
    // A file directly under the root, such as "/Smith.hud", has its slash at 0 and gives an empty
    // string.
    return slash < 0 ? openFile : openFile.left(slash);
}

QString withoutExtension(const QString& file) {
    const qsizetype start = fileNameStart(file);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // With no dot at all, dot is -1 and start at least 0, so the name comes back whole;
    // "/my.deals/Smith" has dot 3 and start 10.
    return dot < start ? file : file.left(dot);
}

QString fileNameWithoutExtension(const QString& openFile) {
    const QString stem = withoutExtension(openFile);
    return stem.mid(fileNameStart(stem));
}

bool hasNoBaseName(const QString& file) { return fileNameWithoutExtension(file).isEmpty(); }

QString formPdfName(const QString& openFile, const QString& formDescription) {
    return withoutExtension(openFile) + QChar(0x00AB) + formDescription + QChar(0x00BB) + QStringLiteral(".pdf");
}

QString picFillPdfName(const QString& openFile) { return withoutExtension(openFile) + QStringLiteral(".pdf"); }

QString statementPdfName(const QString& openFile, const QString& transactionExtension) {
    QString name = openFile;
    // The guard matters: an empty extension would leave "." as the text to remove, taking out
    // every dot.
    if (!transactionExtension.isEmpty())
        name.remove(QLatin1Char('.') + transactionExtension, Qt::CaseInsensitive);
    // The start is found after the removal, which may have shortened the folder part too.
    return name.mid(fileNameStart(name)) + QStringLiteral(".pdf");
}

bool isPdfName(const QString& name) { return name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive); }

}  // namespace brindle::txnames
