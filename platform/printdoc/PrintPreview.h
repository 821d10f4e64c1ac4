#pragma once
// PrintPreview: the widget that shows a print document's pages, one at a
// time (`PreviewPage`), zoomed (`Zoom`, `ZoomMode`), with its own commands:
// Print…, page back and forward, "Page n of m", zoom out and in, whole page
// and page width. It repaints when its document changes. The document holds
// the preview settings, so callers set them on the document by name.
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;

namespace brindle {

class PrintDocument;

namespace printdoc {
class PreviewCanvas;
// Whether a box beside a preview takes the preview's keys itself (a list,
// a text box, a spin box, a combo box).
bool takesPreviewKeys(const QWidget* focus);
}

class PrintPreview : public QWidget {
    Q_OBJECT
    // The control model knows it as the print-and-preview control.
    Q_CLASSINFO("VbTypeName", "VSPrinter")
public:
    explicit PrintPreview(QWidget* parent = nullptr);
    explicit PrintPreview(PrintDocument* document, QWidget* parent = nullptr);
    ~PrintPreview() override;

    // Shows this document (nullptr shows nothing). The document forwards its
    // preview settings and placement to this widget from now on.
    void setDocument(PrintDocument* document);
    PrintDocument* document() const { return m_doc; }

    // ---- what the document asks of its preview ----
    // The pages or the preview settings changed: repaint soon.
    void documentChanged();
    // The zoom percentage shown now: the document's `Zoom` in mode 0, the
    // fitting percentage in modes 1 and 4, within ZoomMin..ZoomMax.
    int effectiveZoom() const;
    // Placement in twips, in the parent's coordinates.
    QRectF geometryTwips() const;
    void setGeometryTwips(const QRectF& twips);

    // ---- the commands ----
    void printDocument();
    void previousPage();
    void nextPage();
    void zoomIn();
    void zoomOut();
    void wholePage();
    void pageWidth();

    // ---- state shown, for the window and for tests ----
    // Brings the widgets in line with the document now.
    void refresh();
    QString pageLabelText() const;
    QAction* printAction() const { return m_print; }
    QAction* previousAction() const { return m_previous; }
    QAction* nextAction() const { return m_next; }
    // The room the page may fill in the fitting modes, in pixels.
    QSize pageArea() const;
    // Where the page is drawn on the scrolled canvas, in pixels.
    QRectF pageRect() const;
    // Device pixels per twip at the zoom shown.
    double scaleX() const;
    double scaleY() const;

    // Space around the page, in pixels.
    static constexpr int PageGap = 8;

signals:
    // The user clicked the page at this position (twips from the paper's corner).
    void pageClicked(double xTwips, double yTwips);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class printdoc::PreviewCanvas;
    void build();
    QSizeF pageTwips() const;
    void layoutCanvas();
    void setZoomOf(int percent);
    void setModeOf(int mode);
    // Whether the preview lies over this box of its window, hiding it.
    bool covers(const QWidget* widget) const;
    void takeKeyboardFromCoveredBox();
    // Tab and Shift+Tab while the preview lies over its window.
    void tabWithin(bool forward);

    QPointer<PrintDocument> m_doc;
    QToolBar* m_bar = nullptr;
    QScrollArea* m_scroll = nullptr;
    printdoc::PreviewCanvas* m_canvas = nullptr;
    QLabel* m_pageLabel = nullptr;
    QAction* m_print = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_zoomOut = nullptr;
    QAction* m_zoomIn = nullptr;
    QAction* m_wholePage = nullptr;
    QAction* m_pageWidth = nullptr;
    bool m_refreshPending = false;
    // The keys the preview takes from anywhere in its window.
    QList<QKeySequence> m_keys;
    // Shown over its window's boxes, and the box it took the keyboard from.
    bool m_overWindow = false;
    QPointer<QWidget> m_coveredFocus;
};

}  // namespace brindle
