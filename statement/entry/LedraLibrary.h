#pragma once
// The plugin root of the statement library: it makes the library's entry
// objects for the program.
#include "platform/dispatch/FormLibraryFactory.h"

#include <QObject>

namespace brindle::ledra {

class LedraLibrary : public QObject, public brindle::FormLibraryFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrindleFormLibraryFactory_iid FILE "ledra.json")
    Q_INTERFACES(brindle::FormLibraryFactory)

public:
    QObject* createEntry(const QString& className) override;
};

}  // namespace brindle::ledra
