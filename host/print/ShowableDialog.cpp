#include "host/print/ShowableDialog.h"

#include "host/commands/CommandWindows.h"

#include <QScopedValueRollback>

namespace brindle {

void ShowableDialog::Show(const QVariant& Modal) {
    if (m_inModalShow) {
        exec();
        return;
    }
    prepareShow();
    if (!(Modal.isValid() && Modal.toInt() == 1)) {
        show();
        return;
    }
    QScopedValueRollback<bool> inShow(m_inModalShow, true);
    commandwindows::showModal(this);
}

}  // namespace brindle

#include "moc_ShowableDialog.cpp"
