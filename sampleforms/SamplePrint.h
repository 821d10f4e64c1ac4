#pragma once
// The sample contract and its print window: a data-entry form with the
// fields the sample page texts print, and a print window whose page boxes
// print those page texts through the hub's markup interpreter. They reach
// the hub only by name, as a form library does.
#include "SamplePlace.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace brindle {
class PdfWriter;
class PrintDocument;
class RichTextBox;
}

namespace brindle::tabssample {

// The print window's register of the variant-array controls the sample
// pages name: the key (form and field joined) gives the element.
class SampleControls : public QObject {
    Q_OBJECT
public:
    explicit SampleControls(QWidget* window);
    // The control registered under the key; nullptr when none is.
    Q_INVOKABLE QObject* clscontrolfromKey(const QString& key) const;

private:
    QWidget* m_window;
};

// The sample contract's print window, a whole print window of the contract
// print engine (the hub's PrintSubs): its page boxes, copies and collation,
// Print and Save, the preview from its menu bar or its button, its
// transaction history, and its own choices kept with the transaction.
class frmSamplePrint : public QWidget {
    Q_OBJECT
    // Set by the callers before the window is shown.
    Q_PROPERTY(bool EditorMode MEMBER m_editorMode)
    // The interpreter recalibrates this window's pages.
    Q_PROPERTY(bool PrinterCalibration MEMBER m_calibration)
    Q_PROPERTY(bool FormActivated MEMBER m_formActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(QObject* RichTextBox1 READ richTextBox)
    Q_PROPERTY(QObject* vsPrinter1 READ printControl)
    Q_PROPERTY(QObject* VsPDF READ pdfWriter)
    Q_PROPERTY(QObject* controlscollection READ controls)

public:
    bool Formchanged() const { return m_formchanged; }
    void setFormchanged(bool changed) { markFormChanged(m_hub, m_formchanged, changed); }
    explicit frmSamplePrint(QObject* hub, QWidget* parent = nullptr);

    // Fills the window's choices from the transaction, ticks "Number Lines"
    // as the user last left it, chooses the fixed-pitch font and resets the
    // control.
    Q_INVOKABLE void Preprocess();
    Q_INVOKABLE void Form_Activate() { m_formActivated = true; }
    // One pass over the ticked page boxes in their order, each through the
    // engine's PrintAForm; the window's own page-started flag begins as
    // NewPageTest, which is not written back.
    Q_INVOKABLE void PrintVsp(bool& NewPageTest);
    Q_INVOKABLE void PrintVsp();
    // Print and preview on the engine.
    Q_INVOKABLE void cmdPrint_Click();
    Q_INVOKABLE void cmdPrintPreview_Click();
    Q_INVOKABLE void mnuPreview_Click(qint16 Index);
    Q_INVOKABLE void mnuHistory_Click();
    Q_INVOKABLE void cmdSave_Click();
    // Print is possible exactly while a page box is ticked.
    Q_INVOKABLE void PrintCheck();
    // Run by the engine after the standards page and the rider, whose
    // running footers are drawn when their sheets end, after the engine's
    // reset: their margins again, so the footers print inside them.
    Q_INVOKABLE void chkSampleBackPostPrintSub(QObject* MyVsp) { footerMargins(MyVsp); }
    Q_INVOKABLE void chkSampleRiderPostPrintSub(QObject* MyVsp) { footerMargins(MyVsp); }

    QObject* richTextBox() const;
    QObject* printControl() const;
    QObject* pdfWriter() const;
    QObject* controls() const { return m_controls; }
    PrintDocument* document() const { return m_vsp; }
    // The page boxes, in printing order.
    QList<QCheckBox*> pageBoxes() const { return m_pages; }

protected:
    // A close request while the preview shows closes only the preview.
    void closeEvent(QCloseEvent* event) override;
    // Escape asks to close, as Close does.
    void keyPressEvent(QKeyEvent* event) override;
    // Shown, the window is activated.
    void showEvent(QShowEvent* event) override;

private:
    static void footerMargins(QObject* vsp);

    QObject* engine() const;

    QObject* m_hub;
    bool m_editorMode = false;
    bool m_calibration = true;
    bool m_formActivated = false;
    bool m_formchanged = false;
    QString m_workingFile;
    RichTextBox* m_rich = nullptr;
    PrintDocument* m_vsp = nullptr;
    PdfWriter* m_pdf = nullptr;
    SampleControls* m_controls = nullptr;
    QList<QCheckBox*> m_pages;
    QCheckBox* m_numberLines = nullptr;
};

class frmSampleContract : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated MEMBER m_formActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(QWidget* PrinterForm READ PrinterForm)
    // What the interpreter hands over with a command of no known name.
    Q_PROPERTY(QObject* vsP READ vsP WRITE setVsP)
    Q_PROPERTY(QString MyFunction MEMBER m_function)
    Q_PROPERTY(QString FieldName MEMBER m_fieldName)
    Q_PROPERTY(QString MyDataType MEMBER m_dataType)
    Q_PROPERTY(QObject* MyPrinterForm READ myPrinterForm WRITE setMyPrinterForm)
    // A contract carries the word-processor addendum (Tools > Generate or
    // Edit Addendum).
    Q_PROPERTY(bool GeneratesAddendum READ GeneratesAddendum)

public:
    bool Formchanged() const { return m_formchanged; }
    void setFormchanged(bool changed) { markFormChanged(m_hub, m_formchanged, changed); }
    explicit frmSampleContract(QObject* hub, QWidget* parent = nullptr);
    ~frmSampleContract() override;

    // Fills the boxes from the transaction; printing asks the same with
    // PrintTime True.
    Q_INVOKABLE void Preprocess();
    Q_INVOKABLE void Preprocess(bool PrintTime);
    Q_INVOKABLE void Form_Activate() { m_formActivated = true; }
    // Prints the command handed over: "SampleSignature" prints a signature
    // line for the person in the field it names.
    Q_INVOKABLE void GetToPrintInForm();
    // The fields' events the form answers: those of its amount boxes and
    // its closing date.
    Q_INVOKABLE bool FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args);

    // The print window, made on first use.
    QWidget* PrinterForm();
    QObject* vsP() const { return m_vsP; }
    void setVsP(QObject* v) { m_vsP = v; }
    QObject* myPrinterForm() const { return m_printerForm; }
    void setMyPrinterForm(QObject* v) { m_printerForm = v; }
    bool GeneratesAddendum() const { return true; }

protected:
    // Shown, the form is activated: only then do the user's edits mark it
    // changed.
    void showEvent(QShowEvent* event) override;

private:
    QObject* m_hub;
    bool m_formActivated = false;
    bool m_formchanged = false;
    QPointer<frmSamplePrint> m_print;
    AmountBoxes m_amounts;
    RuledBoxes m_ruled;
    QPointer<QObject> m_vsP;
    QPointer<QObject> m_printerForm;
    QString m_function, m_fieldName, m_dataType;
};

// The contract's shared form of the sample: the personal property and the
// three lines of the legal description, which contract pages print on their
// blank lines wherever the form in use is.
class frmGroupA : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated MEMBER m_formActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    // The contract's print window, whose pages print this form's fields.
    Q_PROPERTY(QWidget* PrinterForm READ PrinterForm)

public:
    bool Formchanged() const { return m_formchanged; }
    void setFormchanged(bool changed) { markFormChanged(m_hub, m_formchanged, changed); }
    explicit frmGroupA(QObject* hub, QWidget* parent = nullptr);
    ~frmGroupA() override;
    QWidget* PrinterForm();

    // Fills the boxes from the transaction; printing asks the same with
    // PrintTime True.
    Q_INVOKABLE void Preprocess();
    Q_INVOKABLE void Preprocess(bool PrintTime);
    Q_INVOKABLE void Form_Activate() { m_formActivated = true; }

protected:
    // Shown, the form is activated.
    void showEvent(QShowEvent* event) override;

private:
    QObject* m_hub;
    bool m_formActivated = false;
    bool m_formchanged = false;
    QPointer<frmSamplePrint> m_print;
};

}  // namespace brindle::tabssample
