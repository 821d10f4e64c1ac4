#pragma once
// A payee list of the statement: the open file's list and the master list
// that the totals object holds. Until the payee lists themselves are built
// this list holds no payee: every field's payee name is "", and the calls
// that would assign or build payees are only noted, in order, so that the
// code that makes them can be followed.
#include <QObject>
#include <QString>
#include <QStringList>

namespace brindle::ledra {

class clsPayees : public QObject {
    Q_OBJECT

public:
    explicit clsPayees(QObject* parent = nullptr) : QObject(parent) {}

    // The name of the payee assigned to the field: "" while the list is empty.
    Q_INVOKABLE QString PayeeName(const QString& ztName) const;
    Q_INVOKABLE void RemovePayeeID(const QString& ztName);
    Q_INVOKABLE void AssociatePayee(QString& PayeeName, QString& ztName);
    // No payee is assigned to any field: nullptr.
    Q_INVOKABLE QObject* PayeeObjectFromZtName(const QString& ztName);
    Q_INVOKABLE void PayeeNameBuilder(const QString& ztName, const QString& PayeeName, const QString& PayeeInfo,
                                      const QString& ControlName, const QString& AddressText);

    // The payees dialog for a field's box (noted with the box's field name).
    Q_INVOKABLE void MenuPayees(QObject* MyControl);

    // The calls noted so far: the member's name and its arguments joined by "|".
    const QStringList& calls() const { return m_calls; }

private:
    QStringList m_calls;
};

}  // namespace brindle::ledra
