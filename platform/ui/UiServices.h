#pragma once
// Every message box, input box, common dialog and shell action of the system
// goes through the installed UiServices. The program installs the Qt one;
// tests install ScriptedUiServices, which records each call and answers from
// a script, so nothing modal ever appears in a test.
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

namespace brindle {

// VB's MsgBox style values, so call sites read as the messages are written:
// buttons + icon + default button, e.g. vbYesNo | vbQuestion | vbDefaultButton2.
enum MsgStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbApplicationModal = 0, vbSystemModal = 4096,
};
// MsgBox answers.
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// What a file dialog is asked; the filter is in VB form ("Text (*.txt)|*.txt|All (*.*)|*.*").
struct FileDialogRequest {
    QString title;
    QString initDir;
    QString fileName;
    QString filter;
    int filterIndex = 1;   // 1-based, as VB
    QString defaultExt;
    int flags = 0;         // VB common-dialog flags (overwrite prompt, file must exist, ...)
};
struct FileDialogAnswer {
    bool accepted = false;
    QString fileName;
    int filterIndex = 1;
};
// When several files may be chosen (flag 0x200) and more than one is, the
// answer's fileName is the folder followed by each file name, all separated
// by NUL characters (the common dialog's own form).

struct PrintDialogRequest {
    QString title;
    QString printerName;   // preselected device
    int copies = 1;
    int fromPage = 0;      // 0 = all pages
    int toPage = 0;
    int maxPage = 0;
    bool setupOnly = false;  // the printer set-up dialog rather than the print dialog
};
struct PrintDialogAnswer {
    bool accepted = false;
    QString printerName;
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;
    // Set when the user chose to print into a PDF file ("Print to File"):
    // the pages go to that file, and no printer is needed.
    QString outputFile;
};

// The page set-up dialog of a printer: paper as Windows paper codes (1
// letter, 5 legal) and orientation (0 portrait, 1 landscape).
struct PageSetupRequest {
    QString title;
    QString printerName;   // "" = the default printer
    int paperSize = 1;
    int orientation = 0;
};
struct PageSetupAnswer {
    bool accepted = false;
    int paperSize = 1;
    int orientation = 0;
};

class UiServices {
public:
    virtual ~UiServices();

    // VB MsgBox: style is the sum of MsgStyle values; an empty title means
    // the application title. Returns a MsgResult.
    virtual int msgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {}) = 0;
    // VB InputBox: the typed text, or nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                            const QString& defaultText = {}) = 0;
    virtual FileDialogAnswer openFileDialog(const FileDialogRequest& request) = 0;
    virtual FileDialogAnswer saveFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<QColor> colorDialog(const QColor& initial, const QString& title = {}) = 0;
    virtual PrintDialogAnswer printDialog(const PrintDialogRequest& request) = 0;
    // The page set-up dialog. Services without one answer "not accepted"
    // with the request's values.
    virtual PageSetupAnswer pageSetupDialog(const PageSetupRequest& request);
    // Opens a document or an address with the desktop's program for it.
    // When the desktop has no program for it, the user is told so in a box
    // that names the file; false when the opener could not even start (the
    // box has been shown then too).
    virtual bool openWithDesktop(const QString& documentOrAddress) = 0;
    // Starts a program with an argument list (never through a shell).
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Sounds the bell.
    virtual void beep() = 0;
};

// The installed services. Before anything is installed, a Qt implementation
// is created on first use.
UiServices& ui();
// Installs services (not owned); nullptr goes back to the Qt implementation.
void setUiServices(UiServices* services);

// The application title used when a box has none.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// Convenience: MsgBox with the system's call shape.
inline int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {}) {
    return ui().msgBox(prompt, style, title);
}

}  // namespace brindle
