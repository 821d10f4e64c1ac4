#pragma once
// A payee's address as the statement keeps it in the payee's Address: one
// record written by clsCollectionSaveRestore with the record end "‡" and
// the field end "»" (PayeeAddressText).
#include "host/data/Delimited.h"

#include <QObject>
#include <QString>
#include <memory>

namespace brindle::ledra {

class clsPayeeAddress : public QObject, public DelimitedRecord {
    Q_OBJECT
    Q_PROPERTY(QString Address1 READ Address1 WRITE setAddress1)
    Q_PROPERTY(QString Address2 READ Address2 WRITE setAddress2)
    Q_PROPERTY(QString Address3 READ Address3 WRITE setAddress3)
    Q_PROPERTY(QString City READ City WRITE setCity)
    Q_PROPERTY(QString State READ State WRITE setState)
    Q_PROPERTY(QString Zip READ Zip WRITE setZip)
    Q_PROPERTY(QString Memo READ Memo WRITE setMemo)

public:
    explicit clsPayeeAddress(QObject* parent = nullptr) : QObject(parent) {}

    QString Address1() const { return m_address1; }
    void setAddress1(const QString& v) { m_address1 = v; }
    QString Address2() const { return m_address2; }
    void setAddress2(const QString& v) { m_address2 = v; }
    QString Address3() const { return m_address3; }
    void setAddress3(const QString& v) { m_address3 = v; }
    QString City() const { return m_city; }
    void setCity(const QString& v) { m_city = v; }
    QString State() const { return m_state; }
    void setState(const QString& v) { m_state = v; }
    QString Zip() const { return m_zip; }
    void setZip(const QString& v) { m_zip = v; }
    QString Memo() const { return m_memo; }
    void setMemo(const QString& v) { m_memo = v; }

    // The members in field order, each keyed by itself.
    CollectionPtr GetMemberNames() override;

private:
    QString m_address1, m_address2, m_address3, m_city, m_state, m_zip, m_memo;
};

class clsCreateclsPayeeAddress : public DelimitedRecordFactory {
public:
    std::shared_ptr<QObject> GetNewObject() override;
};

// The markers of a PayeeAddressText.
inline QString payeeAddressRecordEnd() { return delimited::LocalRecordEnd(); }   // "‡"
inline QString payeeAddressFieldEnd() { return delimited::NestedFieldEnd(); }    // "»"

// The PayeeAddressText of one address. A "»" or "‡" inside a value would
// end its field or record early: each is written as a blank.
QString PayeeAddressText(const clsPayeeAddress& address);
// The address a PayeeAddressText holds (read trimmed). nullptr, with no
// message, for an empty text and for a text without the record end "‡" (a
// plain address kept by an older list); a damaged text gives nullptr after
// the reader's own message.
std::shared_ptr<clsPayeeAddress> ReadPayeeAddressText(const QString& text);

}  // namespace brindle::ledra
