#include "support/TmpfsMount.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace brindle::test {

TmpfsMount::TmpfsMount(const QString& folder, const QString& size) : m_folder(folder) {
    if (::geteuid() != 0) {
        m_why = QStringLiteral("mounting a small file system needs root");
        return;
    }
    QProcess mount;
    mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", folder});
    m_mounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    if (!m_mounted)
        m_why = QStringLiteral("mounting a small file system is not allowed here: ") +
                QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
}

bool TmpfsMount::makeReadOnly() {
    if (!m_mounted) return false;
    QProcess mount;
    mount.start(QStringLiteral("mount"), {"-o", "remount,ro", m_folder});
    return mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
}

TmpfsMount::~TmpfsMount() {
    if (!m_mounted) return;
    // Unmounted whatever happens: a mount left behind outlives the run.
    // One that is still in use (a file open on it) is detached at once and
    // goes when the last user lets go, and the test fails, naming it.
    const auto unmount = [this](const QStringList& options, QString& why) {
        QProcess umount;
        umount.start(QStringLiteral("umount"), options + QStringList{m_folder});
        const bool done =
            umount.waitForFinished(10000) && umount.exitStatus() == QProcess::NormalExit && umount.exitCode() == 0;
        if (!done) why = QString::fromLocal8Bit(umount.readAllStandardError()).trimmed();
        return done;
    };
    // What the program left open on it goes first: a file dialog leaves the
    // folder of the file chosen current, as the program's dialogs do.
    const QString mounted = QFileInfo(m_folder).canonicalFilePath();
    const QString current = QDir::current().canonicalPath();
    if (!mounted.isEmpty() && (current == mounted || current.startsWith(mounted + QLatin1Char('/'))))
        QDir::setCurrent(QFileInfo(mounted).absolutePath());
    QString why;
    if (unmount({}, why)) return;
    QString lazyWhy;
    const bool detached = unmount({QStringLiteral("--lazy")}, lazyWhy);
    ADD_FAILURE() << "the file system mounted on " << m_folder.toStdString()
                  << " could not be unmounted: " << why.toStdString()
                  << (detached ? " (detached; it goes once nothing uses it)"
                               : " and could not be detached either: " + lazyWhy.toStdString());
}

}  // namespace brindle::test
