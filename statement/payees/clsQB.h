#pragma once
// The QuickBooks link: the one object through which the transfer and the
// roll-back reach the company file. It connects each integration control of
// the transfer window on its first use and closes them when released; it
// tells the company file's name, whether an account exists and of which
// kind, an account's balance; it creates the settlement account, adds the
// payors as customers and the payees as vendors, and posts the worksheet's
// checks and deposits (one check or deposit per payee).
//
// A posting runs inside a batch the transfer opens (BeginBatch) and commits
// only after the statement holding the posted references was saved, so a
// crash in between leaves nothing in the company file that the statement
// does not know of. A batch that is rolled back, or whose commit fails,
// takes back the references and account names it wrote into the records.
// A link through the QuickBooks Web Connector cannot batch: each request
// is applied at once and the batch calls do nothing.
#include "platform/core/Currency.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace brindle {
class Collection;
struct VbFailure;
}

namespace brindle::qb {
struct QbLinkInfo;
class Account;
class Check;
class Customer;
class Deposit;
class ObjSearch;
class QbControl;
class QbTxnControl;
class Vendor;
}  // namespace brindle::qb

namespace brindle::ledra {

class clsTransaction;

// The transfer window's progress bar as the posting moves it (a value from
// 0 to Max, in hundredths where the posting's steps fall between).
class QbProgressBar {
public:
    virtual ~QbProgressBar() = default;
    virtual Currency Value() const = 0;
    virtual void setValue(Currency value) = 0;
    virtual Currency Max() const = 0;
    virtual void setMax(Currency max) = 0;
};

// What the link uses of the transfer window: its six integration controls,
// which share one connection to the company file, and its progress bar.
class QbTransferWindow {
public:
    virtual ~QbTransferWindow() = default;
    virtual qb::Check& Check1() = 0;
    virtual qb::Customer& Customer1() = 0;
    virtual qb::Deposit& Deposit1() = 0;
    virtual qb::Account& Account1() = 0;
    virtual qb::ObjSearch& ObjSearch1() = 0;
    virtual qb::Vendor& Vendor1() = 0;
    virtual QbProgressBar& PBar() = 0;
};

class clsQB {
public:
    clsQB() = default;
    // Closes every control this link connected.
    ~clsQB();
    clsQB(const clsQB&) = delete;
    clsQB& operator=(const clsQB&) = delete;

    // Set by the window before any request; not owned. The window (its
    // controls) outlives the link, which closes them when released.
    QbTransferWindow* frmQB() const { return m_window; }
    void setFrmQB(QbTransferWindow* window) { m_window = window; }
    QString BankAccountName() const { return m_bankAccountName; }
    void setBankAccountName(const QString& name) { m_bankAccountName = name; }
    QString AssignedAccountName() const { return m_assignedAccountName; }
    void setAssignedAccountName(const QString& name) { m_assignedAccountName = name; }
    QString ConnectionString() const { return m_connectionString; }
    void setConnectionString(const QString& text) { m_connectionString = text; }

    // The company file open, "" when none; ErrorMessage then tells why (it
    // is left as it came in otherwise).
    QString CompanyFileName(QString& ErrorMessage);
    // True when an account of exactly that name (letter case included)
    // exists. A bank account sets BankAccount, an Other Current Liability
    // account IsOtherCurrentLiabilityAccount; neither flag is ever cleared.
    // Silent on failure.
    bool AccountExists(const QString& MyAccount, bool& BankAccount, bool& IsOtherCurrentLiabilityAccount);
    // The balance in whole cents as text ("-12345"); "" after a box when it
    // could not be read: callers treat "" as unknown, never as 0.
    QString AccountBalance(const QString& MyAccount);
    // A new Other Current Liability account; False without a box when the
    // company file refuses it, False after a box on a failure.
    bool CreateAccount(const QString& MyAccount);
    // Each name once (names differing only in letter case count as one, the
    // first spelling sent); a name in use already is passed over. False
    // after a box when a name is empty or a request fails: the later names
    // are not sent.
    bool AddCustomers(const QStringList& NamesAllowDuplicates);
    bool AddVendors(const QStringList& NamesAllowDuplicates);
    void CloseQBConnections();

    // The posting: customers, vendors, then one deposit per payor and one
    // check per payee. Failures are shown and written into ErrorMessage and
    // the records (RefID, Status, Error); nothing is raised.
    void AddChecksAndDeposits(Collection& Deposits, Collection& Checks, QString& ErrorMessage);
    // One check (Checks true) or deposit per distinct payee (compared
    // exactly), in order of the payee's first record.
    void AddTransactions(Collection& Transactions, bool Checks, QString& ErrorMessage);
    // The number of payee groups the posting makes of MyCol (payees compared
    // exactly); adds every record's Amount (whole cents) to Balance. 0 after
    // a box on a failure, Balance holding the sum reached.
    int GetTotals(const Collection& MyCol, std::int64_t& Balance);

    // What a roll-back did, by reference.
    struct RollbackOutcome {
        QStringList Deleted;  // deletions QuickBooks confirmed
        // Not in QuickBooks any more: asked for on its own, QuickBooks did
        // not find it, or it answered a deletion with "not found".
        QStringList Gone;
        // A deletion sent without an answer: whether QuickBooks made it is
        // not known.
        QStringList Unknown;
        // Left in QuickBooks on purpose or by its refusal, each reference
        // with why: QuickBooks holds it changed since the posting (another
        // payee, bank or amount, so it may no longer be the posting's), or
        // it refused the deletion (its own message and status).
        QList<std::pair<QString, QString>> Kept;
        // Why the roll-back stopped short (no box was shown); "" when it went
        // through. LinkFailed: the link to QuickBooks failed or the wait for
        // it was cancelled, so nothing more is asked in this action.
        QString Failure;
        bool LinkFailed = false;
        // The deletion out just now, its answer not yet in ("" otherwise):
        // whether QuickBooks made it is not known until the answer comes.
        QString Awaiting;
    };

    // Deletes the deposits, then the checks, whose reference a record of
    // that kind holds (asked for by those references only), when the
    // loaded transaction's bank is the link's bank account and its
    // payee (ignoring case) and total equal that record's group (the records
    // of the kind with exactly its payee): a reference alone may name a
    // transaction of another company file. Returns how many deletions the
    // company file confirmed. Shows no box: a failure ends the roll-back
    // with what it did so far in Outcome (an open batch that can be undone
    // is rolled back, and then nothing counts as deleted). When the company
    // file applies each request at once, the persist call (setPersist) runs
    // before each deletion goes out (Outcome.Awaiting naming it) and after
    // each answer, so that the statement on disk drops a confirmed deletion
    // before the next request; False stops the roll-back there.
    int Rollback(const Collection& MyChecks, const Collection& MyDeposits, RollbackOutcome& Outcome);

    // Asks the company file which checks and deposits of a stored posting it
    // still holds, by the references the posting kept (of each kind, nothing
    // else asked); Gone gets the references it no longer holds. False,
    // ErrorText saying why (no box), when the company file could not be
    // asked or refused the question.
    bool PostingStillHeld(const Collection& Records, int& Checks, int& Deposits, QStringList& Gone,
                          QString& ErrorText);

    // Asks the company file for every check and deposit of Records marked
    // unknown (sent without an answer), by what identifies it: its kind, its
    // bank account, its date, its payee, its group's total and the tag its
    // request carried. Found: the record takes its reference (posted); not
    // found: the mark goes (not posted). False, ErrorText saying why (no
    // box), when the company file could not be asked: the records not yet
    // asked for stay unknown. Found and NotFound count the groups.
    bool ResolveUnknowns(const Collection& Records, int& Found, int& NotFound, QString& ErrorText);

    // Called, when the company file applies each request at once, before
    // each check or deposit goes out (its record marked unknown) and after
    // its answer, so that the statement on disk always knows what may be in
    // QuickBooks; a roll-back's deletions likewise. False stops the posting
    // or roll-back: nothing more is sent.
    void setPersist(std::function<bool()> persist) { m_persist = std::move(persist); }
    // A check or deposit of the posting went out and its answer is not yet
    // in: the program waits for QuickBooks.
    bool AwaitingAnswer() const { return m_awaiting; }
    // The posting stopped short: a request went out and got no answer (the
    // exchange takes nothing more), or the statement could not record the
    // next one. Nothing more was sent.
    bool PostingStopped() const { return m_stopped; }

    // The batch a posting or roll-back runs in. BeginBatch raises when the
    // company file cannot open one. CommitBatch gives False with its text in
    // ErrorText when the batch could not be applied; nothing of it is then
    // in the company file. A failed commit and RollbackBatch both empty the
    // RefID and account names written since BeginBatch, so no record names a
    // check or deposit the company file lacks.
    void BeginBatch();
    bool CommitBatch(QString& ErrorText);
    void RollbackBatch();
    bool InBatch() const { return m_inBatch; }
    // False when the company file applies each request at once (the Web
    // Connector link): a batch then neither holds back nor undoes anything.
    bool BatchUndoable() const { return m_batchUndoable; }

    // The number of the failure CompanyFileName last told of (0 for none):
    // qb::qberr::QuickBooksTooOld says the company's QuickBooks is too old.
    int ConnectionErrorNumber() const { return m_connectionError; }

    // The user cancelled a wait for the QuickBooks Web Connector during the
    // present (or last) exchange: what failed since is the Cancel's doing,
    // told without error numbers.
    bool WaitCancelled() const;

    // A link through the QuickBooks Web Connector ends its exchange: before
    // a box, so that no Web Connector waits on it. Never raises.
    void EndExchange();
    // The end of one user action (a posting, a roll-back): its exchange
    // ends, and the wait of the next action counts from its own start.
    // Never raises.
    void EndAction();
    // The link the window's controls go through (local file when there is
    // no window yet).
    qb::QbLinkInfo LinkInfo() const;

private:
    enum Kind { kCheck, kCustomer, kDeposit, kAccount, kObjSearch, kVendor, kKinds };
    qb::QbControl* controlOf(Kind kind) const;
    void connect(Kind kind);
    void disconnect(Kind kind);
    qb::Check& CheckControl();
    qb::Customer& CustomerControl();
    qb::Deposit& DepositControl();
    // nullptr only without a window; ErrorText tells what failed.
    qb::Account* AccountControl(QString& ErrorText);
    // The same, its error text passed over; raises without a window.
    qb::Account& accountControl();
    qb::Vendor& VendorControl();
    qb::ObjSearch& ObjSearchControl();
    // The search control reset for checks or deposits of every paid state,
    // and (loadInto) the control a result of that kind loads into.
    qb::ObjSearch& txnSearch(bool checks, qb::QbTxnControl*& loadInto);
    // Which of the references (of checks or of deposits) QuickBooks holds,
    // with its answer for each (an aggregate), and which it no longer holds.
    // A list QuickBooks does not answer whole is asked again a reference at
    // a time: one that answers "not found" on its own is gone. Raises when a
    // question gets no answer or QuickBooks refuses it otherwise.
    struct HeldAnswer {
        QStringList Held;
        QStringList Aggregates;  // of Held, in its order
        QStringList Gone;
    };
    HeldAnswer askByReference(bool checks, const QStringList& refs);
    QbTransferWindow& window() const;
    // context, description, " Number: ", number, " Line: ", step; after the
    // user's Cancel the description alone.
    QString failureText(const QString& context, const VbFailure& f, int step) const;
    bool addNames(const QStringList& names, bool vendors);
    void advanceBar(Currency step);
    void forgetBatchReferences();

    QbTransferWindow* m_window = nullptr;
    QString m_bankAccountName;
    QString m_assignedAccountName;
    QString m_connectionString;
    bool m_connected[kKinds] = {};
    bool m_inBatch = false;
    bool m_stopped = false;
    bool m_awaiting = false;
    int m_connectionError = 0;
    std::function<bool()> m_persist;
    // False when the company file applies each request at once.
    bool m_batchUndoable = false;
    // The records given a reference inside the open batch.
    std::vector<std::weak_ptr<QObject>> m_batchRecords;
};

}  // namespace brindle::ledra
