#pragma once
// The FAR/BAR-6 print window: a page box for every page of the contract,
// its standards, the comprehensive rider, the individual riders and the
// built-in addendum, printed, previewed and written as PDF through the
// print object (FormSubs::PrintSubs). Made once at start in the contracts
// edition and kept for the run: closing hides it, each Preprocess loads it
// afresh.
#include "host/print/ControlDesign.h"
#include "host/print/PrintWindowParts.h"
#include "host/texttools/clsMenu.h"

#include <QDialog>
#include <QString>

class QCheckBox;

namespace brindle {

class FormSubs;
class PdfWriter;
class PrintDocument;
class RichTextBox;

class frmPrintFarBarFar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool EditorMode MEMBER m_editorMode)
    Q_PROPERTY(bool PicFill MEMBER m_picFill)
    Q_PROPERTY(bool FormActivated MEMBER m_formActivated)
    Q_PROPERTY(bool Formchanged MEMBER m_formchanged)
    // Off only while the built-in addendum pages print: the interpreter
    // then leaves their calibration alone.
    Q_PROPERTY(bool PrinterCalibration MEMBER m_printerCalibration)
    Q_PROPERTY(QObject* RichTextBox1 READ richTextBox)
    Q_PROPERTY(QObject* vsPrinter1 READ printControl)
    Q_PROPERTY(QObject* VsPDF READ pdfWriter)

public:
    explicit frmPrintFarBarFar(FormSubs& hub, QWidget* parent = nullptr);
    ~frmPrintFarBarFar() override;

    // Loads the window afresh, restores the transaction's choices, the
    // paper size and the page numbers, and marks the riders in use.
    Q_INVOKABLE void Preprocess();
    Q_INVOKABLE void Preprocess(const QVariant& PrintTime);
    Q_INVOKABLE void Form_Activate();
    // One pass over the ticked pages in the window's order on the print
    // object's control; NewPageTest True appends to a document under way.
    Q_INVOKABLE void PrintVsp(bool& NewPageTest);
    Q_INVOKABLE void PrintVsp();
    Q_INVOKABLE void DoPrint();
    // Print and Print Preview are enabled while a page box holds 1.
    Q_INVOKABLE void PrintCheck();
    // Bold captions on the riders in use, numbers on the rider pages.
    Q_INVOKABLE void ShowUse();
    Q_INVOKABLE void chkFarBarAddendumPostPrintSub(QObject* MyVsp);
    Q_INVOKABLE void chkFarBarAddendumLegalPostPrintSub(QObject* MyVsp);

    Q_INVOKABLE void cmdPrintPreview_Click() { mnuPreview_Click(0); }
    Q_INVOKABLE void mnuPreview_Click(qint16 Index);
    Q_INVOKABLE void cmdSelectNone_Click();
    Q_INVOKABLE void cmdCancel_Click();
    Q_INVOKABLE void mnuHistory_Click();
    Q_INVOKABLE void mnuSelectPrinter_Click();
    Q_INVOKABLE void mnuCreatePdf_Click();
    Q_INVOKABLE void mnuViewPdf_Click();
    Q_INVOKABLE void mnuViewPdfAll_Click();

    // ---- Developer mode: the developer frame ----
    Q_INVOKABLE void cmdPageBack_Click();
    Q_INVOKABLE void cmdPageForward_Click();
    // Draws the page text as it stands, under the focused box's page name,
    // on the screen's own control.
    Q_INVOKABLE void cmdRefresh_Click();
    // A preview without preview menus: the last page drawn stays in the
    // page-text box.
    Q_INVOKABLE void cmdPreview_Click();
    Q_INVOKABLE void cmdHidePreview_Click();
    Q_INVOKABLE void cmdDevPrint_Click();
    Q_INVOKABLE void cmdSave_Click();
    // Turns line numbering on or off for the run; the setting stays.
    Q_INVOKABLE void cmdLineNumbering_Click();
    // Writes "frmPrintFarBarFar.unt", the screen's defaults file.
    Q_INVOKABLE void cmdCreateUntitled_Click();

    QObject* richTextBox() const;
    QObject* printControl() const;
    QObject* pdfWriter() const;
    PrintDocument* document() const { return m_vsp; }
    // The page file of the page loaded last ("/myadd3f.txt"); empty after
    // each load of the window.
    QString pageFile() const { return m_pageFile; }
    // In developer mode, the page the focused box names ("<box>.TXT").
    QString refreshPage() const { return m_refreshPage; }

public slots:
    // Close, Esc and the frame: the print object may keep the window open
    // (it closes the preview instead); else the unload steps run and the
    // window hides.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void loadStep();
    void paperSizeClicked();
    void printOwnPage(QCheckBox* box, int paper, const char* file);
    void printBoxPage(const char* box);
    QCheckBox* box(const char* name) const;
    QObject* engine() const;

    FormSubs& m_hub;
    bool m_editorMode = false;
    bool m_picFill = false;
    bool m_formActivated = false;
    printwindows::Activations m_activations;
    bool m_formchanged = false;
    bool m_printerCalibration = true;
    bool m_legalPaper = false;
    // The window lists the built-in addendum alone (a form outside the main
    // window opened it): it prints only what it lists.
    bool m_addendumOnly = false;
    bool m_documentStarted = false;
    QString m_pageFile;
    QString m_refreshPage;
    RichTextBox* m_rich = nullptr;
    PrintDocument* m_vsp = nullptr;
    PdfWriter* m_pdf = nullptr;
    ControlDesign m_design;
    // The Editor menu's finder, in developer mode.
    clsMenu m_menu;
};

}  // namespace brindle
