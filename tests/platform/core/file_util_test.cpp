#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "CoreTestUtil.h"
#include "support/ReadOnlyFolder.h"
#include "support/TmpfsMount.h"
#include "support/WriteFault.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace files = brindle::files;
using brindle::test::vbErrorOf;

namespace {

class CoreFiles : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString dir() const { return tmp.path(); }
    QString path(const QString& name) const { return tmp.path() + u'/' + name; }
    void put(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray get(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList entries() const { return QDir(dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
};

// Lowers the largest file this process may write, so that a write fails
// part way even for root; restores it on leaving.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = m_old;
        lower.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};


TEST_F(CoreFiles, WriteThenReadIsByteExact) {
    QByteArray all("line one\r\nline two\r\n\n\r");
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    files::writeAllAtomic(path("a.dat"), all);
    EXPECT_EQ(files::readAll(path("a.dat")), all);
    EXPECT_EQ(files::readText(path("a.dat")), brindle::cp1252::decode(all));

    // A shorter replacement leaves nothing of the longer file behind.
    files::writeAllAtomic(path("a.dat"), "xy");
    EXPECT_EQ(get("a.dat"), QByteArray("xy"));
    files::writeTextAtomic(path("a.dat"), QStringLiteral("\u0152\u20AC\r\n"));
    EXPECT_EQ(get("a.dat"), QByteArray("\x8C\x80\r\n"));
    files::writeAllAtomic(path("empty"), QByteArray());
    EXPECT_EQ(files::readAll(path("empty")), QByteArray());
    EXPECT_EQ(entries(), QStringList({"a.dat", "empty"}));  // no temporary files left
}

TEST_F(CoreFiles, FailedWritesKeepTheOldFileAndRaise) {
    put("keep.txt", "old content\r\n");
    put("file.txt", "a file, not a folder");
    QDir(dir()).mkdir("folder");
    struct Case {
        QString target;
        int number;
    };
    const Case cases[] = {
        {path("missing/x.txt"), 76},   // folder missing
        {path("file.txt/x.txt"), 76},  // a file where the folder should be
        {path("folder"), 75},          // the target is a folder
        {QString(), 75},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vbErrorOf([&] { files::writeAllAtomic(c.target, "new"); }), c.number) << c.target.toStdString();
        EXPECT_EQ(vbErrorOf([&] { files::appendBytes(c.target, "new"); }), c.number) << c.target.toStdString();
    }
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());

    // A write that fails part way (the file size limit stands in for a full
    // disk) must leave the old file whole, not truncated.
    const QByteArray big(256 * 1024, 'n');
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(vbErrorOf([&] { files::writeAllAtomic(path("keep.txt"), big); }), 75);
    }
    EXPECT_EQ(get("keep.txt"), QByteArray("old content\r\n"));
    EXPECT_EQ(entries(), QStringList({"file.txt", "folder", "keep.txt"}));
}

TEST_F(CoreFiles, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
    using files::testing::WriteStep;
    const struct {
        const char* name;
        WriteStep step;
        int err;
        int number;
        const char* reason;
    } cases[] = {
        {"short write, then a full disk", WriteStep::Write, ENOSPC, 75, "No space left on device"},
        {"flush to the disk", WriteStep::FileSync, EIO, 75, "Input/output error"},
        {"close", WriteStep::Close, EDQUOT, 75, "Disk quota exceeded"},
        {"rename", WriteStep::Rename, EACCES, 70, "Permission denied"},
    };
    const QByteArray old("old content\r\n");
    const QByteArray fresh(10000, 'n');   // larger than the old file
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put("keep.txt", old);
        QString description;
        int number = 0;
        {
            const brindle::test::WriteFault fault(c.step, c.err);
            try {
                files::writeAllAtomic(path("keep.txt"), fresh);
            } catch (const brindle::VbError& e) {
                number = e.number();
                description = e.description();
            }
            // A file that did not exist before is not there after.
            EXPECT_NE(vbErrorOf([&] { files::writeAllAtomic(path("new.txt"), fresh); }), 0);
        }
        EXPECT_EQ(number, c.number);
        EXPECT_TRUE(description.contains(path("keep.txt"))) << description.toStdString();
        EXPECT_TRUE(description.contains(c.reason)) << description.toStdString();
        EXPECT_EQ(get("keep.txt"), old);
        EXPECT_EQ(entries(), QStringList({"keep.txt"}));
    }
    // Without the fault the same write goes through.
    files::writeAllAtomic(path("keep.txt"), fresh);
    EXPECT_EQ(get("keep.txt"), fresh);
}

TEST_F(CoreFiles, PermissionsAndLinksOfTheOldFileAreKept) {
    const auto mode = [&](const QString& name) {
        struct stat st {};
        ::lstat(QFile::encodeName(path(name)).constData(), &st);
        return st.st_mode & 07777;
    };
    put("private.txt", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path("private.txt")).constData(), 0640), 0);
    files::writeAllAtomic(path("private.txt"), "new");
    EXPECT_EQ(get("private.txt"), QByteArray("new"));
    EXPECT_EQ(mode("private.txt"), 0640u);

    // A new file gets the user's default.
    const mode_t mask = ::umask(027);
    files::writeAllAtomic(path("fresh.txt"), "x");
    ::umask(mask);
    EXPECT_EQ(mode("fresh.txt"), 0640u);

    // A link stays a link; the file it leads to gets the content.
    QDir(dir()).mkdir("real");
    put("real/deal.hud", "old deal");
    ASSERT_TRUE(QFile::link(path("real/deal.hud"), path("deal.hud")));
    files::writeAllAtomic(path("deal.hud"), "new deal");
    EXPECT_TRUE(QFileInfo(path("deal.hud")).isSymLink());
    EXPECT_EQ(get("real/deal.hud"), QByteArray("new deal"));

    // The longest name a folder allows can be replaced too.
    const QString longest = QString(251, QLatin1Char('l')) + ".sys";
    files::writeAllAtomic(path(longest), "one");
    files::writeAllAtomic(path(longest), "two");
    EXPECT_EQ(get(longest), QByteArray("two"));
    EXPECT_EQ(entries(), QStringList({"deal.hud", "fresh.txt", longest, "private.txt", "real"}));
}

TEST_F(CoreFiles, CreateExclusiveNeverReplaces) {
    EXPECT_TRUE(files::createExclusive(path("lock"), "mine"));
    EXPECT_FALSE(files::createExclusive(path("lock"), "theirs"));
    EXPECT_EQ(get("lock"), QByteArray("mine"));
    EXPECT_EQ(vbErrorOf([&] { files::createExclusive(path("missing/lock"), "x"); }), 76);
    {
        const brindle::test::WriteFault fault(files::testing::WriteStep::FileSync, EIO);
        EXPECT_EQ(vbErrorOf([&] { files::createExclusive(path("lock2"), "x"); }), 75);
    }
    EXPECT_EQ(entries(), QStringList({"lock"}));
}

// A real full disk: a small memory file system, filled, then written to.
TEST_F(CoreFiles, AFullDiskKeepsTheOldFile) {
    QDir(dir()).mkdir("small");
    const QString folder = path("small");
    const brindle::test::TmpfsMount disk(folder, "64k");
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();

    const QString deal = folder + "/Smith.hud";
    const QByteArray old(3000, 'o');
    files::writeAllAtomic(deal, old);
    // Fill the disk but for two pages, so the new content fits part way.
    // (Qt's QSaveFile buffers content this small, reports the write whole
    // and then commits a file cut off at 8 KiB.)
    {
        QFile filler(folder + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(52 * 1024, 'f'));
    }
    const QByteArray fresh(12 * 1024, 'n');
    try {
        files::writeAllAtomic(deal, fresh);
        FAIL() << "a full disk reported success";
    } catch (const brindle::VbError& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_TRUE(e.description().contains("No space left on device")) << e.description().toStdString();
    }
    EXPECT_EQ(files::readAll(deal), old);
    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, QStringList({"Smith.hud", "filler"}));
}

// A save that dies part way, as a program killed by the user or by the
// system would: a child process writes the file and stops itself at one
// step of the writer (SIGKILL, or SIGSTOP for a writer still at work).
namespace crash {

files::testing::WriteStep g_step;
int g_signal = SIGKILL;
bool g_plainFiles = false;

int stopAt(files::testing::WriteStep step) {
    if (step == files::testing::WriteStep::UnnamedFile) return g_plainFiles ? EOPNOTSUPP : 0;
    if (step == g_step) ::raise(g_signal);
    return 0;
}

// Forks a writer of `bytes` to `target` that stops at `step` with `signal`.
// Its pid once it has stopped or died there (-1 when it did not).
pid_t writerStoppedAt(const QString& target, const QByteArray& bytes, files::testing::WriteStep step, int signal,
                      bool plainFiles) {
    g_step = step;
    g_signal = signal;
    g_plainFiles = plainFiles;
    const pid_t child = ::fork();
    if (child == 0) {
        files::testing::setWriteFault(&stopAt);
        try {
            files::writeAllAtomic(target, bytes);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, WUNTRACED) != child) return -1;
    const bool there = signal == SIGSTOP ? WIFSTOPPED(status) : (WIFSIGNALED(status) && WTERMSIG(status) == signal);
    return there ? child : -1;
}

}  // namespace crash

// Where the file system has unnamed files (a memory file system has), a
// writer killed while it writes or flushes leaves the old file and nothing
// else; killed once the whole new content has its name, before the rename,
// it leaves that copy, which the next save removes.
TEST_F(CoreFiles, AWriterKilledPartWayLeavesNoTemporaryFileBehind) {
    using files::testing::WriteStep;
    QDir(dir()).mkdir("mem");
    const QString folder = path("mem");
    const brindle::test::TmpfsMount disk(folder, "1m");
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const QString deal = folder + "/deal.hud";
    const QByteArray old("old closing\r\n");
    const QByteArray fresh(100000, 'n');
    const auto left = [&] { return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    for (WriteStep step : {WriteStep::Write, WriteStep::FileSync}) {
        SCOPED_TRACE(static_cast<int>(step));
        files::writeAllAtomic(deal, old);
        ASSERT_GT(crash::writerStoppedAt(deal, fresh, step, SIGKILL, false), 0);
        EXPECT_EQ(files::readAll(deal), old);
        EXPECT_EQ(left(), QStringList{"deal.hud"});
    }
    for (WriteStep step : {WriteStep::Close, WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        ASSERT_GT(crash::writerStoppedAt(deal, fresh, step, SIGKILL, false), 0);
        EXPECT_EQ(files::readAll(deal), old);
        ASSERT_EQ(left().size(), 2);
        files::writeAllAtomic(deal, old);
        EXPECT_EQ(files::readAll(deal), old);
        EXPECT_EQ(left(), QStringList{"deal.hud"});
    }
}

// Where it has none, the writer's named temporary file stays when it is
// killed; the next save of that file removes it, but never the temporary
// file of a writer that is still at work, nor another file's.
TEST_F(CoreFiles, TheNextSaveRemovesTemporaryFilesOfWritersThatDied) {
    using files::testing::WriteStep;
    const QString deal = path("deal.hud");
    const QByteArray old("old closing\r\n");
    const QByteArray fresh(100000, 'n');
    const auto hidden = [&] {
        QStringList out;
        for (const QString& name : entries())
            if (name.startsWith('.')) out << name;
        return out;
    };
    files::writeAllAtomic(deal, old);
    files::writeAllAtomic(path("other.hud"), old);
    ASSERT_GT(crash::writerStoppedAt(path("other.hud"), fresh, WriteStep::Write, SIGKILL, true), 0);
    const QStringList others = hidden();
    ASSERT_EQ(others.size(), 1);

    ASSERT_GT(crash::writerStoppedAt(deal, fresh, WriteStep::Write, SIGKILL, true), 0);
    EXPECT_EQ(files::readAll(deal), old);
    ASSERT_EQ(hidden().size(), 2);
    EXPECT_TRUE(hidden().filter(".deal.hud.").size() == 1) << hidden().join(' ').toStdString();

    // A writer stopped in the middle of its write still runs.
    const pid_t working = crash::writerStoppedAt(deal, fresh, WriteStep::Write, SIGSTOP, true);
    ASSERT_GT(working, 0);
    ASSERT_EQ(hidden().filter(".deal.hud.").size(), 2);
    files::writeAllAtomic(deal, "first");
    const QStringList kept = hidden().filter(".deal.hud.");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].contains(QString::number(working, 16).rightJustified(8, '0'))) << kept[0].toStdString();

    // Once it is gone, its temporary file goes with the next save.
    ::kill(working, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(working, &status, 0), working);
    files::writeAllAtomic(deal, "second");
    EXPECT_EQ(files::readAll(deal), QByteArray("second"));
    EXPECT_EQ(hidden(), others);
}

TEST_F(CoreFiles, TextTheCodePageCannotHoldIsRefused) {
    put("names.txt", "Jan Novak\r\n");
    try {
        files::writeTextAtomic(path("names.txt"), QStringLiteral("Anton\u00EDn Dvo\u0159\u00E1k\r\n"));
        FAIL() << "written";
    } catch (const brindle::VbError& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_EQ(e.description(), "The text cannot be saved in " + path("names.txt") +
                                       ": it holds \"\u0159\", a character the file cannot store.");
    }
    EXPECT_EQ(get("names.txt"), QByteArray("Jan Novak\r\n"));
    // "€" and "í" are in the code page.
    files::writeTextAtomic(path("names.txt"), QStringLiteral("Anton\u00EDn \u20AC"));
    EXPECT_EQ(get("names.txt"), QByteArray("Anton\xEDn \x80"));
    EXPECT_EQ(entries(), QStringList({"names.txt"}));
}

TEST_F(CoreFiles, AppendCreatesThenAppends) {
    files::appendBytes(path("log.txt"), "one\r\n");
    files::appendBytes(path("log.txt"), "two\r\n");
    EXPECT_EQ(get("log.txt"), QByteArray("one\r\ntwo\r\n"));
}

TEST_F(CoreFiles, ReadingAndTestingForFiles) {
    put("f.txt", "x");
    QDir(dir()).mkdir("sub");
    EXPECT_TRUE(files::isFile(path("f.txt")));
    EXPECT_FALSE(files::isFile(path("sub")));
    EXPECT_FALSE(files::isFile(path("nothing")));
    EXPECT_FALSE(files::isFile(QString()));
    EXPECT_EQ(vbErrorOf([&] { files::readAll(path("nothing")); }), 53);
    EXPECT_EQ(vbErrorOf([&] { files::readAll(path("sub")); }), 53);
    EXPECT_EQ(vbErrorOf([&] { files::readText(QString()); }), 53);
}

TEST_F(CoreFiles, CaseInsensitiveLookup) {
    put("untitled.hud", "");
    put("Twin.txt", "");
    put("twin.txt", "");
    put("TWIN.TXT", "");
    put("Sub", "a file that shares the folder's name");
    QDir(dir()).mkpath("sub/Deeper");
    put("sub/Deeper/Form.UNT", "");
    struct Case {
        QString asked;
        QString found;
    };
    const Case cases[] = {
        {"UNTITLED.HUD", "untitled.hud"},
        {"untitled.hud", "untitled.hud"},
        {"twin.txt", "twin.txt"},  // exact spelling wins over its case twins
        {"Twin.txt", "Twin.txt"},
        {"tWiN.TxT", "TWIN.TXT"},  // else the first in sorted order
        {"New File.HUD", "New File.HUD"},  // no match: the caller's spelling
        {"SUB/deeper/form.unt", "sub/Deeper/Form.UNT"},  // every level; folders only above the last
        {"SUB/NEW/form.unt", "sub/NEW/form.unt"},
        {"sub", "sub"},
        {"SUB", "Sub"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files::findCaseInsensitive(dir(), c.asked), path(c.found)) << c.asked.toStdString();
        // A full path: only its last level is looked up.
        if (!c.asked.contains(u'/')) {
            EXPECT_EQ(files::resolveCaseInsensitive(path(c.asked)), path(c.found)) << c.asked.toStdString();
        }
    }
    EXPECT_EQ(files::resolveCaseInsensitive(path("SUB/Deeper/FORM.unt")), path("SUB/Deeper/FORM.unt"));
    EXPECT_EQ(files::resolveCaseInsensitive(path("sub/Deeper/FORM.unt")), path("sub/Deeper/Form.UNT"));
    EXPECT_EQ(files::findCaseInsensitive(dir() + u'/', "UNTITLED.HUD"), path("untitled.hud"));
    EXPECT_EQ(files::resolveCaseInsensitive(path("SUB/")), path("SUB/"));
    EXPECT_EQ(files::fromWindowsPath("C:\\Program Files\\x\\FORM.UNT"), QString("C:/Program Files/x/FORM.UNT"));
}

// A message names what is read-only: the file, its folder, or the drive.
TEST_F(CoreFiles, WhatIsReadOnlyIsNamed) {
    put("open.txt", "old");
    put("closed.txt", "old");
    ASSERT_TRUE(QFile::setPermissions(path("closed.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_EQ(files::readOnlyPart(path("open.txt")), "");
    EXPECT_EQ(files::readOnlyPart(path("new.txt")), "");
    EXPECT_EQ(files::readOnlyPart(path("closed.txt")), "the file is read-only");
    try {
        files::writeAllAtomic(path("closed.txt"), "new");
        // Root may write it: the file layer itself does not refuse.
    } catch (const brindle::VbError& e) {
        EXPECT_EQ(e.number(), 70);
        EXPECT_TRUE(e.description().contains("(the file is read-only)")) << e.description().toStdString();
    }
    QFile::setPermissions(path("closed.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QDir(dir()).mkdir("folder");
    put("folder/x.txt", "old");
    {
        const brindle::test::ReadOnlyFolder readOnly(path("folder"));
        if (readOnly.readOnly()) {
            const QString expected = "the folder " + path("folder") + " is read-only";
            EXPECT_EQ(files::readOnlyPart(path("folder/x.txt")), expected);
            EXPECT_EQ(files::readOnlyPart(path("folder/new.txt")), expected);
            try {
                files::writeAllAtomic(path("folder/x.txt"), "new");
                ADD_FAILURE() << "a read-only folder took a new file";
            } catch (const brindle::VbError& e) {
                EXPECT_EQ(e.description(), "Permission denied: " + path("folder/x.txt") + " (" + expected + ")");
            }
        }
    }

    QDir(dir()).mkdir("drive");
    brindle::test::TmpfsMount drive(path("drive"), "64k");
    if (!drive.mounted()) GTEST_SKIP() << drive.why().toStdString();
    files::writeAllAtomic(path("drive/x.txt"), "old");
    ASSERT_TRUE(drive.makeReadOnly());
    const QString expected = "the drive that holds the folder " + path("drive") + " is read-only";
    EXPECT_EQ(files::readOnlyPart(path("drive/x.txt")), expected);
    try {
        files::writeAllAtomic(path("drive/x.txt"), "new");
        ADD_FAILURE() << "a read-only drive took a new file";
    } catch (const brindle::VbError& e) {
        EXPECT_EQ(e.description(), "Permission denied: " + path("drive/x.txt") + " (" + expected + ")");
    }
    EXPECT_EQ(get("drive/x.txt"), "old");
}

// A process is told from one that gets its id later by its start, which
// stays the same for its whole life.
TEST_F(CoreFiles, ProcessFactsTellWhenAProcessStarted) {
    const files::ProcessFacts self = files::processFacts(::getpid());
    EXPECT_EQ(self.program, QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName());
    ASSERT_FALSE(self.started.isEmpty());
    EXPECT_EQ(files::processFacts(::getpid()).started, self.started);
    const qint64 boot = files::bootTime();
    ASSERT_GT(boot, 0);
    EXPECT_GE(self.startedAt, boot);
    EXPECT_LE(self.startedAt, QDateTime::currentSecsSinceEpoch());

    // The first process of this system started before this one.
    const files::ProcessFacts first = files::processFacts(1);
    ASSERT_FALSE(first.started.isEmpty());
    EXPECT_NE(first.started, self.started);
    EXPECT_LE(first.startedAt, self.startedAt);

    // A process that does not exist tells nothing.
    const files::ProcessFacts none = files::processFacts(std::numeric_limits<pid_t>::max());
    EXPECT_TRUE(none.program.isEmpty() && none.started.isEmpty() && none.startedAt == 0);
}

// A process that has ended runs no more, also while its parent has not
// collected it (still listed, as a killed program is under a first process
// that never waits for it).
TEST_F(CoreFiles, AnEndedProcessDoesNotRunThoughNotYetCollected) {
    EXPECT_TRUE(files::processRunning(::getpid()));
    EXPECT_TRUE(files::processRunning(1));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(files::processRunning(child));
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
}

}  // namespace
