#pragma once
// The field records of the IRS electronic filing (FIRE) of the 1099-S: one
// field of a 750-column record (clsFireValue), a keyed collection of them
// (clsFireValues) and the factory the delimited reader makes empty ones
// with (clsCreateclsFireValue). Other programs create all three by name
// through the statement library; nothing in this system fills them.
#include "host/data/Delimited.h"
#include "platform/core/Collection.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace brindle::ledra {

// One field: the record's letter, the field's name, its first and last
// column (1-based, inclusive, as texts) and its value.
class clsFireValue : public QObject, public DelimitedRecord {
    Q_OBJECT
    Q_PROPERTY(QString RecordType READ RecordType WRITE setRecordType)
    Q_PROPERTY(QString FieldName READ FieldName WRITE setFieldName)
    Q_PROPERTY(QString StartPos READ StartPos WRITE setStartPos)
    Q_PROPERTY(QString EndPos READ EndPos WRITE setEndPos)
    Q_PROPERTY(QString Value READ Value WRITE setValue)

public:
    explicit clsFireValue(QObject* parent = nullptr) : QObject(parent) {}

    QString RecordType() const { return m_recordType; }
    void setRecordType(const QString& v) { m_recordType = v; }
    QString FieldName() const { return m_fieldName; }
    void setFieldName(const QString& v) { m_fieldName = v; }
    QString StartPos() const { return m_startPos; }
    void setStartPos(const QString& v) { m_startPos = v; }
    QString EndPos() const { return m_endPos; }
    void setEndPos(const QString& v) { m_endPos = v; }
    QString Value() const { return m_value; }
    void setValue(const QString& v) { m_value = v; }

    // "RecordType", "FieldName", "StartPos", "EndPos", "Value", each keyed
    // by itself.
    CollectionPtr GetMemberNames() override;

private:
    QString m_recordType;
    QString m_fieldName;
    QString m_startPos;
    QString m_endPos;
    QString m_value;
};

// The fields keyed by RecordType "-" FieldName (letter case ignored). A key
// already present fails with error 457; a missing key with 5, a position
// outside 1..Count with 9.
class clsFireValues : public QObject {
    Q_OBJECT

public:
    explicit clsFireValues(QObject* parent = nullptr) : QObject(parent) {}

    // A new field with these texts, kept under RecordType-FieldName.
    Q_INVOKABLE QObject* Add(const QString& RecordType, const QString& FieldName, const QString& StartPos,
                             const QString& EndPos, const QString& Value);
    // The same under a key of the caller's (the field table keeps its
    // repeated names apart by their first column).
    clsFireValue* addUnder(const QString& key, const QString& RecordType, const QString& FieldName,
                           const QString& StartPos, const QString& EndPos, const QString& Value);
    // By key (a text) or by position (a number, 1 first).
    Q_INVOKABLE QObject* item(const QVariant& keyOrPosition) const;
    Q_INVOKABLE int Count() const { return m_fields.Count(); }
    Q_INVOKABLE void Remove(const QVariant& keyOrPosition);
    // The fields in the order they were added.
    Q_INVOKABLE QList<QObject*> NewEnum() const;

private:
    Collection m_fields;
};

class clsCreateclsFireValue : public QObject, public DelimitedRecordFactory {
    Q_OBJECT

public:
    explicit clsCreateclsFireValue(QObject* parent = nullptr) : QObject(parent) {}
    std::shared_ptr<QObject> GetNewObject() override;
};

}  // namespace brindle::ledra
