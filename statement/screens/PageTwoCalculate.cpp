/*
 * Opens the modal worksheet that belongs to the focused box of a page-2 form and settles the box
 * afterwards. The box's CalculateType and ProrateBox properties pick the worksheet, and its
 * outcome comes back through the form's ModalCalculationCancelled flag. That flag is cleared
 * before showing and read after closing, and box and OldVal are then brought into agreement.
 */
#include "statement/screens/PageTwoCalculate.h"

#include "host/commands/CommandWindows.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/clsProrate.h"
#include "statement/fields/Module1.h"
#include "statement/screens/frmPrePaidInterest.h"
#include "statement/screens/frmProrate.h"
#include "statement/screens/frmRecording.h"
#include "statement/screens/frmStamps.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace brindle::ledra {

namespace {

// The worksheet of a calculation type, or none.
std::unique_ptr<CalculationWorksheet> pageTwoWorksheet(const QString& type) {
    if (type == u"Daily Interest") return std::make_unique<frmPrePaidInterest>();
    if (type == u"Recording") return std::make_unique<frmRecording>();
    // A case-sensitive substring test; the whole type is handed on so that one worksheet can serve
    // different lines.
    if (type.contains(QLatin1String("tax/stamps"))) return std::make_unique<frmStamps>(type);
    return nullptr;
}

}  // namespace

void CalculateOnPageTwo(QWidget* form) {
    static const QStringList forms = {QStringLiteral("frmHud1P2"), QStringLiteral("frmHud1P2B"),
                                      QStringLiteral("frmHud1P2C")};
    if (!form || !forms.contains(vbctl::formName(form), Qt::CaseInsensitive)) return;
    try {
        QWidget* box = vbctl::activeControl(form);
        if (!box) return;
        const CallResult type = getOptional(box, u"CalculateType");
        // A box without the property stops here, even if it names a ProrateBox; one with an empty
        // value goes on.
        if (!type.done()) return;
        const CallResult prorateBox = getOptional(box, u"ProrateBox");
        const QString prorated = prorateBox.done() ? prorateBox.value.toString() : QString();
        if (type.value.toString().isEmpty() && !prorated.isEmpty()) {
            // Cleared just before showing, so that an earlier cancel is not taken for this one.
            letRequired(form, u"ModalCalculationCancelled", false);
            clsProrate& prorations = EnsureProrations();
            prorations.setIndex(prorated);
            frmProrate worksheet(prorations);
            commandwindows::showModal(&worksheet);
        } else {
            std::unique_ptr<CalculationWorksheet> worksheet = pageTwoWorksheet(type.value.toString());
            if (!worksheet) return;
            letRequired(form, u"ModalCalculationCancelled", false);
            worksheet->setHudForm(form);
            commandwindows::showModal(worksheet.get());
        }
        QObject* events = objectOf(getRequired(form, u"ztControls"));
        if (!events) return;
        // Cancelling also undoes what was typed before CALCULATE, since OldVal is the value from
        // before the current edit.
        if (getRequired(form, u"ModalCalculationCancelled").toBool())
            vbctl::setText(box, getRequired(events, u"OldVal").toString());
        else
            // What the worksheet wrote is the box's accepted value.
            letRequired(events, u"OldVal", vbctl::valueText(box));
    } catch (...) {
        ledra::MsgBox(systemErrorText(QStringLiteral("Calculate"), currentVbFailure()), vbExclamation,
                      QStringLiteral("Error"));
    }
}

}  // namespace brindle::ledra
