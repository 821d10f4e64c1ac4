#include "host/print/clsPrint.h"

#include "host/hub/FormSubs.h"
#include "host/data/QuillonMod.h"
#include "host/data/Records.h"

namespace brindle {

clsPrint::clsPrint(FormSubs& hub) : QObject(&hub), m_hub(hub) {}

void clsPrint::InitilizeFormsUsed() {
    auto used = std::make_shared<Collection>();
    for (const Collection::Entry& e : *m_hub.DataCol()) {
        const auto* item = e.item.peek<DataItem>();
        if (item && item->DataType.toUpper() == QLatin1String("FORMNAME")) QuillonMod::AddUnique(*used, item->DataValue);
    }
    m_hub.setMyValueFormsUsed(used);
}

}  // namespace brindle

#include "moc_clsPrint.cpp"
