/*
 * Turns a print window's visible preview into a PDF file, then mails it or offers the folder's
 * PDFs for opening. CreatePdf leads: it checks the preview, works out folder and name from the
 * open transaction, asks before replacing, has the window's own VsPDF object convert the document,
 * and then calls EmailPdf or ShowPdfFolder. ShowPdfFolder gets the choice from the hub's file
 * dialog as one string, which ChosenFiles splits and OpenChosenPdfs opens. The step counters kept
 * along the way appear as Line in the error boxes.
 */
#include "host/commands/PdfExport.h"

#include "host/commands/TransactionNames.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/mail/MailService.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/UiServices.h"

#include <QFileInfo>

namespace brindle::QuillonMod {
namespace {

QString exportFailureTail(const VbFailure& f, int step) {
    return f.description + QStringLiteral(" Error Number: ") + QString::number(f.number) + QStringLiteral(" Line ") +
           QString::number(step);
}

// Adds a slash only where none is there, so "/a/b" and "/a/b/" both give "/a/b/". An empty folder
// becomes "/", which CreatePdf relies on to notice a missing desktop folder.
QString withFinalSlash(QString folder) {
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

}  // namespace

// A null object, a failed lookup and a hidden preview all answer False, so callers can refuse
// without handling an error.
bool PreviewShows(QObject* vsP) {
    const CallResult visible = vsP ? getByName(vsP, u"Visible") : CallResult{};
    return vsP && visible.done() && visible.value.toBool();
}

QStringList ChosenFiles(const QString& answer) {
    const QStringList parts = answer.split(QChar(0));
    // An answer without a NUL is a single path and is returned as it is. Otherwise the first part
    // is the folder: "/docs", "a.pdf" and "b.pdf" give "/docs/a.pdf" and "/docs/b.pdf", and empty
    // parts, as a closing NUL leaves, are skipped.
    if (parts.size() < 2) return {answer};
    QStringList files;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!parts[i].isEmpty()) files << withFinalSlash(parts[0]) + parts[i];
    return files;
}

// A name that is no PDF is passed over without a message, and the others still open.
void OpenChosenPdfs(const QString& answer) {
    // Only PDF documents are handed to the desktop, never a program or script.
    for (const QString& file : ChosenFiles(answer))
        if (txnames::isPdfName(file)) ui().openWithDesktop(file);
}

QString CreatePdf(FormSubs& hub, QObject* PrintForm, QObject*& Preview, bool IsPicFill, qint16 ThenAction,
                  qint16 FolderChoice, bool& DontCreate, bool ViewAll) {
    // Shown as Line in the error box; set it before the work it stands for.
    int step = 1;
    try {
        // 1. Only what the preview shows.
        if (!PreviewShows(Preview)) {
            MsgBox(QStringLiteral("Preview the form, then try again while preview is displayed. Preview must be "
                                  "displayed to create PDF file."),
                   vbInformation, QStringLiteral("Need to Preview before creating PDF"));
            return {};
        }
        // 2. Contract print screens name their PDF after the window.
        step = 2;
        if (!IsPicFill) {
            // This path shows its own messages and returns an empty string even when the PDF was
            // written, so the result says nothing about success here.
            hub.CreateQuillonFormPdf(Preview, vbctl::formTag(PrintForm));
            return {};
        }
        // 3. The folder and the name, after the open transaction.
        step = 3;
        if (FolderChoice < 0 || FolderChoice > 2) FolderChoice = 0;
        // An empty name would leave nothing before .pdf, so it is raised as an error.
        const QString openName = hub.OpenFileName();
        if (openName.isEmpty())
            raiseVb(vberr::PathFileAccess, QStringLiteral("There is no transaction file to name the PDF after"));
        QString folder;
        QString pdf;
        // Choice 2 takes the path from OpenFile, folder included, while the other choices join a
        // folder to the bare OpenFileName. The folder is kept separately because ShowPdfFolder
        // needs it later.
        if (FolderChoice == 2) {
            folder = hub.OpenFilePath();
            pdf = txnames::withoutExtension(hub.OpenFile()) + QStringLiteral(".pdf");
        } else {
            // The user files folder is joined as returned, so it must end with a slash; the
            // desktop gets one added.
            folder = FolderChoice == 0 ? UserFilesFolder(hub.ProgPath()) : withFinalSlash(hub.DeskTop());
            if (folder == QLatin1String("/")) raiseVb(vberr::PathNotFound);
            pdf = folder + txnames::withoutExtension(openName) + QStringLiteral(".pdf");
        }
        // The untitled transaction has no folder of its own.
        const QString untitledPdf = txnames::withoutExtension(UntitledFileName()) + QStringLiteral(".PDF");
        // Under choice 2 an untitled transaction leaves pdf as a bare name. The folder is replaced
        // along with it, so that a later listing starts where the PDF was put.
        if (pdf.trimmed().toUpper() == untitledPdf) {
            folder = withFinalSlash(hub.FilesDirFunction());
            pdf = folder + pdf;
        }
        // 4. Written unless kept or refused.
        QString written;
        if (!ViewAll) {
            step = 4;
            // An existing file with DontCreate set is kept without a question and still goes on to
            // mailing or listing. Without DontCreate the user is asked, and any answer but Yes
            // ends the call before either.
            const bool exists = QFileInfo::exists(pdf);
            if (exists && !DontCreate) {
                if (MsgBox(pdf + QStringLiteral(" exists. Do you want to replace it?"), vbYesNo | vbInformation,
                           QStringLiteral("Overwrite existing PDF File?")) != vbYes)
                    return {};
            }
            // With no file there is nothing to keep, so the PDF is written after all; the caller
            // sees the change because the flag is passed by reference.
            if (!exists) DontCreate = false;
            if (!DontCreate) {
                step = 5;
                {
                    Hourglass hourglass;
                    QObject* writer = objectOf(getRequired(PrintForm, u"VsPDF"));
                    if (!writer) raiseVb(vberr::ObjectNotSet);
                    letRequired(writer, u"Compress", 3);
                    callRequired(writer, u"ConvertDocument", {pdf, Preview});
                }
                // Set only after the conversion has returned without an error, so a PDF that was
                // merely kept yields an empty result.
                written = pdf;
                // Named, so the user can find the file made.
                MsgBox(QStringLiteral("The Pdf file has been created.\r\n\r\n") + pdf, vbInformation,
                       QStringLiteral("Pdf File Created"));
            }
        }
        // 6. Then mailed or listed.
        step = 6;
        // EmailPdf tells the user about its own failure, so its answer is not needed; the PDF
        // stays written either way.
        if (ThenAction == 0)
            EmailPdf(PrintForm, pdf, false, false);
        else if (ThenAction == 1)
            ShowPdfFolder(hub, PrintForm, folder, ViewAll);
        return written;
    } catch (...) {
        MsgBox(QStringLiteral("Create Pdf Error. Contact Corvane Technical Support.") +
                   exportFailureTail(currentVbFailure(), step),
               vbExclamation, QStringLiteral("Error"));
        return {};
    }
}

void ShowPdfFolder(FormSubs& hub, QObject* PrintForm, const QString& MyPath, bool ViewAll) {
    Q_UNUSED(PrintForm);
    int step = 1;
    try {
        // MyPath is only a starting folder: the dialog falls back to the hub's own choice when it
        // is not an existing absolute folder.
        const QString names = hub.GetPdfFileNamesToOpen(MyPath, ViewAll);
        step = 2;
        if (names.isEmpty()) return;
        step = 4;
        OpenChosenPdfs(names);
    } catch (...) {
        MsgBox(QStringLiteral("Unable to View List of PDF Files; try locating the PDF files for this transaction by "
                              "navigating to the folder where the date file is stored, using the file manager of your "
                              "desktop. You can then attach the pdf file(s) to an email. ") +
                   exportFailureTail(currentVbFailure(), step),
               vbInformation, QStringLiteral("Error -- Unable to view list of PDF files"));
    }
}

bool EmailPdf(QObject* PrintForm, const QString& PdfPath, bool NoSend, bool ReportAlways) {
    Q_UNUSED(PrintForm);
    Q_UNUSED(ReportAlways);
    if (NoSend) return true;
    constexpr int kComposeStep = 4;
    const MailCompose mail = mailService().compose(PdfPath, QStringLiteral(" "));
    // A program that has started but given no exit code counts as success.
    if (mail.started && mail.exitCode.value_or(0) == 0) return true;
    {
        // (NoSend has answered already, so the failure is always told.)
        const int number = mail.started ? *mail.exitCode : vberr::FileNotFound;
        const QString description = mail.started
                                        ? QStringLiteral("The mail program could not compose the message")
                                        : QStringLiteral("The mail program (xdg-email) could not be started");
        MsgBox(QStringLiteral("An error occured while creating an email. ") + description +
                   QStringLiteral(" Error Number: ") + QString::number(number) + QStringLiteral(" Line ") +
                   QString::number(kComposeStep),
               vbExclamation, QStringLiteral("Error While Creating Email - MAPI"));
    }
    return false;
}

}  // namespace brindle::QuillonMod
