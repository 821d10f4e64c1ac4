// The delimited reader on any text. The first byte chooses the markers
// (bits 0-2 the record end, bits 3-5 the field end) and the key property
// (bits 6-7). Whatever is read and can be written must read back the same,
// also when stored as a named collection of a MultiDataString.
#include "fuzz_support.h"
#include "host/data/Delimited.h"
#include "platform/core/Codec.h"
#include "platform/core/VbError.h"

#include <cstdint>

using namespace brindle;

namespace {

const char16_t kMarkers[8] = {0x0152, 0x00A5, 0x00BB, 0x0160, 0x2021, u'|', u',', u'\n'};
const char* const kKeys[4] = {"", "Name", "DataString", "name"};

void checkSame(const Collection& a, const Collection& b) {
    FUZZ_CHECK(a.Count() == b.Count(), "same number of objects");
    auto x = a.begin();
    auto y = b.begin();
    for (; x != a.end(); ++x, ++y) {
        auto* p = qobject_cast<clsTextData*>(x->item.qobject().get());
        auto* q = qobject_cast<clsTextData*>(y->item.qobject().get());
        FUZZ_CHECK(p && q, "objects are clsTextData");
        FUZZ_CHECK(p->Name() == q->Name() && p->DataString() == q->DataString(), "same values");
        FUZZ_CHECK(x->key == y->key, "same keys");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t opt = data[0];
    const QString recordEnd{QChar(kMarkers[opt & 7])};
    QString fieldEnd{QChar(kMarkers[(opt >> 3) & 7])};
    if (fieldEnd == recordEnd) fieldEnd = QString(QChar(kMarkers[((opt >> 3) + 1) & 7]));
    const QString key = QString::fromLatin1(kKeys[opt >> 6]);
    const QString text = cp1252::decode(QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));

    clsCollectionSaveRestore csr;
    // The key is taken only when the header spells it exactly; the written
    // text spells the class's own names, so it is read back keyed the same.
    QString keyInEffect;
    try {
        CollectionPtr names = csr.FieldNamesCollection(text, recordEnd, fieldEnd);
        if (names) {
            for (const auto& e : *names) {
                FUZZ_CHECK(!e.item.text().contains(fieldEnd), "a name holds no field end");
                if (!key.isEmpty() && e.item.text() == key) keyInEffect = key;
            }
        }
    } catch (const VbError& e) {
        FUZZ_CHECK(e.number() == vberr::DuplicateKey, "only duplicate names are raised");
    }

    clsCreateTextData factory;
    CollectionPtr col = csr.AsDelimitedToCollection(text, factory, recordEnd, fieldEnd, key);
    FUZZ_CHECK(!(col && csr.Failed()), "a result is never a failure");
    if (col) {
        FUZZ_CHECK(!col->IsEmpty(), "a result holds records");
        const QString written = csr.AsDelimitedFromCollection(*col, recordEnd, fieldEnd);
        // The key is matched to the header exactly, and the writer spells the
        // class's own names ("Name" where the input had "name"): the text is
        // read back keyed by the property as written.
        QString keyWritten;
        if (!keyInEffect.isEmpty() && !csr.Failed()) {
            CollectionPtr names = csr.FieldNamesCollection(written, recordEnd, fieldEnd);
            FUZZ_CHECK(names != nullptr, "the written text has a header");
            for (const auto& e : *names) {
                if (e.item.text().compare(keyInEffect, Qt::CaseInsensitive) == 0) keyWritten = e.item.text();
            }
            FUZZ_CHECK(!keyWritten.isEmpty(), "the key property is written");
        }
        if (!csr.Failed()) {
            CollectionPtr back = csr.AsDelimitedToCollection(written, factory, recordEnd, fieldEnd, keyWritten);
            FUZZ_CHECK(back && !csr.Failed(), "written text reads back");
            checkSame(*col, *back);
        }

        // The same collection as a named entry of the input taken as a
        // MultiDataString.
        csr.MultiDataString = text;
        const QString multi = csr.MultiDataColString(*col, QStringLiteral("fz"));
        if (!csr.Failed()) {
            FUZZ_CHECK(!multi.isEmpty(), "a stored collection gives a text");
            clsCollectionSaveRestore reader;
            reader.MultiDataString = multi;
            CollectionPtr working = reader.WorkingCol(QStringLiteral("FZ"), factory, keyWritten);
            FUZZ_CHECK(working && !reader.Failed(), "the stored collection reads back");
            checkSame(*col, *working);
        }
    } else {
        csr.MultiDataString = text;
        csr.WorkingCol(QStringLiteral("fz"), factory, key);
    }
    return 0;
}
