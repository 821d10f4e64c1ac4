#include "statement/calc/clsCashAdjustment.h"

namespace brindle::ledra {

CollectionPtr clsCashAdjustment::GetMemberNames() {
    auto names = std::make_shared<Collection>();
    names->Add(QStringLiteral("LineNumber"), QStringLiteral("LineNumber"));
    names->Add(QStringLiteral("Amount"), QStringLiteral("Amount"));
    return names;
}

std::shared_ptr<QObject> clsCreateCashAdjustment::GetNewObject() { return std::make_shared<clsCashAdjustment>(); }

}  // namespace brindle::ledra

#include "moc_clsCashAdjustment.cpp"
