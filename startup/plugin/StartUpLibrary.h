#pragma once
// The plugin root of the start-up library: it makes clsStartUp objects for
// the program, which finds the library in its own folder.
#include "platform/dispatch/FormLibraryFactory.h"

#include <QObject>

namespace brindle::startup {

class StartUpLibrary : public QObject, public brindle::FormLibraryFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrindleFormLibraryFactory_iid FILE "startup.json")
    Q_INTERFACES(brindle::FormLibraryFactory)

public:
    QObject* createEntry(const QString& className) override;
};

}  // namespace brindle::startup
