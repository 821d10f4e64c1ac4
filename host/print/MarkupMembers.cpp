// The hub's members of the print-markup interpreter: the interpreter
// itself, the underline rewrite and the command stripping.
#include "host/hub/FormSubs.h"
#include "host/print/HubMarkupHost.h"
#include "host/print/MarkupCommands.h"
#include "host/markup/Interpreter.h"
#include "host/markup/Rewrite.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

namespace brindle {

void FormSubs::GetToPrint(QObject* MyForm, QString& MyCheckBox) {
    // The commands are registered before the page runs, since printPage finds them by name in the
    // text; the host adapter lives only for this call.
    markup::plugMarkupCommands();
    HubMarkupHost host(*this);
    markup::printPage(host, MyForm, MyCheckBox);
}

// Rewrites the caller's text in place. MyText is assigned only once underlineRuns has returned, so
// a failure there leaves it as it was.
void FormSubs::Underliner(QString& MyText, QObject* Vp, int UnderLineSpace) {
    Q_UNUSED(Vp);
    Q_UNUSED(UnderLineSpace);
    // Shown as "Line" in the failure message: 2 once the rewrite has been reached.
    int step = 1;
    try {
        bool fieldEndError = false;
        step = 2;
        MyText = markup::underlineRuns(MyText, &fieldEndError);
        // Only a warning: the rewritten text is kept.
        if (fieldEndError) MsgBox(QStringLiteral("Field End Error"), vbExclamation, QStringLiteral("Error"));
    } catch (...) {
        // The failure ends here in a message box, so the caller carries on and isn't told.
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("Your system is not properly set up to print from this application [UNDL]. \r\nError : ") +
                   f.description + QStringLiteral(" Error Number:  ") + QString::number(f.number) +
                   QStringLiteral(" Line: ") + QString::number(step),
               vbCritical, QStringLiteral("Error"));
    }
}

void FormSubs::striphats(QObject* vsP, QObject* MyTextBox, QObject* MyRichTextBox) {
    // Any object but a PrintDocument, null included, raises before either box is touched.
    auto* doc = qobject_cast<PrintDocument*>(vsP);
    if (!doc) raiseVb(vberr::ObjectNotSet);
    // The target is emptied before the source is read, so the two boxes must be different
    // controls.
    letRequired(MyTextBox, u"Text", QString());
    doc->StartDoc();
    doc->setIndentRight(0);
    const QString plain = markup::stripCommands(getRequired(MyRichTextBox, u"Text").toString());
    letRequired(MyTextBox, u"Text", plain);
    // Read back from the box, so the document prints what the control holds.
    doc->setText(getRequired(MyTextBox, u"Text"));
    doc->EndDoc();
}

}  // namespace brindle
