#pragma once
// The company file shipped with the program: a SQLite file of our own named
// by the per-user setting "Preferences"/"QuickBooksCompanyFile" under the
// program's title, processing qbXML requests as the accounting program
// would for the requests the controls make.
//
// Crash safety: the file is opened read-write and never created here (only
// create() makes one), so that a batch cut short by a killed process is
// rolled back from its journal at the next open; a file whose
// application_id or user_version is not ours counts as no company file.
// Each request is one SQLite transaction (a savepoint inside a batch), so
// a check with its lines lands whole or not at all.
//
// Amounts are whole cents. A balance is never stored: it is the opening
// balance plus the effects of the transactions' lines (a check credits its
// bank by its total and debits each line's account, a deposit the reverse;
// bank, asset and expense accounts rise on debits, the others on credits),
// so deleting a transaction restores every balance exactly.
//
// Names of accounts (at most 31 characters) and of customers and vendors
// (one list, at most 41) are unique without regard to case, folded by Qt;
// every reference to them resolves the same way.
#include "platform/quickbooks/QbRequestProcessor.h"
#include "platform/quickbooks/QbXml.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

struct sqlite3;

namespace brindle::qb {

struct XmlElement;

class LocalCompanyFile final : public QbRequestProcessor {
public:
    struct Account {
        QString name;
        QString type;  // the qbXML account type ("Bank", "OtherCurrentLiability", ...)
        std::int64_t openingCents = 0;
        std::int64_t balanceCents = 0;
    };
    struct Name {
        QString name;
        QString kind;  // "Customer" or "Vendor"
    };
    struct Line {
        QString account;
        QString entity;
        QString memo;
        std::int64_t amountCents = 0;
    };
    struct Transaction {
        QString txnId;
        QString kind;  // "Check" or "Deposit"
        QString bank;
        QString payee;
        QString date;
        QString memo;
        QStringList address;  // Addr1, Addr2, Addr3, City, State, PostalCode
        std::int64_t totalCents = 0;
        QString application;
        QString batch;  // "" for a request made outside a batch
        QString externalGuid;  // the tag the adding request carried, "" when none
        QList<Line> lines;
    };

    // Called at named points of each request ("begun", "stored transaction",
    // "stored line", "applied", then "commit" and "committed" for a request
    // outside a batch) and around a batch's commit ("batch commit", "batch
    // committed"). A test may throw or end the process there; a non-zero
    // answer before the commit refuses the request (or fails the batch's
    // commit) with that status code.
    using StepHook = std::function<int(const QString& step)>;

    static constexpr int MaxAccountName = qbmax::AccountName;
    static constexpr int MaxEntityName = qbmax::EntityName;

    explicit LocalCompanyFile(QString path);
    ~LocalCompanyFile() override;
    LocalCompanyFile(const LocalCompanyFile&) = delete;
    LocalCompanyFile& operator=(const LocalCompanyFile&) = delete;

    // The company file the setting names under the application title.
    static QString configuredPath(const QString& appTitle);
    static void setConfiguredPath(const QString& appTitle, const QString& path);

    // Makes a new, empty company file; VbError 58 when the path exists, 20600
    // when SQLite refuses.
    static void create(const QString& path);

    // The qbXML account type names, in the order of the controls' type
    // numbers from 1 (3 is "Bank", 13 "OtherCurrentLiability").
    static const QStringList& accountTypes();

    void setStepHook(StepHook hook);

    // An account with its opening balance; VbError 20600 with the status
    // text when the file refuses it (name in use, too long, unknown type).
    void addAccount(const QString& name, const QString& type, std::int64_t openingCents);
    QList<Account> accounts() const;
    QList<Name> names() const;
    QList<Transaction> transactions() const;
    // SQLite's integrity_check: "ok" when sound.
    QString integrityCheck() const;
    // Every row of every table in key order, as text, to compare two states.
    QString dumpTables() const;

    void OpenConnection(const QString& applicationName) override;
    void BeginSession() override;
    QString GetCurrentCompanyFileName() const override;
    QString ProcessRequest(const QString& request) override;
    void EndSession() override;
    void CloseConnection() override;
    bool CanBatch() const override { return true; }
    void BeginBatch() override;
    void CommitBatch() override;
    void RollbackBatch() override;

private:
    struct Refusal;
    XmlElement processOne(const XmlElement& request);
    XmlElement dispatch(const XmlElement& request);
    XmlElement accountQuery(const XmlElement& request);
    XmlElement accountAdd(const XmlElement& request);
    XmlElement nameAdd(const XmlElement& request, const QString& kind);
    XmlElement txnAdd(const XmlElement& request, const QString& kind);
    XmlElement txnDelete(const XmlElement& request);
    XmlElement txnQuery(const XmlElement& request, const QString& kind);
    XmlElement txnRet(std::int64_t rowId) const;
    XmlElement accountRet(std::int64_t accountId) const;
    std::int64_t insertAccount(const QString& name, const QString& type, std::int64_t openingCents);
    std::int64_t balanceOf(std::int64_t accountId) const;
    std::int64_t resolveAccount(const QString& name, const QString& what) const;
    std::int64_t resolveEntity(const QString& name, const QString& what) const;
    std::int64_t resolveRef(const char* sql, const QString& listName, const QString& name, const QString& what) const;
    void step(const QString& name);
    void drawRandomPart();
    QString nextTxnId();
    void exec(const char* sql) const;
    void requireOpen() const;

    QString m_path;
    QString m_application;
    sqlite3* m_db = nullptr;
    StepHook m_hook;
    bool m_inBatch = false;
    bool m_batchLost = false;
    QString m_prefix;
    QString m_randomPart;
    int m_counter = 0;
};

}  // namespace brindle::qb
