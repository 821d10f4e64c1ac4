// The settings table: a new user's defaults, the readers' rules, and where
// each setting is stored.
#include "host/shell/RegistrySettings.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "support/TestEnv.h"

using namespace brindle;
using namespace brindle::settings;

namespace {

// Every test uses a title of its own, so no test sees another's values.
QString title(const char* name) { return QStringLiteral("Corvane Test ") + QString::fromUtf8(name); }

// Nothing has been stored under this title, so the values come from the defaults. QRect takes
// left, top, width and height, so 6500 is a size and not a right or bottom edge.
TEST(RegistrySettings, NewUserGetsEveryDefault) {
    const RegistrySettings s(title("new user"));
    EXPECT_EQ(s.mainWindowRect(), QRect(1000, 1000, 6500, 6500));
    EXPECT_TRUE(s.FirstTime());
    EXPECT_EQ(s.FieldBackColor(), 0x2C0FFFF);
    EXPECT_TRUE(s.PrintBold());
    EXPECT_TRUE(s.ReverseTitle());
    EXPECT_FALSE(s.ShowFar());
    EXPECT_EQ(s.readLong(SettingId::ShowTipsAtStartup), 1);
    EXPECT_EQ(s.readLong(SettingId::ShowReleaseInfoAtStartup), 1);
    EXPECT_EQ(s.readLong(SettingId::ShowFontSizeDialog), 1);
    EXPECT_TRUE(s.readBool(SettingId::Trimwell));
    EXPECT_EQ(s.readLong(SettingId::TypingErrorAction2), 2);
    EXPECT_EQ(s.readLong(SettingId::XOStyle), 0);
    EXPECT_EQ(s.readLong(SettingId::XOPenWidth), 50);
    EXPECT_EQ(s.read(SettingId::EnlargeLogoPF), QStringLiteral("0"));
    EXPECT_EQ(s.read(SettingId::AddendumExtension), QStringLiteral(".doc"));
    // Qt treats a null and an empty string as equal, so this accepts either one.
    EXPECT_EQ(s.read(SettingId::DefaultDevicePF), QString());
    EXPECT_EQ(s.read(SettingId::MakerExePath), QString());
    // With nothing stored, the caller's second argument comes back. StartUpForm below likewise
    // returns the form name it was given.
    EXPECT_EQ(s.read(SettingId::UserFilesDirectory, QStringLiteral("/home/a/Corvane/")), QStringLiteral("/home/a/Corvane/"));
    EXPECT_EQ(s.StartUpForm(QStringLiteral("frmHud1"), true), QStringLiteral("frmHud1"));
}

TEST(RegistrySettings, StoredTextsReadByTheTableRules) {
    const RegistrySettings s(title("rules"));
    // The reader is passed as a lambda because it must run after the write; a plain value would be
    // read too early. Each call overwrites what the previous one stored for the same setting.
    auto check = [&](SettingId id, const char* stored, auto reader, auto expected) {
        s.write(id, QString::fromUtf8(stored));
        EXPECT_EQ(reader(), expected) << stored;
    };
    // Only exactly "TRUE" turns the caption order switch on.
    check(SettingId::ReverseTitle, "true", [&] { return s.ReverseTitle(); }, false);
    check(SettingId::ReverseTitle, "FALSE", [&] { return s.ReverseTitle(); }, false);
    check(SettingId::ReverseTitle, "TRUE", [&] { return s.ReverseTitle(); }, true);
    // The colour is the number the text begins with.
    check(SettingId::FieldBackColor, "255", [&] { return s.FieldBackColor(); }, 255);
    check(SettingId::FieldBackColor, "16777215 white", [&] { return s.FieldBackColor(); }, 16777215);
    // Text without a leading number gives 0 and raises no error. The empty text in the next check
    // also gives 0 and not the default colour, so a stored empty value counts as stored.
    check(SettingId::FieldBackColor, "yellow", [&] { return s.FieldBackColor(); }, 0);
    check(SettingId::FieldBackColor, "", [&] { return s.FieldBackColor(); }, 0);
    // Unlike the caption order switch, this one accepts "true" in small letters.
    check(SettingId::PrintBold, "False", [&] { return s.PrintBold(); }, false);
    check(SettingId::PrintBold, "true", [&] { return s.PrintBold(); }, true);
    // The default is True, so False can only come from the stored "0".
    check(SettingId::FirstTime, "0", [&] { return s.FirstTime(); }, false);
}

// The write takes any text, and the error comes only when the rectangle is read. 13 is Visual
// Basic's type mismatch; the colour reader, by contrast, turns such text into 0.
TEST(RegistrySettings, NotANumberFailsInTheReader) {
    const RegistrySettings s(title("bad number"));
    s.write(SettingId::MainLeft, QStringLiteral("left"));
    try {
        s.mainWindowRect();
        FAIL() << "no error raised";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

TEST(RegistrySettings, MainWindowRectRoundTrips) {
    const RegistrySettings s(title("window"));
    s.saveMainWindowRect(QRect(120, 240, 9000, 7000));
    EXPECT_EQ(s.mainWindowRect(), QRect(120, 240, 9000, 7000));
    // Looks past the class into the store itself: the width is kept as decimal text under its own
    // key. It is 9000, not the right edge, which would be reckoned from the left position of 120.
    EXPECT_EQ(GetSetting(title("window"), QStringLiteral("Settings"), QStringLiteral("MainWidth")), QStringLiteral("9000"));
}

// The constructor's second argument picks the section: true gives "Hud Info" and false gives "App
// Info". Both objects write the same setting and key, so a shared section would let the second
// write replace the first.
TEST(RegistrySettings, MakerValuesGoToTheEditionsSection) {
    const QString maker = QStringLiteral("Corvane");
    const RegistrySettings settlement(title("maker"), true);
    const RegistrySettings contracts(title("maker"), false);
    settlement.write(SettingId::MakerExePath, QStringLiteral("/opt/brindle"));
    contracts.write(SettingId::MakerExePath, QStringLiteral("/opt/contracts"));
    EXPECT_EQ(GetSetting(maker, QStringLiteral("Hud Info"), QStringLiteral("Exe Path")), QStringLiteral("/opt/brindle"));
    EXPECT_EQ(GetSetting(maker, QStringLiteral("App Info"), QStringLiteral("Exe Path")), QStringLiteral("/opt/contracts"));
    // ShowFar is read from "App Info" in both editions.
    SaveSetting(maker, QStringLiteral("App Info"), QStringLiteral("ShowFar"), QStringLiteral("True"));
    EXPECT_TRUE(settlement.ShowFar());
    EXPECT_TRUE(contracts.ShowFar());
    // This section belongs to the maker and not to the test's own title, so a "True" left here
    // could reach other tests, such as the one that expects ShowFar to be off by default.
    SaveSetting(maker, QStringLiteral("App Info"), QStringLiteral("ShowFar"), QStringLiteral("False"));
}

// With true the key is the main form's own name; with false it is the fixed "StartUpFormIDE". Both
// calls pass the same form name, so reading back two different values proves that neither
// overwrote the other.
TEST(RegistrySettings, StartUpFormKeyFollowsDeveloperMode) {
    const RegistrySettings s(title("startup"));
    s.saveStartUpForm(QStringLiteral("frmFarBarMain8PF"), true, QStringLiteral("frmFarRes"));
    s.saveStartUpForm(QStringLiteral("frmFarBarMain8PF"), false, QStringLiteral("frmDevTest"));
    EXPECT_EQ(GetSetting(title("startup"), QStringLiteral("Preferences"), QStringLiteral("frmFarBarMain8PF")),
              QStringLiteral("frmFarRes"));
    EXPECT_EQ(GetSetting(title("startup"), QStringLiteral("Preferences"), QStringLiteral("StartUpFormIDE")),
              QStringLiteral("frmDevTest"));
    EXPECT_EQ(s.StartUpForm(QStringLiteral("frmFarBarMain8PF"), true), QStringLiteral("frmFarRes"));
    EXPECT_EQ(s.StartUpForm(QStringLiteral("frmFarBarMain8PF"), false), QStringLiteral("frmDevTest"));
}

}  // namespace
