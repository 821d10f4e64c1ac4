#pragma once
// The folders the program keeps its files in, found or made on Linux:
//
//   settings folder     <data>/Corvane/<edition folder>   (per user; see SettingsFolderName)
//   calibration folder  <data>/Corvane/PrinterCalibration  ("brsrc.qlb", the install source)
//   user files folder   <documents>/Corvane/, else <documents>/, else the home folder
//   desktop folder      the user's desktop folder
//
// <data> is the user's data folder (QStandardPaths::GenericDataLocation,
// normally ~/.local/share) and <documents> the documents folder. Folders are
// per user here: nothing is shared with, or opened to, other accounts.
//
// Paths use "/". SettingsFolder, CalibrationFolder and DesktopFolder give a
// path without a final "/"; UserFilesFolder gives one that ends with "/".
#include <QString>
#include <optional>

namespace brindle {

// The special-folder numbers the program asks for (the shell's CSIDL values).
namespace csidl {
constexpr int Desktop = 0;                // the desktop
constexpr int Personal = 5;               // the documents folder
constexpr int DesktopDirectory = 16;      // the desktop, as a file-system folder
constexpr int CommonAppData = 35;         // application data: the user's data folder here
constexpr int FlagCreate = 0x8000;        // "create when missing", combined with a number
}  // namespace csidl

namespace modSystemFolders {
// The path of a special folder: CommonAppData -> the user's data folder,
// Personal -> the documents folder, Desktop/DesktopDirectory -> the desktop
// folder; "" for every other number and when the platform knows none. The
// folder need not exist. Never raises.
QString SpecialFolder(int csidlNumber);

// Points a special folder somewhere else for the rest of the run (tests and
// tools use it so that nothing touches the real home). nullopt restores the
// platform's answer; an empty text makes the folder unknown.
void OverrideSpecialFolder(int csidlNumber, std::optional<QString> path);
void ClearSpecialFolderOverrides();
}  // namespace modSystemFolders

namespace modSettings {
// The name of the settings folder beneath <data>/Corvane: one fixed name per
// edition, so the two editions never share untitled files or lists.
QString SettingsFolderName();   // "Brindle" (settlement) or "Contracts"

// The settings folder, each missing level created; asked anew at every use.
// When it cannot be had: the "Error getting settings folder." box and "".
QString SettingsFolder();

// The full path of a file in the settings folder (the name looked up without
// regard to letter case), or "" when there is no settings folder. Every
// caller builds its settings-file paths here, so a missing folder never turns
// into a file in "/": opening "" fails with the caller's own message.
QString SettingsFilePath(const QString& fileName);

// The printer-calibration folder, kept for the run once made. "" when only
// its last level ("PrinterCalibration") cannot be made (the next call tries
// again); the system folder when the data folder itself cannot be had.
QString CalibrationFolder();

// The system folder shown by the paths window: "/usr/bin".
QString SystemFolder();

// Creates the folder (one level: its parent must exist) when it is missing.
// True when the folder exists afterwards; False otherwise, never a message.
bool EnsureFolder(const QString& path);
}  // namespace modSettings

namespace QuillonMod {
// The default user files folder, ending with "/", computed once per run:
// <documents>/Corvane/, created when missing (the documents folder with it);
// the documents folder itself when that subfolder cannot be made; the home
// folder when there is no documents folder to be had. Never a folder of the
// installation: progPath is not used.
QString UserFilesFolder(const QString& progPath);
}  // namespace QuillonMod

namespace Module3 {
// The user's desktop folder, created when missing. When it cannot be had:
// the box "The Desktop Folder could not be found." (title "Error") and "".
QString DesktopFolder();
}  // namespace Module3

namespace frmFastVersionComponents {
// Grants a group a permission on a folder. The settings folder is per user
// on Linux, so there is nothing to grant: it does nothing.
void SetFolderPermissionsToChange(const QString& path, const QString& group, const QString& permissions);
}  // namespace frmFastVersionComponents

// Forgets the folders kept for the run (the calibration and the user files
// folder), so that a test can start again from the disk.
void ResetKeptFolders();

}  // namespace brindle
