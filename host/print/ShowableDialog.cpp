#include "host/print/ShowableDialog.h"

#include "host/commands/CommandWindows.h"

#include <QPointer>

namespace brindle {

void ShowableDialog::Show(const QVariant& Modal) {
    if (m_inModalShow) {
        // The modal showing came back here: Show 1 runs the dialog; Show 0
        // (a showing that drives the window itself) only shows it.
        if (Modal.isValid() && Modal.toInt() == 1)
            exec();
        else
            show();
        return;
    }
    prepareShow();
    if (!(Modal.isValid() && Modal.toInt() == 1)) {
        show();
        return;
    }
    // A dialog may delete itself once closed (the markup dialog does), while
    // it is still shown here: only a living dialog gets its flag back.
    const QPointer<ShowableDialog> self(this);
    m_inModalShow = true;
    try {
        commandwindows::showModal(this);
    } catch (...) {
        if (self) m_inModalShow = false;
        throw;
    }
    if (self) m_inModalShow = false;
}

}  // namespace brindle

#include "moc_ShowableDialog.cpp"
