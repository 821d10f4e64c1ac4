/*
 * Answers qbXML requests from a company file kept in SQLite, in the role QuickBooks has for the
 * caller. BeginSession must open the file before requests, batches and listings. ProcessRequest
 * hands each request to processOne, which wraps it in a transaction, or in a savepoint while a
 * batch is open, and dispatch picks the handler. A handler turns a request down by throwing
 * Refusal, which is undone and sent back as a status; a VbError is undone too but goes on to the
 * caller. The connection and the batch flags are the state these calls share.
 */
#include "platform/quickbooks/LocalCompanyFile.h"

#include "platform/core/VbError.h"
#include "platform/quickbooks/QbXml.h"
#include "platform/settings/PerUserSettings.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QXmlStreamWriter>

#include <limits>
#include <sqlite3.h>

namespace brindle::qb {

namespace {

// Written into the file by create and compared by BeginSession: a changed value shuts out the
// files that exist.
constexpr int kCompanyApplicationId = 0x4342514B;  // "CBQK"
// BeginSession takes only this version and the first. Raising it needs an upgrade step there as
// well as the new schema below.
constexpr int kCompanySchemaVersion = 2;
// Files of the first version lack the transactions' external tags; they are
// brought up to date when opened.
constexpr int kCompanySchemaFirst = 1;
// Milliseconds a statement waits for another connection's lock before it fails as busy.
constexpr int kCompanyBusyMs = 5000;

// Amounts are whole cents. `folded` holds the case-folded name, and its UNIQUE constraint keeps
// two names from differing in case alone. create runs this text inside an open transaction, so the
// tables appear together or not at all.
const char kCompanySchema[] = R"(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE accounts(id INTEGER PRIMARY KEY, name TEXT NOT NULL, folded TEXT NOT NULL UNIQUE,
  type TEXT NOT NULL, opening_cents INTEGER NOT NULL);
CREATE TABLE names(id INTEGER PRIMARY KEY, name TEXT NOT NULL, folded TEXT NOT NULL UNIQUE,
  kind TEXT NOT NULL CHECK(kind IN ('Customer', 'Vendor')));
CREATE TABLE transactions(id INTEGER PRIMARY KEY, txn_id TEXT NOT NULL UNIQUE,
  kind TEXT NOT NULL CHECK(kind IN ('Check', 'Deposit')),
  bank_id INTEGER NOT NULL REFERENCES accounts(id), payee_id INTEGER REFERENCES names(id),
  txn_date TEXT NOT NULL, memo TEXT NOT NULL, addr1 TEXT NOT NULL, addr2 TEXT NOT NULL, addr3 TEXT NOT NULL,
  city TEXT NOT NULL, state TEXT NOT NULL, postal_code TEXT NOT NULL, total_cents INTEGER NOT NULL,
  application TEXT NOT NULL, batch TEXT NOT NULL, external_guid TEXT NOT NULL DEFAULT '');
CREATE TABLE lines(id INTEGER PRIMARY KEY, txn INTEGER NOT NULL REFERENCES transactions(id) ON DELETE CASCADE,
  seq INTEGER NOT NULL, account_id INTEGER NOT NULL REFERENCES accounts(id), entity_id INTEGER REFERENCES names(id),
  memo TEXT NOT NULL, amount_cents INTEGER NOT NULL);
CREATE INDEX lines_by_txn ON lines(txn);
)";

// Account types that rise on debits; the others rise on credits.
bool companyDebitNormal(const QString& type) {
    // A type missing here counts as rising on credits, so a debit type added to accountTypes()
    // must be added here too, or its balance takes the wrong sign in balanceOf.
    static const QStringList debitTypes = {
        QStringLiteral("AccountsReceivable"), QStringLiteral("Bank"),       QStringLiteral("CostOfGoodsSold"),
        QStringLiteral("Expense"),            QStringLiteral("FixedAsset"), QStringLiteral("OtherAsset"),
        QStringLiteral("OtherCurrentAsset"),  QStringLiteral("OtherExpense")};
    return debitTypes.contains(type);
}

// The message is that of the connection's latest failed call, so this must run before any other
// call on db. A null db is what SQLite leaves when it could not allocate the connection.
[[noreturn]] void companyFail(sqlite3* db, const QString& what) {
    raiseVb(qberr::RequestFailed, what + QStringLiteral(": ") + QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"));
}

// One prepared statement; every failure raises.
class CompanyStmt {
public:
    CompanyStmt(sqlite3* db, const char* sql) : m_db(db) {
        // On failure SQLite leaves m_stmt null, so nothing leaks although the destructor does not
        // run for a constructor that throws.
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) companyFail(db, QStringLiteral("prepare"));
    }
    ~CompanyStmt() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same statement a second time.
    CompanyStmt(const CompanyStmt&) = delete;
    CompanyStmt& operator=(const CompanyStmt&) = delete;

    CompanyStmt& bind(int i, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone when this method
        // returns. A null QString binds as '' and not as NULL, which the NOT NULL columns and the
        // empty filters of txnQuery depend on.
        if (sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            companyFail(m_db, QStringLiteral("bind"));
        return *this;
    }
    CompanyStmt& bind(int i, std::int64_t value) {
        if (sqlite3_bind_int64(m_stmt, i, value) != SQLITE_OK) companyFail(m_db, QStringLiteral("bind"));
        return *this;
    }
    CompanyStmt& bindNull(int i) {
        if (sqlite3_bind_null(m_stmt, i) != SQLITE_OK) companyFail(m_db, QStringLiteral("bind"));
        return *this;
    }
    // True while a row is there.
    bool next() {
        // Whatever is neither a row nor the end raises, so false means that the rows are used up
        // and not that something failed.
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        companyFail(m_db, QStringLiteral("step"));
    }
    // Steps to the end and skips rows, for statements run for their effect.
    void run() {
        while (next()) {
        }
    }
    // A NULL column reads as an empty text; where the two must differ, isNull is asked first.
    QString text(int col) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col)),
                                 sqlite3_column_bytes(m_stmt, col));
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(m_stmt, col); }
    bool isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }
    // For the calls this class does not wrap: the reset before a statement is run again, and the
    // column count.
    sqlite3_stmt* handle() const { return m_stmt; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

QString companyHex(std::uint64_t value, int digits) {
    // Pads on the left, then keeps the last digits: 0x1AB to 8 digits gives 000001AB, and a
    // 16-digit value keeps its low 8.
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0')).right(digits);
}

XmlElement companyNode(const QString& name, const QString& text = {}) {
    XmlElement e;
    e.name = name;
    e.text = text;
    return e;
}

XmlElement companyRef(const QString& name, const QString& fullName) {
    XmlElement e = companyNode(name);
    e.children.append(companyNode(QStringLiteral("FullName"), fullName));
    return e;
}

}  // namespace

// A request the company file refuses with a status; nothing of it stays.
struct LocalCompanyFile::Refusal {
    // processOne sends it back as the statusCode; addAccount, which answers no request, turns the
    // message into a VbError instead.
    int code;
    QString message;
};

// Only keeps the path; whether the file exists and fits is found out in BeginSession.
LocalCompanyFile::LocalCompanyFile(QString path) : m_path(std::move(path)) {}

LocalCompanyFile::~LocalCompanyFile() {
    // An open batch that was neither committed nor rolled back is dropped:
    // closing the connection rolls it back.
    if (m_db) sqlite3_close_v2(m_db);
}

QString LocalCompanyFile::configuredPath(const QString& appTitle) {
    return GetSetting(appTitle, QStringLiteral("Preferences"), QStringLiteral("QuickBooksCompanyFile"));
}

void LocalCompanyFile::setConfiguredPath(const QString& appTitle, const QString& path) {
    // Section and key must stay the same as in configuredPath, which reads the value back.
    SaveSetting(appTitle, QStringLiteral("Preferences"), QStringLiteral("QuickBooksCompanyFile"), path);
}

const QStringList& LocalCompanyFile::accountTypes() {
    // insertAccount compares against these spellings with regard to case: "Bank" is a type, "bank"
    // is refused.
    static const QStringList types = {
        QStringLiteral("AccountsPayable"),   QStringLiteral("AccountsReceivable"),
        QStringLiteral("Bank"),              QStringLiteral("CostOfGoodsSold"),
        QStringLiteral("CreditCard"),        QStringLiteral("Equity"),
        QStringLiteral("Expense"),           QStringLiteral("FixedAsset"),
        QStringLiteral("Income"),            QStringLiteral("LongTermLiability"),
        QStringLiteral("OtherAsset"),        QStringLiteral("OtherCurrentAsset"),
        QStringLiteral("OtherCurrentLiability"), QStringLiteral("OtherExpense"),
        QStringLiteral("OtherIncome"),       QStringLiteral("NonPosting")};
    return types;
}

void LocalCompanyFile::create(const QString& path) {
    // Opening with SQLITE_OPEN_CREATE takes an existing file as it is, and the setup below would
    // then write its ids into it.
    if (QFileInfo::exists(path)) raiseVb(58, QStringLiteral("File already exists: ") + path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand back a connection even when opening fails, so the closer stands before the
    // check of rc; closing a null one does nothing. On a later failure the close also rolls back
    // the open transaction.
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    if (rc != SQLITE_OK) companyFail(db, QStringLiteral("create ") + path);
    // The journal mode and the synchronous level cannot be changed inside a transaction, so BEGIN
    // comes last. The schema and the meta row then run in that transaction until COMMIT.
    const QByteArray setup = QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; "
                                            "PRAGMA application_id=%1; PRAGMA user_version=%2; BEGIN IMMEDIATE;")
                                 .arg(kCompanyApplicationId)
                                 .arg(kCompanySchemaVersion)
                                 .toUtf8();
    if (sqlite3_exec(db, setup.constData(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kCompanySchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        companyFail(db, QStringLiteral("create ") + path);
    {
        // Eight random hex digits that start each transaction id of this file, which keeps ids
        // from different company files apart. BeginSession refuses a file without this row.
        CompanyStmt meta(db, "INSERT INTO meta(key, value) VALUES('txn_prefix', ?1)");
        meta.bind(1, companyHex(QRandomGenerator::system()->generate64(), 8)).run();
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) companyFail(db, QStringLiteral("create ") + path);
}

void LocalCompanyFile::setStepHook(StepHook hook) { m_hook = std::move(hook); }

// Opens nothing; the name is stored with each transaction added from here on.
void LocalCompanyFile::OpenConnection(const QString& applicationName) { m_application = applicationName; }

void LocalCompanyFile::BeginSession() {
    // A session that is already open stays as it is, with its batch.
    if (m_db) return;
    // Every reason for not opening ends in this one error number, so a caller can tell "no usable
    // company file" from a request that failed.
    const auto none = [this](const QString& why) {
        raiseVb(qberr::NoCompanyFile, QStringLiteral("No company file is open: ") + why);
    };
    if (m_path.isEmpty()) none(QStringLiteral("no company file is set"));
    if (!QFileInfo(m_path).isFile()) none(m_path + QStringLiteral(" does not exist"));
    sqlite3* db = nullptr;
    // Read-write without create: a read-only connection could not roll back
    // the journal of a batch cut short, and must not read its half.
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close frees it.
        const QString why = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        none(m_path + QStringLiteral(": ") + why);
    }
    // Set before the checks because exec works on m_db. When a check raises, the catch below
    // closes and clears it, and the session counts as not open.
    m_db = db;
    try {
        sqlite3_busy_timeout(m_db, kCompanyBusyMs);
        std::int64_t appId = 0;
        std::int64_t version = 0;
        {
            CompanyStmt id(m_db, "PRAGMA application_id");
            if (id.next()) appId = id.integer(0);
        }
        {
            CompanyStmt v(m_db, "PRAGMA user_version");
            if (v.next()) version = v.integer(0);
        }
        // A database that sets no application id reports 0 and is refused here, before the upgrade
        // below could alter it.
        if (appId != kCompanyApplicationId || (version != kCompanySchemaVersion && version != kCompanySchemaFirst))
            none(m_path + QStringLiteral(" is not a company file of this program"));
        exec("PRAGMA journal_mode=DELETE");
        exec("PRAGMA synchronous=FULL");
        // SQLite keeps this switch per connection and ignores it inside a transaction. Without it
        // the REFERENCES clauses and ON DELETE CASCADE of the schema would not be enforced.
        exec("PRAGMA foreign_keys=ON");
        if (version == kCompanySchemaFirst) {
            // The column and the version number change in one transaction. Otherwise a cut between
            // them could leave a file that has the column but still calls itself version 1, and
            // the next ALTER TABLE would fail on it.
            exec("BEGIN IMMEDIATE");
            try {
                exec("ALTER TABLE transactions ADD COLUMN external_guid TEXT NOT NULL DEFAULT ''");
                exec(QStringLiteral("PRAGMA user_version=%1").arg(kCompanySchemaVersion).toUtf8().constData());
                exec("COMMIT");
            } catch (...) {
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }
        CompanyStmt prefix(m_db, "SELECT value FROM meta WHERE key = 'txn_prefix'");
        if (!prefix.next()) none(m_path + QStringLiteral(" is not a company file of this program"));
        m_prefix = prefix.text(0);
    } catch (const VbError& e) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        // A file SQLite cannot read (not a database at all) is not ours either.
        if (e.number() != qberr::NoCompanyFile) none(m_path + QStringLiteral(": ") + e.description());
        throw;
    }
}

// Empty while no session is open, even when a path is set.
QString LocalCompanyFile::GetCurrentCompanyFileName() const { return m_db ? m_path : QString(); }

void LocalCompanyFile::EndSession() {
    if (!m_db) return;
    sqlite3_close_v2(m_db);  // rolls back a batch left open
    m_db = nullptr;
    // m_batchLost may keep its value: BeginBatch clears it.
    m_inBatch = false;
}

void LocalCompanyFile::CloseConnection() { EndSession(); }

void LocalCompanyFile::requireOpen() const {
    if (!m_db) raiseVb(qberr::NoCompanyFile, QStringLiteral("No company file is open"));
}

void LocalCompanyFile::exec(const char* sql) const {
    // The statement's own text goes into the error, to show which one failed.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) companyFail(m_db, QString::fromUtf8(sql));
}

void LocalCompanyFile::step(const QString& name) {
    if (!m_hook) return;
    // A nonzero answer from the hook refuses the request at this point, and the Refusal takes the
    // same way back through undo as one thrown by a handler.
    if (const int code = m_hook(name); code != 0)
        throw Refusal{code, QStringLiteral("The request was refused at \"%1\".").arg(name)};
}

void LocalCompanyFile::drawRandomPart() {
    // Drawn once per batch, or once per request outside a batch. The counter may start again at 0
    // only because the random part changes with it.
    m_randomPart = companyHex(QRandomGenerator::system()->generate64(), 12);
    m_counter = 0;
}

QString LocalCompanyFile::nextTxnId() {
    // The ids read PREFIX-RANDOM-1, PREFIX-RANDOM-2 and so on. A request refused inside a batch
    // does not turn the counter back, so a number may be skipped but is not given out twice.
    return m_prefix + QLatin1Char('-') + m_randomPart + QLatin1Char('-') + QString::number(++m_counter);
}

void LocalCompanyFile::BeginBatch() {
    requireOpen();
    if (m_inBatch) raiseVb(qberr::RequestFailed, QStringLiteral("A batch is open already"));
    // IMMEDIATE takes the write lock now: if another connection is writing, the batch fails here
    // after the busy wait and not halfway through its requests. The flag is set only once this has
    // worked.
    exec("BEGIN IMMEDIATE");
    m_inBatch = true;
    m_batchLost = false;
    drawRandomPart();
}

void LocalCompanyFile::CommitBatch() {
    requireOpen();
    if (!m_inBatch) raiseVb(qberr::RequestFailed, QStringLiteral("No batch is open"));
    // undo in processOne sets this when SQLite has ended the transaction by itself. The batch is
    // closed before the error is raised, so a new one can begin.
    if (m_batchLost) {
        m_inBatch = false;
        raiseVb(qberr::RequestFailed, QStringLiteral("The batch was lost to an earlier failure; nothing of it was saved"));
    }
    try {
        // A refusal by the hook and a failing COMMIT both end in the catch below, which rolls back
        // and closes the batch.
        if (m_hook) {
            if (const int code = m_hook(QStringLiteral("batch commit")); code != 0)
                raiseVb(qberr::RequestFailed, QStringLiteral("The batch was refused with status %1").arg(code));
        }
        exec("COMMIT");
    } catch (...) {
        // Nothing of the batch may stay: roll back what the failed commit left.
        if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_inBatch = false;
        throw;
    }
    m_inBatch = false;
    // The batch is already stored, so the hook's answer is ignored.
    if (m_hook) m_hook(QStringLiteral("batch committed"));
}

void LocalCompanyFile::RollbackBatch() {
    requireOpen();
    if (!m_inBatch) return;
    // Cleared before the ROLLBACK, so that the batch counts as closed even if that statement
    // raises. When SQLite is back in autocommit mode no transaction is left, and a ROLLBACK would
    // itself be an error.
    m_inBatch = false;
    if (!sqlite3_get_autocommit(m_db)) exec("ROLLBACK");
}

QString LocalCompanyFile::ProcessRequest(const QString& request) {
    requireOpen();
    const std::optional<XmlElement> doc = parseXml(request);
    // Text that does not parse and text with another root raise an error instead of giving a
    // status, because there is no request to answer.
    const XmlElement* messages = doc && doc->name == QLatin1String("QBXML") ? doc->child(u"QBXMLMsgsRq") : nullptr;
    if (!messages) raiseVb(qberr::RequestFailed, QStringLiteral("The request is not a qbXML message set"));
    QList<XmlElement> responses;
    for (const XmlElement& rq : messages->children) {
        // Outside a batch each request is committed on its own: when the third is refused, the
        // first two stay in the file and their responses are returned with the refusal. A status
        // of lesser severity does not stop the loop.
        responses.append(processOne(rq));
        // stopOnError: the requests after a refused one are not processed.
        if (responses.last().attribute(u"statusSeverity") == QLatin1String("Error")) break;
    }
    return responseDocument([&](QXmlStreamWriter& w) {
        for (const XmlElement& rs : responses) writeElement(w, rs);
    });
}

XmlElement LocalCompanyFile::processOne(const XmlElement& request) {
    XmlElement response;
    // CheckAddRq is answered as CheckAddRs; a name without the ending gets Rs added.
    response.name = request.name.endsWith(QLatin1String("Rq")) ? request.name.chopped(2) + QStringLiteral("Rs")
                                                              : request.name + QStringLiteral("Rs");
    response.attributes.append({QStringLiteral("requestID"), request.attribute(u"requestID")});
    const auto status = [&](int code, const QString& message) {
        response.attributes.append({QStringLiteral("statusCode"), QString::number(code)});
        response.attributes.append({QStringLiteral("statusSeverity"), QString::fromLatin1(qbstatus::severityOf(code))});
        response.attributes.append({QStringLiteral("statusMessage"), message});
    };
    if (m_inBatch) {
        // The savepoint lets one refused request be undone while the batch's earlier ones stay.
        // Outside a batch the request gets a transaction and a random id part of its own; this
        // holds for queries too, which therefore also wait for the write lock.
        exec("SAVEPOINT request");
    } else {
        exec("BEGIN IMMEDIATE");
        drawRandomPart();
    }
    const auto undo = [this] {
        // After some I/O errors SQLite has rolled the whole transaction back
        // itself; a batch is then gone and its commit must fail.
        if (sqlite3_get_autocommit(m_db)) {
            m_batchLost = m_inBatch;
            return;
        }
        // ROLLBACK TO undoes the changes but keeps the savepoint, so RELEASE has to remove it.
        // sqlite3_exec is called directly because exec would raise on failure and replace the
        // error being handled.
        if (m_inBatch)
            sqlite3_exec(m_db, "ROLLBACK TO request; RELEASE request", nullptr, nullptr, nullptr);
        else
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    try {
        step(QStringLiteral("begun"));
        XmlElement ret = dispatch(request);
        step(QStringLiteral("applied"));
        if (m_inBatch) {
            exec("RELEASE request");
        } else {
            step(QStringLiteral("commit"));
            exec("COMMIT");
        }
        // Three shapes come back from dispatch: a carrier whose children are the results, one
        // element, or an unnamed element when there is nothing to return, as after a deletion.
        if (ret.name == QLatin1String("#results"))
            response.children.append(ret.children);
        else if (!ret.name.isEmpty())
            response.children.append(std::move(ret));
        // Added only after the COMMIT, so a stand-alone request reports OK once it is stored.
        // Inside a batch OK means no more than a released savepoint: RollbackBatch or a failed
        // CommitBatch still drops the work.
        status(qbstatus::Ok, QStringLiteral("Status OK"));
    } catch (const Refusal& refusal) {
        undo();
        status(refusal.code, refusal.message);
        return response;
    } catch (...) {
        // Errors other than a Refusal are undone and passed on. They end the whole ProcessRequest,
        // so the responses gathered before them are not returned.
        undo();
        throw;
    }
    // Inside a batch nothing is committed yet; CommitBatch tells the hook instead.
    if (!m_inBatch && m_hook) m_hook(QStringLiteral("committed"));
    return response;
}

// Names are matched exactly, with regard to case. The kind passed along does three jobs in the
// handlers: it is the text stored in the kind column, the start of the element read (CheckAdd) and
// the start of the element returned (CheckRet).
XmlElement LocalCompanyFile::dispatch(const XmlElement& rq) {
    const QString& n = rq.name;
    if (n == QLatin1String("AccountQueryRq")) return accountQuery(rq);
    if (n == QLatin1String("AccountAddRq")) return accountAdd(rq);
    if (n == QLatin1String("CustomerAddRq")) return nameAdd(rq, QStringLiteral("Customer"));
    if (n == QLatin1String("VendorAddRq")) return nameAdd(rq, QStringLiteral("Vendor"));
    if (n == QLatin1String("CheckAddRq")) return txnAdd(rq, QStringLiteral("Check"));
    if (n == QLatin1String("DepositAddRq")) return txnAdd(rq, QStringLiteral("Deposit"));
    if (n == QLatin1String("TxnDelRq")) return txnDelete(rq);
    if (n == QLatin1String("CheckQueryRq")) return txnQuery(rq, QStringLiteral("Check"));
    if (n == QLatin1String("DepositQueryRq")) return txnQuery(rq, QStringLiteral("Deposit"));
    throw Refusal{qbstatus::BadRequest, QStringLiteral("The request \"%1\" is not supported.").arg(n)};
}

std::int64_t LocalCompanyFile::resolveAccount(const QString& name, const QString& what) const {
    return resolveRef("SELECT id FROM accounts WHERE folded = ?1", QStringLiteral("Account"), name, what);
}

std::int64_t LocalCompanyFile::resolveEntity(const QString& name, const QString& what) const {
    return resolveRef("SELECT id FROM names WHERE folded = ?1", QStringLiteral("Entity"), name, what);
}

std::int64_t LocalCompanyFile::resolveRef(const char* sql, const QString& listName, const QString& name,
                                          const QString& what) const {
    CompanyStmt s(m_db, sql);
    // The sql takes the folded name as ?1 and gives the id in its first column. With both sides
    // folded, "office supplies" finds "Office Supplies". A missing reference arrives as an empty
    // name, which insertAccount and nameAdd do not store, and so is refused as invalid.
    s.bind(1, name.toCaseFolded());
    if (!s.next())
        throw Refusal{qbstatus::InvalidReference,
                      QStringLiteral("There is an invalid reference to QuickBooks %1 \"%2\" in the %3.").arg(listName, name, what)};
    return s.integer(0);
}

// Worked out from the stored rows on every call, so no kept balance has to follow additions and
// deletions; inside a batch it includes the batch's own rows. The two sums are separate subqueries
// because joining transactions and lines to the account together would count rows more than once.
std::int64_t LocalCompanyFile::balanceOf(std::int64_t accountId) const {
    // Net debits: deposits debit their bank and checks credit it; a check's
    // lines debit their accounts and a deposit's lines credit them.
    CompanyStmt s(m_db,
                  "SELECT a.type, a.opening_cents,"
                  " (SELECT COALESCE(SUM(CASE t.kind WHEN 'Deposit' THEN t.total_cents ELSE -t.total_cents END), 0)"
                  "  FROM transactions t WHERE t.bank_id = a.id),"
                  " (SELECT COALESCE(SUM(CASE t.kind WHEN 'Check' THEN l.amount_cents ELSE -l.amount_cents END), 0)"
                  "  FROM lines l JOIN transactions t ON t.id = l.txn WHERE l.account_id = a.id)"
                  " FROM accounts a WHERE a.id = ?1");
    s.bind(1, accountId);
    if (!s.next()) raiseVb(qberr::RequestFailed, QStringLiteral("No account %1").arg(accountId));
    std::int64_t net = 0;
    std::int64_t balance = 0;
    // The opening balance is already in the account's own direction, so only the net is turned. A
    // Bank account opened at 10000 cents with a deposit of 5000 and a check of 2000 has net 3000
    // and balance 13000. An Income account opened at 0 and named on that deposit's line has net
    // -5000, which becomes 5000.
    const int sign = companyDebitNormal(s.text(0)) ? 1 : -1;
    // A sum beyond 64 bits raises Overflow instead of wrapping into a wrong balance.
    if (__builtin_add_overflow(s.integer(2), s.integer(3), &net) ||
        __builtin_add_overflow(s.integer(1), sign * net, &balance))
        raiseVb(vberr::Overflow);
    return balance;
}

XmlElement LocalCompanyFile::accountRet(std::int64_t accountId) const {
    CompanyStmt s(m_db, "SELECT name, type FROM accounts WHERE id = ?1");
    s.bind(1, accountId);
    // The row is there: both callers pass an id they found or inserted within the same
    // transaction.
    s.next();
    XmlElement ret = companyNode(QStringLiteral("AccountRet"));
    ret.children.append(companyNode(QStringLiteral("ListID"), QString::number(accountId)));
    ret.children.append(companyNode(QStringLiteral("Name"), s.text(0)));
    // Accounts form a flat list without parents, so the full name equals the name.
    ret.children.append(companyNode(QStringLiteral("FullName"), s.text(0)));
    ret.children.append(companyNode(QStringLiteral("AccountType"), s.text(1)));
    ret.children.append(companyNode(QStringLiteral("Balance"), centsToDecimal(balanceOf(accountId))));
    return ret;
}

XmlElement LocalCompanyFile::accountQuery(const XmlElement& rq) {
    // One account per request is all the controls ask for; the response
    // holds the account found.
    const QString name = rq.textAt({u"FullName"});
    CompanyStmt s(m_db, "SELECT id FROM accounts WHERE folded = ?1");
    // A request without a FullName looks for the empty name, which insertAccount does not let in,
    // and ends as NoMatch.
    s.bind(1, name.toCaseFolded());
    if (!s.next())
        throw Refusal{qbstatus::NoMatch, QStringLiteral("A query request did not find a matching object in QuickBooks")};
    return accountRet(s.integer(0));
}

std::int64_t LocalCompanyFile::insertAccount(const QString& name, const QString& type, std::int64_t openingCents) {
    // A name of blanks alone is refused, but other names are stored untrimmed, and their outer
    // blanks count towards the length.
    if (name.trimmed().isEmpty() || name.size() > MaxAccountName)
        throw Refusal{qbstatus::BadName, QStringLiteral("The account name \"%1\" must have 1 to %2 characters.")
                                             .arg(name)
                                             .arg(MaxAccountName)};
    if (!accountTypes().contains(type))
        throw Refusal{qbstatus::BadRequest, QStringLiteral("\"%1\" is not an account type.").arg(type)};
    // Asked first so that the refusal can quote the stored spelling: adding "CHECKING" beside
    // "Checking" names the latter. Left to the UNIQUE constraint, the same case would raise a
    // VbError instead of giving a status.
    CompanyStmt find(m_db, "SELECT name FROM accounts WHERE folded = ?1");
    find.bind(1, name.toCaseFolded());
    if (find.next())
        throw Refusal{qbstatus::NameInUse,
                      QStringLiteral("The name \"%1\" of the list element is already in use.").arg(find.text(0))};
    CompanyStmt ins(m_db, "INSERT INTO accounts(name, folded, type, opening_cents) VALUES(?1, ?2, ?3, ?4)");
    ins.bind(1, name).bind(2, name.toCaseFolded()).bind(3, type).bind(4, openingCents).run();
    // id is the table's INTEGER PRIMARY KEY and therefore the same as the rowid.
    return sqlite3_last_insert_rowid(m_db);
}

XmlElement LocalCompanyFile::accountAdd(const XmlElement& rq) {
    const XmlElement* add = rq.child(u"AccountAdd");
    if (!add) throw Refusal{qbstatus::BadRequest, QStringLiteral("The request holds no AccountAdd.")};
    std::int64_t opening = 0;
    // A missing opening balance counts as 0, but one that is present and unreadable is refused.
    if (const XmlElement* balance = add->child(u"OpenBalance")) {
        const auto cents = decimalToCents(balance->text);
        if (!cents) throw Refusal{qbstatus::BadAmount, QStringLiteral("\"%1\" is not an amount.").arg(balance->text)};
        opening = *cents;
    }
    return accountRet(insertAccount(add->textAt({u"Name"}), add->textAt({u"AccountType"}), opening));
}

XmlElement LocalCompanyFile::nameAdd(const XmlElement& rq, const QString& kind) {
    const XmlElement* add = rq.child(QString(kind + QStringLiteral("Add")));
    if (!add) throw Refusal{qbstatus::BadRequest, QStringLiteral("The request holds no %1Add.").arg(kind)};
    const QString name = add->textAt({u"Name"});
    if (name.trimmed().isEmpty() || name.size() > MaxEntityName)
        throw Refusal{qbstatus::BadName,
                      QStringLiteral("The name \"%1\" must have 1 to %2 characters.").arg(name).arg(MaxEntityName)};
    // Customers and vendors share one list: a vendor named like a customer
    // is a name in use.
    CompanyStmt find(m_db, "SELECT name FROM names WHERE folded = ?1");
    find.bind(1, name.toCaseFolded());
    if (find.next())
        throw Refusal{qbstatus::NameInUse,
                      QStringLiteral("The name \"%1\" of the list element is already in use.").arg(find.text(0))};
    // kind must be one of the two texts the table's CHECK allows; dispatch passes only these.
    CompanyStmt ins(m_db, "INSERT INTO names(name, folded, kind) VALUES(?1, ?2, ?3)");
    ins.bind(1, name).bind(2, name.toCaseFolded()).bind(3, kind).run();
    XmlElement ret = companyNode(kind + QStringLiteral("Ret"));
    ret.children.append(companyNode(QStringLiteral("ListID"), QString::number(sqlite3_last_insert_rowid(m_db))));
    ret.children.append(companyNode(QStringLiteral("Name"), name));
    return ret;
}

// Resolves every reference and checks every amount and length before the first INSERT, then stores
// the transaction and its lines and reads them back as the answer. A refusal after that, even
// between two lines, is undone by processOne, so no transaction stays with part of its lines.
XmlElement LocalCompanyFile::txnAdd(const XmlElement& rq, const QString& kind) {
    const bool isCheck = kind == QLatin1String("Check");
    const XmlElement* add = rq.child(QString(kind + QStringLiteral("Add")));
    if (!add) throw Refusal{qbstatus::BadRequest, QStringLiteral("The request holds no %1Add.").arg(kind)};
    const std::int64_t bank =
        resolveAccount(add->textAt({isCheck ? u"AccountRef" : u"DepositToAccountRef", u"FullName"}), kind);
    std::optional<std::int64_t> payee;
    // A payee may be missing, but one that is named must exist. A deposit has no payee of its own;
    // its lines carry the entity instead.
    if (isCheck && add->child(u"PayeeEntityRef")) payee = resolveEntity(add->textAt({u"PayeeEntityRef", u"FullName"}), kind);

    struct PendingLine {
        std::int64_t account;
        std::optional<std::int64_t> entity;
        QString memo;
        std::int64_t cents;
    };
    QList<PendingLine> lines;
    std::int64_t total = 0;
    for (const XmlElement* line : add->childrenNamed(isCheck ? u"ExpenseLineAdd" : u"DepositLineAdd")) {
        PendingLine p{resolveAccount(line->textAt({u"AccountRef", u"FullName"}), kind), std::nullopt,
                      line->textAt({u"Memo"}), 0};
        if (!isCheck && line->child(u"EntityRef")) p.entity = resolveEntity(line->textAt({u"EntityRef", u"FullName"}), kind);
        const QString amount = line->textAt({u"Amount"});
        const auto cents = decimalToCents(amount);
        // The total is added up from the lines: 1250 and 750 cents give 2000. A sum that overflows
        // is refused like an unreadable amount and names the line at which it ran over.
        if (!cents || __builtin_add_overflow(total, *cents, &total))
            throw Refusal{qbstatus::BadAmount, QStringLiteral("\"%1\" is not an amount.").arg(amount)};
        p.cents = *cents;
        lines.append(p);
    }
    if (lines.isEmpty()) throw Refusal{qbstatus::BadRequest, QStringLiteral("The %1 has no lines.").arg(kind)};

    const XmlElement* address = add->child(u"Address");
    // Without an Address the parts are empty texts, which the NOT NULL columns accept.
    const auto addressPart = [&](QStringView part) { return address ? address->textAt({part}) : QString(); };
    // As QuickBooks does, a text longer than its field takes is refused, not cut.
    const auto tooLong = [](const QString& text, const char* field, int most) {
        // A text of exactly the permitted length still passes.
        if (text.size() > most)
            throw Refusal{qbstatus::BadName,
                          QStringLiteral("The string \"%1\" in the field \"%2\" is too long.").arg(text, QLatin1String(field))};
    };
    tooLong(add->textAt({u"Memo"}), "Memo", qbmax::Memo);
    for (const auto& [part, most] : {std::pair{"Addr1", qbmax::AddrLine}, std::pair{"Addr2", qbmax::AddrLine},
                                     std::pair{"Addr3", qbmax::AddrLine}, std::pair{"City", qbmax::City},
                                     std::pair{"State", qbmax::State}, std::pair{"PostalCode", qbmax::PostalCode}})
        tooLong(addressPart(QString::fromLatin1(part)), part, most);
    for (const PendingLine& line : lines) tooLong(line.memo, "Memo", qbmax::Memo);
    CompanyStmt ins(m_db,
                    "INSERT INTO transactions(txn_id, kind, bank_id, payee_id, txn_date, memo, addr1, addr2, addr3,"
                    " city, state, postal_code, total_cents, application, batch, external_guid)"
                    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    // The id is drawn after all the checks, so a request refused above uses up no number.
    ins.bind(1, nextTxnId()).bind(2, kind).bind(3, bank);
    // No payee is stored as NULL, which the foreign key lets through; a 0 would have to exist in
    // names.
    payee ? ins.bind(4, *payee) : ins.bindNull(4);
    // The date is stored as sent, and txnQuery compares it as text, which follows the calendar for
    // yyyy-mm-dd. The batch column holds the random part shared by the ids of one batch, and ''
    // for a transaction added on its own.
    ins.bind(5, add->textAt({u"TxnDate"}))
        .bind(6, add->textAt({u"Memo"}))
        .bind(7, addressPart(u"Addr1"))
        .bind(8, addressPart(u"Addr2"))
        .bind(9, addressPart(u"Addr3"))
        .bind(10, addressPart(u"City"))
        .bind(11, addressPart(u"State"))
        .bind(12, addressPart(u"PostalCode"))
        .bind(13, total)
        .bind(14, m_application)
        .bind(15, m_inBatch ? m_randomPart : QString())
        .bind(16, add->textAt({u"ExternalGUID"}))
        .run();
    // Read before the lines go in, since each of their INSERTs replaces the connection's last
    // rowid.
    const std::int64_t rowId = sqlite3_last_insert_rowid(m_db);
    step(QStringLiteral("stored transaction"));
    CompanyStmt insLine(m_db,
                        "INSERT INTO lines(txn, seq, account_id, entity_id, memo, amount_cents) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A statement that has run must be reset before it can be bound again. The reset keeps the
        // old bindings, which is why a line without an entity binds NULL: otherwise it would
        // inherit the previous line's.
        sqlite3_reset(insLine.handle());
        insLine.bind(1, rowId).bind(2, std::int64_t(i)).bind(3, lines[i].account);
        lines[i].entity ? insLine.bind(4, *lines[i].entity) : insLine.bindNull(4);
        insLine.bind(5, lines[i].memo).bind(6, lines[i].cents).run();
        step(QStringLiteral("stored line"));
    }
    return txnRet(rowId);
}

// Builds the answer for additions and queries alike, from what is stored and not from the request.
// The payee is joined with LEFT JOIN because a plain join would lose every transaction without
// one.
XmlElement LocalCompanyFile::txnRet(std::int64_t rowId) const {
    CompanyStmt t(m_db,
                  "SELECT t.txn_id, t.kind, a.name, n.name, t.txn_date, t.memo, t.addr1, t.addr2, t.addr3, t.city,"
                  " t.state, t.postal_code, t.total_cents, t.external_guid FROM transactions t"
                  " JOIN accounts a ON a.id = t.bank_id LEFT JOIN names n ON n.id = t.payee_id WHERE t.id = ?1");
    t.bind(1, rowId);
    if (!t.next()) raiseVb(qberr::RequestFailed, QStringLiteral("No transaction %1").arg(rowId));
    const bool isCheck = t.text(1) == QLatin1String("Check");
    XmlElement ret = companyNode(t.text(1) + QStringLiteral("Ret"));
    ret.children.append(companyNode(QStringLiteral("TxnID"), t.text(0)));
    ret.children.append(companyNode(QStringLiteral("TxnDate"), t.text(4)));
    ret.children.append(companyRef(isCheck ? QStringLiteral("AccountRef") : QStringLiteral("DepositToAccountRef"), t.text(2)));
    if (isCheck && !t.isNull(3)) ret.children.append(companyRef(QStringLiteral("PayeeEntityRef"), t.text(3)));
    ret.children.append(companyNode(QStringLiteral("Memo"), t.text(5)));
    if (isCheck) {
        XmlElement address = companyNode(QStringLiteral("Address"));
        const QStringList parts = {QStringLiteral("Addr1"), QStringLiteral("Addr2"), QStringLiteral("Addr3"),
                                   QStringLiteral("City"),  QStringLiteral("State"), QStringLiteral("PostalCode")};
        // Columns 6 to 11 of the SELECT are these parts in this order, so City, at index 3, is
        // column 9. A column added before them shifts these and the fixed 12 and 13 below.
        for (int i = 0; i < parts.size(); ++i) address.children.append(companyNode(parts[i], t.text(6 + i)));
        ret.children.append(address);
    }
    ret.children.append(companyNode(isCheck ? QStringLiteral("Amount") : QStringLiteral("DepositTotal"),
                                    centsToDecimal(t.integer(12))));
    // Left out when empty, as it is for the older transactions of a file upgraded from the first
    // version.
    if (!t.text(13).isEmpty()) ret.children.append(companyNode(QStringLiteral("ExternalGUID"), t.text(13)));
    CompanyStmt l(m_db,
                  "SELECT a.name, n.name, l.memo, l.amount_cents FROM lines l JOIN accounts a ON a.id = l.account_id"
                  " LEFT JOIN names n ON n.id = l.entity_id WHERE l.txn = ?1 ORDER BY l.seq");
    l.bind(1, rowId);
    while (l.next()) {
        XmlElement line = companyNode(isCheck ? QStringLiteral("ExpenseLineRet") : QStringLiteral("DepositLineRet"));
        if (!l.isNull(1)) line.children.append(companyRef(QStringLiteral("EntityRef"), l.text(1)));
        line.children.append(companyRef(QStringLiteral("AccountRef"), l.text(0)));
        line.children.append(companyNode(QStringLiteral("Memo"), l.text(2)));
        line.children.append(companyNode(QStringLiteral("Amount"), centsToDecimal(l.integer(3))));
        ret.children.append(line);
    }
    return ret;
}

XmlElement LocalCompanyFile::txnDelete(const XmlElement& rq) {
    const QString type = rq.textAt({u"TxnDelType"});
    const QString txnId = rq.textAt({u"TxnID"});
    // Id and kind must both match: a check's id sent with the type Deposit is answered with
    // NotFound and deletes nothing.
    CompanyStmt find(m_db, "SELECT id FROM transactions WHERE txn_id = ?1 AND kind = ?2");
    find.bind(1, txnId).bind(2, type);
    if (!find.next())
        throw Refusal{qbstatus::NotFound,
                      QStringLiteral("Object \"%1\" specified in the request cannot be found.").arg(txnId)};
    const std::int64_t rowId = find.integer(0);
    // The lines go first, so that no foreign key still points at the transaction when it is
    // deleted.
    CompanyStmt delLines(m_db, "DELETE FROM lines WHERE txn = ?1");
    delLines.bind(1, rowId).run();
    CompanyStmt del(m_db, "DELETE FROM transactions WHERE id = ?1");
    del.bind(1, rowId).run();
    return {};
}

XmlElement LocalCompanyFile::txnQuery(const XmlElement& rq, const QString& kind) {
    // Either the transactions a list of TxnID elements names (nothing else
    // filters them), or those of the kind that pass every filter given: the bank
    // account, and dates from and to (yyyy-mm-dd, both ends included).
    QList<std::int64_t> rows;
    const QList<const XmlElement*> ids = rq.childrenNamed(u"TxnID");
    if (!ids.isEmpty()) {
        for (const XmlElement* id : ids) {
            CompanyStmt s(m_db, "SELECT id FROM transactions WHERE kind = ?1 AND txn_id = ?2");
            s.bind(1, kind).bind(2, id->text);
            // As QuickBooks answers a list naming one it lacks: a warning,
            // and none of the list (the caller asks for each on its own).
            if (!s.next())
                throw Refusal{qbstatus::QueryIncomplete,
                              QStringLiteral("The query request has not been fully completed. There was a required "
                                             "element (\"%1\") that could not be found in QuickBooks.")
                                  .arg(id->text)};
            // An id named twice gives one result, and the results keep the order of the request.
            if (!rows.contains(s.integer(0))) rows.append(s.integer(0));
        }
    } else {
        const QString account = rq.textAt({u"AccountFilter", u"FullName"});
        const QString from = rq.textAt({u"TxnDateRangeFilter", u"FromTxnDate"});
        const QString to = rq.textAt({u"TxnDateRangeFilter", u"ToTxnDate"});
        // A filter that was not sent arrives as '' and lets every row through. The same day as
        // from and to selects that one day. An unknown account name is not reported as a bad
        // reference; it matches no row and ends as NoMatch.
        CompanyStmt s(m_db,
                      "SELECT t.id FROM transactions t JOIN accounts a ON a.id = t.bank_id"
                      " WHERE t.kind = ?1 AND (?2 = '' OR a.folded = ?2) AND (?3 = '' OR t.txn_date >= ?3)"
                      " AND (?4 = '' OR t.txn_date <= ?4) ORDER BY t.id");
        s.bind(1, kind).bind(2, account.toCaseFolded()).bind(3, from).bind(4, to);
        while (s.next()) rows.append(s.integer(0));
    }
    // Only the filters can lead here with no rows: a list of ids has either filled them or thrown.
    if (rows.isEmpty())
        throw Refusal{qbstatus::NoMatch, QStringLiteral("A query request did not find a matching object in QuickBooks")};
    // Several results: the response holds each Ret; returned through one
    // element whose children the caller lifts into the response.
    XmlElement results;
    results.name = QStringLiteral("#results");
    for (std::int64_t row : rows) results.children.append(txnRet(row));
    return results;
}

void LocalCompanyFile::addAccount(const QString& name, const QString& type, std::int64_t openingCents) {
    requireOpen();
    // SQLite does not nest transactions, so this fails while a batch is open. It stands outside
    // the try so that the failure does not roll that batch back.
    exec("BEGIN IMMEDIATE");
    try {
        insertAccount(name, type, openingCents);
        exec("COMMIT");
    } catch (const Refusal& refusal) {
        // insertAccount refuses before it writes, so the transaction is still open here and needs
        // no autocommit check, unlike below.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        raiseVb(qberr::RequestFailed, refusal.message);
    } catch (...) {
        if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

QList<LocalCompanyFile::Account> LocalCompanyFile::accounts() const {
    requireOpen();
    QList<Account> out;
    // balanceOf runs a statement of its own for each row while this one is still being stepped,
    // which SQLite allows on one connection.
    CompanyStmt s(m_db, "SELECT id, name, type, opening_cents FROM accounts ORDER BY folded");
    while (s.next()) out.append({s.text(1), s.text(2), s.integer(3), balanceOf(s.integer(0))});
    return out;
}

QList<LocalCompanyFile::Name> LocalCompanyFile::names() const {
    requireOpen();
    QList<Name> out;
    CompanyStmt s(m_db, "SELECT name, kind FROM names ORDER BY folded");
    while (s.next()) out.append({s.text(0), s.text(1)});
    return out;
}

QList<LocalCompanyFile::Transaction> LocalCompanyFile::transactions() const {
    requireOpen();
    QList<Transaction> out;
    // A missing payee comes out as an empty text here, where txnRet leaves the element out.
    CompanyStmt t(m_db,
                  "SELECT t.id, t.txn_id, t.kind, a.name, COALESCE(n.name, ''), t.txn_date, t.memo, t.addr1, t.addr2,"
                  " t.addr3, t.city, t.state, t.postal_code, t.total_cents, t.application, t.batch, t.external_guid"
                  " FROM transactions t JOIN accounts a ON a.id = t.bank_id LEFT JOIN names n ON n.id = t.payee_id"
                  " ORDER BY t.id");
    CompanyStmt l(m_db,
                  "SELECT a.name, COALESCE(n.name, ''), l.memo, l.amount_cents FROM lines l"
                  " JOIN accounts a ON a.id = l.account_id LEFT JOIN names n ON n.id = l.entity_id"
                  " WHERE l.txn = ?1 ORDER BY l.seq");
    while (t.next()) {
        Transaction x;
        x.txnId = t.text(1);
        x.kind = t.text(2);
        x.bank = t.text(3);
        x.payee = t.text(4);
        x.date = t.text(5);
        x.memo = t.text(6);
        // Columns 7 to 12 are the three address lines, city, state and postal code, the order
        // txnRet uses as well.
        for (int i = 7; i <= 12; ++i) x.address.append(t.text(i));
        x.totalCents = t.integer(13);
        x.application = t.text(14);
        x.batch = t.text(15);
        x.externalGuid = t.text(16);
        // One prepared statement serves all transactions; it is reset before the next id is bound.
        sqlite3_reset(l.handle());
        l.bind(1, t.integer(0));
        while (l.next()) x.lines.append({l.text(0), l.text(1), l.text(2), l.integer(3)});
        out.append(x);
    }
    return out;
}

QString LocalCompanyFile::integrityCheck() const {
    requireOpen();
    QStringList rows;
    CompanyStmt s(m_db, "PRAGMA integrity_check");
    while (s.next()) rows.append(s.text(0));
    // SQLite answers with the single row "ok" when it finds nothing wrong, otherwise with one row
    // for each problem.
    return rows.join(QLatin1Char('\n'));
}

QString LocalCompanyFile::dumpTables() const {
    requireOpen();
    QString out;
    // Tables come by name and rows by rowid, so the same content gives the same text and two dumps
    // can be compared.
    CompanyStmt tables(m_db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
    while (tables.next()) {
        const QString table = tables.text(0);
        out += QStringLiteral("table ") + table + QLatin1Char('\n');
        // The name comes from the schema itself, quoted as an identifier.
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\""))).toUtf8();
        CompanyStmt rows(m_db, sql.constData());
        while (rows.next()) {
            const int columns = sqlite3_column_count(rows.handle());
            for (int c = 0; c < columns; ++c) {
                out += c ? QStringLiteral(" | ") : QString();
                // NULL is written out, so that a missing payee_id differs from an empty memo.
                out += rows.isNull(c) ? QStringLiteral("NULL") : rows.text(c);
            }
            out += QLatin1Char('\n');
        }
    }
    return out;
}

}  // namespace brindle::qb
