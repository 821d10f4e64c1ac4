#include "statement/payees/QbTransfer.h"

#include "host/data/Formats.h"
#include "platform/core/Collection.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"
#include "platform/quickbooks/QbRequestProcessor.h"
#include "platform/quickbooks/QbXml.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/Module1.h"
#include "statement/payees/QbFieldLimits.h"
#include "statement/payees/clsTransaction.h"

#include <QLocale>
#include <QStringBuilder>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace brindle::ledra {

namespace {

constexpr qsizetype kQbTransferNameLimit = 31;
const Currency kQbTransferBarMax = Currency::fromCents(120000);

std::function<QDateTime()>& qbTransferClock() {
    static std::function<QDateTime()> clock;
    return clock;
}

QString qbTransferTwoLines() { return kCrLf % kCrLf; }

// The user's general date form of the US: the date, and the time unless it
// is midnight ("12/14/2026 3:05:07 PM").
QString qbTransferGeneralDate(const QDateTime& when) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    if (when.time() == QTime(0, 0)) return us.toString(when.date(), QStringLiteral("M/d/yyyy"));
    return us.toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

// An account balance as the link tells it (whole cents as text); empty when
// it could not be read.
std::optional<std::int64_t> qbTransferCents(const QString& balance) {
    QString text = balance.trimmed();
    text.remove(u'$');
    if (text.isEmpty()) return std::nullopt;
    return qb::parseCents(text);
}

void qbTransferClearResults(Collection& records) {
    for (int i = 1; i <= records.Count(); ++i) {
        auto* r = qobject_cast<clsTransaction*>(records.At(i).qobject().get());
        if (!r) continue;
        r->setRefID({});
        r->setStatus({});
        r->setError({});
    }
}

// One list of the records of first, then of second.
void qbTransferJoin(Collection& into, const Collection& first, const Collection& second) {
    for (const Collection* c : {&first, &second})
        for (int i = 1; i <= c->Count(); ++i) into.Add(c->At(i));
}

int qbTransferPostedCount(const Collection& records) {
    int n = 0;
    for (int i = 1; i <= records.Count(); ++i) {
        auto* r = qobject_cast<clsTransaction*>(records.At(i).qobject().get());
        if (r && !r->RefID().isEmpty()) ++n;
    }
    return n;
}

// `queued`: the log is written as the request is handed on, before anyone
// took it; should the program stop there, it was queued for QuickBooks and
// no more is known. Otherwise it went to QuickBooks and no answer came back.
QString qbTransferUnknownText(int unknownCount, bool queued = false) {
    return QString::number(unknownCount) %
           (queued ? QStringLiteral(" check(s) or deposit(s) were queued for QuickBooks when the transfer stopped, "
                                    "and no answer came back: whether QuickBooks received them and holds them is not "
                                    "known")
                   : QStringLiteral(" check(s) or deposit(s) went to QuickBooks and no answer came back: whether "
                                    "QuickBooks holds them is not known")) %
           QStringLiteral(", and they are not counted as posted. Do not enter any of them in QuickBooks by hand: "
                          "QuickBooks may hold them already. Post again from this window (or click Rollback): the "
                          "program first asks QuickBooks which of them it holds.");
}

// The log of what a stored posting's records say: posted (a reference),
// unknown (sent without an answer; `queued`, only queued when written).
QString qbTransferRecordsLog(const Collection& records, const QString& headline, bool queued = false) {
    const int posted = qbTransferPostedCount(records);
    const int unknown = CountUnknownPostings(records);
    QString log = QStringLiteral("Last Posting Result: ") % headline % qbTransferTwoLines() % QString::number(posted) %
                  QStringLiteral(" checks and/or deposits were posted to QuickBooks.");
    // One instruction: what QuickBooks may hold is asked for before anything
    // else, and never to be deleted or entered by hand meanwhile.
    if (unknown > 0)
        log += qbTransferTwoLines() % qbTransferUnknownText(unknown, queued);
    else if (posted > 0)
        log += qbTransferTwoLines() % QStringLiteral("You should Rollback or manually delete the transferred entries "
                                                     "before trying again.");
    return log;
}

// What the window's log says while a posting runs: what it has posted so
// far, and whether it waits for QuickBooks' answer to the one out now.
QString qbTransferUnderWayLog(const Collection& records, bool awaiting) {
    QString log = QStringLiteral("Posting to QuickBooks: ") % QString::number(qbTransferPostedCount(records)) %
                  QStringLiteral(" checks and/or deposits posted so far.");
    if (awaiting)
        log += qbTransferTwoLines() %
               QStringLiteral("A check or deposit is on its way to QuickBooks: waiting for QuickBooks' answer.");
    return log;
}

// "1 check", "2 checks".
QString qbTransferCountOf(int n, const char* thing) {
    return QString::number(n) % QStringLiteral(" ") % QLatin1String(thing) % (n == 1 ? QString() : QStringLiteral("s"));
}

int qbTransferBox(const QString& text, int style, const QString& title) { return ledra::MsgBox(text, style, title); }

}  // namespace

QString FileNameOfPath(const QString& path, bool WithoutExtension) {
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    QString name = path.mid(cut + 1);
    if (WithoutExtension) {
        const qsizetype dot = name.indexOf(u'.');
        if (dot >= 0) name.truncate(dot);
    }
    return name;
}

QbTransfer::QbTransfer(QbWorksheet& worksheet, QbTransferWindow& window, QString appTitle)
    : m_worksheet(worksheet), m_window(window), m_appTitle(std::move(appTitle)) {}

void QbTransfer::setClock(std::function<QDateTime()> clock) { qbTransferClock() = std::move(clock); }

void QbTransfer::Load(const QString& openFileName) {
    int step = 1;
    try {
        m_savedForTransfer = false;
        step = 2;
        const QString stored = m_worksheet.txtAssignedAccountQB();
        m_assignedAccount = !stored.isEmpty() ? stored : FileNameOfPath(openFileName, true);
        step = 4;
        m_bankAccount = GetSetting(m_appTitle, QStringLiteral("Preferences"), QStringLiteral("QuickBooksBankAccount"));
        step = 5;
        m_log = m_worksheet.txtErrorMessage();
        step = 6;
        m_qb.setConnectionString(QStringLiteral("ApplicationName = 'Corvane Brindle'"));
    } catch (...) {
        const VbFailure f = currentVbFailure();
        qbTransferBox(QStringLiteral("Error Loading QuickBooks window: ") % f.description % QStringLiteral(" Number: ") %
                          QString::number(f.number) % QStringLiteral(" Line: ") % QString::number(step),
                      vbExclamation, QStringLiteral("Error"));
    }
    boxesChanged();
}

void QbTransfer::setTxtBankAccount(const QString& text) { m_bankAccount = text; }

void QbTransfer::setTxtAssignedAccount(const QString& text) { m_assignedAccount = text; }

void QbTransfer::setTxtErrorMessage(const QString& text) {
    m_log = text;
    m_worksheet.setTxtErrorMessage(text);
    boxesChanged();
}

void QbTransfer::boxesChanged() {
    if (m_boxesChanged) m_boxesChanged();
}

void QbTransfer::setBusy(bool busy) {
    if (busy == m_busy) return;
    m_busy = busy;
    if (m_busyChanged) m_busyChanged(busy);
}

void QbTransfer::putBackPosting(const QString& posting, const QString& time) {
    m_worksheet.setZtQbPosting(posting);
    m_worksheet.setZtLastQBPostingTime(time);
}

void QbTransfer::Post() {
    if (m_busy) return;
    m_postingRan = false;
    runTransfer();
    m_qb.EndAction();
    setBusy(false);
    m_window.PBar().setValue(Currency());
}

void QbTransfer::runTransfer() {
    // The hourglass shows while busy; it goes before every box.
    std::optional<Hourglass> hourglass;
    const auto busy = [&](bool on) {
        setBusy(on);
        if (on && !hourglass)
            hourglass.emplace();
        else if (!on)
            hourglass.reset();
    };
    QbProgressBar& bar = m_window.PBar();
    const auto box = [&](const QString& text, int style, const QString& title) {
        // No box shows while the Web Connector is in an exchange: it would
        // get empty answers for as long as the box waits. The exchange ends
        // first (a box that asks nothing ends the transfer anyway); what runs
        // after a question's answer waits for the Web Connector anew.
        m_qb.EndExchange();
        const bool wasBusy = m_busy;
        if (wasBusy) hourglass.reset();
        const int answer = qbTransferBox(text, style, title);
        if (wasBusy) hourglass.emplace();
        return answer;
    };

    // The user's Cancel of a wait for QuickBooks before the posting: one box
    // says so, and nothing more is asked.
    const auto cancelled = [&] {
        if (!m_qb.WaitCancelled()) return false;
        busy(false);
        box(QStringLiteral("You cancelled the wait for QuickBooks. Nothing was posted."), vbInformation,
            QStringLiteral("Posting Cancelled"));
        return true;
    };

    Collection& checks = m_worksheet.Checks();
    Collection& deposits = m_worksheet.Deposits();
    QString postingBefore = m_worksheet.ztQbPosting();
    const QString timeBefore = m_worksheet.ztLastQBPostingTime();
    QString postingTime;
    QString messages;
    bool postingEntered = false;
    bool inBatch = false;
    int step = 1;
    try {
        m_qb.setFrmQB(&m_window);
        step = 2;
        qbTransferClearResults(checks);
        qbTransferClearResults(deposits);

        // Both names are used trimmed everywhere from here on.
        step = 3;
        m_assignedAccount = m_assignedAccount.trimmed();
        m_bankAccount = m_bankAccount.trimmed();
        boxesChanged();

        // Everything the user is told or asked without an answer from
        // QuickBooks comes before QuickBooks is asked anything: the worksheet,
        // the two names, a prior posting, the save. The user is not sent to
        // the QuickBooks computer (nor the Web Connector told of work) for a
        // posting that cannot run, and no Web Connector waits on a box. The
        // balance comes first: out of balance the worksheet holds no checks
        // and deposits at all, and "nothing to post" would hide what the
        // user must mend.
        step = 10;
        if (!m_worksheet.Balance().isZero()) {
            box(QStringLiteral("The receipts and disbursements for this file is not in balance. Please return and "
                               "balance them before proceeding."),
                vbInformation, QStringLiteral("Out of Balance"));
            return;
        }
        step = 7;
        if (deposits.Count() == 0 || checks.Count() == 0) {
            box(QStringLiteral("Transactions cannot be posted to QuickBooks since there are no disbursements or no "
                               "receipts to post."),
                vbInformation, QStringLiteral("No transactions."));
            return;
        }

        step = 5;
        const bool priorPosting = !postingBefore.trimmed().isEmpty();
        if (priorPosting) {
            const QString text =
                QStringLiteral("You previously transferred transactions for this HUD Settlement Statement to "
                               "QuickBooks. To avoid duplicate entries in QuickBooks, the prior transactions should "
                               "be deleted from QuickBooks before posting new ones.") %
                qbTransferTwoLines() %
                QStringLiteral("Click No if you want to Rollback the prior transfer or if want to manually delete the "
                               "prior transfer in QuickBooks.") %
                qbTransferTwoLines() %
                QStringLiteral("Click Yes if you have already deleted the prior transfer to QuickBooks");
            if (box(text, vbYesNo | vbExclamation, QStringLiteral("Have you Deleted Prior Transfer to QuickBooks?")) !=
                vbYes)
                return;
        }

        step = 8;
        if (!m_savedForTransfer) {
            if (!m_worksheet.SaveQB(false)) return;
            m_savedForTransfer = true;
        }

        step = 9;
        bar.setMax(kQbTransferBarMax);
        bar.setValue(Currency());

        step = 11;
        if (m_assignedAccount.isEmpty()) {
            box(QStringLiteral("A settlement account name for QuickBooks must be specifed."), vbInformation,
                QStringLiteral("Settlement Account Name Required for Quickbooks"));
            return;
        }
        step = 12;
        if (m_assignedAccount.size() > kQbTransferNameLimit) {
            m_assignedAccount = m_assignedAccount.left(kQbTransferNameLimit).trimmed();
            boxesChanged();
            const QString text =
                QStringLiteral("The Settlement Account name was shortened to the maximum number of characters. Click "
                               "yes to proceed with the new name, click no to edit the name before proceeding.") %
                qbTransferTwoLines() % QStringLiteral("Proceed using ") % m_assignedAccount %
                QStringLiteral(" for the account name?");
            if (box(text, vbYesNo | vbInformation, QStringLiteral("Settlement Account name length exceeded")) != vbYes)
                return;
        }
        step = 13;
        if (m_bankAccount.isEmpty()) {
            box(QStringLiteral("A Bank Account (checking account) name for QuickBooks must be specifed."),
                vbInformation, QStringLiteral("Bank Account Name Required for Quickbooks"));
            return;
        }
        step = 14;
        if (m_bankAccount.size() > kQbTransferNameLimit) {
            box(QStringLiteral("The Bank Account name must not be longer than 31 characters to enable a trasfer to "
                               "QuickBooks.The Bank Account Name you use in Brindle must match the Bank Account name "
                               "used in QuickBooks.") %
                    qbTransferTwoLines() %
                    QStringLiteral("Verify that you are using the exact Bank Account name as in QuickBooks. Within "
                                   "QuickBooks, look at your chart of accounts (press Control A in QuickBooks to view "
                                   "the list) to get the correct spelling of the Bank Account name."),
                vbYesNo | vbExclamation, QStringLiteral("Bank Account name length exceeded"));
            return;
        }

        // What QuickBooks would refuse as too long goes shortened; the user
        // is told which texts and to what before anything is sent.
        step = 43;
        const QList<QbShortenedText> shortened =
            QbShortenedTexts(checks, deposits, [this](const QString& payee) { return m_worksheet.WholePayeeName(payee); });
        if (!shortened.isEmpty() && box(QbShortenedQuestion(shortened), vbYesNo | vbQuestion,
                                        QStringLiteral("Names Shortened for QuickBooks")) != vbYes)
            return;

        step = 15;
        SaveSetting(m_appTitle, QStringLiteral("Preferences"), QStringLiteral("QuickBooksBankAccount"), m_bankAccount);

        // From here on QuickBooks answers: on the Web Connector link the
        // service listens now.
        step = 4;
        busy(true);
        QString connectionError;
        const QString companyFile = m_qb.CompanyFileName(connectionError);
        busy(false);
        if (!connectionError.isEmpty()) {
            if (cancelled()) return;
            // Nothing was posted: the log keeps the result of the last posting.
            if (m_qb.ConnectionErrorNumber() == qb::qberr::QuickBooksTooOld)
                box(QStringLiteral("This QuickBooks is too old for posting checks and deposits: nothing was posted.") %
                        qbTransferTwoLines() % connectionError,
                    vbInformation, QStringLiteral("QuickBooks Version Too Old"));
            else
                box(QStringLiteral("Unable to connect to QuickBooks.") % qbTransferTwoLines() % connectionError,
                    vbInformation, QStringLiteral("Unable to Connect to QuickBooks"));
            return;
        }
        if (companyFile.isEmpty()) {
            box(QStringLiteral("In QuickBooks, open your company file before proceeding."), vbInformation,
                QStringLiteral("QuickBooks Company File Must be Opened"));
            return;
        }

        // A check or deposit of the last posting that went out without an
        // answer is asked for first: posting again before QuickBooks told
        // whether it holds it could pay it twice.
        step = 41;
        if (postingBefore.contains(kQbUnknownStatus)) {
            const CollectionPtr stored = ReadStoredPosting(postingBefore);
            if (stored && CountUnknownPostings(*stored) > 0) {
                busy(true);
                int found = 0, notFound = 0;
                QString why;
                const bool resolved = m_qb.ResolveUnknowns(*stored, found, notFound, why);
                if (found + notFound > 0) {
                    postingBefore = StoredPostingText(*stored);
                    m_worksheet.setZtQbPosting(postingBefore);
                    // The log tells what the statement now knows.
                    setTxtErrorMessage(
                        qbTransferRecordsLog(*stored, QStringLiteral("QuickBooks was asked for the checks and deposits "
                                                                     "of the last posting that got no answer: ") %
                                                          QString::number(found) %
                                                          QStringLiteral(" found in QuickBooks (counted as posted), ") %
                                                          QString::number(notFound) %
                                                          QStringLiteral(" not in QuickBooks (never posted).")));
                    m_worksheet.SaveQB(true);
                }
                busy(false);
                if (!resolved) {
                    if (cancelled()) return;
                    box(QStringLiteral("A check or deposit of the last posting was sent to QuickBooks and no answer "
                                       "came back, and QuickBooks could not be asked whether it holds it.") %
                            qbTransferTwoLines() %
                            QStringLiteral("Nothing new is posted until QuickBooks tells: posting again could pay it "
                                           "twice. Try again once the Web Connector reaches QuickBooks, or roll back "
                                           "the last posting.") %
                            qbTransferTwoLines() % why,
                        vbExclamation, QStringLiteral("Last Posting Not Known"));
                    return;
                }
            }
        }

        if (priorPosting) {
            // A Yes is checked before anything goes out: while QuickBooks
            // still holds the prior transfer, posting again pays it twice.
            step = 42;
            const CollectionPtr prior = ReadStoredPosting(postingBefore);
            int heldChecks = 0, heldDeposits = 0;
            QStringList gone;
            QString why = QStringLiteral("The prior transfer kept with the statement cannot be read.");
            busy(true);
            const bool asked = prior && m_qb.PostingStillHeld(*prior, heldChecks, heldDeposits, gone, why);
            busy(false);
            if (asked && !gone.isEmpty()) {
                // What QuickBooks says is gone (deleted there by hand) is no
                // longer kept as posted, whatever this posting comes to; the
                // rest waits for its roll-back.
                postingBefore = StoredPostingWithout(postingBefore, gone, {});
                m_worksheet.setZtQbPosting(postingBefore);
                if (postingBefore.isEmpty()) m_worksheet.setZtLastQBPostingTime({});
                const CollectionPtr left = ReadStoredPosting(postingBefore);
                const Collection none;
                setTxtErrorMessage(qbTransferRecordsLog(
                    left ? *left : none,
                    QString::number(gone.size()) %
                        QStringLiteral(" check(s) or deposit(s) of the prior transfer are no longer in QuickBooks "
                                       "(deleted there); the statement no longer keeps them.")));
                m_worksheet.SaveQB(true);
            }
            if (!asked) {
                if (cancelled()) return;
                box(QStringLiteral("QuickBooks could not be asked whether it still holds the prior transfer for this "
                                   "HUD Settlement Statement.") %
                        qbTransferTwoLines() %
                        QStringLiteral("Nothing was posted: posting again while QuickBooks holds it would enter it "
                                       "twice. Try again once QuickBooks can be reached, or roll back the prior "
                                       "transfer.") %
                        qbTransferTwoLines() % why,
                    vbExclamation, QStringLiteral("Prior Transfer Not Known"));
                return;
            }
            if (heldChecks + heldDeposits > 0) {
                box(QStringLiteral("QuickBooks still holds ") % qbTransferCountOf(heldChecks, "check") %
                        QStringLiteral(" and ") % qbTransferCountOf(heldDeposits, "deposit") %
                        QStringLiteral(" of the prior transfer for this HUD Settlement Statement. Nothing was "
                                       "posted: posting again would enter them twice.") %
                        qbTransferTwoLines() %
                        QStringLiteral("Roll back the prior transfer first (click Rollback, then Rollback Now), or "
                                       "delete them in QuickBooks; then post again."),
                    vbExclamation, QStringLiteral("Prior Transfer Still in QuickBooks"));
                return;
            }
        }

        step = 16;
        busy(true);
        step = 17;
        bool isBank = false;
        bool isLiability = false;
        if (!m_qb.AccountExists(m_bankAccount, isBank, isLiability)) {
            if (cancelled()) return;
            box(QStringLiteral("The bank account does not exists in QuickBooks. Specify an existing Bank Account "
                               "before proceeding."),
                vbInformation, QStringLiteral("Bank Account Speficied Must Exist in Quickbooks"));
            return;
        }
        if (!isBank) {
            box(QStringLiteral("The bank account name that you specify must be a QuickBooks Bank Account."),
                vbInformation, QStringLiteral("Bank Account"));
            return;
        }

        step = 18;
        bar.setValue((bar.Max() * 8).dividedBy(100, Currency::Rounding::Down, 4));
        step = 19;
        m_qb.setBankAccountName(m_bankAccount);
        m_qb.setAssignedAccountName(m_assignedAccount);

        step = 20;
        isBank = false;
        isLiability = false;
        if (m_qb.AccountExists(m_assignedAccount, isBank, isLiability)) {
            if (!isLiability) {
                box(QStringLiteral("The settlement account name must be an Other Current Liability Account."),
                    vbInformation, QStringLiteral("Settlement Account"));
                return;
            }
            const QString balance = m_qb.AccountBalance(m_assignedAccount);
            // An unknown balance is no empty account: the link has shown why.
            const std::optional<std::int64_t> cents = qbTransferCents(balance);
            if (!cents) {
                cancelled();
                return;
            }
            if (*cents != 0) {
                box(QStringLiteral("The specified account has a balance of $") %
                        formats::FormatCurrency(Currency::fromCents(*cents)) % qbTransferTwoLines() %
                        QStringLiteral("You must specify a new account or an existing account with a zero balance."),
                    vbOKOnly, {});
                return;
            }
        } else {
            if (cancelled()) return;
            const QString text = m_assignedAccount %
                                 QStringLiteral(" does not exist in QuickBooks. Do you want this program to create "
                                                "it for you?") %
                                 qbTransferTwoLines() % QStringLiteral("Click Yes to create it, or click No to exit.");
            if (box(text, vbYesNo | vbInformation, QStringLiteral("Account Does Not Exist")) != vbYes) return;
            if (!m_qb.CreateAccount(m_assignedAccount)) {
                if (cancelled()) return;
                box(QStringLiteral("The account could not be created. Try creating the account in QuickBooks, then "
                                   "try to transfer the transaction again."),
                    vbInformation, QStringLiteral("Account Not Created"));
                return;
            }
        }

        step = 21;
        m_worksheet.setTxtAssignedAccountQB(m_assignedAccount);
        step = 22;
        bar.setValue((bar.Max() * 20).dividedBy(100, Currency::Rounding::Down, 4));
        step = 23;
        postingTime = qbTransferGeneralDate(qbTransferClock() ? qbTransferClock()() : QDateTime::currentDateTime());
        // The log is emptied only now that a posting runs: a transfer that
        // stopped before leaves the result of the last posting.
        step = 6;
        setTxtErrorMessage({});
        step = 24;
        m_qb.BeginBatch();
        inBatch = true;
        postingEntered = true;
        m_postingRan = true;
        // When QuickBooks applies each request at once, the statement on disk
        // follows the posting request by request.
        m_qb.setPersist([&] {
            Collection sofar;
            qbTransferJoin(sofar, checks, deposits);
            m_worksheet.setZtLastQBPostingTime(postingTime);
            m_worksheet.setZtQbPosting(StoredPostingText(sofar));
            // Should the program stop here, the statement's log says what it
            // holds; the posting's own result replaces it at the end. Saved
            // before a request goes out, the one awaited was only queued.
            setTxtErrorMessage(qbTransferRecordsLog(
                sofar,
                QStringLiteral("Transfer to QuickBooks did not finish; what it posted is kept with the statement."),
                m_qb.AwaitingAnswer()));
            const bool saved = m_worksheet.SaveQB(true);
            // The window, meanwhile, says what is going on: the posting runs,
            // and waits for an answer; "no answer" only once the wait is over.
            m_log = qbTransferUnderWayLog(sofar, m_qb.AwaitingAnswer());
            boxesChanged();
            return saved;
        });
        m_qb.AddChecksAndDeposits(deposits, checks, messages);
        m_qb.setPersist({});

        step = 25;
        Collection posted;
        qbTransferJoin(posted, checks, deposits);
        const int postedCount = qbTransferPostedCount(posted);
        const int unknownCount = CountUnknownPostings(posted);
        step = 26;
        m_worksheet.setZtLastQBPostingTime(postingTime);
        m_worksheet.setZtQbPosting(posted.Count() > 0 ? StoredPostingText(posted) : QString());

        step = 27;
        std::int64_t checkSum = 0;
        std::int64_t depositSum = 0;
        m_totalChecks = m_qb.GetTotals(checks, checkSum);
        m_totalDeposits = m_qb.GetTotals(deposits, depositSum);

        step = 28;
        // A posting that stopped short asks nothing more (a cut exchange
        // would not answer).
        const std::optional<std::int64_t> settlement =
            m_qb.PostingStopped() ? std::nullopt : qbTransferCents(m_qb.AccountBalance(m_assignedAccount));
        const bool success = settlement && *settlement == 0 && m_totalChecks + m_totalDeposits == postedCount &&
                             depositSum == checkSum;

        step = 29;
        const QString count = QString::number(postedCount) %
                              QStringLiteral(" checks and/or deposits were posted to QuickBooks.") %
                              qbTransferTwoLines() % messages;
        QString log;
        if (success)
            log = QStringLiteral("Last Posting Result: Transfer to QuickBooks was successfull!") % qbTransferTwoLines() %
                  count;
        else if (postedCount < 1)
            log = QStringLiteral("Last Posting Result: Transfer to QuickBooks was not successfull.") %
                  qbTransferTwoLines() % count;
        else if (unknownCount == 0)
            log = QStringLiteral("Last Posting Result: Transfer to QuickBooks was not completely successfull.") %
                  qbTransferTwoLines() % count % qbTransferTwoLines() %
                  QStringLiteral("You should Rollback or manually delete the transferred entries before trying "
                                 "again. Or, you can manually post the remaining entries to the assigned QuickBooks "
                                 "account.");
        else
            // What QuickBooks may hold is neither deleted nor entered by
            // hand: the one instruction, which follows, is to post again or
            // roll back, and the program asks QuickBooks first.
            log = QStringLiteral("Last Posting Result: Transfer to QuickBooks was not completely successfull.") %
                  qbTransferTwoLines() % count;
        if (unknownCount > 0) log += qbTransferTwoLines() % qbTransferUnknownText(unknownCount);
        // A posting that stopped short asked for no balance; its log says why.
        if (!settlement && !m_qb.PostingStopped())
            log += qbTransferTwoLines() %
                   (m_qb.WaitCancelled()
                        ? QStringLiteral("The wait for QuickBooks was cancelled before the settlement account balance "
                                         "was read.")
                        : QStringLiteral("The settlement account balance could not be read."));
        setTxtErrorMessage(log);

        // The statement keeps the references first; only then does the company
        // file take the posting.
        step = 30;
        QString failure;
        const bool saved = (postedCount == 0 && unknownCount == 0) || m_worksheet.SaveQB(true);
        if (!saved && m_qb.BatchUndoable()) {
            inBatch = false;
            m_qb.RollbackBatch();
            putBackPosting(postingBefore, timeBefore);
            failure = QStringLiteral("The statement could not be saved, so nothing was posted to QuickBooks.");
            setTxtErrorMessage(failure);
            m_worksheet.SaveData(true);
        } else if (!saved) {
            // QuickBooks applied each request at once: the posting stands,
            // and only the statement can tell Rollback what it was.
            inBatch = false;
            setTxtErrorMessage(m_log % qbTransferTwoLines() %
                               QStringLiteral("The statement could not be saved. Save it now: Rollback needs the "
                                              "posting it holds."));
            m_worksheet.SaveData(true);
        } else {
            step = 31;
            inBatch = false;
            QString commitError;
            if (!m_qb.CommitBatch(commitError)) {
                putBackPosting(postingBefore, timeBefore);
                failure = commitError;
                setTxtErrorMessage(failure);
                if (postedCount > 0) m_worksheet.SaveQB(true);
            }
        }

        step = 32;
        busy(false);
        const QString title = QStringLiteral("Result of Transfer to QuickBooks");
        if (!failure.isEmpty())
            box(QStringLiteral("This program was not able to transfer the receipts and disbursements to QuickBooks.") %
                    qbTransferTwoLines() % m_log,
                vbCritical, title);
        else if (success)
            box(QStringLiteral("Transfer to QuickBooks was successful.") % qbTransferTwoLines() % QStringLiteral(" ") %
                    m_log,
                vbInformation, title);
        else if (postedCount < 1 && unknownCount == 0)
            box(QStringLiteral("This program was not able to transfer the receipts and disbursements to QuickBooks.") %
                    qbTransferTwoLines() % m_log,
                vbCritical, title);
        else
            box(QStringLiteral("This program was not able to successfully transfer some or all of the receipts and "
                               "disbursements to QuickBooks.") %
                    qbTransferTwoLines() % m_log,
                vbCritical, title);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        const QString errorText = QStringLiteral("Error Posting to QuickBooks: ") % f.description %
                                  QStringLiteral(" Number: ") % QString::number(f.number) % QStringLiteral(" Line: ") %
                                  QString::number(step);
        // From here on a failing step is passed over.
        const auto tryStep = [](const auto& run) {
            try {
                run();
            } catch (...) {
            }
        };
        m_qb.setPersist({});
        tryStep([&] { bar.setValue(Currency()); });
        // Only a posting that was entered has anything to record: before
        // it, the statement keeps the posting it had.
        if (postingEntered) {
            tryStep([&] {
                Collection posted;
                qbTransferJoin(posted, deposits, checks);
                m_worksheet.setZtLastQBPostingTime(postingTime);
                if (posted.Count() > 0) m_worksheet.setZtQbPosting(StoredPostingText(posted));
            });
        }
        tryStep([&] { setTxtErrorMessage(QStringLiteral("Last Posting Result: ") % messages % qbTransferTwoLines() % errorText); });
        bool saved = false;
        tryStep([&] { saved = m_worksheet.SaveData(true) && m_worksheet.SaveStatementFile(); });
        if (inBatch) {
            tryStep([&] {
                QString commitError;
                if (saved && m_qb.CommitBatch(commitError)) return;
                if (saved) {
                    // A failed commit took the references back.
                    putBackPosting(postingBefore, timeBefore);
                    setTxtErrorMessage(m_log % qbTransferTwoLines() % commitError);
                    m_worksheet.SaveQB(true);
                    return;
                }
                // A posting QuickBooks applied at once stays with the
                // statement's data, for a later save.
                if (!m_qb.BatchUndoable()) return;
                m_qb.RollbackBatch();
                putBackPosting(postingBefore, timeBefore);
                m_worksheet.SaveData(true);
            });
        }
        tryStep([&] { m_qb.EndExchange(); });
        tryStep([&] { busy(false); });
        tryStep([&] { qbTransferBox(errorText, vbExclamation, QStringLiteral("Error")); });
    }
}

}  // namespace brindle::ledra
