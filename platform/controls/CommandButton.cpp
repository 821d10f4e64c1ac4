#include "platform/controls/CommandButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace brindle {

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {}

QRect CommandButton::captionRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

void CommandButton::paintEvent(QPaintEvent* event) {
    const QRect text = captionRect();
    // One line fits: drawn as any button draws it.
    if (fontMetrics().horizontalAdvance(this->text()) <= text.width() && !this->text().contains(QLatin1Char('\n')))
        return QPushButton::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(text, captionFlags(), caption);
}

}  // namespace brindle

#include "moc_CommandButton.cpp"
