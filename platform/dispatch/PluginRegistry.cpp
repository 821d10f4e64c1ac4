/*
 * Finds plugin files in one folder by their metadata and makes entry objects from them. listFolder
 * checks the folder and queues its files in m_unread; readNext takes them off one by one and adds
 * their classes to m_declared; find alternates between searching and reading until something
 * matches, and create then loads the file if needed and calls its factory. The const queries also
 * drain the queue, so they change state the other methods share.
 */
#include "platform/dispatch/PluginRegistry.h"

#include "platform/core/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QtDebug>
#include <dlfcn.h>
#include <exception>

namespace brindle {
namespace {

// The classes a plugin file declares; empty for a file that is no form library.
QJsonArray declaredClasses(const QJsonObject& metaData, QString& library) {
    if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(BrindleFormLibraryFactory_iid)) return {};
    const QJsonObject own = metaData.value(QLatin1String("MetaData")).toObject();
    library = own.value(QLatin1String("Library")).toString();
    if (library.isEmpty()) return {};
    return own.value(QLatin1String("Classes")).toArray();
}

[[noreturn]] void cannotCreate() { raiseVb(vberr::CantCreateObject); }

// A library the process has loaded already, not through the registry (the
// program's own libraries), that is no Qt plugin declares no form library:
// its file need not be read. Only a library that does not export the entry
// point of Qt's plugins is passed over.
bool loadedAndNoPlugin(const QString& path) {
    // RTLD_NOLOAD only looks: it gives a handle if the library is in the process already, and
    // otherwise loads nothing and runs no code.
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) {
        ::dlerror();
        return false;
    }
    // The look-up also covers libraries this one depends on; a hit there only means that the
    // file's metadata is read after all.
    const bool plugin = ::dlsym(handle, "qt_plugin_query_metadata_v2") != nullptr;
    ::dlerror();
    ::dlclose(handle);   // the reference the look-up took
    return !plugin;
}

}  // namespace

PluginRegistry::PluginRegistry(QString programFolder) : m_folder(std::move(programFolder)) {}

PluginRegistry::~PluginRegistry() = default;

void PluginRegistry::rescan() {
    listFolder();
    while (readNext()) {
    }
}

void PluginRegistry::listFolder() {
    // Set before the checks, so a folder that fails them is not listed again by the next request;
    // only rescan() tries anew.
    m_scanned = true;
    if (m_folder.isEmpty() || !QDir::isAbsolutePath(m_folder)) raiseVb(vberr::PathNotFound);
    const QFileInfo folderInfo(m_folder);
    if (!folderInfo.exists() || !folderInfo.isDir()) raiseVb(vberr::PathNotFound);
    const QDir dir(m_folder);
    if (!folderInfo.isReadable() || !folderInfo.isExecutable()) raiseVb(vberr::PermissionDenied);
    // Replaced only after the checks have passed, so a failed rescan leaves the earlier queue and
    // declarations in place. The sort by name decides which of two equal declarations comes first.
    m_unread = dir.entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Readable, QDir::Name);
    m_declared.clear();
}

// True means one library file was read, even if it declared no class; files passed over do not
// count.
bool PluginRegistry::readNext() const {
    while (!m_unread.isEmpty()) {
        const QFileInfo fi = m_unread.takeFirst();
        if (!QLibrary::isLibrary(fi.fileName())) continue;
        const QString path = fi.absoluteFilePath();
        auto loaded = m_loaded.constFind(path);
        if (loaded == m_loaded.constEnd() && loadedAndNoPlugin(path)) continue;
        if (loaded != m_loaded.constEnd()) {
            // create fills m_loaded and m_loadedState together, so a loaded path has an entry
            // here.
            const FileState& was = m_loadedState[path];
            if (was.size != fi.size() || was.modified != fi.lastModified())
                qWarning().noquote() << QStringLiteral("Form library %1 was replaced while in use; the new file takes effect at the next start")
                                            .arg(path);
        }
        // A loader for a file that is not loaded yet reads the metadata from
        // the file without running any of its code, and is dropped again, so
        // that the next reading sees a replaced file afresh.
        QString library;
        const QJsonArray classes = declaredClasses(
            loaded != m_loaded.constEnd() ? (*loaded)->metaData() : QPluginLoader(path).metaData(), library);
        for (const QJsonValue& c : classes) {
            const QJsonObject o = c.toObject();
            Declared d{path, library, o.value(QLatin1String("Name")).toString(),
                       o.value(QLatin1String("Interface")).toString()};
            if (d.className.isEmpty()) continue;
            bool duplicate = false;
            // Compared the way createObject compares: after "Ledra.clsAForm" a later
            // "LEDRA.clsaform" is dropped, and its interface id with it.
            for (const Declared& e : m_declared) {
                if (e.registeredName().compare(d.registeredName(), Qt::CaseInsensitive) == 0) duplicate = true;
            }
            if (duplicate) {
                qWarning().noquote() << QStringLiteral("Form library %1 declares %2 again; the first declaration is used")
                                            .arg(path, d.registeredName());
                continue;
            }
            m_declared.push_back(std::move(d));
        }
        return true;
    }
    return false;
}

void PluginRegistry::ensureScanned() {
    if (!m_scanned) listFolder();
}

template <class Matches>
const PluginRegistry::Declared* PluginRegistry::find(Matches matches) {
    ensureScanned();
    std::size_t seen = 0;
    // Known declarations are tried before a file is read, and seen keeps its place: with three
    // known and two added by readNext, the next round tests only indexes 3 and 4. The pointer
    // returned aims into m_declared, so it must be used before another file is read.
    do {
        for (; seen < m_declared.size(); ++seen)
            if (matches(m_declared[seen])) return &m_declared[seen];
    } while (readNext());
    return nullptr;
}

QStringList PluginRegistry::registeredNames() const {
    // Finishes a reading but does not start one: before the first listing the queue is empty, and
    // so is the answer.
    while (readNext()) {
    }
    QStringList names;
    for (const Declared& d : m_declared) names << d.registeredName();
    return names;
}

bool PluginRegistry::isRegistered(const QString& registeredName) const {
    while (readNext()) {
    }
    for (const Declared& d : m_declared) {
        if (d.registeredName().compare(registeredName, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

std::shared_ptr<QObject> PluginRegistry::createObject(const QString& registeredName) {
    const Declared* d = find([&](const Declared& e) {
        return e.registeredName().compare(registeredName, Qt::CaseInsensitive) == 0;
    });
    if (!d) cannotCreate();
    return create(*d);
}

std::shared_ptr<QObject> PluginRegistry::createByInterface(const QString& interfaceId) {
    // An empty id would match every class that declares none. The folder is still listed first, so
    // a first request reports a missing folder as such and not as 429.
    if (interfaceId.isEmpty()) {
        ensureScanned();
        cannotCreate();
    }
    const Declared* d = find([&](const Declared& e) { return e.interfaceId == interfaceId; });
    if (!d) cannotCreate();
    return create(*d);
}

bool PluginRegistry::bindsStatementEntry(const QString& formName) {
    // A prefix test, so "frmHud10" counts as well as "FRMHUD1".
    return formName.startsWith(QLatin1String("frmHud1"), Qt::CaseInsensitive);
}

std::shared_ptr<QObject> PluginRegistry::create(const Declared& d) {
    std::shared_ptr<QPluginLoader> loader = m_loaded.value(d.filePath);
    if (!loader) {
        loader = std::make_shared<QPluginLoader>(d.filePath);
        // Objects of the library may live until the program ends.
        loader->setLoadHints(QLibrary::PreventUnloadHint);
        // A loader that fails is not stored, so the next request for the file tries again.
        if (!loader->load()) {
            qWarning().noquote() << QStringLiteral("Form library %1 could not be loaded: %2").arg(d.filePath, loader->errorString());
            cannotCreate();
        }
        const QFileInfo fi(d.filePath);
        m_loaded.insert(d.filePath, loader);
        m_loadedState.insert(d.filePath, FileState{fi.size(), fi.lastModified()});
    }
    auto* factory = qobject_cast<FormLibraryFactory*>(loader->instance());
    if (!factory) {
        qWarning().noquote() << QStringLiteral("Form library %1 offers no object factory").arg(d.filePath);
        cannotCreate();
    }
    QObject* object = nullptr;
    try {
        object = factory->createEntry(d.className);
    } catch (const VbError&) {
        // Passed on as it is to keep its number; other standard exceptions become 429 with their
        // own text.
        throw;
    } catch (const std::exception& e) {
        raiseVb(vberr::CantCreateObject, QString::fromLocal8Bit(e.what()));
    }
    if (!object) cannotCreate();
    // The caller owns the object, whatever parent the library gave it.
    object->setParent(nullptr);
    // The last shared_ptr deletes the object; a parent left in place could delete it as well.
    return std::shared_ptr<QObject>(object);
}

}  // namespace brindle
