// The hub's field values for printing: MyValue stores the forms concerned
// once and looks the value up; PreProcessMod stores one form; GetValue
// rebuilds the list of forms in use.
#include "host/hub/FormSubs.h"
#include "host/fields/QuillonMod.h"
#include "host/forms/PrintOnlyValues.h"
#include "host/print/clsPrint.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"

#include <QHash>
#include <QStringBuilder>
#include <QWidget>

namespace brindle {
namespace {

// The form of that name is loaded (and not on its way out) already.
bool formLoaded(const FormSubs& hub, const QString& name) {
    for (const Collection::Entry& e : *hub.MyForms()) {
        const auto* data = e.item.peek<FormData>();
        if (data && data->Name.compare(name, Qt::CaseInsensitive) == 0 && data->Form && !vbctl::isUnloaded(data->Form))
            return true;
    }
    return false;
}

// PreProcessMod; a form other than the print window and the active form is
// unloaded at the end only when `mayUnload`.
void preProcessForm(FormSubs& hub, QObject* MyPrintForm, QWidget*& MyForm, bool mayUnload) {
    int step = 1;
    try {
        if (!MyForm) raiseVb(vberr::ObjectNotSet);
        const QString name = vbctl::formName(MyForm);
        const QString printName = MyPrintForm ? vbctl::formName(MyPrintForm) : QString();
        const QString activeName = hub.pubActiveForm() ? vbctl::formName(hub.pubActiveForm()) : QString();
        const bool loadedHere = name != printName && name != activeName;
        if (loadedHere) callRequired(MyForm, u"Preprocess", {true});
        step = 2;
        // Only a form the user changed is stored: what an unchanged form
        // shows is taken for the print alone, so that printing adds nothing
        // to the transaction (no records of a form the user never opened)
        // and changes nothing in it. A refusal has shown its own [DSF] box;
        // the form loaded here is unloaded all the same.
        if (getOptional(MyForm, u"Formchanged").value.toBool())
            hub.DeSelectForm(MyForm, true, false);
        else
            printonly::capture(hub, MyForm);
        step = 3;
        if (loadedHere && mayUnload) {
            hub.setCameFromSelectForm(true);
            vbctl::unloadForm(MyForm);
            MyForm = nullptr;
            hub.setCameFromSelectForm(false);
        }
    } catch (...) {
        const VbFailure f = currentVbFailure();
        hub.setCameFromSelectForm(false);
        if (!hub.SuppressErrorMessages())
            MsgBox(QStringLiteral("System Error [PreProcessMod]. ") % QString::number(step) % QStringLiteral(" \r\n") %
                       QStringLiteral("Error : ") % f.description % QStringLiteral(" Error Number:  ") %
                       QString::number(f.number),
                   vbCritical, QStringLiteral("Error"));
    }
}

}  // namespace

QString FormSubs::MyValue(const QString& ThisField, const QString& MyDataType, QObject* MyPrinterForm) {
    int step = 1;
    try {
        if (ThisField == QLatin1String("inpFirmName"))
            return PerUserSettings::instance().GetSetting(MyAppTitle(), QStringLiteral("Data"),
                                                          QStringLiteral("FirmName"), QString());
        step = 2;
        QWidget* active = pubActiveForm();
        const QString activeName = active ? vbctl::formName(active) : QString();
        const bool activeStored = PreProcessedForms()->Contains(activeName);
        const bool formStored = PreProcessedForms()->Contains(MyDataType);
        step = 3;
        if (!activeStored && active) PreProcessMod(MyPrinterForm, active);
        step = 4;
        if (activeName != MyDataType && !ShowUseNow() && !formStored) {
            // A form loaded before the lookup stays loaded: the transaction
            // history loads the form whose print window it opens, and a
            // library's form may take its print window along when it goes,
            // in the middle of that window's print or preview.
            const bool loadedBefore = formLoaded(*this, MyDataType);
            QWidget* form = FormFromString(MyDataType);
            preProcessForm(*this, MyPrinterForm, form, !loadedBefore);
        }
        step = 5;
        bool searchUntitled = false;
        return MyValueAfterPreProcess(ThisField, MyDataType, searchUntitled, false);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("System Error [My Value]. \r\nError myvalue: ") % f.description %
                   QStringLiteral(" Error Number:  ") % QString::number(f.number) % QStringLiteral(" line: ") %
                   QString::number(step),
               vbCritical, QStringLiteral("Error"));
    }
    return {};
}

void FormSubs::PreProcessMod(QObject* MyPrintForm, QObject* MyForm) {
    QWidget* form = qobject_cast<QWidget*>(MyForm);
    PreProcessMod(MyPrintForm, form);
}

void FormSubs::PreProcessMod(QObject* MyPrintForm, QWidget*& MyForm) { preProcessForm(*this, MyPrintForm, MyForm, true); }

QString FormSubs::GetValue() {
    PrintSubs()->InitilizeFormsUsed();
    return {};
}

}  // namespace brindle
