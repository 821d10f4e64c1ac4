#pragma once
// Transaction locks as one program on one computer sees them: computer
// OFFICE1 (machine id machine-1), user ann, process 1000 of the program
// CorvaneBrindle, started as "boot-1 5000", the only process that runs.
// Undone with txlocks::setLockEnvironment({}).
#include "host/commands/FileLocks.h"

namespace brindle::test {

inline txlocks::LockEnvironment oneProgramLocks() {
    txlocks::LockEnvironment env;
    env.computerName = [] { return QStringLiteral("OFFICE1"); };
    env.userName = [] { return QStringLiteral("ann"); };
    env.processId = [] { return qint64(1000); };
    env.processRunning = [](qint64 pid) { return pid == 1000; };
    env.machineId = [] { return QStringLiteral("machine-1"); };
    env.processFacts = [](qint64 pid) {
        files::ProcessFacts facts;
        if (pid == 1000) facts = {QStringLiteral("CorvaneBrindle"), QStringLiteral("boot-1 5000"), 0};
        return facts;
    };
    return env;
}

inline void lockAsOneProgram() { txlocks::setLockEnvironment(oneProgramLocks()); }

}  // namespace brindle::test
