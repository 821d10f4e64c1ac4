#pragma once
// The hub's transaction-file members (the open file's identity, save and
// open, lock files, the emergency end) are carried out by the command
// layer's transaction files (host/commands), which install their
// implementation here when the library is loaded; the hub's members hand
// every call to it.
#include "platform/core/VbError.h"

#include <QString>

class QWidget;

namespace brindle {

class FormSubs;

class TransactionFileServices {
public:
    virtual ~TransactionFileServices();

    // Identity of the open transaction.
    virtual QString UntitledFileUC() = 0;
    virtual QString OpenFileName(FormSubs& hub) = 0;
    virtual QString DataFileExtension() = 0;
    virtual bool HasProperExtension(const QString& FileExtension, QString& Choices) = 0;
    virtual bool UsingUnitledFile(const FormSubs& hub) = 0;
    virtual void SetFormCaption(FormSubs& hub, QWidget* MyForm) = 0;

    // Writing and reading the transaction file.
    virtual void MySaveFromCol(FormSubs& hub, QWidget* MyForm, bool& Result) = 0;
    // A file whose version record is wrong is read and reported, and sFile
    // comes back as the untitled name: its records were not read as this
    // program's, so the transaction must not be saved under its name. A file
    // that cannot be read sets Cancel and changes nothing; why, in the
    // user's words, goes to whyNotOpened, or, when that is nullptr, into one
    // box naming the file.
    virtual void MyOpener(FormSubs& hub, QString& sFile, bool& Cancel, QString* whyNotOpened) = 0;

    // Lock files. CreateLockFileToSave locks the name Save As is to save
    // under: what keeps the lock from being made there is told as the save
    // failing, naming that file.
    virtual bool CreateLockFile(FormSubs& hub, QString& MyFile) = 0;
    virtual bool CreateLockFileToSave(FormSubs& hub, QString& MyFile) = 0;
    virtual void CloseLockFile(FormSubs& hub) = 0;

    // Ends the program at once.
    virtual void EndAll(FormSubs& hub) = 0;

    // The untitled transaction file of the settings folder, which File > New
    // reads. Implementations without one refuse (VbError 429).
    virtual QString UntitledFilePath() {
        raiseVb(vberr::CantCreateObject, QStringLiteral("The untitled transaction file is not available."));
    }
    // The last step of the orderly exit, once every window is unloaded and
    // the lock is gone: the program ends. Implementations without one refuse
    // (VbError 429), so the exit reports the failure and the program stays.
    virtual void EndProgram(FormSubs& hub) {
        (void)hub;
        raiseVb(vberr::CantCreateObject, QStringLiteral("The end of the program is not available."));
    }
};

// Installs the implementation (not owned); nullptr removes it.
void setTransactionFileServices(TransactionFileServices* services);
// The installed implementation, or nullptr.
TransactionFileServices* transactionFileServices();

}  // namespace brindle
