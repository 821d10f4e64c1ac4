#pragma once
// The start-up library's values shared by every clsStartUp object while the
// library is loaded, and the few things the library asks of its
// surroundings (the clock, the association store, how long to wait for the
// update site, how the update dialog is shown), which tests replace.
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <functional>

namespace brindle {
class FileAssociations;
}

namespace brindle::startup {

class dlgUpdate;
class frmBootStrap;

// The nine texts the caller fills in.
struct StartUpProperties {
    QString AppTitle;
    QString IcoName;
    QString UpdatesPageURL;
    QString AssociationExtension;
    QString ExistingSystemPath;
    QString CurrentVersionFileUrlPath;
    QString CurrentVersionFileName;
    QString AppExeName;
    QString MyIconPath;
};

struct LibraryState {
    // The texts of the object that last called InitializeP; every step reads
    // these, never the calling object.
    StartUpProperties SettingsCopy;
    QString ProgramPath;        // the long form of MyExe when that file exists
    QString CurrentVersion;     // MyCurrentVersion
    QString MainAppPath;        // MyMainAppPath
    QString ExeCommandLine;     // MyExeCommandLine, unchanged
    QString ProcessedCommandLine;   // what MyCommandLine answers; "" at load
    QString InstalledVersionText;   // "ProductInfo"/"MainAppVersion" without "Version"
    QString InstalledVersionNumber; // its version number; "" until computed
    QString WebText;                // the version file's body as received
    QString WebVersionNumber;
    QPointer<dlgUpdate> Dialog;         // made on first use, released after every check
    QPointer<frmBootStrap> BootStrap;   // likewise
};

LibraryState& libraryState();
// Back to the values of a freshly loaded library (the windows released).
void resetLibraryState();

// The update dialog, made when there is none; released (closed and deleted).
dlgUpdate& updateDialog();
void releaseUpdateDialog();
// The hidden holder of the transfer, made when there is none; released
// unless a request of it is still running (its own check releases it then).
frmBootStrap& bootStrap();
void releaseBootStrap();

// ---- Surroundings ----------------------------------------------------------

// The current date and time (the system clock unless set).
QDateTime Now();
void setClock(std::function<QDateTime()> clock);

// The association store (the user's freedesktop folders unless set; not owned).
FileAssociations& associations();
void setAssociations(FileAssociations* store);

// How long a request for the version file may take, in milliseconds
// (10 seconds unless set; values below 1 go back to that).
inline constexpr int kDefaultFetchTimeoutMs = 10000;
int fetchTimeoutMs();
void setFetchTimeoutMs(int milliseconds);

// Shows the update dialog modally (exec unless set). A replacement may
// drive the dialog without any modal loop.
void showDialogModal(dlgUpdate& dialog);
void setDialogRunner(std::function<void(dlgUpdate&)> runner);

}  // namespace brindle::startup
