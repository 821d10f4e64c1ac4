#pragma once
// Review and roll-back of the last posting kept with the statement: the
// stored posting read back and cut to the payees that reached the company
// file, and "Rollback Now", which deletes those checks and deposits in one
// batch, commits it, and only then saves the statement with what is left of
// the posting. No widget here: the roll-back window shows these values.
#include "platform/core/Collection.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace brindle {
struct VbFailure;
}

namespace brindle::ledra {

class QbTransfer;

// The text of the roll-back's failure boxes: the context, CR LF, "Error: ",
// the description, " Error Number: ", the number, " Line: " and the step.
QString RollbackFailureText(const QString& context, const VbFailure& failure, int step);

// Keeps the records of the payees with a reference: every record whose
// payee (ignoring case) is that of a record with a non-empty RefID, or of a
// record sent without an answer (IsUnknownPosting).
void FilterPostedPayees(Collection& records);

// What the roll-back window shows and works on; fixed at opening.
struct QbRollbackPosting {
    Collection Deposits;
    Collection Checks;
    // Deposits less checks, in cents: how much a complete roll-back lowers
    // the bank balance.
    std::int64_t RollbackTotalSum = 0;
    int TotalChecksAndDeposits = 0;
    // Checks and deposits sent without an answer: asked for before the
    // roll-back deletes anything, counted nowhere until then.
    int Unknown = 0;
    QString BankAccountName;
    QString AssignedAccountName;
};

class QbRollback {
public:
    // Reviewing (no "Rollback Now") or rolling back.
    enum Mode { RollbackMode = 0, ReviewMode = 1 };

    explicit QbRollback(QbTransfer& transfer) : m_transfer(transfer) {}

    // The last posting as the window shows it; nullptr after the box that
    // says why there is nothing to show.
    std::unique_ptr<QbRollbackPosting> Open();
    static QString Caption(Mode mode);
    // What the statement holds now of the last posting, read as Open reads
    // it but without a box: empty lists when nothing is left; nullptr when
    // the stored text cannot be read.
    std::unique_ptr<QbRollbackPosting> Current() const;

    // The window's log box: the stored log when it is a roll-back result.
    QString InitialLog() const;

    // "Rollback Now": its result is written into both log boxes and kept
    // with the statement. A click while one runs does nothing.
    void RollbackNow(const QbRollbackPosting& posting);
    QString txtErrorMessage() const { return m_log; }
    bool Busy() const;

private:
    // The posting of a stored text, cut to what QuickBooks holds or may
    // hold; raises when the text cannot be read (step tells where).
    static std::unique_ptr<QbRollbackPosting> ReadPosting(const QString& text, int& step);
    void run(const QbRollbackPosting& opened);
    // The statement's posting: `posting` without the groups QuickBooks no
    // longer holds (deleted now, or gone before), the deletions without an
    // answer marked.
    void forgetDeleted(const QString& posting, const QStringList& removed, const QStringList& deletionUnknown);

    QbTransfer& m_transfer;
    QString m_log;
};

}  // namespace brindle::ledra
