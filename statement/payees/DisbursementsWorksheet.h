#pragma once
// The receipts and disbursements worksheet without its window: the grid of
// every receipt and payment of the open statement, grouped by payee, the
// payee totals, the recap and its balance, the checks and deposits the
// QuickBooks transfer posts, and what the worksheet keeps with the statement.
// The window (frmDisbursements) shows the grid and these texts and hands the
// user's actions to the members below; it fits the column widths itself.
//
// Amounts are Currency throughout: cells hold the host's money texts
// (FormatCurrency) or plain number texts, read back with MoneyToCurrency,
// whatever the user's locale. Posting amounts are whole cents, 64-bit,
// rounded half to even.
//
// Grid columns: 1 line, 2 description, 3 payee, 4 PAY box, 5 receipt,
// 6 payment, 7 payee total, hidden 8 field name ("frmDisbursementsTotals" on
// the totals row), 9 "LENDER SUBTOTAL" on the lender's header row and
// "LENDER WITHHELD" on a boxless row the lender rule leaves out, 10 sort
// key, 11 the field name of a receipt row.
#include "platform/core/Collection.h"
#include "platform/core/Currency.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>

namespace brindle {
class FlexGridModel;
}

namespace brindle::ledra {

class clsDisbursementsWithheld;
class clsTransaction;

// The grid's cell editor as the worksheet's key filter sees it: its text,
// caret (0-based) and selection length.
struct WorksheetEditor {
    QString text;
    int selStart = 0;
    int selLength = 0;
};

// A key typed in the cell editor: digits, Esc and Backspace pass; "." passes
// and a point already in the text goes (unless the whole text is selected),
// so the point moves to where it is typed; any other key is swallowed (0).
// True when the key was refused, which beeps.
bool WorksheetEditorKey(WorksheetEditor& editor, int& keyAscii);

class DisbursementsWorksheet {
public:
    enum Column {
        ColLine = 1,
        ColDescription = 2,
        ColPayee = 3,
        ColPay = 4,
        ColReceipt = 5,
        ColPayment = 6,
        ColPayeeTotal = 7,
        ColFieldName = 8,
        ColLender = 9,
        ColSortKey = 10,
        ColReceiptField = 11,
    };

    DisbursementsWorksheet();
    ~DisbursementsWorksheet();
    DisbursementsWorksheet(const DisbursementsWorksheet&) = delete;
    DisbursementsWorksheet& operator=(const DisbursementsWorksheet&) = delete;

    FlexGridModel& grid() { return *m_grid; }
    const FlexGridModel& grid() const { return *m_grid; }

    // The window's load: the two stored values as they are now, for the
    // restore on close.
    void Open();
    // Builds the grid from the statement and applies the stored marks and
    // boxes; reports its failures in its own boxes.
    void LoadGrid();
    void AddRow(QString payee, const QString& line, const QString& description, Currency amount, bool unchecked,
                const QString& fieldName = {});
    void Outliner();
    void UpdateSubtotalRows();
    // The totals, the recap, the balance and the checks and deposits.
    void BuildTransactions();
    // +1, 0 or -1: the sign of the payee's net over the included rows (the
    // payee's first 41 characters compared exactly).
    int PayeeNetSign(const QString& payee);
    // The payee's address and memo come from the file's payee of
    // `wholePayee`, the name as the row has it (`payee` when empty).
    std::shared_ptr<clsTransaction> NewTransaction(std::int64_t amountInCents, const QString& payee,
                                                   const QString& hudLineNumber, const QString& hudLineDescription,
                                                   bool check, const QString& wholePayee = {}) const;

    bool HasLoanAmountRow();
    // Writes the loan proceeds into the loan amount row and rebuilds.
    void Recalculate();
    // The loan proceeds box validated with its text before the edit.
    void ProceedsValidated(const QString& oldText);
    // Asks, then rebuilds from the statement alone; False when not asked to.
    bool Regenerate();
    // A PAY box was switched by the user.
    void PayEdited();
    // Collapse (true) or expand every payee group.
    void CollapseOutline(bool collapse);

    // Stores the PAY marks (when changed here) and the window's boxes; False
    // when it failed (after its box).
    bool SaveData(bool outsideForm);
    // The stored text of the window's boxes, in the window's order.
    QString ControlsText() const;
    void SaveControls();
    // Stores and saves the transaction file; False when the user did not
    // want to, or nothing was stored, or the file was not written.
    bool SaveQB(bool outsideForm);
    // "Save Changes": SaveData, and True when it worked (the window then
    // closes). A failure puts back the two stored values as they were before
    // the save, or after a Regenerate as RestoreOnClose does, and gives
    // False: the window stays open.
    bool SaveChanges();
    // On every close.
    void RestoreOnClose();
    // The QuickBooks Pro button's checks before the transfer window opens.
    bool QuickBooksCanOpen();

    // ---- Window state ------------------------------------------------------------
    bool GridLoading = false;
    int RowCounter = 0;
    int LastPayeeRow = 0;
    std::unique_ptr<clsDisbursementsWithheld> Withheld;
    bool NetProceedsEntered = false;
    int MissingPayeeCount = 0;
    bool PayChecksChanged = false;
    bool Regenerated = false;
    bool ClosedBySave = false;
    QString OpeningWorksheetText, OpeningWithheldText;
    QString LenderPayee;
    CollectionPtr Checks, Deposits;
    // Payee names whose first 41 characters another payee shares, as the
    // last rebuild found them (QuickBooks keeps 41 characters).
    QStringList LongPayeeTwins;
    // The whole payee name of the rows behind each payee of the last
    // rebuild's checks and deposits (its first 41 characters).
    std::map<QString, QString> WholePayeeNames;

    // ---- What the window shows ---------------------------------------------------
    QString LoanProceeds = QStringLiteral(".00");  // the "Loan Proceeds" box
    bool RecalculateEnabled = true;
    std::array<QString, 3> RecapAmount;  // receipts, payments, difference
    QColor DifferenceColor = Qt::black;
    QString InBalance;
    QColor InBalanceColor = Qt::black;
    // The hidden boxes of the last posting, kept with the statement.
    QString LastQBPostingTime, QbPosting, ErrorMessage, AssignedAccountQB;

private:
    void loadRows();
    void addPocRows();
    void applyLenderRule();
    void applySavedMarks();
    void addTotalsRows();
    void restoreControls();
    void restoreStored(const QString& worksheet, const QString& withheld);
    bool included(int row) const;
    bool isTotalsRow(int row) const;
    bool isLoanProceedsRow(int row) const;
    Currency cellMoney(int row, int col) const;
    void rebuild(int& step);
    void addTransaction(int row, const QString& payee, Currency r, Currency p);

    std::unique_ptr<FlexGridModel> m_grid;
    bool m_rebuilding = false;
    std::map<QString, int> m_signs;  // the payee signs of the rebuild under way
    bool m_postingStoredSinceRegenerate = false;
    QString m_fieldInHand;  // field name and type of the registry record being read
};

}  // namespace brindle::ledra
