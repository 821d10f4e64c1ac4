#include "host/entry/RichTextBox.h"

#include "platform/controls/CrLfText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace brindle {
namespace {

using crlf::toOuterLines;
using crlf::toBoxLines;

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::Change);
}

QString RichTextBox::Text() const { return toOuterLines(toPlainText()); }

void RichTextBox::setText(const QString& value) { setPlainText(toBoxLines(value)); }

QString RichTextBox::SelText() const {
    QString t = textCursor().selectedText();
    // Qt marks paragraph breaks in selectedText with U+2029, not with a line feed.
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return toOuterLines(t);
}

void RichTextBox::setSelText(const QString& value) {
    QTextCursor c = textCursor();
    // Replaces the selection if there is one; the caret ends up after the new text.
    c.insertText(toBoxLines(value));
    setTextCursor(c);
}

int RichTextBox::toDocument(qint32 boundaryPos) const { return crlf::toBoxPos(toPlainText(), boundaryPos); }

qint32 RichTextBox::toBoundary(int documentPos) const { return crlf::toOuterPos(toPlainText(), documentPos); }

qint32 RichTextBox::SelStart() const { return toBoundary(textCursor().selectionStart()); }

void RichTextBox::setSelStart(qint32 value) {
    QTextCursor c = textCursor();
    // Moves the anchor too, so any selection collapses; set SelLength after SelStart.
    c.setPosition(toDocument(qMax(0, value)));
    setTextCursor(c);
}

qint32 RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    // Both ends are converted before subtracting: with "a", a break and "b" all selected, the
    // document counts 3 and the result is 4.
    return toBoundary(c.selectionEnd()) - toBoundary(c.selectionStart());
}

void RichTextBox::setSelLength(qint32 value) {
    QTextCursor c = textCursor();
    const qint32 start = toBoundary(c.selectionStart());
    c.setPosition(toDocument(start));
    c.setPosition(toDocument(start + qMax(0, value)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

qint32 RichTextBox::Find(const QString& bstrString, const QVariant& vStart, const QVariant& vEnd,
                         const QVariant& vOptions) {
    const QString text = Text();
    const int options = vOptions.isValid() ? vOptions.toInt() : 0;
    const Qt::CaseSensitivity cs = (options & rtfMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qint32 start = vStart.isValid() ? qMax(0, vStart.toInt()) : 0;
    // A negative end counts as omitted, and one past the text is cut to its length.
    qint32 end = vEnd.isValid() && vEnd.toInt() >= 0 ? qMin<qint32>(vEnd.toInt(), text.size()) : text.size();
    if (bstrString.isEmpty() || start >= end) return -1;
    qint32 at = start;
    while (true) {
        at = text.indexOf(bstrString, at, cs);
        if (at < 0 || at + bstrString.size() > end) return -1;
        // For "art" in "cart art" the match at 1 fails because "c" precedes it; the search resumes
        // at 2 and accepts 5.
        const bool whole = !(options & rtfWholeWord) ||
                           ((at == 0 || !isWordChar(text.at(at - 1))) &&
                            (at + bstrString.size() >= text.size() || !isWordChar(text.at(at + bstrString.size()))));
        if (whole) break;
        ++at;
    }
    if (!(options & rtfNoHighlight)) {
        QTextCursor c = textCursor();
        // The match position counts CR LF as two: in "a", CR LF, "bc", "bc" is found at 3 but
        // selected from document position 2.
        c.setPosition(toDocument(at));
        c.setPosition(toDocument(at + bstrString.size()), QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    return at;
}

}  // namespace brindle
