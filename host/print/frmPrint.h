#pragma once
// The developer's page-text workbench of the FAR/BAR-5 pages: loads a page
// file of the program folder into its page-text box, saves the edited text
// back, draws the page through the markup interpreter, shows the text with
// its markup removed, and (with "changer" ticked) shows the plain text on
// its control while it is typed. Opened by Dev tools > Page-Text Workbench.
#include <QDialog>
#include <QString>

class QLabel;

namespace brindle {

class FormSubs;
class PrintDocument;
class RichTextBox;

class frmPrint : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* RichTextBox1 READ richTextBox)
    Q_PROPERTY(QObject* vsPrinter1 READ printControl)

public:
    explicit frmPrint(FormSubs& hub, QWidget* parent = nullptr);
    ~frmPrint() override;

    // Nothing to prepare: the workbench starts as it was built.
    Q_INVOKABLE void Preprocess(const QVariant& PrintTime = QVariant());

    Q_INVOKABLE void cmdLoadBinaryAndDisplay_Click();
    Q_INVOKABLE void cmdLoadStandards_Click();
    Q_INVOKABLE void cmdAdd1_Click();
    Q_INVOKABLE void cmdLoadFromCbo_Click();
    Q_INVOKABLE void cmdSaveRtfToFile_Click();
    Q_INVOKABLE void cmdSaveStandards_Click();
    Q_INVOKABLE void cmdSaveAdd1_Click();
    // Draws the page text as a page of its kind ("front" for the main
    // contract's file).
    Q_INVOKABLE void GetPrint_Click();
    Q_INVOKABLE void Command7_Click();
    Q_INVOKABLE void cmdComputePage_Click();
    Q_INVOKABLE void cmdPrintSetup_Click();

    QObject* richTextBox() const;
    QObject* printControl() const;
    PrintDocument* document() const { return m_vsp; }
    // The page file in use, "/" and its name, in the program folder.
    QString workbenchFile() const { return m_workbenchFile; }
    // The word over the preview while it has no page to show ("" with one).
    QString previewNote() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadPage(const QString& file, int fontSize);
    void savePage(const QString& file);
    void paperSize(int size);
    void chooseFile(int paperSize, const QString& file);
    void showPlainText();
    // Shows the word over an empty preview, hides it over a page.
    void updatePreviewNote();
    QWidget* control(const char* name) const;

    FormSubs& m_hub;
    QString m_workbenchFile;
    RichTextBox* m_rich = nullptr;
    PrintDocument* m_vsp = nullptr;
    QLabel* m_previewNote = nullptr;
};

}  // namespace brindle
