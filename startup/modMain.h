#pragma once
// The start-up library's routines: the start step, the update check and
// its messages, the command line and the file association.
#include "platform/fileassoc/FileAssociation.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class QWidget;

namespace brindle::startup::modMain {

// ---- Command line ---------------------------------------------------------

// The absolute form of a path (relative paths are taken from the current
// folder at the call) when that file or folder exists; "" otherwise.
QString LongPathName(const QString& path);

// The file to open: the command line without any double quote, as its long
// form when that exists, else as it stands. "" for an empty command line.
QString FilePart(const QString& rawCommandLine);

// The folder that holds the library's own file, without a final "/".
QString OwnFolder();

// file part + "\xA4" + "Path=" + folder.
QString StartUpCommandLine(const QString& filePart, const QString& folder);

// ---- Start step -------------------------------------------------------------

// The start step of SubMainStart (see clsStartUp). Shows its own errors and
// returns normally; a failure still leaves the file part in the processed
// command line.
void StartStep(bool& EndMainApp);

// Dates of the update settings are mm/dd/yyyy whatever the locale.
QString DateText(const QDate& date);
// A stored date; July 1, 2002 for a text that is not one.
QDate ReadCheckDate(const QString& text);
// The default of the last-check date.
QDate NeverCheckedDate();

// Whether the periodic check is due: never for "n"; for "m" (one calendar
// month, the day clamped to the month's end) and "ww" (seven days) when
// `now` is strictly later than midnight of the last check plus the
// interval. Any other code throws VbError 5.
bool UpdateDue(const QDate& lastChecked, const QString& code, const QDateTime& now);

// Sets the installed version text and number from "ProductInfo"/"MainAppVersion".
void ComputeInstalledVersion();

// ---- Association ---------------------------------------------------------------

// The association record: verb "Open"; the program (quoted for a desktop
// entry's Exec line) with "%1" in quotes; "." + the extension and the class
// in lower case; the description; "text/plain"; the icon file in the icon
// folder (the main folder when no icon folder is given), index 0.
FileAssociationRecord BuildAssociationRecord(const QString& associationExtension, const QString& appExeName,
                                             const QString& icoName, const QString& myIconPath,
                                             const QString& mainAppPath, const QString& programPath);

// Builds the record from the settings copy and the library state and writes it.
void RegisterFileAssociation();

// ---- Update check ----------------------------------------------------------------

// The update check, manual or periodic. Sets endFlag when the user chose to
// end the program and get the update (periodic check only).
void RunUpdateCheck(bool& endFlag, bool manual);

// The installed version for display: a last part made only of zeros is
// dropped (8.1.0 -> "8.1.", 8.1.20 stays); never shorter than one character.
QString DropTrailingZeros(const QString& text);

// The texts of the check's boxes (two line breaks are two CR LF pairs).
QString AutomaticNote();
QString UpdateAvailableText(const QString& webText, const QString& installedText, const QString& updatesPage);
QString GetUpdateText(bool withNote, const QString& webText, const QString& installedText);
QString UpToDateText(bool withNote, const QString& installedText);

// ---- Windows -----------------------------------------------------------------------

// Fits a form that holds a resizer to the screen: the form's first resizer
// is unfrozen; on a screen other than 1024 pixels wide the control (the
// form when none is given) is scaled by the screen's ratio to the design
// screen, times 1.2 in width and 1.1 in height at 800 pixels; from 1280
// pixels every font below 9 points grows by 2 points.
void ScaleFormToScreen(QWidget* form, QWidget* control = nullptr);

}  // namespace brindle::startup::modMain
