#pragma once
// One payee of a payee list: its key in the list (the list letter and a
// number, "F3", "M0"), its name as the payee boxes and checks show it, and
// its address as a PayeeAddressText (clsPayeeAddress.h), possibly empty. A
// deleted payee keeps its key with an empty name and address.
#include <QObject>
#include <QString>

namespace brindle::ledra {

class clsPayee : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Key READ Key WRITE setKey)
    Q_PROPERTY(QString Address READ Address WRITE setAddress)
    // Kept for the stored records' shape; nothing reads or writes them.
    Q_PROPERTY(QString CityStateZip READ CityStateZip WRITE setCityStateZip)
    Q_PROPERTY(QString Address2 READ Address2 WRITE setAddress2)
    Q_PROPERTY(QString Address1 READ Address1 WRITE setAddress1)
    Q_PROPERTY(QString PayeeName READ PayeeName WRITE setPayeeName)

public:
    explicit clsPayee(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& v) { m_key = v; }
    QString Address() const { return m_address; }
    void setAddress(const QString& v) { m_address = v; }
    QString CityStateZip() const { return m_cityStateZip; }
    void setCityStateZip(const QString& v) { m_cityStateZip = v; }
    QString Address2() const { return m_address2; }
    void setAddress2(const QString& v) { m_address2 = v; }
    QString Address1() const { return m_address1; }
    void setAddress1(const QString& v) { m_address1 = v; }
    QString PayeeName() const { return m_payeeName; }
    void setPayeeName(const QString& v) { m_payeeName = v; }

private:
    QString m_key, m_address, m_cityStateZip, m_address2, m_address1, m_payeeName;
};

}  // namespace brindle::ledra
