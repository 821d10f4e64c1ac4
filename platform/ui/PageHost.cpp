#include "platform/ui/PageHost.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QEvent>
#include <QPointer>

namespace brindle {
namespace {

const char* const kHostedMark = "brindlePageOfHost";

}  // namespace

PageHost::PageHost(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PageHost"));
}

void PageHost::addPage(QWidget* page) {
    if (!page || page->parentWidget() == this) return;
    // A page is hidden until shown, whatever it was before.
    page->hide();
    page->setParent(this, Qt::Widget);
    page->setProperty(kHostedMark, true);
    page->setGeometry(rect());
    page->installEventFilter(this);
    m_order.append(page);
}

void PageHost::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if (!event->removed()) return;
    // A page destroyed or taken elsewhere leaves. One being destroyed is no
    // widget any more by now, only a QObject: it is never cast, and its
    // guarded pointer is already cleared.
    QObject* gone = event->child();
    const auto left = m_order.removeIf([gone](const QPointer<QWidget>& page) {
        return page.isNull() || static_cast<QObject*>(page.data()) == gone;
    });
    if (left > 0) hideWhenEmpty();
}

PageHost* PageHost::of(const QWidget* page) {
    if (!page || !page->property(kHostedMark).toBool()) return nullptr;
    return qobject_cast<PageHost*>(page->parentWidget());
}

QWidget* PageHost::shownPage() const {
    for (auto it = m_order.crbegin(); it != m_order.crend(); ++it)
        if (!(*it)->isHidden() && (*it)->parentWidget() == this) return *it;
    return nullptr;
}

bool PageHost::eventFilter(QObject* watched, QEvent* event) {
    auto* page = qobject_cast<QWidget*>(watched);
    if (!page || page->parentWidget() != this) return false;
    switch (event->type()) {
    case QEvent::ShowToParent: pageShown(page); break;
    case QEvent::HideToParent: hideWhenEmpty(); break;
    case QEvent::WindowTitleChange:
        if (page == shownPage()) followPage(page);
        break;
    default: break;
    }
    return false;
}

void PageHost::pageShown(QWidget* page) {
    m_order.removeAll(page);
    m_order.append(page);
    page->setGeometry(rect());
    page->raise();
    followPage(page);
    if (isHidden()) {
        // Shown for the first time, or again after no page was: the window
        // manager activates the window, and with it the page.
        show();
        return;
    }
    if (isActiveWindow() && !m_activationQueued) {
        m_activationQueued = true;
        QMetaObject::invokeMethod(this, &PageHost::activateShownPage, Qt::QueuedConnection);
    }
}

void PageHost::followPage(QWidget* page) {
    // The icon is the window's own: a page without one shows the window's.
    if (windowTitle() != page->windowTitle()) setWindowTitle(page->windowTitle());
}

void PageHost::activateShownPage() {
    m_activationQueued = false;
    QWidget* page = shownPage();
    if (!page || !isVisible() || !isActiveWindow()) return;
    // The keyboard goes where the page had it, as a window's activation
    // gives it back, unless the page took it meanwhile.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !page->isAncestorOf(focus)) {
        QWidget* last = page->focusWidget();
        if (last && last->isVisible() && last->isEnabled())
            last->setFocus(Qt::ActiveWindowFocusReason);
        else
            page->setFocus(Qt::ActiveWindowFocusReason);
    }
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(page, &activate);
}

void PageHost::hideWhenEmpty() {
    if (m_emptyCheckQueued) return;
    m_emptyCheckQueued = true;
    QPointer<PageHost> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self) return;
            self->m_emptyCheckQueued = false;
            if (!self->shownPage() && !self->isHidden()) self->hide();
        },
        Qt::QueuedConnection);
}

bool PageHost::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // With no field of a page in focus the window itself gets the keys
        // its page's own window would have had: they go to the page. A key
        // a field or the page leaves comes up to the window: there it stops.
        if (QWidget* page = shownPage(); page && page->isEnabled() && !focusWidget() && !m_forwardingKey) {
            m_forwardingKey = true;
            QCoreApplication::sendEvent(page, event);
            m_forwardingKey = false;
            return true;
        }
        break;
    default: break;
    }
    return QWidget::event(event);
}

void PageHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const QPointer<QWidget>& page : std::as_const(m_order)) page->setGeometry(rect());
}

void PageHost::closeEvent(QCloseEvent* event) {
    QPointer<QWidget> page = shownPage();
    if (page && !page->close()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace brindle

#include "moc_PageHost.cpp"
