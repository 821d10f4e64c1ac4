#include "host/shell/StartMain.h"

#include "host/commands/FileIdentity.h"
#include "host/commands/FileLocks.h"
#include "host/commands/ProgramEnd.h"
#include "host/commands/TransactionRead.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/data/Inventory.h"
#include "host/shell/RegistrySettings.h"
#include "host/shell/frmAbout.h"
#include "host/shell/modOrig.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace brindle::QuillonMod {
namespace {

bool g_startMainHasRun = false;

const QString kDefaultStartUpForm = QStringLiteral("frmFarResMain9PF");

// An ordinary, visible file (a folder of that name does not count).
bool isNormalFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

// Why the file named on the command line is not opened, in the user's
// words, found before it is locked or read; empty when nothing stands in
// its way.
QString whyNotOpened(const QString& path) {
    if (QString why = txfiles::WhyFileCannotBeRead(path); !why.isEmpty()) return why;
    if (QFileInfo(path).isHidden()) return QStringLiteral("it is a hidden file");
    QString choices;
    if (!txfiles::HasProperExtension(Publics::FileExtension(path), choices))
        return QStringLiteral("its name does not end with the extension ") + choices;
    return {};
}

// The untitled file of the settings folder could not be read: it is kept
// aside under a new name and the shipped template copied in its place.
// False when that could not be done.
bool restoreUntitledFile(FormSubs& hub, const QString& path) {
    const QString aside =
        path + QStringLiteral(".unreadable-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (QFileInfo::exists(path) && !QFile::rename(path, aside)) return false;
    try {
        const QByteArray bytes =
            files::readAll(files::findCaseInsensitive(hub.ProgDir(), QuillonMod::UntitledTemplateName()));
        files::writeAllAtomic(path, bytes);
    } catch (const VbError&) {
        return false;
    }
    MsgBox(QStringLiteral("The Untitled file could not be read. It has been kept as ") +
               QDir::toNativeSeparators(aside) +
               QStringLiteral(" and replaced with the Untitled file that came with this software."),
           vbInformation, QStringLiteral("Untitled File"));
    return true;
}

// Ends the program after the start transaction could not be opened.
void endAfterFailedOpen(FormSubs& hub, StartCommands& commands, QWidget* OldForm, const QString& description,
                        int number) {
    MsgBox(QStringLiteral("There was an error opening the Untitled file [SM]. Please reinstall this software. This "
                          "program will now end.\r\nError: ") +
               description + QStringLiteral(" Error Number: ") + QString::number(number),
           vbCritical, QStringLiteral("Error"));
    try {
        if (OldForm) OldForm->hide();
        hub.EndSplashScreen();
        commands.EndAll(hub);
    } catch (...) {
    }
}

// The command line's file, told once the program's window is up: a file of
// another version is on the screen, untitled; any other was not opened, and
// the new transaction took its place.
void tellCommandLineFile(const QString& file, const QString& why, bool shownUntitled) {
    if (why.isEmpty()) return;
    if (shownUntitled)
        txfiles::TellShownUntitled(file, why);
    else
        txfiles::TellNotOpened(file, why, true);
}

// The form the contracts edition starts with: the one asked for when it
// can be had, else the first form of the inventory that can (in inventory
// order), else none.
QString formToStartWith(FormSubs& hub, StartCommands& commands, const QString& wanted) {
    if (!wanted.isEmpty() && commands.FormAvailable(hub, wanted)) return wanted;
    for (const QString& name : InventoryFormNames(*hub.InForms())) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) continue;
        if (commands.FormAvailable(hub, name)) return name;
    }
    return {};
}

}  // namespace

bool StartMainHasRun() { return g_startMainHasRun; }
void ResetStartMainForTests() { g_startMainHasRun = false; }

void StartMain(QWidget* OldForm, StartCommands* commandsIn) {
    if (g_startMainHasRun) return;
    // Set first: boxes below spin a nested loop in which the splash may
    // be dismissed again.
    g_startMainHasRun = true;
    StartCommands& commands = commandsIn ? *commandsIn : activeStartCommands();
    FormSubs& hub = MyFormSubs();
    bool formShown = false;
    int step = 2;
    try {
        if (OldForm) OldForm->repaint();

        step = 3;
        bool cancel = false;
        const QString commandLineFile = startValues().CommandLineFile;
        const bool exists = !commandLineFile.isEmpty() && isNormalFile(commandLineFile);
        step = 4;
        const bool proper = commands.HasProperExtension(hub, Publics::FileExtension(commandLineFile));
        // A file that is not opened is told once the program's window is
        // up, with the new transaction that took its place. One that can be
        // judged without reading it (a device, a file far too large) is
        // neither locked nor read.
        QString notOpened;
        if (!commandLineFile.isEmpty()) {
            notOpened = whyNotOpened(commandLineFile);
            if (notOpened.isEmpty() && !(proper && exists)) notOpened = QStringLiteral("it cannot be read");
        }

        step = 5;
        // What a program killed while it locked a transaction (in a Save As,
        // say) left beside it in the user files folder, where Save As
        // starts: a leftover of a process that no longer runs goes.
        txlocks::RemoveStaleLockTemporariesIn(hub.FilesDirFunction());
        bool openedCommandLineFile = false;
        // A file whose records were not read as this program's: they are
        // shown under the untitled name.
        bool readWithoutItsName = false;
        // The file manager opens a file this way: it is locked as File > Open
        // locks it, so that no other computer or program saves over it. A
        // file held by another, or one that cannot be read, has been
        // reported: the start goes on with the untitled file.
        if (proper && exists && notOpened.isEmpty()) {
            QString path = commandLineFile;
            if (commands.CreateLockFile(hub, path)) {
                commands.MyOpener(hub, path, cancel, &notOpened);
                openedCommandLineFile = !cancel && path == commandLineFile;
                readWithoutItsName = !cancel && !openedCommandLineFile;
                if (!openedCommandLineFile) {
                    hub.setOpenFile(commandLineFile);
                    commands.CloseLockFile(hub);
                }
                if (readWithoutItsName) hub.setOpenFile(path);
            }
        }
        if (!openedCommandLineFile && !readWithoutItsName) {
            cancel = false;
            hub.setOpenFile(QuillonMod::UntitledFileName());
            const QString untitled = modSettings::SettingsFilePath(QuillonMod::UntitledFileName());
            // The start copies the untitled file into the settings folder; where
            // that could not be done (a full disk) the program's own serves.
            QString path = files::isFile(untitled) ? untitled : txfiles::UntitledFileToRead(hub.ProgDir());
            commands.MyOpener(hub, path, cancel, nullptr);
            step = 6;
            if (cancel && !untitled.isEmpty() && restoreUntitledFile(hub, untitled)) {
                cancel = false;
                path = untitled;
                commands.MyOpener(hub, path, cancel, nullptr);
            }
            if (cancel) {
                endAfterFailedOpen(hub, commands, OldForm, QString(), 0);
                return;
            }
        }

        step = 7;
        // The file is the open file before its form is shown: should the
        // program have to end in the form switch, its lock goes with it.
        if (openedCommandLineFile) hub.setOpenFile(commandLineFile);
        const QString named = hub.OpenStartUpForm();
        QString formName = named.isEmpty() ? hub.StartUpForm() : named;
        if (Publics::EditionExtensions() == QLatin1String("HUD")) {
            // A transaction saved on a form this installation lacks opens on
            // the first statement page.
            if (!named.isEmpty() && formName != hub.StartUpForm() && !commands.FormAvailable(hub, formName))
                formName = hub.StartUpForm();
        } else {
            // The contract forms come from libraries installed apart from the
            // program: the start shows what it can instead of ending.
            formName = formToStartWith(hub, commands, formName);
            if (formName.isEmpty()) {
                commands.ShowMainWindowAlone(hub);
                formShown = true;
                tellCommandLineFile(commandLineFile, notOpened, readWithoutItsName);
                MsgBox(QString::fromUtf8(NoContractFormsText), vbExclamation,
                       QString::fromUtf8(NoContractFormsTitle));
                return;
            }
        }
        // The form switch may put its fallback form in its place.
        commands.SelectForm(hub, formName);
        if (named.isEmpty()) hub.setStartUpForm(formName);
        formShown = true;

        step = 8;
        if (openedCommandLineFile) commands.SetFormCaption(hub, hub.pubActiveForm());
        tellCommandLineFile(commandLineFile, notOpened, readWithoutItsName);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("An error occurred starting this software; try again. If that does not help, then "
                              "reinstall this software. Error: ") +
                   e.description() + QStringLiteral(" No. ") + QString::number(e.number()) +
                   QStringLiteral(" Line: ") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
        // Before a form is up only the splash would be left: end instead.
        if (!formShown) {
            try {
                hub.EndSplashScreen();
                commands.EndAll(hub);
            } catch (...) {
            }
        }
    }
}

void DecideStartUpForm(FormSubs& hub) {
    StartValues& values = startValues();
    try {
        if (Publics::EditionExtensions() == QLatin1String("HUD")) {
            hub.setStartUpForm(QStringLiteral("frmHud1"));
            values.StartUpFormName = QStringLiteral("frmHud1");
            return;
        }
        hub.setStartUpFormDefault(hub.ShowFar() ? QStringLiteral("frmFarResMain9PF")
                                                : QStringLiteral("frmFarBarMain8PF"));
        if (const auto info = MyLocalInfo()) {
            if (!info->StartUpFormNameFARBAR().isEmpty() && !hub.ShowFar())
                hub.setStartUpFormDefault(info->StartUpFormNameFARBAR());
            else if (!info->StartUpFormName().isEmpty())
                hub.setStartUpFormDefault(info->StartUpFormName());
        }
        const QString chosen = settings::RegistrySettings(hub.MyAppTitle(), SettlementEdition)
                                   .StartUpForm(hub.StartUpFormDefault(), hub.IsExe());
        hub.setStartUpForm(chosen);
        values.StartUpFormName = chosen;
        if (chosen.isEmpty()) hub.setStartUpForm(kDefaultStartUpForm);
    } catch (...) {
        hub.setStartUpForm(kDefaultStartUpForm);
    }
}

namespace {

// Steps 1 and 2 of making the user files folder; VbError on failure.
void makeFilesDir(const QString& folder) {
    if (QFileInfo::exists(folder)) return;
    const QString clean = QDir::cleanPath(folder);
    const QFileInfo info(clean);
    if (!QFileInfo(info.absolutePath()).isDir()) raiseVb(vberr::PathNotFound);
    if (!QDir().mkdir(clean)) raiseVb(vberr::PathFileAccess);
}

}  // namespace

bool CreateUserDirectory(FormSubs& hub) {
    try {
        makeFilesDir(runFacts().FilesDir);
        return true;
    } catch (const VbError&) {
        // Silently the program's own folder; the stored choice stays.
        runFacts().FilesDir = hub.ProgPath() + QStringLiteral("/user/");
        return CreateFallbackUserDirectory(hub);
    }
}

bool CreateFallbackUserDirectory(FormSubs& hub) {
    int step = 1;
    try {
        if (QFileInfo::exists(runFacts().FilesDir)) return true;
        step = 2;
        makeFilesDir(runFacts().FilesDir);
        return true;
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("The user directory could not be created. You should reinstall this software package. "
                              "Program will now end.\r\nError: ") +
                   e.description() + QStringLiteral(" No. ") + QString::number(e.number()) +
                   QStringLiteral(" Line: ") + QString::number(step),
               vbCritical, QStringLiteral("Error MFDF"));
        EndProgram();
        return false;
    }
}

}  // namespace brindle::QuillonMod
