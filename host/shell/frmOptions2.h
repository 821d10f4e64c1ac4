#pragma once
// "Set User Preferences": the folder for the user's transaction files, the
// untitled template transaction, the form shown at start and other options
// (field colour, automatic font reduction, spelling as you type, strike-out
// style and pen width, logo enlargement). Every option takes effect as soon
// as its control changes; "&Close" (also Enter and Esc) closes the dialog.
//
// Constructing the dialog runs its load; showing it activates it, and only
// then do the option handlers that the load would otherwise trigger write
// anything (FormActivated).
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace brindle {

class frmOptions2 : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)

public:
    explicit frmOptions2(QWidget* parent = nullptr);

    bool FormActivated() const { return m_formActivated; }
    void setFormActivated(bool value) { m_formActivated = value; }

    void Form_Load();
    // The last tab whose panel can be shown (1 in the settlement edition).
    int lastUsablePanel() const { return m_lastPanel; }
    // The folder the folder list stands on.
    QString dirPath() const { return m_dirPath; }

    // Handlers, also driven by tests.
    void tbsOptions_Click();
    // Ctrl+Tab: the next tab, the first after the last.
    void selectNextTab();
    // Opens a folder of the folder list (its double-click); a folder that
    // cannot be read restores the list and says so.
    void Dir1_Change(const QString& path);
    void cmdOK_Click();
    void cmdSaveUntitled_Click();
    void cmdRestoreFactory_Click();
    void cmdApplyStartup_Click();
    void chkTrimwell_Click();
    void optTypeAsYouGo_Click(int Index);
    void optXOStyle_Click(int Index);
    void cmbEnlargeLogo_Click();
    void cmdChooseColor_Click();
    void txtXOPenWidth_Validate();

    // The controls, by their names.
    QTabBar* tbsOptions = nullptr;
    QList<QWidget*> picOptions;
    QList<QGroupBox*> fraSamples;
    QLabel* lblIntro = nullptr;
    QListWidget* Dir1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblNewUserDir = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSaveUntitled = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdRestoreFactory = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* lstStartUpChoices = nullptr;
    QPushButton* cmdApplyStartup = nullptr;
    QPushButton* cmdChooseColor = nullptr;
    QCheckBox* chkTrimwell = nullptr;
    QGroupBox* Frame1 = nullptr;
    QList<QRadioButton*> optTypeAsYouGo;
    QGroupBox* fraXO = nullptr;
    QList<QRadioButton*> optXOStyle;
    QLineEdit* txtXOPenWidth = nullptr;
    QComboBox* cmbEnlargeLogo = nullptr;
    QLabel* lblEnlargeLogo = nullptr;
    QPushButton* cmdCancel = nullptr;
    // Pages beyond the four above, each with its own tab after theirs; every
    // one usable whatever the edition.
    QList<QWidget*> extraPages;
    // The settlement edition's "QuickBooks" tab and its page, one of the
    // pages above, made by the statement library (absent until it is loaded).
    int quickBooksTab = -1;
    QWidget* picQuickBooks = nullptr;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // A page of its own behind a new tab, placed as the four panels are.
    void addPage(const QString& caption, QWidget* page);
    void showFolder(const QString& path);
    void setNewUserDirLabel();
    void lockPenWidth(bool locked);
    void fillStartUpChoices();
    // Answers a pen-width key; True when the key is consumed.
    bool penWidthKey(QKeyEvent* key);
    void validateIfPenWidthHasFocus();

    bool m_formActivated = false;
    int m_lastPanel = 3;
    QString m_dirPath;
    QString m_rememberedPath;   // the folder when the list last got the focus
};

}  // namespace brindle
