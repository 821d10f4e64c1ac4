#pragma once
// "Select forms to Print/Preview/Convert to PDF": every form the form-set
// menus offer, grouped by menu category, with a check box on each
// picture-fill form; the checked forms print, preview or become a PDF in one
// job, and named groups of forms check a recurring set with one click.
// The same dialog is the transaction history ("Transaction History - Select
// Forms for Current File"), in which the forms used by the open transaction
// are recorded; every save of an edited transaction records them unseen
// (SaveTransaction).
//
// The dialog loads once, at the first of MyFunction, SaveTransaction and
// PrePrint, in the mode TransactionHistory then sets. A store of groups that
// could not be read at the load is never written by this instance: the
// group commands say so, and the writes after a print or a save skip it with
// one box (the save itself goes on).
#include "host/groups/BatchPrint.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace brindle {

class FormSubs;
class FlexGridModel;
class FlexGridView;
class clsFormsGroups;

class frmSelectPrintPF : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool TransactionHistory READ TransactionHistory WRITE setTransactionHistory)

public:
    explicit frmSelectPrintPF(FormSubs& hub, QWidget* parent = nullptr);
    ~frmSelectPrintPF() override;

    // Grid columns.
    static constexpr int ColOutline = 0;
    static constexpr int ColCategory = 1;
    static constexpr int ColTitle = 2;
    static constexpr int ColCheck = 3;
    static constexpr int ColFormName = 4;

    bool TransactionHistory() const { return m_transactionHistory; }
    void setTransactionHistory(bool on) { m_transactionHistory = on; }

    // Shows the dialog modally; "SelectForm" with the form's name in
    // MyParameter after a double-click on a form row, else two empty texts.
    // Unloads the dialog before it returns.
    Q_INVOKABLE QString MyFunction(QString& MyParameter);
    // Prints the active form alone or every checked form (BatchPrint); True
    // when some form of the job was drawn and shown.
    Q_INVOKABLE bool PrePrint(bool CurrentFormOnly, bool Repeat);
    // Records the checked forms (with the edited ones and the history
    // members the grid does not list) as the file's "All Forms Used in
    // Current File", then unloads the dialog.
    Q_INVOKABLE void SaveTransaction();

    // The grid, the group list and the checks.
    void ShowAllForms();
    void UpdateButtons();
    bool AnyFormChecked() const;
    void LoadGroup(bool FileGroup, QString GroupName);
    // False when nothing was written (the store failed to read, or the
    // write failed; each reported).
    bool SaveGroup(bool FileGroup, QString GroupName, bool Merge, bool CurrentFormOnly);
    // Selects a list entry and loads its group, as a click does.
    void selectGroupEntry(int index);
    int LastPresetIndex() const { return m_lastPresetIndex; }

    // The commands.
    void cmdPrintCurrentFormClick();
    void cmdPrintSelectedFormsClick();
    void cmdSaveGroupClick();
    void cmdSaveAsClick();
    void cmdDeleteGroupClick();
    void optShowClick(int index);
    // The file's groups after a job was drawn: "Last Print/Preview Job"
    // (replaced), "All Forms Used in Current File" (merged) and the selected
    // system group's name (replaced), from the active form alone or the
    // checked rows. The print commands run it when PrePrint says True.
    void writeGroupsAfterPrint(bool CurrentFormOnly);

    FlexGridModel* grid() const { return m_grid; }
    FlexGridView* gridView() const { return m_view; }
    QListWidget* groupList() const { return m_lstGroups; }
    QLineEdit* newGroupNameBox() const { return m_ztNewGroupName; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureLoaded();
    void load();
    void listClick(int index);
    void gridAfterCollapse(int row, bool collapsed);
    void gridDblClick(int row, int col);
    void newGroupNameChanged();
    void setTransactionClick();
    bool saveGroupOf(bool FileGroup, const QString& GroupName, bool Merge, const QStringList& candidates);
    QStringList checkedFormNames() const;
    void hideUncheckedRows();
    bool isCategoryRow(int row) const;
    bool isChecked(int row) const;
    QString activeFormName() const;
    bool storeUnread(bool FileGroup) const;
    // A store's members are changed on a copy, which takes the store's place
    // only once it is written (commitStore): a failed write leaves the
    // members in memory as the store on disk still holds them.
    // The copy holds every member but those of GroupName (none left out
    // without one).
    std::unique_ptr<clsFormsGroups> storeWithout(bool FileGroup, const std::optional<QString>& GroupName) const;
    // False (reported by the store) when the copy could not be written.
    bool commitStore(bool FileGroup, std::unique_ptr<clsFormsGroups> next);
    // Save Group and Delete Group start here: a preset entry is refused
    // ("cannot be <done>", "Cannot <verb> preset group"), and so is a system
    // store that could not be read.
    bool systemGroupSelected(int index, const QString& done, const QString& verb) const;
    void reportFailure(const QString& tag, int step) const;

    FormSubs& m_hub;
    BatchPrint m_batch;
    std::unique_ptr<clsFormsGroups> m_systemGroups;
    std::unique_ptr<clsFormsGroups> m_fileGroups;
    // Until a store was read at the load (a load that failed before leaves
    // both stores alone too).
    bool m_systemGroupsUnread = true;
    bool m_fileGroupsUnread = true;
    bool m_transactionHistory = false;
    bool m_loaded = false;
    bool m_groupJustLoaded = false;
    bool m_olderForms = false;
    int m_lastPresetIndex = 0;
    QString m_resultCommand;
    QString m_resultFormName;

    FlexGridModel* m_grid;
    FlexGridView* m_view;
    QRadioButton* m_optShowAll;
    QRadioButton* m_optShowChecked;
    QPushButton* m_cmdPrintCurrentForm;
    QPushButton* m_cmdPrintSelectedForms;
    // Closes the print selection; transaction history closes by its own button.
    QPushButton* m_cmdClose;
    QListWidget* m_lstGroups;
    QPushButton* m_cmdSaveGroup;
    QPushButton* m_cmdDeleteGroup;
    QLineEdit* m_ztNewGroupName;
    QPushButton* m_cmdSaveAs;
    QLabel* m_lblCurrentFormTitle;
    QLabel* m_lblOlderForms;
};

namespace groups {
// The title a menu entry has in the print selection: six long words
// shortened (letter case ignored), proper case split at white space only,
// then "Far/bar" written "Far/Bar".
QString printSelectionTitle(const QString& FormTitle);
}  // namespace groups

}  // namespace brindle
