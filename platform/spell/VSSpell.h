#pragma once
// The spell checker the program's hidden background window carries, on
// Hunspell with the en_US dictionary plus a user dictionary (one word a
// line; "Add" in the spell dialog appends to it).
//
// Callers bind its members by number, so every number the program uses has
// one of our names in one table (dispatchTable()):
//    0 Text              the word to check; after a change, the replacement
//    2 CheckFrom         first character of a whole-field check (0)
//    4 CheckTo           end of the check (-1: the end); writing it starts
//                        the check of the field named by FieldHandle
//    7 UserDictionary    path of the user dictionary
//   26 FieldHandle       the field's window handle (see WindowHandles.h)
//   42 SuggestWords      the dialog offers suggestions
//   54 CheckWord()       checks Text as one word
//   56 AttachField(h)    spelling as you type in the field of handle h
//   57 TypingErrorAction what as-you-type does with a misspelling:
//                        0 nothing, 2 underline, 3 beep and underline
//   59 TypeAsYouGoMode   4 marks every word as the text changes, 3 only
//                        finished words
// Events, by number: 9 BadWord, 10 TextChanged, 11 CheckComplete,
// 15 DialogAction (the code of the button chosen). Each check raises exactly
// one CheckComplete, also when the user closes the dialog midway.
//
// The spell dialog sits behind SpellDialog, so tests answer it from a script.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QDialog;

namespace brindle {

// Codes of the dialog-action event: the button the user chose.
namespace spellcode {
constexpr qint16 ChangeAll = 1;
constexpr qint16 Change = 2;
constexpr qint16 Ignore = 3;
constexpr qint16 Add = 4;
constexpr qint16 Close = 5;
}  // namespace spellcode

// What the user chose for one misspelt word.
struct SpellAnswer {
    enum Action { Ignore, Change, ChangeAll, Add, Close };
    Action action = Close;
    QString replacement;   // for Change and Change All
};

class SpellDialog {
public:
    virtual ~SpellDialog();
    virtual SpellAnswer ask(const QString& badWord, const QStringList& suggestions) = 0;
};

// The dialog in use; nullptr goes back to the program's own window. Tests
// install a scripted one (not owned).
void setSpellDialog(SpellDialog* dialog);
SpellDialog& spellDialog();
// How the program's own spell window runs modally: its own event loop,
// unless a runner is given (a test that drives the window and returns).
void setSpellWindowRunner(std::function<void(QDialog&)> runner);

// The text with every whole-word occurrence of `word` from character `from`
// on, in any letter case, replaced (a longer word holding it is left alone).
QString replaceWholeWords(const QString& text, const QString& word, const QString& replacement, int from = 0);

class VSSpell : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int CheckFrom READ CheckFrom WRITE setCheckFrom)
    Q_PROPERTY(int CheckTo READ CheckTo WRITE setCheckTo)
    Q_PROPERTY(QString UserDictionary READ UserDictionary WRITE setUserDictionary)
    Q_PROPERTY(int FieldHandle READ FieldHandle WRITE setFieldHandle)
    Q_PROPERTY(bool SuggestWords READ SuggestWords WRITE setSuggestWords)
    Q_PROPERTY(int TypingErrorAction READ TypingErrorAction WRITE setTypingErrorAction)
    Q_PROPERTY(int TypeAsYouGoMode READ TypeAsYouGoMode WRITE setTypeAsYouGoMode)

public:
    struct DispatchEntry {
        int id;
        const char* name;
        bool method;
    };
    // The member numbers the program uses and our names for them.
    static const QList<DispatchEntry>& dispatchTable();

    // The program's checker (the background window's), made on first use.
    static VSSpell& background();
    explicit VSSpell(QObject* parent = nullptr);
    ~VSSpell() override;

    // Members by number; VbError 438 for a number not in the table.
    void setDispatch(int id, const QVariant& value);
    QVariant dispatch(int id) const;
    void callDispatch(int id, const QVariantList& args = {});

    QString Text() const { return m_text; }
    void setText(const QString& v) { m_text = v; }
    int CheckFrom() const { return m_checkFrom; }
    void setCheckFrom(int v) { m_checkFrom = v; }
    int CheckTo() const { return m_checkTo; }
    // Starts the whole-field check.
    void setCheckTo(int v);
    QString UserDictionary() const { return m_userDictionary; }
    // Reads the words of the file (a missing file is an empty dictionary).
    void setUserDictionary(const QString& path);
    int FieldHandle() const { return m_fieldHandle; }
    void setFieldHandle(int v) { m_fieldHandle = v; }
    bool SuggestWords() const { return m_suggest; }
    void setSuggestWords(bool v) { m_suggest = v; }
    int TypingErrorAction() const { return m_typingErrorAction; }
    void setTypingErrorAction(int v);
    int TypeAsYouGoMode() const { return m_mode; }
    void setTypeAsYouGoMode(int v) { m_mode = v; }

    Q_INVOKABLE void CheckWord();
    Q_INVOKABLE void AttachField(int handle);

    // Checks the field of FieldHandle from CheckFrom to CheckTo.
    void checkField();

    // ---- As you type -----------------------------------------------------
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    // Watches the typing in `box` (a text box, one of our text-box controls
    // or a rich-text box); the previous box is let go.
    void attach(QWidget* box);
    void detach();
    QWidget* attachedBox() const { return m_box.data(); }
    // The watched field; setting nothing lets it go.
    QObject* MyActiveControl() const { return m_box.data(); }
    void setMyActiveControl(QObject* control);

    // ---- Words -------------------------------------------------------------
    // True for a correctly spelled word, a word of the user dictionary, and
    // every word when no dictionary is available.
    bool isCorrect(const QString& word) const;
    bool dictionaryLoaded() const;
    QStringList suggestions(const QString& word) const;
    // The misspelled words of a text as (start, length) pairs. With
    // `finishedOnly`, a word running to the end of the text is left out.
    QList<QPair<int, int>> misspellings(const QString& text, bool finishedOnly) const;
    // Appends the word to the user dictionary; False (after a message box)
    // when the file cannot be written.
    bool addToUserDictionary(const QString& word);

signals:
    void BadWord(const QString& word);      // 9
    void TextChanged();                     // 10
    void CheckComplete();                   // 11
    void DialogAction(qint16 code);         // 15

private:
    void remark();
    void textEdited();
    // One answer of the dialog: the event it raises, the dictionary for Add.
    SpellAnswer askUser(const QString& word);

    struct Dictionary;
    std::unique_ptr<Dictionary> m_dictionary;
    QSet<QString> m_userWords;   // lower case
    QString m_text;
    int m_checkFrom = 0;
    int m_checkTo = -1;
    QString m_userDictionary;
    int m_fieldHandle = 0;
    bool m_suggest = true;
    int m_typingErrorAction = 2;
    int m_mode = 3;
    int m_lastMarked = 0;
    QPointer<QWidget> m_box;
    QPointer<QWidget> m_editor;
    QPointer<QObject> m_highlighter;
    QList<QMetaObject::Connection> m_connections;
};

}  // namespace brindle
