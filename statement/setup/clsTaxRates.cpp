#include "statement/setup/clsTaxRates.h"

#include <QMetaProperty>

namespace brindle::ledra {

CollectionPtr clsTaxRates::GetMemberNames() {
    // The declared properties are the field order of both rate files.
    auto names = std::make_shared<Collection>();
    const QMetaObject* meta = metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        names->Add(name, name);
    }
    return names;
}

std::shared_ptr<QObject> clsCreateclsTaxRates::GetNewObject() { return std::make_shared<clsTaxRates>(); }

}  // namespace brindle::ledra

#include "moc_clsTaxRates.cpp"
