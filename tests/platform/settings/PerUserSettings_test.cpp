// The per-user settings store: defaults, one file per title, names that match
// without regard to case, names and values holding any character, and
// failures that reach the caller.
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "support/TmpfsMount.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <functional>
#include <utility>
#include <vector>

namespace brindle {
namespace {

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_oldRoot = store().root();
        store().setRoot(m_dir.path() + QStringLiteral("/settings"));
    }
    void TearDown() override { store().setRoot(m_oldRoot); }
    static PerUserSettings& store() { return PerUserSettings::instance(); }
    QStringList iniFiles() const { return QDir(store().root()).entryList({QStringLiteral("*.ini")}, QDir::Files); }

    QTemporaryDir m_dir;
    QString m_oldRoot;
};

const QString kTitle = QStringLiteral("Corvane Brindle");

TEST_F(SettingsStore, NewUserGetsTheCallersDefaults) {
    struct Case { const char* section; const char* key; const char* def; };
    const Case cases[] = {
        {"Settings", "MainLeft", "1000"}, {"Settings", "MainTop", "1000"},
        {"Settings", "MainWidth", "6500"}, {"Settings", "MainHeight", "6500"},
        {"Options", "FirstTime", "1"},    {"Options", "ReverseTitle", "TRUE"},
        {"PrintingPreferences", "DefaultDevicePF", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSetting(kTitle, c.section, c.key, c.def), QString::fromUtf8(c.def)) << c.key;
    // Reading creates nothing.
    EXPECT_TRUE(iniFiles().isEmpty());
    // A section that exists but lacks the key still gives the default.
    SaveSetting(kTitle, "Settings", "MainLeft", "1200");
    EXPECT_EQ(GetSetting(kTitle, "Settings", "MainTop", "1000"), "1000");
    EXPECT_EQ(GetSetting(kTitle, "Settings", "MainLeft", "1000"), "1200");
}

TEST_F(SettingsStore, TitlesThatDifferOnlyBySlashOrWordAreApart) {
    const QString farBar = QStringLiteral("Corvane's FAR/BAR Real Estate Forms");
    const QString far = QStringLiteral("Corvane's FAR Real Estate Forms");
    const QString contract = QStringLiteral("Corvane's FAR/BAR Contract for Sale");
    SaveSetting(farBar, "Options", "FirstTime", "0");
    SaveSetting(far, "Options", "FirstTime", "5");
    EXPECT_EQ(GetSetting(farBar, "Options", "FirstTime", "1"), "0");
    EXPECT_EQ(GetSetting(far, "Options", "FirstTime", "1"), "5");
    EXPECT_EQ(GetSetting(contract, "Options", "FirstTime", "1"), "1");
    // Each title is exactly one file directly in the root, none in a sub-folder.
    EXPECT_EQ(iniFiles().size(), 2);
    EXPECT_EQ(QDir(store().root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);
    EXPECT_TRUE(QFile::exists(store().iniFile(farBar)));
}

TEST_F(SettingsStore, AnyCharacterInTitleSectionAndKeyRoundTrips) {
    const QString names[] = {
        "a/b", "a\\b", "/lead", "trail/", "a//b", "C:\\x\\", "it's", "100%", "%2F", "%25", "General",
        "[sec]", "k=v", "semi;colon", "#hash", "with space", "Ünïcødé €", "a.b", ".hidden", "@at",
    };
    int n = 0;
    for (const QString& name : names) {
        const QString value = QStringLiteral("v%1").arg(++n);
        SaveSetting(name, "Options", "Key", value + "t");
        SaveSetting(kTitle, name, "Key", value + "s");
        SaveSetting(kTitle, "Options", name, value + "k");
    }
    n = 0;
    for (const QString& name : names) {
        const QString value = QStringLiteral("v%1").arg(++n);
        EXPECT_EQ(GetSetting(name, "Options", "Key"), value + "t") << name.toStdString();
        EXPECT_EQ(GetSetting(kTitle, name, "Key"), value + "s") << name.toStdString();
        EXPECT_EQ(GetSetting(kTitle, "Options", name), value + "k") << name.toStdString();
    }
    // Keys come back spelled as written.
    const QStringList keys = store().GetAllKeys(kTitle, "Options");
    for (const QString& name : names) EXPECT_TRUE(keys.contains(name)) << name.toStdString();
}

TEST_F(SettingsStore, CaseTwinsReachOneValue) {
    SaveSetting("Corvane Brindle", "Options", "FirstTime", "1");
    SaveSetting("CORVANE BRINDLE", "OPTIONS", "FIRSTTIME", "0");
    SaveSetting("corvane brindle", "options", "firsttime", "0");
    EXPECT_EQ(GetSetting("cOrVaNe BrInDlE", "oPtIoNs", "fIrStTiMe", "9"), "0");
    EXPECT_EQ(iniFiles().size(), 1);
    // The first spelling of the key is kept, as the registry does.
    EXPECT_EQ(store().GetAllKeys(kTitle, "options"), QStringList{"FirstTime"});
    // Sections whose names differ only by case are one section.
    store().DeleteSection("CORVANE brindle", "OPTIONS");
    EXPECT_EQ(GetSetting(kTitle, "Options", "FirstTime", "1"), "1");
}

TEST_F(SettingsStore, ValuesRoundTripExactlyAsText) {
    const QString values[] = {
        "a,b", "a, b,c", "1,234.56", "@Invalid()", "@", "@@x", "@ByteArray(x)", "@Variant(abc)",
        "\"quoted\"", "it's", "line1\r\nline2", "line\n", "\r", " lead", "trail ", "  ", "x;y", "=eq",
        "tab\there", "back\\slash\\", "é€ŒŠ‡", "#not a comment", "[not a section]", "", "true", "0x10",
    };
    int n = 0;
    for (const QString& v : values) SaveSetting(kTitle, "Data", QStringLiteral("k%1").arg(++n), v);
    n = 0;
    for (const QString& v : values) {
        const QString key = QStringLiteral("k%1").arg(++n);
        EXPECT_EQ(GetSetting(kTitle, "Data", key, "default"), v) << key.toStdString();
    }
}

TEST_F(SettingsStore, AListWrittenByAnotherProgramReadsAsItsText) {
    QDir().mkpath(store().root());
    QFile f(store().iniFile(kTitle));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Data]\nlist=a,b,c\n");
    f.close();
    EXPECT_EQ(GetSetting(kTitle, "Data", "list"), "a,b,c");
}

TEST_F(SettingsStore, DeletingWhatIsMissingFailsWithError5) {
    auto errorOf = [](auto&& f) {
        try {
            f();
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(errorOf([] { PerUserSettings::instance().DeleteSection(kTitle, "Nothing"); }), 5);
    SaveSetting(kTitle, "Find", "Last", "x");
    SaveSetting(kTitle, "Find", "Case", "0");
    EXPECT_EQ(errorOf([] { PerUserSettings::instance().DeleteSetting(kTitle, "Find", "Other"); }), 5);
    EXPECT_EQ(errorOf([] { PerUserSettings::instance().DeleteSetting(kTitle, "Find", "LAST"); }), 0);
    EXPECT_EQ(GetSetting(kTitle, "Find", "Last", "gone"), "gone");
    EXPECT_EQ(errorOf([] { PerUserSettings::instance().DeleteSection(kTitle, "find"); }), 0);
    EXPECT_EQ(errorOf([] { PerUserSettings::instance().DeleteSection(kTitle, "Find"); }), 5);
    // Another section of the same title is untouched by a delete.
    SaveSetting(kTitle, "Keep", "k", "v");
    SaveSetting(kTitle, "Drop", "k", "v");
    store().DeleteSection(kTitle, "Drop");
    EXPECT_EQ(GetSetting(kTitle, "Keep", "k"), "v");
}

TEST_F(SettingsStore, WritesAreSeenAtOnceByEveryReader) {
    // Another component holding its own view of the file sees our write...
    SaveSetting(kTitle, "Options", "XOStyle", "0");
    QSettings other(store().iniFile(kTitle), QSettings::IniFormat);
    SaveSetting(kTitle, "Options", "XOStyle", "1");
    EXPECT_EQ(other.value("Options/XOStyle").toString(), "1");
    // ...and a value that someone else writes reaches our next read.
    other.setValue("Options/XOStyle", "0");
    other.sync();
    EXPECT_EQ(GetSetting(kTitle, "Options", "XOStyle", "x"), "0");
}

// Values of the same length written one after another within a
// millisecond (on a memory disk, where one can be mounted): each read sees
// the last one, also through a view of the file held open meanwhile.
TEST_F(SettingsStore, QuickRewritesAreEachReadBack) {
    const QString folder = m_dir.path() + QStringLiteral("/fast");
    ASSERT_TRUE(QDir().mkpath(folder));
    const test::TmpfsMount disk(folder, QStringLiteral("1m"));
    store().setRoot(folder);
    SaveSetting(kTitle, "Settings", "MainLeft", "1000");
    QSettings held(store().iniFile(kTitle), QSettings::IniFormat);
    for (int i = 0; i < 200; ++i) {
        const QString value = QString::number(1000 + i % 2);
        SaveSetting(kTitle, "Settings", "MainLeft", value);
        ASSERT_EQ(GetSetting(kTitle, "Settings", "MainLeft"), value) << i;
        ASSERT_EQ(held.value("Settings/MainLeft").toString(), value) << i;
    }
}

// A value stored already (in any letter case of its names) is not written
// again: the file stays the very file it was. Any other value replaces it.
TEST_F(SettingsStore, AnUnchangedValueIsNotWrittenAgain) {
    SaveSetting(kTitle, "ProductInfo", "MainAppVersion", "Version 2.90.11");
    const auto fileId = [] {
        struct stat st {};
        ::stat(QFile::encodeName(store().iniFile(kTitle)).constData(), &st);
        return std::make_pair(st.st_ino, st.st_mtim.tv_nsec + st.st_mtim.tv_sec * 1000000000LL);
    };
    const auto before = fileId();
    SaveSetting(kTitle, "productinfo", "MAINAPPVERSION", "Version 2.90.11");
    EXPECT_EQ(fileId(), before);
    SaveSetting(kTitle, "ProductInfo", "MainAppVersion", "Version 2.90.12");
    EXPECT_NE(fileId(), before);
    EXPECT_EQ(GetSetting(kTitle, "ProductInfo", "MainAppVersion"), "Version 2.90.12");
    // An empty value where none was stored is a new value.
    SaveSetting(kTitle, "ProductInfo", "Blank", "");
    EXPECT_TRUE(store().GetAllKeys(kTitle, "ProductInfo").contains("Blank"));
}

TEST_F(SettingsStore, ARefusedWriteRaisesAndStoresNothing) {
    // A plain file where the folder should be: no user can write there.
    QFile blocker(m_dir.path() + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    store().setRoot(blocker.fileName() + QStringLiteral("/settings"));
    int number = 0;
    try {
        SaveSetting(kTitle, "Options", "FirstTime", "0");
    } catch (const VbError& e) {
        number = e.number();
    }
    EXPECT_NE(number, 0);
    EXPECT_EQ(GetSetting(kTitle, "Options", "FirstTime", "1"), "1");
}

// A real full disk: a write that does not fit is reported, and the settings
// file keeps every value it held (a cut file would lose the user files
// folder, the first-start flag and every preference).
TEST_F(SettingsStore, AFullDiskKeepsTheSettingsFileWhole) {
    const QString folder = m_dir.path() + QStringLiteral("/small");
    ASSERT_TRUE(QDir().mkpath(folder));
    const test::TmpfsMount disk(folder, QStringLiteral("64k"));
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    store().setRoot(folder + QStringLiteral("/settings"));
    SaveSetting(kTitle, "Settings", "UserFilesDirectory", "/home/ann/Deals/");
    SaveSetting(kTitle, "Options", "FirstTime", "0");
    for (int i = 0; i < 40; ++i)
        SaveSetting(kTitle, "Preferences", QStringLiteral("Choice%1").arg(i), QString(60, 'p'));
    const QString ini = store().iniFile(kTitle);
    const auto fileBytes = [&] {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    };
    const QByteArray before = fileBytes();
    ASSERT_GT(before.size(), 2500);
    QFile filler(folder + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const auto fillBut = [&](qint64 spare) {
        struct statvfs fs {};
        ASSERT_EQ(::statvfs(QFile::encodeName(folder).constData(), &fs), 0);
        const qint64 free = qint64(fs.f_bavail) * qint64(fs.f_bsize);
        if (free > spare) filler.write(QByteArray(free - spare, 'f'));
    };
    const auto expectRefusedAndKept = [&](const char* what, const std::function<void()>& write) {
        SCOPED_TRACE(what);
        int number = 0;
        try {
            write();
        } catch (const VbError& e) {
            number = e.number();
        }
        EXPECT_EQ(number, 75);
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(QDir(store().root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(ini).fileName()});
        EXPECT_EQ(GetSetting(kTitle, "Settings", "UserFilesDirectory"), "/home/ann/Deals/");
        EXPECT_EQ(GetSetting(kTitle, "Options", "FirstTime"), "0");
    };

    // Two pages left: the new file would fit part way.
    fillBut(8192);
    expectRefusedAndKept("a long value", [] { SaveSetting(kTitle, "Data", "Notes", QString(12 * 1024, 'n')); });
    // Nothing left: not even a shorter file can be written.
    fillBut(0);
    expectRefusedAndKept("a new value", [] { SaveSetting(kTitle, "Options", "FirstTime", "1"); });
    expectRefusedAndKept("a deleted value", [] { store().DeleteSetting(kTitle, "Options", "FirstTime"); });
    expectRefusedAndKept("a deleted section", [] { store().DeleteSection(kTitle, "Preferences"); });
}

TEST_F(SettingsStore, EmptyNamesAreRefused) {
    EXPECT_THROW(SaveSetting("", "Options", "k", "v"), VbError);
    EXPECT_THROW(SaveSetting(kTitle, "", "k", "v"), VbError);
    EXPECT_THROW(SaveSetting(kTitle, "Options", "", "v"), VbError);
    EXPECT_EQ(GetSetting(kTitle, "", "", "d"), "d");
}

TEST(SettingsRoot, DefaultsToTheUsersConfigFolder) {
    PerUserSettings& s = PerUserSettings::instance();
    const QString old = s.root();
    s.setRoot({});
    EXPECT_EQ(s.root(), QDir::homePath() + "/config/Corvane/settings");
    s.setRoot(old);
}

}  // namespace
}  // namespace brindle
