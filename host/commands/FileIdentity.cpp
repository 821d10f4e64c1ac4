/*
 * Turns the open transaction's name into the answers other commands need: whether it is untitled,
 * whether its extension is accepted, and what titles show. Nothing is kept here; the untitled
 * names and extensions are asked of the edition on each call. The short title name passes the
 * untitled test first, then the extension test.
 */
#include "host/commands/FileIdentity.h"

#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "platform/core/FileUtil.h"

namespace brindle::txfiles {
namespace {
const QString kSettlementAnswer = QStringLiteral("HUD");
}

QString UntitledFileUC() { return QuillonMod::UntitledFileName(); }

bool UsingUntitledFile(const QString& openFile) { return openFile.toUpper() == UntitledFileUC(); }

bool NamesUntitledFile(const QString& path) {
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toUpper();
    return name == UntitledFileUC() || name == QuillonMod::UntitledTemplateName().toUpper();
}

QString DataFileExtension() {
    // Called before TransactionExtension is read, its result unused; keep this order.
    Publics::EditionExtensions();
    return TransactionExtension;
}

bool HasProperExtension(const QString& fileExtension, QString& choices) {
    const QString ext = fileExtension.toUpper();
    if (Publics::EditionExtensions() == kSettlementAnswer) {
        choices = kSettlementAnswer;
        return ext == kSettlementAnswer;
    }
    choices = TransactionExtensionUC + QStringLiteral(" or DAT");
    return ext == QLatin1String("DAT") || ext == TransactionExtensionUC;
}

QString OpenFileName(const QString& openFile) {
    if (UsingUntitledFile(openFile)) return openFile;
    const QString name = openFile.mid(openFile.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Catches both no dot (-1) and a leading one (0), so ".hud" gives "".
    if (dot < 1) return {};
    QString choices;
    return HasProperExtension(name.mid(dot + 1), choices) ? name : QString();
}

QString FormCaption(const QString& formTag, const QString& openFile) {
    QString text = formTag;
    if (text.endsWith(QLatin1String("PF"), Qt::CaseSensitive)) text.chop(2);
    return text + QStringLiteral(" - (") + openFile + QLatin1Char(')');
}

QString UntitledFilePath() { return modSettings::SettingsFilePath(QuillonMod::UntitledFileNameLower()); }

QString UntitledFileToRead(const QString& progDir) {
    const QString copy = UntitledFilePath();
    if (files::isFile(copy)) return copy;
    const QString shipped = files::findCaseInsensitive(progDir, QuillonMod::UntitledTemplateName());
    // With neither file present the settings path still comes back, so callers must expect a
    // missing file.
    return files::isFile(shipped) ? shipped : copy;
}

}  // namespace brindle::txfiles
