#pragma once
// The program's common dialog: the object callers fill with Flags, InitDir,
// FileName, Filter and the rest before showing its Open, Save As, colour or
// printer dialog. It is reached by name, so its members keep the names the
// callers use. The dialogs themselves come from the installed UiServices.
#include <QColor>
#include <QObject>
#include <QString>

namespace brindle {

// Flags the object itself acts on.
namespace cdl {
constexpr int CCRGBInit = 0x1;            // colour: start from Color
constexpr int OFNOverwritePrompt = 0x2;   // save: ask before replacing a file
constexpr int OFNNoChangeDir = 0x8;       // keep the current folder
constexpr int OFNAllowMultiselect = 0x200;
constexpr int OFNPathMustExist = 0x800;
constexpr int OFNFileMustExist = 0x1000;
constexpr int PDPrintSetup = 0x40;        // printer: the set-up dialog
}  // namespace cdl

// Colours as the program stores them: a Windows colour number 0x00BBGGRR
// (red is 255). The top byte (palette or system-colour marker) is ignored.
QColor vbColorToQColor(int vbColor);
int qColorToVbColor(const QColor& color);

// The printer chosen in a printer dialog shown with PrinterDefault True; empty
// until then (the system's default printer applies).
QString programDefaultPrinter();
void setProgramDefaultPrinter(const QString& printerName);

class CommonDialogObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Flags READ Flags WRITE setFlags)
    Q_PROPERTY(QString InitDir READ InitDir WRITE setInitDir)
    Q_PROPERTY(QString FileName READ FileName WRITE setFileName)
    Q_PROPERTY(QString FileTitle READ FileTitle WRITE setFileTitle)
    Q_PROPERTY(QString DialogTitle READ DialogTitle WRITE setDialogTitle)
    Q_PROPERTY(QString Filter READ Filter WRITE setFilter)
    Q_PROPERTY(QString DefaultExt READ DefaultExt WRITE setDefaultExt)
    Q_PROPERTY(int FilterIndex READ FilterIndex WRITE setFilterIndex)
    Q_PROPERTY(bool CancelError READ CancelError WRITE setCancelError)
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(int Copies READ Copies WRITE setCopies)
    Q_PROPERTY(int FromPage READ FromPage WRITE setFromPage)
    Q_PROPERTY(int ToPage READ ToPage WRITE setToPage)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(bool PrinterDefault READ PrinterDefault WRITE setPrinterDefault)
    Q_PROPERTY(QString PrinterName READ PrinterName WRITE setPrinterName)

public:
    explicit CommonDialogObject(QObject* parent = nullptr);

    int Flags() const { return m_flags; }
    void setFlags(int v) { m_flags = v; }
    QString InitDir() const { return m_initDir; }
    void setInitDir(const QString& v) { m_initDir = v; }
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& v) { m_fileName = v; }
    QString FileTitle() const { return m_fileTitle; }
    void setFileTitle(const QString& v) { m_fileTitle = v; }
    QString DialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString& v) { m_dialogTitle = v; }
    QString Filter() const { return m_filter; }
    void setFilter(const QString& v) { m_filter = v; }
    QString DefaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString& v) { m_defaultExt = v; }
    int FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(int v) { m_filterIndex = v; }
    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool v) { m_cancelError = v; }
    int Color() const { return m_color; }
    void setColor(int v) { m_color = v; }
    int Copies() const { return m_copies; }
    void setCopies(int v) { m_copies = v; }
    int FromPage() const { return m_fromPage; }
    void setFromPage(int v) { m_fromPage = v; }
    int ToPage() const { return m_toPage; }
    void setToPage(int v) { m_toPage = v; }
    int Min() const { return m_min; }
    void setMin(int v) { m_min = v; }
    int Max() const { return m_max; }
    void setMax(int v) { m_max = v; }
    bool PrinterDefault() const { return m_printerDefault; }
    void setPrinterDefault(bool v) { m_printerDefault = v; }
    // The printer device the printer dialog starts from and answered.
    QString PrinterName() const { return m_printerName; }
    void setPrinterName(const QString& v) { m_printerName = v; }

    // Each dialog answers through the properties. A cancel raises VbError
    // 32755 ("Cancel was selected.") when CancelError is True and otherwise
    // leaves the properties as they were.
    Q_INVOKABLE void ShowOpen();
    Q_INVOKABLE void ShowSave();
    Q_INVOKABLE void ShowColor();
    Q_INVOKABLE void ShowPrinter();

private:
    void showFile(bool save);
    void cancelled() const;

    int m_flags = 0;
    QString m_initDir;
    QString m_fileName;
    QString m_fileTitle;
    QString m_dialogTitle;
    QString m_filter;
    QString m_defaultExt;
    int m_filterIndex = 0;
    bool m_cancelError = false;
    int m_color = 0;
    int m_copies = 1;
    int m_fromPage = 0;
    int m_toPage = 0;
    int m_min = 0;
    int m_max = 0;
    bool m_printerDefault = true;
    QString m_printerName;
};

}  // namespace brindle
