/*
 * Shows one page of a document on a scrolled canvas under a command bar, and turns clicks, keys
 * and buttons into changes of the document's page and zoom. The document holds those settings;
 * each command changes them there and then calls refresh, which reads them back into the label,
 * the buttons and the canvas size. effectiveZoom feeds scaleX and scaleY, and these feed pageRect,
 * so painting, clicking and scrolling share one geometry. A filter on the whole application
 * settles which widget gets a key, and when the preview hides the focused box of its window, it
 * borrows the keyboard until it is hidden.
 */
#include "platform/printdoc/PrintPreview.h"

#include "platform/core/VbError.h"
#include "platform/printdoc/PagePainter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace brindle {

namespace printdoc {

// The scrolled surface the page is painted on.
class PreviewCanvas : public QWidget {
public:
    explicit PreviewCanvas(PrintPreview* owner) : QWidget(nullptr), m_owner(owner) {
        // Qt does not clear the background of an opaque widget, so paintEvent must fill its whole
        // rectangle before anything else.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        const PrintDocument* doc = m_owner->document();
        // Page numbers count from 1 and 0 means no page to show, hence the early return and the n
        // - 1 used as index.
        const int n = doc ? doc->previewPageNumber() : 0;
        if (n < 1) return;
        const Page& page = doc->document().pages[static_cast<std::size_t>(n - 1)];
        const QRectF r = m_owner->pageRect();
        p.fillRect(r, Qt::white);
        p.setPen(QPen(Qt::black, 0));
        // Moved out by half a pixel, the outline runs around the paper and not over its edge.
        p.drawRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
        p.translate(r.topLeft());
        paintPage(p, page, m_owner->scaleX(), m_owner->scaleY());
    }

    void mousePressEvent(QMouseEvent* e) override {
        const QRectF r = m_owner->pageRect();
        const QPointF pos = e->position();
        if (!r.contains(pos) || !m_owner->document() || m_owner->document()->previewPageNumber() < 1) return;
        // The reverse of the painting transform: at 96 dpi and 100 percent a twip is 1/15 pixel,
        // so a click 96 pixels right of the paper's edge is reported as 1440 twips.
        emit m_owner->pageClicked((pos.x() - r.left()) / m_owner->scaleX(), (pos.y() - r.top()) / m_owner->scaleY());
    }

private:
    PrintPreview* m_owner;
};

}  // namespace printdoc

using printdoc::PreviewCanvas;

namespace printdoc {

// The casts also accept derived classes, such as table and tree views, and a null pointer gives
// false.
bool takesPreviewKeys(const QWidget* focus) {
    return qobject_cast<const QAbstractItemView*>(focus) || qobject_cast<const QLineEdit*>(focus) ||
           qobject_cast<const QAbstractSpinBox*>(focus) || qobject_cast<const QTextEdit*>(focus) ||
           qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QComboBox*>(focus);
}

}  // namespace printdoc

PrintPreview::PrintPreview(QWidget* parent) : QWidget(parent) { build(); }

PrintPreview::PrintPreview(PrintDocument* document, QWidget* parent) : QWidget(parent) {
    build();
    // Must follow build, because setDocument ends in refresh, which uses the bar, the label and
    // the canvas.
    setDocument(document);
}

PrintPreview::~PrintPreview() {
    // m_doc is a QPointer, so it is already null if the document was destroyed first.
    if (m_doc) m_doc->detachPreview(this);
}

void PrintPreview::build() {
    // Laid over its window's controls, it hides them wholly: nothing of
    // the window shows through its bar.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new QToolBar(this);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_print = m_bar->addAction(tr("Print..."), this, &PrintPreview::printDocument);
    m_bar->addSeparator();
    m_previous = m_bar->addAction(tr("Page Back"), this, &PrintPreview::previousPage);
    m_pageLabel = new QLabel(m_bar);
    m_pageLabel->setContentsMargins(6, 0, 6, 0);
    m_bar->addWidget(m_pageLabel);
    m_next = m_bar->addAction(tr("Page Forward"), this, &PrintPreview::nextPage);
    m_bar->addSeparator();
    m_zoomOut = m_bar->addAction(tr("Zoom Out"), this, &PrintPreview::zoomOut);
    m_zoomIn = m_bar->addAction(tr("Zoom In"), this, &PrintPreview::zoomIn);
    m_wholePage = m_bar->addAction(tr("Whole Page"), this, &PrintPreview::wholePage);
    m_pageWidth = m_bar->addAction(tr("Page Width"), this, &PrintPreview::pageWidth);
    layout->addWidget(m_bar);
    // The keys of a preview, anywhere in its window while it is shown:
    // Page Down and Page Up turn the pages (the page itself scrolls with
    // the arrows), + and - zoom. A box of the window that takes such a key
    // itself (a list, a text box) keeps it (eventFilter). The bar's buttons
    // are reached by Tab as well.
    const auto keys = [this](const QList<QKeySequence>& sequences, void (PrintPreview::*command)()) {
        for (const QKeySequence& sequence : sequences) {
            auto* shortcut = new QShortcut(sequence, this);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, command);
            // Kept as well as bound, since eventFilter compares typed keys with this list.
            m_keys << sequence;
        }
    };
    keys({QKeySequence(Qt::Key_PageUp)}, &PrintPreview::previousPage);
    keys({QKeySequence(Qt::Key_PageDown)}, &PrintPreview::nextPage);
    // The keypad keys carry a modifier of their own and need separate entries. The equals key is
    // included because many keyboards have plus on it, reached with Shift.
    keys({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), QKeySequence(Qt::Key_Equal)},
         &PrintPreview::zoomIn);
    keys({QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)}, &PrintPreview::zoomOut);
    // Installed on the application because the boxes whose keys must be judged lie outside the
    // preview, where a filter on its own children would not see them.
    qApp->installEventFilter(this);
    // Runs after the actions are added, as findChildren finds only buttons that exist by then.
    for (QToolButton* button : m_bar->findChildren<QToolButton*>()) button->setFocusPolicy(Qt::TabFocus);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new PreviewCanvas(this);
    m_scroll->setWidget(m_canvas);
    m_scroll->installEventFilter(this);
    layout->addWidget(m_scroll, 1);
    refresh();
}

void PrintPreview::setDocument(PrintDocument* document) {
    if (m_doc == document) return;
    // The old document lets go before the new one is attached, so two documents never drive this
    // widget at once.
    if (m_doc) m_doc->detachPreview(this);
    m_doc = document;
    if (m_doc) m_doc->attachPreview(this);
    refresh();
}

void PrintPreview::documentChanged() {
    // Many changes come at once while a document is drawn: one refresh.
    if (m_refreshPending) return;
    // Stays set until refresh clears it. A command that refreshes directly in the meantime makes
    // the queued call do nothing.
    m_refreshPending = true;
    // With `this` as context, Qt drops the call if the widget is destroyed before the event loop
    // reaches it.
    QTimer::singleShot(0, this, [this] {
        if (m_refreshPending) refresh();
    });
}

bool PrintPreview::eventFilter(QObject* watched, QEvent* event) {
    // A fitting zoom follows the size of the preview.
    if (watched == m_scroll && event->type() == QEvent::Resize) layoutCanvas();
    // Raising a preview that is already visible brings no show event, so the takeover is tried
    // here too.
    if (watched == this && event->type() == QEvent::ZOrderChange) takeKeyboardFromCoveredBox();
    // A box beside the preview that takes one of its keys keeps it; a box
    // the preview lies over is out of the user's sight and keeps none.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()) {
        auto* focus = static_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting a ShortcutOverride tells Qt to deliver the key to the focused box as ordinary
        // input instead of firing the shortcut.
        if (focus->window() == window() && !isAncestorOf(focus) && !covers(focus) &&
            printdoc::takesPreviewKeys(focus) && m_keys.contains(QKeySequence(key->keyCombination())))
            event->accept();
    }
    // Laid over its window, Tab goes round the preview's own bar and page,
    // never to the boxes under it.
    if (event->type() == QEvent::KeyPress && m_overWindow && watched->isWidgetType() &&
        isAncestorOf(static_cast<QWidget*>(watched))) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Backward may arrive as Backtab or as Tab with Shift; both give false here.
            tabWithin(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            // Consumes the key, or Qt's own focus walk would move on from the stop just chosen.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// True only for a box that lies wholly inside the preview's rectangle. With a preview 800 pixels
// wide at the window's left edge, a box from 780 to 830 is not covered and keeps its keys. A
// preview that is a window itself or is not visible covers nothing.
bool PrintPreview::covers(const QWidget* widget) const {
    if (!widget || isWindow() || !isVisible() || widget == this || isAncestorOf(widget) ||
        widget->window() != window())
        return false;
    // The two widgets may have different parents, so both rectangles are taken to window
    // coordinates before they are compared.
    const QRect mine(mapTo(window(), QPoint(0, 0)), size());
    const QRect theirs(widget->mapTo(window(), QPoint(0, 0)), widget->size());
    return mine.contains(theirs);
}

void PrintPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    takeKeyboardFromCoveredBox();
}

void PrintPreview::takeKeyboardFromCoveredBox() {
    // Shown or raised over its window's boxes (a print window's options),
    // the preview takes the keyboard from the box it hides: the user sees
    // the preview only, and its keys are the ones typed.
    QWidget* focus = window()->focusWidget();
    if (isWindow() || !isVisible() || !focus || !covers(focus)) return;
    // From here until hideEvent, Tab is held inside the preview. When the focus is already inside,
    // covers is false and the box remembered earlier is not overwritten.
    m_overWindow = true;
    m_coveredFocus = focus;
    m_scroll->setFocus(Qt::OtherFocusReason);
}

void PrintPreview::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!m_overWindow) return;
    m_overWindow = false;
    // Copied before the member is cleared, and held in a QPointer because the box may have been
    // deleted while the preview was up.
    const QPointer<QWidget> back = m_coveredFocus;
    m_coveredFocus = nullptr;
    // Gone, the preview gives the keyboard back to the box it took it from.
    const QWidget* focus = window()->focusWidget();
    // The focus goes back only if the preview still has it or nobody does; a box the user has
    // moved to since then keeps it.
    if (back && back->isVisible() && back->isEnabled() && (!focus || focus == this || isAncestorOf(focus)))
        back->setFocus(Qt::OtherFocusReason);
}

void PrintPreview::tabWithin(bool forward) {
    QList<QWidget*> stops;
    for (QToolButton* button : m_bar->findChildren<QToolButton*>())
        if (button->isVisible() && button->isEnabled() && (button->focusPolicy() & Qt::TabFocus)) stops << button;
    // The page area is added unconditionally, so the list has at least one stop and the modulo
    // below never divides by zero.
    stops << m_scroll;
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype n = stops.size();
    // Going back adds n - 1 to avoid a negative remainder: with 5 stops, back from stop 0 gives (0
    // + 4) % 5 = 4, the last one. Focus outside the list starts at stop 0.
    const qsizetype next = at < 0 ? 0 : (at + (forward ? 1 : n - 1)) % n;
    stops[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

QSizeF PrintPreview::pageTwips() const {
    const int n = m_doc ? m_doc->previewPageNumber() : 0;
    // Without a page, Letter size stands in, so the zoom and canvas calculations still have a real
    // size to work on.
    if (n < 1) return {printdoc::LetterWidth, printdoc::LetterHeight};
    const printdoc::Page& page = m_doc->document().pages[static_cast<std::size_t>(n - 1)];
    return {page.width, page.height};
}

QSize PrintPreview::pageArea() const {
    // The viewport size as if no scroll bars were shown. Using the current size would let a bar
    // change the fit, and the fit in turn change the bar.
    const QSize room = m_scroll->maximumViewportSize();
    return QSize(std::max(1, room.width() - 2 * PageGap), std::max(1, room.height() - 2 * PageGap));
}

int PrintPreview::effectiveZoom() const {
    if (!m_doc) return 100;
    const int mode = m_doc->zoomMode();
    // Mode 0 takes the document's percentage as it is. Mode 1 fits the width, and every other
    // value fits both sides.
    if (mode == 0) return m_doc->zoomPercent();
    const QSizeF t = pageTwips();
    const double pw = t.width() * logicalDpiX() / 1440.0;
    const double ph = t.height() * logicalDpiY() / 1440.0;
    const QSize area = pageArea();
    double fit = 0;
    if (mode == 1) {
        // Page width: a page taller than the room brings a vertical scroll bar.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        // The bar's width is always set aside. A 12240-twip page is 816 pixels wide at 96 dpi;
        // with 784 pixels of room and a 16-pixel bar, 768 / 816 gives 94 percent.
        fit = (area.width() - bar) / pw;
    } else {
        fit = std::min(area.width() / pw, area.height() / ph);
    }
    // Rounded down so that the page does not outgrow the room. The small addend keeps a fit such
    // as 0.29, whose product with 100 falls just below 29, from dropping to 28.
    return m_doc->clampZoom(static_cast<int>(std::floor(fit * 100.0 + 1e-9)));
}

double PrintPreview::scaleX() const { return logicalDpiX() / 1440.0 * effectiveZoom() / 100.0; }
double PrintPreview::scaleY() const { return logicalDpiY() / 1440.0 * effectiveZoom() / 100.0; }

QRectF PrintPreview::pageRect() const {
    const QSizeF t = pageTwips();
    return QRectF(PageGap, PageGap, t.width() * scaleX(), t.height() * scaleY());
}

void PrintPreview::layoutCanvas() {
    const QRectF r = pageRect();
    // pageRect already includes the gap at the left and top; this adds the one at the right and
    // bottom. A page 816 pixels wide makes a canvas of 832.
    m_canvas->setFixedSize(static_cast<int>(std::ceil(r.right())) + PageGap,
                           static_cast<int>(std::ceil(r.bottom())) + PageGap);
    m_canvas->update();
}

void PrintPreview::refresh() {
    // Cleared first, so a change reported from now on queues a new refresh.
    m_refreshPending = false;
    const int count = m_doc ? m_doc->PageCount() : 0;
    const int page = m_doc ? m_doc->previewPageNumber() : 0;
    m_pageLabel->setText(pageLabelText());
    m_print->setEnabled(count > 0);
    m_previous->setEnabled(page > 1);
    // The lower bound matters when no page is shown: page 0 is below any count, yet there is
    // nothing to go forward from.
    m_next->setEnabled(page >= 1 && page < count);
    const int zoom = effectiveZoom();
    // Compared with the zoom shown, not the stored one, so the buttons also stop at the limits in
    // the fitting modes.
    m_zoomOut->setEnabled(m_doc && zoom > m_doc->zoomMin());
    m_zoomIn->setEnabled(m_doc && zoom < m_doc->zoomMax());
    m_wholePage->setEnabled(m_doc != nullptr);
    m_pageWidth->setEnabled(m_doc != nullptr);
    layoutCanvas();
}

QString PrintPreview::pageLabelText() const {
    const int count = m_doc ? m_doc->PageCount() : 0;
    const int page = m_doc ? m_doc->previewPageNumber() : 0;
    return tr("Page %1 of %2").arg(page).arg(count);
}

QRectF PrintPreview::geometryTwips() const {
    const QRect g = geometry();
    const double fx = 1440.0 / logicalDpiX(), fy = 1440.0 / logicalDpiY();
    return QRectF(g.x() * fx, g.y() * fy, g.width() * fx, g.height() * fy);
}

void PrintPreview::setGeometryTwips(const QRectF& t) {
    const double fx = logicalDpiX() / 1440.0, fy = logicalDpiY() / 1440.0;
    // Rounds to whole pixels, so a placement may read back slightly changed: at 96 dpi, 100 twips
    // become 7 pixels, which geometryTwips returns as 105. Negative sizes become 0.
    setGeometry(static_cast<int>(std::lround(t.x() * fx)), static_cast<int>(std::lround(t.y() * fy)),
                std::max(0, static_cast<int>(std::lround(t.width() * fx))),
                std::max(0, static_cast<int>(std::lround(t.height() * fy))));
}

// ---------------------------------------------------------------- commands

void PrintPreview::printDocument() {
    if (!m_doc || m_doc->PageCount() == 0) return;
    try {
        m_doc->PrintDoc(true);
    } catch (const VbError& e) {
        // The preview is the caller here: the failure is the user's to see.
        ui().msgBox(tr("The document could not be printed. ") + errorTailNoLine(e.description(), e.number()),
                    vbExclamation, tr("Print"));
    }
    // Reached after a reported failure as well as after success.
    refresh();
}

void PrintPreview::previousPage() {
    if (!m_doc) return;
    const int page = m_doc->previewPageNumber();
    if (page > 1) m_doc->setPreviewPage(page - 1);
    refresh();
}

void PrintPreview::nextPage() {
    if (!m_doc) return;
    const int page = m_doc->previewPageNumber();
    // Page 0 stays where it is, and the last page does not wrap round to the first.
    if (page >= 1 && page < m_doc->PageCount()) m_doc->setPreviewPage(page + 1);
    refresh();
}

void PrintPreview::setZoomOf(int percent) {
    if (!m_doc) return;
    m_doc->setZoom(percent);
    refresh();
}

void PrintPreview::setModeOf(int mode) {
    if (!m_doc) return;
    m_doc->setZoomMode(mode);
    refresh();
}

void PrintPreview::zoomIn() {
    // Steps from the percentage on screen: a fitted page shown at 63 percent with a step of 10
    // asks for 73, whatever `Zoom` holds.
    if (m_doc) setZoomOf(effectiveZoom() + m_doc->zoomStep());
}

void PrintPreview::zoomOut() {
    if (m_doc) setZoomOf(effectiveZoom() - m_doc->zoomStep());
}

// effectiveZoom has no case of its own for 4; it takes the branch that fits both width and height.
void PrintPreview::wholePage() { setModeOf(4); }
void PrintPreview::pageWidth() { setModeOf(1); }

}  // namespace brindle

#include "moc_PrintPreview.cpp"
