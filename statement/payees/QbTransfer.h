#pragma once
// The transfer of the worksheet's checks and deposits to the company file:
// the state of the transfer window (its two account names, its log, the
// link) and the procedure its "Post Checks and Deposits to QuickBooks" button
// runs. No widget here: the window shows these values and forwards clicks,
// so the whole transfer runs in tests on a temporary company file.
//
// The posting runs in the link's batch, opened right before the posting and
// committed only after the statement holding its references was saved: a
// crash in between leaves the company file without the posting, never
// with checks the statement does not know of (a later posting would
// duplicate them). Through the QuickBooks Web Connector, QuickBooks applies
// each request at once: the statement then keeps whatever was posted (saved,
// or in its data when the save fails) so that Rollback can remove it. The
// link's exchange ends with each click.
#include "platform/core/Currency.h"
#include "statement/payees/clsQB.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace brindle {
class Collection;
}

namespace brindle::ledra {

// What the transfer and the roll-back use of the receipts and disbursements
// worksheet: its two collections of posting records, its balance, its saves
// and the four values it keeps with the statement.
class QbWorksheet {
public:
    virtual ~QbWorksheet() = default;
    virtual Collection& Checks() = 0;
    virtual Collection& Deposits() = 0;
    // Receipts less disbursements, as the worksheet shows it.
    virtual Currency Balance() const = 0;
    // Stores the worksheet into the statement and saves the statement file;
    // OutsideForm false first asks "Save File Required". False when refused
    // or failed.
    virtual bool SaveQB(bool OutsideForm) = 0;
    // Stores the worksheet into the statement's data (no file save).
    virtual bool SaveData(bool OutsideForm) = 0;
    // Saves the statement file as File > Save does.
    virtual bool SaveStatementFile() = 0;
    virtual QString ztQbPosting() const = 0;
    virtual void setZtQbPosting(const QString& text) = 0;
    virtual QString ztLastQBPostingTime() const = 0;
    virtual void setZtLastQBPostingTime(const QString& text) = 0;
    virtual QString txtAssignedAccountQB() const = 0;
    virtual void setTxtAssignedAccountQB(const QString& text) = 0;
    virtual QString txtErrorMessage() const = 0;
    virtual void setTxtErrorMessage(const QString& text) = 0;
    // The payee's name as the statement has it, of which a posting record
    // holds what QuickBooks keeps.
    virtual QString WholePayeeName(const QString& payee) const { return payee; }
};

// The file name of a path: after its last "\" or "/"; with WithoutExtension,
// cut before its first "." ("smith.jones.hud" gives "smith").
QString FileNameOfPath(const QString& path, bool WithoutExtension);

class QbTransfer {
public:
    // The window's controls and bar (window) outlive this object.
    QbTransfer(QbWorksheet& worksheet, QbTransferWindow& window, QString appTitle);
    QbTransfer(const QbTransfer&) = delete;
    QbTransfer& operator=(const QbTransfer&) = delete;

    // The window's opening: the settlement account stored with the statement
    // or the file's own name, the bank account of the user's settings, the
    // statement's log.
    void Load(const QString& openFileName);

    // The transfer; a click while one runs does nothing.
    void Post();

    bool Busy() const { return m_busy; }
    // The last Post reached the posting itself: its result box was shown.
    bool PostingRan() const { return m_postingRan; }
    clsQB& QB() { return m_qb; }
    QbWorksheet& worksheet() { return m_worksheet; }
    QbTransferWindow& window() { return m_window; }

    // The window's boxes. The log travels with the statement: each change,
    // clearing included, is copied into the worksheet.
    QString txtBankAccount() const { return m_bankAccount; }
    void setTxtBankAccount(const QString& text);
    QString txtAssignedAccount() const { return m_assignedAccount; }
    void setTxtAssignedAccount(const QString& text);
    QString txtErrorMessage() const { return m_log; }
    void setTxtErrorMessage(const QString& text);
    // Called after the code changed a box (the window shows the new texts).
    void setBoxesChanged(std::function<void()> changed) { m_boxesChanged = std::move(changed); }
    // Called whenever the busy state changes (the window shows the pointer).
    void setBusyChanged(std::function<void(bool)> changed) { m_busyChanged = std::move(changed); }
    void setBusy(bool busy);

    // The statement was saved from this window (by a roll-back): a posting
    // from it asks no more to save first.
    void setSavedForTransfer() { m_savedForTransfer = true; }

    int TotalNumberOfChecks() const { return m_totalChecks; }
    int TotalNumberOfDeposits() const { return m_totalDeposits; }

    // The clock the posting time is taken from (the system's when empty).
    static void setClock(std::function<QDateTime()> clock);

private:
    void runTransfer();
    // The statement keeps the posting it had before this click.
    void putBackPosting(const QString& posting, const QString& time);
    void boxesChanged();

    QbWorksheet& m_worksheet;
    QbTransferWindow& m_window;
    QString m_appTitle;
    clsQB m_qb;
    QString m_bankAccount;
    QString m_assignedAccount;
    QString m_log;
    bool m_savedForTransfer = false;
    bool m_busy = false;
    bool m_postingRan = false;
    int m_totalChecks = 0;
    int m_totalDeposits = 0;
    std::function<void()> m_boxesChanged;
    std::function<void(bool)> m_busyChanged;
};

}  // namespace brindle::ledra
