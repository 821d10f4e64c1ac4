#pragma once
// A command button whose caption wraps, as a Windows command button's
// does: a caption too wide for one line breaks at blanks onto the lines the
// button has the height for. The caption itself (text()) stays whole.
#include <QPushButton>

namespace brindle {

class CommandButton : public QPushButton {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "CommandButton")
    // Read by whoever measures captions: this one wraps.
    Q_PROPERTY(bool wordWrap READ wordWrap CONSTANT)

public:
    explicit CommandButton(QWidget* parent = nullptr);
    bool wordWrap() const { return true; }
    // The rectangle the caption is drawn in, and the flags it is drawn with.
    QRect captionRect() const;
    static constexpr int captionFlags() { return Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace brindle
