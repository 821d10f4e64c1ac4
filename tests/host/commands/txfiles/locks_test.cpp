// Lock files beside transaction files: who is refused, who may take a lock
// over, the override flag, and creation by several programs at once.
#include "TxTestSupport.h"

#include "support/OneProgramLocks.h"
#include "host/hub/Edition.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <latch>
#include <thread>
#include <sys/time.h>

using namespace brindle;
using namespace txtest;

namespace {

class TxfilesLock : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        txlocks::LockEnvironment env = test::oneProgramLocks();
        env.processRunning = [this](qint64 pid) { return running.contains(pid); };
        env.bootTime = [this] { return bootTime; };
        txlocks::setLockEnvironment(env);
        smith = path("Smith.hud");
        writeBytes(smith, templateRecords());
    }

    bool lock(const QString& file) {
        QString f = file;
        return hub.CreateLockFile(f);
    }
    QString lockOf(const QString& file) const { return file + ".ztlock"; }

    // Dates a lock file back to before this computer started.
    void writtenBeforeTheStart(const QString& lockPath) {
        const struct timeval times[2] = {{bootTime - 60, 0}, {bootTime - 60, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(lockPath).constData(), times), 0);
    }

    QSet<qint64> running{1000};
    qint64 bootTime = QDateTime::currentSecsSinceEpoch() - 3600;
    QString smith;
    const QByteArray ours = "OFFICE1\r\nann\r\n1000\r\nmachine-1\r\n";
};

TEST_F(TxfilesLock, OpeningLocksTheFileForThisProgram) {
    ASSERT_TRUE(lock(smith));
    EXPECT_EQ(readBytes(lockOf(smith)), ours);
    EXPECT_EQ(folderEntries(dir.path()), (QStringList{"Smith.hud", "Smith.hud.ztlock"}));
    EXPECT_TRUE(boxes().isEmpty());

    // Closing it removes the lock; a lock of someone else stays.
    hub.setOpenFile(smith);
    hub.CloseLockFile();
    EXPECT_FALSE(QFile::exists(lockOf(smith)));
    for (const QByteArray& foreign : {QByteArray("OFFICE2\r\n"), QByteArray("OFFICE1\r\nbob\r\n4242\r\n"),
                                      QByteArray("OFFICE1\r\nann\r\n1000\r\nmachine-2\r\n")}) {
        writeBytes(lockOf(smith), foreign);
        hub.CloseLockFile();
        EXPECT_EQ(readBytes(lockOf(smith)), foreign);
    }
}

TEST_F(TxfilesLock, ExistingLocks) {
    running.insert(4242);
    const struct {
        const char* name;
        QByteArray lock;
        bool beforeTheStart;  // written before this computer started
        bool accepted;
        const char* holder;   // named in the refusal
    } cases[] = {
        {"other computer", "OFFICE2\r\n", true, false, "OFFICE2"},
        {"other computer, newer lock", "OFFICE2\r\nbob\r\n1000\r\n", false, false, "OFFICE2"},
        {"name in other letter case", "office1\r\n", true, false, "office1"},
        // An older lock (no machine id) of this computer's name may be held
        // by a running program of another computer of that name, unless it
        // was written before this computer started.
        {"this computer's name, older lock without process", "OFFICE1\r\n", false, false, "OFFICE1"},
        {"this computer's name, older lock, program that stopped", "OFFICE1\r\nbob\r\n777\r\n", false, false,
         "OFFICE1"},
        {"this computer's name, older lock naming this process", "OFFICE1\r\nann\r\n1000\r\n", false, false,
         "OFFICE1"},
        {"older lock without process, before the start", "OFFICE1\r\n", true, true, nullptr},
        {"older lock, program that stopped, before the start", "OFFICE1\r\nbob\r\n777\r\n", true, true, nullptr},
        {"older lock naming a running program, before the start", "OFFICE1\r\nbob\r\n4242\r\n", true, true,
         nullptr},
        // Computers may share a name (a default host name): the machine id
        // tells them apart.
        {"another machine of this name, program that stopped", "OFFICE1\r\nbob\r\n777\r\nmachine-2\r\n", true,
         false, "OFFICE1"},
        {"another machine of this name, no process", "OFFICE1\r\n\r\n\r\nmachine-2\r\n", true, false,
         "OFFICE1"},
        {"this machine, program that stopped", "OFFICE1\r\nbob\r\n777\r\nmachine-1\r\n", false, true, nullptr},
        {"this machine, no process", "OFFICE1\r\n\r\n\r\nmachine-1\r\n", false, true, nullptr},
        {"this machine, this program", "OFFICE1\r\nann\r\n1000\r\nmachine-1\r\n", false, true, nullptr},
        {"this machine, another running program", "OFFICE1\r\nbob\r\n4242\r\nmachine-1\r\n", false, false,
         "OFFICE1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::scriptedUi().clear();
        writeBytes(lockOf(smith), c.lock);
        if (c.beforeTheStart) writtenBeforeTheStart(lockOf(smith));
        EXPECT_EQ(lock(smith), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(readBytes(lockOf(smith)), ours);
            EXPECT_TRUE(boxes().isEmpty());
        } else {
            EXPECT_EQ(readBytes(lockOf(smith)), c.lock);
            ASSERT_EQ(boxes().size(), 1);
            EXPECT_EQ(boxes()[0].title, "File Already Open");
            EXPECT_EQ(boxes()[0].style, vbExclamation);
            EXPECT_EQ(boxes()[0].prompt,
                      smith + " is already open by the computer named: " + c.holder +
                          "\r\n\r\nIn order to use the file, it must be closed by that computer; or you can diable "
                          "the lock for this file via the Tools|Hud Options menu.");
        }
        EXPECT_EQ(folderEntries(dir.path()), (QStringList{"Smith.hud", "Smith.hud.ztlock"}));
    }

    // A lock that cannot say when it was written, or a computer that
    // cannot say when it started, keeps an older lock refused.
    test::scriptedUi().clear();
    writeBytes(lockOf(smith), "OFFICE1\r\n");
    writtenBeforeTheStart(lockOf(smith));
    bootTime = 0;
    EXPECT_FALSE(lock(smith));
    EXPECT_EQ(readBytes(lockOf(smith)), "OFFICE1\r\n");
}

// An empty lock names no computer: it is reported as a lock that cannot be
// read, naming its file, and refuses the file.
TEST_F(TxfilesLock, AnEmptyLockIsReportedAsUnreadable) {
    writeBytes(lockOf(smith), QByteArray());
    EXPECT_FALSE(lock(smith));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, "Error");
    EXPECT_EQ(boxes()[0].style, vbCritical);
    EXPECT_EQ(boxes()[0].prompt, "An error occured locking the file to be opened. Try again. Error no. 75 The lock "
                                 "file " + lockOf(smith) + " cannot be read: it is empty. Line: 6");
    EXPECT_EQ(readBytes(lockOf(smith)), QByteArray());
}

TEST_F(TxfilesLock, NothingToLock) {
    writeBytes(lockOf(smith), "OFFICE2\r\n");
    hub.setIgnoreFileLocks(true);
    // The untitled transaction, and the file this program has open already,
    // need no lock; the override stays for the next real lock.
    for (const char* name : {"UNTITLED.HUD", "untitled.hud"}) EXPECT_TRUE(lock(name));
    hub.setOpenFile(smith);
    EXPECT_TRUE(lock(smith));
    EXPECT_TRUE(hub.IgnoreFileLocks());
    EXPECT_EQ(readBytes(lockOf(smith)), "OFFICE2\r\n");

    // A file merely named Untitled in a user folder is locked like any other.
    const QString untitled = path("Untitled.hud");
    hub.setIgnoreFileLocks(false);
    EXPECT_TRUE(lock(untitled));
    EXPECT_EQ(readBytes(lockOf(untitled)), ours);

    // The contracts edition never touches a lock.
    SettlementEdition = false;
    hub.setOpenFile(path("other.qntr"));
    const QString deed = path("Deed.qntr");
    writeBytes(lockOf(deed), "OFFICE2\r\n");
    hub.setIgnoreFileLocks(true);
    EXPECT_TRUE(lock(deed));
    EXPECT_TRUE(lock(path("Fresh.qntr")));
    hub.setOpenFile(deed);
    hub.CloseLockFile();
    EXPECT_EQ(readBytes(lockOf(deed)), "OFFICE2\r\n");
    EXPECT_FALSE(QFile::exists(lockOf(path("Fresh.qntr"))));
    EXPECT_TRUE(hub.IgnoreFileLocks());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(TxfilesLock, OverrideBreaksOneLockOnce) {
    const QString jones = path("Jones.hud");
    writeBytes(lockOf(smith), "OFFICE2\r\n");
    writeBytes(lockOf(jones), "OFFICE2\r\n");
    hub.setIgnoreFileLocks(true);
    EXPECT_TRUE(lock(smith));
    EXPECT_EQ(readBytes(lockOf(smith)), ours);
    EXPECT_FALSE(hub.IgnoreFileLocks());
    EXPECT_FALSE(lock(jones));
    EXPECT_EQ(readBytes(lockOf(jones)), "OFFICE2\r\n");
}

TEST_F(TxfilesLock, LockThatCannotBeMadeIsReported) {
    EXPECT_FALSE(lock(path("no such folder/Smith.hud")));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, "Error");
    EXPECT_EQ(boxes()[0].style, vbCritical);
    EXPECT_TRUE(boxes()[0].prompt.startsWith(
        "An error occured locking the file to be opened. Try again. Error no. 76 "));
    EXPECT_TRUE(boxes()[0].prompt.endsWith(" Line: 7"));
}

TEST_F(TxfilesLock, OfSimultaneousCreatorsExactlyOneWins) {
    constexpr int kCreators = 4;
    for (int round = 0; round < 25; ++round) {
        const QString lockPath = path(QStringLiteral("Deal%1.hud.ztlock").arg(round));
        std::latch start(kCreators);
        std::atomic<int> winners{0};
        std::atomic<int> failures{0};
        std::vector<std::thread> creators;
        for (int i = 0; i < kCreators; ++i) {
            creators.emplace_back([&, i] {
                start.arrive_and_wait();
                try {
                    if (txlocks::CreateLockExclusive(lockPath, QByteArray("creator ") + QByteArray::number(i)))
                        ++winners;
                } catch (...) {
                    ++failures;
                }
            });
        }
        for (auto& t : creators) t.join();
        EXPECT_EQ(winners, 1) << "round " << round;
        EXPECT_EQ(failures, 0);
        EXPECT_TRUE(readBytes(lockPath).startsWith("creator "));
    }
    // Only the locks remain: no temporary file was left behind.
    for (const QString& name : folderEntries(dir.path())) EXPECT_TRUE(name == "Smith.hud" || name.endsWith(".hud.ztlock")) << name.toStdString();
}

TEST_F(TxfilesLock, LockTextReadsBack) {
    const txlocks::LockHolder holder =
        txlocks::ParseLockText(txlocks::LockText({"OFFICE\u00C91", "ann", 31337, "0123abcd"}));
    EXPECT_EQ(holder.computer, "OFFICE\u00C91");
    EXPECT_EQ(holder.user, "ann");
    EXPECT_EQ(holder.processId, 31337);
    EXPECT_EQ(holder.machineId, "0123abcd");
    EXPECT_EQ(txlocks::ParseLockText("OLD\r\n").processId, 0);
    EXPECT_EQ(txlocks::ParseLockText("OLD\r\nann\r\n7\r\n").machineId, "");
    // The real machine id: the installation's id, else the host name.
    txlocks::setLockEnvironment({});
    QFile idFile("/etc/machine-id");
    const QString expectedId = idFile.open(QIODevice::ReadOnly) ? QString::fromLatin1(idFile.readAll()).trimmed() : "";
    EXPECT_EQ(txlocks::thisProgram().machineId, expectedId.isEmpty() ? txlocks::thisProgram().computer : expectedId);
    EXPECT_EQ(txlocks::ParseLockText("").computer, "");
}

}  // namespace
