#include "host/groups/BatchPrint.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/FormSubs.h"
#include "host/print/UnseenPrintForm.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/UiServices.h"

#include <QVariant>
#include <QWidget>

namespace brindle {
namespace {

// The print control a window hands out as Prt; VbError 91 when it has none.
QObject* batchPrintControl(QObject* printWindow) {
    QObject* prt = printWindow ? objectOf(getRequired(printWindow, u"Prt")) : nullptr;
    if (!prt) raiseVb(vberr::ObjectNotSet);
    return prt;
}

// "System Error [<routine>], Line: 4 \r\nError : ... Error Number:  n".
void showBatchFailure(const char* routine, int step) {
    const VbFailure f = currentVbFailure();
    MsgBox(QStringLiteral("System Error [") + QLatin1String(routine) + QStringLiteral("], Line: ") +
               QString::number(step) + QStringLiteral(" \r\nError : ") + f.description +
               QStringLiteral(" Error Number:  ") + QString::number(f.number),
           vbCritical, QStringLiteral("Error"));
}

}  // namespace

bool BatchPrint::PrePrint(bool& CurrentFormOnly, bool& Repeat, const QStringList& CheckedFormNames) {
    // 1.
    if (Repeat) {
        CurrentFormOnly = m_lastCurrentFormOnly;
    } else {
        m_lastCurrentFormOnly = CurrentFormOnly;
    }
    Hourglass pointer;
    int step = 2;
    QString activeName;
    try {
        // 2.-3. The print window of the active form, out of its editing mode.
        QWidget* active = m_hub.pubActiveForm();
        if (!active) raiseVb(vberr::ObjectNotSet);
        activeName = vbctl::formName(active);
        QObject* printWindow = objectOf(getRequired(active, u"PrinterForm"));
        if (!printWindow) raiseVb(vberr::ObjectNotSet);
        m_document = batchPrintControl(printWindow);
        step = 3;
        letRequired(printWindow, u"EditorMode", false);
        // 4. A first run prints on the printer chosen for picture-fill forms;
        //    a redraw keeps the one just chosen in the preview.
        step = 4;
        if (!Repeat) {
            QObject* background = commandwindows::backgroundWindow();
            QObject* chosen = background ? objectOf(getRequired(background, u"prt")) : nullptr;
            if (!chosen) raiseVb(vberr::ObjectNotSet);
            letRequired(m_document, u"Device", getRequired(chosen, u"Device"));
        }
    } catch (...) {
        pointer.restore();
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("PrePrint Error: ") + QString::number(f.number) + QLatin1Char(' ') + f.description +
                   QStringLiteral(" Line: ") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
        return false;
    }
    // 5.
    if (CurrentFormOnly) return PrintOneForm(activeName, false, false, Repeat);
    return PrintBatch(Repeat, CheckedFormNames);
}

bool BatchPrint::PrintBatch(bool Repeat, const QStringList& CheckedFormNames) {
    int step = 1;
    try {
        // 1. N distinct forms, in the order of their first checked row.
        QStringList forms;
        for (const QString& name : CheckedFormNames)
            if (!name.isEmpty() && !forms.contains(name, Qt::CaseInsensitive)) forms << name;
        // 2. The first starts the document, the last ends it and shows it.
        //    A form that fails ends the job: what follows would append to a
        //    document that is no longer there.
        step = 2;
        const qsizetype count = forms.size();
        for (qsizetype k = 1; k <= count; ++k)
            if (!PrintOneForm(forms.at(k - 1), k > 1, k < count, Repeat)) return false;
        return true;
    } catch (...) {
        discardDocument(nullptr);
        showBatchFailure("PrintBatch", step);
        return false;
    }
}

bool BatchPrint::PrintOneForm(const QString& FormName, bool NoStartDoc, bool NoEndDoc, bool Repeat) {
    // Whatever way this form ends without being drawn, the form loaded here
    // is unloaded, later unloads ask their exit questions again, and no half
    // job is left to print.
    UnseenPrintForm unseen(m_hub);
    struct FailedFormCleanup {
        BatchPrint& job;
        UnseenPrintForm& unseen;
        QPointer<QObject> drawnInto;
        bool drawn = false;
        void run() {
            if (drawn) return;
            drawn = true;
            try {
                unseen.unload();
            } catch (...) {
                // The form is gone; the failure that brought us here is the one to report.
            }
            job.m_hub.setCameFromSelectForm(false);
            job.discardDocument(drawnInto);
        }
        ~FailedFormCleanup() { run(); }
    } cleanup{*this, unseen, {}};

    int step = 2;
    try {
        // 2. The active form prints from its open window; any other is
        //    loaded unseen and filled for printing.
        QWidget* form = unseen.load(FormName);
        if (!form) return false;   // it has told the user
        // 3.
        step = 3;
        QObject* printWindow = objectOf(getRequired(form, u"PrinterForm"));
        if (!printWindow) raiseVb(vberr::ObjectNotSet);
        letRequired(printWindow, u"AddendumFooter", QString());
        letRequired(printWindow, u"AddendumPageNumber", 0);
        // 4. The renderer tells the user itself when it fails.
        step = 4;
        QObject* prt = batchPrintControl(printWindow);
        cleanup.drawnInto = prt;
        QVariant overlay = true;
        bool noStart = NoStartDoc;
        bool noEnd = NoEndDoc;
        if (!m_hub.PrintControlsPicFill(form, prt, overlay, noStart, noEnd)) return false;
        // 5.
        step = 5;
        unseen.unload();
        // 6. The finished document, shown once (a redraw goes into the
        //    preview already open).
        step = 6;
        if (!NoEndDoc && !Repeat) commandwindows::showModal(printWindow);
        cleanup.drawn = true;
        return true;
    } catch (...) {
        cleanup.run();
        showBatchFailure("GetELForm", step);
        return false;
    }
}

void BatchPrint::discardDocument(QObject* drawnInto) {
    for (QObject* prt : {drawnInto, m_document.data()}) {
        if (!prt) continue;
        try {
            callRequired(prt, u"KillDoc");
        } catch (...) {
        }
    }
}

}  // namespace brindle
