/*
 * Swaps the process's PATH for a temporary folder until destruction, so child programs inherit it.
 * Recorder scripts and the record they write share that folder, which waitForRecord watches.
 */
#include "support/ProgramsOnPath.h"

#include "platform/core/FileUtil.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileSystemWatcher>
#include <QSignalSpy>

#include <algorithm>

namespace brindle::test {

ProgramsOnPath::ProgramsOnPath() : m_oldPath(qgetenv("PATH")) { qputenv("PATH", m_bin.path().toLocal8Bit()); }

ProgramsOnPath::~ProgramsOnPath() { qputenv("PATH", m_oldPath); }

void ProgramsOnPath::installRecorder(const QString& name, int exitCode) {
    const QString script = m_bin.filePath(name);
    // mv needs its full path: the script inherits the replaced PATH, which does not lead to /bin.
    files::writeAllAtomic(script, QStringLiteral("#!/bin/sh\n"
                                                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part'\n"
                                                 "/bin/mv '%1.part' '%1'\n"
                                                 "exit %2\n")
                                      .arg(recordPath(), QString::number(exitCode))
                                      .toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray ProgramsOnPath::waitForRecord() const {
    QFileSystemWatcher watcher({m_bin.path()});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
    const QDeadlineTimer deadline(10000);
    // Checked before each wait, so a record already there returns at once; the .part file's signal
    // just loops again, and 250 ms slices cover a missed signal.
    while (!QFile::exists(recordPath()) && !deadline.hasExpired())
        changed.wait(int(std::min<qint64>(deadline.remainingTime(), 250)));
    return QFile::exists(recordPath()) ? files::readAll(recordPath()) : QByteArray();
}

}  // namespace brindle::test
