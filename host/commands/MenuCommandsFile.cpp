// The File commands that do not name a transaction file: Print, Select
// Printer, Save As, Exit, and saving the open transaction as the untitled
// file that every new transaction starts from.
#include "platform/ui/Hourglass.h"
#include "host/commands/PdfExport.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/commands/CommandWindows.h"
#include "host/commands/FileIdentity.h"
#include "host/commands/MenuCommandsCommon.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/CommonDialogObject.h"
#include "platform/ui/UiServices.h"

#include <QGuiApplication>
#include <utility>

namespace brindle {

void FormSubs::LoadPrintSelectionForm(QObject*& MyPrinterForm) {
    if (!MyPrinterForm) MyPrinterForm = menucmds::objectProperty(pubActiveForm(), QStringLiteral("PrinterForm"));
    if (!MyPrinterForm) raiseVb(vberr::ObjectNotSet);
    {
        Hourglass hourglass;
        letRequired(MyPrinterForm, u"EditorMode", false);
        callRequired(MyPrinterForm, u"Preprocess");
    }
    // A form library's print window prints without a printer as the
    // program's own do: into its PDF.
    QuillonMod::ContractPagesWithoutPrinter(*this, MyPrinterForm);
    // The window itself shows the normal pointer; its Close unloads it. A
    // window that unloaded itself while preparing (it had nothing to show
    // and has said why) is not shown.
    QObject* window = std::exchange(MyPrinterForm, nullptr);
    if (vbctl::isUnloaded(qobject_cast<QWidget*>(window))) return;
    commandwindows::showModal(window);
}

void FormSubs::ClickMenuFilePrint(QObject* MyForm) {
    Q_UNUSED(MyForm);
    if (menucmds::guardRefuses(*this)) return;
    try {
        QObject* noWindow = nullptr;
        callRequired(this, u"LoadPrintSelectionForm", {byRef(noWindow)});
    } catch (const VbError& e) {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        MsgBox(QStringLiteral("A printing error occurred. Please check to see that your system is properly set up to "
                              "print. If that cannot solve the problem, try reinstalling this software: ") +
                   e.description(),
               vbCritical, QStringLiteral("Error"));
    }
}

void FormSubs::ClickMenuFileSelectPrinter(QObject* MyForm) {
    if (menucmds::guardRefuses(*this)) return;
    try {
        // A picture-fill form prints through the background window's engine;
        // the device it takes is the one stored here, also after a cancel.
        if (vbctl::formName(MyForm).endsWith(QLatin1String("PF"))) {
            QObject* engine = menucmds::objectProperty(commandwindows::backgroundWindow(), QStringLiteral("Prt"));
            if (!engine) raiseVb(vberr::ObjectNotSet);
            callRequired(engine, u"PrintDialog", {0});
            const QString device = getRequired(engine, u"Device").toString();
            brindle::SaveSetting(MyAppTitle(), QStringLiteral("PrintingPreferences"), QStringLiteral("DefaultDevicePF"), device);
        } else {
            brindle::CommonDialogObject* dialog = commonDialog();
            dialog->setFlags(cdl::PDPrintSetup);
            dialog->setCancelError(true);
            dialog->ShowPrinter();
        }
    } catch (...) {
        // A cancel, or a printer that cannot be had: nothing to report.
    }
}

void FormSubs::ClickMenuFileSaveAs(QObject* MyForm) {
    if (menucmds::guardRefuses(*this)) return;
    // Save As reports its own failures.
    callOptional(this, u"MySaveAs", {static_cast<QObject*>(pubActiveForm())});
    menucmds::refocusEndPoint(MyForm);
}

void FormSubs::ClickMenuFileExit(QObject* MyForm) {
    Q_UNUSED(MyForm);
    // The exit sequence validates, asks about unsaved changes and ends the
    // program itself; it comes back without Cancel only when it had nothing
    // to do (a shutdown or a form switch already under way).
    bool cancel = false;
    const bool shuttingDown = ShutdownInProgress();
    const CallResult r = callByName(this, u"Unloader", {byRef(cancel), static_cast<QObject*>(pubActiveForm())});
    if (!r.done()) return;   // never end without the save question
    // A shutdown the sequence began here has ended the program already.
    const bool endedByUnloader = !shuttingDown && ShutdownInProgress();
    if (!cancel && !endedByUnloader) commandwindows::endProgram(*this);
}

void FormSubs::SaveChangesToUntitledFile() {
    int step = 1;
    const QString remembered = OpenFile();
    // The save clears the changed state, which belongs to the open file: a
    // named transaction's edits are not in its own file yet and must still
    // be asked about at New, Open and Exit.
    const bool keepChanged = !txfiles::UsingUntitledFile(remembered);
    const bool wasChanged = FileChanged();
    const CollectionPtr changedForms = ChangedForms();
    const auto putBack = [&] {
        setOpenFile(remembered);
        if (!keepChanged) return;
        setFileChanged(wasChanged);
        setChangedForms(changedForms);
    };
    try {
        step = 2;
        // The untitled file as New reads it: the settings folder's file of
        // that name in any letter case, so an existing one is rewritten.
        const QString untitled = modSettings::SettingsFilePath(QuillonMod::UntitledFileNameLower());
        if (untitled.isEmpty()) raiseVb(vberr::PathNotFound);
        setOpenFile(untitled);
        step = 3;
        bool saved = false;
        const CallResult r = callByName(this, u"ClickMenuFileSave", {static_cast<QObject*>(nullptr), byRef(saved)});
        step = 4;
        putBack();
        if (!r.done()) throw r.error();
        step = 5;
        if (saved)
            MsgBox(QStringLiteral("Your changes to the Untitled file have been saved."), vbInformation,
                   QStringLiteral("Untitled File"));
        else
            MsgBox(QStringLiteral("The program was unable to save your changes to the Untitled file."), vbInformation,
                   QStringLiteral("Error Saving Untitled File"));
    } catch (const VbError& e) {
        putBack();
        MsgBox(QStringLiteral("The program was unable to save changes to the Untitled file. ") + errorTail(e, step),
               vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle
