#pragma once
// The design state of a window's controls, recorded once the window is
// built and put back when a window that lives for the run is loaded again,
// so that each opening starts as a fresh window would.
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace brindle {

class ControlDesign {
public:
    // Records every control of the form (design order): value, caption,
    // font, own Enabled and Visible, place.
    void record(const QWidget* form);
    // Puts every recorded control back, with its change signals blocked:
    // a fresh window runs no click handlers either; and no control keeps
    // the focus (handlers that act only on the user's own click compare
    // with the focused control).
    void restore() const;

private:
    struct Control {
        QPointer<QWidget> widget;
        QString text;
        int state = 0;
        QFont font;
        QRect place;
        bool enabled = true;
        bool visible = true;
    };
    QPointer<const QWidget> m_form;
    std::vector<Control> m_controls;
};

}  // namespace brindle
