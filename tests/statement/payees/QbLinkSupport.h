#pragma once
// What the QuickBooks link's tests and the program they kill share: a
// transfer window of six controls on one connection with a bar that keeps
// every value written, and posting records as the worksheet makes them.
#include "platform/core/Collection.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbControls.h"
#include "statement/payees/clsQB.h"
#include "statement/payees/clsTransaction.h"

#include <QList>

#include <memory>

namespace brindle::test {

// The transfer window's bar: every value written is kept.
class QbLinkBar final : public ledra::QbProgressBar {
public:
    Currency Value() const override { return m_value; }
    void setValue(Currency value) override {
        m_value = value;
        written.append(value);
    }
    Currency Max() const override { return max; }
    void setMax(Currency value) override { max = value; }

    Currency max = Currency::fromCents(120000);
    QList<Currency> written;

private:
    Currency m_value;
};

// The six controls of a window on one connection, and its bar.
class QbLinkWindow final : public ledra::QbTransferWindow {
public:
    explicit QbLinkWindow(std::shared_ptr<qb::QbConnection> connection)
        : account(connection), customer(connection), vendor(connection), check(connection), deposit(connection),
          search(connection) {}
    qb::Check& Check1() override { return check; }
    qb::Customer& Customer1() override { return customer; }
    qb::Deposit& Deposit1() override { return deposit; }
    qb::Account& Account1() override { return account; }
    qb::ObjSearch& ObjSearch1() override { return search; }
    qb::Vendor& Vendor1() override { return vendor; }
    ledra::QbProgressBar& PBar() override { return bar; }

    qb::Account account;
    qb::Customer customer;
    qb::Vendor vendor;
    qb::Check check;
    qb::Deposit deposit;
    qb::ObjSearch search;
    QbLinkBar bar;
};

inline std::shared_ptr<ledra::clsTransaction> qbLinkRecord(const QString& payee, const QString& cents, bool check,
                                             const QString& line = QStringLiteral("1101"),
                                             const QString& description = QStringLiteral("Settlement fee")) {
    auto r = std::make_shared<ledra::clsTransaction>();
    r->setPayee(payee);
    r->setAmount(cents);
    r->setIsCheck(check);
    r->setHudLineNumber(line);
    r->setHudLineDescription(description);
    return r;
}

// A collection of records as the worksheet builds it.
struct QbLinkRecords {
    Collection col;
    QList<std::shared_ptr<ledra::clsTransaction>> list;
    ledra::clsTransaction& add(std::shared_ptr<ledra::clsTransaction> r) {
        col.Add(std::shared_ptr<QObject>(r));
        list.append(r);
        return *r;
    }
    ledra::clsTransaction& operator[](int i) const { return *list[i]; }
};

// The link as the transfer window sets it up: the window, the connection
// text, the "Trust Account" bank and the "Settlement" account.
inline void qbLinkSetUp(ledra::clsQB& link, ledra::QbTransferWindow& window) {
    link.setFrmQB(&window);
    link.setConnectionString(QStringLiteral("ApplicationName = 'Corvane Brindle'"));
    link.setBankAccountName(QStringLiteral("Trust Account"));
    link.setAssignedAccountName(QStringLiteral("Settlement"));
}

}  // namespace brindle::test
