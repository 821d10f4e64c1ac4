#include "host/fields/RichTextBox.h"

#include "platform/controls/CrLfText.h"
#include "platform/controls/Rtf.h"
#include "platform/controls/VbKeys.h"
#include "platform/core/FileUtil.h"
#include "platform/core/OleColor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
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
    // Pasted text takes the box's format: a paste never brings a foreign font.
    setAcceptRichText(false);
    // QTextEdit also reports changes made by the program, so setText and setTextRTF raise Change
    // as typing does.
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::Change);
}

QString RichTextBox::Text() const { return toOuterLines(toPlainText()); }

void RichTextBox::setText(const QString& value) {
    setPlainText(toBoxLines(value));
    // Read back through Text() so that it has the outer line ends. Change has already been raised
    // by then, so its handlers still find the former accepted text.
    m_acceptedText = Text();
}

QString RichTextBox::TextRTF() const { return rtf::fromDocument(*document(), font()); }

void RichTextBox::setTextRTF(const QString& value) {
    // Set before the RTF is read, so the document already has the box's font as its default.
    document()->setDefaultFont(font());
    rtf::toDocument(value, *document());
    m_acceptedText = Text();
}

// Gives one format to stand for the selection, that of its first character, or the format at the
// insertion point when nothing is selected.
QTextCharFormat RichTextBox::selFormat() const {
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        // The format of the first selected character, not of the one before.
        c.setPosition(c.selectionStart());
        // A cursor reports the format of the character before it, so it has to step past the first
        // one: for a selection from 4 to 9 it moves to 5 and reports the character at 4.
        c.movePosition(QTextCursor::NextCharacter);
    }
    QTextCharFormat f = c.charFormat();
    return f;
}

// Merging changes only the properties set in `f`. Each setter fills in just one, so making text
// bold leaves its italics, font and colour alone. With no selection the format applies to what is
// typed next.
void RichTextBox::mergeSel(const QTextCharFormat& f) {
    QTextCursor c = textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(f);
    else
        mergeCurrentCharFormat(f);
}

bool RichTextBox::SelBold() const {
    // A mixed selection reads False.
    const auto bold = [](const QTextCharFormat& f) { return f.fontWeight() > QFont::Medium; };
    return textCursor().hasSelection() ? richtext::wholeSelection(this, bold) : bold(selFormat());
}
void RichTextBox::setSelBold(bool value) {
    QTextCharFormat f;
    f.setFontWeight(value ? QFont::Bold : QFont::Normal);
    mergeSel(f);
}
bool RichTextBox::SelItalic() const { return selFormat().fontItalic(); }
void RichTextBox::setSelItalic(bool value) {
    QTextCharFormat f;
    f.setFontItalic(value);
    mergeSel(f);
}
bool RichTextBox::SelUnderline() const {
    const auto underlined = [](const QTextCharFormat& f) { return f.fontUnderline(); };
    return textCursor().hasSelection() ? richtext::wholeSelection(this, underlined) : underlined(selFormat());
}
void RichTextBox::setSelUnderline(bool value) {
    QTextCharFormat f;
    f.setFontUnderline(value);
    mergeSel(f);
}

QString RichTextBox::SelFontName() const {
    const QTextCharFormat f = selFormat();
    const QStringList fam = f.fontFamilies().toStringList();
    // Text without a font family of its own is shown in the box's font, so that name is the
    // answer.
    return fam.isEmpty() || fam.first().isEmpty() ? font().family() : fam.first();
}
void RichTextBox::setSelFontName(const QString& value) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{value});
    mergeSel(f);
}
double RichTextBox::SelFontSize() const {
    const QTextCharFormat f = selFormat();
    // A point size of 0 means the format sets none, and the box's own size applies.
    return f.fontPointSize() > 0 ? f.fontPointSize() : font().pointSizeF();
}
void RichTextBox::setSelFontSize(double value) {
    QTextCharFormat f;
    f.setFontPointSize(value);
    mergeSel(f);
}
qint32 RichTextBox::SelColor() const {
    const QTextCharFormat f = selFormat();
    // Without a brush the text has no colour of its own and is drawn in the palette's text colour.
    const QColor c = f.foreground().style() != Qt::NoBrush ? f.foreground().color() : palette().color(QPalette::Text);
    return OleColor::fromQColor(c).toLong();
}
void RichTextBox::setSelColor(qint32 value) {
    QTextCharFormat f;
    // An OLE colour may name a system colour instead of an RGB value, so the palette is needed to
    // resolve it.
    f.setForeground(OleColor::fromLong(value).toQColor(palette()));
    mergeSel(f);
}

void RichTextBox::setLocked(bool value) {
    // This must come before the flags are set, because setReadOnly sets interaction flags of its
    // own and would overwrite them.
    setReadOnly(value);
    // A locked box still lets the user select and copy.
    setTextInteractionFlags(value ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                  : Qt::TextEditorInteraction);
}

void RichTextBox::setScrollBars(qint16 value) {
    m_scrollBars = value;
    setHorizontalScrollBarPolicy((value & rtfHorizontal) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((value & rtfVertical) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Lines run on unwrapped only when there is a horizontal bar to reach them; otherwise they
    // wrap at the width of the box.
    setLineWrapMode((value & rtfHorizontal) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

void RichTextBox::SaveFile(const QString& bstrFilename, const QVariant& vFlags) {
    // A call without flags saves RTF.
    const int type = vFlags.isValid() ? vFlags.toInt() : rtfRTF;
    if (type == rtfText)
        files::writeTextAtomic(bstrFilename, Text());
    else
        files::writeAllAtomic(bstrFilename, TextRTF().toLatin1());   // RTF escapes all else
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    const qint16 original = vbkeys::keyCodeOf(*event);
    qint16 keyCode = original;
    qint16 shift = vbkeys::shiftOf(event->modifiers());
    emit KeyDown(keyCode, shift);
    // Only a code changed to 0 swallows the key. Any other change by a handler has no effect,
    // since the untouched event is what goes on to the editor. A key that had no code from the
    // start is not taken as swallowed.
    if (keyCode == 0 && original != 0) {
        event->accept();
        return;
    }
    const qint16 ascii0 = vbkeys::keyAsciiOf(*event);
    // Keys that produce no character, for which this is 0, raise no KeyPress and go straight to
    // the editor.
    if (ascii0 != 0) {
        qint16 ascii = ascii0;
        emit KeyPress(ascii);
        if (ascii == 0) {
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
    // The editor handles the release first, so handlers of MouseUp find the selection already
    // settled.
    QTextEdit::mouseReleaseEvent(event);
    // Falls back to 96 dots per inch if the screen reports none; at 96 a pixel is 15 twips, so 10
    // pixels give 150.
    const float dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const float dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    emit MouseUp(vbkeys::buttonOf(event->button()), vbkeys::shiftOf(event->modifiers()),
                 vbkeys::pixelsToTwips(event->position().x(), dpiX),
                 vbkeys::pixelsToTwips(event->position().y(), dpiY));
}

void RichTextBox::focusInEvent(QFocusEvent* event) {
    m_acceptedText = Text();
    QTextEdit::focusInEvent(event);
}

QString RichTextBox::SelText() const {
    QString t = textCursor().selectedText();
    // Qt marks paragraph breaks in selected text with a separator character of its own, which must
    // become a newline before the line ends are converted.
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return toOuterLines(t);
}

void RichTextBox::setSelText(const QString& value) {
    QTextCursor c = textCursor();
    c.insertText(toBoxLines(value));
    // textCursor() hands out a copy, so the box's own caret moves behind the inserted text only
    // when the copy is set back.
    setTextCursor(c);
}

int RichTextBox::toDocument(qint32 boundaryPos) const { return crlf::toBoxPos(toPlainText(), boundaryPos); }

qint32 RichTextBox::toBoundary(int documentPos) const { return crlf::toOuterPos(toPlainText(), documentPos); }

qint32 RichTextBox::SelStart() const { return toBoundary(textCursor().selectionStart()); }

void RichTextBox::setSelStart(qint32 value) {
    QTextCursor c = textCursor();
    // Moving without KeepAnchor drops the selection, so callers must set SelStart before
    // SelLength. A negative start counts as 0.
    c.setPosition(toDocument(qMax(0, value)));
    setTextCursor(c);
}

qint32 RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    // Both ends are converted before subtracting, so line ends inside the selection count as they
    // do in Text().
    return toBoundary(c.selectionEnd()) - toBoundary(c.selectionStart());
}

void RichTextBox::setSelLength(qint32 value) {
    QTextCursor c = textCursor();
    const qint32 start = toBoundary(c.selectionStart());
    c.setPosition(toDocument(start));
    // The anchor stays at the start and only the end moves; a negative length gives an empty
    // selection.
    c.setPosition(toDocument(start + qMax(0, value)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

qint32 RichTextBox::Find(const QString& bstrString, const QVariant& vStart, const QVariant& vEnd,
                         const QVariant& vOptions) {
    const QString text = Text();
    const int options = vOptions.isValid() ? vOptions.toInt() : 0;
    const Qt::CaseSensitivity cs = (options & rtfMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qint32 start = vStart.isValid() ? qMax(0, vStart.toInt()) : 0;
    // A missing or negative end means the end of the text, and one beyond the text is cut back to
    // it.
    qint32 end = vEnd.isValid() && vEnd.toInt() >= 0 ? qMin<qint32>(vEnd.toInt(), text.size()) : text.size();
    if (bstrString.isEmpty() || start >= end) return -1;
    qint32 at = start;
    while (true) {
        at = text.indexOf(bstrString, at, cs);
        // The match has to finish by `end`. Later matches would finish later still, so the search
        // can stop here.
        if (at < 0 || at + bstrString.size() > end) return -1;
        const bool whole = !(options & rtfWholeWord) ||
                           ((at == 0 || !isWordChar(text.at(at - 1))) &&
                            (at + bstrString.size() >= text.size() || !isWordChar(text.at(at + bstrString.size()))));
        if (whole) break;
        // Trying again one character on lets a whole-word search pass partial hits: in "cathedral
        // cat" the "cat" at 0 is followed by "h", so the search goes on from 1 and returns 10.
        ++at;
    }
    if (!(options & rtfNoHighlight)) {
        QTextCursor c = textCursor();
        // `at` counts in the outer text, so it is converted before it goes to the document's
        // cursor.
        c.setPosition(toDocument(at));
        c.setPosition(toDocument(at + bstrString.size()), QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    return at;
}

namespace richtext {

// Every character of the selection (the insertion point's format when
// nothing is selected) passes the test.
bool wholeSelection(const QTextEdit* edit, const std::function<bool(const QTextCharFormat&)>& test) {
    const QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection()) return test(cursor.charFormat());
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    for (QTextBlock block = edit->document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = fragment.position();
            const int end = start + fragment.length();
            // Fragments that only touch the selection are skipped: for a selection from 5 to 12,
            // the fragment from 0 to 5 is passed over, while those from 5 to 9 and 9 to 20 are
            // tested.
            if (end <= from || start >= to) continue;
            if (!test(fragment.charFormat())) return false;
        }
    }
    // Empty paragraphs have no fragments, so they never make the answer False.
    return true;
}

}  // namespace richtext

}  // namespace brindle

#include "moc_RichTextBox.cpp"
