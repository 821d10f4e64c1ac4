#pragma once
// The print object of the run (FormSubs::PrintSubs): the state of the print
// job that the markup interpreter and the print windows share, the list of
// forms used in the transaction, and the engine of the contract print
// windows: their preview with its menu items and zoom, one rendering pass,
// one ticked page box, and printing with copies and collation.
//
// A print window is any window that offers the print-window members by
// name: PrintVsp, EditorMode, Preprocess, Form_Activate, vsPrinter1,
// RichTextBox1, cmdPrint, cmdSave, cmbNumberOfCopies, chkCollate, the
// optional txtPaperSize and cmbInforms, the optional "<box>PrePrintSub" and
// "<box>PostPrintSub" methods, FormActivated and Formchanged; its menu bar
// (a MenuModel) holds mnuHistory and the menu array mnuPreview.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace brindle {

class FormSubs;
class Hourglass;

class clsPrint : public QObject {
    Q_OBJECT
    // Pages rendered in the current pass, and the sheets the pages started
    // on purpose (no 16-bit limit: a long job is no overflow).
    Q_PROPERTY(int NumberOfPages READ NumberOfPages WRITE setNumberOfPages)
    // First line number of the current page while lines are numbered.
    Q_PROPERTY(qint16 StartingLineNo READ StartingLineNo WRITE setStartingLineNo)
    // The printer chosen in a print window; empty keeps the control's.
    Q_PROPERTY(QString PrintDevice READ PrintDevice WRITE setPrintDevice)
    Q_PROPERTY(bool PrintBatchStart READ PrintBatchStart WRITE setPrintBatchStart)
    // The print window of the current job and the control it draws on.
    Q_PROPERTY(QWidget* MyPrintForm READ MyPrintForm WRITE setMyPrintForm)
    Q_PROPERTY(QObject* vsP READ vsP WRITE setvsP)
    // The preview was asked for from the print window's menu bar.
    Q_PROPERTY(bool Menu READ Menu WRITE setMenu)

public:
    explicit clsPrint(FormSubs& hub);
    ~clsPrint() override;

    int NumberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int value) { m_numberOfPages = value; }
    qint16 StartingLineNo() const { return m_startingLineNo; }
    void setStartingLineNo(qint16 value) { m_startingLineNo = value; }
    QString PrintDevice() const { return m_printDevice; }
    void setPrintDevice(const QString& value) { m_printDevice = value; }
    bool PrintBatchStart() const { return m_printBatchStart; }
    void setPrintBatchStart(bool value) { m_printBatchStart = value; }
    QWidget* MyPrintForm() const { return m_myPrintForm; }
    void setMyPrintForm(QWidget* value) { m_myPrintForm = value; }
    QObject* vsP() const { return m_vsP; }
    void setvsP(QObject* value) { m_vsP = value; }
    bool Menu() const { return m_menu; }
    void setMenu(bool value) { m_menu = value; }

    // Prints the page of one ticked page box (Value 1 or 2) of a print
    // window: the paper size from its Tag (or the window's txtPaperSize
    // above 1, which stands in for the Tag in this print alone: nothing of
    // one print's paper is left for the next), the page file "/<box>.txt" (for
    // "chkWorkingFileInforms" "/chkPf<cmbInforms>.txt") loaded into the
    // window's emptied RichTextBox1, a sheet begun (NewPage when MyNewPage,
    // else StartDoc unless LoadDoc) and the page rendered, the control reset
    // afterwards. A page file that cannot be loaded prints no sheet and
    // leaves MyNewPage as it was. Reports its own failures ("DP Print Module
    // Error") and returns; the window goes on with its next box.
    Q_INVOKABLE void PrintAForm(QObject* MyCheckBox, QString& WorkingFile, bool& MyNewPage, bool LoadDoc = false);
    // Opens the preview of MyPrintForm on vsP (hourglass until finished).
    Q_INVOKABLE void PrintPreviewStart();
    // One rendering pass of MyPrintForm on vsP; a failing device or pass is
    // repeated once on the default printer, whose failure goes to the caller.
    Q_INVOKABLE void SendToVsp(bool& NewPageTest);
    // Ends the preview document and shows it.
    Q_INVOKABLE void PrintPreviewFinish();
    // A print window's close request: while the preview of a window not in
    // editor mode shows, only the preview closes (Cancel True). Never fails.
    // The job's window must be the one closing: a job left by an earlier,
    // closed print window (whose control may still report Visible) keeps
    // no other window open. Without `Closing` the job's window counts as
    // the one closing while it is shown.
    Q_INVOKABLE void QueryUnload(qint16& Cancel);
    void QueryUnload(qint16& Cancel, const QWidget* Closing);
    // The preview commands of a print window: 0 preview, 1 page back, 2 page
    // forward, 3 full page / 100%, 4 hide. Every index first requires the
    // window's cmdPrint to be enabled. MyTransferScreen is not used: the
    // screen's size comes from the screen facts. Reports its own failures.
    Q_INVOKABLE void mnuPreviewClicked(qint16 Index, bool MyMenu, QObject* MyForm, QObject* MyVsp,
                                       QObject* MyTransferScreen = nullptr);
    Q_INVOKABLE void Zoom();
    Q_INVOKABLE void PageForward();
    Q_INVOKABLE void Pageback();
    // Renders a data form's print window into the preview as one step of a
    // batch; the preview stays open (the caller finishes it).
    Q_INVOKABLE void PrintBatch2(QObject* MyForm, QObject* MyVsp);
    // Prints the job of MyPrintForm on vsP with its copies and collation.
    // Its controls are disabled for the run and each gets its own state back
    // afterwards, also after a failure. Reports its own failures.
    Q_INVOKABLE void DoPrint();
    // Stores the print window's own choices in the transaction (and marks
    // it changed once the window has been activated).
    Q_INVOKABLE void SavePrintForm();

    // Builds the hub's MyValueFormsUsed afresh from DataCol: the value of
    // every record whose type is "FORMNAME" in any letter case, in order,
    // each name once.
    Q_INVOKABLE void InitilizeFormsUsed();
    // Returns an empty value (the line height of markup pages is the hub's).
    Q_INVOKABLE QVariant LineHeight() { return {}; }

    // The normal preview zoom when the user saved none: 100 on a screen at
    // least 11000 twips wide, else 80.
    static int DefaultZoom();

private:
    void buildPreviewMenus();
    void restoreMenus();
    void saveZoomAndClose();
    void growWindowForPreview();
    void restoreWindowSize();
    void printCopies();
    void enablePageItems();
    QWidget* previewWindow() const;
    QString zoomSetting(const char* key, int fallback) const;

    FormSubs& m_hub;
    int m_numberOfPages = 0;
    qint16 m_startingLineNo = 0;
    QString m_printDevice;
    bool m_printBatchStart = false;
    QPointer<QWidget> m_myPrintForm;
    QPointer<QObject> m_vsP;
    bool m_menu = false;

    int m_copiesLeft = 0;
    bool m_fullPage = false;
    QVariant m_savedHeight, m_savedWidth;
    // The print window's own size while its preview fills the screen: a
    // window of fixed size grows for the preview and returns to it after.
    bool m_windowSizeSaved = false;
    QSize m_savedMaximumSize;
    QRect m_savedWindowGeometry;
    std::unique_ptr<Hourglass> m_hourglass;
    // The page items of the preview's menus follow the page shown, however
    // it was turned.
    QMetaObject::Connection m_pageItemsFollow;
};

}  // namespace brindle
