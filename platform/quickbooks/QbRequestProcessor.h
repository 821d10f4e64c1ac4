#pragma once
// What the integration controls send their requests through, shaped like a
// qbXML request processor: open a connection for an application, open the
// company file, turn one qbXML request text into its response text, close
// the file, close the connection. Every failure raises a VbError; a request
// the company file refuses is not a failure but a status in its response.
//
// Batches group requests so that they land together or not at all: a
// request refused or failed inside a batch undoes only itself; committing
// applies the batch, rolling back (or a process that dies first) leaves
// nothing of it. A processor that cannot batch says so and applies each
// request at once.
#include <QString>

namespace brindle::qb {

// Error numbers the controls and processors raise.
namespace qberr {
constexpr int EmptyName = 20202;      // a customer or vendor without a name
constexpr int NoCompanyFile = 20611;  // no company file open
constexpr int NameInUse = 20806;      // a customer or vendor name that exists already
constexpr int RequestFailed = 20600;  // the company file could not process a request
constexpr int BadRequest = 20601;     // a request that cannot be written (a malformed address)
// A request went out and no answer came back (the exchange was cut,
// cancelled or timed out while QuickBooks had it): whether QuickBooks
// applied it is not known.
constexpr int NoAnswer = 20602;
// The company's QuickBooks speaks a qbXML too old for the requests; nothing
// was sent.
constexpr int QuickBooksTooOld = 20612;
}  // namespace qberr

// Status codes of responses, as QuickBooks documents them: 0 success, 1 to
// 499 information, 500 to 999 a warning, 1000 and above an error (the
// response's statusSeverity says "Info", "Warn" or "Error").
namespace qbstatus {
constexpr int Ok = 0;
constexpr int NoMatch = 1;            // Info: a query found nothing
// Warn: a query naming objects (a list of TxnIDs) of which some are not in
// the company file. Which ones the answer lists is not to be relied on: one
// missing element can fail the whole list.
constexpr int QueryIncomplete = 500;
constexpr int BadAmount = 3020;
constexpr int BadName = 3070;         // empty or too long
constexpr int NameInUse = 3100;
constexpr int NotFound = 3120;
constexpr int InvalidReference = 3140;
constexpr int BadRequest = 3150;      // an element the request must hold is missing

constexpr int FirstWarning = 500;
constexpr int FirstError = 1000;
// "Info", "Warn" or "Error" for a status code.
inline const char* severityOf(int code) { return code >= FirstError ? "Error" : code >= FirstWarning ? "Warn" : "Info"; }
}  // namespace qbstatus

class QbRequestProcessor {
public:
    virtual ~QbRequestProcessor() = default;

    virtual void OpenConnection(const QString& applicationName) = 0;
    // Opens the company file; VbError 20611 when there is none to open.
    virtual void BeginSession() = 0;
    // The company file open, "" when none.
    virtual QString GetCurrentCompanyFileName() const = 0;
    virtual QString ProcessRequest(const QString& request) = 0;
    virtual void EndSession() = 0;
    virtual void CloseConnection() = 0;

    // The end of one user action's requests (a posting, a roll-back). A
    // processor that reaches the company file through another program's
    // exchange ends that exchange here; the next request opens a new one.
    virtual void EndExchange() {}
    // The end of the user action itself: its exchange ends, and the next
    // request belongs to a new action. An exchange ended for a question
    // (the user answers while nothing waits) leaves the action going on.
    virtual void EndAction() { EndExchange(); }
    // The user cancelled a wait of the present exchange (or of the last one,
    // once it ended): what failed since was the user's Cancel.
    virtual bool WaitCancelled() const { return false; }

    virtual bool CanBatch() const = 0;
    virtual void BeginBatch() = 0;
    // Raises when the batch could not be applied; nothing of it is then applied.
    virtual void CommitBatch() = 0;
    virtual void RollbackBatch() = 0;
};

}  // namespace brindle::qb
