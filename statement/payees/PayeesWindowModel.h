#pragma once
// What the "Payees" window (dlgPayees) shows and does, without widgets: the
// two list boxes (the file's and the master payees, each sorted by name
// without regard to case, an entry's item data the number of its payee's
// key, nameless payees unlisted), the edit group's boxes and locks, which
// buttons are enabled, and every command. Commands write at once: the file
// list into the statement, the master list into "MasterPayees.sys", the
// links into "ZtControlPayees"; closing writes nothing. Messages go through
// the library's message boxes.
#include <QList>
#include <QString>
#include <array>
#include <functional>

class QObject;

namespace brindle::ledra {

class clsPayees;

class PayeesWindowModel {
public:
    enum class Which { None, File, Master };
    struct Entry {
        QString text;
        int itemData = 0;
    };
    // The statement box the window is opened for, as the window sees it.
    // Its line number and description are asked for only when the window
    // has a current line: a party address box has neither, and looking its
    // description up would name a field that does not exist.
    struct Opening {
        QString ztName;
        QString payeeInfo;
        std::function<QString()> lineNumber;
        std::function<QString()> lineDescription;
    };

    PayeesWindowModel(clsPayees& filePayees, clsPayees& masterPayees);

    // Lists both payee lists and sets the headings and the Deselect button
    // for the opening box.
    void Load(const Opening& opening);
    // The window's activation: the name box's capacity for the layout.
    void Activate(bool hud1A);

    // A user's click on a list entry: that entry is selected (the other
    // list's selection goes) and its payee shown in the edit group.
    void ClickEntry(Which list, int row);
    // Focus into a list box: the other list loses its selection.
    void FocusList(Which list);
    // A change the user made in the name box or an address box (0 to 5).
    void NameChanged(const QString& text);
    void AddressChanged(int index, const QString& text);
    // The buttons' enablement: "Save As New Payee" exactly while a name is
    // typed in adding or editing, whatever has the focus.
    void RefreshButtons();
    // The step the last command reached: where it failed, when it failed.
    // Each command has steps of its own.
    int Step() const { return m_step; }

    void AddNewPayee();
    // Opens the selected payee's name and address for editing.
    void EditSelectedPayee();
    void SaveAsNewPayee();
    // Writes the edited name and address; a blank name is refused with a
    // message and the edit goes on.
    void SaveEdit();
    void CancelEdit();
    void DeleteSelectedPayee();
    void CopyToMasterList();
    // True when the payee was assigned and the window closes.
    bool SelectPayeeForCurrentLine();
    void DeselectPayee();

    // ---- What the window shows ------------------------------------------------
    QString Caption;
    QString Label1;
    QString CurrentPayee;           // lblCurrentPayee
    bool CurrentPayeeVisible = true;
    QString DeselectCaption = QStringLiteral("Deselect Payee for Current Line");
    QList<Entry> FileEntries, MasterEntries;
    int FileSelection = -1, MasterSelection = -1;
    QString PayeeNameText;
    std::array<QString, 6> AddressTexts;   // Address1, Address2, City, State, Zip, Memo
    QString AddressMulti;                  // the stored address text of the payee shown
    bool BoxesLocked = true;
    QString NameCapacity = QStringLiteral("3.5i");
    bool FocusNameBox = false;             // a command asks for the name box's focus

    bool SelectEnabled = false;
    bool DeselectEnabled = true;
    bool CloseEnabled = true;
    bool AddNewEnabled = true;
    bool SaveAsNewEnabled = false;
    bool EditEnabled = false;
    bool SaveEnabled = false;
    bool CancelEnabled = false;
    bool DeleteEnabled = false;
    bool CopyEnabled = true;
    bool ListsEnabled = true;
    bool Editing = false;

    // The window has a current line (it was not opened from a party address).
    bool HasCurrentLine() const { return m_hasCurrentLine; }
    const QString& PayeeFieldName() const { return m_payeeFieldName; }
    bool Viewing() const { return AddNewEnabled; }

private:
    clsPayees& listOf(Which which) const;
    QList<Entry>& entriesOf(Which which);
    int& selectionOf(Which which);
    QString letterOf(Which which) const;
    void refreshButtons();
    void focusList(Which list);
    void relist(Which which);
    void listPayee(Which which, const QString& name, const QString& key);
    void showPayee(Which which);
    void emptyBoxes();
    void endEdit();
    void lockBoxes(bool locked);
    bool writeList(Which which);
    void saveChanges(Which which, const QString& key, const QString& name, const QString& addressText);
    bool copyMasterPayeeToFile();
    QString addressFromBoxes() const;
    void markStatementChanged();
    // lblCurrentPayee and Deselect from the line's payee as the file holds it.
    void showLinePayee();

    clsPayees& m_file;
    clsPayees& m_master;
    Which m_current = Which::None;
    QString m_shownPayeeKey;
    int m_editedRow = -1;
    bool m_hasCurrentLine = true;
    bool m_deselectAllowed = true;  // false for "Lender Name"
    QString m_payeeFieldName;
    int m_step = 1;  // the load's first step: reading the opening box
};

}  // namespace brindle::ledra
