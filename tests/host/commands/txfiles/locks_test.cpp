// Lock files beside transaction files: who is refused, who may take a lock
// over, the override flag, and creation by several programs at once.
#include "TxTestSupport.h"

#include "support/OneProgramLocks.h"
#include "support/ReadOnlyFolder.h"
#include "host/hub/Edition.h"
#include "platform/core/FileUtil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <functional>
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
        env.processRunning = [this](qint64 pid) { return processes.contains(pid); };
        env.processFacts = [this](qint64 pid) { return processes.value(pid); };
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

    // Dates a lock file: written so many seconds after this computer
    // started (before it, when negative).
    void writtenAt(const QString& lockPath, qint64 sinceTheStart) {
        const struct timeval times[2] = {{bootTime + sinceTheStart, 0}, {bootTime + sinceTheStart, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(lockPath).constData(), times), 0);
    }
    void writtenBeforeTheStart(const QString& lockPath) { writtenAt(lockPath, -60); }

    qint64 bootTime = QDateTime::currentSecsSinceEpoch() - 3600;
    // The processes that run, and what this computer tells of them.
    QHash<qint64, files::ProcessFacts> processes{{1000, {"CorvaneBrindle", "boot-1 5000", bootTime + 10}}};
    QString smith;
    const QByteArray ours = "OFFICE1\r\nann\r\n1000\r\nmachine-1\r\nboot-1 5000\r\n";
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
    // Locks of this computer dated below are written 1000 s after its
    // start; these programs run now.
    processes.insert(4242, {"CorvaneBrindle", "boot-1 7000", bootTime + 500});   // wrote its lock at 1000 s
    processes.insert(4343, {"bash", "boot-1 9000", bootTime + 1500});
    processes.insert(4444, {"CorvaneBrindle", "boot-1 9500", bootTime + 2000});
    processes.insert(4545, {"CorvaneBrindle", "boot-1 9600", bootTime + 1001});
    processes.insert(4646, {});   // nothing can be told of it
    const struct {
        const char* name;
        QByteArray lock;
        bool beforeTheStart;  // written before this computer started
        bool accepted;
        const char* holder;   // named in the refusal
    } cases[] = {
        {"other computer", "OFFICE2\r\n", true, false, "OFFICE2"},
        {"other computer, newer lock", "OFFICE2\r\nbob\r\n1000\r\nmachine-9\r\nboot-1 5000\r\n", false, false,
         "OFFICE2"},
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
        {"this machine, program that stopped", "OFFICE1\r\nbob\r\n777\r\nmachine-1\r\nboot-1 3000\r\n", false,
         true, nullptr},
        {"this machine, no process", "OFFICE1\r\n\r\n\r\nmachine-1\r\n", false, true, nullptr},
        {"this machine, this program", "OFFICE1\r\nann\r\n1000\r\nmachine-1\r\nboot-1 5000\r\n", false, true,
         nullptr},
        // A living writer keeps the file, whether its lock records its
        // start or is older and dated after it.
        {"living owner", "OFFICE1\r\nbob\r\n4242\r\nmachine-1\r\nboot-1 7000\r\n", false, false, "OFFICE1"},
        {"living owner, lock without its start", "OFFICE1\r\nbob\r\n4242\r\nmachine-1\r\n", false, false,
         "OFFICE1"},
        // The id was given again, after a crash and a restart.
        {"reused id, another start", "OFFICE1\r\nbob\r\n4242\r\nmachine-1\r\nboot-1 6000\r\n", false, true,
         nullptr},
        {"reused id, an earlier boot's start", "OFFICE1\r\nbob\r\n4242\r\nmachine-1\r\nboot-0 7000\r\n", false,
         true, nullptr},
        {"reused id, another program", "OFFICE1\r\nbob\r\n4343\r\nmachine-1\r\n", false, true, nullptr},
        {"reused id, this program started after the lock", "OFFICE1\r\nbob\r\n4444\r\nmachine-1\r\n", false, true,
         nullptr},
        // Starts are known to the second: a second after the lock may
        // still be the writer.
        {"reused id? started a second after the lock", "OFFICE1\r\nbob\r\n4545\r\nmachine-1\r\n", false, false,
         "OFFICE1"},
        {"living process nothing is known of", "OFFICE1\r\nbob\r\n4646\r\nmachine-1\r\n", false, false,
         "OFFICE1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::scriptedUi().clear();
        writeBytes(lockOf(smith), c.lock);
        writtenAt(lockOf(smith), c.beforeTheStart ? -60 : 1000);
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

// A lock that names no one may be one another program is writing this very
// moment: the file stays shut, and the box names the lock and the ways on.
TEST_F(TxfilesLock, ALockThatNamesNoOneIsNamedWithTheWaysOn) {
    const struct {
        const char* name;
        std::function<void(const QString& lockPath)> make;
        QString why;
    } cases[] = {
        {"empty", [](const QString& lockPath) { writeBytes(lockPath, QByteArray()); }, "is empty"},
        {"cannot be read", [](const QString& lockPath) { QDir().mkdir(lockPath); },
         "cannot be read (Is a directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::scriptedUi().clear();
        const QString deal = path(QStringLiteral("%1.hud").arg(c.name));
        c.make(lockOf(deal));
        EXPECT_FALSE(lock(deal));
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].title, "File Locked");
        EXPECT_EQ(boxes()[0].style, vbExclamation);
        EXPECT_EQ(boxes()[0].prompt, deal + " is locked, but its lock file " + lockOf(deal) + " " + c.why +
                                         ": it does not name the computer that has the file open.\r\n\r\nIf no "
                                         "computer has the file open, delete " +
                                         lockOf(deal) +
                                         "; or you can disable the lock for this file via the Tools|Hud Options "
                                         "menu.");
    }
    EXPECT_EQ(readBytes(lockOf(path("empty.hud"))), QByteArray());

    // Either way on opens it: the lock deleted, or the lock turned off.
    QFile::remove(lockOf(path("empty.hud")));
    EXPECT_TRUE(lock(path("empty.hud")));
    writeBytes(lockOf(smith), QByteArray());
    hub.setIgnoreFileLocks(true);
    EXPECT_TRUE(lock(smith));
    EXPECT_EQ(readBytes(lockOf(smith)), ours);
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

    // In a read-only folder the box names the file and why it cannot be
    // locked there, with no error number or line.
    test::scriptedUi().clear();
    const QString folder = path("shared");
    QDir().mkdir(folder);
    const test::ReadOnlyFolder readOnly(folder);
    if (!readOnly.readOnly()) GTEST_SKIP() << "no way to make a read-only folder here";
    EXPECT_FALSE(lock(folder + "/Smith.hud"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, "File Not Opened");
    EXPECT_EQ(boxes()[0].style, vbExclamation);
    const QString why = files::readOnlyPart(folder + "/Smith.hud.ztlock");
    ASSERT_FALSE(why.isEmpty());
    EXPECT_EQ(boxes()[0].prompt, "The file " + folder + "/Smith.hud cannot be opened here: it cannot be locked "
                                 "against other computers saving over it, because " + why + ".\r\n\r\nCopy the file "
                                 "to a folder you may write in and open it there; or you can disable the lock for "
                                 "this file via the Tools|Hud Options menu and open it where it is.");
    for (const char* internal : {"Error no.", "Line:", "occured"})
        EXPECT_FALSE(boxes()[0].prompt.contains(QLatin1String(internal))) << internal;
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
        txlocks::ParseLockText(txlocks::LockText({"OFFICE\u00C91", "ann", 31337, "0123abcd", "b00t 42"}));
    EXPECT_EQ(holder.computer, "OFFICE\u00C91");
    EXPECT_EQ(holder.user, "ann");
    EXPECT_EQ(holder.processId, 31337);
    EXPECT_EQ(holder.machineId, "0123abcd");
    EXPECT_EQ(holder.started, "b00t 42");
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
