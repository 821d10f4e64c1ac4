/*
 * Keeps a dialog's default entries in the per-user settings, switches its "lockable" controls
 * between locked and editable, and stores or restores the state of its controls through a
 * statement field. The settings section comes from the dialog's HudFormDefaultsString and the key
 * from a control's name and index, so saving and loading meet only while these stay the same.
 * Locking is also the moment of saving: SetLockableControls writes the values first and then shows
 * the controls locked.
 */
#include "statement/shell/DialogDefaults.h"

#include "host/fields/ControlStateList.h"
#include "host/fields/FieldStates.h"
#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/shell/FieldAccess.h"
#include "statement/shell/LibraryStart.h"
#include "statement/shell/Module1.h"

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

QString section(QWidget* dialog) { return getRequired(dialog, u"HudFormDefaultsString").toString(); }
// The index text keeps controls of the same name apart; without it they would overwrite each
// other's setting.
QString keyOf(const QWidget* control) { return control->objectName() + vbctl::indexText(control); }

ControlStateList::SavedControl savedByHost() {
    return [](QObject* control) { return host().SaveType(control); };
}

}  // namespace
}  // namespace dialogdefaults

// Fills just the boxes that are still empty, so a value already in the dialog wins over its
// default. Option buttons are passed over, and a setting that does not exist leaves the box empty.
void LoadLockableDefaults(QWidget* dialog) {
    const QString app = AppTitle();
    const QString section = dialogdefaults::section(dialog);
    for (QWidget* control : vbctl::formControls(dialog)) {
        if (dialogdefaults::optionButton(control) || !dialogdefaults::lockable(control)) continue;
        if (!vbctl::valueText(control).isEmpty()) continue;
        vbctl::setValueText(control, GetSetting(app, section, dialogdefaults::keyOf(control), QString()));
    }
}

namespace dialogdefaults {
namespace {

QList<QWidget*> lockableControls(QWidget* dialog) {
    QList<QWidget*> controls;
    for (QWidget* control : vbctl::formControls(dialog))
        if (lockable(control)) controls << control;
    return controls;
}

// Each property has its own try block, so a control that lacks one still gets the others.
void showLocked(const QList<QWidget*>& controls, bool lock) {
    for (QWidget* control : controls) {
        // A control that refuses one of these keeps it as it is.
        try {
            fieldstate::set(control, QStringLiteral("Locked"), lock);
        } catch (...) {
        }
        try {
            // Unlocking does not enable the charge-to options of a HUD-1A.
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
    const QList<QWidget*> controls = dialogdefaults::lockableControls(dialog);
    if (lock) {
        const QString app = AppTitle();
        const QString section = dialogdefaults::section(dialog);
        // The charge-to options of a HUD-1A are left out, so the choice saved for them earlier is
        // not overwritten.
        for (QWidget* control : controls)
            if (!dialogdefaults::sellerlessChargeTo(control))
                SaveSetting(app, section, dialogdefaults::keyOf(control), vbctl::valueText(control));
    }
    dialogdefaults::showLocked(controls, lock);
    if (lock) {
        // A failure is swallowed when locking but reaches the caller when unlocking, where nothing
        // has been saved.
        try {
            fieldstate::set(editButton, QStringLiteral("Enabled"), true);
            fieldstate::set(saveButton, QStringLiteral("Enabled"), false);
        } catch (...) {
            // The buttons are the dialog's; the defaults are saved either way.
        }
        return;
    }
    fieldstate::set(editButton, QStringLiteral("Enabled"), false);
    fieldstate::set(saveButton, QStringLiteral("Enabled"), true);
}

void SaveControlsToField(QWidget* dialog, const QString& fieldName) {
    const QString list = ControlStateList::save(dialog, dialogdefaults::savedByHost());
    bool written = false;
    SetFieldValue(fieldName, list, written);
}

// Restores the dialog in any case. The result answers a separate question: whether the stored list
// holds the named control; with an empty controlName it is false.
bool RestoreControlsFromField(QWidget* dialog, const QString& fieldName, const QString& controlName,
                              const QString& index) {
    const QString list = FieldValue(fieldName);
    ControlStateList::restore(dialog, list, dialogdefaults::savedByHost());
    return !controlName.isEmpty() && ControlStateList::holds(list, controlName, index);
}

}  // namespace brindle::ledra
