#include "platform/controls/WrappingCheck.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace brindle {

namespace {

bool isOption(const QAbstractButton* button) { return qobject_cast<const QRadioButton*>(button) != nullptr; }

QStyleOptionButton styleOption(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.state |= button->isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (auto* check = qobject_cast<const QCheckBox*>(button)) {
        option.state |= check->checkState() == Qt::Checked     ? QStyle::State_On
                        : check->checkState() == Qt::Unchecked ? QStyle::State_Off
                                                               : QStyle::State_NoChange;
    } else {
        option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    }
    return option;
}

// One line that fits: drawn as the base class draws it.
bool fitsOneLine(const QAbstractButton* button) {
    return !button->text().contains(QLatin1Char('\n')) &&
           button->fontMetrics().horizontalAdvance(button->text()) <= wrapping::captionRect(button).width();
}

void paintWrapped(QAbstractButton* button) {
    QStylePainter painter(button);
    QStyleOptionButton option = styleOption(button);
    const bool radio = isOption(button);
    option.rect = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    painter.drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, option);
    painter.setPen(button->palette().color(button->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                           QPalette::WindowText));
    const QRect caption = wrapping::captionRect(button);
    painter.drawText(caption, wrapping::CaptionFlags, button->text());
    if (button->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(button);
        focus.rect = painter.boundingRect(caption, wrapping::CaptionFlags, button->text()).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace

QRect wrapping::captionRect(const QAbstractButton* button) {
    const QStyleOptionButton option = styleOption(button);
    return button->style()->subElementRect(
        isOption(button) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
}

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setProperty("wordWrap", true);
}

void WrappingCheckBox::paintEvent(QPaintEvent* event) {
    if (fitsOneLine(this)) return QCheckBox::paintEvent(event);
    paintWrapped(this);
}

WrappingOptionButton::WrappingOptionButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    setProperty("wordWrap", true);
}

void WrappingOptionButton::paintEvent(QPaintEvent* event) {
    if (fitsOneLine(this)) return QRadioButton::paintEvent(event);
    paintWrapped(this);
}

}  // namespace brindle
