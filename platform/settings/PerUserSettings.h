#pragma once
// Per-user text settings addressed by application title, section and key
// (the registry of the original platform). One INI file per application
// title under the store's root, one group per section. Titles, sections and
// keys match without regard to letter case and may hold "/", "\", "'" or "%".
// One store per process, shared by the program, Ledra and BrindleStartUp;
// writes are visible at once.
#include <QString>
#include <QStringList>

namespace brindle {

class PerUserSettings {
public:
    // The one store of the process.
    static PerUserSettings& instance();

    // Where the INI files live; defaults to <user config folder>/Corvane/settings.
    // Tests point it at a temporary folder.
    void setRoot(const QString& folder);
    QString root() const;

    // VB GetSetting: the stored text, or the default when the value or its
    // section is missing.
    QString GetSetting(const QString& appName, const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    // VB SaveSetting; throws VbError when the store refuses the write.
    // Writes and deletes replace the title's file whole or not at all: on a
    // full disk the file keeps every value it held.
    void SaveSetting(const QString& appName, const QString& section, const QString& key,
                     const QString& value);
    // VB DeleteSetting of a whole section; throws VbError 5 when the section
    // does not exist (callers ignore that).
    void DeleteSection(const QString& appName, const QString& section);
    // VB DeleteSetting of one key; throws VbError 5 when missing.
    void DeleteSetting(const QString& appName, const QString& section, const QString& key);
    // The keys of a section, as stored.
    QStringList GetAllKeys(const QString& appName, const QString& section) const;
    // The INI file that holds the settings of an application title.
    QString iniFile(const QString& appName) const;

private:
    PerUserSettings();
    QString m_root;
};

// Short forms with the system's names.
inline QString GetSetting(const QString& app, const QString& section, const QString& key,
                          const QString& def = {}) {
    return PerUserSettings::instance().GetSetting(app, section, key, def);
}
inline void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    PerUserSettings::instance().SaveSetting(app, section, key, value);
}

}  // namespace brindle
