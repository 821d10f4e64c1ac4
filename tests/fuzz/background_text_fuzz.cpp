// The background-text reader on any bytes, as a form's ".bgr" file is read
// when the form opens: its records, then the last record split into the
// tabs' texts. The first byte's bits 0-2 give the number of tabs. Texts
// that were read must save and read back the same.
#include "fuzz_support.h"
#include "host/data/BackgroundText.h"
#include "platform/core/VbError.h"

#include <cstdint>

using namespace brindle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int tabCount = data[0] & 7;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    QStringList records;
    try {
        records = bgtext::decodeRecords(bytes);
    } catch (const VbError& e) {
        FUZZ_CHECK(e.number() == 62, "a short file reads past its end");
        return 0;
    }
    FUZZ_CHECK(!records.isEmpty(), "a file read holds a record");
    QByteArray again;
    for (const QString& r : records) again += bgtext::encodeRecord(r, 0);
    FUZZ_CHECK(bgtext::decodeRecords(again) == records, "records read back");

    QStringList texts;
    try {
        texts = bgtext::split(records.last(), tabCount, &texts);
    } catch (const VbError& e) {
        FUZZ_CHECK(e.number() == 5, "missing tab texts are an invalid call");
        FUZZ_CHECK(texts.size() < tabCount, "the texts before the failure");
        return 0;
    }
    FUZZ_CHECK(texts.size() == tabCount, "one text per tab");

    // As the form saves its tabs and opens again.
    const QByteArray saved = bgtext::encodeRecord(bgtext::combine(texts));
    FUZZ_CHECK(bgtext::split(bgtext::decodeRecords(saved).last(), tabCount) == texts, "tab texts read back");
    return 0;
}
