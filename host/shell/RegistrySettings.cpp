#include "host/shell/RegistrySettings.h"

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"

#include <iterator>

namespace brindle::settings {
namespace {

using A = AppName;
using S = SettingId;

// Every setting of the start, main window, preferences and information
// windows. Numbers are stored as decimal text, Booleans as "True"/"False"
// unless a row says otherwise.
constexpr SettingDef kSettings[] = {
    {S::ShowFar, A::Maker, "App Info", "ShowFar", "False"},
    {S::MakerExePath, A::MakerEdition, nullptr, "Exe Path", ""},
    {S::MakerAppTitle, A::MakerEdition, nullptr, "App Title", nullptr},
    {S::MakerExeName, A::MakerEdition, nullptr, "Exe Name", nullptr},
    {S::MainAppVersion, A::Title, "ProductInfo", "MainAppVersion", nullptr},
    {S::ProductExeName, A::Title, "ProductInfo", "Exe Name", nullptr},
    {S::ProductExePath, A::Title, "ProductInfo", "Exe Path", nullptr},
    {S::PreferencesPath, A::Title, "Preferences", "Path", nullptr},
    {S::FirstTime, A::Title, "Options", "FirstTime", "1"},
    {S::FieldBackColor, A::Title, "Options", "FieldBackColor", "46202879"},
    {S::PrintBold, A::Title, "Options", "PrintBold", "True"},
    {S::ReverseTitle, A::Title, "Options", "ReverseTitle", "TRUE"},
    {S::AddendumExtension, A::Title, "Preferences", "AddendumExtension", ".doc"},
    {S::UserFilesDirectory, A::Title, "Preferences", "UserFilesDirectory", nullptr},
    {S::Drive, A::Title, "Preferences", "Drive", nullptr},
    {S::StartUpForm, A::Title, "Preferences", nullptr, nullptr},
    {S::MainLeft, A::Title, "Settings", "MainLeft", "1000"},
    {S::MainTop, A::Title, "Settings", "MainTop", "1000"},
    {S::MainWidth, A::Title, "Settings", "MainWidth", "6500"},
    {S::MainHeight, A::Title, "Settings", "MainHeight", "6500"},
    {S::ShowReleaseInfoAtStartup, A::Title, "Options", "Show Release Info at Startup", "1"},
    {S::ShowTipsAtStartup, A::Title, "Options", "Show Tips at Startup", "1"},
    {S::ShowFontSizeDialog, A::Title, "Options", "ShowFontSizeDialog", "1"},
    {S::Trimwell, A::Title, "Options", "Trimwell", "True"},
    {S::TypingErrorAction2, A::Title, "Options", "TypingErrorAction2", "2"},
    {S::XOStyle, A::Title, "Options", "XOStyle", "0"},
    {S::XOPenWidth, A::Title, "Options", "XOPenWidth", "50"},
    {S::EnlargeLogoPF, A::Title, "Preferences", "EnlargeLogoPF", "0"},
    {S::DefaultDevicePF, A::Title, "PrintingPreferences", "DefaultDevicePF", ""},
};

constexpr bool tableInIdOrder() {
    for (std::size_t i = 0; i < std::size(kSettings); ++i)
        if (static_cast<std::size_t>(kSettings[i].id) != i) return false;
    return true;
}
static_assert(tableInIdOrder(), "the settings table must list every SettingId in order");

QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

}  // namespace

const SettingDef& settingDef(SettingId id) { return kSettings[static_cast<std::size_t>(id)]; }

QString StartUpFormKey(const QString& startUpFormDefault, bool isExe) {
    return isExe ? startUpFormDefault : QStringLiteral("StartUpFormIDE");
}

RegistrySettings::RegistrySettings(QString appTitle, bool settlementEdition)
    : m_appTitle(std::move(appTitle)), m_settlementEdition(settlementEdition) {}

QString RegistrySettings::appName(const SettingDef& def) const {
    return def.app == AppName::Title ? m_appTitle : QString::fromLatin1(MakerName);
}

QString RegistrySettings::section(const SettingDef& def) const {
    if (def.app == AppName::MakerEdition)
        return m_settlementEdition ? QStringLiteral("Hud Info") : QStringLiteral("App Info");
    return text(def.section);
}

QString RegistrySettings::read(SettingId id) const { return read(id, text(settingDef(id).defaultValue)); }

QString RegistrySettings::read(SettingId id, const QString& callerDefault) const {
    const SettingDef& def = settingDef(id);
    return GetSetting(appName(def), section(def), text(def.key), callerDefault);
}

void RegistrySettings::write(SettingId id, const QString& value) const {
    const SettingDef& def = settingDef(id);
    SaveSetting(appName(def), section(def), text(def.key), value);
}

int RegistrySettings::readLong(SettingId id) const { return vb::CLng(read(id)); }

bool RegistrySettings::readBool(SettingId id) const { return vb::CBool(read(id)); }

QRect RegistrySettings::mainWindowRect() const {
    return QRect(readLong(SettingId::MainLeft), readLong(SettingId::MainTop), readLong(SettingId::MainWidth),
                 readLong(SettingId::MainHeight));
}

void RegistrySettings::saveMainWindowRect(const QRect& twips) const {
    write(SettingId::MainLeft, QString::number(twips.left()));
    write(SettingId::MainTop, QString::number(twips.top()));
    write(SettingId::MainWidth, QString::number(twips.width()));
    write(SettingId::MainHeight, QString::number(twips.height()));
}

bool RegistrySettings::FirstTime() const { return readLong(SettingId::FirstTime) == 1; }

int RegistrySettings::FieldBackColor() const {
    // The colour is whatever number the text begins with; a fractional one
    // rounds as VB rounds when a number goes into a colour (a Long).
    return vb::CLng(vb::Val(read(SettingId::FieldBackColor)));
}

bool RegistrySettings::PrintBold() const { return readBool(SettingId::PrintBold); }

bool RegistrySettings::ReverseTitle() const { return read(SettingId::ReverseTitle) == QLatin1String("TRUE"); }

bool RegistrySettings::ShowFar() const { return readBool(SettingId::ShowFar); }

QString RegistrySettings::StartUpForm(const QString& startUpFormDefault, bool isExe) const {
    const SettingDef& def = settingDef(SettingId::StartUpForm);
    return GetSetting(appName(def), section(def), StartUpFormKey(startUpFormDefault, isExe), startUpFormDefault);
}

void RegistrySettings::saveStartUpForm(const QString& startUpFormDefault, bool isExe, const QString& formName) const {
    const SettingDef& def = settingDef(SettingId::StartUpForm);
    SaveSetting(appName(def), section(def), StartUpFormKey(startUpFormDefault, isExe), formName);
}

}  // namespace brindle::settings
