#pragma once
// The FAR/BAR-5 print window: the main contract, the seven comprehensive
// rider pages, the individual riders and the broker notices, printed by the
// window's own job on its own control, page after page on legal or letter
// paper. Made once at start in the contracts edition and kept for the
// run: closing hides it, each Preprocess loads it afresh.
#include "host/print/ControlDesign.h"
#include "host/print/PrintWindowParts.h"

#include <QDialog>
#include <QString>

class QCheckBox;

namespace brindle {

class FormSubs;
class PrintDocument;
class RichTextBox;

class frmPrintFarBar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool EditorMode MEMBER m_editorMode)
    Q_PROPERTY(bool FormActivated MEMBER m_formActivated)
    Q_PROPERTY(bool Formchanged MEMBER m_formchanged)
    Q_PROPERTY(QObject* RichTextBox1 READ richTextBox)
    Q_PROPERTY(QObject* vsPrinter1 READ printControl)

public:
    explicit frmPrintFarBar(FormSubs& hub, QWidget* parent = nullptr);
    ~frmPrintFarBar() override;

    // Loads the window afresh, restores the transaction's choices and the
    // page-number choice, and marks the pages in use.
    Q_INVOKABLE void Preprocess();
    Q_INVOKABLE void Preprocess(const QVariant& PrintTime);
    Q_INVOKABLE void Form_Activate();
    // Print is enabled while any page box is not unticked (grey counts).
    Q_INVOKABLE void PrintCheck();
    // Underlined captions on the pages in use, numbers on the rider pages.
    Q_INVOKABLE void ShowUse();

    Q_INVOKABLE void cmdPrint_Click();
    Q_INVOKABLE void cmdCancel_Click();
    Q_INVOKABLE void cmdSelectAll_Click();
    Q_INVOKABLE void cmdSelectNone_Click();
    Q_INVOKABLE void cmdSelectInUse_Click();
    Q_INVOKABLE void cmdSelectQuillonInUse_Click();
    Q_INVOKABLE void mnuHistory_Click();

    QObject* richTextBox() const;
    QObject* printControl() const;
    PrintDocument* document() const { return m_vsp; }

    // Escape, the frame's close and Close: kept open over a page number the
    // window refuses.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void loadStep();
    // The print job: every ticked page in the window's order, with the
    // copies and collation asked for. Reports its own failure.
    void PrintPages();
    void printPass();
    void noticeClicked(QCheckBox* notice);
    // The rider pages' numbers: those in use numbered in turn (ShowUse),
    // then each number the user typed.
    void numberRiderPages();
    void AskFirmName();
    QCheckBox* box(const QString& name) const;
    bool underlined(const QCheckBox* box) const;

    FormSubs& m_hub;
    bool m_editorMode = false;
    bool m_formActivated = false;
    printwindows::Activations m_activations;
    bool m_formchanged = false;
    RichTextBox* m_rich = nullptr;
    PrintDocument* m_vsp = nullptr;
    ControlDesign m_design;
};

}  // namespace brindle
