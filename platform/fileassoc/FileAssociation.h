#pragma once
// The association of a transaction-file extension with the program: which
// program opens such files, how the file type is named and which icon it
// shows. The record describes one association in the terms the start-up
// library builds it in; an implementation writes it where the desktop looks.
#include <QString>
#include <QStringList>

namespace brindle {

struct FileAssociationRecord {
    QStringList Verbs;       // "Open"
    QStringList Commands;    // one per verb: the program, a blank and "%1" in double quotes
    QString ExtensionKey;    // "." + the extension in lower case
    QString ClassKey;        // the extension in lower case
    QString Description;     // the name of the file type
    QString ContentType;     // "text/plain"
    QString IconPath;        // the icon file
    qint16 IconIndex = 0;
};

// The desktop's association store.
class FileAssociations {
public:
    virtual ~FileAssociations() = default;
    // Writes the association (replacing ours for the same extension) and
    // tells the desktop. applicationName is the name shown for the program.
    // False when it could not be written; the caller may go on regardless.
    virtual bool CreateAssociation(const FileAssociationRecord& record, const QString& applicationName) = 0;
    // Removes our association of the extension (with or without its dot, in
    // any letter case) and tells the desktop; nothing when there is none.
    // True when something was removed.
    virtual bool DeleteAssociation(const QString& extension) = 0;
};

// One argument of a desktop entry's Exec line, quoted by the Desktop Entry
// rules: in double quotes, with '"', '`', '$' and '\' escaped by a
// backslash and '%' doubled. The result is the line's text before the
// general string escapes of the file are applied.
QString desktopExecArgument(const QString& argument);

// The general escapes of a desktop entry's string value: '\' as "\\",
// line feed, tab and carriage return as "\n", "\t", "\r", a leading blank as "\s".
QString desktopStringValue(const QString& value);

}  // namespace brindle
