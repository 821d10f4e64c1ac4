#pragma once
// One adjusted amount of a HUD-1A statement line, as the cash adjustment
// keeps it with the statement ("1604", "1601" and "303"), and the factory
// the delimited reader makes empty records with. Written and read as
// DelimitedCollectionFormat text (host/data/Delimited.h): the header lists
// "LineNumber" and "Amount", in that order.
#include "host/data/Delimited.h"

#include <QObject>
#include <QString>

namespace brindle::ledra {

class clsCashAdjustment : public QObject, public DelimitedRecord {
    Q_OBJECT
    Q_PROPERTY(QString LineNumber READ LineNumber WRITE setLineNumber)
    Q_PROPERTY(QString Amount READ Amount WRITE setAmount)

public:
    explicit clsCashAdjustment(QObject* parent = nullptr) : QObject(parent) {}

    QString LineNumber() const { return m_lineNumber; }
    void setLineNumber(const QString& v) { m_lineNumber = v; }
    // The amount as the window shows it (money text).
    QString Amount() const { return m_amount; }
    void setAmount(const QString& v) { m_amount = v; }

    // "LineNumber", then "Amount", each keyed by itself.
    CollectionPtr GetMemberNames() override;

private:
    QString m_lineNumber;
    QString m_amount;
};

class clsCreateCashAdjustment : public DelimitedRecordFactory {
public:
    std::shared_ptr<QObject> GetNewObject() override;
};

}  // namespace brindle::ledra
