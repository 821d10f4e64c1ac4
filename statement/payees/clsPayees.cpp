#include "statement/payees/clsPayees.h"

#include "platform/dispatch/CallByName.h"

namespace brindle::ledra {

QString clsPayees::PayeeName(const QString& ztName) const {
    Q_UNUSED(ztName);
    return {};
}

void clsPayees::RemovePayeeID(const QString& ztName) { m_calls << QStringLiteral("RemovePayeeID|") + ztName; }

void clsPayees::AssociatePayee(QString& PayeeName, QString& ztName) {
    m_calls << QStringLiteral("AssociatePayee|") + PayeeName + QLatin1Char('|') + ztName;
}

QObject* clsPayees::PayeeObjectFromZtName(const QString& ztName) {
    m_calls << QStringLiteral("PayeeObjectFromZtName|") + ztName;
    return nullptr;
}

void clsPayees::PayeeNameBuilder(const QString& ztName, const QString& PayeeName, const QString& PayeeInfo,
                                 const QString& ControlName, const QString& AddressText) {
    m_calls << QStringList{QStringLiteral("PayeeNameBuilder"), ztName, PayeeName, PayeeInfo, ControlName, AddressText}
                   .join(QLatin1Char('|'));
}

void clsPayees::MenuPayees(QObject* MyControl) {
    const QString name = MyControl ? getOptional(MyControl, u"ztName").value.toString() : QString();
    m_calls << QStringLiteral("MenuPayees|") + name;
}

}  // namespace brindle::ledra

#include "moc_clsPayees.cpp"
