#pragma once
// A program of this computer killed while it made the lock of a
// transaction (in a Save As, say), for the life of the object: a process is
// forked that makes the lock as the program does and is killed once the
// lock's content is written under its temporary name, before that name is
// linked to the lock, or, at the moment `Made`, as soon as it made that
// temporary, which holds nothing then. It is then left as a killed program is where no one
// collects it (a container's first process that never waits): ended, but
// still listed (a zombie). The object collects it at its end. Header only,
// as the lock code is the host's.
#include "host/commands/FileLocks.h"
#include "platform/core/AtomicWriteFaults.h"
#include "platform/core/FileUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brindle::test {

class KilledWhileLocking {
public:
    enum class Moment { Written, Made };

    // The lock's content names `computer` and `machine`, and the forked
    // process with its own start.
    KilledWhileLocking(const QString& file, const QString& computer, const QString& machine,
                       Moment moment = Moment::Written) {
        txlocks::LockHolder holder;
        holder.computer = computer;
        holder.user = QStringLiteral("ann");
        holder.machineId = machine;
        const QString lock = txlocks::LockPathFor(file);
        m_pid = ::fork();
        if (m_pid == 0) {
            holder.processId = ::getpid();
            holder.started = files::processFacts(holder.processId).started;
            files::testing::setWriteFault(moment == Moment::Made ? &killAtFirstWrite : &killAtFlush);
            try {
                txlocks::CreateLockExclusive(lock, txlocks::LockText(holder));
            } catch (...) {
            }
            ::_exit(0);
        }
        if (m_pid < 0) return;
        // Waits for its end but leaves it listed, uncollected.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT) != 0) return;
        const QFileInfo lockInfo(lock);
        const QStringList left =
            QDir(lockInfo.absolutePath())
                .entryList({lockInfo.fileName() + QStringLiteral(".new.") + QString::number(m_pid) +
                            QStringLiteral(".*")},
                           QDir::Files | QDir::Hidden);
        if (left.size() == 1) m_temporary = lockInfo.absolutePath() + QLatin1Char('/') + left.first();
    }
    ~KilledWhileLocking() {
        if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
    }
    KilledWhileLocking(const KilledWhileLocking&) = delete;
    KilledWhileLocking& operator=(const KilledWhileLocking&) = delete;

    pid_t pid() const { return m_pid; }
    // The temporary it left beside the file ("<file>.ztlock.new.<pid>.<tag+random>");
    // empty when it left none.
    QString temporary() const { return m_temporary; }

private:
    // Killed once the content is written, as it is flushed.
    static int killAtFlush(files::testing::WriteStep step) {
        if (step == files::testing::WriteStep::FileSync) ::raise(SIGKILL);
        return 0;
    }
    // Killed before the first byte is written.
    static int killAtFirstWrite(files::testing::WriteStep step) {
        if (step == files::testing::WriteStep::Write) ::raise(SIGKILL);
        return 0;
    }

    pid_t m_pid = -1;
    QString m_temporary;
};

}  // namespace brindle::test
