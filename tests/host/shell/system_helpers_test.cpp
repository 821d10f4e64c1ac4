// System and drive helpers: tables of the version name, drive roots and
// types, version numbers, initial capitals, the one-letter and date tests,
// and the whole-file writer.
#include "host/fields/QuillonMod.h"
#include "host/shell/SystemHelpers.h"
#include "support/TestEnv.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cerrno>

using namespace brindle;

namespace {

// A mount table as /proc/self/mounts gives it.
const char* const kMounts =
    "overlay / overlay rw,relatime 0 0\n"
    "proc /proc proc rw,nosuid 0 0\n"
    "/dev/sda1 /data ext4 rw,relatime 0 0\n"
    "server:/export /mnt/share nfs4 rw 0 0\n"
    "//nas/docs /mnt/My\\040Docs cifs rw 0 0\n"
    "tmpfs /scratch tmpfs rw 0 0\n"
    "/dev/sr0 /media/cdrom iso9660 ro 0 0\n"
    "nas:/over /data/shared nfs rw 0 0\n";

// The expected roots and types come from kMounts, not from the machine the tests run on. TearDown
// passes an empty function to all three sources, whether or not the test replaced them, so a
// version or screen size set by one test does not reach the next.
class SystemHelpersTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        modFilesAndDrives::SetMountTableSource([] { return QString::fromUtf8(kMounts); });
    }
    void TearDown() override {
        modFilesAndDrives::SetMountTableSource({});
        modGetOs::SetVersionInfoSource({});
        Module3::SetScreenSizeSource({});
    }
};

// The platform is looked at before the version: 3 with 10.0 gives "Failed" and false for both
// questions, though 2 with 10.0 counts as Vista. On platform 1 the minor number has to match a
// listed one, so 4.3 has no name. On platform 2, 5.2 is named XP.
TEST_F(SystemHelpersTest, OsNameTable) {
    struct Case {
        int platform, major, minor;
        const char* name;
        bool vista, win2000OrLater;
    };
    const Case cases[] = {
        {1, 4, 0, "Windows 95", false, false},
        {1, 4, 10, "Windows 98", false, false},
        {1, 4, 90, "Windows Millennium Edition (ME)", false, false},
        {1, 4, 3, "", false, false},
        {2, 3, 51, "Windows NT 3.51", false, false},
        {2, 4, 0, "Windows NT 4.0", false, false},
        {2, 5, 0, "Windows 2000", false, true},
        {2, 5, 2, "Windows XP", false, true},
        {2, 6, 1, "Windows Vista", true, true},
        {2, 10, 0, "Windows Vista", true, true},
        {2, 2, 0, "", false, false},
        {3, 10, 0, "Failed", false, false},
    };
    for (const Case& c : cases) {
        // The source is kept after this statement, so it captures its own copy of the row.
        modGetOs::SetVersionInfoSource([c] { return OsVersionInfo{c.platform, c.major, c.minor, 0, {}}; });
        EXPECT_EQ(modGetOs::OsName(), QString::fromUtf8(c.name)) << c.platform << "." << c.major << "." << c.minor;
        EXPECT_EQ(modGetOs::IsVista(), c.vista) << c.name;
        EXPECT_EQ(modGetOs::IsWin2000OrLater(), c.win2000OrLater) << c.name;
    }
    // This system reports itself as a current NT version.
    modGetOs::SetVersionInfoSource({});
    EXPECT_EQ(modGetOs::VersionInfo().platformId, 2);
    EXPECT_EQ(modGetOs::VersionInfo().majorVersion, 10);
    EXPECT_TRUE(modGetOs::IsVista());
    EXPECT_TRUE(modGetOs::IsWin2000OrLater());
}

// A drive letter keeps its case and gains a colon and backslash. A network path needs both server
// and share. A path starting with / gets the deepest mount point matching whole folder names:
// /database/x is not under /data and falls back to /, while /data/shared/x.hud takes /data/shared.
// The path is cleaned first, so /data/files/../../mnt/share is looked up as /mnt/share, and \040
// in the table is read as a space.
TEST_F(SystemHelpersTest, DriveRootTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"c", "c:\\"},
        {"C:\\Data\\x.hud", "C:\\"},
        {"  d:  ", "d:\\"},
        {"\\", ""},
        {"data\\x.hud", ""},
        {"\\\\server", ""},
        {"\\\\server\\share", "\\\\server\\share\\"},
        {"\\\\server\\share\\dir\\x.hud", "\\\\server\\share\\"},
        {"\\\\a\\\\", ""},
        {"", ""},
        {"/", "/"},
        {"/data/files/x.hud", "/data"},
        {"/database/x", "/"},
        {"/data/shared/x.hud", "/data/shared"},
        {"/mnt/share/closing.hud", "/mnt/share"},
        {"/mnt/My Docs/x", "/mnt/My Docs"},
        {"/data/files/../../mnt/share", "/mnt/share"},
    };
    for (const auto& [path, root] : cases)
        EXPECT_EQ(modFilesAndDrives::DriveRoot(QString::fromUtf8(path)), QString::fromUtf8(root)) << path;
}

// The file system of the deepest mount holding the path decides, so /data/shared/x is remote
// although /data around it is fixed. Fixed and remote are not opposites: tmpfs on /scratch and
// iso9660 on /media/cdrom give false for both, without a message.
TEST_F(SystemHelpersTest, DriveTypesByMount) {
    struct Case {
        const char* path;
        bool fixed, remote;
    };
    const Case cases[] = {
        {"/data/files/x.hud", true, false},
        {"/home/agent", true, false},  // on the overlay root
        {"/mnt/share/x", false, true},
        {"/mnt/My Docs", false, true},
        {"/data/shared/x", false, true},
        {"/scratch/x", false, false},
        {"/media/cdrom/setup", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modFilesAndDrives::IsFixedFso(QString::fromUtf8(c.path)), c.fixed) << c.path;
        EXPECT_EQ(modFilesAndDrives::IsRemote(QString::fromUtf8(c.path)), c.remote) << c.path;
    }
    EXPECT_TRUE(test::scriptedUi().calls().isEmpty());
    const std::pair<const char*, modFilesAndDrives::DriveType> types[] = {
        {"ext4", modFilesAndDrives::Fixed},   {"xfs", modFilesAndDrives::Fixed},
        {"nfs", modFilesAndDrives::Remote},   {"cifs", modFilesAndDrives::Remote},
        {"smb3", modFilesAndDrives::Remote},  {"fuse.sshfs", modFilesAndDrives::Remote},
        {"tmpfs", modFilesAndDrives::RamDisk}, {"proc", modFilesAndDrives::UnknownDrive},
    };
    for (const auto& [fs, type] : types)
        EXPECT_EQ(modFilesAndDrives::DriveTypeOfFileSystem(QString::fromUtf8(fs)), type) << fs;
}

// The error number follows the function's name without a blank, so IsRemote and 5 join into
// IsRemote5. An empty path is error 5, a drive or share that is not there error 68. False is also
// the answer for a drive of another type, so the box is what tells the two apart.
TEST_F(SystemHelpersTest, DriveThatCannotBeFoundShowsTheMessageAndGivesFalse) {
    struct Case {
        bool remote;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {true, "", "Error IsRemote5 Invalid procedure call or argument Line: 2"},
        {false, "", "Error IsFixedFso5 Invalid procedure call or argument Line: 2"},
        {false, "C:\\Program Files", "Error IsFixedFso68 Device unavailable Line: 2"},
        {true, "\\\\server\\share\\x", "Error IsRemote68 Device unavailable Line: 2"},
    };
    for (const Case& c : cases) {
        test::scriptedUi().clear();
        const QString path = QString::fromUtf8(c.path);
        EXPECT_FALSE(c.remote ? modFilesAndDrives::IsRemote(path) : modFilesAndDrives::IsFixedFso(path)) << c.path;
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << c.path;
        const UiCall box = test::scriptedUi().boxes().first();
        EXPECT_EQ(box.prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(box.title, QStringLiteral("Error"));
        EXPECT_EQ(box.style, int(vbExclamation));
    }
    // Without a readable mount table no "/" path has a drive.
    modFilesAndDrives::SetMountTableSource([] { return QString(); });
    test::scriptedUi().clear();
    // /data is a mount point in kMounts, so this failure comes from the empty table and not from
    // the path.
    EXPECT_FALSE(modFilesAndDrives::IsFixedFso(QStringLiteral("/data")));
    EXPECT_EQ(test::scriptedUi().boxes().size(), 1);
}

// The digits are joined and filled up on the right with zeros to six: 2.90.11 gives 29011 and so
// 290110, 0.0.7 gives 007000, which is 7000. Numbers of six digits or more stay as they are. Text
// without digits is 0 and shows no message.
TEST_F(SystemHelpersTest, VersionTextAndNumber) {
    EXPECT_EQ(QuillonMod::VersionText(), QStringLiteral(BRINDLE_VERSION_TEXT));
    const std::pair<const char*, int> cases[] = {
        {"2.90.11", 290110}, {"1.2.3", 123000},  {"10.0.1", 100100},      {"Version 2.90.11", 290110},
        {"", 0},             {"no digits", 0},   {"123456", 123456},      {"2147483647", 2147483647},
        {"0.0.7", 7000},     {"12.34", 123400},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(QuillonMod::VersionNumber(QString::fromUtf8(text)), number) << text;
    EXPECT_TRUE(test::scriptedUi().calls().isEmpty());

    // One above the largest 32-bit int. The result is 0, as for text without digits, so the box
    // with error 6 is what marks the overflow.
    EXPECT_EQ(QuillonMod::VersionNumber(QStringLiteral("2147483648")), 0);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    const UiCall box = test::scriptedUi().boxes().first();
    EXPECT_EQ(box.prompt, QStringLiteral("Error getting version. Please try again. If the problem persists, please "
                                         "reinstall this program. Overflow Line: 1 Error Number: 6"));
    EXPECT_EQ(box.title, QStringLiteral("Applicatin Version Error"));
    EXPECT_EQ(box.style, int(vbExclamation));
}

// Blanks at the ends go, runs inside stay. A letter is raised at the start or after a blank and
// lowered elsewhere, so an apostrophe or hyphen starts no new word: o'neil-smith becomes
// O'neil-smith. Accented letters follow the same rule.
TEST_F(SystemHelpersTest, InitialCapsTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"  new   york  ", "New   York"},
        {"o'neil-smith jr", "O'neil-smith Jr"},
        {"JOHN Q. PUBLIC", "John Q. Public"},
        {"", ""},
        {"   ", ""},
        {"\u00E9lan vital", "\u00C9lan Vital"},
        {"stra\u00DFe", "Stra\u00DFe"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(QuillonMod::InitialCaps(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// Exactly one letter of A to Z in either case passes. Nothing is trimmed, and an accented letter
// does not count.
TEST_F(SystemHelpersTest, IsSingleLetterTable) {
    const std::pair<const char*, bool> cases[] = {
        {"c", true}, {"Z", true}, {"c:", false}, {" c", false}, {"", false},
        {" ", false}, {"1", false}, {"\u00E9", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(QuillonMod::IsSingleLetter(QString::fromUtf8(text)), expected) << text;
}

// 13/05/2024 is refused rather than read as 13 May, and 31.12.2024 is refused although German is
// the default locale here. The day must exist in its year: 02/29 passes for 2024 and fails for
// 2023. The year may be left out, as in 1/5.
TEST_F(SystemHelpersTest, IsValidDateReadsMonthFirstWhateverTheLocale) {
    // A QLocale made without arguments takes the default of that moment, so this has to come
    // before setDefault. The checks below use EXPECT, which does not leave the test, so the old
    // locale is put back even after a mismatch.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::pair<const char*, bool> cases[] = {
        {"05/13/2024", true},     {"5/13/24", true},          {"12-31-2024", true},   {"2024-12-31", true},
        {"02/29/2024", true},     {"1/5", true},              {"January 5, 2024", true}, {"5 Jan 2024", true},
        {"13/05/2024", false},    {"02/30/2024", false},      {"02/29/2023", false},  {"00/10/2024", false},
        {"31.12.2024", false},    {"Jan 32, 2024", false},    {"1/2/3/4", false},     {"12/31/99999", false},
        {"", false},              {"   ", false},             {"abc", false},         {"12/31/2024x", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(modFilesAndDrives::IsValidDate(QString::fromUtf8(text)), expected) << text;
    QLocale::setDefault(previous);
    EXPECT_TRUE(test::scriptedUi().calls().isEmpty());
}

TEST_F(SystemHelpersTest, WriteTextFileWritesTheTextAloneAndKeepsTheOldFileOnFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("customclauses.sys"));
    ASSERT_TRUE(QuillonMod::WriteTextFile(path, QStringLiteral("Clause\u00A4one\r\ntwo")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // U+00A4 is written as the single byte A4, the CR LF stays as given and nothing is added at
    // the end.
    EXPECT_EQ(f.readAll(), QByteArray("Clause\xA4one\r\ntwo"));
    f.close();

    // The disk fills part way through the new content.
    const QString longPath = dir.filePath(QString(251, QLatin1Char('f')) + QStringLiteral(".sys"));
    // The name has 251 + 4 = 255 characters, the usual limit on Linux, so a temporary file named
    // by adding to it could not be created.
    ASSERT_TRUE(QuillonMod::WriteTextFile(longPath, QStringLiteral("old")));
    {
        const test::WriteFault full(files::testing::WriteStep::Write, ENOSPC);
        EXPECT_FALSE(QuillonMod::WriteTextFile(longPath, QStringLiteral("new text")));
    }
    QFile old(longPath);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    const UiCall box = test::scriptedUi().boxes().first();
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("FFS-FSO MOD Error: "))) << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.contains(QStringLiteral(" Error Number: ")));
    EXPECT_TRUE(box.prompt.endsWith(QStringLiteral(" Line1 Filename: ") + longPath));
    EXPECT_EQ(box.title, QStringLiteral("Error"));
}

// U+0152, unlike U+00A5, lies outside Latin-1 but has a byte in Windows-1252, which matters to
// whoever encodes text holding these markers.
TEST_F(SystemHelpersTest, ScreenSizeAndMarkers) {
    Module3::SetScreenSizeSource([] { return QSize(1024, 768); });
    EXPECT_EQ(Module3::ScreenWidthPixels(), 1024);
    EXPECT_EQ(Module3::ScreenHeightPixels(), 768);
    EXPECT_EQ(Module3::ScreenSizeText(), QStringLiteral("1024x768"));
    EXPECT_EQ(QuillonMod::FieldEndMarker(), QStringLiteral("\u00A5"));
    EXPECT_EQ(QuillonMod::RecordEndMarker(), QStringLiteral("\u0152"));
}

}  // namespace
