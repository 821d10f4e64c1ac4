#include "statement/payees/clsPayeeAddress.h"

namespace brindle::ledra {

CollectionPtr clsPayeeAddress::GetMemberNames() {
    auto names = std::make_shared<Collection>();
    for (const char* name : {"Address1", "Address2", "Address3", "City", "State", "Zip", "Memo"}) {
        const QString n = QString::fromLatin1(name);
        names->Add(n, n);
    }
    return names;
}

std::shared_ptr<QObject> clsCreateclsPayeeAddress::GetNewObject() { return std::make_shared<clsPayeeAddress>(); }

}  // namespace brindle::ledra

#include "moc_clsPayeeAddress.cpp"
