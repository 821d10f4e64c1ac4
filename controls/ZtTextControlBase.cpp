#include "controls/ZtTextControlBase.h"

#include "platform/controls/CrLfText.h"

#include "controls/ztTextControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/WindowHandles.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <algorithm>
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <limits>

namespace brindle {
namespace {

constexpr int kInvalidPropertyValue = 380;
constexpr int kReadOnlyProperty = 383;

// The system colours of a new box: the window background and the window text.
constexpr qint32 kDefaultBackColor = qint32(0x80000005u);
constexpr qint32 kDefaultForeColor = qint32(0x80000008u);


[[noreturn]] void invalidValue() { throw VbError(kInvalidPropertyValue, QStringLiteral("Invalid property value")); }
[[noreturn]] void readOnly() { throw VbError(kReadOnlyProperty, QStringLiteral("Property is read-only")); }

QVariant emptyText() { return QVariant(QString(QLatin1String(""))); }

using crlf::toBoxLines;
using crlf::toOuterLines;

// The colour to paint a value with. The window-text system colour is the
// palette's text role.
QColor paintColor(qint32 value, const QPalette& palette) {
    return OleColor::fromLong(value).toQColor(palette);
}

Qt::AlignmentFlag horizontalAlignment(qint16 alignment) {
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// The cursor shapes of MousePointer 1 to 15.
bool cursorShapeOf(qint16 pointer, Qt::CursorShape& shape) {
    switch (pointer) {
    case 1: shape = Qt::ArrowCursor; return true;
    case 2: shape = Qt::CrossCursor; return true;
    case 3: shape = Qt::IBeamCursor; return true;
    case 4: shape = Qt::ArrowCursor; return true;   // the icon pointer: no Qt shape of its own
    case 5: shape = Qt::SizeAllCursor; return true;
    case 6: shape = Qt::SizeBDiagCursor; return true;
    case 7: shape = Qt::SizeVerCursor; return true;
    case 8: shape = Qt::SizeFDiagCursor; return true;
    case 9: shape = Qt::SizeHorCursor; return true;
    case 10: shape = Qt::UpArrowCursor; return true;
    case 11: shape = Qt::WaitCursor; return true;
    case 12: shape = Qt::ForbiddenCursor; return true;
    case 13: shape = Qt::BusyCursor; return true;
    case 14: shape = Qt::WhatsThisCursor; return true;
    case 15: shape = Qt::SizeAllCursor; return true;
    default: return false;
    }
}
constexpr qint16 kCustomPointer = 99;

}  // namespace

ZtTextControlBase::ZtTextControlBase(bool multiLine, QWidget* parent)
    : QWidget(parent), m_backColor(kDefaultBackColor), m_foreColor(kDefaultForeColor) {
    QWidget* box = nullptr;
    if (multiLine) {
        m_area = new QPlainTextEdit(this);
        m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Tab moves to the next field, as in every other box.
        m_area->setTabChangesFocus(true);
        m_area->viewport()->installEventFilter(this);
        m_area->viewport()->setMouseTracking(true);
        connect(m_area, &QPlainTextEdit::textChanged, this, &ZtTextControlBase::onBoxTextChanged);
        m_alignment = 1;
        box = m_area;
    } else {
        m_line = new QLineEdit(this);
        // Capacity is the host's business: the box itself never refuses or
        // cuts text.
        m_line->setMaxLength(std::numeric_limits<int>::max());
        connect(m_line, &QLineEdit::textChanged, this, &ZtTextControlBase::onBoxTextChanged);
        box = m_line;
    }
    box->setObjectName(QStringLiteral("txtTextBox"));
    box->installEventFilter(this);
    box->setMouseTracking(true);
    box->setGeometry(rect());
    setFocusProxy(box);
    setFocusPolicy(box->focusPolicy());
    applyAlignment();
    applyBorder();
    applyColors();
    ZtTextControlBase::setNewControlValues();
}

ZtTextControlBase::~ZtTextControlBase() = default;

QWidget* ZtTextControlBase::txtTextBox() const {
    if (m_area) return m_area;
    return m_line;
}

QSize ZtTextControlBase::sizeHint() const { return txtTextBox()->sizeHint(); }
QSize ZtTextControlBase::minimumSizeHint() const { return txtTextBox()->minimumSizeHint(); }

// ---- Stored fields -------------------------------------------------------------

void ZtTextControlBase::setNewControlValues() {
    m_boxStyle = 1;
    m_ztName = emptyText();
    m_relatedObject = emptyText();
    m_relatedCheckBox = emptyText();
    m_prorateBox = emptyText();
    m_calculateType.clear();
    m_payoffInfo.clear();
    m_payeeInfo.clear();
    m_disbursementType = emptyText();
    setStoredPrintDefaults(0);
    m_orientation = 0;
    m_printFontSize = 0;
    m_insertText = emptyText();
    m_maxLength = emptyText();
    m_enablerGroup.clear();
    m_dontPrint = false;
}

void ZtTextControlBase::setStoredPrintDefaults(const QVariant& printSetting) {
    m_printMarginLeft = printSetting;
    m_printMarginRight = printSetting;
    m_printLineHeight = printSetting;
}

void ZtTextControlBase::notify(const char* name) {
    if (!m_restoring) emit propertyChanged(QString::fromLatin1(name));
}

void ZtTextControlBase::store(QVariant& field, const QVariant& value, const char* name) {
    field = value;
    notify(name);
}

void ZtTextControlBase::storeText(QString& field, const QString& value, const char* name) {
    field = value;
    notify(name);
}

void ZtTextControlBase::setBoxStyle(qint32 value) {
    m_boxStyle = value;
    notify("BoxStyle");
}

void ZtTextControlBase::setDontPrint(bool value) {
    m_dontPrint = value;
    notify("DontPrint");
}

// ---- Appearance -------------------------------------------------------------------

void ZtTextControlBase::setBackColor(qint32 value) {
    m_backColor = value;
    applyColors();
    notify("BackColor");
}

void ZtTextControlBase::setForeColor(qint32 value) {
    m_foreColor = value;
    applyColors();
    notify("ForeColor");
}

void ZtTextControlBase::applyColors() {
    QWidget* box = txtTextBox();
    // Start from the palette the box would have of its own, so that system
    // colours follow the desktop's palette.
    QPalette palette = QApplication::palette(box);
    const QColor back = paintColor(m_backColor, palette);
    const QColor fore = paintColor(m_foreColor, palette);
    // A disabled box keeps the style's disabled look.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, back);
        palette.setColor(group, QPalette::Text, fore);
    }
    box->setPalette(palette);
}

void ZtTextControlBase::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::StyleChange) applyColors();
    if (event->type() == QEvent::FontChange) fitTextMargin();
    QWidget::changeEvent(event);
}

bool ZtTextControlBase::Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

void ZtTextControlBase::setEnabledProperty(bool value) {
    setEnabled(value);
    notify("Enabled");
}

void ZtTextControlBase::setFontProperty(const QFont& value) {
    setFont(value);
    notify("Font");
}

void ZtTextControlBase::setBorderStyle(qint16 value) {
    if (value != 0 && value != 1) invalidValue();
    m_borderStyle = value;
    applyBorder();
    notify("BorderStyle");
}

void ZtTextControlBase::applyBorder() {
    if (m_line) m_line->setFrame(m_borderStyle == 1);
    if (m_area) m_area->setFrameShape(m_borderStyle == 1 ? QFrame::StyledPanel : QFrame::NoFrame);
}

void ZtTextControlBase::setAlignment(qint16 value) {
    if (value < 0 || value > 2) invalidValue();
    m_alignment = value;
    applyAlignment();
    notify("Alignment");
}

void ZtTextControlBase::applyAlignment() {
    const Qt::AlignmentFlag h = horizontalAlignment(m_alignment);
    if (m_line) m_line->setAlignment(h | Qt::AlignVCenter);
    if (m_area) {
        QTextOption option = m_area->document()->defaultTextOption();
        option.setAlignment(h);
        m_area->document()->setDefaultTextOption(option);
    }
}

bool ZtTextControlBase::Locked() const { return m_line ? m_line->isReadOnly() : m_area->isReadOnly(); }

void ZtTextControlBase::setLocked(bool value) {
    if (m_line) m_line->setReadOnly(value);
    if (m_area) m_area->setReadOnly(value);
    notify("Locked");
}

QString ZtTextControlBase::ToolTips() const { return txtTextBox()->toolTip(); }

void ZtTextControlBase::setToolTips(const QString& value) {
    txtTextBox()->setToolTip(value);
    notify("ToolTips");
}

void ZtTextControlBase::setScrollBars(qint16) { readOnly(); }
void ZtTextControlBase::setMultiLine(bool) { readOnly(); }
void ZtTextControlBase::sethWnd(qint32) { readOnly(); }

qint32 ZtTextControlBase::hWnd() const { return vbctl::windowHandle(txtTextBox()); }

void ZtTextControlBase::setMousePointer(qint16 value) {
    Qt::CursorShape shape;
    if (value != 0 && value != kCustomPointer && !cursorShapeOf(value, shape)) invalidValue();
    m_mousePointer = value;
    applyCursor();
    notify("MousePointer");
}

void ZtTextControlBase::setMouseIcon(const QVariant& value) {
    const QVariant v = objectOf(value) == nullptr && (value.metaType().flags() & QMetaType::PointerToQObject)
                           ? QVariant()   // Nothing
                           : value;
    if (v.isValid() && !v.canConvert<QPixmap>() && v.metaType() != QMetaType::fromType<QCursor>() &&
        v.metaType() != QMetaType::fromType<QIcon>())
        raiseVb(vberr::TypeMismatch);
    m_mouseIcon = v;
    applyCursor();
    notify("MouseIcon");
}

void ZtTextControlBase::applyCursor() {
    QWidget* target = m_area ? m_area->viewport() : txtTextBox();
    Qt::CursorShape shape;
    if (m_mousePointer == kCustomPointer && m_mouseIcon.isValid()) {
        if (m_mouseIcon.metaType() == QMetaType::fromType<QCursor>())
            target->setCursor(m_mouseIcon.value<QCursor>());
        else if (m_mouseIcon.metaType() == QMetaType::fromType<QIcon>())
            target->setCursor(QCursor(m_mouseIcon.value<QIcon>().pixmap(32, 32)));
        else
            target->setCursor(QCursor(m_mouseIcon.value<QPixmap>()));
    } else if (cursorShapeOf(m_mousePointer, shape)) {
        target->setCursor(shape);
    } else {
        // 0, or a custom pointer without a picture: the box's own pointer.
        target->unsetCursor();
        if (m_line) m_line->setCursor(Qt::IBeamCursor);
        if (m_area) m_area->viewport()->setCursor(Qt::IBeamCursor);
    }
}

void ZtTextControlBase::Refresh() { txtTextBox()->repaint(); }

void ZtTextControlBase::About() {
    MsgBox(QStringLiteral("About Version 1.1.1"), vbOKOnly, QString::fromLatin1(zttext::LibraryTitle));
}

// ---- Text and selection -------------------------------------------------------

QString ZtTextControlBase::boxText() const {
    if (m_line) return m_line->text();
    // The raw text keeps every character as typed (toPlainText would turn
    // no-break spaces into blanks); paragraph and line separators are the
    // box's line breaks.
    QString t = m_area->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

qint32 ZtTextControlBase::toOuterPos(int boxPos) const {
    return m_line ? boxPos : crlf::toOuterPos(boxText(), boxPos);
}

int ZtTextControlBase::toBoxPos(qint32 outerPos) const {
    return m_line ? outerPos : crlf::toBoxPos(boxText(), outerPos);
}

qint32 ZtTextControlBase::outerLength() const { return toOuterPos(int(boxText().size())); }

void ZtTextControlBase::boxSelection(int& start, int& end) const {
    if (m_line) {
        if (m_line->hasSelectedText()) {
            start = m_line->selectionStart();
            end = start + int(m_line->selectedText().size());
        } else {
            start = end = m_line->cursorPosition();
        }
        return;
    }
    const QTextCursor c = m_area->textCursor();
    start = c.selectionStart();
    end = c.selectionEnd();
}

void ZtTextControlBase::setBoxSelection(int start, int end) {
    if (m_line) {
        if (end > start)
            m_line->setSelection(start, end - start);
        else
            m_line->setCursorPosition(start);
        return;
    }
    QTextCursor c = m_area->textCursor();
    c.setPosition(start);
    if (end > start) c.setPosition(end, QTextCursor::KeepAnchor);
    m_area->setTextCursor(c);
}

void ZtTextControlBase::replaceBoxSelection(const QString& boxTextToInsert) {
    if (m_line) {
        m_line->insert(boxTextToInsert);
        return;
    }
    QTextCursor c = m_area->textCursor();
    c.insertText(boxTextToInsert);
    m_area->setTextCursor(c);
}

void ZtTextControlBase::setBoxText(const QString& boxTextValue) {
    if (m_line) {
        m_line->setText(boxTextValue);
        m_line->setCursorPosition(0);
        return;
    }
    m_area->document()->setPlainText(boxTextValue);
    QTextCursor c = m_area->textCursor();
    c.setPosition(0);
    m_area->setTextCursor(c);
}

QString ZtTextControlBase::Text() const { return m_area ? toOuterLines(boxText()) : boxText(); }

void ZtTextControlBase::setText(const QString& value) {
    const QString wanted = m_area ? toBoxLines(value) : value;
    if (wanted != boxText()) {
        ++m_codeWrites;
        setBoxText(wanted);
        --m_codeWrites;
        raiseChangeIfEdited();
    }
    notify("Text");
}

QString ZtTextControlBase::SelText() const {
    int start = 0;
    int end = 0;
    boxSelection(start, end);
    const QString t = boxText().mid(start, end - start);
    return m_area ? toOuterLines(t) : t;
}

void ZtTextControlBase::setSelText(const QString& value) {
    ++m_codeWrites;
    replaceBoxSelection(m_area ? toBoxLines(value) : value);
    --m_codeWrites;
    // Replacing the selection is an edit even when it leaves the text as it
    // was, as typing over a selection with the same character is.
    m_lastText = boxText();
    emit Change();
    notify("SelText");
}

qint32 ZtTextControlBase::SelStart() const {
    int start = 0;
    int end = 0;
    boxSelection(start, end);
    return toOuterPos(start);
}

void ZtTextControlBase::setSelStart(qint32 value) {
    if (value < 0 || value > outerLength()) invalidValue();
    const int pos = toBoxPos(value);
    setBoxSelection(pos, pos);
    notify("SelStart");
}

qint32 ZtTextControlBase::SelLength() const {
    int start = 0;
    int end = 0;
    boxSelection(start, end);
    return toOuterPos(end) - toOuterPos(start);
}

void ZtTextControlBase::setSelLength(qint32 value) {
    if (value < 0) invalidValue();
    int start = 0;
    int end = 0;
    boxSelection(start, end);
    const qint32 outerStart = toOuterPos(start);
    // A length beyond the text selects to its end.
    const qint64 outerEnd = qMin<qint64>(qint64(outerStart) + value, outerLength());
    setBoxSelection(start, toBoxPos(qint32(outerEnd)));
    notify("SelLength");
}

void ZtTextControlBase::onBoxTextChanged() {
    if (m_codeWrites > 0) return;
    raiseChangeIfEdited();
}

void ZtTextControlBase::raiseChangeIfEdited() {
    // The box reports more than edits (a font change relays out its text);
    // only a different text is a change.
    const QString now = boxText();
    if (now == m_lastText) return;
    m_lastText = now;
    emit Change();
}

// ---- Events ----------------------------------------------------------------------

void ZtTextControlBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The inner box covers the whole client area, so no margin of the
    // control itself is ever seen.
    QWidget* box = txtTextBox();
    const QRect r = rect();
    box->setGeometry(r.left(), r.top(), r.width(), r.height());
    fitTextMargin();
}

void ZtTextControlBase::fitTextMargin() {
    if (!m_area) return;
    // A box one line high (the amounts) keeps its line whole: the margin
    // around the text shrinks to what the box's height leaves, so the line
    // sits in the middle and its descenders stay clear of the frame.
    const int inner = m_area->height() - 2 * m_area->frameWidth();
    const double room = (inner - m_area->fontMetrics().height()) / 2.0;
    const double margin = std::clamp(room, 0.0, kTextMargin);
    if (m_area->document()->documentMargin() != margin) m_area->document()->setDocumentMargin(margin);
}

bool ZtTextControlBase::eventFilter(QObject* watched, QEvent* event) {
    if (m_forwarding) return QWidget::eventFilter(watched, event);
    QWidget* box = txtTextBox();
    const bool onBox = watched == box;
    const bool onViewport = m_area && watched == m_area->viewport();
    if (!onBox && !onViewport) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (onBox) return handleKeyPress(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        if (onBox) return handleKeyRelease(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::InputMethod:
        if (onBox) return handleInputMethod(static_cast<QInputMethodEvent*>(event));
        break;
    case QEvent::FocusIn:
        // The focus that arrives by Tab or Shift+Tab selects the whole text,
        // so that a figure typed replaces it: the single-line box (a
        // QLineEdit) does so itself, the multi-line one of the amount boxes
        // would keep its caret where it was left.
        if (onBox && m_area) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                m_area->selectAll();
        }
        break;
    case QEvent::FocusOut:
        // Left for another box, the multi-line box drops its selection as
        // the single-line one does, so that no box the user has passed
        // through still shows its text selected. Another window coming in
        // front, or a popup, leaves it: the user comes back to it as it was.
        if (onBox && m_area) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                QTextCursor cursor = m_area->textCursor();
                if (cursor.hasSelection()) {
                    cursor.clearSelection();
                    m_area->setTextCursor(cursor);
                }
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // The multi-line box receives the mouse in its viewport.
        if (onViewport || m_line) return handleMouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ZtTextControlBase::forward(QEvent* event) {
    m_forwarding = true;
    QCoreApplication::sendEvent(txtTextBox(), event);
    m_forwarding = false;
}

// Tab and Shift+Tab move between fields and are not the box's keys.
static bool movesBetweenFields(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
           !(event->modifiers() & Qt::ControlModifier);
}

bool ZtTextControlBase::handleKeyPress(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return handleBoxKey(event);
    // Escape first gives a changed box its old text back; an Escape that
    // leaves the box as it was, though its handler swallowed the key, is
    // the window's: a dialog closes as its Cancel does.
    const QString before = Text();
    const bool swallowed = handleBoxKey(event);
    return swallowed && Text() != before;
}

bool ZtTextControlBase::handleBoxKey(QKeyEvent* event) {
    if (movesBetweenFields(event)) return false;
    const qint16 originalCode = vbkeys::keyCodeOf(*event);
    qint16 keyCode = originalCode;
    qint16 shift = vbkeys::shiftOf(event->modifiers());
    emit KeyDown(keyCode, shift);

    if (event->matches(QKeySequence::SelectAll)) {
        // Selecting types no character, so no character filter (an amount
        // box takes only digits) may swallow it: typing then replaces the
        // text instead of adding to it.
        if (keyCode == 0) return true;
        if (m_line)
            m_line->selectAll();
        else
            m_area->selectAll();
        return true;
    }

    const QString typed = event->text();
    const qint16 originalAscii = vbkeys::keyAsciiOf(*event);
    if (originalAscii == 0 && typed.size() > 1) {
        // Several characters in one event (a compose sequence): each is a
        // key press of its own.
        for (QChar c : typed) {
            if (c.unicode() < 32) continue;
            qint16 ascii = static_cast<qint16>(c.unicode());
            emit KeyPress(ascii);
            if (ascii != 0) typeCharacter(ascii);
        }
        return true;
    }
    if (originalAscii == 0) {
        // A key that types nothing: what the box does with it follows the
        // KeyCode the handler left.
        if (keyCode == originalCode) return false;
        if (keyCode == 0) return true;
        const int qtKey = vbkeys::qtKeyOf(keyCode);
        if (qtKey != Qt::Key_unknown) {
            QKeyEvent changed(QEvent::KeyPress, qtKey, event->modifiers());
            forward(&changed);
        }
        return true;
    }
    // The character the key types goes through KeyPress: 0 drops it, another
    // code types that character instead.
    qint16 keyAscii = originalAscii;
    emit KeyPress(keyAscii);
    if (keyAscii == 0) return true;
    if (keyAscii == originalAscii) return false;
    typeCharacter(keyAscii);
    return true;
}

void ZtTextControlBase::typeCharacter(qint16 keyAscii) {
    const QChar c(static_cast<char16_t>(static_cast<quint16>(keyAscii)));
    if (keyAscii == 8) {
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        forward(&back);
        return;
    }
    if (keyAscii == 13) {
        // A line break in the multi-line box; nothing in the single-line one.
        if (m_area) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            forward(&enter);
        }
        return;
    }
    // Other control characters type nothing; the box is left as it is.
    if (c.unicode() < 32 || c.unicode() == 127) return;
    if (Locked()) return;
    if (m_line)
        m_line->insert(QString(c));
    else
        m_area->insertPlainText(QString(c));
}

bool ZtTextControlBase::handleKeyRelease(QKeyEvent* event) {
    if (movesBetweenFields(event)) return false;
    const qint16 originalCode = vbkeys::keyCodeOf(*event);
    qint16 keyCode = originalCode;
    qint16 shift = vbkeys::shiftOf(event->modifiers());
    emit KeyUp(keyCode, shift);
    if (keyCode == originalCode) return false;
    if (keyCode == 0) return true;
    const int qtKey = vbkeys::qtKeyOf(keyCode);
    if (qtKey != Qt::Key_unknown) {
        QKeyEvent changed(QEvent::KeyRelease, qtKey, event->modifiers());
        forward(&changed);
    }
    return true;
}

bool ZtTextControlBase::handleInputMethod(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    if (committed.isEmpty()) return false;
    // Text committed by an input method is typed: each character goes
    // through KeyPress like a key of its own.
    QString accepted;
    bool changed = false;
    for (QChar c : committed) {
        qint16 ascii = static_cast<qint16>(c.unicode());
        emit KeyPress(ascii);
        if (ascii == 0) {
            changed = true;
            continue;
        }
        const QChar typedChar(static_cast<char16_t>(static_cast<quint16>(ascii)));
        if (typedChar != c) changed = true;
        if (typedChar.unicode() >= 32 && typedChar.unicode() != 127) accepted += typedChar;
    }
    if (!changed) return false;
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(accepted, event->replacementStart(), event->replacementLength());
    forward(&replaced);
    return true;
}

bool ZtTextControlBase::handleMouse(QWidget* watched, QMouseEvent* event) {
    QWidget* box = txtTextBox();
    const QPointF local = watched == box ? event->position() : QPointF(watched->mapTo(box, event->position().toPoint()));
    float x = vbkeys::pixelsToTwips(local.x(), box->logicalDpiX());
    float y = vbkeys::pixelsToTwips(local.y(), box->logicalDpiY());
    qint16 shift = vbkeys::shiftOf(event->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        qint16 button = vbkeys::buttonOf(event->button());
        m_afterDblClick = false;
        emit MouseDown(button, shift, x, y);
        break;
    }
    case QEvent::MouseButtonDblClick: {
        m_afterDblClick = true;
        emit DblClick();
        break;
    }
    case QEvent::MouseMove: {
        qint16 button = vbkeys::buttonOf(event->buttons());
        emit MouseMove(button, shift, x, y);
        break;
    }
    case QEvent::MouseButtonRelease: {
        qint16 button = vbkeys::buttonOf(event->button());
        const bool click = event->button() == Qt::LeftButton && !m_afterDblClick &&
                           watched->rect().contains(event->position().toPoint());
        m_afterDblClick = false;
        emit MouseUp(button, shift, x, y);
        if (click) emit Click();
        break;
    }
    default:
        break;
    }
    // The box handles the mouse as it always does.
    return false;
}

// ---- Design ----------------------------------------------------------------------

void ZtTextControlBase::InitProperties() {
    setNewControlValues();
    setText(objectName());
}

QVariant ZtTextControlBase::designDefault(const QString& name) const {
    static const QHash<QString, QVariant> defaults = {
        {QStringLiteral("BackColor"), kDefaultBackColor},
        {QStringLiteral("ForeColor"), kDefaultForeColor},
        {QStringLiteral("Enabled"), true},
        {QStringLiteral("BorderStyle"), 1},
        {QStringLiteral("Text"), emptyText()},
        {QStringLiteral("SelText"), emptyText()},
        {QStringLiteral("SelStart"), 0},
        {QStringLiteral("SelLength"), 0},
        {QStringLiteral("Locked"), false},
        // Also on ztTextRight, whose new boxes are right-aligned: a design
        // without "Alignment" restores left-aligned.
        {QStringLiteral("Alignment"), 0},
        {QStringLiteral("BoxStyle"), 1},
        {QStringLiteral("ztName"), emptyText()},
        {QStringLiteral("RelatedObject"), emptyText()},
        {QStringLiteral("RelatedCheckBox"), emptyText()},
        {QStringLiteral("ProrateBox"), emptyText()},
        {QStringLiteral("CalculateType"), emptyText()},
        {QStringLiteral("PayoffInfo"), emptyText()},
        {QStringLiteral("PayeeInfo"), emptyText()},
        {QStringLiteral("DescriptionFixed"), emptyText()},
        {QStringLiteral("DisbursementType"), emptyText()},
        {QStringLiteral("ToolTips"), emptyText()},
        {QStringLiteral("PrintMarginLeft"), 0},
        {QStringLiteral("PrintMarginRight"), 0},
        {QStringLiteral("PrintLineHeight"), 0},
        {QStringLiteral("PrintType"), emptyText()},
        {QStringLiteral("Orientation"), 0},
        {QStringLiteral("PrintFontSize"), 0},
        {QStringLiteral("InsertText"), emptyText()},
        {QStringLiteral("MaxLength"), emptyText()},
        {QStringLiteral("EnablerGroup"), emptyText()},
        {QStringLiteral("MousePointer"), 0},
        {QStringLiteral("MouseIcon"), QVariant()},
        {QStringLiteral("DontPrint"), false},
        {QStringLiteral("IndentFirst"), 0},
    };
    // The font a control takes from its container.
    if (name == QLatin1String("Font"))
        return parentWidget() ? QVariant(parentWidget()->font()) : QVariant(QApplication::font(this));
    return defaults.value(name);
}

void ZtTextControlBase::WriteProperties(PropertyBag& bag) const {
    for (const QString& name : designOrder()) {
        const QVariant value = getRequired(const_cast<ZtTextControlBase*>(this), name);
        bag.WriteProperty(name, value, designDefault(name));
    }
}

void ZtTextControlBase::ReadProperties(const PropertyBag& bag) {
    m_restoring = true;
    try {
        for (const QString& name : designOrder()) {
            // An absent selected text inserts nothing: the restored text
            // stays as it is and raises no change.
            if (name == QLatin1String("SelText") && !bag.contains(name)) continue;
            letRequired(this, name, bag.ReadProperty(name, designDefault(name)));
        }
    } catch (...) {
        m_restoring = false;
        throw;
    }
    m_restoring = false;
}

}  // namespace brindle

#include "moc_ZtTextControlBase.cpp"
