// The hub's field values for printing: MyValue stores the forms concerned
// once and looks the value up; PreProcessMod stores one form; GetValue
// rebuilds the list of forms in use.
#include "host/commands/PrintWindowMark.h"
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
            QWidget* form = FormFromString(MyDataType);
            PreProcessMod(MyPrinterForm, form);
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

void FormSubs::PreProcessMod(QObject* MyPrintForm, QWidget*& MyForm) {
    int step = 1;
    try {
        if (!MyForm) raiseVb(vberr::ObjectNotSet);
        const QString name = vbctl::formName(MyForm);
        const QString printName = MyPrintForm ? vbctl::formName(MyPrintForm) : QString();
        const QString activeName = pubActiveForm() ? vbctl::formName(pubActiveForm()) : QString();
        const bool loadedHere = name != printName && name != activeName;
        if (loadedHere) callRequired(MyForm, u"Preprocess", {true});
        step = 2;
        // Only a form the user changed is stored: what an unchanged form
        // shows is taken for the print alone, so that printing adds nothing
        // to the transaction (no records of a form the user never opened)
        // and changes nothing in it. A refusal has shown its own [DSF] box;
        // the form loaded here is unloaded all the same.
        if (getOptional(MyForm, u"Formchanged").value.toBool())
            DeSelectForm(MyForm, true, false);
        else
            printonly::capture(*this, MyForm);
        step = 3;
        // The form whose print window is printing stays: the transaction
        // history loads it to open that window, and a library's form may
        // take its print window along when it goes, in the middle of the
        // window's print or preview.
        const bool printedByTheWindow =
            MyPrintForm && MyPrintForm->property(printwindows::kPrintedFormMark).value<QObject*>() == MyForm;
        if (loadedHere && !printedByTheWindow) {
            setCameFromSelectForm(true);
            vbctl::unloadForm(MyForm);
            MyForm = nullptr;
            setCameFromSelectForm(false);
        }
    } catch (...) {
        const VbFailure f = currentVbFailure();
        setCameFromSelectForm(false);
        if (!SuppressErrorMessages())
            MsgBox(QStringLiteral("System Error [PreProcessMod]. ") % QString::number(step) % QStringLiteral(" \r\n") %
                       QStringLiteral("Error : ") % f.description % QStringLiteral(" Error Number:  ") %
                       QString::number(f.number),
                   vbCritical, QStringLiteral("Error"));
    }
}

QString FormSubs::GetValue() {
    PrintSubs()->InitilizeFormsUsed();
    return {};
}

}  // namespace brindle
