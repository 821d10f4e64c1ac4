// File > New, Open, the recent files and Save: the save question that comes
// before leaving the open transaction, the actions after it and the Open
// dialog.
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/commands/FileCommandsSupport.h"
#include "host/commands/FormRegistry.h"
#include "host/commands/FileIdentity.h"
#include "host/commands/TransactionRead.h"
#include "platform/core/FileUtil.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/ui/CommonDialogObject.h"
#include "platform/ui/UiServices.h"

#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace brindle {

using namespace filecmd;

namespace {

constexpr int kCancelSelected = vberr::CancelSelected;
// Hide the read-only box, the file must exist, no read-only answer.
constexpr int kOpenFlags = 36868;

const QString kNewFile = QStringLiteral("MYNEWFILE");
const QString kOpenAction = QStringLiteral("GETFILETOOPEN");
const QString kExitAction = QStringLiteral("EXITTER");

// The form-group record every new or copied transaction starts without.
void clearFormGroup(FormSubs& hub) {
    hub.ChangeColEntry(QStringLiteral("frmSelectFormPF"), QStringLiteral("SelectFormPF"),
                       QStringLiteral("FileGroupXML"), QString(), QStringLiteral(" "), true);
}

// The steps New and Open share once the new transaction is in DataCol.
void freshTransaction(FormSubs& hub, QWidget* form) {
    hub.setDoNotInitializeFormApp(false);
    hub.ClearPreProcessedForms();
    // The main window alone (no form shown yet) has no form to name; the
    // form switch that follows captions the form it shows.
    if (form) hub.SetFormCaption(form);
    hub.ClearColExceptStartupForm(hub.StartUpForm());
}

// Gives the focus back to the strike-out editor of a picture-fill form.
void refocusStrikeOutEditor(QObject* form) {
    try {
        if (!form) return;
        const CallResult xos = getByName(form, u"XOs");
        QObject* editor = xos.done() ? objectOf(xos.value) : nullptr;
        if (!editor) return;
        const CallResult point = getByName(editor, u"ActiveEndPoint");
        QObject* target = point.done() ? objectOf(point.value) : nullptr;
        if (auto* w = qobject_cast<QWidget*>(target))
            w->setFocus();
        else if (target)
            callOptional(target, u"SetFocus");
    } catch (...) {
    }
}

QString commandFailureText(const QString& tag, const VbFailure& f) {
    return QStringLiteral("An error occurred [") + tag +
           QStringLiteral("]; try again. If that does not help, then reinstall this software. Error: ") +
           f.description + QStringLiteral(" No. ") + QString::number(f.number);
}

}  // namespace

void FormSubs::ClickMenuFile(QObject* MyForm) {
    try {
        if (!MyForm) raiseVb(91);
        // Offered after any edit: on the untitled transaction Save asks for
        // a name, so what was typed can be kept from any window's menu.
        const bool enable = FileChanged();
        if (MenuModel* menus = MenuModel::of(MyForm)) {
            MenuEntry* save = menus->entry(QStringLiteral("mnuFileSave"));
            if (!save) raiseVb(vberr::NoSuchMember, QStringLiteral("The window has no menu item mnuFileSave."));
            save->setEnabled(enable);
        } else {
            QObject* save = objectOf(getRequired(MyForm, u"mnuFileSave"));
            if (!save) raiseVb(91);
            letRequired(save, u"Enabled", enable);
        }
    } catch (...) {
        MsgBox(commandFailureText(QStringLiteral("ClickMenuFile"), currentVbFailure()), vbExclamation,
               QStringLiteral("Error"));
    }
}

void FormSubs::ClickMenuFileNew(QObject* /*MyForm*/) {
    QWidget* active = pubActiveForm();
    if (MyCancel(OldVal(), active)) return;
    QString action = QStringLiteral("MyNewFile");
    SaveDiscardOpen(active, action, QString());
}

void FormSubs::ClickMenuFileOpen(QObject* /*MyForm*/) {
    QWidget* active = pubActiveForm();
    if (MyCancel(OldVal(), active)) return;
    QString action = QStringLiteral("GetFileToOpen");
    SaveDiscardOpen(active, action, QString());
}

void FormSubs::ClickMenuMRU(QString& FileToOpen) {
    QWidget* active = pubActiveForm();
    if (MyCancel(OldVal(), active)) return;
    QString action = QStringLiteral("GetFileToOpen");
    SaveDiscardOpen(active, action, FileToOpen);
}

void FormSubs::ClickMenuFileSave(QObject* MyForm) {
    bool result = false;
    ClickMenuFileSave(MyForm, result);
}

void FormSubs::ClickMenuFileSave(QObject* /*MyForm*/, bool& Result) {
    Result = false;
    QWidget* active = pubActiveForm();
    if (MyCancel(OldVal(), active)) return;
    // The untitled transaction has no file of its own to be written over.
    if (OpenFile().toUpper() == UntitledFileUC()) {
        MySaveAs(active);
        Result = OpenFile().toUpper() != UntitledFileUC() && !FileChanged();
        return;
    }
    Hourglass hourglass;
    MySaveFromCol(active, Result);
}

void FormSubs::SaveDiscardOpen(QObject* MyForm, QString& FunctionToDo, const QString& FileToOpen) {
    try {
        bool justBeenSaved = false;
        if (!FileChanged()) {
            AfterSaveorDiscard(MyForm, FunctionToDo, justBeenSaved, FileToOpen);
            return;
        }
        const int answer = MsgBox(QStringLiteral("Save changes to ") + OpenFile() + QStringLiteral("?"),
                                  vbYesNoCancel | vbQuestion, QStringLiteral("File Changed Warning"));
        m_fileActionAnswer = answer == vbYes ? kSave : answer == vbNo ? kDiscard : kCancel;

        if (m_fileActionAnswer == kSave) {
            QWidget* active = pubActiveForm();
            if (OpenFile().toUpper() == UntitledFileUC()) {
                // Answers "CANCEL" unless the transaction was saved.
                MySaveAs(active);
            } else {
                bool saved = false;
                MySaveFromCol(active, saved);
                justBeenSaved = saved;
                // The changes were not saved: leaving the transaction now
                // would lose them. The save has told the user why.
                if (!saved) m_fileActionAnswer = kCancel;
            }
        }

        if (m_fileActionAnswer.toUpper() != kCancel) {
            AfterSaveorDiscard(MyForm, FunctionToDo, justBeenSaved, FileToOpen);
            return;
        }
        refocusStrikeOutEditor(MyForm);
    } catch (...) {
        MsgBox(commandFailureText(QStringLiteral("SDO"), currentVbFailure()), vbExclamation, QStringLiteral("Error"));
    }
}

void FormSubs::AfterSaveorDiscard(QObject* MyForm, QString& FunctionToDo, bool JustBeenSaved,
                                  const QString& FileToOpen) {
    const QString action = FunctionToDo.toUpper();
    QWidget* form = qobject_cast<QWidget*>(MyForm);

    if (action == kNewFile) {
        QString path = services().UntitledFilePath();
        if (!files::isFile(path)) path = txfiles::UntitledFileToRead(ProgDir());
        CloseLockFile();
        bool cancel = false;
        MyOpener(path, cancel);
        if (cancel) {
            MsgBox(QStringLiteral("There was an error opening the Untitled file. Please reinstall this software. "
                                  "This program will now end.") +
                       kCrLf + errorTailNoLine(QString(), 0),
                   vbCritical, QStringLiteral("Error"));
            EndAll();
            return;
        }
        setOpenFile(UntitledFileUC());
        freshTransaction(*this, form);
        clearFormGroup(*this);
        // The start-up form of this run, whatever form the untitled file names.
        QWidget* old = form;
        SelectForm(old, StartUpForm());
        return;
    }

    if (action == kOpenAction) {
        const QString file = FileToOpen.isEmpty() ? GetFileNameToOpen() : FileToOpen;
        if (file.isEmpty()) return;
        // What can be told without reading the file (missing, a device, far
        // too large) is told before it is locked or read.
        if (const QString why = txfiles::WhyFileCannotBeRead(file); !why.isEmpty()) {
            txfiles::TellNotOpened(file, why, false);
            return;
        }
        QString lockName = file;
        if (!CreateLockFile(lockName)) return;
        bool cancel = false;
        QString readName = file;
        // Tells in one box why a file could not be read.
        MyOpener(readName, cancel);
        if (cancel) {
            // The transaction that stays open keeps its own lock; the lock
            // just taken for the file that could not be read goes.
            if (file != OpenFile()) closeLockOf(*this, file);
            return;
        }
        if (OpenFile() != file) CloseLockFile();
        // A file whose records were not read as this program's is shown
        // under the untitled name (the reader says so): it is not held open,
        // and a Save asks for a name rather than writing over it.
        if (readName != file) closeLockOf(*this, file);
        setOpenFile(readName);
        freshTransaction(*this, form);
        QString startForm = OpenStartUpForm();
        // A transaction saved on a form this installation lacks opens on the
        // first statement page, keeping all its records.
        if (Publics::EditionExtensions() == QLatin1String("HUD") && startForm != StartUpForm() &&
            !FormIfAvailable(*this, startForm))
            startForm = StartUpForm();
        QWidget* old = form;
        SelectForm(old, startForm);
        return;
    }

    if (action == kExitAction) {
        if (JustBeenSaved)
            MsgBox(QStringLiteral("Your changes to ") + kCrLf + OpenFile() + kCrLf +
                       QStringLiteral("have been saved. Program will now exit."),
                   vbInformation, QStringLiteral("Changes Saved"));
        FunctionToDo = QStringLiteral("OkToExit");
    }
}

QString FormSubs::GetFileNameToOpen() {
    brindle::CommonDialogObject* dialog = commonDialog();
    for (;;) {
        try {
            dialog->setFlags(kOpenFlags);
            dialog->setInitDir(SettlementEdition && !NetworkUserDir().isEmpty() ? FilesDirFunction()
                                                                                : FileDialogFolder());
            dialog->setFileName(QString());
            dialog->setDialogTitle(QStringLiteral("Open"));
            dialog->setCancelError(true);
            if (SettlementEdition) {
                const QString ext = DataFileExtension();
                dialog->setFilter(QStringLiteral("Data Files (*.") + ext + QStringLiteral(")|*.") + ext);
            } else {
                const QString ext = Publics::ContractsExtension();
                dialog->setFilter(QStringLiteral("Data Files (*.") + ext + QStringLiteral(";*.dat)|*.") + ext +
                                  QStringLiteral(";*.dat"));
            }
            dialog->ShowOpen();

            const QString name = dialog->FileName();
            if (name.isEmpty()) return QString();
            QString choices;
            if (!HasProperExtension(Publics::FileExtension(name), choices)) {
                MsgBox(QStringLiteral("File name must end with extension ") + choices + QStringLiteral(".") + kCrLf +
                           kCrLf + QStringLiteral("The file was not opened, please retry or cancel."),
                       vbExclamation, QStringLiteral("File naming error"));
                continue;
            }
            if (Publics::FileNameFromPath(name).toUpper() == UntitledFileUC()) {
                MsgBox(QStringLiteral("Unitled is not a valid user file name, please retry or cancel."), vbOKOnly);
                continue;
            }
            return name;
        } catch (...) {
            const VbFailure f = currentVbFailure();
            if (f.number == kCancelSelected) {
                m_fileActionAnswer = kCancel;
                return QString();
            }
            MsgBox(vb::Str(f.number) + QStringLiteral("unknown error saving as "), vbOKOnly);
            return QString();
        }
    }
}

void FormSubs::EXITTER() { services().EndProgram(*this); }

void FormSubs::UnloadFrmMain() {
    if (mainWindowLoaded()) vbctl::unloadForm(frmMainForm());
}

}  // namespace brindle
