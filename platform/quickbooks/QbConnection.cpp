#include "platform/quickbooks/QbConnection.h"

#include "platform/core/VbError.h"
#include "platform/quickbooks/LocalCompanyFile.h"
#include "platform/quickbooks/QbLinkSettings.h"
#include "platform/quickbooks/WebConnectorProcessor.h"
#include "platform/quickbooks/QbXml.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace brindle::qb {

QbConnection::QbConnection(const QString& appTitle) {
    const QbLinkSettings settings = QbLinkSettings::read(appTitle);
    if (settings.link == QbLinkSettings::Link::WebConnector) {
        m_link.webConnector = true;
        m_factory = [settings] { return std::make_unique<WebConnectorProcessor>(settings); };
    } else {
        m_link.localPath = LocalCompanyFile::configuredPath(appTitle);
        // The setting as it is when the company file is opened.
        m_factory = [appTitle] { return std::make_unique<LocalCompanyFile>(LocalCompanyFile::configuredPath(appTitle)); };
    }
}

QbConnection::QbConnection(ProcessorFactory factory, QbLinkInfo link)
    : m_factory(std::move(factory)), m_link(std::move(link)) {}

void QbConnection::endExchange() {
    if (m_processor) m_processor->EndExchange();
}

void QbConnection::endAction() {
    if (m_processor) m_processor->EndAction();
}

bool QbConnection::waitCancelled() const { return m_processor && m_processor->WaitCancelled(); }

QbConnection::~QbConnection() {
    if (m_processor) {
        try {
            m_processor->EndSession();
            m_processor->CloseConnection();
        } catch (...) {
            // Released while closing: nothing is left to tell the failure to.
        }
    }
}

QString QbConnection::applicationName(const QString& connectionString) {
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:^|;)\s*ApplicationName\s*=\s*(?:'([^']*)'|([^;]*?))\s*(?:;|$))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(connectionString);
    if (!m.hasMatch()) return {};
    return m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2).trimmed();
}

void QbConnection::open(const QString& connectionString) {
    if (m_openCount == 0) {
        std::unique_ptr<QbRequestProcessor> processor = m_factory();
        processor->OpenConnection(applicationName(connectionString));
        try {
            processor->BeginSession();
        } catch (...) {
            processor->CloseConnection();
            throw;
        }
        m_processor = std::move(processor);
    }
    ++m_openCount;
}

void QbConnection::close() {
    if (m_openCount == 0) return;
    if (--m_openCount == 0) {
        std::unique_ptr<QbRequestProcessor> processor = std::move(m_processor);
        processor->EndSession();
        processor->CloseConnection();
    }
}

bool QbConnection::isOpen() const { return m_processor != nullptr; }

QString QbConnection::companyFileName() const { return m_processor ? m_processor->GetCurrentCompanyFileName() : QString(); }

QbRequestProcessor& QbConnection::processor() {
    if (!m_processor) raiseVb(qberr::NoCompanyFile, QStringLiteral("The QuickBooks connection is not open"));
    return *m_processor;
}

namespace {
QbConnection::RequestObserver& qbRequestObserver() {
    static QbConnection::RequestObserver observer;
    return observer;
}
}  // namespace

void QbConnection::setRequestObserver(RequestObserver observer) { qbRequestObserver() = std::move(observer); }

QString QbConnection::newRequestId() { return QString::number(++m_lastRequestId); }

XmlElement QbConnection::send(const QString& requestName, const QString& requestId,
                              const std::function<void(QXmlStreamWriter&)>& body) {
    QbRequestProcessor& p = processor();
    const QString request = requestDocument([&](QXmlStreamWriter& w) {
        w.writeStartElement(requestName);
        w.writeAttribute(QStringLiteral("requestID"), requestId);
        body(w);
        w.writeEndElement();
    });
    if (const RequestObserver& observer = qbRequestObserver()) observer(request);
    const QString response = p.ProcessRequest(request);
    const std::optional<XmlElement> doc = parseXml(response);
    const XmlElement* messages = doc ? doc->child(u"QBXMLMsgsRs") : nullptr;
    if (messages) {
        for (const XmlElement& rs : messages->children) {
            if (rs.attribute(u"requestID") != requestId) continue;
            bool ok = false;
            const int code = rs.attribute(u"statusCode").toInt(&ok);
            if (!ok) break;
            m_statuses.insert(requestId, Status{code, rs.attribute(u"statusMessage")});
            return rs;
        }
    }
    // Something came back, but no answer to this request: it may have been
    // applied all the same.
    raiseVb(qberr::NoAnswer, QStringLiteral("The company file gave no answer to request %1").arg(requestId));
}

QString QbConnection::requestStatus(const QString& requestId) const {
    const auto it = m_statuses.constFind(requestId);
    if (it == m_statuses.cend() || it->code == qbstatus::Ok || it->code == qbstatus::NoMatch) return {};
    return it->message;
}

int QbConnection::requestStatusCode(const QString& requestId) const { return m_statuses.value(requestId).code; }

bool QbConnection::CanBatch() const { return m_processor && m_processor->CanBatch(); }
void QbConnection::BeginBatch() { processor().BeginBatch(); }
void QbConnection::CommitBatch() { processor().CommitBatch(); }
void QbConnection::RollbackBatch() { processor().RollbackBatch(); }

}  // namespace brindle::qb
