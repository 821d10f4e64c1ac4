// The command guard and the validation dispatch: before a command acts, the
// field that has the focus is validated by its form's own handler, and a
// refusal drops the command.
#include "host/hub/FormSubs.h"
#include "platform/core/VbError.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbConv.h"
#include "platform/ui/UiServices.h"

namespace brindle {

namespace {

// Only boxes that hold typed text have a value a form can refuse: text
// boxes of every kind, rich-text boxes, masked edit boxes and combo boxes.
bool isValidatedType(const QObject* control) {
    const QString type = vbctl::controlTypeName(control).toUpper();
    return type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("MASKEDBOX")) ||
           type.contains(QLatin1String("COMBOBOX"));
}

}  // namespace

QVariant FormSubs::Validate(QObject* MyForm, QObject* MyControl) {
    if (!MyForm || !MyControl || !isValidatedType(MyControl)) return true;
    bool cancel = false;
    const QString handler = MyControl->objectName() + QStringLiteral("_Validate");
    const CallResult r = vbctl::callFieldHandler(MyForm, handler, IndexNo(MyControl), {byRef(cancel)});
    if (r.noSuchMember()) return true;   // a field without a handler never holds up a command
    if (r.failed()) {
        MsgBox(QStringLiteral("System Error [Control Validate]") + vb::Str(r.number) + QLatin1Char(' ') + r.description,
               vbOKOnly);
        return false;
    }
    return !cancel;
}

bool FormSubs::MyCancel(const QVariant& /*MyOldVal*/, QObject* MyForm) {
    try {
        QWidget* form = qobject_cast<QWidget*>(MyForm);
        QWidget* control = vbctl::activeControl(form);
        if (!control) return false;   // nothing to validate: the command goes on
        return !Validate(form, control).toBool();
    } catch (...) {
        // The guard's own failures never hold up a command.
        return false;
    }
}

}  // namespace brindle
