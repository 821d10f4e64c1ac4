// The hub's developer-mode listings: the form names for the developer's
// combo boxes, control names shown in place of values, and the checks the
// developer tools call.
#include "host/hub/FormSubs.h"

#include "host/data/Records.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QComboBox>
#include <QWidget>

namespace brindle {
namespace {

// The inventory's own entry for form sets, which is no form to pick.
const QString kFormSetName = QStringLiteral("FormSet");

// VB's Str of a number: a blank stands where a minus sign would.
QString numberWithSign(int n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

}  // namespace

void FormSubs::ComboInforms(QObject* MyComboBox) {
    if (IsExe()) return;
    for (const Collection::Entry& e : *AllForms()) {
        const auto form = e.item.as<FormData>();
        if (!form || form->Name == kFormSetName) continue;
        // Failures reach the caller: a box that cannot take items is the
        // developer's mistake to see.
        if (auto* combo = qobject_cast<QComboBox*>(MyComboBox))
            combo->addItem(form->Name);
        else
            callRequired(MyComboBox, QStringLiteral("AddItem"), {form->Name});
    }
}

void FormSubs::DisplayControlNames(QObject* MyForm) {
    auto* form = qobject_cast<QWidget*>(MyForm);
    if (!form) raiseVb(vberr::ObjectRequired);
    for (QWidget* control : vbctl::formControls(form)) {
        if (vbctl::controlTypeName(control) == QLatin1String("TextBox") || ztControlType(control))
            vbctl::setText(control, control->objectName());
    }
}

QVariant FormSubs::TestForI(const QString& MyFormName) {
    bool found = false;
    for (const Collection::Entry& e : *DataCol()) {
        const auto item = e.item.as<DataItem>();
        if (item && item->DataType == QLatin1String("formname") && item->DataValue == MyFormName) {
            found = true;
            break;
        }
    }
    MsgBox(found ? QStringLiteral("True") : QStringLiteral("False"), vbOKOnly);
    return found;
}

void FormSubs::ListControls() {
    try {
        QWidget* form = pubActiveForm();
        if (!form) raiseVb(vberr::ObjectNotSet);
        // The listing is only looked at in a debugger; nothing keeps it.
        QStringList names;
        for (QWidget* control : vbctl::formControls(form)) names << control->objectName();
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("error ") + numberWithSign(e.number()), vbOKOnly);
    }
}

}  // namespace brindle
