#pragma once
// The form libraries of the program folder. Each library is a Qt plugin
// (see FormLibraryFactory.h) lying in the program folder itself; nothing
// else supplies one: not QT_PLUGIN_PATH, not Qt's library paths, not the
// current folder, not the system's library search path. Plugins are loaded
// by their absolute file names only, and a name asked for (such as a library
// name read from the form inventory) is only ever compared with the names the
// plugins declare, never made into a path.
//
// Reading the folder only reads the plugins' metadata; a library's code is
// loaded the first time one of its objects is made, and stays loaded for the
// rest of the run (its objects may live that long). Without an explicit
// rescan, the files are read in the folder's order only as far as a request
// needs: the first declaration of a name in that order is the one used
// either way.
#include "platform/dispatch/FormLibraryFactory.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace brindle {

class PluginRegistry {
public:
    // programFolder must be an absolute path.
    explicit PluginRegistry(QString programFolder);
    ~PluginRegistry();
    PluginRegistry(const PluginRegistry&) = delete;
    PluginRegistry& operator=(const PluginRegistry&) = delete;

    const QString& programFolder() const { return m_folder; }

    // Reads the program folder again: plugin files added or replaced since
    // the last reading become known, removed ones are forgotten. A library
    // whose code is already loaded keeps the declaration it was loaded with
    // (its replacement takes effect at the next start). Throws VbError 76
    // when the folder is missing or not absolute, 70 when it cannot be read;
    // what was known before then stays known.
    void rescan();

    // "<Library>.<Class>" for every class of every library found (the files
    // of a reading begun are all read first).
    QStringList registeredNames() const;
    bool isRegistered(const QString& registeredName) const;

    // A new object of the class registered under that name, compared without
    // regard to letter case. Reads the folder first if it was never read.
    // Throws VbError 429 when no library declares the name or it cannot be
    // loaded or refuses to make the object.
    std::shared_ptr<QObject> createObject(const QString& registeredName);
    // A new object of the class that declares this interface id.
    std::shared_ptr<QObject> createByInterface(const QString& interfaceId);

    // Forms whose names begin "frmHud1" (in any letter case) come from the
    // statement library's entry class, bound by its interface id whatever
    // library name the inventory gives them.
    static bool bindsStatementEntry(const QString& formName);
    std::shared_ptr<QObject> createStatementEntry() { return createByInterface(QLatin1String(kStatementEntryInterface)); }

private:
    struct Declared {
        QString filePath;
        QString library;
        QString className;
        QString interfaceId;
        QString registeredName() const { return library + QLatin1Char('.') + className; }
    };
    struct FileState {
        qint64 size = -1;
        QDateTime modified;
    };

    void ensureScanned();
    // Lists the folder for a new reading; reads no file yet.
    void listFolder();
    // Reads the declarations of the next file listed; false when none is left.
    bool readNext() const;
    // The first declaration, in the folder's order, that `matches`.
    template <class Matches>
    const Declared* find(Matches matches);
    std::shared_ptr<QObject> create(const Declared& d);

    QString m_folder;
    bool m_scanned = false;
    // The files of the reading not read yet, in the folder's order.
    mutable QFileInfoList m_unread;
    mutable std::vector<Declared> m_declared;
    // Libraries whose code is loaded, by absolute file name; never unloaded.
    QHash<QString, std::shared_ptr<QPluginLoader>> m_loaded;
    QHash<QString, FileState> m_loadedState;
};

}  // namespace brindle
