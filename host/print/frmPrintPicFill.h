#pragma once
// "Print Preview": the print window of every picture-fill form. The
// picture-fill renderer draws the form (its own Preprocess) or the
// print-selection dialog's job onto Prt; the window shows the pages, prints
// them on a printer chosen in the print dialog (a new choice is remembered
// for later picture-fill printing), writes and lists PDFs in one of three
// folders, and prints the running addendum footer the markup starts on
// every page that follows. Made on first use through the hub; Close
// unloads it, so the next use starts with a fresh window.
#include "host/print/PrintWindowParts.h"
#include "host/print/ShowableDialog.h"

#include <QPointer>
#include <QString>
#include <functional>

class QPushButton;

namespace brindle {

class ElasticOne;
class FormSubs;
class MenuModel;
class PdfWriter;
class PrintDocument;
class PrintPreview;

class frmPrintPicFill : public ShowableDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* MyInputForm READ MyInputForm WRITE setMyInputForm)
    Q_PROPERTY(bool EditorMode MEMBER m_editorMode)
    Q_PROPERTY(QString AddendumFooter MEMBER m_addendumFooter)
    Q_PROPERTY(qint16 AddendumPageNumber MEMBER m_addendumPageNumber)
    Q_PROPERTY(bool FormActivated MEMBER m_formActivated)
    Q_PROPERTY(bool Formchanged MEMBER m_formchanged)
    Q_PROPERTY(QObject* Prt READ printControl)
    Q_PROPERTY(QObject* vsPrinter READ printControl)
    Q_PROPERTY(QObject* VsPDF READ pdfWriter)

public:
    explicit frmPrintPicFill(FormSubs& hub, QWidget* parent = nullptr);
    ~frmPrintPicFill() override;

    // Prints the running addendum footer once at the foot of the current
    // page, numbered one higher; nothing while AddendumFooter is empty. The
    // print control's position, fonts, alignment and bottom margin are put
    // back exactly.
    Q_INVOKABLE void AddendumFooterPrint();
    // Renders MyInputForm onto Prt as one document. When the renderer
    // fails (it has told the user) or the form cannot be rendered (told
    // here), the window holds no pages and unloads itself: nothing half
    // drawn can be shown, printed or saved.
    Q_INVOKABLE void Preprocess();
    // Puts Prt's position at (100, 100) and resets its pen and brush.
    Q_INVOKABLE void PrintTitleBlock(const QVariant& FirstLine = QVariant());
    Q_INVOKABLE void PrintReverse(const QVariant& Start = QVariant()) { Q_UNUSED(Start); }

    // The buttons and menus, also for code and tests.
    Q_INVOKABLE void OKButton_Click();
    Q_INVOKABLE void cmdCreatePDF_Click();
    Q_INVOKABLE void CancelButton_Click();
    Q_INVOKABLE void mnuViewCurrentPDF_Click();
    Q_INVOKABLE void mnuViewAllPDFS_Click();
    Q_INVOKABLE void mnuPdfLocation_Click();
    Q_INVOKABLE void mnuPdfFolder_Click(int Index);
    Q_INVOKABLE void Form_Activate();

    QObject* MyInputForm() const { return m_input; }
    void setMyInputForm(QObject* form) { m_input = form; }
    QObject* printControl() const;
    QObject* pdfWriter() const;
    PrintDocument* document() const { return m_prt; }
    PrintPreview* preview() const { return m_preview; }
    MenuModel* menus() const { return m_menus; }
    QPushButton* printButton() const { return m_printButton; }
    // The folder index the view commands use: the first ticked folder item,
    // 0 when none is ticked.
    int tickedFolder() const;

    // The PDF command (QuillonMod::CreatePdf by default): the window, its
    // print control, the folder choice, whether an existing PDF is kept
    // without asking, and whether the folder is only listed. Tests install
    // a recorder; an empty function restores the default.
    using PdfCommand = std::function<void(frmPrintPicFill& window, QObject* preview, qint16 folder,
                                          bool keepExisting, bool listOnly)>;
    static void setPdfCommand(PdfCommand command);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Esc and the close box unload the window as Close does, so the next
    // use gets a fresh window rather than this one with its old pages.
    void reject() override;

private:
    void loadWindow();
    void runPdfCommand(qint16 folder, bool keepExisting, bool listOnly);
    // Print where no printer is installed: the document becomes the PDF
    // Create PDF from Preview makes, in the folder it chooses, and the box
    // says where; no list of PDFs follows.
    void pdfInsteadOfPrinter();
    // Create PDF from Preview into the folder chosen; then the folder's PDFs
    // are listed when `listAfter`.
    void createPdf(bool listAfter);
    void printClicked();
    void updatePrintEnabled();
    void tickFolder(int index);

    FormSubs& m_hub;
    PrintDocument* m_prt;
    PdfWriter* m_pdf;
    ElasticOne* m_el1 = nullptr;
    PrintPreview* m_preview = nullptr;
    MenuModel* m_menus = nullptr;
    QPushButton* m_printButton = nullptr;
    QPointer<QObject> m_input;
    QString m_addendumFooter;
    qint16 m_addendumPageNumber = 0;
    bool m_editorMode = false;
    bool m_formActivated = false;
    printwindows::Activations m_activations;
    bool m_formchanged = false;
    // The pages on Prt were rendered by this window's own Preprocess (else
    // by the print-selection dialog's job).
    bool m_renderedHere = false;
};

}  // namespace brindle
