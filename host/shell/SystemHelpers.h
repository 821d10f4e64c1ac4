#pragma once
// Small system and drive helpers shared by several subsystems: the name of
// the operating system version and the two tests built on it, the screen
// size, the drive (mount) of a path, the date test of date fields, the
// program's version text and number, whole-file writing, initial capitals,
// the markers of delimited texts and the one-letter test.
//
// Where the answer comes from the machine (version record, screen, mount
// table) a test can put its own source in place.
#include <QSize>
#include <QString>
#include <functional>

namespace brindle {

// The version record the version name is made from, in the form the
// program has always known (platform 1: the 95 family; 2: the NT family).
struct OsVersionInfo {
    int platformId = 0;
    int majorVersion = 0;
    int minorVersion = 0;
    int buildNumber = 0;
    QString servicePack;
};

namespace modGetOs {
// The running system's record. On Linux: platform 2, major version 10, so
// the modern branches of the program apply.
OsVersionInfo VersionInfo();
// Tests put their own record in place; an empty function restores the real one.
void SetVersionInfoSource(std::function<OsVersionInfo()> source);
// The version's name by the version table, asked anew at every call.
QString OsName();
QString OsName(const OsVersionInfo& info);
bool IsVista();
bool IsWin2000OrLater();
}  // namespace modGetOs

namespace Module3 {
// The primary screen in pixels (0 by 0 when there is none).
int ScreenWidthPixels();
int ScreenHeightPixels();
// Width "x" height, such as 1024x768.
QString ScreenSizeText();
// Tests put their own screen size in place (at 96 dpi); an empty function
// restores the real one. The size comes from the program's one screen
// source (platform/resizer/ScreenFacts.h), where a test can set every fact.
void SetScreenSizeSource(std::function<QSize()> source);
}  // namespace Module3

namespace modFilesAndDrives {
// The root of the path's drive: "c" -> "c:\", "C:\Data\x" -> "C:\",
// "\\server\share\dir" -> "\\server\share\"; a path beginning with "/" gives
// the mount point it lies on ("/" at least when the mount table is known);
// anything else gives "".
QString DriveRoot(const QString& Path);
// The path's drive is a fixed disk / a network drive. A path whose drive
// cannot be found shows "Error IsFixedFso…" / "Error IsRemote…" and gives False.
bool IsFixedFso(const QString& Path);
bool IsRemote(const QString& Path);
// The text is a date: numeric dates month first (mm/dd/yyyy, m/d/yy, m/d,
// with "/" or "-"; year first when it has four digits), or with an English
// month name. Impossible dates (02/30/2024) are refused. The user's locale
// plays no part.
bool IsValidDate(const QString& Text);
// Drive types as the file-system object numbers them.
enum DriveType { UnknownDrive = 0, Removable = 1, Fixed = 2, Remote = 3, CDRom = 4, RamDisk = 5 };
// The drive type of a file-system type of the mount table ("ext4", "nfs", ...).
DriveType DriveTypeOfFileSystem(const QString& fsType);
// Tests put their own mount table (the text of /proc/self/mounts) in place;
// an empty function restores the real one.
void SetMountTableSource(std::function<QString()> source);
}  // namespace modFilesAndDrives

namespace QuillonMod {
// The program's major, minor and revision numbers joined by "." (2.90.11).
QString VersionText();
// The digits of a version text read as one number and scaled to six digits
// (2.90.11 -> 290110, 1.2.3 -> 123000; no digits -> 0). The stored
// "Release Info Displayed" holds such numbers, so the rule never changes.
// A number beyond 32 bits shows the version error and gives 0.
int VersionNumber(const QString& Text);
// WriteTextFile and InitialCaps: host/fields/QuillonMod.h.
// The whole text is one letter A to Z, either case.
bool IsSingleLetter(const QString& Text);
// The field-end marker Chr(165) "¥" and record-end marker Chr(140) "Œ" of
// delimited texts.
QString FieldEndMarker();
QString RecordEndMarker();
}  // namespace QuillonMod

}  // namespace brindle
