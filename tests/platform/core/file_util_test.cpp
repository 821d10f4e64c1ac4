#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "CoreTestUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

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

}  // namespace

TEST_F(CoreFiles, WriteThenReadIsByteExact) {
    QByteArray all("line one\r\nline two\r\n\n\r");
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    files::writeAllAtomic(path("a.dat"), all);
    EXPECT_EQ(files::readAll(path("a.dat")), all);
    EXPECT_EQ(files::readText(path("a.dat")), brindle::cp1252::decode(all));

    // A shorter replacement leaves nothing of the longer file behind.
    files::writeAllAtomic(path("a.dat"), "xy");
    EXPECT_EQ(get("a.dat"), QByteArray("xy"));
    files::writeTextAtomic(path("a.dat"), QStringLiteral("\u0152\u20AC\u4E2D\r\n"));
    EXPECT_EQ(get("a.dat"), QByteArray("\x8C\x80?\r\n"));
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
