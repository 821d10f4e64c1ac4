#pragma once
// The tab pages of a tabbed form as one long column: the scroller layout of
// the hub (its UseScroller, off unless a form library turns it on). When a
// form is selected its panel array "picOptions" is kept and stacked, each
// panel under the one before; Page Up and Page Down then slide the whole
// column by 75 twips. The hub keeps one object, made on first use.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace brindle {

class clsPicOptions : public QObject {
    Q_OBJECT
public:
    static clsPicOptions& instance();

    // Keeps the array and stacks it: panel i stands at the Top of panel i-1
    // plus its Height, at its Left, and is shown; panel 0 keeps its place and
    // visibility.
    void TopAndBottom(const QList<QWidget*>& MyPic);
    // Slides every panel of the kept array for Page Up (33, down) or Page
    // Down (34, up); other keys do nothing. VbError 91 when no array is
    // kept (no TopAndBottom before).
    Q_INVOKABLE void ScrollTbs(qint16 KeyCode);

    // The kept array; panels deleted since are left out.
    QList<QWidget*> picOptions() const;
    void setPicOptions(const QList<QWidget*>& panels);

    // The slide itself, on any panels: the hub's ScrollTbs moves a form's
    // panels with it too.
    static void slide(const QList<QWidget*>& panels, qint16 KeyCode);

private:
    clsPicOptions() = default;
    QList<QPointer<QWidget>> m_picOptions;
    bool m_kept = false;
};

}  // namespace brindle
