#pragma once
// The print window of the prior FAR residential contract and its riders:
// main-contract pages in letter or legal size, the combined rider pages with
// their page and addendum numbers, individual riders and two notices,
// printed, previewed and written as PDF through the print object
// (FormSubs::PrintSubs). Riders in use are bold, marked through the hub from
// the rider form's filled fields. Made once at start in the contracts
// edition and kept for the run: closing hides it, each Preprocess loads it
// afresh.
#include "host/print/ControlDesign.h"
#include "host/print/PrintWindowParts.h"
#include "host/texttools/clsMenu.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QCheckBox;

namespace brindle {

class FormSubs;
class PdfWriter;
class PrintDocument;
class RichTextBox;

class frmPrintFarRes : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool EditorMode MEMBER m_editorMode)
    Q_PROPERTY(bool PicFill MEMBER m_picFill)
    Q_PROPERTY(bool FormActivated MEMBER m_formActivated)
    Q_PROPERTY(bool Formchanged MEMBER m_formchanged)
    Q_PROPERTY(QObject* RichTextBox1 READ richTextBox)
    Q_PROPERTY(QObject* vsPrinter1 READ printControl)
    Q_PROPERTY(QObject* MyVsp READ myVsp WRITE setMyVsp)
    Q_PROPERTY(QObject* VsPDF READ pdfWriter)

public:
    explicit frmPrintFarRes(FormSubs& hub, QWidget* parent = nullptr);
    ~frmPrintFarRes() override;

    // Loads the window afresh, marks the riders in use (unless PicFill),
    // restores the transaction's choices, the paper size, the page-number
    // setting and one copy.
    Q_INVOKABLE void Preprocess();
    Q_INVOKABLE void Preprocess(const QVariant& PrintTime);
    Q_INVOKABLE void Form_Activate();
    // Print and Print Preview are enabled while a page box (hidden and
    // disabled ones too) is ticked.
    Q_INVOKABLE void PrintCheck();
    // Bolds the boxes of the rider-form field with this tab index.
    Q_INVOKABLE void Underliner(int MyTabIndex);
    // One pass over the ticked pages in print order on the print object's
    // control, the rider pages numbered first; NewPageTest True appends to
    // a document under way. FarBarFar is on for the pass only.
    Q_INVOKABLE void PrintVsp(bool& NewPageTest);
    Q_INVOKABLE void PrintVsp();
    Q_INVOKABLE void DoPrint();

    Q_INVOKABLE void cmdPrintPreview_Click() { mnuPreview_Click(0); }
    Q_INVOKABLE void mnuPreview_Click(qint16 Index);
    Q_INVOKABLE void cmdSelectNone_Click();
    Q_INVOKABLE void cmdSelectAllMain_Click();
    Q_INVOKABLE void cmdCancel_Click();
    // The shipped brochures of the program folder, opened by the desktop;
    // Energy only once "Preferences"/"Path" is set.
    Q_INVOKABLE void cmdPrintLeadPamphlet_Click();
    Q_INVOKABLE void cmdEnergy_Click();
    Q_INVOKABLE void mnuHistory_Click();
    Q_INVOKABLE void mnuSelectPrinter_Click();
    Q_INVOKABLE void mnuCreatePdf_Click();
    Q_INVOKABLE void mnuViewPdf_Click();
    Q_INVOKABLE void mnuViewPdfAll_Click();

    // ---- Developer mode: the page-text workbench ----
    Q_INVOKABLE void cmdPageBack_Click();
    Q_INVOKABLE void cmdPageForward_Click();
    // A preview without preview menus; the page text of the last page
    // drawn stays in RichTextBox1, its markup coloured.
    Q_INVOKABLE void cmdPreview_Click();
    Q_INVOKABLE void cmdHidePreview_Click();
    // Draws the page text as it stands on the screen's own control.
    Q_INVOKABLE void cmdRefresh_Click();
    // Writes the page text back to its page file (ProgDir + PageFile).
    Q_INVOKABLE void cmdSave_Click();
    Q_INVOKABLE void cmdMenu_Click();
    Q_INVOKABLE void cmdLastForm_Click();
    Q_INVOKABLE void cmdStrip_Click();
    Q_INVOKABLE void cmdCreateUnt_Click();
    Q_INVOKABLE void cmdDevPrint_Click();
    Q_INVOKABLE void cmdBrokerInfo_Click();
    // The previewed pages as the pictures "<form><n>.svg" and the recorded
    // lines as "<form>.lns" in the program folder, <form> the forms list's
    // text.
    Q_INVOKABLE void mnuSaveDoc_Click();
    // The example document "DevExample.vpd" of the user files folder.
    Q_INVOKABLE void mnuLoadDoc_Click();
    Q_INVOKABLE void mnuMarkDevCodes_Click();
    // An authoring button: its markup in place of the page text's selection.
    Q_INVOKABLE void insertMarkup(const QString& button);

    QObject* richTextBox() const;
    QObject* printControl() const;
    QObject* myVsp() const;
    void setMyVsp(QObject* control) { m_replacement = control; }
    QObject* pdfWriter() const;
    PrintDocument* document() const { return m_vsp; }
    // The page file of the page loaded last ("/PrtFarRM.txt"); empty after
    // each load of the window.
    QString pageFile() const { return m_pageFile; }

public slots:
    // Close, Esc and the frame: the print object may keep the window open
    // (it closes the preview instead); else the paper size is saved and the
    // window hides.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void loadStep();
    void developerLoad();
    void developerActivation();
    void addDeveloperControls();
    void workingFileClicked();
    void fillControlsList(QWidget* form);
    void controlsListClicked(bool selectedForm);
    void markRidersInUse();
    void paperSizeClicked();
    void numberRiderPages();
    void printFrontPage();
    // True when the working-file page, if ticked, names a page text; else
    // the developer strip says so, with `outcome` ("it was not drawn").
    bool workingPageNamed(const QString& outcome);
    void sayOnTheStrip(const QString& word);
    QCheckBox* box(const QString& name) const;
    QWidget* control(const char* name) const;

    FormSubs& m_hub;
    bool m_editorMode = false;
    bool m_picFill = false;
    bool m_formActivated = false;
    printwindows::Activations m_activations;
    bool m_formchanged = false;
    bool m_legalPaper = false;
    bool m_documentStarted = false;
    // While Preprocess restores the boxes, their clicks store no settings.
    bool m_preparing = false;
    QString m_pageFile;
    RichTextBox* m_rich = nullptr;
    PrintDocument* m_vsp = nullptr;
    PdfWriter* m_pdf = nullptr;
    QPointer<QObject> m_replacement;
    ControlDesign m_design;
    // The Edit > Find menu, in developer mode.
    clsMenu m_menu;
};

}  // namespace brindle
