/*
 * Turns a class name, matched without regard to letter case, into a new clsStartUp, or null when
 * unknown.
 */
#include "startup/plugin/StartUpLibrary.h"

#include "startup/clsStartUp.h"

namespace brindle::startup {

QObject* StartUpLibrary::createEntry(const QString& className) {
    if (className.compare(QLatin1String("clsStartUp"), Qt::CaseInsensitive) == 0) return new clsStartUp();
    return nullptr;
}

}  // namespace brindle::startup

#include "moc_StartUpLibrary.cpp"
