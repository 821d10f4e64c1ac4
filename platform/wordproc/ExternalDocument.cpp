#include "platform/wordproc/ExternalDocument.h"

#include "platform/ui/UiServices.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardPaths>

namespace brindle {

ExternalDocument::ExternalDocument(QObject* parent) : QObject(parent), m_watcher(new QFileSystemWatcher(this)) {
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &ExternalDocument::checkForChange);
    // Editors save by writing a new file and renaming it over the old one,
    // which ends a watch on the file itself: the folder tells of that.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ExternalDocument::checkForChange);
}

ExternalDocument::~ExternalDocument() = default;

bool ExternalDocument::open(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile()) return false;
    // Absolute, so the path starts with "/" and is never read as an option.
    const QString absolute = file.absoluteFilePath();
    for (const QString& name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty()) return ui().startProgram(program, {QStringLiteral("--writer"), absolute});
    }
    return ui().openWithDesktop(absolute);
}

void ExternalDocument::watch(const QString& path) {
    stop();
    m_path = path;
    if (m_path.isEmpty()) return;
    armWatcher();
    m_stamp = stampNow();
}

void ExternalDocument::rearm() {
    armWatcher();
    m_stamp = stampNow();
}

void ExternalDocument::stop() {
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    if (!watched.isEmpty()) m_watcher->removePaths(watched);
    m_path.clear();
    m_stamp = {};
}

void ExternalDocument::checkForChange() {
    if (m_path.isEmpty()) return;
    armWatcher();
    const Stamp now = stampNow();
    // Gone for the moment (an editor that removes before it writes): the
    // next signal tells what became of it.
    if (!now.exists || now == m_stamp) return;
    m_stamp = now;
    emit Updated();
}

ExternalDocument::Stamp ExternalDocument::stampNow() const {
    const QFileInfo info(m_path);
    if (!info.isFile()) return {};
    return {true, info.size(), info.lastModified()};
}

void ExternalDocument::armWatcher() {
    const QFileInfo info(m_path);
    const QString folder = info.absolutePath();
    if (QFileInfo(folder).isDir() && !m_watcher->directories().contains(folder)) m_watcher->addPath(folder);
    if (info.isFile() && !m_watcher->files().contains(m_path)) m_watcher->addPath(m_path);
}

}  // namespace brindle

#include "moc_ExternalDocument.cpp"
