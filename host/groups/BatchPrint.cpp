#include "host/groups/BatchPrint.h"

namespace brindle {

// Not drawn yet: the batch loop lands with the print-selection dialog.
bool BatchPrint::PrePrint(bool& CurrentFormOnly, bool& Repeat, const QStringList& CheckedFormNames)
{
    Q_UNUSED(CheckedFormNames);
    if (Repeat) {
        CurrentFormOnly = m_lastCurrentFormOnly;
    } else {
        m_lastCurrentFormOnly = CurrentFormOnly;
    }
    return false;
}

}  // namespace brindle
