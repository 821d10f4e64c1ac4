#include "statement/fields/DialogDefaults.h"

#include "host/fields/FieldStates.h"
#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "statement/fields/Module1.h"

#include <QWidget>

namespace brindle::ledra {

namespace dialogdefaults {
namespace {

// The colour the dialogs' designs give their locked boxes: the system's
// menu bar colour.
constexpr qint32 kMenuBarColour = qint32(0x80000004u);

bool lockable(const QWidget* control) { return vbctl::formTag(control) == QLatin1String("lockable"); }
bool optionButton(const QWidget* control) { return vbctl::controlTypeName(control) == QLatin1String("OptionButton"); }

// The charge-to options of a HUD-1A, which has no seller to charge.
bool sellerlessChargeTo(const QWidget* control) {
    return Module1().Hud1AMode && control->objectName().toUpper() == QLatin1String("OPTCHARGETO");
}

QList<QWidget*> lockableControls(QWidget* dialog) {
    QList<QWidget*> controls;
    for (QWidget* control : vbctl::formControls(dialog))
        if (lockable(control)) controls << control;
    return controls;
}

void showLocked(const QList<QWidget*>& controls, bool lock) {
    for (QWidget* control : controls) {
        // A control that refuses one of these keeps it as it is.
        try {
            fieldstate::set(control, QStringLiteral("Locked"), lock);
        } catch (...) {
        }
        try {
            fieldstate::set(control, QStringLiteral("Enabled"), !lock && !sellerlessChargeTo(control));
        } catch (...) {
        }
        if (optionButton(control)) continue;
        try {
            fieldstate::set(control, QStringLiteral("BackColor"), lock ? kMenuBarColour : host().MyWhite());
        } catch (...) {
        }
    }
}

}  // namespace
}  // namespace dialogdefaults

void ShowLockableControlsLocked(QWidget* dialog) {
    dialogdefaults::showLocked(dialogdefaults::lockableControls(dialog), true);
}

void SetLockableControls(bool lock, QWidget* dialog, QWidget* editButton, QWidget* saveButton) {
    dialogdefaults::showLocked(dialogdefaults::lockableControls(dialog), lock);
    if (lock) {
        try {
            fieldstate::set(editButton, QStringLiteral("Enabled"), true);
            fieldstate::set(saveButton, QStringLiteral("Enabled"), false);
        } catch (...) {
            // The buttons are the dialog's; the controls are locked either way.
        }
        return;
    }
    fieldstate::set(editButton, QStringLiteral("Enabled"), false);
    fieldstate::set(saveButton, QStringLiteral("Enabled"), true);
}

}  // namespace brindle::ledra
