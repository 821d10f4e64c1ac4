#pragma once
// The statement library's windows that its commands open by name through
// the host's window registry (host/commands/CommandWindows.h): each request
// makes a new window, which the command releases when it is done.
namespace brindle::ledra {

// Registers the makers of "frmCash" (the HUD-1A cash adjustment),
// "frmPrintDisplay" (the statement's print window), "frm1099" (the
// seller's 1099-S), "frmSetup1099" (the electronic filing's entries),
// "dlgChooseCurrentFileOrUntitledChanges", "frmSetup" (the setup of
// lines 1202 to 1205 and of the settlement agent) and "frmDisbursements"
// (the receipts and disbursements worksheet); registering again replaces
// them.
void RegisterLibraryWindows();

}  // namespace brindle::ledra
