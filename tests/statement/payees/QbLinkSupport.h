#pragma once
// What the QuickBooks link's and the transfer's tests and the program they
// kill share: a transfer window of six controls on one connection with a bar
// that keeps every value written, posting records as the worksheet makes
// them, and the worksheet as the transfer sees it.
#include "platform/core/Collection.h"
#include "platform/core/VbError.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbControls.h"
#include "statement/payees/QbTransfer.h"
#include "statement/payees/clsQB.h"
#include "statement/payees/clsTransaction.h"

#include <QList>
#include <QSaveFile>

#include <functional>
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

// The worksheet as the transfer sees it. SaveQB(true) and SaveStatementFile
// "write the file": the stored posting at that moment is kept in fileText,
// and also written whole (or not at all) into savedPath when one is set,
// the log into savedPath with ".log".
class QbTransferSheet final : public ledra::QbWorksheet {
public:
    Collection& Checks() override { return checks.col; }
    Collection& Deposits() override { return deposits.col; }
    Currency Balance() const override {
        if (balanceFails) raiseVb(vberr::Overflow);
        return balance;
    }
    bool SaveQB(bool OutsideForm) override {
        (OutsideForm ? savesOutside : savesAsked) += 1;
        if (onSave) onSave();
        if (!OutsideForm && !saveAnswer) return false;
        if (OutsideForm && !saveWorks) return false;
        dataText = posting;
        return writeFile(posting);
    }
    bool SaveData(bool) override {
        ++dataSaves;
        dataText = posting;
        return true;
    }
    bool SaveStatementFile() override {
        ++fileSaves;
        return writeFile(dataText);
    }
    QString ztQbPosting() const override { return posting; }
    void setZtQbPosting(const QString& text) override { posting = text; }
    QString ztLastQBPostingTime() const override { return time; }
    void setZtLastQBPostingTime(const QString& text) override { time = text; }
    QString txtAssignedAccountQB() const override { return assigned; }
    void setTxtAssignedAccountQB(const QString& text) override { assigned = text; }
    QString txtErrorMessage() const override { return log; }
    void setTxtErrorMessage(const QString& text) override { log = text; }

    QbLinkRecords checks, deposits;
    Currency balance;
    bool balanceFails = false;
    bool saveAnswer = true;  // the "Save File Required" question
    bool saveWorks = true;
    std::function<void()> onSave;
    int savesAsked = 0, savesOutside = 0, dataSaves = 0, fileSaves = 0;
    QString posting, time, assigned, log;
    // The stored posting in the statement's data and in its file.
    QString dataText = QStringLiteral("unsaved"), fileText = QStringLiteral("unsaved");
    QString savedPath;
    std::function<void()> afterFileWrite;  // right after the file was written

private:
    bool writeFile(const QString& text) {
        fileText = text;
        if (savedPath.isEmpty()) return true;
        for (const auto& [path, content] : {std::pair{savedPath, text}, std::pair{savedPath + QStringLiteral(".log"), log}}) {
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(content.toUtf8()) < 0 || !file.commit()) return false;
        }
        if (afterFileWrite) afterFileWrite();
        return true;
    }
};

// The records of a saved posting as its text holds them, in order: kind,
// payee, amount in cents, and "ref" where a reference is kept ("state"
// where only a state is).
inline QStringList qbLinkSavedRecords(const QString& text) {
    QStringList out;
    QStringList records = text.trimmed().split(QChar(0x2021));
    if (!records.isEmpty()) records.removeFirst();  // the header of field names
    for (const QString& record : records) {
        if (record.trimmed().isEmpty()) continue;
        const QStringList f = record.split(QChar(0xBB));
        if (f.size() < 19) return {QStringLiteral("short record: ") + record};
        out << QStringList({f[18] == QLatin1String("True") ? QStringLiteral("check") : QStringLiteral("deposit"), f[7],
                            f[8],
                            !f[12].isEmpty()   ? QStringLiteral("ref")
                            : !f[15].isEmpty() ? QStringLiteral("state")
                                               : QString()})
                   .join(u'|');
    }
    return out;
}

// A balanced statement: two payors, two payees (one of two lines).
inline void qbTransferBalanced(QbTransferSheet& sheet) {
    sheet.deposits.add(qbLinkRecord(QStringLiteral("First Bank"), QStringLiteral("150000"), false, "202"));
    sheet.deposits.add(qbLinkRecord(QStringLiteral("Buyer"), QStringLiteral("30000"), false, "303"));
    sheet.checks.add(qbLinkRecord(QStringLiteral("Seller"), QStringLiteral("170000"), true, "603"));
    sheet.checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("9000"), true, "1101"));
    sheet.checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("1000"), true, "1108"));
}

}  // namespace brindle::test
