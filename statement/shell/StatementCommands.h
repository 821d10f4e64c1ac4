#pragma once
// The commands the statement library runs itself: printing (with the
// printer kept for the statement, StatementPrinter.h), the receipts and
// disbursements, the Tools entries of the statement forms (Form 1099, the
// two setup commands, the update check, the HUD-1A cash entry), the
// recomputation of the stamp lines, the keys of the paid-outside-closing
// boxes and the copy of a party's address into that party's payee.
//
// The windows these commands open belong to other parts of the statement
// (frmPrintDisplay, frm1099, frmDisbursements, frmCash, frmSetup,
// dlgChooseCurrentFileOrUntitledChanges): each command makes its window by
// name through the host's window registry (host/commands/CommandWindows.h),
// shows it modally and releases it, so every command starts from a newly
// loaded window. A window whose maker is not installed yet fails the
// command with VbError 429 ("ActiveX component can't create object").
//
// Every command reports its own failure; one without a message of its own
// shows "System Error [<routine>]. <description> Error Number: <number>".
// The forms validate the active box first for Print, Select Printer,
// Receipts/Disbursements and the Tools entries loaded at run time.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

class QObject;
class QWidget;

namespace brindle::ledra {

// File > Print: the saved printer, the totals recomputed, the print window.
void PrintStatement();
// Tools > Form 1099: the saved printer and the 1099-S window.
void Print1099();
// Tools > Setup 1099 Info (frmHud1): the 1099 setup dialog.
void ShowSetup1099();
// Receipts/Disbursements for the statement form.
void ShowDisbursements(QWidget* form);
// The Tools menu of a statement form as it opens: Form 1099 only in a
// HUD-1, then the host's own entries.
void ToolsMenuClick(QWidget* form);
// Tools > Check for Update: the host's manual update check.
void CheckForUpdate();
// Tools > Setup Stamps/Taxes: for the current file or for new files.
void SetupStampsTaxes();
// Tools > Setup Settlement Agent: only in a brand-new untitled file.
void SetupSettlementAgent();
// A click on a run-time Tools entry: the HUD-1A cash entry (the index the
// form's load gave it, CashMenuIndex) opens the cash adjustment in a
// HUD-1A and tells a HUD-1 it does not apply; any other index is the
// host's.
void AdjustCash(qint16 index, QWidget* form);
// The stamp lines 1202 to 1205 recomputed from their saved settings,
// without the stamps window (UpdateStamps, StampsWorksheet.h), after a
// change on `form` of an amount stamps are levied on.
void RecalculateStamps(QWidget* form);

// The paid-outside-closing boxes (cmbPoc): Delete empties the box; space
// empties it, B, S and L (either case) choose "Buyer", "Seller" (not in a
// HUD-1A) and "Lender"; no other character is typed.
void PocComboKeyDown(QObject* combo, qint16& KeyCode);
void PocComboKeyPress(QObject* combo, qint16& KeyAscii);

// frmHud1's address boxes 10-12, 15-17 and 21-23 (`ztTextArray`: the
// control array or any element of it): copies the party's three address
// lines into its payee's address; True for those boxes (also when the copy
// failed, after its message), False for any other index. A party without a
// payee is passed over.
bool UpdatePartyPayeeAddress(const QVariant& ztTextArray, qint16 Index);

}  // namespace brindle::ledra
