// The windows the hub lends to the picture-fill form libraries: the preview
// window, the markup dialog and the print-selection dialog, and the run of
// that dialog which switches to the form the user picked in it.
#include "host/commands/CommandWindows.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QPointer>
#include <QWidget>

namespace brindle {
namespace {

// The living window of `slot`, else a new one from the registry, which the
// hub then owns (deleted with the hub unless its own Close unloads it first).
QWidget* lentWindow(FormSubs& hub, QPointer<QWidget>& slot, const QString& name) {
    if (slot && !vbctl::isUnloaded(slot)) return slot;
    commandwindows::NamedWindow found = commandwindows::findWindow(name);
    QWidget* window = found.widget();
    if (!window) raiseVb(vberr::CantCreateObject, name + QStringLiteral(" is not available."));
    if (found.owned()) {
        found.release();
        QObject::connect(&hub, &QObject::destroyed, window, [window] { delete window; });
    }
    slot = window;
    return window;
}

}  // namespace

QWidget* FormSubs::PicFillPrinter() {
    return lentWindow(*this, m_picFillPrinter, QStringLiteral("frmPrintPicFill"));
}

QWidget* FormSubs::MarkupDialog() { return lentWindow(*this, m_markupDialog, QStringLiteral("frmMarkup")); }

QWidget* FormSubs::FormSelectPrintPF() {
    return lentWindow(*this, m_formSelectPrintPF, QStringLiteral("frmSelectPrintPF"));
}

void FormSubs::SelectPrintPF(bool UseTransactionHistory) {
    int step = 1;
    // The dialog is dropped on every way out, so the next use starts fresh.
    struct DropDialog {
        QPointer<QWidget>& slot;
        ~DropDialog() {
            if (slot) vbctl::unloadForm(slot);
            slot = nullptr;
        }
    } drop{m_formSelectPrintPF};
    // The box in use on the form is validated first, as for any command: a
    // figure it refuses is neither printed nor taken along to another form.
    if (MyCancel(OldVal(), pubActiveForm())) return;
    try {
        QWidget* dialog = FormSelectPrintPF();
        letRequired(dialog, u"TransactionHistory", UseTransactionHistory);
        step = 2;
        QString parameter;
        const QString command = callRequired(dialog, u"MyFunction", {byRef(parameter)}).toString();
        if (command != QLatin1String("SelectForm")) return;
        step = 3;
        QWidget* chosen = FormFromString(parameter);
        if (!chosen) return;   // FormFromString has told the user
        QVariant oldForm = QVariant::fromValue<QWidget*>(pubActiveForm());
        QVariant newForm = QVariant::fromValue<QWidget*>(chosen);
        SelectForm(oldForm, newForm, QString());
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("Error SelectPrintPF") + QString::number(f.number) + QLatin1Char(' ') + f.description +
                   QStringLiteral(" Line: ") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle
