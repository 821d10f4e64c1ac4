#pragma once
// The one connection the integration controls of a QuickBooks link share:
// it opens the request processor when the first control connects and
// closes it when the last one disconnects, numbers the requests, sends
// them and keeps each request's status, so that any control answers for
// any request of the connection. Batches pass through to the processor.
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class QXmlStreamWriter;

namespace brindle::qb {

class QbRequestProcessor;
struct XmlElement;

// Which link a connection goes through, for the windows' texts.
struct QbLinkInfo {
    bool webConnector = false;
    QString localPath;  // the local company file's path ("" when none is set)
};

class QbConnection {
public:
    using ProcessorFactory = std::function<std::unique_ptr<QbRequestProcessor>()>;

    // The link the per-user settings choose under the application title:
    // the QuickBooks Web Connector, or the local company file they name.
    explicit QbConnection(const QString& appTitle);
    explicit QbConnection(ProcessorFactory factory, QbLinkInfo link = {});
    ~QbConnection();
    QbConnection(const QbConnection&) = delete;
    QbConnection& operator=(const QbConnection&) = delete;

    // The application name of a connection text such as
    // "ApplicationName = 'Corvane Brindle'"; "" when it names none.
    static QString applicationName(const QString& connectionString);

    // One control connects; the first opens the company file (VbError 20611
    // when there is none; nothing stays open then).
    void open(const QString& connectionString);
    // One control disconnects; the last closes the company file.
    void close();
    bool isOpen() const;
    QString companyFileName() const;
    const QbLinkInfo& link() const { return m_link; }
    // The end of one exchange of a user action's requests
    // (QbRequestProcessor::EndExchange), and of the action itself
    // (QbRequestProcessor::EndAction).
    void endExchange();
    void endAction();
    // The user cancelled a wait of the present (or last) exchange.
    bool waitCancelled() const;

    // A request id not used before on this connection.
    QString newRequestId();
    // Sends one request `requestName` (such as "VendorAddRq") carrying the
    // id, with the content `body` writes; returns its response element and
    // keeps its status. Raises when the request could not be made.
    XmlElement send(const QString& requestName, const QString& requestId,
                    const std::function<void(QXmlStreamWriter&)>& body);
    // Called with each request text as it goes to the processor, on the
    // sending thread, before it is sent (tests check every request the
    // program makes against the qbXML rules); none by default.
    using RequestObserver = std::function<void(const QString& request)>;
    static void setRequestObserver(RequestObserver observer);

    // "" when the request succeeded (or a query found nothing), else its
    // status message; "" also for an id never sent.
    QString requestStatus(const QString& requestId) const;
    int requestStatusCode(const QString& requestId) const;

    // False when the processor applies each request at once (its batches
    // cannot be rolled back), or when nothing is open.
    bool CanBatch() const;
    void BeginBatch();
    void CommitBatch();
    void RollbackBatch();

private:
    struct Status {
        int code = 0;
        QString message;
    };
    QbRequestProcessor& processor();

    ProcessorFactory m_factory;
    QbLinkInfo m_link;
    std::unique_ptr<QbRequestProcessor> m_processor;
    int m_openCount = 0;
    int m_lastRequestId = 0;
    QHash<QString, Status> m_statuses;
};

}  // namespace brindle::qb
