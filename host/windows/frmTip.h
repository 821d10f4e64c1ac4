#pragma once
// The tip-of-the-day window, shared by the program and the statement
// library Ledra (which links this library): one tip at a time from a text
// file of tips, a Next button and the "Show Tips at Startup" setting.
//
// The program's variant reads ProgDir/"TIPOFDAY.TXT", or ProgDir/<local
// title>".tip" when the local information names a title and that file
// exists, and starts at a random tip. Ledra's variant reads the host's
// ProgDir/"HUDTIPS.TXT", always starts at tip 1 and shows the tip in a
// borderless text box inside a resizer fitted by the dialog sizer.
#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brindle {

class frmTip : public QDialog {
    Q_OBJECT
public:
    enum class Variant { Program, Ledra };
    // A random number from 0 up to but not including 1.
    using RandomSource = std::function<double()>;

    // Loads the window (the tip file, the check box, the first tip).
    // `random` defaults to a generator seeded from the clock.
    explicit frmTip(Variant variant = Variant::Program, QWidget* parent = nullptr, RandomSource random = {});

    // The tip file this variant reads, for ProgDir `progDir` and the local
    // information's title `localTitle`.
    static QString TipFilePath(Variant variant, const QString& progDir, const QString& localTitle);

    // Reads every line of the file as a tip (an empty line is an empty tip)
    // and shows the first tip. False, without reading, for an empty path or
    // a missing file, and after the message when the file cannot be read.
    bool LoadTips(const QString& path);
    // Puts the current tip into the tip box; with no tips nothing changes.
    void DisplayCurrentTip();
    // Next Tip: the following tip, after the last one the first.
    void NextTip();

    // What the window shows and holds.
    QString tipText() const;
    int currentTip() const { return m_currentTip; }
    const QStringList& tips() const { return m_tips; }
    QString tipFile() const { return m_tipFile; }

    QCheckBox* chkLoadTipsAtStartup = nullptr;
    QPushButton* cmdNextTip = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblTipText = nullptr;          // the program's variant
    QPlainTextEdit* txtTipText = nullptr;  // Ledra's variant

private:
    void setTipText(const QString& text);
    void checkBoxClicked();

    Variant m_variant;
    RandomSource m_random;
    QStringList m_tips;
    int m_currentTip = 0;
    QString m_tipFile;
};

}  // namespace brindle
