#pragma once
// One stored clause of the clause library, and the factory the delimited
// reader makes clauses with. The clause files hold their fields in the
// order GetMemberNames gives: Name, Text, ClauseType.
#include "host/data/Delimited.h"

#include <QObject>
#include <QString>

namespace brindle {

class clsClause : public QObject, public DelimitedRecord {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString ClauseType READ ClauseType WRITE setClauseType)

public:
    explicit clsClause(QObject* parent = nullptr) : QObject(parent) {}
    QString Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    // May hold CR LF line breaks.
    QString Text() const { return m_text; }
    void setText(const QString& v) { m_text = v; }
    // The list it was last stored from: "0" standard, "1" custom.
    QString ClauseType() const { return m_clauseType; }
    void setClauseType(const QString& v) { m_clauseType = v; }
    // "Name", "Text", "ClauseType", each keyed by itself ("Error GMN" box
    // and nullptr on failure).
    CollectionPtr GetMemberNames() override;

private:
    QString m_name;
    QString m_text;
    QString m_clauseType;
};

class clsCreateclsClause : public DelimitedRecordFactory {
public:
    std::shared_ptr<QObject> GetNewObject() override;
};

}  // namespace brindle
