/*
 * Converts an address to a one-record delimited text and back, leaving the format itself to
 * clsCollectionSaveRestore. Writing cleans a copy of the address and saves it as a collection of
 * one. Reading lets the factory supply an empty address for the reader to fill. Both directions
 * take the same two markers.
 */
#include "statement/calc/clsPayeeAddress.h"

#include "platform/core/VbError.h"

namespace brindle::ledra {

// These spellings match the Q_PROPERTY names of the class, so renaming a property means changing
// its entry here too.
CollectionPtr clsPayeeAddress::GetMemberNames() {
    auto names = std::make_shared<Collection>();
    for (const char* name : {"Address1", "Address2", "Address3", "City", "State", "Zip", "Memo"}) {
        const QString n = QString::fromLatin1(name);
        names->Add(n, n);
    }
    return names;
}

std::shared_ptr<QObject> clsCreateclsPayeeAddress::GetNewObject() { return std::make_shared<clsPayeeAddress>(); }

namespace {

QString payeeAddressValue(QString value) {
    value.replace(payeeAddressFieldEnd(), QStringLiteral(" "));
    value.replace(payeeAddressRecordEnd(), QStringLiteral(" "));
    return value;
}

}  // namespace

QString PayeeAddressText(const clsPayeeAddress& address) {
    // The values are cleaned in a copy, so the caller's address keeps its own "»" and "‡".
    auto copy = std::make_shared<clsPayeeAddress>();
    copy->setAddress1(payeeAddressValue(address.Address1()));
    copy->setAddress2(payeeAddressValue(address.Address2()));
    copy->setAddress3(payeeAddressValue(address.Address3()));
    copy->setCity(payeeAddressValue(address.City()));
    copy->setState(payeeAddressValue(address.State()));
    copy->setZip(payeeAddressValue(address.Zip()));
    copy->setMemo(payeeAddressValue(address.Memo()));
    Collection one;
    one.Add(std::shared_ptr<QObject>(copy));
    clsCollectionSaveRestore saver;
    const QString text = saver.AsDelimitedFromCollection(one, payeeAddressRecordEnd(), payeeAddressFieldEnd());
    if (saver.Failed()) raiseVb(vberr::InvalidProcedureCall);
    return text;
}

std::shared_ptr<clsPayeeAddress> ReadPayeeAddressText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !trimmed.contains(payeeAddressRecordEnd())) return nullptr;
    clsCollectionSaveRestore saver;
    clsCreateclsPayeeAddress factory;
    const CollectionPtr read =
        saver.AsDelimitedToCollection(trimmed, factory, payeeAddressRecordEnd(), payeeAddressFieldEnd());
    if (saver.Failed() || !read || read->IsEmpty()) return nullptr;
    // Collection counts from 1. Only the first record is used, and an object of another type gives
    // nullptr.
    return std::dynamic_pointer_cast<clsPayeeAddress>(read->At(1).qobject());
}

}  // namespace brindle::ledra

#include "moc_clsPayeeAddress.cpp"
