// Small helpers around a form's data: the user's name of a form, the signal
// that a form changed, the financing-percentage dialog and the mirroring of
// one field into another.
#include "host/hub/FormSubs.h"
#include "host/data/Records.h"
#include "host/fields/FieldStates.h"
#include "host/hub/HubHooks.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

namespace brindle {

QString FormSubs::GetUserFormName(const QString& MyFormName) {
    try {
        for (const auto& entry : *AllForms()) {
            const auto form = entry.item.as<FormData>();
            if (form && form->Name == MyFormName) return form->UserFormName;
        }
    } catch (const VbError&) {
        MsgBox(QStringLiteral("The program was unable to save your changes"), vbExclamation, QStringLiteral("Error"));
    }
    return {};
}

void FormSubs::FormChangedEvent() { PreProcessedForms()->Clear(); }

void FormSubs::ShowLoanPercent(QObject* txtSalesPrice, QObject* txtLoanAmount) {
    hubhooks::showLoanPercent(txtSalesPrice, txtLoanAmount);
}

void FormSubs::TransferIfSameValue(QObject* MyActiveControl, QObject* MyTransferControl) {
    const QString old = OldVal();
    const QString now = fieldstate::text(MyActiveControl);
    if (now == old) return;
    if (fieldstate::text(MyTransferControl) != old) return;
    fieldstate::setText(MyTransferControl, now);
}

}  // namespace brindle
