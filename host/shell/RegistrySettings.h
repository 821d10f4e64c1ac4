#pragma once
// The per-user settings of the program's start, main window, preferences and
// information windows: one table of (application name, section, key,
// default), and typed readers over PerUserSettings. Settings of other
// subsystems are kept by those subsystems under the same application names.
#include <QRect>
#include <QString>

namespace brindle::settings {

// The maker-wide application name, for values shared by the maker's programs.
inline constexpr char MakerName[] = "Corvane";

enum class AppName {
    Title,         // the application title (FormSubs.MyAppTitle)
    Maker,         // "Corvane", in the section the table names
    MakerEdition,  // "Corvane", section "Hud Info" (settlement) or "App Info" (contracts)
};

enum class SettingId {
    ShowFar,
    MakerExePath,
    MakerAppTitle,
    MakerExeName,
    MainAppVersion,
    ProductExeName,
    ProductExePath,
    PreferencesPath,
    FirstTime,
    FieldBackColor,
    PrintBold,
    ReverseTitle,
    AddendumExtension,
    UserFilesDirectory,
    Drive,
    StartUpForm,
    MainLeft,
    MainTop,
    MainWidth,
    MainHeight,
    ShowReleaseInfoAtStartup,
    ShowTipsAtStartup,
    ShowFontSizeDialog,
    Trimwell,
    TypingErrorAction2,
    XOStyle,
    XOPenWidth,
    EnlargeLogoPF,
    DefaultDevicePF,
};

struct SettingDef {
    SettingId id;
    AppName app;
    const char* section;        // unused for AppName::MakerEdition
    const char* key;            // nullptr: the key is chosen at run time (StartUpForm)
    const char* defaultValue;   // nullptr: only written, or the default is the caller's
};

// The row of a setting in the one table.
const SettingDef& settingDef(SettingId id);

// The key of the start-up form: "StartUpFormIDE" in developer mode, else the
// name of the edition's default start-up form.
QString StartUpFormKey(const QString& startUpFormDefault, bool isExe);

// The settings of one application title, read and written through the one
// PerUserSettings store of the process.
class RegistrySettings {
public:
    explicit RegistrySettings(QString appTitle, bool settlementEdition = true);

    QString appName(const SettingDef& def) const;
    QString section(const SettingDef& def) const;

    // The stored text, or the table's default ("" when the table has none).
    QString read(SettingId id) const;
    // The stored text, or the caller's default (settings whose default the
    // start routine decides: "UserFilesDirectory", "Drive").
    QString read(SettingId id, const QString& callerDefault) const;
    // Throws VbError when the store refuses the write.
    void write(SettingId id, const QString& value) const;

    // A numeric setting read as VB's CLng reads a text: VbError 13 when the
    // stored text is no number, 6 when it is out of range.
    int readLong(SettingId id) const;
    // A "True"/"False" (or numeric) setting; VbError 13 for other texts.
    bool readBool(SettingId id) const;

    // Position and size of the main window in twips ("MainLeft", "MainTop",
    // "MainWidth", "MainHeight"; 1000, 1000, 6500, 6500 for a new user).
    QRect mainWindowRect() const;
    void saveMainWindowRect(const QRect& twips) const;
    // "FirstTime" is 1 until the first start under this title has ended.
    bool FirstTime() const;
    // "FieldBackColor": the number the text begins with, 0 when none.
    int FieldBackColor() const;
    // "PrintBold", True unless stored otherwise.
    bool PrintBold() const;
    // "ReverseTitle": on only for exactly "TRUE".
    bool ReverseTitle() const;
    // "ShowFar" of the maker's "App Info" (both editions read it there).
    bool ShowFar() const;
    // The start-up form the user chose, under StartUpFormKey(); the edition's
    // default when none is stored.
    QString StartUpForm(const QString& startUpFormDefault, bool isExe) const;
    void saveStartUpForm(const QString& startUpFormDefault, bool isExe, const QString& formName) const;

    const QString& appTitle() const { return m_appTitle; }

private:
    QString m_appTitle;
    bool m_settlementEdition;
};

}  // namespace brindle::settings
