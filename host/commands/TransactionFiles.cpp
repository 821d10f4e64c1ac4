// The hub's transaction-file members: saving DataCol to the open file,
// reading a file into DataCol, the open file's identity and caption, the
// lock files and the emergency end.
#include "host/commands/TransactionFiles.h"

#include "host/commands/FileIdentity.h"
#include "host/commands/FileLocks.h"
#include "host/commands/ProgramEnd.h"
#include "host/commands/TransactionFile.h"
#include "host/commands/TransactionNames.h"
#include "host/commands/TransactionRead.h"
#include "host/commands/FormRegistry.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/data/RecordKeys.h"
#include "host/hub/TransactionFileServices.h"
#include "host/fields/FieldAccess.h"
#include "host/data/RecordFile.h"
#include "platform/controls/VbControls.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <optional>

namespace brindle {
namespace {

const QString kTryAgain = QStringLiteral(
    "Try again or try a different file. If that does not work then please reinstall this software.");

TransactionHistoryDialogFactory g_historyDialogFactory;

// ---- Saving ------------------------------------------------------------------

void reportHistoryFailure(const VbFailure& f) {
    MsgBox(QStringLiteral("There was a system error [TransactionErrorHandler] saving your file. ") + kTryAgain + kCrLf +
               kCrLf + errorTail(f.description, f.number, 1),
           vbExclamation, QStringLiteral("TransactionErrorHandler"));
}

void reportSaveFailure(const VbFailure& f, int step) {
    MsgBox(QStringLiteral("There was a system error [Save From COL] saving your file. ") + kTryAgain + kCrLf + kCrLf +
               errorTail(f.description, f.number, step),
           vbExclamation, QStringLiteral("Error"));
}

void reportNamelessFile(const QString& path) {
    MsgBox(QStringLiteral("The file was not saved: ") + path +
               QStringLiteral(" has no name before its extension. Please use Save As to give it a name."),
           vbExclamation, QStringLiteral("File naming error"));
}

// ---- A value the file cannot hold ------------------------------------------------

// The loaded window of a form (the one being saved from, or one the hub
// holds), or nullptr.
QWidget* loadedForm(FormSubs& hub, QWidget* savedFrom, const QString& formName) {
    if (savedFrom && vbctl::formName(savedFrom).compare(formName, Qt::CaseInsensitive) == 0) return savedFrom;
    for (const auto& entry : *hub.MyForms()) {
        const FormData* data = entry.item.peek<FormData>();
        if (!data || data->Name.compare(formName, Qt::CaseInsensitive) != 0) continue;
        if (data->Form && !vbctl::isUnloaded(data->Form)) return data->Form;
    }
    return nullptr;
}

// The title the user knows the form by: its Tag (the window's caption and
// the title its records are stored under), else its name in the form list.
QString formCaption(FormSubs& hub, QWidget* form, const QString& formName) {
    if (form && !vbctl::formTag(form).isEmpty()) return vbctl::formTag(form);
    for (const auto& entry : *hub.DataCol()) {
        const DataItem* item = entry.item.peek<DataItem>();
        if (item && item->DataType == QLatin1String("formname") && item->DataValue == formName)
            return item->DataName;
    }
    for (const auto& entry : *hub.AllForms()) {
        const FormData* data = entry.item.peek<FormData>();
        if (data && data->Name == formName && !data->UserFormName.isEmpty()) return data->UserFormName;
    }
    return formName;
}

// The value around the character at fault, on one line.
QString excerptAt(const QString& value, qsizetype at) {
    constexpr qsizetype kAround = 30;
    const qsizetype from = std::max<qsizetype>(0, at - kAround);
    const qsizetype to = std::min<qsizetype>(value.size(), at + kAround);
    QString text = value.mid(from, to - from);
    text.replace(kCrLf, QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString ellipsis(QChar(0x2026));
    return (from > 0 ? ellipsis : QString()) + text + (to < value.size() ? ellipsis : QString());
}

// Nothing was written: the box says which field of which form holds what,
// as the user knows them, and what to do.
void reportUnsaveableValue(FormSubs& hub, QWidget* savedFrom, const UnsaveableValue& v) {
    QWidget* form = loadedForm(hub, savedFrom, v.DataType);
    QWidget* field = nullptr;
    if (form) {
        try {
            field = vbctl::findControl(form, v.DataName, v.DataIndex);
        } catch (...) {
            field = nullptr;
        }
    }
    const QString what = v.endsLine ? QStringLiteral("\"%1\" at the end of a line, where your file cannot store it")
                                          .arg(v.character)
                                    : QStringLiteral("\"%1\", a character your file cannot store").arg(v.character);
    MsgBox(QStringLiteral("Your file was not saved. The field \"%1\" of the form \"%2\" holds %3:")
                   .arg(entry::fieldCaption(field, v.DataName, v.DataIndex), formCaption(hub, form, v.DataType), what) +
               kCrLf + kCrLf + QStringLiteral("    ") + excerptAt(v.DataValue, v.at) + kCrLf + kCrLf +
               QStringLiteral("Change or remove that character in the field, then save again."),
           vbExclamation, QStringLiteral("File Not Saved"));
}

// Records the forms this transaction used among its form groups (contracts
// edition), through the print-selection dialog.
void recordTransactionHistory() {
    if (!g_historyDialogFactory)
        raiseVb(vberr::CantCreateObject, QStringLiteral("The form groups dialog frmSelectPrintPF is not available."));
    QPointer<QWidget> dialog = g_historyDialogFactory();
    if (!dialog)
        raiseVb(vberr::CantCreateObject, QStringLiteral("The form groups dialog frmSelectPrintPF is not available."));
    try {
        letRequired(dialog, u"TransactionHistory", true);
        callRequired(dialog, u"SaveTransaction");
    } catch (...) {
        if (dialog) vbctl::unloadForm(dialog);
        throw;
    }
    if (dialog) vbctl::unloadForm(dialog);
}

// ---- Opening -----------------------------------------------------------------

// The reader's context while a file is read into a fresh collection: the
// "filedata" values are kept aside and reach the hub only when the whole
// file was read.
class OpenReadContext final : public RecordReadContext {
public:
    explicit OpenReadContext(FormSubs& hub) : m_hub(hub) {}

    std::optional<QString> moleFile;
    std::optional<QString> mrtf;
    std::optional<QString> openStartUpForm;

    bool IsExe() const override { return m_hub.IsExe(); }
    void SetOldValToSentinel() override {}
    void SetMyAddendumOleSaved(const QString& value) override { moleFile = value; }
    void SetMyAddendumFile(const QString& value) override { mrtf = value; }
    QString StartUpForm() const override { return m_hub.StartUpForm(); }
    void SetOpenStartUpForm(const QString& formName) override { openStartUpForm = formName; }
    QString ActiveFormName() const override { return m_hub.ActiveFormName(); }
    RecordReaderState& ReaderState() override { return m_hub.ReaderState(); }
    void CreateActiveFormUntitledFile() override { m_hub.CreateActiveFormUntitledFile(); }

private:
    FormSubs& m_hub;
};

// ---- The hub's members -----------------------------------------------------

class TransactionFilesImpl final : public TransactionFileServices {
public:
    QString UntitledFileUC() override { return txfiles::UntitledFileUC(); }

    QString OpenFileName(FormSubs& hub) override {
        try {
            return txfiles::OpenFileName(hub.OpenFile());
        } catch (...) {
            const VbFailure f = currentVbFailure();
            MsgBox(QStringLiteral("Error retrieving Open File Name") + QStringLiteral(": ") + f.description +
                       QStringLiteral(" Error Number:  ") + QString::number(f.number) + QStringLiteral(" line: 1"),
                   vbExclamation, QStringLiteral("Error"));
            return {};
        }
    }

    QString DataFileExtension() override { return txfiles::DataFileExtension(); }

    bool HasProperExtension(const QString& FileExtension, QString& Choices) override {
        return txfiles::HasProperExtension(FileExtension, Choices);
    }

    bool UsingUnitledFile(const FormSubs& hub) override { return txfiles::UsingUntitledFile(hub.OpenFile()); }

    void SetFormCaption(FormSubs& hub, QWidget* MyForm) override {
        if (!MyForm) raiseVb(91);
        QWidget* menuWindow = hub.fMainForm();
        if (auto* child = qobject_cast<QMdiSubWindow*>(MyForm->parentWidget())) {
            // A child window shows no caption of its own; the main window
            // carries the caption of the window with the menus.
            MyForm->setWindowTitle(QString());
            QWidget* mainWindow = child->mdiArea() ? child->mdiArea()->window() : nullptr;
            if (mainWindow && menuWindow && mainWindow != menuWindow)
                mainWindow->setWindowTitle(menuWindow->windowTitle());
        }
        if (menuWindow) menuWindow->setWindowTitle(txfiles::FormCaption(vbctl::formTag(MyForm), hub.OpenFile()));
    }

    void MySaveFromCol(FormSubs& hub, QWidget* MyForm, bool& Result) override {
        Result = false;
        // The form-history step is secondary: a failure is reported and the
        // transaction is written all the same.
        if (Publics::EditionExtensions() != QLatin1String("HUD") && hub.ChangedForms()->Count() >= 1) {
            try {
                recordTransactionHistory();
            } catch (...) {
                reportHistoryFailure(currentVbFailure());
            }
        }

        int step = 2;
        try {
            if (!MyForm) raiseVb(91);
            const bool formChanged = getRequired(MyForm, u"Formchanged").toBool();
            // DeSelectForm reports its own failure; the save must not then
            // write the file as though the form's entries were in it.
            if (!hub.DeSelectForm(MyForm, formChanged, false))
                raiseVb(vberr::InvalidProcedureCall,
                        QStringLiteral("The entries of form %1 could not be stored.").arg(vbctl::formName(MyForm)));

            step = 3;
            const QString path = hub.OpenFile();
            // A bare name (the untitled transaction is only ever saved under a
            // full path) would land in whatever folder is current.
            if (path.isEmpty() || QFileInfo(path).isRelative())
                raiseVb(vberr::PathNotFound, QStringLiteral("Path not found: \"%1\"").arg(path));
            // Whatever command got here, a name with nothing before its
            // extension is never written: the file would be hidden and
            // nameless.
            if (txnames::hasNoBaseName(path)) {
                reportNamelessFile(path);
                return;
            }

            step = 4;
            const txfiles::FileDataValues values{hub.MyAddendumOleSaved(), hub.MyAddendumFile(), hub.ActiveFormName()};
            std::vector<std::shared_ptr<DataItem>> fileData;
            const RecordFileWriter records = txfiles::BuildTransactionFile(*hub.DataCol(), path, values, fileData);

            step = 6;
            txfiles::CommitTransactionFile(records, path);
            txfiles::RefreshFileDataRecords(fileData, path, values);
            // What a program that died while locking this file left beside it.
            txlocks::RemoveStaleLockTemporaries(path);

            step = 7;
            hub.setOldVal(hub.OldValRandomString());
            step = 8;
            hub.setFileChanged(false);
            Result = true;
        } catch (...) {
            const VbFailure failure = currentVbFailure();
            // A value the file cannot hold (one set by code, or brought in
            // from elsewhere: what is typed or pasted is refused at once) is
            // no system error: the user can mend it.
            const std::optional<UnsaveableValue> unsaveable =
                step == 4 || step == 6 ? FirstUnsaveableValue(*hub.DataCol()) : std::nullopt;
            const QString known =
                step == 6 ? txfiles::WhySaveFailed(failure.number, failure.description, hub.OpenFile()) : QString();
            if (unsaveable)
                reportUnsaveableValue(hub, MyForm, *unsaveable);
            else if (!known.isEmpty())
                txfiles::TellNotSaved(hub.OpenFile(), known);
            else
                reportSaveFailure(failure, step);
        }
    }

    void MyOpener(FormSubs& hub, QString& sFile, bool& Cancel, QString* whyNotOpened) override {
        Cancel = false;
        QString why;
        try {
            // Read into a collection of its own: a file that fails to read
            // leaves the transaction on screen, and its data, as they were.
            txfiles::TransactionBytes file = txfiles::ReadTransactionBytes(sFile);
            why = file.whyNot;
            file.bytes = txfiles::InProgramCharacterSet(file.bytes);
            auto fresh = std::make_shared<Collection>();
            OpenReadContext context(hub);
            RecordReadResult read;
            if (why.isEmpty()) read = ParseRecords(file.bytes, *fresh, RecordReadOptions{}, context);
            const auto first = fresh->IsEmpty() ? nullptr : fresh->At(1).as<DataItem>();
            const bool rightVersion = first && first->DataValue == VersionLiteral();
            if (why.isEmpty()) why = txfiles::WhyRecordsCannotBeUsed(file.bytes, read, rightVersion);
            if (!why.isEmpty()) raiseVb(vberr::PathFileAccess, why);

            // The transaction's collection object stays the one every form
            // holds; only its contents change.
            hub.DataCol()->swap(*fresh);
            hub.setMyAddendumOleSaved(context.moleFile.value_or(QString()));
            hub.setMyAddendumFile(context.mrtf.value_or(QString()));
            hub.setOpenStartUpForm(context.openStartUpForm.value_or(QString()));

            // A wrong version is reported; the data read is kept and the
            // transaction starts unchanged, so nothing of the one left behind
            // is stored into it. Its records were not read as this program's
            // (another version, another encoding): a Save under the file's
            // own name would replace the file with what little was
            // understood of it. The transaction is shown without a name, so
            // that a Save asks for one.
            if (!rightVersion) {
                // One box says what the file is and what the user sees of
                // it; the start tells it once its form is up.
                const QString other = txfiles::WhyOtherVersion(file.bytes, first ? first->DataType : QString(),
                                                               first ? first->DataName : QString(),
                                                               first ? first->DataValue : QString());
                if (whyNotOpened)
                    *whyNotOpened = other;
                else
                    txfiles::TellShownUntitled(sFile, other);
                sFile = txfiles::UntitledFileUC();
            }
            hub.setOldVal(hub.OldValRandomString());
            hub.setFileChanged(false);
            if (!txfiles::NamesUntitledFile(sFile)) hub.setPendingRecentFile(sFile);
        } catch (...) {
            Cancel = true;
            if (why.isEmpty()) why = currentVbFailure().description;
            // One box says which file and why; the caller that goes on with
            // another transaction tells it itself.
            if (whyNotOpened)
                *whyNotOpened = why;
            else
                txfiles::TellNotOpened(sFile, why, false);
        }
    }

    bool CreateLockFile(FormSubs& hub, QString& MyFile) override {
        return createLock(hub, MyFile, txlocks::LockFor::Opening);
    }

    bool CreateLockFileToSave(FormSubs& hub, QString& MyFile) override {
        return createLock(hub, MyFile, txlocks::LockFor::Saving);
    }

    void CloseLockFile(FormSubs& hub) override { txlocks::CloseLockFile(hub.OpenFile()); }

    void EndAll(FormSubs& hub) override {
        // The open file stays locked only while this program has it open.
        try {
            txlocks::CloseLockFile(hub.OpenFile());
        } catch (...) {
        }
        // These closings are the program's own: no save question.
        hub.setOkToUnload(true);

        Collection& forms = *hub.MyForms();
        while (!forms.IsEmpty()) {
            const CollItem first = forms.begin()->item;
            const auto data = first.as<FormData>();
            try {
                if (data && data->Form) vbctl::unloadForm(data->Form);
            } catch (...) {
                // A window that fails to unload does not keep the others.
            }
            if (!data) {
                forms.RemoveFirst();
                continue;
            }
            data->Form = nullptr;
            // The window's own unloading may have removed its entry already.
            for (auto it = forms.begin(); it != forms.end(); ++it) {
                if (it->item.as<FormData>() == data) {
                    forms.Erase(it);
                    break;
                }
            }
        }

        try {
            ReleaseLibraryObjects(*hub.DllObjects());
        } catch (...) {
            // Nothing to let go of is no reason to stay.
        }

        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) windows.append(w);
        for (const QPointer<QWidget>& w : windows) {
            try {
                if (w) vbctl::unloadForm(w);
            } catch (...) {
            }
        }

        brindle::EndProgram();
    }

    QString UntitledFilePath() override { return txfiles::UntitledFilePath(); }

    void EndProgram(FormSubs&) override { brindle::EndProgram(); }

private:
    static bool createLock(FormSubs& hub, QString& file, txlocks::LockFor purpose) {
        bool ignore = hub.IgnoreFileLocks();
        const bool answer = txlocks::CreateLockFile(file, hub.OpenFile(), ignore, purpose);
        hub.setIgnoreFileLocks(ignore);
        return answer;
    }
};

TransactionFilesImpl& implementation() {
    static TransactionFilesImpl instance;
    return instance;
}

// Loading the program's library puts its members in place on the hub.
const bool g_transactionFilesInstalled = (installTransactionFiles(), true);

}  // namespace

void installTransactionFiles() { setTransactionFileServices(&implementation()); }

void setTransactionHistoryDialogFactory(TransactionHistoryDialogFactory factory) {
    g_historyDialogFactory = std::move(factory);
}

}  // namespace brindle
