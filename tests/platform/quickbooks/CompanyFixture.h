#pragma once
// A temporary company file with a bank, a settlement and an expense account,
// and the six controls on one connection to it. The processor keeps every
// request text it was given, and the test reaches the company file itself
// (its tables, its step hook).
#include "platform/quickbooks/LocalCompanyFile.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbControls.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace brindle::test {

// Passes every call to a company file and keeps the request texts. One
// made without batches stands for a processor that applies each request at
// once: it says it cannot batch and its batch calls do nothing.
class RecordingProcessor final : public qb::QbRequestProcessor {
public:
    RecordingProcessor(std::unique_ptr<qb::LocalCompanyFile> file, QStringList* requests, bool batches = true)
        : m_file(std::move(file)), m_requests(requests), m_batches(batches) {}
    void OpenConnection(const QString& app) override { m_file->OpenConnection(app); }
    void BeginSession() override { m_file->BeginSession(); }
    QString GetCurrentCompanyFileName() const override { return m_file->GetCurrentCompanyFileName(); }
    QString ProcessRequest(const QString& request) override {
        m_requests->append(request);
        return m_file->ProcessRequest(request);
    }
    void EndSession() override { m_file->EndSession(); }
    void CloseConnection() override { m_file->CloseConnection(); }
    bool CanBatch() const override { return m_batches; }
    void BeginBatch() override {
        if (m_batches) m_file->BeginBatch();
    }
    void CommitBatch() override {
        if (m_batches) m_file->CommitBatch();
    }
    void RollbackBatch() override {
        if (m_batches) m_file->RollbackBatch();
    }

private:
    std::unique_ptr<qb::LocalCompanyFile> m_file;
    QStringList* m_requests;
    bool m_batches;
};

class CompanyFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t kBankOpening = 500000;

    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        path = m_dir.filePath(QStringLiteral("company.cbq"));
        qb::LocalCompanyFile::create(path);
        {
            qb::LocalCompanyFile setup(path);
            setup.BeginSession();
            setup.addAccount(QStringLiteral("Trust Account"), QStringLiteral("Bank"), kBankOpening);
            setup.addAccount(QStringLiteral("Settlement"), QStringLiteral("OtherCurrentLiability"), 0);
            setup.addAccount(QStringLiteral("Recording Fees"), QStringLiteral("Expense"), 1000);
        }
        connection = std::make_shared<qb::QbConnection>(
            [this] {
                auto f = std::make_unique<qb::LocalCompanyFile>(path);
                file = f.get();
                return std::make_unique<RecordingProcessor>(std::move(f), &requests);
            },
            qb::QbLinkInfo{false, path});
        account = std::make_unique<qb::Account>(connection);
        customer = std::make_unique<qb::Customer>(connection);
        vendor = std::make_unique<qb::Vendor>(connection);
        check = std::make_unique<qb::Check>(connection);
        deposit = std::make_unique<qb::Deposit>(connection);
        search = std::make_unique<qb::ObjSearch>(connection);
        for (qb::QbControl* c : controls()) {
            c->setQBConnectionString(QStringLiteral("ApplicationName = 'Corvane Brindle'"));
            c->OpenQBConnection();
        }
    }

    void TearDown() override {
        for (qb::QbControl* c : controls()) c->CloseQBConnection();
    }

    QList<qb::QbControl*> controls() const {
        return {account.get(), customer.get(), vendor.get(), check.get(), deposit.get(), search.get()};
    }

    void addVendor(const QString& name) {
        vendor->Reset();
        vendor->setVendorName(name);
        vendor->Add();
    }
    void addCustomer(const QString& name) {
        customer->Reset();
        customer->setCustomerName(name);
        customer->Add();
    }

    // A check from the trust account to `payee`, one expense line per amount
    // (cents), all booked to `lineAccount`, on the Check control.
    void prepareCheck(const QString& payee, const QList<QString>& amounts,
                      const QString& lineAccount = QStringLiteral("Settlement")) {
        check->Reset();
        check->setAccountName(QStringLiteral("Trust Account"));
        check->setPayeeName(payee);
        check->setTransactionDate(QStringLiteral("12/14/2026"));
        check->setIsToBePrinted(true);
        check->setMemo(QStringLiteral("Settlement"));
        check->setExpenseCount(int(amounts.size()));
        for (int i = 0; i < amounts.size(); ++i) {
            check->setExpenseAccountName(i, lineAccount);
            check->setExpenseMemo(i, QStringLiteral("Line %1").arg(i));
            check->setExpenseAmount(i, amounts[i]);
        }
    }

    // The same check added; returns its status ("" = added).
    QString addCheck(const QString& payee, const QList<QString>& amounts,
                     const QString& lineAccount = QStringLiteral("Settlement")) {
        prepareCheck(payee, amounts, lineAccount);
        lastRequestId = check->QBRequestId();
        check->Add();
        return check->CheckRequestStatus(lastRequestId);
    }

    QString addDeposit(const QString& payor, const QList<QString>& amounts) {
        deposit->Reset();
        deposit->setDepositToAccountName(QStringLiteral("Trust Account"));
        deposit->setTransactionDate(QStringLiteral("12/14/2026"));
        deposit->setMemo(QStringLiteral("Settlement"));
        deposit->setDepositLineCount(int(amounts.size()));
        for (int i = 0; i < amounts.size(); ++i) {
            deposit->setDepositLineEntityName(i, payor);
            deposit->setDepositLineAccountName(i, QStringLiteral("Settlement"));
            deposit->setDepositLineMemo(i, QStringLiteral("Line %1").arg(i));
            deposit->setDepositLineAmount(i, amounts[i]);
        }
        lastRequestId = deposit->QBRequestId();
        deposit->Add();
        return deposit->CheckRequestStatus(lastRequestId);
    }

    std::int64_t balance(const QString& name) {
        account->Reset();
        account->GetByName(name);
        return account->Balance();
    }

    QString path;
    QStringList requests;
    QString lastRequestId;
    qb::LocalCompanyFile* file = nullptr;  // owned by the connection
    std::shared_ptr<qb::QbConnection> connection;
    std::unique_ptr<qb::Account> account;
    std::unique_ptr<qb::Customer> customer;
    std::unique_ptr<qb::Vendor> vendor;
    std::unique_ptr<qb::Check> check;
    std::unique_ptr<qb::Deposit> deposit;
    std::unique_ptr<qb::ObjSearch> search;

private:
    QTemporaryDir m_dir;
};

}  // namespace brindle::test
