#include "support/TmpfsMount.h"

#include <QProcess>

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
    QProcess umount;
    umount.start(QStringLiteral("umount"), {m_folder});
    umount.waitForFinished(10000);
}

}  // namespace brindle::test
