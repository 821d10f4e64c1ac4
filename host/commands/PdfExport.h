#pragma once
// PDFs of a print window's preview: written under the open transaction's
// name in the user files folder, on the desktop or beside the transaction,
// then listed for opening or handed to the mail program.
#include <QString>
#include <QStringList>

class QObject;

namespace brindle {

class FormSubs;
class PrintDocument;
namespace printdoc {
struct DocumentData;
}

namespace QuillonMod {

// Writes the document Preview shows (it must be visible) as a PDF and then
// acts: ThenAction 0 mails it, 1 lists the folder's PDFs, other values
// nothing. IsPicFill False hands the preview to the contract print screens'
// own PDF (CreateQuillonFormPdf) and does nothing else. FolderChoice 0 the
// user files folder (created when missing), 1 the desktop, 2 the
// transaction's folder; any other value counts as 0. The untitled
// transaction's PDF always goes into the run's user files folder. An
// existing PDF is replaced only when the user says Yes (unless DontCreate,
// which then keeps it; DontCreate is set False when there is none);
// ViewAll writes and tests nothing. Returns the PDF written, else "". A
// failure is reported ("Create Pdf Error") and nothing further happens.
QString CreatePdf(FormSubs& hub, QObject* PrintForm, QObject*& Preview, bool IsPicFill, qint16 ThenAction,
                  qint16 FolderChoice, bool& DontCreate, bool ViewAll);

// The PDF of a contract print screen described `FormDescription`
// (FormSubs.QuillonFormPdFileName). The untitled transaction has no folder
// of its own: its PDF goes into the user files folder.
QString ContractPdfPath(FormSubs& hub, const QString& FormDescription);

// Says where a PDF was written, in the "Pdf File Created" box.
void SayPdfCreated(const QString& pdf);

// Writes the pages as the contract print screen's PDF (ContractPdfPath)
// and says where, as Create Pdf from Print Preview does; a failure is told
// in its "Unable to create PDF file." box.
void WriteContractPdf(FormSubs& hub, const printdoc::DocumentData& pages, const QString& FormDescription);

// A print window's Print where no printer is installed: the pages it would
// print go into its PDF (WriteContractPdf, named after `FormDescription`).
// Only while no printer is installed; a printer prints as before.
void ContractPagesWithoutPrinter(FormSubs& hub, PrintDocument& doc, const QString& FormDescription);
// The same for a print window opened by the program whose print document
// (vsPrinter1) has no such way yet, named after the window's Tag, else its
// name. A window that is no print window is left alone.
void ContractPagesWithoutPrinter(FormSubs& hub, QObject* window);

// Lets the user choose PDFs of the folder (all of them when ViewAll, else
// those of the open transaction) and opens each chosen PDF with the
// desktop. Reports its own failures.
void ShowPdfFolder(FormSubs& hub, QObject* PrintForm, const QString& MyPath, bool ViewAll);

// A new message in the mail program with the PDF attached and a blank body.
// NoSend starts nothing and answers True. A mail program that cannot be
// started or ends with an error answers False, after the "Error While
// Creating Email - MAPI" box when ReportAlways or not NoSend.
bool EmailPdf(QObject* PrintForm, const QString& PdfPath, bool NoSend, bool ReportAlways);

// True while the print document's preview shows (only what it shows can
// become a PDF).
bool PreviewShows(QObject* vsP);

// The files of an Open dialog's answer: one path, or the folder followed by
// the names, separated by NUL characters. Names are taken as given (quotes
// and "¤" are letters of a name).
QStringList ChosenFiles(const QString& answer);

// Opens the files of an Open dialog's answer (one path, or the folder and
// the names separated by NUL characters, taken as given) with the desktop,
// in order; names that are no PDF are not opened.
void OpenChosenPdfs(const QString& answer);

}  // namespace QuillonMod
}  // namespace brindle
