// The record reader on any bytes. The first byte chooses the options (bits
// 0-2: NoErrorOnDupe, CameFromInForms, InformsCust; bit 3: forms already
// withdrawn; bit 4: the file is the customer inventory). Whatever was read
// must write back and read again to the same records.
#include "fuzz_support.h"
#include "host/data/RecordFile.h"
#include "platform/core/VbError.h"

#include <cstdint>

using namespace brindle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t opt = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    SimpleRecordReadContext ctx;
    ctx.startUpForm = QStringLiteral("frmHud1");
    if (opt & 8) {
        ctx.state.RemovedForms.Add(QStringLiteral("frmA"), QStringLiteral("frmA"));
        ctx.state.RemovedForms.Add(QStringLiteral("f"), QStringLiteral("f"));
    }
    const RecordReadOptions options{(opt & 1) != 0, (opt & 2) != 0, (opt & 4) != 0};
    const QString name = (opt & 16) ? QStringLiteral("/p/informs.cst") : QStringLiteral("/p/deal.hud");

    Collection col;
    bool cancel = false;
    const int boxesBefore = fuzzBoxCount();
    records::AddToColFromBytes(ctx, bytes, name, cancel, col, options);
    FUZZ_CHECK(!(opt & 16) || fuzzBoxCount() == boxesBefore, "customer inventory failures are silent");
    FUZZ_CHECK(cancel == (fuzzBoxCount() != boxesBefore), "Cancel follows the report");

    // Every record read can be written, and reads back unchanged.
    RecordFileWriter writer;
    try {
        writer.AddAll(col);
    } catch (const VbError&) {
        FUZZ_CHECK(false, "a record that was read could not be written");
    }
    FUZZ_CHECK(writer.count() == col.Count(), "every record written");

    SimpleRecordReadContext again;
    Collection back;
    const RecordReadResult r = ParseRecords(writer.bytes(), back, {}, again);
    FUZZ_CHECK(!r.failed, "written records read back without failure");
    FUZZ_CHECK(back.Count() == col.Count(), "same number of records");
    auto a = col.begin();
    auto b = back.begin();
    for (; a != col.end(); ++a, ++b) {
        const auto x = a->item.as<DataItem>();
        const auto y = b->item.as<DataItem>();
        FUZZ_CHECK(x && y, "records are DataItems");
        FUZZ_CHECK(x->DataType == y->DataType && x->DataName == y->DataName && x->DataIndex == y->DataIndex &&
                       x->DataValue == y->DataValue,
                   "same four fields");
        FUZZ_CHECK(a->key == b->key && a->key == EntryKey(*x), "same entry key");
    }
    return 0;
}
