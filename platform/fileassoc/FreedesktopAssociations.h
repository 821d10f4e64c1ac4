#pragma once
// File associations the freedesktop way, for the current user only:
//
//   <data>/mime/packages/corvane-<class>.xml   the MIME type
//                                               application/x-corvane-<class>,
//                                               its name, "*.<ext>" (any letter
//                                               case) and the type it refines
//   <data>/applications/corvane-<class>.desktop the program as the type's
//                                               handler (not a menu entry)
//   <config>/mimeapps.list                      our line in [Default Applications]
//
// <data> is $XDG_DATA_HOME (~/.local/share) and <config> $XDG_CONFIG_HOME
// (~/.config), asked at each call unless given. <class> is the record's
// class key; only plain names (letters, digits, ".", "_", "+", "-") are
// used, so no value can lead outside these folders. Only files named
// corvane-* and our own line of mimeapps.list are ever changed.
//
// After a change the desktop's caches are refreshed with
// update-mime-database and update-desktop-database when they are installed;
// their results are not awaited.
#include "platform/fileassoc/FileAssociation.h"

#include <functional>

namespace brindle {

class FreedesktopAssociations : public FileAssociations {
public:
    // Runs one refresh tool (its bare name) with its arguments.
    using Runner = std::function<void(const QString& tool, const QStringList& arguments)>;

    // Empty folders mean the user's folders at each call; an empty runner
    // starts the tool found on PATH (through the UI services' program start,
    // never a shell) and does nothing when it is not installed.
    explicit FreedesktopAssociations(QString dataHome = {}, QString configHome = {}, Runner runner = {});

    bool CreateAssociation(const FileAssociationRecord& record, const QString& applicationName) override;
    bool DeleteAssociation(const QString& extension) override;

    QString dataHome() const;
    QString configHome() const;
    QString packagePath(const QString& classKey) const;
    QString desktopEntryPath(const QString& classKey) const;
    QString mimeAppsPath() const;

    // "application/x-corvane-<class>".
    static QString mimeTypeName(const QString& classKey);
    // "corvane-<class>.desktop".
    static QString desktopEntryName(const QString& classKey);
    // True for a class key made of lower-case letters, digits, ".", "_", "+"
    // and "-", not starting with "." and at most 64 characters long.
    static bool isPlainClassKey(const QString& classKey);

    // The file contents, as written.
    static QString packageXml(const FileAssociationRecord& record);
    static QString desktopEntry(const FileAssociationRecord& record, const QString& applicationName);
    // The icon a desktop entry names for the record's icon file: the same
    // base name as ".svg" when only that exists, else as ".png"; "" when
    // the record names no icon file.
    static QString desktopIcon(const QString& iconPath);
    // mimeapps.list with our line for the type in [Default Applications]
    // (made when missing), every other line kept as it was.
    static QString withDefaultHandler(const QString& mimeApps, const QString& mimeType, const QString& entryName);
    // mimeapps.list without the line that makes our entry the type's
    // default; a line naming another program stays.
    static QString withoutDefaultHandler(const QString& mimeApps, const QString& mimeType, const QString& entryName);

private:
    void refresh() const;

    QString m_dataHome;
    QString m_configHome;
    Runner m_runner;
};

}  // namespace brindle
