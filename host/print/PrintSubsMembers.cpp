// The hub's print object.
#include "host/hub/FormSubs.h"
#include "host/print/clsPrint.h"

namespace brindle {

clsPrint* FormSubs::PrintSubs() {
    if (!m_printSubs) m_printSubs = new clsPrint(*this);
    return m_printSubs;
}

QObject* FormSubs::printSubsObject() { return PrintSubs(); }

}  // namespace brindle
