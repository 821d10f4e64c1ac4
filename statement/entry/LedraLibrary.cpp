#include "statement/entry/LedraLibrary.h"

#include "statement/entry/clsAForm.h"
#include "statement/print/clsFireValue.h"

namespace brindle::ledra {

QObject* LedraLibrary::createEntry(const QString& className) {
    auto is = [&className](const char* name) {
        return className.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("clsAForm")) return new clsAForm();
    if (is("clsFireValue")) return new clsFireValue();
    if (is("clsFireValues")) return new clsFireValues();
    if (is("clsCreateclsFireValue")) return new clsCreateclsFireValue();
    return nullptr;
}

}  // namespace brindle::ledra

#include "moc_LedraLibrary.cpp"
