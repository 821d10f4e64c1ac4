// A picture-fill form that prints as one page of print markup: its page
// text run through the interpreter on the printer of its print window.
#include "host/hub/FormSubs.h"
#include "host/hub/PicFillContract.h"
#include "host/print/clsPrint.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

namespace brindle {

// Prints a form's page text by lending the print job another printer. GetToPrintPF points the job
// at the print window's printer, sets that printer up, copies the text into the box and only then
// runs the interpreter. The job's own printer returns when the function is left, by an exception
// too. A failed lookup goes on to the caller, while a printer set-up error is shown in a message
// and the printing continues.
void FormSubs::GetToPrintPF(QObject* MyInputForm) {
    clsPrint* job = PrintSubs();
    // Read before the switch below, since this is the printer the guard puts back.
    QObject* const before = job->vsP();
    // Later contract printing must not draw into the print window's printer,
    // however this page ends.
    struct RestorePrinter {
        clsPrint* job;
        QObject* printer;
        ~RestorePrinter() { job->setvsP(printer); }
    } restore{job, before};
    QObject* window = picfill::formObject(MyInputForm, u"PrinterForm");
    QObject* printer = objectOf(getRequired(window, u"Prt"));
    job->setvsP(printer);
    PrinterInitialSettingsGtpPF(printer);
    QObject* source = picfill::formObject(MyInputForm, u"txtGetToPrint");
    QObject* page = picfill::formObject(MyInputForm, u"RichTextBox1");
    // The text must be in RichTextBox1 before GetToPrint is called with the form.
    letRequired(page, u"Text", getRequired(source, u"Text").toString());
    LoadPrintForm();
    QString pageName;
    GetToPrint(MyInputForm, pageName);
}

void FormSubs::PrinterInitialSettingsGtpPF(QObject* MyPrt) {
    // Numbers the settings for the message; a VbError skips the remaining ones, so those before
    // the reported step are already in force.
    int step = 1;
    try {
        PrintDocument& prt = picfill::printerOf(MyPrt);
        step = 4;
        prt.setIndentLeft(0);
        step = 5;
        prt.setIndentRight(0);
        step = 6;
        prt.setMarginLeft(0);
        step = 7;
        prt.setMarginRight(0);
        step = 8;
        prt.setFontSize(9);
        step = 9;
        prt.setCurrentX(0);
        step = 10;
        prt.setIndentLeft(0);
        step = 11;
        prt.setLineSpacing(100);
        step = 13;
        prt.setTextAlign(10);
        step = 14;
        prt.setMarginTop(100);
        step = 15;
        prt.setMarginBottom(100);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Your system is not properly set up to print from this application "
                              "[PrinterIntialSettingsGtpPF]. \r\nError : ") +
                   e.description() + QStringLiteral(" Error Number:  ") + QString::number(e.number()) +
                   QStringLiteral(" Line: ") + QString::number(step),
               vbCritical, QStringLiteral("Error"));
    }
}

}  // namespace brindle
