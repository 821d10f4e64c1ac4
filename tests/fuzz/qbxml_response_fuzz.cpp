// The qbXML response reader on any text, as QuickBooks' responses come back
// through the Web Connector: the XML reader (what it reads must write and
// read back the same), the connection's reading of a response to a request,
// and the check and deposit controls loading a transaction from it.
#include "fuzz_support.h"
#include "platform/core/VbError.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbControls.h"
#include "platform/quickbooks/QbRequestProcessor.h"
#include "platform/quickbooks/QbXml.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <memory>

using namespace brindle;

namespace {

// QuickBooks as the fuzzer answers: every request gets the input back.
class FuzzedQuickBooks final : public qb::QbRequestProcessor {
public:
    explicit FuzzedQuickBooks(const QString* response) : m_response(response) {}
    void OpenConnection(const QString&) override {}
    void BeginSession() override {}
    QString GetCurrentCompanyFileName() const override { return QStringLiteral("fuzz.qbw"); }
    QString ProcessRequest(const QString&) override { return *m_response; }
    void EndSession() override {}
    void CloseConnection() override {}
    bool CanBatch() const override { return false; }
    void BeginBatch() override {}
    void CommitBatch() override {}
    void RollbackBatch() override {}

private:
    const QString* m_response;
};

int qbFuzzDepth(const qb::XmlElement& e) {
    int deepest = 0;
    for (const qb::XmlElement& c : e.children) deepest = std::max(deepest, qbFuzzDepth(c));
    return deepest + 1;
}

template <typename F>
void qbFuzzTry(F&& f) {
    try {
        f();
    } catch (const VbError&) {
        // A response the link cannot use is reported as an error: allowed.
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    if (const std::optional<qb::XmlElement> doc = qb::parseXml(text)) {
        FUZZ_CHECK(qbFuzzDepth(*doc) <= qb::kMaxXmlDepth, "nothing deeper than the limit is read");
        const QString written = qb::writeXml(*doc);
        const std::optional<qb::XmlElement> again = qb::parseXml(written);
        FUZZ_CHECK(again.has_value(), "what was read writes well-formed");
        FUZZ_CHECK(qb::writeXml(*again) == written, "what was read reads back the same");
    }

    auto connection = std::make_shared<qb::QbConnection>([&text] { return std::make_unique<FuzzedQuickBooks>(&text); });
    qb::Account account(connection);
    qb::Check check(connection);
    qb::Deposit deposit(connection);
    qb::ObjSearch search(connection);
    for (qb::QbControl* c : std::initializer_list<qb::QbControl*>{&account, &check, &deposit, &search}) c->OpenQBConnection();

    qbFuzzTry([&] {
        const QString id = account.QBRequestId();
        account.GetByName(QStringLiteral("Trust Account"));
        (void)account.CheckRequestStatus(id);
    });
    qbFuzzTry([&] { check.setQBResponseAggregate(text); });
    qbFuzzTry([&] { deposit.setQBResponseAggregate(text); });
    for (const int kind : {qb::ObjSearch::QueryChecks, qb::ObjSearch::QueryDeposits}) {
        qbFuzzTry([&] {
            search.setQueryType(kind);
            search.Search();
            for (int i = 0; i < search.ResultCount(); ++i) {
                // What the search hands out the controls take back.
                qb::QbTxnControl& control = kind == qb::ObjSearch::QueryChecks ? static_cast<qb::QbTxnControl&>(check)
                                                                             : static_cast<qb::QbTxnControl&>(deposit);
                try {
                    control.setQBResponseAggregate(search.ResultAggregate(i));
                } catch (const VbError&) {
                    FUZZ_CHECK(false, "a search result loads");
                }
            }
        });
    }
    for (qb::QbControl* c : std::initializer_list<qb::QbControl*>{&account, &check, &deposit, &search}) c->CloseQBConnection();
    return 0;
}
