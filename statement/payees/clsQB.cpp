#include "statement/payees/clsQB.h"

#include "host/data/Formats.h"
#include "platform/core/Collection.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbControls.h"
#include "platform/quickbooks/QbRequestProcessor.h"
#include "platform/quickbooks/QbXml.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/StampArithmetic.h"
#include "statement/calc/modDates.h"
#include "statement/fields/Module1.h"
#include "statement/payees/QbFieldLimits.h"
#include "statement/payees/clsTransaction.h"

#include <QDate>
#include <QSet>
#include <QStringBuilder>
#include <QUuid>

#include <algorithm>
#include <optional>

namespace brindle::ledra {

namespace {

constexpr int kQbOtherCurrentLiability = 13;
constexpr int kQbBank = 3;
constexpr qsizetype kQbMemoLength = 51;

const QString kQbCancelledPosting =
    QStringLiteral("The wait for QuickBooks was cancelled: nothing more was sent to QuickBooks.");

// description & " Number: " & number & " Line: " & step, after the context.
QString qbFailureText(const QString& context, const VbFailure& f, int step) {
    return context % f.description % QStringLiteral(" Number: ") % QString::number(f.number) %
           QStringLiteral(" Line: ") % QString::number(step);
}

void qbErrorBox(const QString& text) { ledra::MsgBox(text, vbExclamation, QStringLiteral("Error")); }

// The record at a 1-based place of a posting collection; VbError 13 for an
// item that is no posting record.
std::shared_ptr<QObject> qbRecordAt(const Collection& records, int index1) {
    std::shared_ptr<QObject> item = records.At(index1).qobject();
    if (!qobject_cast<clsTransaction*>(item.get())) raiseVb(vberr::TypeMismatch);
    return item;
}

clsTransaction& qbRecord(const std::shared_ptr<QObject>& item) { return *static_cast<clsTransaction*>(item.get()); }

// Only an amount that reads as a negative number of cents goes to the end of
// its group; any other text stays in the first pass, so that the control
// refuses it rather than the line being left out.
bool qbIsNegative(const QString& amount) {
    const auto cents = qb::parseCents(QStringView(amount).trimmed());
    return cents && *cents < 0;
}

// A date as the posting writes it (mm/dd/yyyy) or QuickBooks returns it
// (yyyy-mm-dd).
QDate qbDateOf(const QString& text) {
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (date.isValid()) return date;
    }
    return {};
}

// The sum of the group a record belongs to as the posting made it: the
// records of its kind with exactly its payee.
std::int64_t qbGroupCents(const Collection& records, const clsTransaction& r) {
    std::int64_t sum = 0;
    for (int g = 1; g <= records.Count(); ++g) {
        const clsTransaction& member = qbRecord(qbRecordAt(records, g));
        if (member.IsCheck() != r.IsCheck() || member.Payee() != r.Payee()) continue;
        const auto cents = qb::parseCents(QStringView(member.Amount()).trimmed());
        if (!cents) raiseVb(vberr::TypeMismatch);
        if (__builtin_add_overflow(sum, *cents, &sum)) raiseVb(vberr::Overflow);
    }
    return sum;
}

// The payee of a loaded check, or the first line's of a loaded deposit.
QString qbLoadedPayee(qb::QbTxnControl& control, bool checks) {
    if (checks) return static_cast<qb::Check&>(control).PayeeName();
    auto& deposit = static_cast<qb::Deposit&>(control);
    return deposit.DepositLineCount() > 0 ? deposit.DepositLineEntityName(0) : QString();
}

std::int64_t qbLoadedTotal(qb::QbTxnControl& control, bool checks) {
    return checks ? static_cast<qb::Check&>(control).Amount() : static_cast<qb::Deposit&>(control).DepositTotal();
}

QString qbLoadedBank(qb::QbTxnControl& control, bool checks) {
    return checks ? static_cast<qb::Check&>(control).AccountName()
                  : static_cast<qb::Deposit&>(control).DepositToAccountName();
}

// The distinct references of the records (of one kind when `checks` is
// given), in record order.
QStringList qbReferencesOf(const Collection& records, std::optional<bool> checks) {
    QStringList refs;
    for (int i = 1; i <= records.Count(); ++i) {
        const clsTransaction& r = qbRecord(qbRecordAt(records, i));
        if (checks && r.IsCheck() != *checks) continue;
        if (!r.RefID().isEmpty() && !refs.contains(r.RefID())) refs.append(r.RefID());
    }
    return refs;
}

// Runs the search; one QuickBooks refused tells nothing, so it raises.
void qbSearchAnswered(qb::ObjSearch& search) {
    const QString requestId = search.QBRequestId();
    search.Search();
    const QString status = search.CheckRequestStatus(requestId);
    if (!status.isEmpty()) raiseVb(qb::qberr::RequestFailed, status);
}

}  // namespace

clsQB::~clsQB() { CloseQBConnections(); }

qb::ObjSearch& clsQB::txnSearch(bool checks, qb::QbTxnControl*& loadInto) {
    qb::ObjSearch& search = ObjSearchControl();
    loadInto = checks ? static_cast<qb::QbTxnControl*>(&CheckControl()) : static_cast<qb::QbTxnControl*>(&DepositControl());
    search.Reset();
    search.setQueryType(checks ? qb::ObjSearch::QueryChecks : qb::ObjSearch::QueryDeposits);
    search.setPaidStatus(1);
    return search;
}

QbTransferWindow& clsQB::window() const {
    if (!m_window) raiseVb(vberr::ObjectNotSet);
    return *m_window;
}

qb::QbControl* clsQB::controlOf(Kind kind) const {
    QbTransferWindow& w = window();
    switch (kind) {
    case kCheck: return &w.Check1();
    case kCustomer: return &w.Customer1();
    case kDeposit: return &w.Deposit1();
    case kAccount: return &w.Account1();
    case kObjSearch: return &w.ObjSearch1();
    case kVendor: return &w.Vendor1();
    case kKinds: break;
    }
    raiseVb(vberr::InvalidProcedureCall);
}

void clsQB::connect(Kind kind) {
    qb::QbControl* control = controlOf(kind);
    if (m_connected[kind]) return;
    control->setQBConnectionString(m_connectionString);
    control->OpenQBConnection();
    if (kind == kObjSearch) static_cast<qb::ObjSearch*>(control)->setQBXMLVersion(QStringLiteral("2.0"));
    m_connected[kind] = true;
}

void clsQB::disconnect(Kind kind) {
    if (m_connected[kind]) controlOf(kind)->CloseQBConnection();
}

qb::Check& clsQB::CheckControl() {
    connect(kCheck);
    return window().Check1();
}

qb::Vendor& clsQB::VendorControl() {
    connect(kVendor);
    return window().Vendor1();
}

qb::ObjSearch& clsQB::ObjSearchControl() {
    connect(kObjSearch);
    return window().ObjSearch1();
}

qb::Customer& clsQB::CustomerControl() {
    qb::Customer& control = window().Customer1();
    try {
        connect(kCustomer);
    } catch (...) {
        // Left unconnected: the next request on it fails and is reported there.
    }
    return control;
}

qb::Deposit& clsQB::DepositControl() {
    qb::Deposit& control = window().Deposit1();
    try {
        connect(kDeposit);
    } catch (...) {
        // Left unconnected: the next request on it fails and is reported there.
    }
    return control;
}

qb::Account* clsQB::AccountControl(QString& ErrorText) {
    int step = 1200;
    qb::Account* control = nullptr;
    try {
        control = &window().Account1();
        if (!m_connected[kAccount]) {
            step = 1001;
            control->setQBConnectionString(m_connectionString);
            step = 1002;
            control->OpenQBConnection();
            step = 1003;
            m_connected[kAccount] = true;
        }
    } catch (...) {
        const VbFailure f = currentVbFailure();
        // What keeps the link from connecting, in the link's own terms: the
        // Web Connector reaches QuickBooks on the QuickBooks computer, the
        // local link a file here.
        QString detail = f.description;
        if (f.number == qb::qberr::NoCompanyFile) {
            const qb::QbLinkInfo link = LinkInfo();
            if (link.webConnector)
                detail = QStringLiteral("Before using this feature, the QuickBooks Web Connector must be running on the "
                                        "QuickBooks computer") %
                         kCrLf %
                         QStringLiteral("with the Company File that you want to use open in QuickBooks Desktop") %
                         kCrLf % kCrLf % f.description;
            else
                detail = QStringLiteral("The company file on this computer could not be opened (Set User Preferences, "
                                        "QuickBooks page, names it).") %
                         kCrLf % kCrLf % f.description;
        }
        ErrorText = QStringLiteral("Account Control Error: ") % QString::number(f.number) % QStringLiteral(" Line: ") %
                    QString::number(step) % kCrLf % kCrLf % detail;
    }
    return control;
}

qb::Account& clsQB::accountControl() {
    QString ignored;
    qb::Account* control = AccountControl(ignored);
    if (!control) raiseVb(vberr::ObjectNotSet);
    return *control;
}

QString clsQB::CompanyFileName(QString& ErrorMessage) {
    m_connectionError = 0;
    try {
        QString errorText;
        qb::Account* control = AccountControl(errorText);
        if (!errorText.isEmpty()) {
            m_connectionError = qb::qberr::NoCompanyFile;
            ErrorMessage = errorText;
            return {};
        }
        return control->QBOpenCompanyFile();
    } catch (...) {
        const VbFailure f = currentVbFailure();
        m_connectionError = f.number;
        // The link's own reasons (a wait cancelled or timed out, a QuickBooks
        // too old) are sentences for the user; a number adds nothing to them.
        if (f.number == qb::qberr::NoCompanyFile || f.number == qb::qberr::QuickBooksTooOld)
            ErrorMessage = f.description;
        else
            ErrorMessage = f.description % QStringLiteral(" ") % QString::number(f.number);
        return {};
    }
}

bool clsQB::AccountExists(const QString& MyAccount, bool& BankAccount, bool& IsOtherCurrentLiabilityAccount) {
    try {
        qb::Account& control = accountControl();
        control.GetByName(MyAccount);
        if (control.AccountName() != MyAccount) return false;
        if (control.AccountType() == kQbOtherCurrentLiability)
            IsOtherCurrentLiabilityAccount = true;
        else if (control.AccountType() == kQbBank)
            BankAccount = true;
        return true;
    } catch (...) {
        // Silent: the account counts as missing.
        return false;
    }
}

QString clsQB::AccountBalance(const QString& MyAccount) {
    int step = 3;
    try {
        qb::Account& control = accountControl();
        step = 4;
        control.setAccountName(MyAccount);
        step = 1;
        control.GetByName(MyAccount);
        step = 2;
        return QString::number(control.Balance());
    } catch (...) {
        // A wait the user cancelled is told once, by the caller.
        if (!WaitCancelled())
            qbErrorBox(qbFailureText(QStringLiteral("Error getting account balance: "), currentVbFailure(), step));
        return {};
    }
}

bool clsQB::CreateAccount(const QString& MyAccount) {
    int step = 1;
    try {
        qb::Account& control = accountControl();
        step = 10;
        control.Reset();
        step = 4;
        control.setAccountName(MyAccount);
        step = 5;
        control.setAccountType(kQbOtherCurrentLiability);
        step = 6;
        const QString requestId = control.QBRequestId();
        step = 7;
        control.Add();
        step = 8;
        const QString status = control.CheckRequestStatus(requestId);
        step = 9;
        return status.isEmpty();
    } catch (...) {
        if (!WaitCancelled())
            qbErrorBox(qbFailureText(QStringLiteral("Error creating account: "), currentVbFailure(), step));
        return false;
    }
}

bool clsQB::AddCustomers(const QStringList& NamesAllowDuplicates) { return addNames(NamesAllowDuplicates, false); }

bool clsQB::AddVendors(const QStringList& NamesAllowDuplicates) { return addNames(NamesAllowDuplicates, true); }

bool clsQB::addNames(const QStringList& names, bool vendors) {
    int step = 30;
    qb::QbControl* control = nullptr;
    try {
        QStringList distinct;
        QSet<QString> seen;
        for (const QString& name : names) {
            step = 20;
            if (!seen.contains(name.toCaseFolded())) {
                seen.insert(name.toCaseFolded());
                distinct.append(name);
            }
            step = 30;
        }
        step = 20;
        qb::Vendor* vendor = vendors ? &VendorControl() : nullptr;
        qb::Customer* customer = vendors ? nullptr : &CustomerControl();
        control = vendors ? static_cast<qb::QbControl*>(vendor) : customer;
        step = 1;
        control->Reset();
        for (const QString& name : distinct) {
            step = 2;
            if (vendors)
                vendor->setVendorName(name);
            else
                customer->setCustomerName(name);
            step = 3;
            try {
                if (vendors)
                    vendor->Add();
                else
                    customer->Add();
            } catch (const VbError& e) {
                if (e.number() != qb::qberr::NameInUse) throw;
            }
        }
        step = 4;
        control->Reset();
        return true;
    } catch (...) {
        const VbFailure f = currentVbFailure();
        if (WaitCancelled()) {
            // The caller tells of the Cancel.
        } else if (f.number == qb::qberr::EmptyName && step == 3) {
            qbErrorBox(vendors ? QStringLiteral("A payee name was not specified for one or more disbursements. Make "
                                                "sure each Hud line has a Payee/Payor name associated with it, then "
                                                "try again.")
                               : QStringLiteral("A payee/payor name was not specified for one or more deposits. Make "
                                                "sure each Hud line has a Payee/Payor name associated with it, then "
                                                "try again."));
        } else {
            qbErrorBox(qbFailureText(vendors ? QStringLiteral("Error adding Vendor Names: ")
                                             : QStringLiteral("Error adding Customer Names: "),
                                     f, step));
        }
        if (control) control->Reset();
        return false;
    }
}

void clsQB::CloseQBConnections() {
    if (!m_window) return;
    for (Kind kind : {kCheck, kAccount, kVendor, kObjSearch, kCustomer, kDeposit}) {
        try {
            disconnect(kind);
        } catch (...) {
            // Released: a control that will not close has nobody left to tell.
        }
    }
}

void clsQB::advanceBar(Currency step) {
    QbProgressBar& bar = window().PBar();
    bar.setValue(std::min(bar.Value() + step, bar.Max()));
}

void clsQB::AddChecksAndDeposits(Collection& Deposits, Collection& Checks, QString& ErrorMessage) {
    int step = 2;
    const auto fail = [&](const QString& description, int number, int line) {
        if (WaitCancelled()) {
            ErrorMessage = ErrorMessage % kCrLf % kCrLf % kQbCancelledPosting;
            return;
        }
        ErrorMessage = ErrorMessage % kCrLf % kCrLf % QStringLiteral("Error adding Checks and Deposits: ") %
                       description % QStringLiteral(" Number: ") % QString::number(number) % QStringLiteral(" Line: ") %
                       QString::number(line);
    };
    const auto payeesOf = [](const Collection& records) {
        QStringList payees;
        for (int i = 1; i <= records.Count(); ++i) payees.append(qbRecord(qbRecordAt(records, i)).Payee());
        return payees;
    };
    try {
        if (Deposits.Count() > 0) {
            step = 3;
            const QStringList payors = payeesOf(Deposits);
            step = 5;
            if (!AddCustomers(payors)) {
                fail(QStringLiteral("Could not add Customers (Source of Funds Names) to QuickBooks Pro"), 0, 0);
                return;
            }
            step = 102;
            advanceBar(window().PBar().Max().dividedBy(10, Currency::Rounding::Down, 4));
        }
        step = 7;
        if (Checks.Count() > 0) {
            step = 8;
            const QStringList payees = payeesOf(Checks);
            step = 10;
            if (!AddVendors(payees)) {
                fail(QStringLiteral("Could not add Vendors (Check Payee Names) to QuickBooks Pro"), 0, 0);
                return;
            }
            step = 104;
            advanceBar(window().PBar().Max().dividedBy(10, Currency::Rounding::Down, 4));
        }
        step = 202;
        if (Deposits.Count() > 0) {
            step = 6;
            AddTransactions(Deposits, false, ErrorMessage);
        }
        step = 207;
        // Once a request went unanswered, or the statement could not keep
        // up, nothing more goes out.
        if (Checks.Count() > 0 && !m_stopped) {
            step = 11;
            AddTransactions(Checks, true, ErrorMessage);
        }
    } catch (...) {
        const VbFailure f = currentVbFailure();
        fail(f.description, f.number, step);
        if (!WaitCancelled()) qbErrorBox(qbFailureText(QStringLiteral("Error adding Checks and Deposits: "), f, step));
    }
}

void clsQB::AddTransactions(Collection& Transactions, bool Checks, QString& ErrorMessage) {
    int step = 450;
    qb::QbTxnControl* control = nullptr;
    clsTransaction* current = nullptr;  // the line being placed; once all are, the group's keeper
    QString requestId;
    // What the company file applies at once, the statement keeps on disk as
    // it goes.
    const bool persistEach = m_persist && !(m_inBatch && m_batchUndoable);
    const auto keepOnDisk = [&] {
        if (persistEach && !m_persist())
            raiseVb(vberr::PathFileAccess,
                    QStringLiteral("The statement could not be saved, so nothing more was sent to QuickBooks."));
    };
    try {
        QbProgressBar& bar = window().PBar();
        Currency value = bar.Value();
        step = Checks ? 803 : 802;
        qb::Check* check = Checks ? &CheckControl() : nullptr;
        qb::Deposit* deposit = Checks ? nullptr : &DepositControl();
        control = Checks ? static_cast<qb::QbTxnControl*>(check) : deposit;
        step = 1;
        control->Reset();
        step = 2;
        // A payee's records need not stand together (an item paid outside
        // closing follows the sorted rows): each payee is posted once, with
        // all its records, where its first record stands.
        QSet<QString> posted;
        const int count = Transactions.Count();
        for (int i = 1; i <= count; ++i) {
            step = 4;
            const QString payee = qbRecord(qbRecordAt(Transactions, i)).Payee();
            step = 7;
            if (!posted.contains(payee)) {
                step = 71;
                posted.insert(payee);
                // Gather the group: amounts of zero or more first, then the
                // negative ones, each pass in collection order. What comes
                // of the check or deposit (its reference, or why it has
                // none) is kept on the group's last record in collection
                // order, the payee's last line as the statement lists it,
                // whatever line QuickBooks gets last.
                std::vector<std::shared_ptr<QObject>> group;
                std::shared_ptr<QObject> keeperItem;
                int keeperAt = 0;
                for (bool negatives : {false, true}) {
                    for (int k = 1; k <= count; ++k) {
                        step = negatives ? 21009 : 9;
                        std::shared_ptr<QObject> item = qbRecordAt(Transactions, k);
                        step = negatives ? 21040 : 40;
                        const clsTransaction& r = qbRecord(item);
                        if (r.Payee() != payee || qbIsNegative(r.Amount()) != negatives) continue;
                        group.push_back(item);
                        if (k > keeperAt) {
                            keeperAt = k;
                            keeperItem = item;
                        }
                    }
                }
                step = Checks ? 43 : 343;
                if (Checks)
                    check->setExpenseCount(int(group.size()));
                else
                    deposit->setDepositLineCount(int(group.size()));
                for (int j = 1; j <= int(group.size()); ++j) {
                    step = 44;
                    clsTransaction& r = qbRecord(group[j - 1]);
                    current = &r;
                    const int line = j - 1;
                    if (j == 1) {
                        step = 46;
                        if (Checks) {
                            step = 47;
                            check->setAccountName(m_bankAccountName);
                            step = 48;
                            check->setIsToBePrinted(true);
                            step = 49;
                            check->setAddress(QbCheckAddressText(r));
                            step = 50;
                            check->setPayeeName(r.Payee());
                        } else {
                            step = 347;
                            deposit->setDepositToAccountName(m_bankAccountName);
                        }
                        step = 51;
                        control->setTransactionDate(modDates::DateToDateText(modDates::Today()));
                    }
                    const QString lineMemo =
                        QString(r.HudLineDescription() % QStringLiteral(" Line ") % r.HudLineNumber()).left(kQbMemoLength);
                    if (Checks) {
                        step = 353;
                        check->setExpenseAccountName(line, m_assignedAccountName);
                        step = 354;
                        check->setExpenseMemo(line, lineMemo);
                        step = 358;
                        check->setExpenseAmount(line, r.Amount());
                    } else {
                        step = 73;
                        deposit->setDepositLineEntityName(line, r.Payee());
                        step = 53;
                        deposit->setDepositLineAccountName(line, m_assignedAccountName);
                        step = 54;
                        deposit->setDepositLineMemo(line, lineMemo);
                        step = 58;
                        deposit->setDepositLineAmount(line, r.Amount());
                    }
                    step = 56;
                }
                step = 9105;
                clsTransaction& last = qbRecord(group.back());
                clsTransaction& keeper = qbRecord(keeperItem);
                current = &keeper;
                QString memo = QString(m_assignedAccountName % QStringLiteral(" ") % last.HudLineDescription() %
                                       QStringLiteral(" Line ") % last.HudLineNumber())
                                   .left(kQbMemoLength);
                step = Checks ? 9104 : 9404;
                if ((Checks ? check->ExpenseCount() : deposit->DepositLineCount()) != 1) {
                    step = Checks ? 9106 : 9406;
                    memo = m_assignedAccountName;
                }
                step = 9102;
                if (!last.Memo().isEmpty()) {
                    step = 9303;
                    if (last.Memo().size() + memo.size() <= 49)
                        memo = last.Memo() % QStringLiteral("; ") % memo;
                    else
                        memo = last.Memo();
                }
                step = 9301;
                control->setMemo(QbFieldText(memo, qb::qbmax::Memo));
                step = 502;
                requestId = control->QBRequestId();
                // Until its answer is in, the check or deposit may or may not
                // be in QuickBooks: the record says so, with the tag that
                // finds it again, and is on disk before the request goes out.
                const QString tag = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
                control->setExternalGUID(tag);
                MarkUnknownPosting(keeper, tag, control->TransactionDate(), m_bankAccountName, m_assignedAccountName);
                step = 59;
                m_awaiting = true;
                keepOnDisk();
                step = 60;
                if (Checks)
                    check->Add();
                else
                    deposit->Add();
                m_awaiting = false;
                step = 860;
                const QString status = control->CheckRequestStatus(requestId);
                ClearUnknownPosting(keeper);
                if (status.isEmpty()) {
                    step = 861;
                    keeper.setRefID(control->RefId());
                    keeper.setBankAccountName(m_bankAccountName);
                    keeper.setAssignedAccountName(m_assignedAccountName);
                    if (m_inBatch && m_batchUndoable) m_batchRecords.push_back(keeperItem);
                } else {
                    step = 891;
                    keeper.setBankAccountName({});
                    keeper.setAssignedAccountName({});
                    keeper.setStatus(status);
                }
                step = 862;
                keepOnDisk();
                step = 8;
            }
            step = 462;
            value = RoundDown(value + bar.Max().timesRateOver(Currency::Rate{3, 1}, count, Currency::Rounding::Down, 4),
                              2);
            step = 463;
            if (value > bar.Max()) value = bar.Max();
            step = 898;
            bar.setValue(value);
        }
        step = 64;
        control->Reset();
    } catch (...) {
        m_awaiting = false;
        const VbFailure f = currentVbFailure();
        // Sent without an answer: it stays unknown. Through the Web
        // Connector a failed request means the exchange was cut; nothing
        // more goes out, and the transfer's one box tells what happened.
        const bool unanswered = step == 60 && f.number == qb::qberr::NoAnswer;
        const bool cut = unanswered || (f.number == qb::qberr::RequestFailed && LinkInfo().webConnector);
        if (current) {
            if (step == 59 || (step == 60 && !unanswered)) {
                ClearUnknownPosting(*current);
                current->setBankAccountName({});
                current->setAssignedAccountName({});
            }
            if (step == 60 && !unanswered) current->setStatus(control->CheckRequestStatus(requestId));
            current->setError(QStringLiteral("Error: ") % QString::number(f.number) % QStringLiteral(" Line: ") %
                              QString::number(step));
        }
        if (cut || step == 59 || step == 862) m_stopped = true;
        if (unanswered && persistEach) m_persist();
        ErrorMessage = failureText(QStringLiteral("Error adding Transaction: "), f, step);
        if (!cut && !WaitCancelled()) qbErrorBox(ErrorMessage);
    }
}

int clsQB::GetTotals(const Collection& MyCol, std::int64_t& Balance) {
    int step = 30;
    try {
        QSet<QString> groups;
        for (int i = 1; i <= MyCol.Count(); ++i) {
            step = 30;
            const clsTransaction& r = qbRecord(qbRecordAt(MyCol, i));
            step = 31;
            const auto cents = qb::parseCents(QStringView(r.Amount()).trimmed());
            if (!cents) raiseVb(vberr::TypeMismatch);
            if (__builtin_add_overflow(Balance, *cents, &Balance)) raiseVb(vberr::Overflow);
            step = 20;
            // Counted as the posting groups them: by the exact payee.
            groups.insert(r.Payee());
        }
        return int(groups.size());
    } catch (...) {
        qbErrorBox(qbFailureText(QStringLiteral("Error Getting Totals: "), currentVbFailure(), step));
        return 0;
    }
}

clsQB::HeldAnswer clsQB::askByReference(bool checks, const QStringList& refs) {
    HeldAnswer answer;
    if (refs.isEmpty()) return answer;
    qb::QbTxnControl* loaded = nullptr;
    qb::ObjSearch& search = txnSearch(checks, loaded);
    // The status of one question; what came back of the references is held.
    const auto ask = [&](const QStringList& ids) {
        search.setTxnIDs(ids);
        const QString requestId = search.QBRequestId();
        search.Search();
        const int code = search.connection().requestStatusCode(requestId);
        if (code >= qb::qbstatus::FirstError) raiseVb(qb::qberr::RequestFailed, search.CheckRequestStatus(requestId));
        for (int j = 0; j < search.ResultCount(); ++j) {
            loaded->setQBResponseAggregate(search.ResultAggregate(j));
            const QString ref = loaded->RefId();
            if (!ids.contains(ref) || answer.Held.contains(ref)) continue;
            answer.Held.append(ref);
            answer.Aggregates.append(search.ResultAggregate(j));
        }
        return code;
    };
    const int whole = ask(refs);
    for (const QString& ref : refs) {
        if (answer.Held.contains(ref) || answer.Gone.contains(ref)) continue;
        // Not in the answer to the list: asked for on its own, unless the
        // list was that reference alone.
        const int code = refs.size() == 1 ? whole : ask({ref});
        if (answer.Held.contains(ref)) continue;
        if (code != qb::qbstatus::QueryIncomplete && code != qb::qbstatus::NoMatch)
            raiseVb(qb::qberr::RequestFailed,
                    QStringLiteral("QuickBooks neither returned nor denied holding \"%1\" (status %2)").arg(ref).arg(code));
        answer.Gone.append(ref);
    }
    loaded->Reset();
    return answer;
}

int clsQB::Rollback(const Collection& MyChecks, const Collection& MyDeposits, RollbackOutcome& Outcome) {
    int step = 1;
    Outcome = RollbackOutcome();
    QString pending;  // a deletion out, its answer not yet in
    // What the company file applies at once, the statement keeps on disk as
    // it goes: a confirmed deletion is dropped before the next request.
    const bool persistEach = m_persist && !(m_inBatch && m_batchUndoable);
    const auto keepOnDisk = [&] {
        Outcome.Awaiting = pending;
        if (persistEach && !m_persist())
            raiseVb(vberr::PathFileAccess,
                    QStringLiteral("The statement could not be saved, so nothing more was sent to QuickBooks."));
    };
    try {
        QbProgressBar& bar = window().PBar();
        for (const bool checks : {false, true}) {
            step = checks ? 20 : 10;
            const Collection& records = checks ? MyChecks : MyDeposits;
            // Only the checks or deposits the posting made are asked for, by
            // their references: never the whole account.
            const QStringList refs = qbReferencesOf(records, std::nullopt);
            step += 1;
            const HeldAnswer answer = askByReference(checks, refs);
            Outcome.Gone += answer.Gone;
            if (!answer.Gone.isEmpty()) keepOnDisk();
            qb::QbTxnControl* loaded = nullptr;
            txnSearch(checks, loaded);
            qb::QbTxnControl& control = *loaded;
            advanceBar((bar.Max() * 5).dividedBy(100, Currency::Rounding::Down, 4));
            const int results = int(answer.Aggregates.size());
            for (int j = 0; j < results; ++j) {
                step = checks ? 22 : 12;
                control.setQBResponseAggregate(answer.Aggregates[j]);
                const QString refId = control.RefId();
                for (int i = 1; i <= records.Count(); ++i) {
                    const clsTransaction& r = qbRecord(qbRecordAt(records, i));
                    if (r.RefID().isEmpty() || r.RefID() != refId) continue;
                    // What QuickBooks holds under the reference and is no
                    // longer what was posted: the user's to look at.
                    const QString payee = qbLoadedPayee(control, checks);
                    const QString bank = qbLoadedBank(control, checks);
                    const std::int64_t total = qbLoadedTotal(control, checks);
                    QStringList changed;
                    if (payee.compare(r.Payee(), Qt::CaseInsensitive) != 0)
                        changed << QStringLiteral("the payee \"%1\"").arg(payee);
                    if (bank.compare(m_bankAccountName, Qt::CaseInsensitive) != 0)
                        changed << QStringLiteral("the bank account \"%1\"").arg(bank);
                    if (total != qbGroupCents(records, r))
                        changed << QStringLiteral("the amount %1").arg(formats::AmountText(Currency::fromCents(total)));
                    if (!changed.isEmpty()) {
                        Outcome.Kept.append({refId, QStringLiteral("QuickBooks holds it with ") %
                                                        changed.join(QStringLiteral(" and ")) %
                                                        QStringLiteral(": it was changed in QuickBooks after the "
                                                                       "posting, so it was not deleted")});
                        break;
                    }
                    step = checks ? 23 : 13;
                    const QString requestId = control.QBRequestId();
                    pending = refId;
                    keepOnDisk();
                    control.Delete();
                    pending.clear();
                    const int code = control.connection().requestStatusCode(requestId);
                    if (code == qb::qbstatus::Ok)
                        Outcome.Deleted.append(refId);
                    else if (code == qb::qbstatus::NotFound)
                        // Deleted in QuickBooks meanwhile: already gone.
                        Outcome.Gone.append(refId);
                    else
                        Outcome.Kept.append({refId, QStringLiteral("QuickBooks refused to delete it (status %1): %2")
                                                        .arg(code)
                                                        .arg(control.connection().requestStatus(requestId))});
                    // The answer is in: the statement on disk follows it
                    // before anything more goes out.
                    keepOnDisk();
                    break;
                }
                step = checks ? 24 : 14;
                advanceBar((bar.Max() * 40).dividedBy(100LL * results, Currency::Rounding::Down, 4));
                bar.setValue(std::min(bar.Value().rounded(Currency::Rounding::Down, 2), bar.Max()));
            }
        }
        return int(Outcome.Deleted.size());
    } catch (...) {
        const VbFailure f = currentVbFailure();
        Outcome.Awaiting.clear();
        // A deletion that went out without an answer may have been made.
        if (!pending.isEmpty() && f.number == qb::qberr::NoAnswer) Outcome.Unknown.append(pending);
        Outcome.LinkFailed = f.number == qb::qberr::NoAnswer || f.number == qb::qberr::NoCompanyFile ||
                             (f.number == qb::qberr::RequestFailed && LinkInfo().webConnector);
        if (m_inBatch && m_batchUndoable) {
            // Nothing of an undone batch was deleted.
            Outcome.Deleted.clear();
            try {
                RollbackBatch();
            } catch (...) {
                m_inBatch = false;
            }
        }
        Outcome.Failure = failureText(QStringLiteral("Error performing rollback: "), f, step);
        return int(Outcome.Deleted.size());
    }
}

bool clsQB::PostingStillHeld(const Collection& Records, int& Checks, int& Deposits, QStringList& Gone,
                             QString& ErrorText) {
    Checks = 0;
    Deposits = 0;
    Gone.clear();
    int step = 1;
    try {
        for (const bool checks : {false, true}) {
            step = checks ? 20 : 10;
            const HeldAnswer answer = askByReference(checks, qbReferencesOf(Records, checks));
            (checks ? Checks : Deposits) = int(answer.Held.size());
            Gone += answer.Gone;
        }
        return true;
    } catch (...) {
        Gone.clear();
        ErrorText = failureText(QString(), currentVbFailure(), step);
        return false;
    }
}

bool clsQB::ResolveUnknowns(const Collection& Records, int& Found, int& NotFound, QString& ErrorText) {
    Found = 0;
    NotFound = 0;
    int step = 1;
    try {
        // The unknown groups of each kind and bank account, and the
        // references the posting already holds (never claimed twice).
        QSet<QString> taken;
        for (int i = 1; i <= Records.Count(); ++i) {
            const clsTransaction& r = qbRecord(qbRecordAt(Records, i));
            if (!r.RefID().isEmpty()) taken.insert(r.RefID());
        }
        for (const bool checks : {false, true}) {
            step = checks ? 20 : 10;
            QList<std::shared_ptr<QObject>> unknown;
            for (int i = 1; i <= Records.Count(); ++i) {
                std::shared_ptr<QObject> item = qbRecordAt(Records, i);
                const clsTransaction& r = qbRecord(item);
                if (r.IsCheck() == checks && IsUnknownPosting(r)) unknown.append(item);
            }
            while (!unknown.isEmpty()) {
                // One query per bank account, over the dates the unknowns were sent with.
                const QString bank = qbRecord(unknown.first()).BankAccountName();
                QList<std::shared_ptr<QObject>> asked;
                QDate from, to;
                for (const std::shared_ptr<QObject>& item : unknown) {
                    const clsTransaction& r = qbRecord(item);
                    if (r.BankAccountName().compare(bank, Qt::CaseInsensitive) != 0) continue;
                    asked.append(item);
                    const QDate date = qbDateOf(r.TransactionDate());
                    if (!date.isValid()) raiseVb(vberr::TypeMismatch, QStringLiteral("\"%1\" is not a date").arg(r.TransactionDate()));
                    if (!from.isValid() || date < from) from = date;
                    if (!to.isValid() || date > to) to = date;
                }
                for (const std::shared_ptr<QObject>& item : asked) unknown.removeOne(item);
                step += 1;
                qb::QbTxnControl* loaded = nullptr;
                qb::ObjSearch& search = txnSearch(checks, loaded);
                qb::QbTxnControl& control = *loaded;
                search.setAccountName(bank);
                search.setFromDate(from.toString(QStringLiteral("MM/dd/yyyy")));
                search.setToDate(to.toString(QStringLiteral("MM/dd/yyyy")));
                // A query QuickBooks refused tells nothing: "not found" would be a guess.
                qbSearchAnswered(search);
                step += 1;
                for (const std::shared_ptr<QObject>& item : asked) {
                    clsTransaction& r = qbRecord(item);
                    const std::int64_t cents = qbGroupCents(Records, r);
                    QString match;
                    for (int j = 0; j < search.ResultCount() && match.isEmpty(); ++j) {
                        control.setQBResponseAggregate(search.ResultAggregate(j));
                        if (taken.contains(control.RefId())) continue;
                        // The tag decides where QuickBooks kept one; otherwise
                        // what the request said: payee, total and date.
                        const bool tagged = !control.ExternalGUID().isEmpty();
                        if (tagged ? control.ExternalGUID().compare(r.Reference(), Qt::CaseInsensitive) == 0
                                   : (qbLoadedPayee(control, checks).compare(r.Payee(), Qt::CaseInsensitive) == 0 &&
                                      qbLoadedTotal(control, checks) == cents &&
                                      qbDateOf(control.TransactionDate()) == qbDateOf(r.TransactionDate())))
                            match = control.RefId();
                    }
                    ClearUnknownPosting(r);
                    if (!match.isEmpty()) {
                        taken.insert(match);
                        r.setRefID(match);
                        ++Found;
                    } else {
                        r.setBankAccountName({});
                        r.setAssignedAccountName({});
                        r.setStatus(QStringLiteral("Not posted: QuickBooks does not hold it"));
                        ++NotFound;
                    }
                }
                control.Reset();
            }
        }
        return true;
    } catch (...) {
        ErrorText = failureText(QString(), currentVbFailure(), step);
        return false;
    }
}

bool clsQB::WaitCancelled() const {
    try {
        return m_window && m_window->Account1().connection().waitCancelled();
    } catch (...) {
        return false;
    }
}

QString clsQB::failureText(const QString& context, const VbFailure& f, int step) const {
    // The user's Cancel is no error: its own words say what it left.
    if (WaitCancelled()) return f.description;
    return qbFailureText(context, f, step);
}

void clsQB::EndExchange() {
    if (!m_window) return;
    try {
        window().Account1().connection().endExchange();
    } catch (...) {
        // The exchange is over either way; its end has nothing to report.
    }
}

void clsQB::EndAction() {
    if (!m_window) return;
    try {
        window().Account1().connection().endAction();
    } catch (...) {
        // The action is over either way; its end has nothing to report.
    }
}

qb::QbLinkInfo clsQB::LinkInfo() const {
    return m_window ? m_window->Account1().connection().link() : qb::QbLinkInfo{};
}

void clsQB::BeginBatch() {
    qb::QbConnection& connection = CheckControl().connection();
    connection.BeginBatch();
    m_inBatch = true;
    m_stopped = false;
    m_batchUndoable = connection.CanBatch();
    m_batchRecords.clear();
}

bool clsQB::CommitBatch(QString& ErrorText) {
    try {
        CheckControl().connection().CommitBatch();
    } catch (...) {
        const VbFailure f = currentVbFailure();
        forgetBatchReferences();
        ErrorText = QStringLiteral("Error saving to the company file: ") % f.description % QStringLiteral(" Number: ") %
                    QString::number(f.number);
        return false;
    }
    m_inBatch = false;
    m_batchRecords.clear();
    return true;
}

void clsQB::RollbackBatch() {
    forgetBatchReferences();
    CheckControl().connection().RollbackBatch();
}

void clsQB::forgetBatchReferences() {
    if (m_inBatch && m_batchUndoable) {
        for (const std::weak_ptr<QObject>& weak : m_batchRecords) {
            if (const std::shared_ptr<QObject> item = weak.lock()) {
                clsTransaction& r = qbRecord(item);
                r.setRefID({});
                r.setBankAccountName({});
                r.setAssignedAccountName({});
            }
        }
    }
    m_inBatch = false;
    m_batchRecords.clear();
}

}  // namespace brindle::ledra
