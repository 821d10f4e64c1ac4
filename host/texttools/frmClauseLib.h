#pragma once
// "Clause Library": the standard clauses shipped in the program folder
// ("filesetclauses.sys", changed only in developer mode) and the user's own
// ("customclauses.sys" in the settings folder). A highlighted clause, or the
// checked ones joined, fill the Selected Clauses Box; Insert puts its text
// into the active form's field at the caret the opener gave, and hides the
// window (the opener owns and deletes it). Add and Edit open the clause
// editor, which stores through cmdSaveAsClick; every change is written to
// its file at once.
//
// A list whose file could not be read stays read-only for this opening, so
// no change writes an empty list over clauses the file still holds.
#include "host/texttools/ClauseFiles.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace brindle {

class FormSubs;

class frmClauseLib : public QDialog {
    Q_OBJECT
    // Characters before the caret in the target field; set before the window loads.
    Q_PROPERTY(qint32 ActiveControlSelStart READ ActiveControlSelStart WRITE setActiveControlSelStart)

public:
    explicit frmClauseLib(FormSubs& hub, QWidget* parent = nullptr);

    qint32 ActiveControlSelStart() const { return m_selStart; }
    void setActiveControlSelStart(qint32 value) { m_selStart = value; }

    // Loads the window, shows it modally and answers whether a clause was
    // inserted (and forgets it).
    Q_INVOKABLE bool TextWasInserted();
    // Stores a clause into the list shown; an empty name means the
    // highlighted clause (an edit).
    Q_INVOKABLE void cmdSaveAsClick(QString& NewClauseName, QString& NewClauseText);
    // The folder of list 0 or 1.
    Q_INVOKABLE QString ClauseLocation(qint16 ListBoxIndex);

    // The window's load: both lists read, the list chosen, the field checked.
    void Load();

    // The controls, for the editor and for tests.
    QListWidget* list(int index) const { return m_lists[index]; }
    QRadioButton* listOption(int index) const { return m_options[index]; }
    QPlainTextEdit* selectedClausesBox() const { return m_box; }
    QPushButton* insertButton() const { return m_paste; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* uncheckAllButton() const { return m_selectNone; }
    QGroupBox* listChoice() const { return m_chooseList; }
    QLabel* insertHint() const { return m_pasteHint; }
    // The list shown (the first visible one), 0 or 1.
    int shownList() const;

    // The commands, as their buttons run them.
    void cmdPasteClick();
    void cmdAddClauseClick();
    void cmdEditClauseClick();
    void cmdDeleteClick();
    void cmdSelectNoneClick();
    // A click on a row of list 0 or 1 (its highlight or its check).
    void lstClausesClick(int index);

private:
    FormSubs& m_hub;
    void chooseList(int index);
    // Reads a list from its file into its collection and list box.
    void LoadClauseFile(int index);
    // True when the list may be written; else says why.
    bool listWritable(int index);
    bool writeList(int index);
    void errorBox(const QString& prefix, int step);
    void selectOption(int index);
    void highlightRow(int index, const QString& name);

    qint32 m_selStart = 0;
    CollectionPtr m_clauseLists[2];
    bool m_unreadable[2] = {false, false};
    QString m_fieldText;
    QString m_textBeforeCaret;
    QString m_textAfterCaret;
    QPointer<QWidget> m_field;
    bool m_textInserted = false;

    QPlainTextEdit* m_box;
    QGroupBox* m_chooseList;
    QRadioButton* m_options[2];
    QListWidget* m_lists[2];
    QPushButton* m_paste;
    QLabel* m_pasteHint;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_selectNone;
};

// The clause editor: a new clause with its name ("Add New Clause"), or the
// text of the highlighted clause ("Edit Clause"). It refuses the two
// separators of the clause files in a name or text, naming the character.
class frmClauseAdd : public QDialog {
    Q_OBJECT
public:
    // Add mode without a clause name; edit mode with the edited clause's name.
    frmClauseAdd(frmClauseLib& library, const QString& editedName, const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return m_text; }
    QWidget* nameBox() const { return m_name; }
    QPushButton* saveAsButton() const { return m_saveAs; }
    QPushButton* saveButton() const { return m_save; }

    void cmdSaveAsClick();
    void cmdSaveClick();

private:
    void updateSaveAs();
    QString clauseName() const;
    // True when the text or the name holds a separator (told to the user).
    bool refusesSeparators(const QString& name, const QString& text);

    frmClauseLib& m_library;
    QPlainTextEdit* m_text;
    QWidget* m_name;
    QPushButton* m_saveAs;
    QPushButton* m_save;
};

}  // namespace brindle
