#include "statement/payees/QbRollback.h"

#include "host/data/Formats.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"
#include "platform/quickbooks/QbRequestProcessor.h"
#include "platform/quickbooks/QbXml.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/Module1.h"
#include "statement/payees/QbTransfer.h"
#include "statement/payees/clsQB.h"
#include "statement/payees/clsTransaction.h"

#include <QSet>
#include <QStringBuilder>

#include <optional>

namespace brindle::ledra {

namespace {

const QString kQbRollbackNothing =
    QStringLiteral("There are no transactions stored in your HUD file that can be removed from QuickBooks.");

clsTransaction* qbRollbackRecord(const Collection& records, int i) {
    return qobject_cast<clsTransaction*>(records.At(i).qobject().get());
}

QString qbRollbackTwoLines() { return kCrLf % kCrLf; }

// " 4 out of  5 checks and deposits were successfully deleted from QuickBooks."
QString qbRollbackCountText(int deleted, int total) {
    return QStringLiteral(" ") % QString::number(deleted) % QStringLiteral(" out of  ") % QString::number(total) %
           QStringLiteral(" checks and deposits were successfully deleted from QuickBooks.");
}

// The paragraph on what QuickBooks no longer held; "" for none.
QString qbRollbackGoneText(int gone) {
    if (gone <= 0) return {};
    return qbRollbackTwoLines() % QString::number(gone) %
           (gone == 1 ? QStringLiteral(" check or deposit was") : QStringLiteral(" checks and deposits were")) %
           QStringLiteral(" already gone from QuickBooks; the statement no longer keeps ") %
           (gone == 1 ? QStringLiteral("its reference.") : QStringLiteral("their references."));
}

// A balance as the link tells it; empty when it could not be read.
std::optional<std::int64_t> qbRollbackCents(const QString& balance) {
    const QString text = balance.trimmed();
    if (text.isEmpty()) return std::nullopt;
    return qb::parseCents(text);
}

// What the groups of these references come to on the bank, in cents: their
// deposits less their checks.
std::int64_t groupsCents(const QbRollbackPosting& posting, const QStringList& refs) {
    std::int64_t sum = 0;
    for (const bool checks : {false, true}) {
        const Collection& records = checks ? posting.Checks : posting.Deposits;
        QSet<QString> groups;
        for (int i = 1; i <= records.Count(); ++i) {
            const clsTransaction* r = qbRollbackRecord(records, i);
            if (r && !r->RefID().isEmpty() && refs.contains(r->RefID())) groups.insert(r->Payee());
        }
        for (int i = 1; i <= records.Count(); ++i) {
            const clsTransaction* r = qbRollbackRecord(records, i);
            if (!r || !groups.contains(r->Payee())) continue;
            const auto cents = qb::parseCents(QStringView(r->Amount()).trimmed());
            if (!cents) raiseVb(vberr::TypeMismatch);
            if (__builtin_add_overflow(sum, checks ? -*cents : *cents, &sum)) raiseVb(vberr::Overflow);
        }
    }
    return sum;
}

// The check or deposit a reference names, as the statement shows it: "Check
// to Acme Title for 400.00, Ref# 12-3456" (its group's total).
QString keptGroupText(const QbRollbackPosting& posting, const QString& ref) {
    for (const bool checks : {true, false}) {
        const Collection& records = checks ? posting.Checks : posting.Deposits;
        for (int i = 1; i <= records.Count(); ++i) {
            const clsTransaction* r = qbRollbackRecord(records, i);
            if (!r || r->RefID() != ref) continue;
            const std::int64_t cents = groupsCents(posting, {ref});
            return (checks ? QStringLiteral("Check to ") : QStringLiteral("Deposit from ")) % r->Payee() %
                   QStringLiteral(" for ") % formats::AmountText(Currency::fromCents(checks ? -cents : cents)) %
                   QStringLiteral(", Ref# ") % ref;
        }
    }
    return QStringLiteral("Ref# ") % ref;
}

}  // namespace

QString RollbackFailureText(const QString& context, const VbFailure& f, int step) {
    return context % kCrLf % QStringLiteral("Error: ") % f.description % QStringLiteral(" Error Number: ") %
           QString::number(f.number) % QStringLiteral(" Line: ") % QString::number(step);
}

void FilterPostedPayees(Collection& records) {
    QSet<QString> posted;
    for (int i = 1; i <= records.Count(); ++i) {
        const clsTransaction* r = qbRollbackRecord(records, i);
        // A group sent without an answer may be in QuickBooks: it stays too.
        if (r && (!r->RefID().isEmpty() || IsUnknownPosting(*r))) posted.insert(r->Payee().toCaseFolded());
    }
    Collection kept;
    for (int i = 1; i <= records.Count(); ++i) {
        const clsTransaction* r = qbRollbackRecord(records, i);
        if (r && posted.contains(r->Payee().toCaseFolded())) kept.Add(records.At(i));
    }
    records = std::move(kept);
}

QString QbRollback::Caption(Mode mode) {
    return mode == ReviewMode ? QStringLiteral("Summary of Last Posting to QuickBooks")
                              : QStringLiteral("Rollback Last Posting to QuickBooks");
}

std::unique_ptr<QbRollbackPosting> QbRollback::ReadPosting(const QString& text, int& step) {
    step = 2;
    const CollectionPtr stored = ReadStoredPosting(text);
    if (!stored) raiseVb(vberr::ObjectRequired);
    step = 3;
    auto posting = std::make_unique<QbRollbackPosting>();
    QSet<QString> referenced;  // the groups (kind and exact payee) QuickBooks holds
    for (int i = 1; i <= stored->Count(); ++i) {
        const clsTransaction* r = qbRollbackRecord(*stored, i);
        if (!r) raiseVb(vberr::TypeMismatch);
        (r->IsCheck() ? posting->Checks : posting->Deposits).Add(stored->At(i));
        if (!r->RefID().isEmpty() || IsUnknownPosting(*r)) {
            posting->BankAccountName = r->BankAccountName();
            posting->AssignedAccountName = r->AssignedAccountName();
        }
        if (!r->RefID().isEmpty()) {
            ++posting->TotalChecksAndDeposits;
            referenced.insert(r->Check() % QChar(u'\x1f') % r->Payee());
        }
        if (IsUnknownPosting(*r)) ++posting->Unknown;
    }
    step = 4;
    FilterPostedPayees(posting->Checks);
    FilterPostedPayees(posting->Deposits);
    step = 5;
    // What a complete roll-back takes off the bank: the groups QuickBooks
    // is known to hold.
    for (const bool checks : {false, true}) {
        const Collection& records = checks ? posting->Checks : posting->Deposits;
        for (int i = 1; i <= records.Count(); ++i) {
            const clsTransaction* r = qbRollbackRecord(records, i);
            const auto cents = qb::parseCents(QStringView(r->Amount()).trimmed());
            if (!cents) raiseVb(vberr::TypeMismatch);
            if (!referenced.contains(r->Check() % QChar(u'\x1f') % r->Payee())) continue;
            if (__builtin_add_overflow(posting->RollbackTotalSum, checks ? -*cents : *cents,
                                       &posting->RollbackTotalSum))
                raiseVb(vberr::Overflow);
        }
    }
    return posting;
}

std::unique_ptr<QbRollbackPosting> QbRollback::Open() {
    int step = 1;
    try {
        const QString text = m_transfer.worksheet().ztQbPosting().trimmed();
        if (text.isEmpty()) {
            ledra::MsgBox(kQbRollbackNothing, vbOKOnly);
            return nullptr;
        }
        std::unique_ptr<QbRollbackPosting> posting = ReadPosting(text, step);
        step = 6;
        if (posting->Checks.Count() == 0 && posting->Deposits.Count() == 0) {
            ledra::MsgBox(kQbRollbackNothing, vbInformation, QStringLiteral("Nothing to Rollback"));
            return nullptr;
        }
        step = 9;
        m_transfer.window().PBar().setValue(Currency());
        return posting;
    } catch (...) {
        ledra::MsgBox(RollbackFailureText(QStringLiteral("Error Getting Transactions to Rollback"), currentVbFailure(),
                                        step),
                      vbExclamation, QStringLiteral("Error"));
        return nullptr;
    }
}

std::unique_ptr<QbRollbackPosting> QbRollback::Current() const {
    const QString text = m_transfer.worksheet().ztQbPosting().trimmed();
    if (text.isEmpty()) return std::make_unique<QbRollbackPosting>();
    try {
        int step = 0;
        return ReadPosting(text, step);
    } catch (...) {
        return nullptr;
    }
}

QString QbRollback::InitialLog() const {
    const QString stored = m_transfer.worksheet().txtErrorMessage();
    return stored.contains(QLatin1String("Last Rollback Result:")) ? stored : QString();
}

bool QbRollback::Busy() const { return m_transfer.Busy(); }

void QbRollback::RollbackNow(const QbRollbackPosting& posting) {
    if (m_transfer.Busy()) return;
    run(posting);
    m_transfer.QB().EndAction();
    m_transfer.setBusy(false);
    m_transfer.window().PBar().setValue(Currency());
}

void QbRollback::forgetDeleted(const QString& posting, const QStringList& removed,
                               const QStringList& deletionUnknown) {
    QbWorksheet& sheet = m_transfer.worksheet();
    const QString kept = StoredPostingWithout(posting, removed, deletionUnknown);
    sheet.setZtQbPosting(kept);
    if (kept.isEmpty()) sheet.setZtLastQBPostingTime({});
}

void QbRollback::run(const QbRollbackPosting& opened) {
    std::optional<Hourglass> hourglass;
    const auto busy = [&](bool on) {
        m_transfer.setBusy(on);
        if (on && !hourglass)
            hourglass.emplace();
        else if (!on)
            hourglass.reset();
    };
    clsQB& link = m_transfer.QB();
    QbProgressBar& bar = m_transfer.window().PBar();
    int step = 1;
    try {
        link.setFrmQB(&m_transfer.window());
        busy(true);
        QString connectionError;
        const QString companyFile = link.CompanyFileName(connectionError);
        busy(false);
        step = 2;
        // The user's Cancel of a wait before anything was deleted: one box
        // says so, and nothing more is asked.
        const auto cancelled = [&] {
            if (!link.WaitCancelled()) return false;
            link.EndExchange();
            busy(false);
            bar.setValue(Currency());
            ledra::MsgBox(QStringLiteral("You cancelled the wait for QuickBooks. Nothing was deleted."), vbInformation,
                          QStringLiteral("Rollback Cancelled"));
            return true;
        };
        if (!connectionError.isEmpty()) {
            if (cancelled()) return;
            link.EndExchange();
            if (link.ConnectionErrorNumber() == qb::qberr::QuickBooksTooOld)
                ledra::MsgBox(QStringLiteral("This QuickBooks is too old for rolling back the last posting: nothing "
                                             "was deleted.") %
                                  qbRollbackTwoLines() % connectionError,
                              vbInformation, QStringLiteral("QuickBooks Version Too Old"));
            else
                ledra::MsgBox(QStringLiteral("Unable to connect to QuickBooks.") % qbRollbackTwoLines() %
                                  connectionError,
                              vbInformation, QStringLiteral("Unable to Connect to QuickBooks During Rollback"));
            return;
        }
        step = 3;
        if (companyFile.isEmpty()) {
            link.EndExchange();
            ledra::MsgBox(QStringLiteral("In QuickBooks, open your company file before proceeding."), vbInformation,
                          QStringLiteral("QuickBooks Company File Must be Opened During Rollback"));
            return;
        }
        step = 4;
        bar.setMax(Currency::fromCents(120000));
        bar.setValue(Currency());
        step = 5;
        m_log.clear();
        busy(true);
        // What went out without an answer is asked for first: found, it is
        // rolled back with the rest; not found, it was never posted.
        const QbRollbackPosting* current = &opened;
        std::unique_ptr<QbRollbackPosting> resolvedPosting;
        QString unresolved;
        if (opened.Unknown > 0) {
            QbWorksheet& sheet = m_transfer.worksheet();
            const CollectionPtr stored = ReadStoredPosting(sheet.ztQbPosting());
            if (!stored) raiseVb(vberr::ObjectRequired);
            link.setBankAccountName(opened.BankAccountName);
            link.setAssignedAccountName(opened.AssignedAccountName);
            int found = 0, notFound = 0;
            QString why;
            if (!link.ResolveUnknowns(*stored, found, notFound, why))
                unresolved = QStringLiteral("Some checks or deposits got no answer from QuickBooks when they were "
                                            "posted, and QuickBooks could not be asked for them now: they stay with "
                                            "the statement for the next roll-back. ") %
                             why;
            if (found + notFound > 0) {
                sheet.setZtQbPosting(StoredPostingText(*stored));
                int readStep = 0;
                resolvedPosting = ReadPosting(sheet.ztQbPosting(), readStep);
                if (resolvedPosting->BankAccountName.isEmpty()) {
                    resolvedPosting->BankAccountName = opened.BankAccountName;
                    resolvedPosting->AssignedAccountName = opened.AssignedAccountName;
                }
                current = resolvedPosting.get();
            }
            if (link.WaitCancelled()) {
                // What QuickBooks told of the unknowns stays with the statement.
                if (resolvedPosting) m_transfer.worksheet().SaveQB(true);
                cancelled();
                return;
            }
        }
        const QbRollbackPosting& posting = *current;
        step = 6;
        link.setBankAccountName(posting.BankAccountName);
        link.setAssignedAccountName(posting.AssignedAccountName);
        step = 7;
        const std::optional<std::int64_t> before = qbRollbackCents(link.AccountBalance(posting.BankAccountName));
        if (link.WaitCancelled()) {
            if (resolvedPosting) m_transfer.worksheet().SaveQB(true);
            cancelled();
            return;
        }
        step = 8;
        bar.setValue(std::min(bar.Value() + (bar.Max() * 5).dividedBy(100, Currency::Rounding::Down, 4), bar.Max()));
        step = 9;
        // Deleted in one batch: all of it reaches the company file, or none.
        link.BeginBatch();
        clsQB::RollbackOutcome outcome;
        // Where QuickBooks applies each deletion at once, the statement on
        // disk follows them one by one, as a posting's references do: a
        // confirmed deletion is dropped before the next request goes out,
        // and one out without its answer is marked, so that a statement
        // reopened after the program stopped lists only what QuickBooks may
        // still hold.
        QbWorksheet& sheet = m_transfer.worksheet();
        const QString base = sheet.ztQbPosting();
        link.setPersist([&] {
            forgetDeleted(base, outcome.Deleted + outcome.Gone,
                          outcome.Awaiting.isEmpty() ? outcome.Unknown : outcome.Unknown + QStringList{outcome.Awaiting});
            // Should the program stop here, the statement's log says where
            // the roll-back stands; its result replaces it at the end. With
            // nothing of the posting left, the roll-back is done.
            const int deletedSoFar = int(outcome.Deleted.size());
            if (outcome.Awaiting.isEmpty() && outcome.Unknown.isEmpty() && sheet.ztQbPosting().trimmed().isEmpty())
                sheet.setTxtErrorMessage(QStringLiteral("Last Rollback Result: Rollback was successful.") %
                                         qbRollbackTwoLines() %
                                         qbRollbackCountText(deletedSoFar, posting.TotalChecksAndDeposits) %
                                         qbRollbackGoneText(int(outcome.Gone.size())));
            else
                // What this run knows so far: the deletions confirmed, what
                // QuickBooks no longer held, a deletion that went out without
                // its answer, and one only queued as this was saved.
                sheet.setTxtErrorMessage(
                    QStringLiteral("Last Rollback Result: Rollback did not finish.") % qbRollbackTwoLines() %
                    qbRollbackCountText(deletedSoFar, posting.TotalChecksAndDeposits) %
                    qbRollbackGoneText(int(outcome.Gone.size())) %
                    (outcome.Unknown.isEmpty()
                         ? QString()
                         : qbRollbackTwoLines() % QString::number(outcome.Unknown.size()) %
                               QStringLiteral(" deletion(s) went to QuickBooks and no answer came back: whether "
                                              "QuickBooks still holds them is not known.")) %
                    (outcome.Awaiting.isEmpty()
                         ? QString()
                         : qbRollbackTwoLines() %
                               QStringLiteral("A deletion was queued for QuickBooks when the roll-back stopped, and "
                                              "no answer came back: whether QuickBooks received it, and still holds "
                                              "the check or deposit, is not known.")) %
                    qbRollbackTwoLines() %
                    QStringLiteral("The statement keeps only what QuickBooks may still hold. Click Rollback, then "
                                   "Rollback Now, to finish: the program first asks QuickBooks for what it still "
                                   "holds."));
            return sheet.SaveQB(true);
        });
        link.Rollback(posting.Checks, posting.Deposits, outcome);
        link.setPersist({});
        if (link.InBatch()) {
            QString commitError;
            if (!link.CommitBatch(commitError)) {
                outcome.Deleted.clear();
                outcome.Failure = QStringLiteral("Error performing rollback: ") % commitError;
            }
        }
        const int deleted = int(outcome.Deleted.size());
        const int gone = int(outcome.Gone.size());
        step = 10;
        // A link that failed (or a wait the user cancelled) is asked nothing
        // more: the result box is the one box of this roll-back.
        const std::optional<std::int64_t> after =
            outcome.LinkFailed ? std::nullopt : qbRollbackCents(link.AccountBalance(posting.BankAccountName));
        step = 11;
        QString result = qbRollbackCountText(deleted, posting.TotalChecksAndDeposits);
        step = 12;
        // What QuickBooks no longer held counts as removed: the roll-back's
        // work is done once none of the posting is left in QuickBooks.
        if (deleted + gone == posting.TotalChecksAndDeposits && outcome.Failure.isEmpty()) {
            result = QStringLiteral("Rollback was successful.") % qbRollbackTwoLines() % result;
            bar.setValue(bar.Max());
        } else {
            result = QStringLiteral("Not all of the checks and deposits for the transaction were deleted from "
                                    "QuickBooks.") %
                     qbRollbackTwoLines() % result;
        }
        result += qbRollbackGoneText(gone);
        if (!outcome.Unknown.isEmpty())
            result = result % qbRollbackTwoLines() % QString::number(outcome.Unknown.size()) %
                     QStringLiteral(" deletion(s) went to QuickBooks and no answer came back: whether QuickBooks "
                                    "still holds them is not known. The statement keeps them; the next roll-back "
                                    "or posting asks QuickBooks for them.");
        if (!outcome.Kept.isEmpty()) {
            // Each one named, with why it is still there, and what to do.
            const qsizetype kept = outcome.Kept.size();
            result = result % qbRollbackTwoLines() %
                     (kept == 1 ? QStringLiteral("1 check or deposit stays in QuickBooks, and the statement keeps it:")
                                : QString::number(kept) % QStringLiteral(" checks and deposits stay in QuickBooks, and "
                                                                         "the statement keeps them:"));
            for (const auto& [ref, why] : outcome.Kept)
                result = result % kCrLf % QStringLiteral("- ") % keptGroupText(posting, ref) % QStringLiteral(": ") %
                         why % (why.endsWith(u'.') ? QString() : QStringLiteral("."));
            result = result % kCrLf %
                     QStringLiteral("Look at it in QuickBooks: delete it there, or mend what keeps it, then roll back "
                                    "again (one deleted in QuickBooks counts as already gone).");
        }
        if (!outcome.Failure.isEmpty()) {
            const int left = posting.TotalChecksAndDeposits - deleted - gone - int(outcome.Unknown.size()) -
                             int(outcome.Kept.size());
            if (left > 0)
                result = result % qbRollbackTwoLines() % QString::number(left) %
                         QStringLiteral(" check(s) or deposit(s) were not asked for; the statement keeps them for "
                                        "the next roll-back.");
            result = result % qbRollbackTwoLines() % outcome.Failure;
        }
        step = 13;
        if (deleted + gone > 0 || !outcome.Unknown.isEmpty() || resolvedPosting || sheet.ztQbPosting() != base)
            forgetDeleted(base, outcome.Deleted + outcome.Gone, outcome.Unknown);
        if (!unresolved.isEmpty()) result = result % qbRollbackTwoLines() % unresolved;
        step = 14;
        // What a complete roll-back takes off the bank, but for what was gone
        // from QuickBooks before it; an unknown balance cannot show the
        // roll-back was right, unless the link failed, which the text says
        // already.
        QStringList keptRefs;
        for (const auto& kept : outcome.Kept) keptRefs << kept.first;
        // What stays in QuickBooks, named above, does not move the bank.
        const std::int64_t expected =
            posting.RollbackTotalSum - groupsCents(posting, outcome.Gone) - groupsCents(posting, keptRefs);
        if (!outcome.LinkFailed && (!before || !after || *before - expected != *after))
            result = result % qbRollbackTwoLines() %
                     QStringLiteral("An error occurred in rolling back the transactions. Check your QuickBooks account "
                                    "and make any necessary adjustments in QuickBooks.");
        step = 15;
        result = QStringLiteral("Last Rollback Result: ") % result;
        step = 16;
        m_log = result;
        m_transfer.setTxtErrorMessage(result);
        step = 17;
        // The Web Connector finishes its exchange before any result shows.
        link.EndExchange();
        if (!m_transfer.worksheet().SaveQB(true)) {
            busy(false);
            ledra::MsgBox(QStringLiteral("The roll-back is not yet saved with the statement. Save the file now."),
                          vbExclamation, QStringLiteral("Rollback Result"));
        } else {
            // Saved just now: a posting from this window need not ask to save.
            m_transfer.setSavedForTransfer();
        }
        step = 18;
        busy(false);
        ledra::MsgBox(result, vbInformation, QStringLiteral("Rollback Result"));
    } catch (...) {
        const VbFailure f = currentVbFailure();
        link.setPersist({});
        if (link.InBatch()) {
            try {
                link.RollbackBatch();
            } catch (...) {
                // The company file took nothing of an uncommitted batch.
            }
        }
        link.EndExchange();
        busy(false);
        bar.setValue(Currency());
        ledra::MsgBox(RollbackFailureText(QStringLiteral("Error Launching Rollback"), f, step), vbExclamation,
                      QStringLiteral("Error"));
    }
}

}  // namespace brindle::ledra
