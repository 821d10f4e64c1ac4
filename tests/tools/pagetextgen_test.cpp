// The page-file generator: the page files it makes from the sources and
// their manifest, a file left alone (and so its date) when its bytes would
// not change, and a run that fails on a source it cannot store.
#include "host/data/BackgroundText.h"
#include "platform/core/FileUtil.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindle {
namespace {

// Each test gets its own pair of empty folders: write() fills the sources, run() starts the
// generator on them, and page() or modified() look at what came out.
class PageTextGenerator : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sources.isValid() && out.isValid()); }
    // Replaces any earlier file of that name. The QFile closes as the helper returns, so the bytes
    // are on disk before run() starts the generator.
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(QDir(sources.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Runs the built generator as a separate process with the manifest's path and the output
    // folder; `errors` holds the standard error of the latest run only.
    int run() {
        QProcess p;
        p.start(test::buildOutDir() + QStringLiteral("/../tools/PageTextGen"),
                {QDir(sources.path()).filePath(QStringLiteral("manifest.txt")), out.path()});
        EXPECT_TRUE(p.waitForFinished(30000));
        errors = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    // Undoes the storage in order: the first record is decoded, then unscrambled with the page
    // key, so tests compare readable text.
    QString page(const QString& name) const {
        return bgtext::unscramble(bgtext::decodeFirstRecord(files::readAll(QDir(out.path()).filePath(name))),
                                  bgtext::pageTextKey());
    }
    QDateTime modified(const QString& name) const { return QFileInfo(QDir(out.path()).filePath(name)).lastModified(); }
    void setModified(const QString& name, const QDateTime& when) {
        // ReadWrite keeps the bytes; WriteOnly would empty the file, and the next run would then
        // rewrite it for its content.
        QFile f(QDir(out.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }

    QTemporaryDir sources, out;
    QString errors;
};

TEST_F(PageTextGenerator, PagesAreWrittenOnlyWhenTheirBytesChange) {
    // The manifest also holds a comment line, an empty line and a remark after an entry, none of
    // which may disturb the two pages.
    write("manifest.txt", "# page = source\nchkOne.txt = one.txt\n\nchkTwo.txt = two.txt  # the back\n");
    write("one.txt", "First line \xe2\x82\xac 5\nsecond ^b^s^line\n");
    write("two.txt", "back");
    ASSERT_EQ(run(), 0) << errors.toStdString();
    // The UTF-8 bytes e2 82 ac come back as the euro sign, the inner line feed as CR LF, and the
    // final line feed is gone.
    EXPECT_EQ(page("chkOne.txt"), QStringLiteral("First line \u20ac 5\r\nsecond ^b^s^line"));
    EXPECT_EQ(page("chkTwo.txt"), "back");

    // A build that changes nothing keeps each page file as it was, date
    // included; a changed source rewrites its page only.
    const QDateTime old(QDate(2020, 5, 6), QTime(7, 8, 9));
    // A date years back makes a rewrite certain to show; two runs close together might otherwise
    // leave equal dates.
    setModified("chkOne.txt", old);
    setModified("chkTwo.txt", old);
    write("two.txt", "back, changed");
    ASSERT_EQ(run(), 0) << errors.toStdString();
    EXPECT_EQ(modified("chkOne.txt"), old);
    EXPECT_NE(modified("chkTwo.txt"), old);
    EXPECT_EQ(page("chkTwo.txt"), "back, changed");
}

TEST_F(PageTextGenerator, TextLinesWritePlainWindows1252Files) {
    // The word "text" before the name asks for a plain file, so it is read back raw below, without
    // page().
    write("manifest.txt", "text Included.txt = inc.txt\nchkPage.txt = page.txt\n");
    write("inc.txt", "Caf\xc3\xa9 \xe2\x82\xac ^b^s^\nline two\n");
    write("page.txt", "^fi^included^");
    ASSERT_EQ(run(), 0) << errors.toStdString();
    // In Windows-1252 é is the single byte e9 and the euro sign 80, so five UTF-8 bytes become
    // two.
    EXPECT_EQ(files::readAll(QDir(out.path()).filePath(QStringLiteral("Included.txt"))),
              QByteArray("Caf\xe9 \x80 ^b^s^\r\nline two"));
    // The include command stays in the page as written; the generator does not put the included
    // text in its place.
    EXPECT_EQ(page("chkPage.txt"), "^fi^included^");
    // Unchanged, it is left alone too; a character the code page lacks
    // fails the run.
    const QDateTime old(QDate(2020, 5, 6), QTime(7, 8, 9));
    setModified("Included.txt", old);
    ASSERT_EQ(run(), 0) << errors.toStdString();
    EXPECT_EQ(modified("Included.txt"), old);
    write("inc.txt", "an arrow \xe2\x86\x92");
    EXPECT_NE(run(), 0);
    // The failed run must leave the earlier good file in place, date included.
    EXPECT_EQ(modified("Included.txt"), old);
}

TEST_F(PageTextGenerator, ASourceThatCannotBeStoredFailsTheRun) {
    write("manifest.txt", "chkOne.txt = one.txt\n");
    write("one.txt", "an arrow \xe2\x86\x92 the code page lacks");
    EXPECT_NE(run(), 0);
    EXPECT_TRUE(errors.contains(QLatin1String("Windows-1252"))) << errors.toStdString();
    // Nothing may be left under the page's name, not even an empty file.
    EXPECT_FALSE(QFile::exists(QDir(out.path()).filePath(QStringLiteral("chkOne.txt"))));

    write("manifest.txt", "chkOne.txt = missing.txt\n");
    EXPECT_NE(run(), 0);
}

TEST_F(PageTextGenerator, TheShippedPagesAreSamplesThatSaySo) {
    // These pages come from the build's system folder, not from this fixture's folders, so the
    // build must have made them before the test runs.
    for (const char* name : {"chkSampleFront.txt", "chkSampleBack.txt", "chkSampleRider.txt", "chkSampleCommands.txt"}) {
        const QString text = bgtext::unscramble(
            bgtext::decodeFirstRecord(files::readAll(test::buildOutDir() + QStringLiteral("/system/") + QLatin1String(name))),
            bgtext::pageTextKey());
        // (The test page says it is one.)
        EXPECT_TRUE(text.contains(QLatin1String("SAMPLE PAGE: written for Corvane Brindle as an example of a page text. It "
                                                "is not a licensed contract form and must not be used as one.")) ||
                    text.startsWith(QLatin1String("^f^7.12^^c^s^TEST PAGE:")))
            << name;
    }
}

}  // namespace
}  // namespace brindle
