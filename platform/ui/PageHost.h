#pragma once
// One window on the screen for forms that take turns: each form is a page
// of the window, shown and hidden with its own show() and hide() as if it
// were a window of its own, while the window itself stays on the screen.
//
// Why: a window that is shown and hidden again before the window manager
// has answered for it (twm frames it while the program already withdraws
// it) is left mapped outside the manager, over the screen, taking the
// clicks and keys of a window the program believes hidden. Pages that
// switch many times a second never touch the window manager.
//
// The window follows its pages: it is shown when a page is shown, takes the
// caption of the page on show, and hides only once no page is
// shown after the event that hid the last one has run its course (a switch
// hides one page before it shows the next). A page shown while the window
// is active is activated as a window would be, once control returns to the
// event loop: the keyboard comes back into it, and it receives the
// WindowActivate a window of its own would have had. Keys that come to the
// window itself, no field of the page being in focus, go to the page.
#include <QPointer>
#include <QWidget>

namespace brindle {

class PageHost : public QWidget {
    Q_OBJECT

public:
    explicit PageHost(QWidget* parent = nullptr);

    // Makes `page` a page of this window, hidden until it is shown. A page
    // that is destroyed simply leaves.
    void addPage(QWidget* page);
    // The page on show: the last one shown of those not hidden; nullptr
    // when none is.
    QWidget* shownPage() const;
    // The window that holds `page` as a page; nullptr for any other widget.
    static PageHost* of(const QWidget* page);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The window's closing is the closing of the page on show: a page that
    // refuses keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    void pageShown(QWidget* page);
    void followPage(QWidget* page);
    void activateShownPage();
    void hideWhenEmpty();

    // Pages, the last shown last. Guarded: a page being destroyed is known
    // by its cleared pointer, without a cast of what is left of it.
    QList<QPointer<QWidget>> m_order;
    bool m_activationQueued = false;
    bool m_forwardingKey = false;
    bool m_emptyCheckQueued = false;
};

}  // namespace brindle
