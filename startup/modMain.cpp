/*
 * Runs the work around a program start: it computes the installed version, makes the periodic
 * update check when due, renews the file association after a move or version change, and builds
 * the processed command line. StartStep drives these in a fixed order and reads and writes the
 * shared library state, whose settings copy, program path and raw command line must be filled
 * before it runs. RunUpdateCheck serves both the periodic and the manual check and leaves fetching
 * and comparing to modLiveUpdate. The text builders only compose messages, and ScaleFormToScreen
 * stands apart, working on the form it is given.
 */
#include "startup/modMain.h"

#include "platform/controls/VbControls.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/fileassoc/FreedesktopAssociations.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/resizer/FontSize.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/resizer/Sizing.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "startup/LibraryState.h"
#include "startup/dlgUpdate.h"
#include "startup/modLiveUpdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <dlfcn.h>
#include <exception>

namespace brindle::startup::modMain {
namespace {

const QString kUpdateOptions = QStringLiteral("Update Options");
const QString kCrLf2 = QStringLiteral("\r\n\r\n");
constexpr QChar kValueSeparator(0xA4);   // the first of the value separators

// Runs a clean-up step and swallows whatever it throws, so that a failing release neither stops
// the next one nor reaches the caller.
void guarded(void (*release)()) {
    try {
        release();
    } catch (...) {
    }
}

}  // namespace

// ---- Command line ---------------------------------------------------------

QString LongPathName(const QString& path) {
    if (path.isEmpty()) return {};
    // Existence is tested first because an absolute path can be formed for a missing file too; ""
    // tells FilePart to keep the text as given. cleanPath only tidies "." and ".." and does not
    // resolve links.
    const QFileInfo info(path);
    if (!info.exists()) return {};
    return QDir::cleanPath(info.absoluteFilePath());
}

QString FilePart(const QString& rawCommandLine) {
    QString file = rawCommandLine;
    // Quotes go before the lookup, since they would count as part of the name: "/d/my file.txt" in
    // quotes is found only without them. The whole command line is taken as one path, so blanks do
    // not split it.
    file.remove(QLatin1Char('"'));
    const QString longForm = LongPathName(file);
    return longForm.trimmed().isEmpty() ? file : longForm;
}

QString OwnFolder() {
    // A loaded library is named by the absolute path it was loaded from; code
    // built into the program itself is named by the program's first
    // argument, which may be relative: the program's folder then.
    Dl_info info{};
    // The address of this very function makes the loader name the module that contains it,
    // whichever program loaded it.
    if (dladdr(reinterpret_cast<const void*>(&OwnFolder), &info) != 0 && info.dli_fname) {
        const QFileInfo file(QString::fromLocal8Bit(info.dli_fname));
        if (file.isAbsolute()) return QDir::cleanPath(file.absolutePath());
    }
    return QCoreApplication::applicationDirPath();
}

QString StartUpCommandLine(const QString& filePart, const QString& folder) {
    return filePart + kValueSeparator + QStringLiteral("Path=") + folder;
}

// ---- Start step ---------------------------------------------------------------

QString DateText(const QDate& date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }

// Lies so far back that a program with no recorded check is due at once: with "m" the next check
// falls on August 1, 2002.
QDate NeverCheckedDate() { return QDate(2002, 7, 1); }

QDate ReadCheckDate(const QString& text) {
    const QString t = text.trimmed();
    // The first format is the one DateText writes; the second accepts dates without leading zeros,
    // such as "7/1/2002".
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy"}) {
        const QDate date = QDate::fromString(t, QLatin1String(format));
        if (date.isValid()) return date;
    }
    return NeverCheckedDate();
}

// A last check on January 31, 2023 with "m" gives February 28, and the check is due from just
// after that midnight, not at it. Codes are case-sensitive, so "M" raises the error.
bool UpdateDue(const QDate& lastChecked, const QString& code, const QDateTime& now) {
    if (code == QLatin1String("n")) return false;
    QDate next;
    if (code == QLatin1String("m"))
        next = lastChecked.addMonths(1);   // the day is clamped to the end of a shorter month
    else if (code == QLatin1String("ww"))
        next = lastChecked.addDays(7);
    else
        raiseVb(vberr::InvalidProcedureCall);
    return now > QDateTime(next, QTime(0, 0));
}

// "Version 8.1.0" is stored as the text "8.1.0" and the number "8.1.0". A missing setting gives an
// empty text but the number "0", so an empty number means that this has not run yet;
// RunUpdateCheck relies on that.
void ComputeInstalledVersion() {
    LibraryState& st = libraryState();
    QString text = GetSetting(st.SettingsCopy.AppTitle, QStringLiteral("ProductInfo"), QStringLiteral("MainAppVersion"));
    text.remove(QStringLiteral("Version"), Qt::CaseInsensitive);
    st.InstalledVersionText = text.trimmed();
    st.InstalledVersionNumber = modLiveUpdate::VersionNumber(st.InstalledVersionText);
}

// The variable step records how far the work has come. It is shown as the line in the error box
// and decides whether the command line must still be built after a failure.
void StartStep(bool& EndMainApp) {
    LibraryState& st = libraryState();
    int step = 0;
    QString filePart;
    bool filePartBuilt = false;
    QString description;
    int number = 0;
    bool failed = false;
    try {
        step = 1;
        // A placeholder until step 10 or the recovery after an error puts the real command line in
        // its place.
        st.ProcessedCommandLine = QStringLiteral("Error");
        step = 2;
        ComputeInstalledVersion();
        step = 3;
        const QString app = st.SettingsCopy.AppTitle;
        // A missing setting reads as "1" and so counts as a first start. Saving today's date makes
        // the first periodic check fall due one full interval later.
        if (vb::CLng(GetSetting(app, QStringLiteral("Options"), QStringLiteral("FirstTime"), QStringLiteral("1"))) != 0) {
            // No check during the program's first start.
            SaveSetting(app, kUpdateOptions, QStringLiteral("DateLastCheckedForUpdate"), DateText(Now().date()));
        } else {
            step = 4;
            const QDate last = ReadCheckDate(
                GetSetting(app, kUpdateOptions, QStringLiteral("DateLastCheckedForUpdate"), DateText(NeverCheckedDate())));
            const QString code = GetSetting(app, kUpdateOptions, QStringLiteral("CheckForUpdateFrequency"), QStringLiteral("m"));
            step = 5;
            // The steps below run even when the user chose to end the program; EndMainApp only
            // carries that choice to the caller.
            if (UpdateDue(last, code, Now())) RunUpdateCheck(EndMainApp, false);
        }
        step = 6;
        releaseUpdateDialog();
        step = 7;
        filePart = FilePart(st.ExeCommandLine);
        filePartBuilt = true;
        step = 8;
        const QString storedPath = GetSetting(st.SettingsCopy.AppTitle, kUpdateOptions, QStringLiteral("StoredExePathName"));
        const QString storedVersion = GetSetting(st.SettingsCopy.AppTitle, kUpdateOptions, QStringLiteral("StartupVersion"));
        step = 9;
        // A blank extension means there is nothing to associate. Otherwise a change of either the
        // path or the version is enough to register anew, because the association's command holds
        // the program path.
        const QString extension = st.SettingsCopy.AssociationExtension;
        // Paths are compared exactly: two paths that differ in letter case
        // are two programs here.
        if (!extension.trimmed().isEmpty() && (st.ProgramPath != storedPath || storedVersion != st.CurrentVersion)) {
            SaveSetting(st.SettingsCopy.AppTitle, kUpdateOptions, QStringLiteral("StoredExePathName"), st.ProgramPath);
            SaveSetting(st.SettingsCopy.AppTitle, kUpdateOptions, QStringLiteral("StartupVersion"), st.CurrentVersion);
            // Old entries are removed in both spellings before the new one is written, which
            // BuildAssociationRecord puts in lower case.
            associations().DeleteAssociation(extension.toLower());
            associations().DeleteAssociation(extension.toUpper());
            RegisterFileAssociation();
        }
        step = 10;
        st.ProcessedCommandLine = StartUpCommandLine(filePart, OwnFolder());
    } catch (const VbError& e) {
        failed = true;
        description = e.description();
        number = e.number();
    } catch (const std::exception& e) {
        failed = true;
        description = QString::fromLocal8Bit(e.what());
    }
    // Reported after the try block, so one box serves both kinds of exception. The number stays 0
    // for a standard exception, which carries none.
    if (failed) {
        const QString line = QStringLiteral(" Line: ") + QString::number(step);
        MsgBox(QStringLiteral("Unable to check for update. Please try again.") + description + line +
                   QStringLiteral(" Error Number: ") + QString::number(number) + line,
               vbOKOnly | vbExclamation, QStringLiteral("Error"));
        // A glitch of the update or association work must not keep the
        // file the user opened from being opened.
        if (step < 10) {
            if (!filePartBuilt) {
                try {
                    // The failure came before step 7 had finished, so the file part is built here.
                    // If FilePart itself throws, the raw command line without quotes serves, with
                    // no look at the file system.
                    filePart = FilePart(st.ExeCommandLine);
                } catch (...) {
                    filePart = st.ExeCommandLine;
                    filePart.remove(QLatin1Char('"'));
                }
            }
            st.ProcessedCommandLine = StartUpCommandLine(filePart, OwnFolder());
        }
    }
    // step 11
    guarded(&releaseBootStrap);
    // Repeats step 6 for the case where an exception in the update check skipped it.
    guarded(&releaseUpdateDialog);
}

// ---- Association ------------------------------------------------------------------

FileAssociationRecord BuildAssociationRecord(const QString& associationExtension, const QString& appExeName,
                                             const QString& icoName, const QString& myIconPath,
                                             const QString& mainAppPath, const QString& programPath) {
    FileAssociationRecord record;
    record.Verbs << QStringLiteral("Open");
    // The program is quoted, so that a path with blanks or shell characters
    // still names one program.
    record.Commands << desktopExecArgument(programPath) + QStringLiteral(" \"%1\"");
    // Key and class are lower case whatever the setting holds, so "TXT" and "txt" lead to the same
    // ".txt" entry.
    record.ExtensionKey = QLatin1Char('.') + associationExtension.toLower();
    record.ClassKey = associationExtension.toLower();
    record.Description = appExeName;
    record.ContentType = QStringLiteral("text/plain");
    record.IconPath = (myIconPath.isEmpty() ? mainAppPath : myIconPath) + QLatin1Char('/') + icoName;
    record.IconIndex = 0;
    return record;
}

// Takes everything from the shared state, so the settings copy and both paths must be set before
// the call.
void RegisterFileAssociation() {
    const LibraryState& st = libraryState();
    const StartUpProperties& p = st.SettingsCopy;
    associations().CreateAssociation(
        BuildAssociationRecord(p.AssociationExtension, p.AppExeName, p.IcoName, p.MyIconPath, st.MainAppPath, st.ProgramPath),
        p.AppTitle);
}

// ---- Update check ------------------------------------------------------------------

QString DropTrailingZeros(const QString& text) {
    if (text.size() <= 1) return text;
    // Without a dot the index is -1, so the whole text is the last part and the kept part is
    // empty: "00" comes down to "0" through the final line. "8.1.0" has its dot at 3 and keeps
    // "8.1.", while the 2 in "8.1.20" ends the loop with the text unchanged.
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    const QString last = text.mid(dot + 1);
    if (last.isEmpty()) return text;
    for (const QChar c : last)
        if (c != QLatin1Char('0')) return text;
    const QString kept = text.left(dot + 1);
    return kept.isEmpty() ? text.left(1) : kept;
}

QString AutomaticNote() {
    return QStringLiteral("The current version number of this program has been automatically retrieved from the program web site.") +
           kCrLf2;
}

namespace {
// Shared by the manual and the periodic message, so both word the two versions alike. The site's
// text goes in as passed, while the installed one is trimmed and loses a last part of zeros.
QString versionPart(const QString& webText, const QString& installedText) {
    return QStringLiteral("The current program version available on our website is ") + webText + kCrLf2 +
           QStringLiteral("Version ") + DropTrailingZeros(installedText.trimmed()) +
           QStringLiteral(" is presently installed on your system. ");
}
}  // namespace

QString UpdateAvailableText(const QString& webText, const QString& installedText, const QString& updatesPage) {
    return QStringLiteral("An update exists for this program.") + kCrLf2 + versionPart(webText, installedText) + kCrLf2 +
           QStringLiteral("You may exit the program and download the update from ") + updatesPage +
           QStringLiteral(" or call Corvane to place an order for the update/CD.");
}

// The YES and NO in the text match the vbYesNo buttons RunUpdateCheck shows with it; change both
// together.
QString GetUpdateText(bool withNote, const QString& webText, const QString& installedText) {
    return (withNote ? AutomaticNote() : QString()) + QStringLiteral("An update exists for this program.") + kCrLf2 +
           versionPart(webText, installedText) + kCrLf2 +
           QStringLiteral("Click YES to end this program and go to web site to get the update") + kCrLf2 +
           QStringLiteral("Click NO to run the existing program if you do not want to update right now.");
}

QString UpToDateText(bool withNote, const QString& installedText) {
    return (withNote ? AutomaticNote() : QString()) + QStringLiteral("Your current version is up-to-date! ") + kCrLf2 +
           QStringLiteral("Version ") + DropTrailingZeros(installedText.trimmed()) + QStringLiteral(" is installed.");
}

// Each refusal or failure returns early and leaves endFlag as it was; it is only ever set to true
// here, so the caller must initialise it. A manual check has an empty mode, which keeps the
// automatic note out of the up-to-date message.
void RunUpdateCheck(bool& endFlag, bool manual) {
    LibraryState& st = libraryState();
    // 1. The mode of a periodic check.
    const QString mode = manual ? QString()
                                : GetSetting(st.SettingsCopy.AppTitle, kUpdateOptions, QStringLiteral("CheckForUpdateAuto"),
                                             QStringLiteral("FALSE"));
    // 2./3. Ask first.
    const bool go = updateDialog().CheckNow(manual, mode);
    // The dialog is done once it has answered, so it is released before the wait for the web site
    // and on the refusal path as well.
    releaseUpdateDialog();
    if (!go) return;
    // 4. No start step has run since the library was loaded.
    if (st.InstalledVersionNumber.isEmpty()) ComputeInstalledVersion();
    // 5.
    if (!modLiveUpdate::CheckWebVersion(mode)) return;
    // 6.
    const StartUpProperties& p = st.SettingsCopy;
    // A manual check only informs and names the download page; it neither opens that page nor ends
    // the program.
    if (manual) {
        MsgBox(UpdateAvailableText(st.WebText, st.InstalledVersionText, p.UpdatesPageURL), vbOKOnly | vbInformation,
               p.AppTitle + QStringLiteral(" Update Available"));
        return;
    }
    const bool withNote = mode.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    const int answer = MsgBox(GetUpdateText(withNote, st.WebText, st.InstalledVersionText), vbYesNo | vbInformation,
                              p.AppTitle + QStringLiteral(" Get Update?"));
    // 7.
    if (answer != vbYes) return;
    // Set before the browser is asked for, so the user's choice stands even if opening the page
    // throws.
    endFlag = true;
    ui().openWithDesktop(p.UpdatesPageURL);
    guarded(&releaseBootStrap);
}

// ---- Windows -------------------------------------------------------------------------

void ScaleFormToScreen(QWidget* form, QWidget* control) {
    if (!form) return;
    // The shared font-size test runs first, as the program's own sizer does.
    qint16 fontHeight = 0;
    modFontSize::FontSizeName(fontHeight);

    QWidget* target = control ? control : form;
    ElasticOne* resizer = nullptr;
    for (QWidget* w : vbctl::formControls(form)) {
        // The type name is compared first and the cast confirms it; if the cast fails, the search
        // goes on to the next control.
        if (vbctl::controlTypeName(w) == QLatin1String("ElasticOne")) {
            resizer = qobject_cast<ElasticOne*>(w);
            if (resizer) break;
        }
    }
    if (!resizer) return;
    // Done ahead of the width tests, so the resizer is unfrozen on a 1024 pixel screen too, where
    // nothing else changes.
    resizer->setFreezeElastics(false);

    // Rounded because the result is compared with exact widths: at 15 twips per pixel, 15360 twips
    // give 1024, and a small division error must not miss that.
    const int width = static_cast<int>(std::lround(screen::widthTwips() / screen::twipsPerPixelX()));
    const double widthFactor = width == 800 ? 1.2 : 1.0;
    const double heightFactor = width == 800 ? 1.1 : 1.0;
    if (width == 1024) return;

    // The fitting works in twips for both the target and the screen; the result is turned back
    // into pixels for Qt.
    const QSizeF now(screen::xTwips(target->width()), screen::yTwips(target->height()));
    const QSizeF fitted =
        sizing::fitToScreen(now, widthFactor, heightFactor, QSizeF(screen::widthTwips(), screen::heightTwips()));
    target->resize(screen::xPixels(fitted.width()), screen::yPixels(fitted.height()));

    if (width < 1280) return;
    for (QWidget* w : vbctl::formControls(form)) {
        QFont font = w->font();
        // Qt reports -1 for a font sized in pixels, which the first test leaves alone. An 8 point
        // font becomes 10 and a 9 point font stays. Growth starts from the current size, so a
        // second call could take 6 to 8 and then to 10.
        if (font.pointSizeF() > 0 && font.pointSizeF() < 9) {
            font.setPointSizeF(font.pointSizeF() + 2);
            w->setFont(font);
        }
    }
}

}  // namespace brindle::startup::modMain
