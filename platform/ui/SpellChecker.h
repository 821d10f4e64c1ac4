#pragma once
// Spelling as you type, on Hunspell with the en_US dictionary. One checker,
// the background window's, watches the typing in one box at a time and
// marks its misspelled words with a wavy underline: multi-line boxes through
// their document, single-line boxes through the line edit's text formats.
//
// Two watch modes: mode 4 marks every misspelled word as the text changes,
// the word being typed included; mode 3 marks a word only once it is
// finished (a separator follows it).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace brindle {

class SpellChecker : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ManualOneWordCheck READ ManualOneWordCheck WRITE setManualOneWordCheck)
    Q_PROPERTY(QObject* MyActiveControl READ MyActiveControl WRITE setMyActiveControl)
    Q_PROPERTY(int BadWordCount READ BadWordCount WRITE setBadWordCount)

public:
    // The background window's checker, made on first use.
    static SpellChecker& background();
    ~SpellChecker() override;

    bool ManualOneWordCheck() const { return m_manualOneWordCheck; }
    void setManualOneWordCheck(bool value) { m_manualOneWordCheck = value; }
    // The field under check; setting nothing also stops the watch.
    QObject* MyActiveControl() const { return m_activeControl.data(); }
    void setMyActiveControl(QObject* control);
    int BadWordCount() const { return m_badWordCount; }
    void setBadWordCount(int value) { m_badWordCount = value; }

    // The watch mode used by the next attach (3 or 4).
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    // Starts watching the typing in `box` (a text box, one of our text-box
    // controls or a rich-text box); the previous box is let go.
    void attach(QWidget* box);
    void detach();
    // The box being watched; nullptr when none.
    QWidget* attachedBox() const { return m_box.data(); }

    // True for a correctly spelled word (also when no dictionary is
    // available, so that nothing is marked then).
    bool isCorrect(const QString& word) const;
    bool dictionaryLoaded() const;
    // The misspelled words of a text as (start, length) pairs. With
    // `finishedOnly`, a word running to the end of the text is left out.
    QList<QPair<int, int>> misspellings(const QString& text, bool finishedOnly) const;

private:
    SpellChecker();
    void remark();

    struct Dictionary;
    std::unique_ptr<Dictionary> m_dictionary;
    bool m_manualOneWordCheck = false;
    QPointer<QObject> m_activeControl;
    int m_badWordCount = 0;
    int m_mode = 3;
    QPointer<QWidget> m_box;         // the box as attached
    QPointer<QWidget> m_editor;      // its editing widget
    QPointer<QObject> m_highlighter;
    QList<QMetaObject::Connection> m_connections;
};

}  // namespace brindle
