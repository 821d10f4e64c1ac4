#pragma once
// frmPrintDisplay: the window in which the statement is printed, previewed
// and saved as PDF. Its preview shows the document PrintDisplay builds on
// `Vp`; printing is the preview's own Print…. Menus: "Refresh Print"
// (developer mode only), "&Create/View PDF File" with "&Send PDF to Windows
// Desktop" and "&View PDF", "&Print Draft Setting" with "Toggle Print
// Draft" (checked while the draft stamp is on).
//
// The document is built when the window is first shown (its activation),
// once per window: the Print command makes a new window each time, and
// coming back to the window from a message box, the print dialog or the PDF
// viewer must not build again (a "Calculation Error" box would return
// without end). Refresh Print and the draft switch rebuild explicitly.
#include <QDialog>

namespace brindle {
class ElasticOne;
class MenuModel;
class PrintDocument;
class PrintPreview;
}  // namespace brindle

namespace brindle::ledra {

class PrintDisplay;

class frmPrintDisplay : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* Vp READ VpObject)

public:
    explicit frmPrintDisplay(QWidget* parent = nullptr);
    ~frmPrintDisplay() override;

    QObject* VpObject() const;
    PrintDocument* Vp() const { return m_vp; }
    PrintDisplay& display() const { return *m_display; }
    PrintPreview* preview() const { return m_preview; }
    MenuModel* menus() const { return m_menus; }

    // The load: fitted to the screen, the draft setting read, Refresh Print
    // shown in developer mode. Reports its own failure ("Print Load Error.").
    void Form_Load();
    // The activation: the document built (once per window), the normal
    // pointer, PrintActivated. Reports its own failure.
    void Form_Activate();

    // The menu commands.
    void mnuRefreshPrint_Click();
    void mnuPdf_Click();
    void mnuViewPdf_Click();
    void mnuTogglePrintDraft_Click();

    ElasticOne* ElasticOne1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitPreviewZoom();

    PrintDocument* m_vp = nullptr;
    PrintPreview* m_preview = nullptr;
    PrintDisplay* m_display = nullptr;
    MenuModel* m_menus = nullptr;
    bool m_activated = false;
};

}  // namespace brindle::ledra
