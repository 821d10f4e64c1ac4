// The hub's transaction-file members: each hands the call to the command
// layer the program installed (TransactionFileServices.h).
#include "host/hub/FormSubs.h"
#include "host/hub/TransactionFileServices.h"
#include "platform/core/VbError.h"

namespace brindle {
namespace {

TransactionFileServices* g_transactionFileServices = nullptr;

// Every forwarding member below goes through here, so a call made before an implementation is
// installed, or after nullptr has removed it, ends in VbError 429 instead of a null dereference.
TransactionFileServices& services() {
    if (!g_transactionFileServices)
        raiseVb(vberr::CantCreateObject, QStringLiteral("The transaction file commands of the program are not loaded."));
    return *g_transactionFileServices;
}

}  // namespace

TransactionFileServices::~TransactionFileServices() = default;

void setTransactionFileServices(TransactionFileServices* services) { g_transactionFileServices = services; }
// Returns the pointer as it stands, without the error that services() raises, so a caller can test
// for nullptr first.
TransactionFileServices* transactionFileServices() { return g_transactionFileServices; }

QString FormSubs::UntitledFileUC() const { return services().UntitledFileUC(); }
QString FormSubs::OpenFileName() { return services().OpenFileName(*this); }
QString FormSubs::DataFileExtension() const { return services().DataFileExtension(); }

bool FormSubs::HasProperExtension(const QString& FileExtension, QString& Choices) {
    return services().HasProperExtension(FileExtension, Choices);
}

bool FormSubs::UsingUnitledFile() const { return services().UsingUnitledFile(*this); }
void FormSubs::SetFormCaption(QWidget* MyForm) { services().SetFormCaption(*this, MyForm); }
void FormSubs::MySaveFromCol(QWidget* MyForm, bool& Result) { services().MySaveFromCol(*this, MyForm, Result); }
// The nullptr asks the implementation to tell the user itself, in a box, why a file could not be
// read.
void FormSubs::MyOpener(QString& sFile, bool& Cancel) { services().MyOpener(*this, sFile, Cancel, nullptr); }
// Passing the address of whyNotOpened hands the reason for a failure to the caller instead, who
// then has to show it.
void FormSubs::MyOpener(QString& sFile, bool& Cancel, QString& whyNotOpened) {
    services().MyOpener(*this, sFile, Cancel, &whyNotOpened);
}
bool FormSubs::CreateLockFile(QString& MyFile) { return services().CreateLockFile(*this, MyFile); }
void FormSubs::CloseLockFile() { services().CloseLockFile(*this); }
void FormSubs::EndAll() { services().EndAll(*this); }

}  // namespace brindle
