#include "statement/screens/CalculateCommand.h"

#include "host/commands/CommandWindows.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/StampControls.h"
#include "statement/calc/clsProrate.h"
#include "statement/screens/PageTwoCalculate.h"
#include "statement/screens/dlgMortgage.h"
#include "statement/screens/dlgPayoff.h"
#include "statement/screens/frmProrate.h"
#include "statement/shell/FieldAccess.h"
#include "statement/shell/Module1.h"
#include "statement/shell/StatementForm.h"

#include <QWidget>

namespace brindle::ledra {

namespace {

// A property of the focused control, "" when it has none (a date box).
QString calculateProperty(QObject* box, QStringView name) {
    const CallResult r = getByName(box, name);
    return r.done() ? r.value.toString() : QString();
}

bool calculationCancelled(QWidget* form) { return getRequired(form, u"ModalCalculationCancelled").toBool(); }

}  // namespace

void CalculateField(QWidget* form, bool& Cancel) {
    Cancel = false;
    letRequired(form, u"ModalCalculationCancelled", false);
    QWidget* box = qobject_cast<QWidget*>(objectOf(getRequired(form, u"ActiveControl")));
    if (!box) return;
    QObject* events = objectOf(getRequired(form, u"ztControls"));
    const QString calculateType = calculateProperty(box, u"CalculateType");
    if (calculateType.isEmpty()) {
        const QString prorateBox = calculateProperty(box, u"ProrateBox");
        const QString payoffInfo = calculateProperty(box, u"PayoffInfo");
        if (!prorateBox.isEmpty()) {
            clsProrate& prorations = EnsureProrations();
            prorations.setIndex(prorateBox);
            frmProrate worksheet(prorations);
            commandwindows::showModal(&worksheet);
            Cancel = calculationCancelled(form);
        } else if (!payoffInfo.isEmpty()) {
            const QString disbursed =
                ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), QString());
            if (disbursed.isEmpty()) {
                ledra::MsgBox(QStringLiteral("Enter disbursement date before calculating payoff amount."), vbInformation,
                              QStringLiteral("Disbursement Date Required"));
            } else {
                dlgPayoff worksheet(box);
                commandwindows::showModal(&worksheet);
                Cancel = calculationCancelled(form);
            }
        }
    } else {
        const QString instrument = clsCalculateType(calculateType).InstrumentType().toLower();
        if (instrument == QLatin1String("mortgage") || instrument == QLatin1String("deed")) {
            dlgMortgage dialog(box);
            commandwindows::showModal(&dialog);
            // The focus coming back to the box is no new entry.
            if (events) letRequired(events, u"NoGotFocus", true);
            Cancel = calculationCancelled(form);
        }
    }
    if (Cancel && events) vbctl::setText(box, getRequired(events, u"OldVal").toString());
}

QStringList& StampUpdateRequests() {
    static QStringList requests;
    return requests;
}

void UpdateStamps(QWidget* form) { StampUpdateRequests() << (form ? vbctl::formName(form) : QString()); }

void CalculateOnPageOne(QWidget* form) {
    auto* statement = qobject_cast<StatementForm*>(form);
    if (!statement || (statement->id() != StatementFormId::Hud1 && statement->id() != StatementFormId::Hud1B)) return;
    try {
        bool cancel = false;
        CalculateField(form, cancel);
    } catch (...) {
        ledra::MsgBox(systemErrorText(QStringLiteral("CalculateField"), currentVbFailure()), vbExclamation,
                      QStringLiteral("Error"));
    }
}

void CalculateCommand(QWidget* form) {
    CalculateOnPageOne(form);
    CalculateOnPageTwo(form);
}

}  // namespace brindle::ledra
