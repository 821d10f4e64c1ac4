#include "host/groups/BatchPrint.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/FormSubs.h"
#include "host/print/UnseenPrintForm.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/UiServices.h"

#include <QVariant>
#include <QWidget>
#include <optional>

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
    if (CurrentFormOnly) return drawJob({activeName}, Repeat);
    return PrintBatch(Repeat, CheckedFormNames);
}

bool BatchPrint::isPicFillFormName(const QString& formName) {
    return formName.contains(QLatin1String("PF"), Qt::CaseInsensitive);
}

bool BatchPrint::PrintBatch(bool Repeat, const QStringList& CheckedFormNames) {
    int step = 1;
    try {
        // 1. The distinct forms, in the order of their first checked row.
        QStringList forms;
        QStringList olderTitles;
        for (const QString& name : CheckedFormNames) {
            if (name.isEmpty() || forms.contains(name, Qt::CaseInsensitive)) continue;
            forms << name;
        }
        // An older form draws its pages in its own print window only: it is
        // left out, and the user is told which were (a redraw has told it).
        step = 2;
        QStringList picFill;
        for (const QString& name : forms) {
            if (isPicFillFormName(name)) {
                picFill << name;
                continue;
            }
            const QString title = m_hub.GetUserFormName(name);
            olderTitles << (title.isEmpty() ? name : title);
        }
        if (!olderTitles.isEmpty() && !Repeat) {
            MsgBox(QStringLiteral("Older forms must be opened to print, so these checked forms were left out: ") +
                       olderTitles.join(QStringLiteral(", ")) + QStringLiteral(".\r\n\r\n") +
                       (picFill.isEmpty() ? QStringLiteral("No other form was checked, so nothing prints.")
                                          : QStringLiteral("The other checked forms print now.")) +
                       QStringLiteral("\r\n\r\nTo print an older form, open it from the Select Form menu and "
                                      "print it from its own File > Print."),
                   vbInformation, QStringLiteral("Older Forms Left Out"));
        }
        step = 3;
        return drawJob(picFill, Repeat);
    } catch (...) {
        discardDocument();
        showBatchFailure("PrintBatch", step);
        return false;
    }
}

bool BatchPrint::drawJob(const QStringList& forms, bool Repeat) {
    // The first form drawn starts the document, the last ends it; a form
    // that fails takes its pages back and the next one goes on from the
    // forms before it.
    m_lastPrintWindow = nullptr;
    int drawn = 0;
    const qsizetype count = forms.size();
    for (qsizetype k = 0; k < count; ++k)
        if (PrintOneForm(forms.at(k), drawn > 0, k + 1 < count)) ++drawn;
    QObject* printWindow = m_lastPrintWindow.data();
    if (drawn == 0 || !printWindow) {
        discardDocument();
        return false;
    }
    // The last form failed: the document of those before it is ended here.
    auto* doc = qobject_cast<PrintDocument*>(batchPrintControl(printWindow));
    if (doc && doc->isOpen()) doc->EndDoc();
    // The finished document, shown once (a redraw goes into the preview
    // already open).
    if (!Repeat) {
        commandwindows::showModal(printWindow);
    }
    return true;
}

bool BatchPrint::PrintOneForm(const QString& FormName, bool NoStartDoc, bool NoEndDoc) {
    // Whatever way this form ends without being drawn, the form loaded here
    // is unloaded, later unloads ask their exit questions again, and the
    // pages it began are taken back.
    UnseenPrintForm unseen(m_hub);
    struct FailedFormCleanup {
        BatchPrint& job;
        UnseenPrintForm& unseen;
        QPointer<PrintDocument> drawnInto;
        std::optional<PrintDocument::Mark> before;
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
            if (drawnInto && before) drawnInto->rollBack(*before);
        }
        ~FailedFormCleanup() { run(); }
    } cleanup{*this, unseen, {}, {}};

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
        if (auto* doc = qobject_cast<PrintDocument*>(prt)) {
            cleanup.drawnInto = doc;
            cleanup.before = doc->mark();
        }
        QVariant overlay = true;
        bool noStart = NoStartDoc;
        bool noEnd = NoEndDoc;
        if (!m_hub.PrintControlsPicFill(form, prt, overlay, noStart, noEnd)) return false;
        // 5.
        step = 5;
        unseen.unload();
        cleanup.drawn = true;
        m_lastPrintWindow = printWindow;
        return true;
    } catch (...) {
        cleanup.run();
        showBatchFailure("GetELForm", step);
        return false;
    }
}

void BatchPrint::discardDocument() {
    if (!m_document) return;
    try {
        callRequired(m_document, u"KillDoc");
    } catch (...) {
        // A control without KillDoc holds no document of this job.
    }
}

}  // namespace brindle
