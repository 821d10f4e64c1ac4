// The PDF commands of the print screens' preview menus and the hub's names
// derived from the open transaction file. PDFs are written beside the
// transaction file, straight from the preview's print document, and
// replaced whole (a failed write leaves an existing PDF as it was).
#include "platform/ui/Hourglass.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/commands/PdfExport.h"
#include "host/commands/TransactionNames.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <exception>

namespace brindle {
namespace {

// VB's common-dialog flags of the PDF chooser: hidden read-only box, folder
// kept, several files, path and file must exist, Explorer style, long names.
constexpr int kPdfDialogFlags = 2660876;
const QString kCreatedTitle = QStringLiteral("Pdf File Created");
const QString kCreatedText = QStringLiteral(
    "The Pdf file has been created. Click on the <Create/View Pdf Files> menu for more options.");

// The message names the file made, so the user can find it.
QString createdText(const QString& pdf) { return kCreatedText + QStringLiteral("\r\n\r\n") + pdf; }
const QString kViewListTitle = QStringLiteral("Error -- Unable to view list of PDF files");
const QString kLocateAdvice = QStringLiteral(
    "try locating the PDF files for this transaction by navigating to the folder where the date file is stored, "
    "using the file manager of your desktop. You can then attach the pdf file(s) to an email. ");

QString failureTail(const VbFailure& f, int step) {
    return f.description + QStringLiteral(" Error Number: ") + QString::number(f.number) + QStringLiteral(" Line ") +
           QString::number(step);
}

// The print document behind the preview engine a print window hands over.
const PrintDocument& documentOf(QObject* vsP) {
    // The cast gives null both for a null vsP and for an object of another class, so either ends
    // in ObjectRequired before a reference is formed.
    const auto* doc = qobject_cast<const PrintDocument*>(vsP);
    if (!doc) raiseVb(vberr::ObjectRequired);
    return *doc;
}

// Only tells the user; the caller must return by itself afterwards.
void refuseUntitled() {
    MsgBox(QStringLiteral("The UNTITLED file cannot have a PDF File; try saving the file with a new name, then "
                          "generate a PDF file."),
           vbInformation, QStringLiteral("No PDF available for viewing"));
}

}  // namespace

// ---- Names of the open transaction ------------------------------------------

QString FormSubs::OpenFilePath() { return txnames::openFilePath(OpenFile()); }

QString FormSubs::FilePathNameWithoutExtension(const QString& MyFile) { return txnames::withoutExtension(MyFile); }

QString FormSubs::FileNameFromOpenFilePathName() { return txnames::fileNameWithoutExtension(OpenFile()); }

// The result has a folder only when OpenFile has one. Code that writes the file goes through
// ContractPdfPath, which puts a folder before a bare name.
QString FormSubs::QuillonFormPdFileName(const QString& FormDescription) {
    return txnames::formPdfName(OpenFile(), FormDescription);
}

// EditionExtensions runs before TransactionExtension is read for the name; keep the two in this
// order.
QString FormSubs::PdFileName() {
    Publics::EditionExtensions();
    return txnames::statementPdfName(OpenFile(), TransactionExtension);
}

QString FormSubs::DeskTop() { return Module3::DesktopFolder(); }

namespace {
// A function-local static is built on first use, so a source can be set however early the call
// comes. It is returned by reference because the setter assigns through it.
std::function<QString()>& filesDirSource() {
    static std::function<QString()> source;
    return source;
}
}  // namespace

void txnames::setFilesDirSource(std::function<QString()> source) { filesDirSource() = std::move(source); }

// The source is asked on each call and nothing is cached, so its answer may change during the run.
// With no source set, or an empty answer from it, the user files folder is used.
QString FormSubs::FilesDirFunction() {
    if (const auto& source = filesDirSource()) {
        const QString dir = source();
        if (!dir.isEmpty()) return dir;
    }
    return QuillonMod::UserFilesFolder(ProgPath());
}

QString FormSubs::FileDialogFolder() {
    const QString open = OpenFile();
    // A bare name would be resolved against the working directory, so only an absolute path may
    // supply the folder. If that folder no longer exists, the fallback below applies.
    if (QFileInfo(open).isAbsolute()) {
        const QString folder = QFileInfo(open).absolutePath();
        if (QFileInfo(folder).isDir()) return folder;
    }
    // Trailing slashes are removed, so "/home/u/files//" becomes "/home/u/files"; the size test
    // keeps a lone "/" from becoming empty.
    QString folder = FilesDirFunction();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder;
}

// ---- Creating PDFs ------------------------------------------------------------

void FormSubs::mnuCreatePdf(QWidget* MyForm, QObject* vsP, bool PicFill) {
    // The step numbers match the numbered comments below and appear as Line in the error box.
    int step = 1;
    QString pdf;
    try {
        // 1. Only what the preview shows can become a PDF.
        if (!QuillonMod::PreviewShows(vsP)) {
            MsgBox(QStringLiteral("Preview the form, then try again while preview is displayed. Preview must be "
                                  "displayed to create PDF file."),
                   vbInformation, QStringLiteral("Need to Preview before creating PDF"));
            return;
        }
        // 2. The untitled transaction has no name to give a PDF.
        step = 2;
        if (OpenFilePath().toUpper() == UntitledFileUC()) {
            refuseUntitled();
            return;
        }
        // 3. Contract print screens: named after the window's description.
        step = 3;
        // CreateQuillonFormPdf reports its own failures under its own step numbers, so the catch
        // below does not see them.
        if (!PicFill) {
            CreateQuillonFormPdf(vsP, vbctl::formTag(MyForm));
            return;
        }
        // 4. Picture-fill print windows: named after the transaction.
        step = 4;
        {
            // The inner block destroys the hourglass before the message box opens, and also when
            // the write throws; pdf is declared outside it because the message still needs the
            // name.
            Hourglass hourglass;
            pdf = txnames::picFillPdfName(OpenFile());
            printdoc::writePdfFile(documentOf(vsP).document(), pdf);
        }
        QuillonMod::SayPdfCreated(pdf);
    } catch (...) {
        MsgBox(QStringLiteral("An error occured while creating PDF file from Print Sub Menu. Contact Corvane "
                              "Technical Support.") +
                   failureTail(currentVbFailure(), step),
               vbExclamation, QStringLiteral("Error"));
    }
}

void FormSubs::CreateQuillonFormPdf(QObject* vsP, const QString& FormDescription) {
    // The preview's document is drawn straight into the PDF: no copy of the
    // client's document is left anywhere else.
    const PrintDocument* doc = nullptr;
    try {
        doc = &documentOf(vsP);
    } catch (...) {
        MsgBox(QStringLiteral("Unable to create PDF file. ") + failureTail(currentVbFailure(), 1), vbExclamation,
               QStringLiteral("Error"));
        return;
    }
    QuillonMod::WriteContractPdf(*this, doc->document(), FormDescription);
}

QString QuillonMod::ContractPdfPath(FormSubs& hub, const QString& FormDescription) {
    const QString pdf = hub.QuillonFormPdFileName(FormDescription);
    // With an absolute transaction path the name already carries its folder. A bare name such as
    // a.pdf would land in the working directory, so with the files folder "/home/u/files" it
    // becomes "/home/u/files/a.pdf".
    if (QFileInfo(hub.OpenFile()).isAbsolute()) return pdf;
    QString folder = hub.FilesDirFunction();
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + pdf;
}

void QuillonMod::SayPdfCreated(const QString& pdf) { MsgBox(createdText(pdf), vbInformation, kCreatedTitle); }

void QuillonMod::WriteContractPdf(FormSubs& hub, const printdoc::DocumentData& pages, const QString& FormDescription) {
    int step = 5;
    try {
        QString pdf;
        {
            Hourglass hourglass;
            pdf = ContractPdfPath(hub, FormDescription);
            printdoc::writePdfFile(pages, pdf);
        }
        step = 7;
        SayPdfCreated(pdf);
    } catch (...) {
        MsgBox(QStringLiteral("Unable to create PDF file. ") + failureTail(currentVbFailure(), step), vbExclamation,
               QStringLiteral("Error"));
    }
}

void QuillonMod::ContractPagesWithoutPrinter(FormSubs& hub, PrintDocument& doc, const QString& FormDescription) {
    // The callback runs later, when the document hands over its pages. It holds hub by reference,
    // so hub must outlive it, while the description is copied because the caller's string may be
    // gone by then.
    doc.setPagesWithoutPrinter([&hub, FormDescription](const printdoc::DocumentData& pages) {
        WriteContractPdf(hub, pages, FormDescription);
    });
}

void QuillonMod::ContractPagesWithoutPrinter(FormSubs& hub, QObject* window) {
    const CallResult control = window ? getByName(window, u"vsPrinter1") : CallResult{};
    auto* doc = control.done() ? qobject_cast<PrintDocument*>(objectOf(control.value)) : nullptr;
    // A document that already has such a way keeps it, so calling this again for the same window
    // does not change the name its PDF gets. A missing vsPrinter1, or one that is no
    // PrintDocument, leaves doc null and ends here too.
    if (!doc || doc->takesPagesWithoutPrinter()) return;
    const QString tag = vbctl::formTag(window);
    ContractPagesWithoutPrinter(hub, *doc, tag.isEmpty() ? vbctl::formName(window) : tag);
}

// ---- Viewing PDFs -------------------------------------------------------------

void FormSubs::mnuViewPdf(QWidget* MyForm) {
    try {
        if (OpenFilePath().toUpper() == UntitledFileUC()) {
            refuseUntitled();
            return;
        }
        // ViewPdfFiles catches its own failures, so the catch below serves the untitled test
        // above.
        ViewPdfFiles(MyForm, false);
    } catch (...) {
        MsgBox(QStringLiteral("Unable to View Sub List of PDF Files for current file; ") + kLocateAdvice +
                   failureTail(currentVbFailure(), 1),
               vbInformation, kViewListTitle);
    }
}

void FormSubs::mnuViewPdfAll(QWidget* MyForm) {
    try {
        // No untitled test here: the full list does not depend on the transaction's name.
        ViewPdfFiles(MyForm, true);
    } catch (...) {
        MsgBox(QStringLiteral("Unable to View Sub List of PDF Files; ") + kLocateAdvice +
                   failureTail(currentVbFailure(), 1),
               vbInformation, kViewListTitle);
    }
}

void FormSubs::ViewPdfFiles(QWidget* MyForm, bool ViewAll) {
    Q_UNUSED(MyForm);
    int step = 2;
    try {
        // Tested again for callers that do not come through mnuViewPdf; that command has already
        // returned for an untitled file, so the user sees the refusal once.
        if (!ViewAll && OpenFilePath().toUpper() == UntitledFileUC()) {
            refuseUntitled();
            return;
        }
        step = 3;
        // An empty answer means the user cancelled, which ends the command without a message.
        const QString answer = GetPdfFileNamesToOpen(OpenFilePath(), ViewAll);
        if (answer.isEmpty()) return;
        step = 5;
        QuillonMod::OpenChosenPdfs(answer);
    } catch (...) {
        MsgBox(QStringLiteral("Unable to View List of PDF Files; ") + kLocateAdvice +
                   failureTail(currentVbFailure(), step),
               vbInformation, kViewListTitle);
    }
}

QString FormSubs::GetPdfFileNamesToOpen(const QString& MyPath, bool ViewAll) {
    // For the transaction Oak12 the pattern is Oak12*.pdf, which matches any name beginning that
    // way, Oak123.pdf included; with ViewAll it is *.pdf. The filter below repeats it, first as
    // the visible label and, after the bar, as the pattern applied.
    const QString pattern = (ViewAll ? QString() : FileNameFromOpenFilePathName()) + QStringLiteral("*.pdf");
    // The loop ends only on a cancelled or empty answer, or once all chosen names pass. The
    // request is built anew each round, so the starting folder is worked out again.
    for (;;) {
        FileDialogRequest request;
        request.flags = kPdfDialogFlags;
        // The PDFs' folder; the untitled transaction's bare name is none.
        request.initDir = QFileInfo(MyPath).isAbsolute() && QFileInfo(MyPath).isDir() ? MyPath : FileDialogFolder();
        request.title = QStringLiteral("Select file(s), then click on <Open> or right-click on file(s) for more options.");
        request.filter = QStringLiteral("PDF Files (") + pattern + QStringLiteral(")|") + pattern;
        const FileDialogAnswer answer = ui().openFileDialog(request);
        if (!answer.accepted || answer.fileName.isEmpty()) return {};
        // Every chosen name must be a PDF; otherwise the dialog comes back.
        bool allPdf = true;
        // The pattern only filters the list, so the names themselves are tested. The comparison
        // ignores case, so a.Pdf passes, and a single wrong name among several sends the whole
        // choice back.
        for (const QString& file : QuillonMod::ChosenFiles(answer.fileName))
            allPdf = allPdf && file.right(4).toUpper() == QLatin1String(".PDF");
        // The answer goes back as the dialog gave it, possibly a folder and names parted by NULs;
        // callers must split it with ChosenFiles or pass it to OpenChosenPdfs.
        if (allPdf) return answer.fileName;
        MsgBox(QStringLiteral("File name must end with extension .PDF -- File NOT OPENED, please retry or cancel."),
               vbOKOnly);
    }
}

}  // namespace brindle
