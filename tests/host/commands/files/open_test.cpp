// Opening a transaction: the lock moves with the open file, a file that
// cannot be read changes nothing, and the Open dialog's naming rules.
#include "FilesFixture.h"

#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "platform/core/FileUtil.h"
#include "platform/ui/UiServices.h"
#include "support/KilledWhileLocking.h"
#include "support/ReadOnlyFolder.h"
#include "support/TmpfsMount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace brindle;
using namespace filestest;

namespace {

class FilesOpen : public FilesTest {};

// The most this process has held in memory at once, in KiB (its peak is
// cleared first by clearPeakMemory); -1 where the system does not tell.
long peakMemoryKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}
bool clearPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A file far larger than any transaction (a disc image, say) that begins
// like one: sparse, so it costs no disk.
void makeHugeTransaction(const QString& file, qint64 size) {
    writeBytes(file, templateRecords());
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// File > Open of a file that cannot be opened tells which file and why in
// one box, with no "system error" and no advice to reinstall; the
// transaction on screen stays open, unchanged and locked, the file chosen
// is not changed and keeps no lock.
TEST_F(FilesOpen, AFileThatCannotBeOpenedIsNamedInOneBoxWithTheReason) {
    const QString a = path("A.hud");
    writeBytes(a, transaction("Ann Able"));
    openNamed(a);
    work->type("Edited Name");
    hub.setFileChanged(false);   // nothing to ask before the open

    QDir().mkdir(path("folder.hud"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.hud")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path("device.hud")));
    QByteArray noise;
    for (int i = 0; i < 4096; ++i) noise += char((i * 7919 + 13) % 251 == 0xA4 ? 1 : (i * 7919 + 13) % 251);
    const QByteArray whole = transaction("Bob Baker");
    const qint64 huge = 2LL * 1024 * 1024 * 1024 + 17;
    makeHugeTransaction(path("huge.hud"), huge);
    makeHugeTransaction(path("just-over.hud"), 65LL * 1024 * 1024);
    QByteArray lfOnly = whole;
    lfOnly.replace("\r\n", "\n");
    const struct {
        const char* name;
        std::optional<QByteArray> bytes;   // nullopt: made above, or missing
        QString why;
    } cases[] = {
        {"missing.hud", std::nullopt, "there is no such file"},
        {"folder.hud", std::nullopt, "it is a folder, not a file"},
        {"pipe.hud", std::nullopt, "it is not an ordinary file (a device, a pipe or a socket)"},
        {"device.hud", std::nullopt, "it is not an ordinary file (a device, a pipe or a socket)"},
        {"huge.hud", std::nullopt,
         "it is 2.0 GB, 1.9 GB more than the largest file this program opens (64 MB; a transaction stays well "
         "under 1 MB)"},
        {"just-over.hud", std::nullopt,
         "it is 65.0 MB, 1.0 MB more than the largest file this program opens (64 MB; a transaction stays well "
         "under 1 MB)"},
        {"notes.hud", QByteArray("Closing notes\nCall the lender on Monday.\n"), "it is not a transaction file"},
        {"noise.hud", noise, "it is not a transaction file"},
        {"empty.hud", QByteArray(), "it is empty"},
        {"cut-in-value.hud", whole.left(whole.size() - 5), "it is cut short (it ends inside a record)"},
        {"cut-in-version.hud", whole.left(whole.indexOf("2.01") + 8), "it is cut short (it ends inside a record)"},
        {"cut-in-first-name.hud", whole.left(4), "it is cut short (it ends inside a record)"},
        {"lf-only.hud", lfOnly,
         "it is damaged: its lines end in a line feed alone, where a transaction's lines end in a carriage "
         "return and a line feed (it may have been copied as text)"},
        {"cut-in-name.hud", whole.left(whole.lastIndexOf("StartUpForm") + 5), "it is cut short (it ends inside a record)"},
        // The first line broken off before its value, the records after it
        // whole.
        {"first-line-cut.hud", whole.left(whole.indexOf("Version") + 3) + whole.mid(whole.indexOf("\r\n")),
         "it is damaged: its first record is cut short"},
        {"twice.hud", whole + rec("frmWork", "txtName", "", "Bob Baker"),
         "it is damaged: it holds two records for the entry frmWorktxtName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        if (c.bytes) writeBytes(file, *c.bytes);
        const QByteArray before = c.bytes ? *c.bytes : QByteArray();
        const int records = hub.DataCol()->Count();
        test::scriptedUi().clear();
        const bool peakCleared = clearPeakMemory();
        const long peakBefore = peakMemoryKiB();

        test::scriptedUi().queueOpenFile({true, file, 1});
        hub.ClickMenuFileOpen(work);

        ASSERT_EQ(boxes().size(), 1) << boxes().value(1).prompt.toStdString();
        EXPECT_EQ(boxes()[0].title, "Error");
        EXPECT_EQ(boxes()[0].prompt, "The file " + file + " could not be opened: " + c.why + ".");
        EXPECT_EQ(hub.OpenFile(), a);
        EXPECT_EQ(hub.pubActiveForm(), work.data());
        EXPECT_EQ(work->txtName->text(), "Edited Name");
        EXPECT_EQ(hub.DataCol()->Count(), records);
        EXPECT_EQ(storedName(), "Ann Able");
        EXPECT_TRUE(QFile::exists(lockOf(a)));
        EXPECT_FALSE(QFile::exists(lockOf(file)));
        if (c.bytes) EXPECT_EQ(readBytes(file), before);
        if (QLatin1String(c.name) == QLatin1String("huge.hud")) {
            EXPECT_EQ(QFileInfo(file).size(), huge);
            // Refused before it is read: the memory stays flat.
            if (peakCleared && peakBefore > 0) EXPECT_LT(peakMemoryKiB() - peakBefore, 64 * 1024);
        }
    }
}

// A transaction whose first line, the version record, broke off inside the
// version's words (the rest of the line lost, with or without its closing
// "¤") is of this very version: File > Open says that its first record is
// cut short, never that its version is the one this program reads; what
// could be read is shown untitled, as for another version. (One case per
// test: the fixture's forms are switched to once.)
struct CutFirstRecord {
    const char* name;
    QByteArray (*make)(const QByteArray& whole, qsizetype cut, qsizetype lineEnd);
    const char* what;
};
void PrintTo(const CutFirstRecord& c, std::ostream* os) { *os << c.name; }

class FilesOpenCutFirstRecord : public FilesOpen, public ::testing::WithParamInterface<CutFirstRecord> {};

const char* const kCutShort =
    "is cut short in its first record, the one that names the version of the transaction format";

TEST_P(FilesOpenCutFirstRecord, TheBoxSaysItIsCutShortNotThatItIsAnotherVersion) {
    const QString a = path("A.hud");
    writeBytes(a, transaction("Ann Able"));
    openNamed(a);
    const QByteArray whole = transaction("Bob Baker");
    const qsizetype cut = whole.indexOf("2.01") + 12;   // "2.01 FAR/BAR"
    const qsizetype lineEnd = whole.indexOf("\r\n");
    const QByteArray bytes = GetParam().make(whole, cut, lineEnd);
    const QString file = path(QString::fromLatin1(GetParam().name) + ".hud");
    writeBytes(file, bytes);

    test::scriptedUi().queueOpenFile({true, file, 1});
    hub.ClickMenuFileOpen(work);

    ASSERT_EQ(boxes().size(), 1) << boxTitles().join(", ").toStdString();
    EXPECT_EQ(boxes()[0].title, "File Shown Untitled");
    EXPECT_EQ(boxes()[0].prompt, "The file " + file + " " + GetParam().what +
                                     ": what could be read of it is shown as a new, untitled transaction, so "
                                     "that Save asks for a name and the file itself is not written over.");
    EXPECT_EQ(hub.OpenFile(), hub.UntitledFileUC());
    EXPECT_FALSE(QFile::exists(lockOf(a)));
    EXPECT_EQ(readBytes(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, FilesOpenCutFirstRecord,
    ::testing::Values(
        CutFirstRecord{"KeepsItsMark",
                       [](const QByteArray& w, qsizetype cut, qsizetype end) { return w.left(cut) + w.mid(end - 1); },
                       kCutShort},
        CutFirstRecord{"LosesItsMark",
                       [](const QByteArray& w, qsizetype cut, qsizetype end) { return w.left(cut) + w.mid(end); },
                       kCutShort},
        CutFirstRecord{"OnlyItsMarkLost",
                       [](const QByteArray& w, qsizetype, qsizetype end) { return w.left(end - 1) + w.mid(end); },
                       kCutShort},
        CutFirstRecord{"Changed",
                       [](const QByteArray& w, qsizetype, qsizetype end) {
                           return w.left(end - 2) + "!" + w.mid(end - 1);
                       },
                       "has a damaged first record, the one that names the version of the transaction format"}),
    [](const ::testing::TestParamInfo<CutFirstRecord>& info) { return std::string(info.param.name); });

// A transaction on a share or disc that cannot be written can have no lock
// beside it: it is refused while locking is on, and opens (to be viewed,
// printed or saved elsewhere) once the user turns locking off in the
// statement's options.
TEST_F(FilesOpen, OnAFolderThatCannotBeWrittenTheFileOpensWithLockingOff) {
    const QString a = path("A.hud");
    writeBytes(a, transaction("Ann Able"));
    openNamed(a);
    const QString folder = path("share");
    QDir().mkdir(folder);
    const QString b = folder + "/B.hud";
    writeBytes(b, transaction("Bob Baker"));
    test::TmpfsMount mount(folder, "64k");
    if (mount.mounted()) {
        writeBytes(b, transaction("Bob Baker"));
        ASSERT_TRUE(mount.makeReadOnly());
    }
    const test::ReadOnlyFolder readOnly(folder);
    if (!mount.mounted() && !readOnly.readOnly()) GTEST_SKIP() << "no way to make a read-only folder here";

    test::scriptedUi().queueOpenFile({true, b, 1});
    hub.ClickMenuFileOpen(work);
    EXPECT_EQ(hub.OpenFile(), a);
    EXPECT_EQ(storedName(), "Ann Able");
    // The box says why, and the way to open it where it is.
    EXPECT_EQ(boxTitles(), QStringList{"File Not Opened"});
    EXPECT_TRUE(boxes()[0].prompt.contains(QLatin1String("is read-only"))) << boxes()[0].prompt.toStdString();
    EXPECT_TRUE(boxes()[0].prompt.contains(QLatin1String("Tools|Hud Options"))) << boxes()[0].prompt.toStdString();

    test::scriptedUi().clear();
    hub.setIgnoreFileLocks(true);   // Tools > Hud Options > Disable File Locking
    test::scriptedUi().queueOpenFile({true, b, 1});
    hub.ClickMenuFileOpen(hub.pubActiveForm());
    EXPECT_EQ(hub.OpenFile(), b);
    EXPECT_EQ(storedName(), "Bob Baker");
    EXPECT_FALSE(QFile::exists(lockOf(b)));
    EXPECT_FALSE(QFile::exists(lockOf(a)));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(hub.IgnoreFileLocks());
}

// A program killed while it locked a file (in a Save As to a new name, say)
// can leave the lock's temporary beside it. The next open of that file, and
// its next save, remove one whose process is gone; one of a process that
// runs, of another computer, or that cannot be told stays.
TEST_F(FilesOpen, TheNextOpenOrSaveRemovesLockTemporariesOfProgramsThatDied) {
    txlocks::LockEnvironment env = test::oneProgramLocks();
    env.processRunning = [](qint64 pid) { return pid == 1000 || pid == 1001; };
    txlocks::setLockEnvironment(env);
    auto lockText = [](const QString& computer, const QString& machine, qint64 pid) {
        txlocks::LockHolder holder;
        holder.computer = computer;
        holder.user = QStringLiteral("ann");
        holder.processId = pid;
        holder.machineId = machine;
        holder.started = QStringLiteral("boot-1 77");
        return txlocks::LockText(holder);
    };
    const QString b = path("B.hud");
    writeBytes(b, transaction("Bob Baker"));
    const QString lock = lockOf(b);
    const struct {
        QString name;
        QByteArray bytes;
        bool removed;
    } temps[] = {
        {lock + ".new.4242.1f2e3d4c", lockText("OFFICE1", "machine-1", 4242), true},   // died making the lock
        {lock + ".old.4243.9a", lockText("OFFICE1", "machine-1", 777), true},          // died taking one over
        {lock + ".new.1001.aa", lockText("OFFICE1", "machine-1", 1001), false},        // making it now
        {lock + ".new.4244.bb", lockText("OFFICE2", "machine-2", 4244), false},        // another computer's
        {lock + ".new.4245.cc", QByteArray(), false},                                  // nothing in it yet: whose?
        {txlocks::TemporaryName(lock, "new", 4248), QByteArray(), true},               // killed as it made it
        {txlocks::TemporaryName(lock, "new", 1001), QByteArray(), false},              // making it now
        {txlocks::TemporaryName(lock, "new", 1000), QByteArray(), false},              // this program's
        {lock + ".new.4249." + QString::fromLatin1(files::computerTag("machine-2", "OFFICE2")) + "00000000000000dd", QByteArray(),
         false},                                                                       // another computer's
        {lock + ".new.4246.Zz", lockText("OFFICE1", "machine-1", 4246), false},        // not the shape made
        {path("A.hud.ztlock.new.4247.dd"), lockText("OFFICE1", "machine-1", 4247), true},    // another file's
    };
    auto place = [&] {
        for (const auto& t : temps) writeBytes(t.name, t.bytes);
    };
    auto expectSwept = [&] {
        for (const auto& t : temps) EXPECT_EQ(QFile::exists(t.name), !t.removed) << t.name.toStdString();
    };

    place();
    test::scriptedUi().queueOpenFile({true, b, 1});
    hub.ClickMenuFileOpen(work);
    ASSERT_EQ(hub.OpenFile(), b);
    expectSwept();
    EXPECT_TRUE(QFile::exists(lock));

    place();
    bool saved = false;
    hub.ClickMenuFileSave(hub.pubActiveForm(), saved);
    ASSERT_TRUE(saved);
    expectSwept();
    EXPECT_TRUE(boxes().isEmpty());
}

// A program killed in a Save As to other.hud, while it made the new name's
// lock, left the lock's temporary in that folder, and nothing collected the
// killed process (so it is still listed, though it runs no more): killed
// once it wrote the lock's content there, or the moment it made the
// temporary, which then holds nothing. The next save of any transaction of
// that folder removes it; those this very program is making now (written,
// or just made) stay.
TEST_F(FilesOpen, TheNextSaveInAFolderRemovesALockTemporaryOfAProgramKilledInASaveAs) {
    txlocks::LockEnvironment env = test::oneProgramLocks();
    const txlocks::LockEnvironment one = env;
    env.processRunning = [](qint64 pid) { return pid == 1000 || files::processRunning(pid); };
    env.processFacts = [one](qint64 pid) { return pid == 1000 ? one.processFacts(pid) : files::processFacts(pid); };
    txlocks::setLockEnvironment(env);
    const QString a = path("A.hud");
    writeBytes(a, transaction("Ann Able"));
    openNamed(a);

    const QString lock = lockOf(path("other.hud"));
    txlocks::LockHolder living;
    living.computer = "OFFICE1";
    living.machineId = "machine-1";
    living.processId = ::getpid();
    living.started = files::processFacts(living.processId).started;
    const QString making = lock + ".new." + QString::number(living.processId) + ".5eed";
    writeBytes(making, txlocks::LockText(living));
    const QString justMade = txlocks::TemporaryName(lock, QStringLiteral("new"), living.processId);
    writeBytes(justMade, QByteArray());

    using Moment = test::KilledWhileLocking::Moment;
    for (const Moment moment : {Moment::Written, Moment::Made}) {
        SCOPED_TRACE(moment == Moment::Made ? "killed as it made the temporary" : "killed once it wrote it");
        const test::KilledWhileLocking killed(path("other.hud"), "OFFICE1", "machine-1", moment);
        ASSERT_FALSE(killed.temporary().isEmpty());
        EXPECT_EQ(QFileInfo(killed.temporary()).size() == 0, moment == Moment::Made);

        work->type(moment == Moment::Made ? "Edited Again" : "Edited Name");
        bool saved = false;
        hub.ClickMenuFileSave(work, saved);
        ASSERT_TRUE(saved);
        EXPECT_FALSE(QFile::exists(killed.temporary()));
        EXPECT_TRUE(QFile::exists(making));
        EXPECT_TRUE(QFile::exists(justMade));
        EXPECT_TRUE(boxes().isEmpty());
    }
}

TEST_F(FilesOpen, OpeningBWhileAIsOpenMovesTheLock) {
    const QString a = path("A.hud");
    const QString b = path("B.hud");
    writeBytes(a, transaction("Ann Able"));
    writeBytes(b, transaction("Bob Baker"));
    openNamed(a);
    ASSERT_TRUE(QFile::exists(lockOf(a)));

    QString recent = b;
    hub.ClickMenuMRU(recent);

    EXPECT_EQ(hub.OpenFile(), b);
    EXPECT_TRUE(QFile::exists(lockOf(b)));
    EXPECT_FALSE(QFile::exists(lockOf(a)));
    EXPECT_EQ(hub.pubActiveForm(), start.data());
    EXPECT_EQ(storedName(), "Bob Baker");
    // The recent file reached the form shown first.
    EXPECT_EQ(start->recentFiles, QStringList{b});
    EXPECT_TRUE(boxes().isEmpty());
}

// Two computers may share a name (a default host name); a lock made on the
// other one refuses the file, though its program is not running here.
TEST_F(FilesOpen, ALockOfAnotherMachineOfTheSameNameRefusesTheFile) {
    const QString a = path("A.hud");
    const QString b = path("B.hud");
    writeBytes(a, transaction("Ann Able"));
    writeBytes(b, transaction("Bob Baker"));
    const QByteArray theirs = "OFFICE1\r\nbob\r\n777\r\nmachine-2\r\n";
    writeBytes(lockOf(b), theirs);
    openNamed(a);

    QString recent = b;
    hub.ClickMenuMRU(recent);

    EXPECT_EQ(hub.OpenFile(), a);
    EXPECT_EQ(storedName(), "Ann Able");
    EXPECT_EQ(readBytes(lockOf(b)), theirs);
    EXPECT_EQ(boxTitles(), QStringList{"File Already Open"});
}

// A lock of an older program names this computer but no machine: written
// since this computer started, it may be another computer's of the same
// name, and refuses the file. An empty lock names no one: its box names the
// lock file and the ways on.
TEST_F(FilesOpen, AnOlderLockOrAnEmptyOneRefusesTheFile) {
    const QString a = path("A.hud");
    const QString b = path("B.hud");
    writeBytes(a, transaction("Ann Able"));
    writeBytes(b, transaction("Bob Baker"));
    openNamed(a);
    const struct {
        const char* name;
        QByteArray lock;
        const char* title;
        QString prompt;
    } cases[] = {
        {"older lock of this computer's name", "OFFICE1\r\nbob\r\n777\r\n", "File Already Open",
         b + " is already open by the computer named: OFFICE1\r\n\r\nIn order to use the file, it must be closed "
             "by that computer; or you can diable the lock for this file via the Tools|Hud Options menu."},
        {"empty lock", QByteArray(), "File Locked",
         b + " is locked, but its lock file " + lockOf(b) +
             " is empty: it does not name the computer that has the file open.\r\n\r\nIf no computer has the "
             "file open, delete " +
             lockOf(b) + "; or you can disable the lock for this file via the Tools|Hud Options menu."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        brindle::test::scriptedUi().clear();
        writeBytes(lockOf(b), c.lock);
        QString recent = b;
        hub.ClickMenuMRU(recent);
        EXPECT_EQ(hub.OpenFile(), a);
        EXPECT_EQ(storedName(), "Ann Able");
        EXPECT_EQ(readBytes(lockOf(b)), c.lock);
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].title, c.title);
        EXPECT_EQ(boxes()[0].prompt, c.prompt);
    }
}

// After a crash and a restart the id in this computer's lock may belong to
// another process that runs now: the lock is taken over, unless that
// process is the program that wrote it.
struct StaleLock {
    const char* name;
    QByteArray lock;
    bool opened;
};
void PrintTo(const StaleLock& c, std::ostream* os) { *os << c.name; }


class FilesOpenLockedByThisComputer : public FilesTest, public ::testing::WithParamInterface<StaleLock> {};

TEST_P(FilesOpenLockedByThisComputer, OnlyTheProgramThatWroteTheLockKeepsTheFile) {
    const StaleLock c = GetParam();
    txlocks::LockEnvironment env = test::oneProgramLocks();
    env.processRunning = [](qint64 pid) { return pid == 1000 || pid == 4242 || pid == 4343; };
    env.processFacts = [own = env.processFacts](qint64 pid) {
        if (pid == 4242) return files::ProcessFacts{"bash", "boot-1 8000", 0};
        if (pid == 4343) return files::ProcessFacts{"CorvaneBrindle", "boot-1 7000", 0};
        return own(pid);
    };
    txlocks::setLockEnvironment(env);
    const QString a = path("A.hud");
    writeBytes(a, transaction("Ann Able"));
    writeBytes(lockOf(a), c.lock);
    openUntitled();
    test::scriptedUi().queueOpenFile({true, a, 1});

    hub.ClickMenuFileOpen(work);

    EXPECT_EQ(hub.OpenFile(), c.opened ? a : hub.UntitledFileUC());
    EXPECT_EQ(storedName(), c.opened ? "Ann Able" : "Default Buyer");
    EXPECT_EQ(readBytes(lockOf(a)),
              c.opened ? QByteArray("OFFICE1\r\nann\r\n1000\r\nmachine-1\r\nboot-1 5000\r\n") : c.lock);
    EXPECT_EQ(boxTitles(), c.opened ? QStringList() : QStringList{"File Already Open"});
}

INSTANTIATE_TEST_SUITE_P(
    Locks, FilesOpenLockedByThisComputer,
    ::testing::Values(StaleLock{"UnrelatedProcessHasTheId", "OFFICE1\r\nann\r\n4242\r\nmachine-1\r\n", true},
                      StaleLock{"ThisProgramStartedAtAnotherMoment",
                                "OFFICE1\r\nann\r\n4343\r\nmachine-1\r\nboot-1 6000\r\n", true},
                      StaleLock{"TheProgramThatWroteIt", "OFFICE1\r\nann\r\n4343\r\nmachine-1\r\nboot-1 7000\r\n",
                                false}),
    [](const ::testing::TestParamInfo<StaleLock>& info) { return std::string(info.param.name); });

TEST_F(FilesOpen, ReopeningTheOpenFileRereadsItAndKeepsItsLock) {
    const QString a = path("A.hud");
    writeBytes(a, transaction("Ann Able"));
    openNamed(a);
    const QByteArray lock = readBytes(lockOf(a));
    writeBytes(a, transaction("Ann Changed On Disk"));

    QString recent = a;
    hub.ClickMenuMRU(recent);

    EXPECT_EQ(storedName(), "Ann Changed On Disk");
    EXPECT_EQ(start->preprocessCalls, 1);
    EXPECT_EQ(readBytes(lockOf(a)), lock);
}

TEST_F(FilesOpen, AFileThatCannotBeReadChangesNothing) {
    const QString a = path("A.hud");
    const QString broken = path("Broken.hud");
    writeBytes(a, transaction("Ann Able"));
    // The same record twice: the reader refuses the file.
    writeBytes(broken, transaction("Bob Baker") + rec("frmWork", "txtName", "", "Bob Baker"));
    openNamed(a);
    work->type("Edited Name");
    const int records = hub.DataCol()->Count();
    test::scriptedUi().queueMsgBox(vbNo);   // discard, then open

    QString recent = broken;
    hub.ClickMenuMRU(recent);

    EXPECT_EQ(hub.OpenFile(), a);
    EXPECT_EQ(hub.pubActiveForm(), work.data());
    EXPECT_EQ(work->txtName->text(), "Edited Name");
    EXPECT_EQ(hub.DataCol()->Count(), records);
    EXPECT_EQ(storedName(), "Ann Able");
    EXPECT_TRUE(hub.FileChanged());
    EXPECT_TRUE(QFile::exists(lockOf(a)));
    EXPECT_FALSE(QFile::exists(lockOf(broken)));
    // The save question, then one box for the file.
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[1].prompt, "The file " + broken +
                                     " could not be opened: it is damaged: it holds two records for the entry "
                                     "frmWorktxtName.");

    // The transaction that stayed open saves whole over its own file.
    bool saved = false;
    hub.ClickMenuFileSave(work, saved);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(readBytes(a).contains("Edited Name"));
    EXPECT_TRUE(readBytes(a).contains("2.01 FAR/BAR"));
}

TEST_F(FilesOpen, TheDialogAcceptsOnlyTransactionFilesOfTheEdition) {
    struct Case {
        bool settlement;
        QString chosen;
        QString refusal;   // "" when accepted
    };
    const QString naming = "File name must end with extension ";
    const QString untitled = "Unitled is not a valid user file name, please retry or cancel.";
    const Case cases[] = {
        {true, "/deals/x.hud", ""},
        {true, "/deals/x.HUD", ""},
        {true, "/deals/x.qntr", naming + "HUD.\r\n\r\nThe file was not opened, please retry or cancel."},
        {true, "/elsewhere/Untitled.hud", untitled},
        {false, "/deals/x.qntr", ""},
        {false, "/deals/x.dat", ""},
        {false, "/deals/x.hud", naming + "QNTR or DAT.\r\n\r\nThe file was not opened, please retry or cancel."},
        {false, "/other/untitled.DAT", untitled},
    };
    for (const Case& c : cases) {
        test::scriptedUi().clear();
        SettlementEdition = c.settlement;
        hub.setFileActionAnswer("SAVE");
        test::scriptedUi().queueOpenFile({true, c.chosen, 1});
        test::scriptedUi().queueOpenFile({false, QString(), 1});   // then the user cancels

        const QString answer = hub.GetFileNameToOpen();

        const std::string where = c.chosen.toStdString() + (c.settlement ? " settlement" : " contracts");
        EXPECT_EQ(answer, c.refusal.isEmpty() ? c.chosen : QString()) << where;
        EXPECT_EQ(dialogs("openFile"), c.refusal.isEmpty() ? 1 : 2) << where;
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(boxes().isEmpty()) << where;
            EXPECT_EQ(hub.FileActionAnswer(), "SAVE") << where;
        } else {
            ASSERT_EQ(boxes().size(), 1) << where;
            EXPECT_EQ(boxes()[0].prompt, c.refusal) << where;
            EXPECT_EQ(hub.FileActionAnswer(), "CANCEL") << where;
        }
        const FileDialogRequest& request = test::scriptedUi().calls().first().fileRequest;
        EXPECT_EQ(request.title, "Open");
        EXPECT_EQ(request.flags, 36868);
        EXPECT_EQ(request.filter, c.settlement ? "Data Files (*.hud)|*.hud" : "Data Files (*.qntr;*.dat)|*.qntr;*.dat");
    }
}

// Open, Save As and the PDF list start in the open transaction's folder, else
// in the user files folder (made in a fresh home), never in the folder the
// program happened to be started from.
TEST_F(FilesOpen, FileDialogsStartInTheTransactionsFolderElseTheUserFiles) {
    ResetKeptFolders();
    QDir(dir.path()).mkpath("started-here");
    const QString before = QDir::currentPath();
    QDir::setCurrent(path("started-here"));
    struct Restore {
        QString folder;
        ~Restore() { QDir::setCurrent(folder); }
    } restore{before};
    const QString userFiles = test::testHome() + "/Documents/Corvane";

    auto lastRequest = [](const QString& kind) {
        FileDialogRequest found;
        for (const UiCall& c : test::scriptedUi().calls())
            if (c.kind == kind) found = c.fileRequest;
        return found;
    };
    openUntitled();
    test::scriptedUi().clear();
    test::scriptedUi().queueOpenFile({false, QString(), 1});
    hub.ClickMenuFileOpen(work);
    EXPECT_EQ(lastRequest("openFile").initDir, userFiles);
    EXPECT_TRUE(QFileInfo(userFiles).isDir());
    test::scriptedUi().queueSaveFile({false, QString(), 1});
    hub.ClickMenuFileSaveAs(work);
    EXPECT_EQ(lastRequest("saveFile").initDir, userFiles);
    test::scriptedUi().queueOpenFile({false, QString(), 1});
    hub.mnuViewPdfAll(work);
    EXPECT_EQ(lastRequest("openFile").initDir, userFiles);

    QDir(dir.path()).mkpath("deals");
    const QString a = path("deals/A.hud");
    writeBytes(a, transaction("Ann Able"));
    openNamed(a);
    test::scriptedUi().clear();
    test::scriptedUi().queueOpenFile({false, QString(), 1});
    hub.ClickMenuFileOpen(work);
    EXPECT_EQ(lastRequest("openFile").initDir, path("deals"));
    test::scriptedUi().queueSaveFile({false, QString(), 1});
    hub.ClickMenuFileSaveAs(work);
    EXPECT_EQ(lastRequest("saveFile").initDir, path("deals"));
    EXPECT_EQ(hub.OpenFile(), a);
}

TEST_F(FilesOpen, ARecentFileSkipsTheDialogsNamingRules) {
    // A recent file is opened as it is named, whatever its extension.
    const QString odd = path("Odd.txt");
    writeBytes(odd, transaction("Olive Odd"));
    QString recent = odd;
    hub.ClickMenuMRU(recent);
    EXPECT_EQ(dialogs("openFile"), 0);
    EXPECT_EQ(hub.OpenFile(), odd);
    EXPECT_TRUE(boxes().isEmpty());
}

// A user file whose name merely ends in "Untitled" is a user file: it is
// remembered among the recent files and saved with its start form.
TEST_F(FilesOpen, AFileNamedLikeUntitledIsAnOrdinaryUserFile) {
    const QString old = path("Old-Untitled.hud");
    writeBytes(old, transaction("Ann Able"));
    QString recent = old;
    hub.ClickMenuMRU(recent);
    ASSERT_EQ(hub.OpenFile(), old);
    EXPECT_EQ(start->recentFiles, QStringList{old});

    bool saved = false;
    hub.ClickMenuFileSave(start, saved);
    ASSERT_TRUE(saved);
    EXPECT_EQ(readBytes(old), transaction("Ann Able"));
    EXPECT_TRUE(boxes().isEmpty());
}

}  // namespace
