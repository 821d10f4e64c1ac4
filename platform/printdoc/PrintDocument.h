#pragma once
// PrintDocument: the print document the print windows draw on, position by
// position, in twips (1440 per inch). It keeps every page as a display list
// (platform/printdoc/DisplayList.h) that the preview, the printer and the PDF
// writer replay, and offers its members by name (properties and invokable
// methods spelled as the callers spell them).
//
// Meanings of the codes:
//   TextAlign   0, 3, 9 left; 1, 4 centred; 2, 5 right; 10 justified.
//   PaperSize   1 letter (12240 x 15840), 5 legal (12240 x 20160).
//   Orientation 0 portrait, 1 landscape.
//   PenStyle    0 solid, 5 invisible; BrushStyle 0 solid, 1 transparent.
//   LineSpacing a number is a percentage of single spacing; "N twip" a pitch.
//   TextAngle   tenths of a degree, counter-clockwise.
//   ZoomMode    0 the `Zoom` percentage, 1 page width, 4 whole page.
// Lengths take a number (twips), a measure ("3 in", "1.2i", "264.825twip")
// or an object with a `Value`; anything else is refused with error 380 and
// the old value kept. Colours are Windows colour numbers (red = 255).
//
// Preview and printing: a print window shows the document in a
// `PrintPreview` attached to it; the document keeps the preview settings
// (`PreviewPage`, `Zoom`...) and hands `Left`, `Top`, `Width`, `Height`
// (twips), `Visible` and `ZOrder` on to that widget. A document without a
// preview (a measuring control) keeps them as set. `Device` is a printer of
// the printer catalog ("" the default); printing goes to the print sink
// (PrinterOutput.h) at `EndDoc` with `Preview` False and at `PrintDoc`.
// Callers that address members by dispatch number: 27 is `Device`, 146 is
// `PrintDialog`; 30 has no counterpart here.
#include "platform/printdoc/DisplayList.h"
#include "platform/printdoc/LineBreaker.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <map>

namespace brindle {

class PrintDocument;
class PrintPreview;

namespace printdoc {

// Every setting a saved style restores (not the position, not the document).
struct PrintSettings {
    int paperSize = PaperLetter;
    int orientation = 0;
    double marginLeft = 1440, marginRight = 1440, marginTop = 1440, marginBottom = 1440;
    double indentLeft = 0, indentRight = 0, indentFirst = 0;
    TabStops tabs;
    double spaceBefore = 0, spaceAfter = 0;
    double lineSpacing = 100;
    bool lineSpacingIsPitch = false;  // lineSpacing is a pitch in twips, not a percentage
    int columns = 1;
    int textAlign = 0;
    FontSpec font;
    QString hdrFontName = QStringLiteral("Arial");
    QString hdrFamily = QStringLiteral("Liberation Sans");
    int textColor = 0;
    double textAngle = 0;
    PenSpec pen;
    BrushSpec brush;
};

// The `Styles` member of a print document: named snapshots of its settings.
class PrintStyles : public QObject {
    Q_OBJECT
public:
    explicit PrintStyles(PrintDocument* doc);
    // Saves every setting under the name; any flag value saves them all.
    Q_INVOKABLE void Add(const QVariant& name, const QVariant& flags = QVariant());
    // Restores the settings saved under the name (error 5 when there is none).
    Q_INVOKABLE void Apply(const QVariant& name);

private:
    PrintDocument* m_doc;
    QHash<QString, PrintSettings> m_styles;
};

}  // namespace printdoc

class PrintDocument : public QObject {
    Q_OBJECT
    // Document
    Q_PROPERTY(int PageCount READ PageCount)
    Q_PROPERTY(int CurrentPage READ CurrentPage)
    Q_PROPERTY(bool Preview READ Preview WRITE setPreview)
    Q_PROPERTY(QObject* Parent READ Parent)
    // Preview
    Q_PROPERTY(QVariant PreviewPage READ PreviewPage WRITE setPreviewPage)
    Q_PROPERTY(QVariant Zoom READ Zoom WRITE setZoom)
    Q_PROPERTY(QVariant ZoomMin READ ZoomMin WRITE setZoomMin)
    Q_PROPERTY(QVariant ZoomMax READ ZoomMax WRITE setZoomMax)
    Q_PROPERTY(QVariant ZoomStep READ ZoomStep WRITE setZoomStep)
    Q_PROPERTY(QVariant ZoomMode READ ZoomMode WRITE setZoomMode)
    Q_PROPERTY(QVariant Left READ Left WRITE setLeft)
    Q_PROPERTY(QVariant Top READ Top WRITE setTop)
    Q_PROPERTY(QVariant Width READ Width WRITE setWidth)
    Q_PROPERTY(QVariant Height READ Height WRITE setHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    // Page and layout
    Q_PROPERTY(QVariant PaperSize READ PaperSize WRITE setPaperSize)
    Q_PROPERTY(QVariant Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(double PageWidth READ PageWidth)
    Q_PROPERTY(double PageHeight READ PageHeight)
    Q_PROPERTY(QVariant Copies READ Copies WRITE setCopies)
    Q_PROPERTY(QString Device READ Device WRITE setDevice)
    Q_PROPERTY(QVariant MarginLeft READ MarginLeft WRITE setMarginLeft)
    Q_PROPERTY(QVariant MarginRight READ MarginRight WRITE setMarginRight)
    Q_PROPERTY(QVariant MarginTop READ MarginTop WRITE setMarginTop)
    Q_PROPERTY(QVariant MarginBottom READ MarginBottom WRITE setMarginBottom)
    Q_PROPERTY(QVariant IndentLeft READ IndentLeft WRITE setIndentLeft)
    Q_PROPERTY(QVariant IndentRight READ IndentRight WRITE setIndentRight)
    Q_PROPERTY(QVariant IndentFirst READ IndentFirst WRITE setIndentFirst)
    Q_PROPERTY(QVariant IndentTab READ IndentTab WRITE setIndentTab)
    Q_PROPERTY(QVariant SpaceBefore READ SpaceBefore WRITE setSpaceBefore)
    Q_PROPERTY(QVariant SpaceAfter READ SpaceAfter WRITE setSpaceAfter)
    Q_PROPERTY(QVariant LineSpacing READ LineSpacing WRITE setLineSpacing)
    Q_PROPERTY(QVariant Columns READ Columns WRITE setColumns)
    Q_PROPERTY(QVariant CurrentX READ CurrentX WRITE setCurrentX)
    Q_PROPERTY(QVariant CurrentY READ CurrentY WRITE setCurrentY)
    Q_PROPERTY(QVariant TextAlign READ TextAlign WRITE setTextAlign)
    // Font and text
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(QString Font READ FontName WRITE setFontName)
    Q_PROPERTY(QVariant FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE setFontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE setFontUnderline)
    Q_PROPERTY(bool FontStrikethru READ FontStrikethru WRITE setFontStrikethru)
    Q_PROPERTY(QVariant TextColor READ TextColor WRITE setTextColor)
    Q_PROPERTY(QVariant TextAngle READ TextAngle WRITE setTextAngle)
    Q_PROPERTY(QString HdrFont READ HdrFont WRITE setHdrFont)
    Q_PROPERTY(QVariant Text READ Text WRITE setText)
    Q_PROPERTY(QVariant Paragraph READ Paragraph WRITE setParagraph)
    Q_PROPERTY(QVariant CalcParagraph READ CalcParagraph WRITE setCalcParagraph)
    Q_PROPERTY(double TextHei READ TextHei)
    Q_PROPERTY(QString Footer READ Footer WRITE setFooter)
    Q_PROPERTY(QObject* Styles READ Styles CONSTANT)
    // Drawing
    Q_PROPERTY(QVariant PenWidth READ PenWidth WRITE setPenWidth)
    Q_PROPERTY(QVariant PenStyle READ PenStyle WRITE setPenStyle)
    Q_PROPERTY(QVariant PenColor READ PenColor WRITE setPenColor)
    Q_PROPERTY(QVariant BrushStyle READ BrushStyle WRITE setBrushStyle)
    Q_PROPERTY(QVariant BrushColor READ BrushColor WRITE setBrushColor)
    Q_PROPERTY(QVariant X1 READ X1 WRITE setX1)
    Q_PROPERTY(QVariant Y1 READ Y1 WRITE setY1)
    Q_PROPERTY(QVariant X2 READ X2 WRITE setX2)
    Q_PROPERTY(QVariant Y2 READ Y2 WRITE setY2)
    Q_PROPERTY(QVariant Picture READ Picture WRITE setPicture)

public:
    explicit PrintDocument(QObject* parent = nullptr);
    ~PrintDocument() override;

    // ---- document ----
    // Starts a new document (whatever was held is discarded) on page 1.
    Q_INVOKABLE void StartDoc();
    // Finishes the page being drawn and starts the next.
    Q_INVOKABLE void NewPage();
    // Finishes the document; a second call changes nothing. With Preview
    // False the document goes to the printer output.
    Q_INVOKABLE void EndDoc();
    Q_INVOKABLE void KillDoc();
    Q_INVOKABLE void Clear();
    Q_INVOKABLE void SaveDoc(const QVariant& fileName);
    // Replaces the document with a saved one, left ended; a file that cannot
    // be read changes nothing.
    Q_INVOKABLE void LoadDoc(const QVariant& fileName);
    // Draws over a page without breaks or page events: on an open document
    // the page being drawn, on an ended one page `page`. Nothing is cleared.
    Q_INVOKABLE void StartOverlay(const QVariant& page, const QVariant& flag = QVariant());
    Q_INVOKABLE void EndOverlay();

    // ---- printing and preview ----
    // The printer dialogs: 0 and 1 choose the printer (sets `Device`), 2 is
    // the print dialog with printer, copies and page range; each returns
    // True when the user confirms. 100 and 101 give the first and last page
    // of the last confirmed print dialog (1 and `PageCount` otherwise).
    Q_INVOKABLE QVariant PrintDialog(const QVariant& kind);
    // Prints the document on `Device`, `Copies` times: all pages, or after
    // the print dialog when `showDialog`, or pages from..to. False when the
    // user cancels the dialog; a failure to print is raised.
    Q_INVOKABLE bool PrintDoc(const QVariant& showDialog = QVariant(), const QVariant& fromPage = QVariant(),
                              const QVariant& toPage = QVariant());
    // Where the pages of a print go while no printer is installed: the
    // window that owns the document gives them to this (it writes its PDF
    // and says where). A print then asks for no print dialog (there is no
    // printer to choose) and hands over the pages it would have printed.
    // Without it such a print fails with error 482, as it always did.
    using PagesWithoutPrinter = std::function<void(const printdoc::DocumentData& pages)>;
    void setPagesWithoutPrinter(PagesWithoutPrinter take) { m_withoutPrinter = std::move(take); }
    bool takesPagesWithoutPrinter() const { return static_cast<bool>(m_withoutPrinter); }
    // True while a print goes somewhere: a printer, or a file the print
    // dialog chose.
    bool printerInstalled() const { return !m_outputFile.isEmpty() || !Device().isEmpty(); }
    // Brings the preview to the front (0) or sends it to the back (1).
    Q_INVOKABLE void ZOrder(const QVariant& position = QVariant());

    // ---- layout and text ----
    Q_INVOKABLE void NewColumn();
    Q_INVOKABLE double TextWidth(const QVariant& text);
    Q_INVOKABLE double TextHeight(const QVariant& text);
    Q_INVOKABLE void TextBox(const QVariant& text, const QVariant& left, const QVariant& top, const QVariant& width,
                             const QVariant& height, const QVariant& wrap = QVariant(),
                             const QVariant& calcOnly = QVariant(), const QVariant& transparent = QVariant());

    // ---- drawing ----
    Q_INVOKABLE void DrawLine(const QVariant& x1, const QVariant& y1, const QVariant& x2, const QVariant& y2);
    Q_INVOKABLE void DrawRectangle(const QVariant& x1, const QVariant& y1, const QVariant& x2, const QVariant& y2);
    Q_INVOKABLE void DrawCircle(const QVariant& x, const QVariant& y, const QVariant& radius);
    Q_INVOKABLE void DrawPicture(const QVariant& picture, const QVariant& left, const QVariant& top,
                                 const QVariant& width, const QVariant& height = QVariant());
    // Prints the visible table of a grid (a QTableView) at the current
    // position, row by row, going on on new pages as needed.
    Q_INVOKABLE void RenderControl(const QVariant& grid);

    // ---- for C++ callers: renderers and tests ----
    const printdoc::DocumentData& document() const { return m_doc; }
    // The document as it stands at one moment: what was drawn after it can
    // be taken back (a form of a print job that failed halfway through its
    // pages leaves the pages of the forms before it as they were).
    struct Mark;
    Mark mark() const;
    void rollBack(const Mark& to);
    QString dump() const;
    bool isOpen() const { return m_state == State::Open; }
    const printdoc::PrintSettings& settings() const { return m_set; }
    void restoreSettings(const printdoc::PrintSettings& s);
    // The preview showing this document (nullptr when none); set by the preview.
    PrintPreview* preview() const;
    void attachPreview(PrintPreview* view);
    void detachPreview(PrintPreview* view);
    // The page the preview shows, 1..PageCount (0 without pages).
    int previewPageNumber() const;
    int zoomPercent() const { return m_zoom; }
    int zoomMode() const { return m_zoomMode; }
    int zoomMin() const { return m_zoomMin; }
    int zoomMax() const { return m_zoomMax; }
    int zoomStep() const { return m_zoomStep; }
    // A zoom percentage within ZoomMin..ZoomMax.
    int clampZoom(int percent) const;
    // The most copies the control takes (Copies, a print dialog's answer).
    static constexpr int kMostCopies = 9999;
    // The copy count a printer makes (at least one).
    int copyCount() const { return m_copies < 1 ? 1 : m_copies; }
    // Lines of the flow as high as the tallest text on them (at a spacing
    // given as a percentage): text printed larger than the words beside it,
    // as the field values on a contract page are, then never reaches into
    // the next line. Off, every line is as high as the font in use when it
    // ends, which the statement pages are laid out by.
    void setLinesFitTallestText(bool on) { m_fitTallest = on; }

    // Property accessors.
    int PageCount() const;
    int CurrentPage() const;
    bool Preview() const { return m_preview; }
    void setPreview(bool on) { m_preview = on; }
    QObject* Parent() const { return parent(); }
    QVariant PaperSize() const { return m_set.paperSize; }
    void setPaperSize(const QVariant& v);
    QVariant Orientation() const { return m_set.orientation; }
    void setOrientation(const QVariant& v);
    double PageWidth() const;
    double PageHeight() const;
    QVariant Copies() const { return m_copies; }
    void setCopies(const QVariant& v);
    QString Device() const;
    void setDevice(const QString& d);
    QVariant PreviewPage() const { return previewPageNumber(); }
    void setPreviewPage(const QVariant& v);
    QVariant Zoom() const;
    void setZoom(const QVariant& v);
    QVariant ZoomMin() const { return m_zoomMin; }
    void setZoomMin(const QVariant& v);
    QVariant ZoomMax() const { return m_zoomMax; }
    void setZoomMax(const QVariant& v);
    QVariant ZoomStep() const { return m_zoomStep; }
    void setZoomStep(const QVariant& v);
    QVariant ZoomMode() const { return m_zoomMode; }
    void setZoomMode(const QVariant& v);
    QVariant Left() const { return geometryTwips().x(); }
    void setLeft(const QVariant& v);
    QVariant Top() const { return geometryTwips().y(); }
    void setTop(const QVariant& v);
    QVariant Width() const { return geometryTwips().width(); }
    void setWidth(const QVariant& v);
    QVariant Height() const { return geometryTwips().height(); }
    void setHeight(const QVariant& v);
    bool Visible() const;
    void setVisible(bool on);
    QVariant MarginLeft() const { return m_set.marginLeft; }
    void setMarginLeft(const QVariant& v);
    QVariant MarginRight() const { return m_set.marginRight; }
    void setMarginRight(const QVariant& v);
    QVariant MarginTop() const { return m_set.marginTop; }
    void setMarginTop(const QVariant& v);
    QVariant MarginBottom() const { return m_set.marginBottom; }
    void setMarginBottom(const QVariant& v);
    QVariant IndentLeft() const { return m_set.indentLeft; }
    void setIndentLeft(const QVariant& v);
    QVariant IndentRight() const { return m_set.indentRight; }
    void setIndentRight(const QVariant& v);
    QVariant IndentFirst() const { return m_set.indentFirst; }
    void setIndentFirst(const QVariant& v);
    QVariant IndentTab() const;
    void setIndentTab(const QVariant& v);
    QVariant SpaceBefore() const { return m_set.spaceBefore; }
    void setSpaceBefore(const QVariant& v);
    QVariant SpaceAfter() const { return m_set.spaceAfter; }
    void setSpaceAfter(const QVariant& v);
    QVariant LineSpacing() const;
    void setLineSpacing(const QVariant& v);
    QVariant Columns() const { return m_set.columns; }
    void setColumns(const QVariant& v);
    QVariant CurrentX() const { return m_x; }
    void setCurrentX(const QVariant& v);
    QVariant CurrentY() const { return m_y; }
    void setCurrentY(const QVariant& v);
    QVariant TextAlign() const { return m_set.textAlign; }
    void setTextAlign(const QVariant& v);
    QString FontName() const { return m_set.font.requested; }
    void setFontName(const QString& name);
    QVariant FontSize() const { return m_set.font.size; }
    void setFontSize(const QVariant& v);
    bool FontBold() const { return m_set.font.bold; }
    void setFontBold(bool on) { m_set.font.bold = on; }
    bool FontItalic() const { return m_set.font.italic; }
    void setFontItalic(bool on) { m_set.font.italic = on; }
    bool FontUnderline() const { return m_set.font.underline; }
    void setFontUnderline(bool on) { m_set.font.underline = on; }
    bool FontStrikethru() const { return m_set.font.strikeout; }
    void setFontStrikethru(bool on) { m_set.font.strikeout = on; }
    QVariant TextColor() const { return m_set.textColor; }
    void setTextColor(const QVariant& v);
    QVariant TextAngle() const { return m_set.textAngle; }
    void setTextAngle(const QVariant& v);
    QString HdrFont() const { return m_set.hdrFontName; }
    void setHdrFont(const QString& name);
    QVariant Text() const { return m_lastText; }
    void setText(const QVariant& v);
    QVariant Paragraph() const { return m_lastParagraph; }
    void setParagraph(const QVariant& v);
    QVariant CalcParagraph() const { return m_lastCalc; }
    void setCalcParagraph(const QVariant& v);
    double TextHei() const { return m_textHei; }
    QString Footer() const { return m_footer; }
    void setFooter(const QString& f);
    // The footer's "%d" counts pages from this page of the document, which
    // it numbers 1 (setFooter starts over at the document's first page).
    void setFooterFirstPage(int page) { m_footerFirstPage = std::max(1, page); }
    QObject* Styles() const;
    QVariant PenWidth() const { return m_set.pen.width; }
    void setPenWidth(const QVariant& v);
    QVariant PenStyle() const { return m_set.pen.style; }
    void setPenStyle(const QVariant& v);
    QVariant PenColor() const { return m_set.pen.color; }
    void setPenColor(const QVariant& v);
    QVariant BrushStyle() const { return m_set.brush.style; }
    void setBrushStyle(const QVariant& v);
    QVariant BrushColor() const { return m_set.brush.color; }
    void setBrushColor(const QVariant& v);
    QVariant X1() const { return m_box[0]; }
    void setX1(const QVariant& v);
    QVariant Y1() const { return m_box[1]; }
    void setY1(const QVariant& v);
    QVariant X2() const { return m_box[2]; }
    void setX2(const QVariant& v);
    QVariant Y2() const { return m_box[3]; }
    void setY2(const QVariant& v);
    QVariant Picture() const { return m_picture; }
    void setPicture(const QVariant& v);

signals:
    // The print position is on a new line of the text flow (a line break, a
    // wrap, a new page or column); not for the first line of an assignment,
    // text boxes or measuring.
    void lineStarted();
    // A page after the first exists and is being drawn on. Handlers may
    // draw; while they run the flow breaks no page and no event nests.
    void pageStarted();
    // The page the preview shows is another: turned by the preview's own
    // buttons and keys, or by `PreviewPage`.
    void previewPageChanged();

private:
    enum class State { None, Open, Ended };
    enum class Break { Wrap, Hard };

    printdoc::Page& page();
    const printdoc::Page* currentPageData() const;
    void requireTarget() const;
    void addPage();
    void finishPage(int index);
    void drawFooter(printdoc::Page& p, int number);
    void applyPaperToEmptyPage();
    void add(printdoc::DisplayItem item);
    // The pages changed: the preview repaints.
    void changed();
    QRectF geometryTwips() const;
    void setGeometryTwips(const QRectF& r);
    bool runPrintDialog(int kind, int from, int to);
    void printPages(int from, int to);

    // Geometry of the line the flow is on.
    double columnWidth() const;
    double lineLeft() const;
    double lineRight() const;
    double pitch() const;
    double bottomLimit() const { return PageHeight() - m_set.marginBottom; }
    bool canBreak() const;

    void flowText(const QString& text);
    void placeLine(const printdoc::BrokenLine& line, double left, double right, double y, double angle,
                   const QPointF* originOverride);
    void emitRun(double x, double y, const QString& text, double width, double angle, const QPointF& origin);
    void advanceLine(Break kind, double extra = 0);
    void noteLineText();
    void startNextPage();
    void firePageStarted();
    void fireLineStarted();
    int layoutLineCount(const QString& text, double x0, double left, double right, bool wrap) const;

    double lengthArg(const QVariant& v) const;
    double sizeArg(const QVariant& v, double natural) const;

    printdoc::PrintSettings m_set;
    printdoc::DocumentData m_doc;
    std::vector<bool> m_finished;
    State m_state = State::None;
    int m_page = -1;
    double m_x = 1440, m_y = 1440;
    int m_column = 0;
    double m_columnsTop = 1440;
    bool m_overlay = false;
    int m_overlayReturnPage = -1;
    bool m_inEvent = false;
    bool m_preview = true;
    int m_copies = 1;
    int m_footerFirstPage = 1;  // the page the footer numbers 1
    QString m_device;  // as the catalog spells it; "" = the default printer
    PagesWithoutPrinter m_withoutPrinter;
    QString m_outputFile;  // the PDF file the print dialog chose for the print to come; "" = the device
    int m_rangeFrom = 0, m_rangeTo = 0;  // of the last confirmed print dialog; 0 = all
    int m_previewPage = 1;
    int m_zoom = 100, m_zoomMin = 10, m_zoomMax = 400, m_zoomStep = 10, m_zoomMode = 0;
    QRectF m_geometry{0, 0, 7200, 7200};
    bool m_visible = true;
    QPointer<PrintPreview> m_view;
    QString m_footer;
    double m_footerSize = 10;
    QVariant m_lastText, m_lastParagraph, m_lastCalc, m_picture;
    double m_textHei = 0;
    bool m_fitTallest = false;
    // While lines fit their tallest text: the pitch of the tallest text
    // placed on each line of the sheet, by the line's top (a value printed
    // on a line below comes back to the line it stood on).
    std::map<double, double> m_linePitches;
    double m_box[4] = {0, 0, 0, 0};
    printdoc::PrintStyles* m_styles;
};

struct PrintDocument::Mark {
    printdoc::PrintSettings set;
    printdoc::DocumentData doc;
    std::vector<bool> finished;
    State state = State::None;
    int page = -1;
    double x = 1440, y = 1440;
    int column = 0;
    double columnsTop = 1440;
    bool overlay = false;
    int overlayReturnPage = -1;
    int footerFirstPage = 1;
    QString footer;
    int previewPage = 1;
};

}  // namespace brindle
