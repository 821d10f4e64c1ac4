#include "statement/shell/LedraLibrary.h"

#include "statement/shell/clsAForm.h"

namespace brindle::ledra {

QObject* LedraLibrary::createEntry(const QString& className) {
    if (className.compare(QLatin1String("clsAForm"), Qt::CaseInsensitive) == 0) return new clsAForm();
    return nullptr;
}

}  // namespace brindle::ledra

#include "moc_LedraLibrary.cpp"
