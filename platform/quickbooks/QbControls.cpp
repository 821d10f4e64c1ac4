#include "platform/quickbooks/QbControls.h"

#include "platform/core/VbError.h"
#include "platform/quickbooks/LocalCompanyFile.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbXml.h"

#include <QDate>
#include <QXmlStreamWriter>

namespace brindle::qb {

namespace {

void qbWriteRef(QXmlStreamWriter& w, const QString& element, const QString& fullName) {
    w.writeStartElement(element);
    w.writeTextElement(QStringLiteral("FullName"), fullName);
    w.writeEndElement();
}

// The qbXML date of a date text the callers give.
QString qbTxnDate(const QString& text) {
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (date.isValid()) return date.toString(Qt::ISODate);
    }
    raiseVb(qberr::BadRequest, QStringLiteral("\"%1\" is not a date").arg(text));
}

// Whole cents as the decimal a request carries; refused before sending.
QString qbAmount(const QString& cents) {
    const auto value = parseCents(cents.trimmed());
    if (!value) raiseVb(qberr::BadRequest, QStringLiteral("\"%1\" is not a whole number of cents").arg(cents));
    return centsToDecimal(*value);
}

QString qbCentsText(const QString& decimal) {
    const auto cents = decimalToCents(decimal);
    return cents ? QString::number(*cents) : QString();
}

// The response's Ret element, or nullptr when the request was refused.
const XmlElement* qbRet(const XmlElement& response, QStringView retName) {
    return response.attribute(u"statusCode") == QLatin1String("0") ? response.child(retName) : nullptr;
}

void qbCheckIndex(int i, qsizetype count) {
    if (i < 0 || i >= count) raiseVb(vberr::SubscriptOutOfRange);
}

}  // namespace

QbControl::QbControl(std::shared_ptr<QbConnection> connection) : m_connection(std::move(connection)) {}

QbControl::~QbControl() {
    if (m_open) m_connection->close();
}

void QbControl::OpenQBConnection() {
    if (m_open) return;
    m_connection->open(m_connectionString);
    m_open = true;
}

void QbControl::CloseQBConnection() {
    if (!m_open) return;
    m_open = false;
    m_connection->close();
}

QString QbControl::QBRequestId() {
    if (m_requestId.isEmpty()) m_requestId = m_connection->newRequestId();
    return m_requestId;
}

QString QbControl::CheckRequestStatus(const QString& requestId) const { return m_connection->requestStatus(requestId); }

XmlElement QbControl::send(const QString& requestName, const std::function<void(QXmlStreamWriter&)>& body) {
    if (!m_open) raiseVb(qberr::NoCompanyFile, QStringLiteral("The control is not connected"));
    const QString id = QBRequestId();
    m_requestId.clear();
    return m_connection->send(requestName, id, body);
}

QString Account::QBOpenCompanyFile() const { return connection().companyFileName(); }

void Account::GetByName(const QString& name) {
    const XmlElement rs = send(QStringLiteral("AccountQueryRq"),
                               [&](QXmlStreamWriter& w) { w.writeTextElement(QStringLiteral("FullName"), name); });
    const XmlElement* ret = qbRet(rs, u"AccountRet");
    if (!ret) raiseVb(rs.attribute(u"statusCode").toInt(), rs.attribute(u"statusMessage"));
    m_name = ret->textAt({u"FullName"});
    m_type = int(LocalCompanyFile::accountTypes().indexOf(ret->textAt({u"AccountType"}))) + 1;
    m_balance = decimalToCents(ret->textAt({u"Balance"})).value_or(0);
}

void Account::Add() {
    const QStringList& types = LocalCompanyFile::accountTypes();
    if (m_type < 1 || m_type > types.size())
        raiseVb(qberr::BadRequest, QStringLiteral("%1 is not an account type").arg(m_type));
    send(QStringLiteral("AccountAddRq"), [&](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("AccountAdd"));
        w.writeTextElement(QStringLiteral("Name"), m_name);
        w.writeTextElement(QStringLiteral("AccountType"), types[m_type - 1]);
        w.writeEndElement();
    });
}

void Account::Reset() {
    m_name.clear();
    m_type = 0;
    m_balance = 0;
}

NameControl::NameControl(std::shared_ptr<QbConnection> connection, QString kind)
    : QbControl(std::move(connection)), m_kind(std::move(kind)) {}

void NameControl::Add() {
    if (m_name.trimmed().isEmpty()) raiseVb(qberr::EmptyName, QStringLiteral("The %1 has no name").arg(m_kind));
    const XmlElement rs = send(m_kind + QStringLiteral("AddRq"), [&](QXmlStreamWriter& w) {
        w.writeStartElement(m_kind + QStringLiteral("Add"));
        w.writeTextElement(QStringLiteral("Name"), m_name);
        w.writeEndElement();
    });
    if (rs.attribute(u"statusCode").toInt() == qbstatus::NameInUse)
        raiseVb(qberr::NameInUse, rs.attribute(u"statusMessage"));
}

Customer::Customer(std::shared_ptr<QbConnection> connection)
    : NameControl(std::move(connection), QStringLiteral("Customer")) {}

Vendor::Vendor(std::shared_ptr<QbConnection> connection) : NameControl(std::move(connection), QStringLiteral("Vendor")) {}

QbTxnControl::QbTxnControl(std::shared_ptr<QbConnection> connection, QString kind)
    : QbControl(std::move(connection)), m_kind(std::move(kind)) {}

void QbTxnControl::loadRet(const XmlElement& ret) {
    const bool isCheck = m_kind == QLatin1String("Check");
    m_refId = ret.textAt({u"TxnID"});
    m_account = ret.textAt({isCheck ? u"AccountRef" : u"DepositToAccountRef", u"FullName"});
    m_date = ret.textAt({u"TxnDate"});
    m_memo = ret.textAt({u"Memo"});
    m_externalGuid = ret.textAt({u"ExternalGUID"});
    m_total = decimalToCents(ret.textAt({isCheck ? u"Amount" : u"DepositTotal"})).value_or(0);
    m_lines.clear();
    for (const XmlElement* l : ret.childrenNamed(isCheck ? u"ExpenseLineRet" : u"DepositLineRet"))
        m_lines.append({l->textAt({u"EntityRef", u"FullName"}), l->textAt({u"AccountRef", u"FullName"}),
                        l->textAt({u"Memo"}), qbCentsText(l->textAt({u"Amount"}))});
}

QbTxnLine& QbTxnControl::line(int i) {
    qbCheckIndex(i, m_lines.size());
    return m_lines[i];
}

const QbTxnLine& QbTxnControl::line(int i) const {
    qbCheckIndex(i, m_lines.size());
    return m_lines[i];
}

void QbTxnControl::setLineCount(int count) {
    if (count < 0) raiseVb(vberr::InvalidProcedureCall);
    m_lines.resize(count);
}

QStringList QbTxnControl::requestAmounts() const {
    QStringList amounts;
    for (const QbTxnLine& l : m_lines) amounts.append(qbAmount(l.amount));
    return amounts;
}

QString QbTxnControl::requestDate() const { return qbTxnDate(m_date); }

void QbTxnControl::takeAdded(const XmlElement& response) {
    m_refId.clear();
    m_aggregate.clear();
    if (const XmlElement* ret = qbRet(response, QString(m_kind + QStringLiteral("Ret")))) {
        loadRet(*ret);
        m_aggregate = writeXml(*ret);
    }
}

void QbTxnControl::setQBResponseAggregate(const QString& aggregate) {
    std::optional<XmlElement> ret = parseXml(aggregate);
    if (!ret || ret->name != m_kind + QStringLiteral("Ret"))
        raiseVb(qberr::BadRequest, QStringLiteral("The text is not a %1 aggregate").arg(m_kind));
    loadRet(*ret);
    m_aggregate = aggregate;
}

void QbTxnControl::Delete() {
    if (m_refId.isEmpty()) raiseVb(qberr::BadRequest, QStringLiteral("No %1 is loaded").arg(m_kind));
    send(QStringLiteral("TxnDelRq"), [&](QXmlStreamWriter& w) {
        w.writeTextElement(QStringLiteral("TxnDelType"), m_kind);
        w.writeTextElement(QStringLiteral("TxnID"), m_refId);
    });
}

void QbTxnControl::Reset() {
    m_account.clear();
    m_externalGuid.clear();
    m_date.clear();
    m_memo.clear();
    m_refId.clear();
    m_aggregate.clear();
    m_total = 0;
    m_lines.clear();
}

Check::Check(std::shared_ptr<QbConnection> connection) : QbTxnControl(std::move(connection), QStringLiteral("Check")) {}

void Check::Add() {
    // Everything is checked before the request is written, so that a refusal
    // here sends nothing.
    static const QStringList addressParts = {QStringLiteral("Addr1"), QStringLiteral("Addr2"),
                                             QStringLiteral("Addr3"), QStringLiteral("City"),
                                             QStringLiteral("State"), QStringLiteral("PostalCode")};
    std::optional<XmlElement> address;
    if (!m_address.isEmpty()) {
        address = parseXml(QStringLiteral("<Address>") + m_address + QStringLiteral("</Address>"));
        bool sound = address.has_value() && address->text.isEmpty();
        for (const XmlElement& part : sound ? address->children : QList<XmlElement>()) {
            sound = sound && addressParts.contains(part.name) && part.children.isEmpty() && part.attributes.isEmpty() &&
                    address->childrenNamed(part.name).size() == 1;
        }
        if (!sound) raiseVb(qberr::BadRequest, QStringLiteral("The check's address is not well-formed"));
    }
    const QString date = requestDate();
    const QStringList amounts = requestAmounts();
    takeAdded(send(QStringLiteral("CheckAddRq"), [&](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("CheckAdd"));
        qbWriteRef(w, QStringLiteral("AccountRef"), m_account);
        if (!m_payee.isEmpty()) qbWriteRef(w, QStringLiteral("PayeeEntityRef"), m_payee);
        w.writeTextElement(QStringLiteral("TxnDate"), date);
        w.writeTextElement(QStringLiteral("Memo"), m_memo);
        // Only the parts that hold something; no address when none does.
        QList<std::pair<QString, QString>> parts;
        for (const QString& part : addressParts) {
            const XmlElement* e = address ? address->child(part) : nullptr;
            if (e && !e->text.isEmpty()) parts.append({part, e->text});
        }
        if (!parts.isEmpty()) {
            w.writeStartElement(QStringLiteral("Address"));
            for (const auto& [part, text] : parts) w.writeTextElement(part, text);
            w.writeEndElement();
        }
        w.writeTextElement(QStringLiteral("IsToBePrinted"), m_toBePrinted ? QStringLiteral("true") : QStringLiteral("false"));
        if (!m_externalGuid.isEmpty()) w.writeTextElement(QStringLiteral("ExternalGUID"), m_externalGuid);
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            w.writeStartElement(QStringLiteral("ExpenseLineAdd"));
            qbWriteRef(w, QStringLiteral("AccountRef"), m_lines[i].accountName);
            w.writeTextElement(QStringLiteral("Amount"), amounts[i]);
            w.writeTextElement(QStringLiteral("Memo"), m_lines[i].memo);
            w.writeEndElement();
        }
        w.writeEndElement();
    }));
}

void Check::loadRet(const XmlElement& ret) {
    QbTxnControl::loadRet(ret);
    m_payee = ret.textAt({u"PayeeEntityRef", u"FullName"});
}

void Check::Reset() {
    QbTxnControl::Reset();
    m_payee.clear();
    m_address.clear();
    m_toBePrinted = false;
}

Deposit::Deposit(std::shared_ptr<QbConnection> connection)
    : QbTxnControl(std::move(connection), QStringLiteral("Deposit")) {}

void Deposit::Add() {
    const QString date = requestDate();
    const QStringList amounts = requestAmounts();
    takeAdded(send(QStringLiteral("DepositAddRq"), [&](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("DepositAdd"));
        w.writeTextElement(QStringLiteral("TxnDate"), date);
        qbWriteRef(w, QStringLiteral("DepositToAccountRef"), m_account);
        w.writeTextElement(QStringLiteral("Memo"), m_memo);
        if (!m_externalGuid.isEmpty()) w.writeTextElement(QStringLiteral("ExternalGUID"), m_externalGuid);
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            w.writeStartElement(QStringLiteral("DepositLineAdd"));
            if (!m_lines[i].entityName.isEmpty()) qbWriteRef(w, QStringLiteral("EntityRef"), m_lines[i].entityName);
            qbWriteRef(w, QStringLiteral("AccountRef"), m_lines[i].accountName);
            w.writeTextElement(QStringLiteral("Memo"), m_lines[i].memo);
            w.writeTextElement(QStringLiteral("Amount"), amounts[i]);
            w.writeEndElement();
        }
        w.writeEndElement();
    }));
}

QString ObjSearch::ResultAggregate(int i) const {
    qbCheckIndex(i, m_results.size());
    return m_results[i];
}

void ObjSearch::Search() {
    if (m_queryType != QueryChecks && m_queryType != QueryDeposits)
        raiseVb(vberr::InvalidProcedureCall, QStringLiteral("Query type %1 is not supported").arg(m_queryType));
    const bool checks = m_queryType == QueryChecks;
    m_results.clear();
    const QString from = m_fromDate.trimmed().isEmpty() ? QString() : qbTxnDate(m_fromDate);
    const QString to = m_toDate.trimmed().isEmpty() ? QString() : qbTxnDate(m_toDate);
    const XmlElement rs = send(checks ? QStringLiteral("CheckQueryRq") : QStringLiteral("DepositQueryRq"),
                               [&](QXmlStreamWriter& w) {
                                   if (!m_txnIds.isEmpty()) {
                                       for (const QString& id : m_txnIds) w.writeTextElement(QStringLiteral("TxnID"), id);
                                   } else {
                                       if (!from.isEmpty() || !to.isEmpty()) {
                                           w.writeStartElement(QStringLiteral("TxnDateRangeFilter"));
                                           if (!from.isEmpty()) w.writeTextElement(QStringLiteral("FromTxnDate"), from);
                                           if (!to.isEmpty()) w.writeTextElement(QStringLiteral("ToTxnDate"), to);
                                           w.writeEndElement();
                                       }
                                       if (!m_account.isEmpty()) {
                                           w.writeStartElement(QStringLiteral("AccountFilter"));
                                           w.writeTextElement(QStringLiteral("FullName"), m_account);
                                           w.writeEndElement();
                                       }
                                   }
                                   w.writeTextElement(QStringLiteral("IncludeLineItems"), QStringLiteral("true"));
                               });
    // What came back is kept, also under a warning; the request's status
    // (CheckRequestStatus) tells whether the answer is whole: a list of
    // references one of which QuickBooks lacks is answered with a warning
    // and need not list the others.
    for (const XmlElement* ret : rs.childrenNamed(checks ? u"CheckRet" : u"DepositRet")) m_results.append(writeXml(*ret));
}

void ObjSearch::Reset() {
    m_account.clear();
    m_txnIds.clear();
    m_fromDate.clear();
    m_toDate.clear();
    m_queryType = 0;
    m_paidStatus = 1;
    m_results.clear();
}

}  // namespace brindle::qb
