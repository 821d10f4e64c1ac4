// The hub's in-use marks on a print screen: each filled field of a data
// form tells the screen its tab index, and the screen decides what that
// marks.
#include "host/hub/FormSubs.h"
#include "host/commands/MenuCommandsCommon.h"
#include "host/data/Records.h"
#include "host/fields/FieldStates.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace brindle {
namespace {

// Whether a stored record of the data form shows the field in use: check
// boxes (names holding "chk", looked at first) when ticked exactly "1",
// text fields (names holding "txt") when not blank and not ".00".
bool inUseRecord(const DataItem& record) {
    if (record.DataName.contains(QLatin1String("chk"))) return record.DataValue == QLatin1String("1");
    if (!record.DataName.contains(QLatin1String("txt"))) return false;
    const QString text = fieldstate::trimBlanks(record.DataValue);
    return !text.isEmpty() && text != QLatin1String(".00");
}

}  // namespace

void FormSubs::ShowUseTabIndex(const QString& MyDataType, QWidget*& MyForm) {
    try {
        if (!MyForm) raiseVb(vberr::ObjectNotSet);
        QWidget* active = pubActiveForm();
        const bool isActive = active && vbctl::formName(MyForm) == vbctl::formName(active);
        // The active form's current entries are what the user sees: store
        // them first (an unchanged form stores nothing).
        if (isActive) DeSelectForm(active, getRequired(active, u"Formchanged").toBool(), false);
        std::vector<std::shared_ptr<DataItem>> records;
        for (const Collection::Entry& e : *DataCol()) {
            const auto d = e.item.as<DataItem>();
            if (d && d->DataType == MyDataType && inUseRecord(*d)) records.push_back(d);
        }
        for (const auto& d : records) {
            QWidget* control = vbctl::findControl(MyForm, d->DataName, d->DataIndex);
            const int tab = fieldstate::tabIndex(control);
            QObject* screen = menucmds::objectProperty(MyForm, QStringLiteral("PrinterForm"));
            if (!screen) raiseVb(vberr::ObjectNotSet);
            callRequired(screen, u"Underliner", {tab});
        }
        if (!isActive) {
            setCameFromSelectForm(true);
            vbctl::unloadForm(MyForm);
            MyForm = nullptr;
            setCameFromSelectForm(false);
        }
    } catch (...) {
        // An unload that failed must not leave later forms skipping their
        // own load and unload steps.
        setCameFromSelectForm(false);
        MsgBox(QStringLiteral("An error occurred while preparing your print screen ."), vbExclamation,
               QStringLiteral("Error"));
    }
}

}  // namespace brindle
