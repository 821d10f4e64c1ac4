#include "platform/spell/VSSpell.h"
#include "platform/controls/BoxKind.h"

#include "platform/controls/WindowHandles.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <hunspell.h>

namespace brindle {

// One Hunspell dictionary (US English), opened once per checker; without the
// dictionary files every word counts as right.
struct VSSpell::Dictionary {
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

const QRegularExpression& wordPattern() {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+(?:'[A-Za-z]+)*"));
    return word;
}

QTextCharFormat misspeltFormat() {
    QTextCharFormat f;
    f.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    f.setUnderlineColor(Qt::red);
    return f;
}

// Marks the misspellings of a multi-line box's document.
class Highlighter : public QSyntaxHighlighter {
public:
    Highlighter(QTextDocument* document, VSSpell* checker) : QSyntaxHighlighter(document), m_checker(checker) {}

protected:
    void highlightBlock(const QString& text) override {
        if (m_checker->TypingErrorAction() == 0) return;
        const bool lastBlock = !currentBlock().next().isValid();
        const bool finishedOnly = m_checker->mode() != 4 && lastBlock;
        for (const auto& [start, length] : m_checker->misspellings(text, finishedOnly))
            setFormat(start, length, misspeltFormat());
    }

private:
    VSSpell* m_checker;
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
    if (!box) return nullptr;
    if (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box) || qobject_cast<QTextEdit*>(box))
        return box;
    if (auto* inner = box->findChild<QWidget*>(QStringLiteral("txtTextBox"))) return inner;
    if (auto* e = box->findChild<QLineEdit*>()) return e;
    if (auto* e = box->findChild<QPlainTextEdit*>()) return e;
    return box->findChild<QTextEdit*>();
}

QString editorText(QWidget* editor) {
    if (auto* e = qobject_cast<QLineEdit*>(editor)) return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) return e->toPlainText();
    if (auto* e = qobject_cast<QTextEdit*>(editor)) return e->toPlainText();
    return {};
}

// Replaces characters of the editor in place (a rich-text box keeps its
// formatting around the change).
void replaceInEditor(QWidget* editor, int start, int length, const QString& with) {
    if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        QString t = e->text();
        t.replace(start, length, with);
        e->setText(t);
        return;
    }
    QTextDocument* doc = nullptr;
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) doc = e->document();
    if (auto* e = qobject_cast<QTextEdit*>(editor)) doc = e->document();
    if (!doc) return;
    QTextCursor c(doc);
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    c.insertText(with);
}

// The program's own spell dialog.
class SpellWindow : public SpellDialog {
public:
    SpellAnswer ask(const QString& badWord, const QStringList& suggestions) override {
        QDialog dlg(QApplication::activeWindow());
        dlg.setWindowTitle(QStringLiteral("Spelling"));
        auto* grid = new QGridLayout(&dlg);
        auto* word = new QLineEdit(badWord, &dlg);
        word->setReadOnly(true);
        auto* change = new QLineEdit(suggestions.value(0, badWord), &dlg);
        vbctl::declareBoxKind(change, vbctl::BoxKind::Text);
        auto* list = new QListWidget(&dlg);
        list->addItems(suggestions);
        QObject::connect(list, &QListWidget::currentTextChanged, change, &QLineEdit::setText);
        grid->addWidget(new QLabel(QStringLiteral("Not in dictionary:"), &dlg), 0, 0);
        grid->addWidget(word, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Change to:"), &dlg), 1, 0);
        grid->addWidget(change, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Suggestions:"), &dlg), 2, 0);
        grid->addWidget(list, 2, 1);
        auto* buttons = new QDialogButtonBox(Qt::Vertical, &dlg);
        grid->addWidget(buttons, 0, 2, 3, 1);
        SpellAnswer answer;
        const auto add = [&](const QString& caption, SpellAnswer::Action action) {
            QPushButton* b = buttons->addButton(caption, QDialogButtonBox::ActionRole);
            QObject::connect(b, &QPushButton::clicked, &dlg, [&, action]() {
                answer.action = action;
                answer.replacement = change->text();
                dlg.accept();
            });
            return b;
        };
        add(QStringLiteral("&Ignore"), SpellAnswer::Ignore);
        add(QStringLiteral("&Change"), SpellAnswer::Change)->setDefault(true);
        add(QStringLiteral("Change A&ll"), SpellAnswer::ChangeAll);
        add(QStringLiteral("&Add"), SpellAnswer::Add);
        add(QStringLiteral("Close"), SpellAnswer::Close);
        answer.action = SpellAnswer::Close;   // Esc and the close box
        if (runner())
            runner()(dlg);
        else
            dlg.exec();
        return answer;
    }
    static std::function<void(QDialog&)>& runner() {
        static std::function<void(QDialog&)> r;
        return r;
    }
};

SpellDialog* g_dialog = nullptr;

}  // namespace

SpellDialog::~SpellDialog() = default;

void setSpellDialog(SpellDialog* dialog) { g_dialog = dialog; }

void setSpellWindowRunner(std::function<void(QDialog&)> runner) { SpellWindow::runner() = std::move(runner); }

SpellDialog& spellDialog() {
    static SpellWindow window;
    return g_dialog ? *g_dialog : window;
}

namespace {
// The word standing on its own (not inside a longer word), in any letter case.
QRegularExpression wholeWord(const QString& word) {
    return QRegularExpression(QStringLiteral("(?<![A-Za-z0-9_'])") + QRegularExpression::escape(word) +
                                  QStringLiteral("(?![A-Za-z0-9_'])"),
                              QRegularExpression::CaseInsensitiveOption);
}
}  // namespace

QString replaceWholeWords(const QString& text, const QString& word, const QString& replacement, int from) {
    if (word.isEmpty()) return text;
    // Taken literally: a backslash in the replacement refers to nothing.
    QString out = text.left(from);
    qsizetype at = from;
    for (auto it = wholeWord(word).globalMatch(text, from); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(at, m.capturedStart() - at) + replacement;
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

const QList<VSSpell::DispatchEntry>& VSSpell::dispatchTable() {
    static const QList<DispatchEntry> table = {
        {0, "Text", false},           {2, "CheckFrom", false},      {4, "CheckTo", false},
        {7, "UserDictionary", false}, {26, "FieldHandle", false},   {42, "SuggestWords", false},
        {54, "CheckWord", true},      {56, "AttachField", true},    {57, "TypingErrorAction", false},
        {59, "TypeAsYouGoMode", false},
    };
    return table;
}

namespace {
const VSSpell::DispatchEntry& entryOf(int id) {
    for (const auto& e : VSSpell::dispatchTable())
        if (e.id == id) return e;
    raiseVb(vberr::NoSuchMember);
}
}  // namespace

VSSpell& VSSpell::background() {
    static VSSpell* checker = new VSSpell(qApp);
    return *checker;
}

VSSpell::VSSpell(QObject* parent) : QObject(parent) {}
VSSpell::~VSSpell() { detach(); }

void VSSpell::setDispatch(int id, const QVariant& value) {
    const DispatchEntry& e = entryOf(id);
    if (e.method) raiseVb(vberr::NoSuchMember);
    const QMetaProperty p = metaObject()->property(metaObject()->indexOfProperty(e.name));
    QVariant v = value;
    if (!v.convert(p.metaType())) raiseVb(vberr::TypeMismatch);
    p.write(this, v);
}

QVariant VSSpell::dispatch(int id) const {
    const DispatchEntry& e = entryOf(id);
    if (e.method) raiseVb(vberr::NoSuchMember);
    return metaObject()->property(metaObject()->indexOfProperty(e.name)).read(this);
}

void VSSpell::callDispatch(int id, const QVariantList& args) {
    const DispatchEntry& e = entryOf(id);
    if (!e.method) raiseVb(vberr::NoSuchMember);
    if (id == 54) {
        CheckWord();
    } else {
        if (args.isEmpty()) raiseVb(vberr::InvalidProcedureCall);
        bool ok = false;
        const int handle = args.first().toInt(&ok);
        if (!ok) raiseVb(vberr::TypeMismatch);
        AttachField(handle);
    }
}

void VSSpell::setCheckTo(int v) {
    m_checkTo = v;
    checkField();
}

void VSSpell::setUserDictionary(const QString& path) {
    m_userDictionary = path;
    m_userWords.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString w = QString::fromUtf8(line).trimmed();
        if (!w.isEmpty()) m_userWords.insert(w.toLower());
    }
}

void VSSpell::setTypingErrorAction(int v) {
    m_typingErrorAction = v;
    if (auto* h = qobject_cast<QSyntaxHighlighter*>(m_highlighter.data())) h->rehighlight();
    remark();
}

bool VSSpell::dictionaryLoaded() const {
    if (!m_dictionary) const_cast<VSSpell*>(this)->m_dictionary = std::make_unique<Dictionary>();
    return m_dictionary->handle != nullptr;
}

bool VSSpell::isCorrect(const QString& word) const {
    if (m_userWords.contains(word.toLower())) return true;
    if (!dictionaryLoaded()) return true;
    // The dictionary is in UTF-8.
    return Hunspell_spell(m_dictionary->handle, word.toUtf8().constData()) != 0;
}

QStringList VSSpell::suggestions(const QString& word) const {
    QStringList out;
    if (!m_suggest || !dictionaryLoaded()) return out;
    char** list = nullptr;
    const int n = Hunspell_suggest(m_dictionary->handle, &list, word.toUtf8().constData());
    for (int i = 0; i < n; ++i) out << QString::fromUtf8(list[i]);
    if (n > 0) Hunspell_free_list(m_dictionary->handle, &list, n);
    return out;
}

QList<QPair<int, int>> VSSpell::misspellings(const QString& text, bool finishedOnly) const {
    QList<QPair<int, int>> found;
    for (auto it = wordPattern().globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const int start = static_cast<int>(m.capturedStart());
        const int length = static_cast<int>(m.capturedLength());
        if (finishedOnly && start + length >= text.size()) continue;
        if (!isCorrect(m.captured())) found.append({start, length});
    }
    return found;
}

bool VSSpell::addToUserDictionary(const QString& word) {
    try {
        if (m_userDictionary.isEmpty()) raiseVb(vberr::FileNotFound);
        files::appendBytes(m_userDictionary, word.toUtf8() + "\r\n");
        m_userWords.insert(word.toLower());
        return true;
    } catch (const VbError& e) {
        ui().msgBox(QStringLiteral("The word \"") + word +
                        QStringLiteral("\" could not be added to the user dictionary. ") + e.description(),
                    vbExclamation, QStringLiteral("Spelling"));
        return false;
    }
}

SpellAnswer VSSpell::askUser(const QString& word) {
    SpellAnswer a = spellDialog().ask(word, suggestions(word));
    switch (a.action) {
    case SpellAnswer::ChangeAll: emit DialogAction(spellcode::ChangeAll); break;
    case SpellAnswer::Change: emit DialogAction(spellcode::Change); break;
    case SpellAnswer::Ignore: emit DialogAction(spellcode::Ignore); break;
    case SpellAnswer::Add:
        emit DialogAction(spellcode::Add);
        addToUserDictionary(word);
        break;
    case SpellAnswer::Close: emit DialogAction(spellcode::Close); break;
    }
    if (a.action == SpellAnswer::Change || a.action == SpellAnswer::ChangeAll) {
        m_text = a.replacement;
        emit TextChanged();
    }
    return a;
}

void VSSpell::CheckWord() {
    const QString word = m_text.trimmed();
    if (!word.isEmpty() && !isCorrect(word)) {
        emit BadWord(word);
        askUser(word);
    }
    emit CheckComplete();
}

void VSSpell::checkField() {
    // One completion whatever happens in between (a closed dialog, a field
    // that went away).
    struct Complete {
        VSSpell* s;
        ~Complete() { emit s->CheckComplete(); }
    } complete{this};
    QPointer<QWidget> editor = editorOf(vbctl::widgetOfHandle(m_fieldHandle));
    if (!editor) return;
    const int startLength = static_cast<int>(editorText(editor).size());
    const int end0 = m_checkTo < 0 ? startLength : qMin(m_checkTo, startLength);
    int delta = 0;   // how much the changes so far lengthened the text
    int pos = qMax(0, m_checkFrom);
    while (editor) {
        const QString text = editorText(editor);
        const int end = qMin(static_cast<int>(text.size()), end0 + delta);
        QRegularExpressionMatch bad;
        for (auto it = wordPattern().globalMatch(text, pos); it.hasNext();) {
            const auto m = it.next();
            if (m.capturedEnd() > end) break;
            if (!isCorrect(m.captured())) {
                bad = m;
                break;
            }
        }
        if (!bad.hasMatch()) return;
        const QString word = bad.captured();
        const int start = static_cast<int>(bad.capturedStart());
        emit BadWord(word);
        const SpellAnswer a = askUser(word);
        if (!editor) return;
        switch (a.action) {
        case SpellAnswer::Close: return;
        case SpellAnswer::Ignore:
        case SpellAnswer::Add: pos = start + static_cast<int>(word.size()); break;
        case SpellAnswer::Change:
            replaceInEditor(editor, start, static_cast<int>(word.size()), a.replacement);
            delta += static_cast<int>(a.replacement.size() - word.size());
            pos = start + static_cast<int>(a.replacement.size());
            break;
        case SpellAnswer::ChangeAll: {
            // Every later occurrence of the whole word, in any letter case,
            // within the checked range; each is replaced on its own, from the
            // last, so a rich-text box keeps the formatting around them.
            QList<QPair<int, int>> found;
            for (auto it = wholeWord(word).globalMatch(text.left(end), start); it.hasNext();) {
                const auto m = it.next();
                found.append({static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength())});
            }
            for (auto it = found.crbegin(); it != found.crend(); ++it) {
                replaceInEditor(editor, it->first, it->second, a.replacement);
                delta += static_cast<int>(a.replacement.size()) - it->second;
            }
            pos = start + static_cast<int>(a.replacement.size());
            break;
        }
        }
    }
}

// ---------------------------------------------------------------- as you type

void VSSpell::AttachField(int handle) { attach(vbctl::widgetOfHandle(handle)); }

void VSSpell::setMyActiveControl(QObject* control) {
    if (!control) detach();
    else attach(qobject_cast<QWidget*>(control));
}

void VSSpell::attach(QWidget* box) {
    detach();
    QWidget* editor = editorOf(box);
    if (!editor) return;
    m_box = box;
    m_editor = editor;
    if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        m_connections << connect(e, &QLineEdit::textChanged, this, &VSSpell::textEdited);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) {
        m_highlighter = new Highlighter(e->document(), this);
        m_connections << connect(e, &QPlainTextEdit::textChanged, this, &VSSpell::textEdited);
    } else if (auto* e = qobject_cast<QTextEdit*>(editor)) {
        m_highlighter = new Highlighter(e->document(), this);
        m_connections << connect(e, &QTextEdit::textChanged, this, &VSSpell::textEdited);
    }
    m_connections << connect(editor, &QObject::destroyed, this, [this]() { detach(); });
    m_lastMarked = static_cast<int>(misspellings(editorText(editor), m_mode != 4).size());
    remark();
}

void VSSpell::detach() {
    for (const auto& c : m_connections) disconnect(c);
    m_connections.clear();
    if (auto* e = qobject_cast<QLineEdit*>(m_editor.data())) markLine(e, {});
    delete m_highlighter.data();
    m_highlighter = nullptr;
    m_box = nullptr;
    m_editor = nullptr;
    m_lastMarked = 0;
}

void VSSpell::textEdited() {
    if (!m_editor) return;
    const int marked = static_cast<int>(misspellings(editorText(m_editor), m_mode != 4).size());
    // A new misspelling beeps in the "beep and underline" action.
    if (m_typingErrorAction == 3 && marked > m_lastMarked) ui().beep();
    m_lastMarked = marked;
    remark();
}

void VSSpell::remark() {
    auto* e = qobject_cast<QLineEdit*>(m_editor.data());
    if (!e) return;
    markLine(e, m_typingErrorAction == 0 ? QList<QPair<int, int>>() : misspellings(e->text(), m_mode != 4));
}

}  // namespace brindle

#include "moc_VSSpell.cpp"
