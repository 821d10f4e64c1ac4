#include "host/shell/StartForms.h"

#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"

#include <QWidget>

namespace brindle {

void ReadFormInventoryAtStart(FormSubs& hub) {
    // The edition is decided: make its folders before anything reads them.
    modSettings::SettingsFolder();
    modSettings::CalibrationFolder();
    QuillonMod::UserFilesFolder(hub.ProgPath());
    hub.CreateInForms();
    DecideMarburyEdition();
}

QWidget* ShowStatementFormAtStart(FormSubs& hub) {
    if (!SettlementEdition) return nullptr;
    QWidget* form = hub.FormFromString(QStringLiteral("frmHud1"));
    if (form) form->show();
    return form;
}

}  // namespace brindle
