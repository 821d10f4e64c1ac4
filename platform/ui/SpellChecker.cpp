#include "platform/ui/SpellChecker.h"

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextEdit>

#include <hunspell.h>

namespace brindle {

// One Hunspell dictionary (US English), opened once; without the dictionary
// files every word counts as right.
struct SpellChecker::Dictionary {
    Hunhandle* handle = nullptr;

    Dictionary() {
        const QString base = QStringLiteral("/usr/share/hunspell/en_US");
        if (!QFile::exists(base + QStringLiteral(".aff")) || !QFile::exists(base + QStringLiteral(".dic"))) return;
        handle = Hunspell_create(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                                 QFile::encodeName(base + QStringLiteral(".dic")).constData());
    }
    ~Dictionary() {
        if (handle) Hunspell_destroy(handle);
    }
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;
};

namespace {

QTextCharFormat misspeltFormat() {
    QTextCharFormat f;
    f.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    f.setUnderlineColor(Qt::red);
    return f;
}

// Marks the misspellings of a multi-line box's document.
class Highlighter : public QSyntaxHighlighter {
public:
    Highlighter(QTextDocument* document, SpellChecker* checker) : QSyntaxHighlighter(document), m_checker(checker) {}

protected:
    void highlightBlock(const QString& text) override {
        const bool lastBlock = !currentBlock().next().isValid();
        const bool finishedOnly = m_checker->mode() != 4 && lastBlock;
        for (const auto& [start, length] : m_checker->misspellings(text, finishedOnly))
            setFormat(start, length, misspeltFormat());
    }

private:
    SpellChecker* m_checker;
};

// A line edit shows formats given as input-method attributes; an empty
// pre-edit text changes nothing else.
void markLine(QLineEdit* edit, const QList<QPair<int, int>>& words) {
    QList<QInputMethodEvent::Attribute> attributes;
    const int cursor = edit->cursorPosition();
    for (const auto& [start, length] : words)
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, start - cursor, length,
                                                   misspeltFormat());
    QInputMethodEvent event(QString(), attributes);
    QCoreApplication::sendEvent(edit, &event);
}

QWidget* editorOf(QWidget* box) {
    if (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box) || qobject_cast<QTextEdit*>(box))
        return box;
    if (auto* inner = box->findChild<QWidget*>(QStringLiteral("txtTextBox"))) return inner;
    if (auto* e = box->findChild<QLineEdit*>()) return e;
    if (auto* e = box->findChild<QPlainTextEdit*>()) return e;
    return box->findChild<QTextEdit*>();
}

}  // namespace

SpellChecker& SpellChecker::background() {
    static SpellChecker* checker = new SpellChecker();
    return *checker;
}

SpellChecker::SpellChecker() : QObject(qApp) {}
SpellChecker::~SpellChecker() = default;

void SpellChecker::setMyActiveControl(QObject* control) {
    m_activeControl = control;
    if (!control) detach();
}

bool SpellChecker::dictionaryLoaded() const {
    if (!m_dictionary) const_cast<SpellChecker*>(this)->m_dictionary = std::make_unique<Dictionary>();
    return m_dictionary->handle != nullptr;
}

bool SpellChecker::isCorrect(const QString& word) const {
    if (!dictionaryLoaded()) return true;
    // The dictionary is in UTF-8.
    return Hunspell_spell(m_dictionary->handle, word.toUtf8().constData()) != 0;
}

QList<QPair<int, int>> SpellChecker::misspellings(const QString& text, bool finishedOnly) const {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+(?:'[A-Za-z]+)*"));
    QList<QPair<int, int>> found;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const int start = static_cast<int>(m.capturedStart());
        const int length = static_cast<int>(m.capturedLength());
        if (finishedOnly && start + length >= text.size()) continue;
        if (!isCorrect(m.captured())) found.append({start, length});
    }
    return found;
}

void SpellChecker::attach(QWidget* box) {
    detach();
    if (!box) return;
    QWidget* editor = editorOf(box);
    if (!editor) return;
    m_box = box;
    m_editor = editor;
    if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        m_connections << connect(e, &QLineEdit::textChanged, this, &SpellChecker::remark);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) {
        m_highlighter = new Highlighter(e->document(), this);
    } else if (auto* e = qobject_cast<QTextEdit*>(editor)) {
        m_highlighter = new Highlighter(e->document(), this);
    }
    m_connections << connect(editor, &QObject::destroyed, this, [this]() { detach(); });
    remark();
}

void SpellChecker::detach() {
    for (const auto& c : m_connections) disconnect(c);
    m_connections.clear();
    if (auto* e = qobject_cast<QLineEdit*>(m_editor.data())) markLine(e, {});
    delete m_highlighter.data();
    m_highlighter = nullptr;
    m_box = nullptr;
    m_editor = nullptr;
}

void SpellChecker::remark() {
    if (auto* e = qobject_cast<QLineEdit*>(m_editor.data())) markLine(e, misspellings(e->text(), m_mode != 4));
}

}  // namespace brindle
