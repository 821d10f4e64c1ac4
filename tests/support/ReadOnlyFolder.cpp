/*
 * Takes write permission from a folder, tests the result by really creating a file, and falls back
 * to the immutable flag if that still succeeds; the destructor undoes both.
 */
#include "support/ReadOnlyFolder.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace brindle::test {
namespace {

bool canCreateIn(const QString& folder) {
    QFile probe(folder + QStringLiteral("/probe"));
    const bool ok = probe.open(QIODevice::WriteOnly);
    if (ok) probe.remove();
    return ok;
}

// Sets or clears the folder's immutable flag; false when refused.
bool setImmutable(const QString& folder, bool on) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // A flag already as wanted counts as done without the set call, which needs privilege, so
    // clearing one never set works for an ordinary user.
    if (done && bool(flags & FS_IMMUTABLE_FL) != on) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : m_folder(folder) {
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    m_readOnly = !canCreateIn(folder) || (setImmutable(folder, true) && !canCreateIn(folder));
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // The flag goes first, since the permissions of an immutable folder cannot be changed.
    setImmutable(m_folder, false);
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace brindle::test
