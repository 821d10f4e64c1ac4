#include "platform/controls/MaskEdBox.h"

#include "platform/core/OleColor.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace brindle {
namespace {

// "##/##/####": the slashes stand after the second and the fourth digit.
int shownPosition(int digits) { return digits + (digits >= 2 ? 1 : 0) + (digits >= 4 ? 1 : 0); }

int digitsBefore(int shown) {
    int digits = 0;
    for (int p = 0; p < shown; ++p)
        if (p != 2 && p != 5) ++digits;
    return digits;
}

QString digitsOf(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c.isDigit() && c.unicode() < 128) out += c;
    return out;
}

// The edit box of the digits. A click puts the caret where a digit can be
// typed. In an empty box that is the month, wherever the click lands:
// digits typed from the click's place would fill the year first and make
// another date. A click past the digits a box holds puts the caret after
// the last of them, or, when the date is whole (where the end of the mask
// takes no key at all), selects it, so that the date typed replaces it. A
// click among the digits keeps the caret where it put it.
class DateEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QLineEdit::mousePressEvent(event);
        placeCaret();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        placeCaret();
    }

private:
    void placeCaret() {
        if (hasSelectedText()) return;
        const auto digits = static_cast<int>(digitsOf(text()).size());
        const int afterDigits = shownPosition(digits);
        if (digits == 0)
            setCursorPosition(0);
        else if (digits >= MaskEdBox::kDigits && cursorPosition() >= afterDigits)
            selectAll();
        else if (cursorPosition() > afterDigits)
            setCursorPosition(afterDigits);
    }
};

}  // namespace

MaskEdBox::MaskEdBox(QWidget* parent) : QWidget(parent), m_backColor(OleColor::system(syscolor::Window).toLong()) {
    m_edit = new DateEdit(this);
    m_edit->setObjectName(QStringLiteral("txtMaskBox"));
    m_edit->setInputMask(QStringLiteral("99/99/9999;_"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    m_edit->setCursorPosition(0);
    connect(m_edit, &QLineEdit::textChanged, this, &MaskEdBox::onEdited);
}

QString MaskEdBox::Text() const { return m_digits; }

void MaskEdBox::setText(const QString& value) {
    const QString digits = digitsOf(value).left(kDigits);
    if (digits == m_digits) return;
    m_edit->setText(digits);
    m_edit->setCursorPosition(0);
}

QString MaskEdBox::displayText() const { return m_edit->displayText(); }

qint32 MaskEdBox::SelStart() const {
    const int start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    return digitsBefore(start);
}

void MaskEdBox::setSelStart(qint32 digits) {
    m_edit->setCursorPosition(shownPosition(qBound(0, int(digits), kDigits)));
}

qint32 MaskEdBox::SelLength() const {
    if (!m_edit->hasSelectedText()) return 0;
    const int start = m_edit->selectionStart();
    return digitsBefore(start + m_edit->selectionLength()) - digitsBefore(start);
}

void MaskEdBox::setSelLength(qint32 digits) {
    const int from = SelStart();
    const int to = qBound(from, from + int(digits), kDigits);
    // The selection ends after its last digit, never on a slash behind it.
    const int end = to > from ? shownPosition(to - 1) + 1 : shownPosition(from);
    m_edit->setSelection(shownPosition(from), end - shownPosition(from));
}

bool MaskEdBox::Locked() const { return m_edit->isReadOnly(); }
void MaskEdBox::setLocked(bool value) { m_edit->setReadOnly(value); }

void MaskEdBox::setBackColor(qint32 value) {
    m_backColor = value;
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::Base, OleColor::fromLong(value).toQColor(pal));
    m_edit->setPalette(pal);
}

void MaskEdBox::onEdited() {
    const QString digits = digitsOf(m_edit->text());
    if (digits == m_digits) return;
    m_digits = digits;
    emit Change();
}

}  // namespace brindle

#include "moc_MaskEdBox.cpp"
