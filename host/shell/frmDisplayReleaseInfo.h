#pragma once
// The release-information window: the release notes shipped in the program
// folder as "reginfofar.html" (Qt rich text), read-only, and the setting
// "Show Release Info at Startup".
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTextBrowser;

namespace brindle {

class frmDisplayReleaseInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmDisplayReleaseInfo(QWidget* parent = nullptr);

    // The notes file in ProgDir (name looked up without regard to case).
    static QString NotesFilePath(const QString& progDir);

    QTextBrowser* RichTextBox1 = nullptr;
    QCheckBox* chkLoadTipsAtStartup = nullptr;
    QPushButton* CancelButton = nullptr;
};

}  // namespace brindle
