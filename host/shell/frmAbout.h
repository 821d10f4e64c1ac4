#pragma once
// The About box: the program's title and version, where the program and the
// user's files live, which forms library supplied the current form, the
// copyright texts and the screen size; File Paths, Print About Box, Close.
// In the settlement edition a hidden gesture on the "Source:" line (a
// double-click, then "R") disconnects the computer from the shared network
// folder.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brindle {

// What the start of the program found and the About box shows: the user
// files folder of this run, the folder the start failed to enter ("" when
// none; else a drive letter, "--" and the folder) and the copyright warning.
struct RunFacts {
    QString FilesDir;
    QString UnreachableFilesDir;
    QString CopyrightWarningText;
};
RunFacts& runFacts();

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Fills the window; also run again after the disconnect.
    void Form_Load();
    // "Print About Box": asks, then prints an image of the window with
    // white backgrounds and gives every control its own colour back.
    void cmdPrint_Click();
    void cmdPaths_Click();
    // Every character key typed in the window, whatever control has the focus.
    void KeyPressed(QChar key);
    // The double-click on the "Source:" line.
    void lblVsview_DblClick();
    bool DisconnectArmed() const { return m_disconnectArmed; }

    // "Version x.y.z" with a last component made only of zeros dropped
    // ("Version 3.0.0" -> "Version 3.0."); other versions stay whole.
    static QString VersionCaption(const QString& mainAppVersion);

    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblPath = nullptr;
    QLabel* lblVsview = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QLabel* lblFarText = nullptr;
    QLineEdit* txtExeName = nullptr;
    QLineEdit* txtInfo2 = nullptr;
    QLineEdit* txtScreenRes = nullptr;
    QPlainTextEdit* txtFilesDir = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdPaths = nullptr;
    QPushButton* cmdPrintButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void disconnectFromNetworkFolder();
    void watchKeys(QWidget* w);

    bool m_disconnectArmed = false;
};

}  // namespace brindle
