#pragma once
// The program's side of the hub's transaction-file members (FormSubs:
// MySaveFromCol, MyOpener, the identity members, CreateLockFile,
// CloseLockFile, EndAll). Loading the library installs it on the
// hub layer (TransactionFileServices.h); installTransactionFiles() does the
// same explicitly and may be called any number of times.
#include <QWidget>
#include <functional>

namespace brindle {

void installTransactionFiles();

// The contracts edition records the forms a transaction used among its form
// groups before each save, through the print-selection dialog
// frmSelectPrintPF (its TransactionHistory property and SaveTransaction
// method). The form groups install the dialog's maker here; until then that
// step fails, is reported, and the save goes on.
using TransactionHistoryDialogFactory = std::function<QWidget*()>;
void setTransactionHistoryDialogFactory(TransactionHistoryDialogFactory factory);

}  // namespace brindle
