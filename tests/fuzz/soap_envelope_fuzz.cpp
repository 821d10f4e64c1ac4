// The SOAP envelope reader on any bytes, as the Web Connector's service
// reads what reaches it from the network, then the call handed to the
// service with an exchange open and a request waiting. A call that was read
// must be answered once with a well-formed envelope, and a call that was
// refused changes nothing.
#include "fuzz_support.h"
#include "platform/quickbooks/PasswordHash.h"
#include "platform/quickbooks/SoapEnvelope.h"
#include "platform/quickbooks/WebConnectorService.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QXmlStreamReader>

#include <cstdint>

using namespace brindle;

namespace {

bool soapFuzzWellFormed(const QByteArray& body) {
    QXmlStreamReader r(body);
    while (!r.atEnd()) r.readNext();
    return !r.hasError();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qb::SoapReadResult read = qb::readSoapCall(bytes);
    FUZZ_CHECK(read.call.has_value() != !read.error.isEmpty(), "a call, or why there is none");
    if (!read.call) return 0;

    // One hash for every run: its cost is not what is fuzzed.
    static const QString hash = qb::PasswordHash::make(QStringLiteral("pw"), 1);
    qb::WebConnectorService service({QStringLiteral("user"), hash, 1000});
    service.openExchange();
    service.submit(QStringLiteral("<QBXML><QBXMLMsgsRq/></QBXML>"));
    int replies = 0;
    QByteArray answer;
    service.handle(*read.call, 1, [&](const qb::SoapReply& reply) {
        ++replies;
        answer = reply.body;
    });
    // A held call is answered when the exchange closes; a password is
    // checked on a worker thread and answered once events run.
    service.closeExchange();
    for (int round = 0; round < 100 && replies == 0; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    FUZZ_CHECK(replies == 1, "every call is answered once");
    FUZZ_CHECK(soapFuzzWellFormed(answer), "the answer is well-formed");
    return 0;
}
