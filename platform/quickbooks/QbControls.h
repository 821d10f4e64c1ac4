#pragma once
// The QuickBooks integration controls: Account, Customer, Vendor, Check,
// Deposit and ObjSearch, with the members the QuickBooks link calls, as it
// spells them. Every control of a link shares one QbConnection; each
// connects on OpenQBConnection and sends qbXML requests through it.
//
// Amounts are texts of whole cents ("-10000"), as the callers speak them;
// the requests carry decimals. Add and Delete raise only when the request
// could not be made, and then nothing was applied; what the company file
// refuses is the request's status (CheckRequestStatus). Indexed members
// (a check's expense lines, a deposit's lines) count from 0 and raise
// VbError 9 outside the count.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QXmlStreamWriter;

namespace brindle::qb {

class QbConnection;
struct XmlElement;

class QbControl {
public:
    explicit QbControl(std::shared_ptr<QbConnection> connection);
    virtual ~QbControl();
    QbControl(const QbControl&) = delete;
    QbControl& operator=(const QbControl&) = delete;

    QString QBConnectionString() const { return m_connectionString; }
    void setQBConnectionString(const QString& value) { m_connectionString = value; }
    // VbError 20611 when no company file can be opened.
    void OpenQBConnection();
    void CloseQBConnection();
    // Clears the object being built; the connection stays.
    virtual void Reset() = 0;
    // The id the next request of this control carries.
    QString QBRequestId();
    // "" when the request succeeded, else its status text.
    QString CheckRequestStatus(const QString& requestId) const;

    QbConnection& connection() const { return *m_connection; }

protected:
    // Sends a request under the id QBRequestId gave (a new one if it was not
    // read); the next request gets a new id.
    XmlElement send(const QString& requestName, const std::function<void(QXmlStreamWriter&)>& body);

private:
    std::shared_ptr<QbConnection> m_connection;
    QString m_connectionString;
    QString m_requestId;
    bool m_open = false;
};

class Account final : public QbControl {
public:
    using QbControl::QbControl;
    // Account type numbers: 3 Bank, 13 Other Current Liability (the
    // position in LocalCompanyFile::accountTypes(), from 1); 0 for none.
    QString AccountName() const { return m_name; }
    void setAccountName(const QString& value) { m_name = value; }
    int AccountType() const { return m_type; }
    void setAccountType(int value) { m_type = value; }
    // The balance found by GetByName, in cents.
    std::int64_t Balance() const { return m_balance; }
    // The company file open, "" when none.
    QString QBOpenCompanyFile() const;
    // Loads the account of that name (found without regard to case); raises
    // with the status number and text when there is none.
    void GetByName(const QString& name);
    void Add();
    void Reset() override;

private:
    QString m_name;
    int m_type = 0;
    std::int64_t m_balance = 0;
};

// Customer and Vendor: one name list. Add raises VbError 20202 for an empty
// name (nothing is sent) and 20806 when the name is in use.
class NameControl : public QbControl {
public:
    void Add();
    void Reset() override { m_name.clear(); }

protected:
    NameControl(std::shared_ptr<QbConnection> connection, QString kind);
    QString m_name;

private:
    QString m_kind;
};

class Customer final : public NameControl {
public:
    explicit Customer(std::shared_ptr<QbConnection> connection);
    QString CustomerName() const { return m_name; }
    void setCustomerName(const QString& value) { m_name = value; }
};

class Vendor final : public NameControl {
public:
    explicit Vendor(std::shared_ptr<QbConnection> connection);
    QString VendorName() const { return m_name; }
    void setVendorName(const QString& value) { m_name = value; }
};

// One line of a check or deposit being built or loaded.
struct QbTxnLine {
    QString entityName;
    QString accountName;
    QString memo;
    QString amount;  // whole cents as text
};

// What checks and deposits share: the lines, the reference of the one added
// or loaded, its aggregate and total, and Delete.
class QbTxnControl : public QbControl {
public:
    QString TransactionDate() const { return m_date; }
    // mm/dd/yyyy or yyyy-mm-dd.
    void setTransactionDate(const QString& value) { m_date = value; }
    QString Memo() const { return m_memo; }
    void setMemo(const QString& value) { m_memo = value; }
    // A tag of the caller's ("{8-4-4-4-12 hex digits}") that the add request
    // carries and QuickBooks keeps with the transaction, so that an add
    // whose answer never came can be found again; "" for none.
    QString ExternalGUID() const { return m_externalGuid; }
    void setExternalGUID(const QString& value) { m_externalGuid = value; }
    QString RefId() const { return m_refId; }
    // The transaction as the company file returned it; setting a search
    // result's aggregate loads that transaction (RefId, bank, payee, total,
    // lines).
    QString QBResponseAggregate() const { return m_aggregate; }
    void setQBResponseAggregate(const QString& aggregate);
    // Removes the transaction RefId names.
    void Delete();
    void Reset() override;

protected:
    QbTxnControl(std::shared_ptr<QbConnection> connection, QString kind);
    QbTxnLine& line(int i);
    const QbTxnLine& line(int i) const;
    void setLineCount(int count);
    // The lines' amounts as the request carries them; raises before sending.
    QStringList requestAmounts() const;
    QString requestDate() const;
    // Takes RefId, total and aggregate from an add's response.
    void takeAdded(const XmlElement& response);
    // Loads the transaction of a Ret element.
    virtual void loadRet(const XmlElement& ret);

    QString m_account, m_date, m_memo, m_refId, m_aggregate, m_externalGuid;
    std::int64_t m_total = 0;
    QList<QbTxnLine> m_lines;

private:
    QString m_kind;
};

class Check final : public QbTxnControl {
public:
    explicit Check(std::shared_ptr<QbConnection> connection);
    QString AccountName() const { return m_account; }
    void setAccountName(const QString& value) { m_account = value; }
    QString PayeeName() const { return m_payee; }
    void setPayeeName(const QString& value) { m_payee = value; }
    // The address as the parts <Addr1> <Addr2> <Addr3> <City> <State>
    // <PostalCode>, their texts escaped; Add refuses (VbError 20601, nothing
    // sent) a fragment that is not well-formed or holds any other element.
    QString Address() const { return m_address; }
    void setAddress(const QString& value) { m_address = value; }
    bool IsToBePrinted() const { return m_toBePrinted; }
    void setIsToBePrinted(bool value) { m_toBePrinted = value; }
    int ExpenseCount() const { return int(m_lines.size()); }
    void setExpenseCount(int count) { setLineCount(count); }
    QString ExpenseAccountName(int i) const { return line(i).accountName; }
    void setExpenseAccountName(int i, const QString& value) { line(i).accountName = value; }
    QString ExpenseMemo(int i) const { return line(i).memo; }
    void setExpenseMemo(int i, const QString& value) { line(i).memo = value; }
    QString ExpenseAmount(int i) const { return line(i).amount; }
    void setExpenseAmount(int i, const QString& cents) { line(i).amount = cents; }
    // The check's total in cents, after Add or loading an aggregate.
    std::int64_t Amount() const { return m_total; }
    void Add();
    void Reset() override;

private:
    void loadRet(const XmlElement& ret) override;
    QString m_payee, m_address;
    bool m_toBePrinted = false;
};

class Deposit final : public QbTxnControl {
public:
    explicit Deposit(std::shared_ptr<QbConnection> connection);
    QString DepositToAccountName() const { return m_account; }
    void setDepositToAccountName(const QString& value) { m_account = value; }
    int DepositLineCount() const { return int(m_lines.size()); }
    void setDepositLineCount(int count) { setLineCount(count); }
    QString DepositLineEntityName(int i) const { return line(i).entityName; }
    void setDepositLineEntityName(int i, const QString& value) { line(i).entityName = value; }
    QString DepositLineAccountName(int i) const { return line(i).accountName; }
    void setDepositLineAccountName(int i, const QString& value) { line(i).accountName = value; }
    QString DepositLineMemo(int i) const { return line(i).memo; }
    void setDepositLineMemo(int i, const QString& value) { line(i).memo = value; }
    QString DepositLineAmount(int i) const { return line(i).amount; }
    void setDepositLineAmount(int i, const QString& cents) { line(i).amount = cents; }
    // The deposit's total in cents, after Add or loading an aggregate.
    std::int64_t DepositTotal() const { return m_total; }
    void Add();
};

class ObjSearch final : public QbControl {
public:
    static constexpr int QueryChecks = 9;
    static constexpr int QueryDeposits = 20;

    using QbControl::QbControl;
    QString QBXMLVersion() const { return m_version; }
    void setQBXMLVersion(const QString& value) { m_version = value; }
    int QueryType() const { return m_queryType; }
    void setQueryType(int value) { m_queryType = value; }
    QString AccountName() const { return m_account; }
    void setAccountName(const QString& value) { m_account = value; }
    // 1: all (the only status the search tells apart).
    int PaidStatus() const { return m_paidStatus; }
    void setPaidStatus(int value) { m_paidStatus = value; }
    // The transactions of these references only; no other filter applies
    // then.
    QStringList TxnIDs() const { return m_txnIds; }
    void setTxnIDs(const QStringList& value) { m_txnIds = value; }
    // Transaction dates from and to, both included (mm/dd/yyyy or
    // yyyy-mm-dd); "" leaves that end open.
    QString FromDate() const { return m_fromDate; }
    void setFromDate(const QString& value) { m_fromDate = value; }
    QString ToDate() const { return m_toDate; }
    void setToDate(const QString& value) { m_toDate = value; }
    int ResultCount() const { return int(m_results.size()); }
    QString ResultAggregate(int i) const;
    // The checks or deposits the references name; without references,
    // those of the account (of every account when none is set) within the
    // dates. Raises VbError 5 for another query type.
    void Search();
    void Reset() override;

private:
    QString m_version;
    QString m_account;
    QStringList m_txnIds;
    QString m_fromDate, m_toDate;
    int m_queryType = 0;
    int m_paidStatus = 1;
    QStringList m_results;
};

}  // namespace brindle::qb
