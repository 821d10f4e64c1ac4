#pragma once
// Check boxes and option buttons whose caption wraps, as a Windows check
// box's or option button's does: a caption too wide for one line breaks at
// blanks onto the lines the control has the height for, beside its
// indicator. The caption itself (text()) stays whole. Each carries the
// property "wordWrap" (True) for whoever measures captions.
#include <QCheckBox>
#include <QRadioButton>

namespace brindle {

class WrappingCheckBox : public QCheckBox {
public:
    explicit WrappingCheckBox(QWidget* parent = nullptr) : WrappingCheckBox(QString(), parent) {}
    WrappingCheckBox(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A click anywhere on the control counts, on any line of its caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class WrappingOptionButton : public QRadioButton {
public:
    explicit WrappingOptionButton(QWidget* parent = nullptr) : WrappingOptionButton(QString(), parent) {}
    WrappingOptionButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

namespace wrapping {
// The flags a wrapped caption is drawn with.
inline constexpr int CaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
// The rectangle the caption of a check box or option button is drawn in.
QRect captionRect(const QAbstractButton* button);
}  // namespace wrapping

}  // namespace brindle
