/*
 * Builds a print document as pages of positioned drawing items and hands them to a printer, a file
 * or an attached preview. Text passes from flowText through a LineBreaker to placeLine and
 * emitRun, and advanceLine then moves the position down, to the next column or to a new page. The
 * settings in m_set are read at the moment of drawing, so they must be set before the text they
 * are meant for. StartDoc opens a document, EndDoc finishes its last page and prints unless
 * previewing, and an overlay reopens a page for drawing without page breaks. Page size, margins,
 * columns and the position m_x, m_y are absolute lengths in twips.
 */
#include "platform/printdoc/PrintDocument.h"

#include "platform/core/VbError.h"
#include "platform/printdoc/DisplayDump.h"
#include "platform/printdoc/DocumentFile.h"
#include "platform/printdoc/PrintFonts.h"
#include "platform/printdoc/PrintPicture.h"
#include "platform/printdoc/PrintValues.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/printdoc/PrinterCatalog.h"
#include "platform/printdoc/PrinterOutput.h"
#include "platform/ui/UiServices.h"

#include <QRegularExpression>
#include <cmath>
#include <utility>

namespace brindle {

using namespace printdoc;

namespace {

constexpr int InvalidPropertyValue = 380;
// The document names itself in what it raises, so a print window's error
// message can say where the fault was.
const QString kDocumentSource = QStringLiteral("PrintDocument");
constexpr int InvalidCall = vberr::InvalidProcedureCall;
// Positions are sums of fractional heights: allow for rounding.
constexpr double HeightSlack = 0.01;
// Blank width between neighbouring columns, in twips. Three columns have two gaps, so 720 of the
// usable width goes to them.
constexpr double ColumnGap = 360;
constexpr double MaxFontSize = 2000;
// The most lines one line of text may wrap into. A damaged text (one letter
// repeated for pages, in a font about as wide as the line) would otherwise
// start a sheet for nearly every character, and its layout could fill the
// memory; a real paragraph never comes near.
constexpr int MaxWrappedLines = 2000;
// A statement page holds a few hundred drawn items.
constexpr std::size_t FirstSheetRoom = 512;

// Does not return, which is why callers may dereference an optional right after `if (!value)
// refuse();`.
[[noreturn]] void refuse() { throw VbError(InvalidPropertyValue, QStringLiteral("Invalid property value"), kDocumentSource); }

// Setters call this before they assign, so a refused value leaves the old setting in place. The
// sign is not checked here; callers that cannot take a negative length test for it themselves.
double lengthOrRefuse(const QVariant& v) {
    const auto d = toLength(v);
    if (!d) refuse();
    return *d;
}

// A missing or Null value prints as nothing. Doubles keep 15 significant digits, which hides
// binary rounding: 0.1 + 0.2 prints as 0.3, not 0.30000000000000004.
QString textArg(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.metaType().id() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// A text's hard lines: CR LF, CR and LF each end one.
QStringList hardLines(const QString& text) {
    // The result has at least one entry: an empty text gives one empty line, and "a\n" gives "a"
    // and an empty line after it. flowText relies on this to move down after a trailing line
    // break.
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines << text.mid(start, i - start);
        // The LF of a CR LF pair is skipped here; otherwise the pair would count as two breaks and
        // leave a blank line between the two.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    lines << (start == 0 ? text : text.mid(start));
    return lines;
}

// Restores a flag when an event handler returns or throws.
struct EventGuard {
    bool& flag;
    // The destructor sets the flag to false, not to its earlier value, so a guard may be made only
    // while the flag is false. firePageStarted and fireLineStarted test that first.
    explicit EventGuard(bool& f) : flag(f) { flag = true; }
    ~EventGuard() { flag = false; }
};

}  // namespace

// ---------------------------------------------------------------- styles

namespace printdoc {

PrintStyles::PrintStyles(PrintDocument* doc) : QObject(doc), m_doc(doc) {}

// Names are compared without regard to case, and adding a name a second time replaces the settings
// stored under it.
void PrintStyles::Add(const QVariant& name, const QVariant& /*flags*/) {
    // Every flag value saves every setting: callers pass 65535 ("all") and
    // a partial style has no caller.
    m_styles.insert(name.toString().toLower(), m_doc->settings());
}

// Replaces all of m_set with the stored copy. An unknown name raises an error before anything
// changes.
void PrintStyles::Apply(const QVariant& name) {
    const auto it = m_styles.constFind(name.toString().toLower());
    if (it == m_styles.constEnd())
        throw VbError(InvalidCall, QStringLiteral("Invalid procedure call or argument: no style \"%1\"").arg(name.toString()), kDocumentSource);
    m_doc->restoreSettings(*it);
}

}  // namespace printdoc

// ---------------------------------------------------------------- life

PrintDocument::PrintDocument(QObject* parent) : QObject(parent), m_styles(new PrintStyles(this)) {
    // The family is resolved at once because measuring text needs a real font even when no caller
    // sets FontName. The next line supplies a family when the lookup finds none, and footers start
    // out with the same one.
    m_set.font.family = resolveFontFamily(m_set.font.requested);
    if (m_set.font.family.isEmpty()) m_set.font.family = QStringLiteral("Liberation Sans");
    m_set.hdrFamily = m_set.font.family;
}

PrintDocument::~PrintDocument() = default;

QObject* PrintDocument::Styles() const { return m_styles; }

QString PrintDocument::dump() const { return dumpDocument(m_doc); }

void PrintDocument::restoreSettings(const PrintSettings& s) {
    m_set = s;
    // The restored settings may have fewer columns than the flow has reached. In column index 2
    // with a style of two columns (indexes 0 and 1), the flow goes back to the first column.
    if (m_column >= m_set.columns) m_column = 0;
    applyPaperToEmptyPage();
}

// ---------------------------------------------------------------- document

Page& PrintDocument::page() { return m_doc.pages[static_cast<std::size_t>(m_page)]; }

// The checked way to the current page. page() indexes without a test, so code must know from here
// or from requireTarget that a page exists.
const Page* PrintDocument::currentPageData() const {
    if (m_page < 0 || m_page >= static_cast<int>(m_doc.pages.size())) return nullptr;
    return &m_doc.pages[static_cast<std::size_t>(m_page)];
}

void PrintDocument::requireTarget() const {
    // Drawing needs an open document, or an overlay, which also makes a page of an ended document
    // drawable.
    const bool drawable = (m_state == State::Open || m_overlay) && currentPageData();
    if (!drawable) throw VbError(InvalidCall, QStringLiteral("Invalid procedure call or argument: no document is open"), kDocumentSource);
}

// Text, shapes and pictures reach the page through here, which also tells the preview. drawFooter
// appends to its page directly, and finishPage reports that change.
void PrintDocument::add(DisplayItem item) {
    // An event handler may have discarded the document in the middle of a flow.
    if (!currentPageData()) throw VbError(InvalidCall, QStringLiteral("Invalid procedure call or argument: no document is open"), kDocumentSource);
    page().items.push_back(std::move(item));
    changed();
}

void PrintDocument::changed() {
    if (m_view) m_view->documentChanged();
}

// Appends a blank sheet with the paper now set and makes it the current page. The print position
// is left to the caller, because lineLeft() can be computed only once the new page's width is
// known.
void PrintDocument::addPage() {
    Page p;
    p.paperSize = m_set.paperSize;
    p.orientation = m_set.orientation;
    paperSize(p.paperSize, p.width, p.height);
    // The paper table gives the upright size and orientation 1 swaps the sides: 12240 by 15840
    // becomes 15840 by 12240.
    if (p.orientation == 1) std::swap(p.width, p.height);
    // Growing the list item by item costs an ordinary page about as much as
    // laying it out, so a sheet takes its room at once: the first of a
    // document a statement page's, each later one what its predecessor held
    // and half again. A document of many sparse sheets (a damaged page text
    // can start one for nearly every character) then costs what its sheets
    // hold, not a full page's room each.
    p.items.reserve(m_doc.pages.empty() ? FirstSheetRoom : m_doc.pages.back().items.size() * 3 / 2);
    m_doc.pages.push_back(std::move(p));
    // m_finished runs parallel to the page list and must grow and shrink with it, since finishPage
    // uses one index for both.
    m_finished.push_back(false);
    // The noted line heights are keyed by vertical position, and the new page uses the same
    // positions again.
    m_linePitches.clear();
    m_page = static_cast<int>(m_doc.pages.size()) - 1;
    changed();
}

void PrintDocument::applyPaperToEmptyPage() {
    // A change of paper reaches the page being drawn only while it is still
    // blank; otherwise it waits for the next page.
    if (m_state != State::Open || m_overlay || !currentPageData() || !page().items.empty()) return;
    // The sheet changes but m_x and m_y do not, so a position taken from the old paper stays until
    // the next line or page.
    Page& p = page();
    p.paperSize = m_set.paperSize;
    p.orientation = m_set.orientation;
    paperSize(p.paperSize, p.width, p.height);
    if (p.orientation == 1) std::swap(p.width, p.height);
}

// Drops the previous document without printing it and keeps the settings. It also clears the
// footer, so Footer has to be set after StartDoc. The pageStarted event is not raised for this
// first page.
void PrintDocument::StartDoc() {
    m_doc = {};
    m_finished.clear();
    m_overlay = false;
    m_overlayReturnPage = -1;
    m_footer.clear();
    m_state = State::Open;
    m_previewPage = 1;
    // The page must exist before lineLeft() runs below, because the column width comes from the
    // current page and not from the settings.
    addPage();
    m_column = 0;
    m_y = m_set.marginTop;
    m_columnsTop = m_y;
    m_x = lineLeft();
}

// Starts a sheet even when the current one is blank, so two calls in a row leave an empty page.
// The automatic break in advanceLine avoids that by asking canBreak().
void PrintDocument::NewPage() {
    if (m_overlay) throw VbError(InvalidCall, QStringLiteral("Invalid procedure call or argument: no new page inside an overlay"), kDocumentSource);
    requireTarget();
    startNextPage();
    fireLineStarted();
}

void PrintDocument::startNextPage() {
    // The old page gets its footer first, because addPage changes m_page. The event comes last, so
    // its handler draws on the new page from the top margin and may move m_y down for the text
    // that follows.
    finishPage(m_page);
    addPage();
    m_column = 0;
    m_y = m_set.marginTop;
    m_columnsTop = m_y;
    m_x = lineLeft();
    firePageStarted();
}

void PrintDocument::finishPage(int index) {
    // A page is finished once. The flag keeps a second call from drawing the footer again, and
    // loaded pages are flagged from the start because their footers are already among their items.
    if (index < 0 || index >= static_cast<int>(m_finished.size()) || m_finished[static_cast<std::size_t>(index)]) return;
    m_finished[static_cast<std::size_t>(index)] = true;
    if (!m_footer.isEmpty()) {
        // m_footerFirstPage is the one-based page that carries number 1. With the value 1, index 4
        // gives 4 + 2 - 1 = 5.
        drawFooter(m_doc.pages[static_cast<std::size_t>(index)], index + 2 - m_footerFirstPage);
        changed();
    }
}

// Uses the margins and footer font in force when the page is finished, not those of its start.
// Text colour and font style keep the defaults of TextRun and FontSpec, so the body's TextColor
// does not reach the footer.
void PrintDocument::drawFooter(Page& p, int number) {
    FontSpec f;
    f.requested = m_set.hdrFontName;
    f.family = m_set.hdrFamily;
    f.size = m_footerSize;
    const LineMetrics lm = lineMetrics(f);
    // The footer line sits in the middle of the bottom margin.
    const double y = p.height - m_set.marginBottom / 2 - lm.single() / 2;
    const double left = m_set.marginLeft;
    const double right = p.width - m_set.marginRight;
    // Bars part the footer into left, centre and right, and pieces after the third are ignored.
    // "Name||Page %d" fills the left and the right and leaves the centre empty.
    const QStringList parts = m_footer.split(QLatin1Char('|'));
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        QString t = parts[i];
        t.replace(QLatin1String("%d"), QString::number(number));
        if (t.isEmpty()) continue;
        TextRun r;
        r.text = t;
        r.font = f;
        r.width = textAdvance(f, t);
        r.ascent = lm.ascent;
        r.height = lm.ascent + lm.descent;
        // With margins at 1440 and 10800 and a run 1000 wide, the centred part starts at (12240 -
        // 1000) / 2 = 5620 and the right one at 9800.
        const double x = i == 0 ? left : i == 1 ? (left + right - r.width) / 2 : right - r.width;
        r.pos = QPointF(x, y);
        r.origin = r.pos;
        p.items.push_back(r);
    }
}

void PrintDocument::EndDoc() {
    // Closing the overlay first brings m_page back to the page the flow was on, which is the one
    // finishPage has to complete.
    if (m_overlay) EndOverlay();
    if (m_state != State::Open) return;  // a second EndDoc leaves the document as it is
    finishPage(m_page);
    // The state changes before printing, so when printPages throws, the document is ended but
    // complete and can be printed again with PrintDoc.
    m_state = State::Ended;
    changed();
    if (!m_preview) printPages(1, PageCount());
}

// Discards the pages but keeps settings, copies and printer. With m_page at -1, currentPageData()
// returns null and further drawing is refused.
void PrintDocument::KillDoc() {
    m_doc = {};
    m_finished.clear();
    m_state = State::None;
    m_page = -1;
    m_overlay = false;
    m_overlayReturnPage = -1;
    m_footer.clear();
    m_previewPage = 1;
    changed();
}

void PrintDocument::Clear() { KillDoc(); }

// Takes a full copy of the document, so its cost grows with what has been drawn. The values are
// matched by position and must stay in the order in which Mark declares its fields. Copies,
// printer and zoom are not part of a mark.
PrintDocument::Mark PrintDocument::mark() const {
    return Mark{m_set,     m_doc,        m_finished, m_state,           m_page,           m_x,      m_y,
                m_column,  m_columnsTop, m_overlay,  m_overlayReturnPage, m_footerFirstPage, m_footer, m_previewPage};
}

void PrintDocument::rollBack(const Mark& to) {
    m_set = to.set;
    m_doc = to.doc;
    m_finished = to.finished;
    m_state = to.state;
    m_page = to.page;
    m_x = to.x;
    m_y = to.y;
    m_column = to.column;
    m_columnsTop = to.columnsTop;
    m_overlay = to.overlay;
    m_overlayReturnPage = to.overlayReturnPage;
    m_footerFirstPage = to.footerFirstPage;
    m_footer = to.footer;
    m_previewPage = to.previewPage;
    // The noted heights may belong to lines that were just undone. Without them the current line
    // counts by the font in use until text is placed on it again.
    m_linePitches.clear();
    changed();
}

int PrintDocument::PageCount() const { return static_cast<int>(m_doc.pages.size()); }
// Counts from 1 and is 0 when there is no page. During an overlay it is the page being overlaid.
int PrintDocument::CurrentPage() const { return currentPageData() ? m_page + 1 : 0; }

// An open document is saved as it stands, so its last page has no footer yet.
void PrintDocument::SaveDoc(const QVariant& fileName) {
    if (m_doc.pages.empty()) throw VbError(InvalidCall, QStringLiteral("Invalid procedure call or argument: no document to save"), kDocumentSource);
    saveDocumentFile(fileName.toString(), m_doc);
}

void PrintDocument::LoadDoc(const QVariant& fileName) {
    // Read and check the whole file first: a bad file changes nothing.
    DocumentData loaded = loadDocumentFile(fileName.toString());
    KillDoc();
    m_doc = std::move(loaded);
    // Loaded pages count as finished, and the Ended state below means that drawing on them takes
    // an overlay.
    m_finished.assign(m_doc.pages.size(), true);
    m_state = State::Ended;
    m_page = static_cast<int>(m_doc.pages.size()) - 1;
    changed();
}

// Sends drawing to an existing page until EndOverlay. While a document is open the page number is
// ignored and the page being drawn is used; for an ended document it counts from 1. The print
// position is neither saved nor moved, so callers set CurrentX and CurrentY themselves.
void PrintDocument::StartOverlay(const QVariant& pageNo, const QVariant& /*flag*/) {
    // The flag of the callers ("clear the page") is not honoured: an overlay
    // never erases what a page holds.
    int target = -1;
    if (m_state == State::Open) {
        target = m_overlay ? m_overlayReturnPage : m_page;
    } else if (m_state == State::Ended) {
        const auto n = toCode(pageNo);
        if (!n || *n < 1 || *n > PageCount()) refuse();
        target = *n - 1;
    } else {
        throw VbError(InvalidCall, QStringLiteral("Invalid procedure call or argument: no document is open"), kDocumentSource);
    }
    // A second StartOverlay without an EndOverlay keeps the first return page; otherwise the flow
    // would come back to an overlaid page.
    if (!m_overlay) m_overlayReturnPage = m_page;
    m_overlay = true;
    m_page = target;
}

void PrintDocument::EndOverlay() {
    // Harmless without an overlay. The print position stays where the overlay left it.
    if (!m_overlay) return;
    m_overlay = false;
    m_page = m_overlayReturnPage;
    m_overlayReturnPage = -1;
}

// ---------------------------------------------------------------- settings

void PrintDocument::setPaperSize(const QVariant& v) {
    const auto c = toCode(v);
    double w = 0, h = 0;
    // This lookup only checks the code. The size found is dropped and read again when a page takes
    // the paper.
    if (!c || !paperSize(*c, w, h)) refuse();
    m_set.paperSize = *c;
    applyPaperToEmptyPage();
}

void PrintDocument::setOrientation(const QVariant& v) {
    const auto c = toCode(v);
    if (!c || (*c != 0 && *c != 1)) refuse();
    m_set.orientation = *c;
    applyPaperToEmptyPage();
}

double PrintDocument::PageWidth() const {
    // The current page's own size counts, because m_set may already hold the paper meant for the
    // next page.
    if (const Page* p = currentPageData()) return p->width;
    double w = 0, h = 0;
    paperSize(m_set.paperSize, w, h);
    return m_set.orientation == 1 ? h : w;
}

double PrintDocument::PageHeight() const {
    if (const Page* p = currentPageData()) return p->height;
    double w = 0, h = 0;
    paperSize(m_set.paperSize, w, h);
    return m_set.orientation == 1 ? w : h;
}

void PrintDocument::setCopies(const QVariant& v) {
    // Callers pass the leading number of a copies box, 0 for a box holding
    // no number; the printer makes at least one copy (copyCount()).
    const auto c = toCode(v);
    if (!c || *c < 0 || *c > kMostCopies) refuse();
    m_copies = *c;
}

// Margins, indents and spaces are only stored. They do not move m_x or m_y; the left edge takes
// effect when the next line, column or page computes its start, the right edge at the next line
// that is broken.
void PrintDocument::setMarginLeft(const QVariant& v) { m_set.marginLeft = lengthOrRefuse(v); }
void PrintDocument::setMarginRight(const QVariant& v) { m_set.marginRight = lengthOrRefuse(v); }
void PrintDocument::setMarginTop(const QVariant& v) { m_set.marginTop = lengthOrRefuse(v); }
void PrintDocument::setMarginBottom(const QVariant& v) { m_set.marginBottom = lengthOrRefuse(v); }
void PrintDocument::setIndentLeft(const QVariant& v) { m_set.indentLeft = lengthOrRefuse(v); }
void PrintDocument::setIndentRight(const QVariant& v) { m_set.indentRight = lengthOrRefuse(v); }
void PrintDocument::setIndentFirst(const QVariant& v) { m_set.indentFirst = lengthOrRefuse(v); }
void PrintDocument::setSpaceBefore(const QVariant& v) { m_set.spaceBefore = lengthOrRefuse(v); }
void PrintDocument::setSpaceAfter(const QVariant& v) { m_set.spaceAfter = lengthOrRefuse(v); }
// Measured from the edge of the paper, not from the margin, and not checked against the page.
void PrintDocument::setCurrentX(const QVariant& v) { m_x = lengthOrRefuse(v); }
void PrintDocument::setCurrentY(const QVariant& v) { m_y = lengthOrRefuse(v); }

QVariant PrintDocument::IndentTab() const {
    const auto& s = m_set.tabs.stops;
    // A single stop reads back as a number, several as one text parted by spaces, and none as an
    // empty text.
    if (s.size() == 1) return s.front();
    QStringList parts;
    for (double d : s) parts << QString::number(d, 'g', 12);
    return parts.join(QLatin1Char(' '));
}

void PrintDocument::setIndentTab(const QVariant& v) {
    auto stops = parseTabStops(v);
    if (!stops) refuse();
    m_set.tabs.stops = std::move(*stops);
}

QVariant PrintDocument::LineSpacing() const {
    // Read back in the form that sets it again.
    if (m_set.lineSpacingIsPitch) return QString::number(m_set.lineSpacing, 'g', 12) + QStringLiteral("twip");
    return m_set.lineSpacing;
}

void PrintDocument::setLineSpacing(const QVariant& v) {
    // The order of the two tests matters: a plain number is a percentage of the single line
    // height, and only a value that is not a plain number is tried as a fixed distance with a
    // unit.
    if (const auto n = toNumber(v)) {
        if (*n <= 0) refuse();
        m_set.lineSpacing = *n;
        m_set.lineSpacingIsPitch = false;
        return;
    }
    const auto pitch = toLength(v);
    if (!pitch || *pitch <= 0) refuse();
    m_set.lineSpacing = *pitch;
    m_set.lineSpacingIsPitch = true;
}

void PrintDocument::setColumns(const QVariant& v) {
    const auto c = toCode(v);
    if (!c || *c < 1 || *c > 100) refuse();
    m_set.columns = *c;
    // The columns start where the flow stands now.
    m_column = 0;
    // Later columns begin at this height, so what stands above it keeps the full width, such as a
    // heading over two columns.
    m_columnsTop = m_y;
}

void PrintDocument::setTextAlign(const QVariant& v) {
    const auto c = toCode(v);
    // Accepts 0 to 5, 9 and 10. placeLine centres 1 and 4, right-aligns 2 and 5, justifies 10 and
    // leaves the others at the left.
    if (!c || *c < 0 || *c > 10 || (*c >= 6 && *c <= 8)) refuse();
    m_set.textAlign = *c;
}

void PrintDocument::setFontName(const QString& name) {
    // Both names are kept: the one asked for and the family really used. When no family is found
    // the previous font stays.
    const QString family = resolveFontFamily(name);
    if (family.isEmpty()) refuse();
    m_set.font.requested = name;
    m_set.font.family = family;
}

void PrintDocument::setFontSize(const QVariant& v) {
    const auto n = toNumber(v);
    if (!n || *n <= 0 || *n > MaxFontSize) refuse();
    m_set.font.size = *n;
}

void PrintDocument::setTextColor(const QVariant& v) {
    const auto c = toColor(v);
    if (!c) refuse();
    m_set.textColor = *c;
}

// A value other than 0 also turns off wrapping in flowText, TextBox and setCalcParagraph.
void PrintDocument::setTextAngle(const QVariant& v) {
    const auto n = toNumber(v);
    if (!n) refuse();
    m_set.textAngle = *n;
}

void PrintDocument::setHdrFont(const QString& name) {
    const QString family = resolveFontFamily(name);
    if (family.isEmpty()) refuse();
    m_set.hdrFontName = name;
    m_set.hdrFamily = family;
}

// The font size is taken now, so a later FontSize does not change the footer, while its family is
// read when the page is finished. The page being drawn gets this footer too.
void PrintDocument::setFooter(const QString& f) {
    m_footer = f;
    m_footerFirstPage = 1;
    m_footerSize = m_set.font.size;
}

void PrintDocument::setPenWidth(const QVariant& v) {
    const double d = lengthOrRefuse(v);
    if (d < 0) refuse();
    m_set.pen.width = d;
}

void PrintDocument::setPenStyle(const QVariant& v) {
    const auto c = toCode(v);
    if (!c || (*c != PenSolid && *c != PenInvisible)) refuse();
    m_set.pen.style = *c;
}

void PrintDocument::setPenColor(const QVariant& v) {
    const auto c = toColor(v);
    if (!c) refuse();
    m_set.pen.color = *c;
}

void PrintDocument::setBrushStyle(const QVariant& v) {
    const auto c = toCode(v);
    if (!c || (*c != BrushSolid && *c != BrushTransparent)) refuse();
    m_set.brush.style = *c;
}

void PrintDocument::setBrushColor(const QVariant& v) {
    const auto c = toColor(v);
    if (!c) refuse();
    m_set.brush.color = *c;
}

// These four give the corners of the box that setPicture draws into, so they have to be set before
// the picture. Opposite corners may come in either order.
void PrintDocument::setX1(const QVariant& v) { m_box[0] = lengthOrRefuse(v); }
void PrintDocument::setY1(const QVariant& v) { m_box[1] = lengthOrRefuse(v); }
void PrintDocument::setX2(const QVariant& v) { m_box[2] = lengthOrRefuse(v); }
void PrintDocument::setY2(const QVariant& v) { m_box[3] = lengthOrRefuse(v); }

// ---------------------------------------------------------------- geometry

double PrintDocument::columnWidth() const {
    const int n = m_set.columns;
    const double usable = PageWidth() - m_set.marginLeft - m_set.marginRight;
    // A page 12240 wide with margins of 1440 has 9360 usable; two columns get (9360 - 360) / 2 =
    // 4500 each. Margins wider than the page give 0 instead of a negative width.
    return std::max(0.0, (usable - (n - 1) * ColumnGap) / n);
}

double PrintDocument::lineLeft() const {
    // With those columns, the second one starts at 1440 + 4500 + 360 = 6300, plus the left indent.
    return m_set.marginLeft + m_column * (columnWidth() + ColumnGap) + m_set.indentLeft;
}

double PrintDocument::lineRight() const {
    // The same second column ends at 6300 + 4500 = 10800, which is the right margin, less the
    // right indent.
    return m_set.marginLeft + m_column * (columnWidth() + ColumnGap) + columnWidth() - m_set.indentRight;
}

double PrintDocument::pitch() const {
    if (m_set.lineSpacingIsPitch) return m_set.lineSpacing;
    // LineSpacing is a percentage here: 150 with a single height of 240 gives 360.
    return lineMetrics(m_set.font).single() * m_set.lineSpacing / 100.0;
}

// The test for a blank page keeps a line taller than the paper from opening sheet after sheet.
// Blank lines add no items, so a page that holds nothing else is not left and m_y may run past the
// bottom.
bool PrintDocument::canBreak() const {
    // Never inside an overlay or an event handler, never on a blank page.
    return m_state == State::Open && !m_overlay && !m_inEvent && currentPageData() && !currentPageData()->items.empty();
}

// ---------------------------------------------------------------- events

void PrintDocument::firePageStarted() {
    // Both events share the flag. A handler that prints text passes through advanceLine itself,
    // and without this test it would raise the event from inside the event and never come to an
    // end.
    if (m_inEvent) return;
    EventGuard g(m_inEvent);
    emit pageStarted();
}

void PrintDocument::fireLineStarted() {
    if (m_inEvent) return;
    EventGuard g(m_inEvent);
    emit lineStarted();
}

// ---------------------------------------------------------------- text

double PrintDocument::TextWidth(const QVariant& text) {
    double w = 0;
    // The width of the widest hard line in the current font, without wrapping or tab stops.
    for (const QString& line : hardLines(textArg(text))) w = std::max(w, textAdvance(m_set.font, line));
    return w;
}

double PrintDocument::TextHeight(const QVariant& text) {
    const int lines = static_cast<int>(hardLines(textArg(text)).size());
    // Uses the single line height and leaves LineSpacing out, unlike the height setCalcParagraph
    // and TextBox report.
    return std::max(1, lines) * lineMetrics(m_set.font).single();
}

// Adds one piece of text with the current font and colour. The origin is the point a turned piece
// rotates about; the pieces of a line share it so that they stay on one slanted line.
void PrintDocument::emitRun(double x, double y, const QString& text, double width, double angle, const QPointF& origin) {
    const bool blank = text.trimmed().isEmpty();
    // Blanks leave no mark unless they are underlined or struck through.
    if (text.isEmpty() || (blank && !m_set.font.underline && !m_set.font.strikeout)) return;
    const LineMetrics lm = lineMetrics(m_set.font);
    TextRun r;
    r.pos = QPointF(x, y);
    r.width = width;
    r.ascent = lm.ascent;
    r.height = lm.ascent + lm.descent;
    r.text = text;
    r.font = m_set.font;
    r.color = m_set.textColor;
    r.angle = angle;
    r.origin = angle != 0 ? origin : r.pos;
    add(std::move(r));
}

// Draws one broken line with the current alignment and leaves m_x at its end, so that text printed
// next goes on from there.
void PrintDocument::placeLine(const BrokenLine& line, double left, double right, double y, double angle,
                              const QPointF* originOverride) {
    if (line.chunks.empty()) {
        m_x = line.endX;
        return;
    }
    const int align = m_set.textAlign;
    const double start = line.chunks.front().x;
    const Chunk& last = line.chunks.back();
    // Measured from the first piece to the end of the last, so gaps made by tabs count and a line
    // keeps its inner tab distances when it is moved as a whole.
    const double contentWidth = last.x + last.width - start;
    double dx = 0;
    // Between 1440 and 10800, a line starting at 1440 and 2000 wide moves by (9360 - 2000) / 2 =
    // 3680 when centred and by 7360 when right-aligned.
    if (align == 1 || align == 4) dx = left + (right - left - contentWidth) / 2 - start;
    else if (align == 2 || align == 5) dx = right - contentWidth - start;
    // A text box passes its own corner so that all its lines turn with the box. Other lines turn
    // about their own start.
    const QPointF origin = originOverride ? *originOverride : QPointF(start + dx, y);

    // Only lines that wrapped are stretched, so the last line of a paragraph keeps its normal word
    // spacing.
    if (align == 10 && line.wrapped && angle == 0) {
        // Justified: the blanks between the words after the last tab share
        // what is left to the right edge.
        const double extra = right - (last.x + last.width);
        for (std::size_t i = 0; i + 1 < line.chunks.size(); ++i) {
            const Chunk& c = line.chunks[i];
            emitRun(c.x, y, c.text, c.width, 0, origin);
        }
        static const QRegularExpression words(QStringLiteral("[^ ]+"));
        QList<QRegularExpressionMatch> found;
        for (auto it = words.globalMatch(last.text); it.hasNext();) found << it.next();
        const int gaps = static_cast<int>(found.size()) - 1;
        if (extra > 0 && gaps > 0) {
            // With 300 left over and three words there are two gaps of 150: the second word moves
            // right by 150 and the third by 300. A single word, or a line already full, is drawn
            // unstretched below.
            const double share = extra / gaps;
            for (int i = 0; i < found.size(); ++i) {
                const int from = static_cast<int>(found[i].capturedStart());
                // The text before the word is measured as a whole, so the blanks between words
                // keep their own width and the share is added on top.
                const double x = last.x + textAdvance(m_set.font, last.text.left(from)) + share * i;
                const QString w = found[i].captured();
                emitRun(x, y, w, textAdvance(m_set.font, w), 0, origin);
            }
            m_x = right;
            return;
        }
        emitRun(last.x, y, last.text, last.width, 0, origin);
        m_x = line.endX;
        return;
    }
    for (const Chunk& c : line.chunks) emitRun(c.x + dx, y, c.text, c.width, angle, origin);
    m_x = line.endX + dx;
}

void PrintDocument::noteLineText() {
    if (!m_fitTallest) return;
    // A new entry starts at 0. All text placed at the same m_y raises the same entry: a pitch of
    // 240 followed by one of 480 on that line makes it 480, and advanceLine then steps by 480.
    double& tallest = m_linePitches[m_y];
    tallest = std::max(tallest, pitch());
}

// Moves to the next line, and to the next column or page when one more line in the current font
// would not fit. The extra space is dropped at such a break, since the new column or page starts
// from its own top.
void PrintDocument::advanceLine(Break kind, double extra) {
    // A line that holds text is as high as its tallest text; one that holds
    // none (a blank line, or a word that wrapped before any of it was
    // placed) as high as the font now in use.
    double step = pitch();
    if (m_fitTallest && !m_set.lineSpacingIsPitch)
        if (const auto line = m_linePitches.find(m_y); line != m_linePitches.end()) step = line->second;
    const double newY = m_y + step + extra;
    const double single = lineMetrics(m_set.font).single();
    // The first-line indent follows a hard line end only; wrapped lines start at the plain left
    // edge.
    const double indent = kind == Break::Hard ? m_set.indentFirst : 0;
    // With the limit at 14400 and lines of 240, a step to 14160 still fits because it ends exactly
    // there, and a step to 14400 breaks. Where canBreak() says no, the flow simply goes on below
    // the limit.
    if (newY + single > bottomLimit() + HeightSlack && canBreak()) {
        if (m_set.columns > 1 && m_column < m_set.columns - 1) {
            ++m_column;
            m_y = m_columnsTop;
            m_x = lineLeft() + indent;
        } else {
            // Only m_x is set after this call. The page handler may have printed a header and
            // moved m_y, and resetting it would put the text over the header.
            startNextPage();
            m_x = lineLeft() + indent;
        }
    } else {
        m_y = newY;
        m_x = lineLeft() + indent;
    }
    // Raised after the position is set, so the handler sees the line about to be filled and may
    // still change it.
    fireLineStarted();
}

void PrintDocument::flowText(const QString& text) {
    // Reads the font at each call, so a font changed by a line handler is used for the rest of the
    // text.
    const LineBreaker::Measure measure = [this](const QString& s) { return textAdvance(m_set.font, s); };
    const QStringList lines = hardLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        LineBreaker breaker(lines[i]);
        int wrapped = 0;
        while (!breaker.done()) {
            const double angle = m_set.textAngle;
            // Read anew for each line, because advanceLine may have changed the column or page and
            // a handler the margins.
            const double left = lineLeft(), right = lineRight();
            // Turned text does not wrap.
            const BrokenLine line = breaker.next(m_x, left, right, angle == 0, measure, m_set.tabs);
            placeLine(line, left, right, m_y, angle, nullptr);
            if (!line.chunks.empty()) noteLineText();
            // No advance after the last piece: the next Text continues on the same line.
            if (breaker.done()) break;
            // Counted for each hard line separately. A line that fills exactly 2000 lines still
            // passes; only text left over after that raises the error, and what was placed before
            // it stays on the page.
            if (++wrapped >= MaxWrappedLines)
                throw VbError(InvalidCall,
                              QStringLiteral("Invalid procedure call or argument: a line of text would wrap into "
                                             "more than %1 lines")
                                  .arg(MaxWrappedLines),
                              kDocumentSource);
            advanceLine(Break::Wrap);
        }
        // Hard ends fall between lines, so "a\nb" moves down once and "a\n" ends at the start of a
        // new line.
        if (i + 1 < lines.size()) advanceLine(Break::Hard);
    }
}

void PrintDocument::setText(const QVariant& v) {
    requireTarget();
    const QString t = textArg(v);
    m_lastText = t;
    flowText(t);
}

void PrintDocument::setParagraph(const QVariant& v) {
    requireTarget();
    const QString t = textArg(v);
    m_lastParagraph = t;
    // Printed from the current position like Text, then the paragraph ends.
    m_y += m_set.spaceBefore;
    flowText(t);
    advanceLine(Break::Hard, m_set.spaceAfter);
}

// Counts lines as flowText would break them, but draws nothing and raises no events, so what a
// handler would change is not reflected. The first hard line starts at x0 and wrapped lines at the
// left edge.
int PrintDocument::layoutLineCount(const QString& text, double x0, double left, double right, bool wrap) const {
    const LineBreaker::Measure measure = [this](const QString& s) { return textAdvance(m_set.font, s); };
    int count = 0;
    for (const QString& hard : hardLines(text)) {
        LineBreaker breaker(hard);
        double x = x0;
        int n = 0;
        while (!breaker.done()) {
            breaker.next(x, left, right, wrap, measure, m_set.tabs);
            ++n;
            x = left;
        }
        // An empty hard line takes up a line too: "a\n\nb" counts 3.
        count += std::max(1, n);
        x0 = left + m_set.indentFirst;
    }
    return count;
}

// Needs no open document. It assumes that the paragraph starts at its first-line indent and leaves
// the print position alone.
void PrintDocument::setCalcParagraph(const QVariant& v) {
    const QString t = textArg(v);
    m_lastCalc = t;
    const double left = lineLeft();
    const int lines = layoutLineCount(t, left + m_set.indentFirst, left, lineRight(), m_set.textAngle == 0);
    // Three lines of 240 with 120 before and 60 after give 120 + 720 + 60 = 900.
    m_textHei = m_set.spaceBefore + lines * pitch() + m_set.spaceAfter;
}

// Breaks the whole text first, since the height of the box may depend on it, then draws the frame
// and the lines over it. The box is not split over pages.
void PrintDocument::TextBox(const QVariant& textV, const QVariant& leftV, const QVariant& topV, const QVariant& widthV,
                            const QVariant& heightV, const QVariant& wrapV, const QVariant& calcOnlyV,
                            const QVariant& transparentV) {
    const QString text = textArg(textV);
    const double left = lengthOrRefuse(leftV), top = lengthOrRefuse(topV);
    const double width = lengthOrRefuse(widthV), height = lengthOrRefuse(heightV);
    if (width < 0 || height < 0) refuse();
    const bool calcOnly = toFlag(calcOnlyV, false);
    const bool transparent = toFlag(transparentV, false);
    const double angle = m_set.textAngle;
    const bool wrap = toFlag(wrapV, true) && angle == 0;
    // Measuring alone works without a document; the result is left in m_textHei.
    if (!calcOnly) requireTarget();

    const double inLeft = left + m_set.indentLeft, inRight = left + width - m_set.indentRight;
    const LineBreaker::Measure measure = [this](const QString& s) { return textAdvance(m_set.font, s); };
    std::vector<BrokenLine> lines;
    for (const QString& hard : hardLines(text)) {
        LineBreaker breaker(hard);
        // An empty hard line gives the breaker nothing to return, so a blank line is added by hand
        // to keep its height.
        if (breaker.done()) lines.push_back(BrokenLine{{}, inLeft, false});
        while (!breaker.done()) lines.push_back(breaker.next(inLeft, inLeft, inRight, wrap, measure, m_set.tabs));
    }
    const double step = pitch();
    const double textHeight = static_cast<double>(lines.size()) * step;
    m_textHei = textHeight;
    if (calcOnly) return;

    // A height of 0 lets the box grow to its text.
    const double boxHeight = height > 0 ? height : textHeight;
    const bool fill = !transparent;
    if (m_set.pen.visible() || fill) {
        RectItem r;
        r.rect = QRectF(left, top, width, boxHeight);
        r.pen = m_set.pen;
        // The transparency argument decides the fill here, not BrushStyle; only the colour comes
        // from the brush settings.
        r.brush = BrushSpec{fill ? BrushSolid : BrushTransparent, m_set.brush.color};
        r.angle = angle;
        add(r);
    }
    // The text box keeps the print position.
    const double keepX = m_x, keepY = m_y;
    const QPointF origin(left, top);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // In a box 500 high with lines of 240, the third would need 720 and is left out with all
        // after it. m_textHei still counts them, so a caller can tell that the text did not fit.
        if ((static_cast<double>(i) + 1) * step > boxHeight + HeightSlack) break;  // clipped to the box
        placeLine(lines[i], inLeft, inRight, top + static_cast<double>(i) * step, angle, &origin);
    }
    m_x = keepX;
    m_y = keepY;
}

void PrintDocument::NewColumn() {
    requireTarget();
    // In the last column, or with one column, the flow goes on to a new page below. Inside an
    // overlay the call changes nothing.
    if (m_set.columns > 1 && m_column < m_set.columns - 1 && !m_overlay) {
        ++m_column;
        m_y = m_columnsTop;
        m_x = lineLeft();
        fireLineStarted();
        return;
    }
    if (m_overlay || m_state != State::Open) return;
    startNextPage();
    fireLineStarted();
}

// ---------------------------------------------------------------- drawing

double PrintDocument::lengthArg(const QVariant& v) const { return lengthOrRefuse(v); }

void PrintDocument::DrawLine(const QVariant& x1, const QVariant& y1, const QVariant& x2, const QVariant& y2) {
    const QPointF a(lengthArg(x1), lengthArg(y1)), b(lengthArg(x2), lengthArg(y2));
    requireTarget();
    add(LineItem{a, b, m_set.pen});
}

void PrintDocument::DrawRectangle(const QVariant& x1, const QVariant& y1, const QVariant& x2, const QVariant& y2) {
    // Normalizing lets callers give any two opposite corners: (500, 500) and (100, 100) become a
    // box at 100, 100 with sides of 400.
    const QRectF r = QRectF(QPointF(lengthArg(x1), lengthArg(y1)), QPointF(lengthArg(x2), lengthArg(y2))).normalized();
    requireTarget();
    add(RectItem{r, m_set.pen, m_set.brush, 0});
}

void PrintDocument::DrawCircle(const QVariant& x, const QVariant& y, const QVariant& radius) {
    const double cx = lengthArg(x), cy = lengthArg(y), r = lengthArg(radius);
    if (r < 0) refuse();
    requireTarget();
    // Stored as the square around the circle: centre 1000, 1000 with radius 200 gives a square at
    // 800, 800 with sides of 400.
    add(EllipseItem{QRectF(cx - r, cy - r, 2 * r, 2 * r), m_set.pen, m_set.brush});
}

// Takes a length or a percentage: "50%" of a natural size of 3000 is 1500. The text is tested for
// the sign first, because the rest of it would otherwise be read as a length.
double PrintDocument::sizeArg(const QVariant& v, double natural) const {
    const QString t = v.metaType().id() == QMetaType::QString ? v.toString().trimmed() : QString();
    double d = 0;
    if (t.endsWith(QLatin1Char('%'))) {
        // A share of the picture's own size.
        const auto pct = toNumber(t.left(t.size() - 1));
        if (!pct) refuse();
        d = natural * *pct / 100.0;
    } else {
        d = lengthArg(v);
    }
    if (d < 0) refuse();
    return d;
}

void PrintDocument::DrawPicture(const QVariant& picture, const QVariant& leftV, const QVariant& topV,
                                const QVariant& widthV, const QVariant& heightV) {
    requireTarget();
    const PictureData pic = loadPicture(picture);
    const double left = lengthArg(leftV), top = lengthArg(topV);
    const bool hasWidth = widthV.isValid() && !widthV.isNull();
    // Without a width the picture's own is used, even when a height is given; only a missing
    // height is worked out from the other side.
    const double width = hasWidth ? sizeArg(widthV, pic.naturalSize.width()) : pic.naturalSize.width();
    double height = 0;
    if (heightV.isValid() && !heightV.isNull()) {
        height = sizeArg(heightV, pic.naturalSize.height());
    } else {
        // No height: the picture keeps its proportions.
        height = pic.naturalSize.width() > 0 ? width * pic.naturalSize.height() / pic.naturalSize.width() : 0;
    }
    add(PictureItem{QRectF(left, top, width, height), pic.format, pic.data});
}

void PrintDocument::setPicture(const QVariant& v) {
    requireTarget();
    const PictureData pic = loadPicture(v);
    // Kept only after the picture was loaded, so a failing one leaves the earlier value readable.
    m_picture = v;
    // The picture takes the whole box, whatever its own proportions.
    const QRectF r = QRectF(QPointF(m_box[0], m_box[1]), QPointF(m_box[2], m_box[3])).normalized();
    add(PictureItem{r, pic.format, pic.data});
}

// ---------------------------------------------------------------- printers

QString PrintDocument::Device() const {
    // "" stands for the default printer: reading names it.
    return m_device.isEmpty() ? resolveDevice(QString()) : m_device;
}

void PrintDocument::setDevice(const QString& d) {
    if (d.trimmed().isEmpty()) {
        m_device.clear();
        return;
    }
    const QString found = findPrinter(d);
    // An unknown printer is refused; the document stays on its printer.
    if (found.isEmpty())
        throw VbError(InvalidPropertyValue, QStringLiteral("Invalid property value: there is no printer named \"%1\"").arg(d), kDocumentSource);
    // Stores the name as the lookup returned it, not as the caller spelled it.
    m_device = found;
}

void PrintDocument::printPages(int from, int to) {
    if (PageCount() == 0) throw VbError(vberr::PrinterError, QStringLiteral("Printer error: there is no document to print"), kDocumentSource);
    PrintJob job;
    job.device = Device();
    // A file the print dialog chose is that print's alone: the next print,
    // by the window's own Print, goes to the printer again (it went into
    // the same file, over the pages printed there).
    job.outputFile = std::exchange(m_outputFile, QString());
    job.copies = copyCount();
    job.fromPage = std::max(1, from);
    job.toPage = std::min(PageCount(), to);
    // The range is cut to the document first. Pages 5 to 9 of a document with three become 5 to 3,
    // which is refused.
    if (job.fromPage > job.toPage)
        throw VbError(InvalidCall, QStringLiteral("Invalid procedure call or argument: no pages %1 to %2").arg(from).arg(to), kDocumentSource);
    if (job.device.isEmpty() && job.outputFile.isEmpty()) {
        if (!m_withoutPrinter) throw VbError(vberr::PrinterError, QStringLiteral("Printer error: no printer is installed"), kDocumentSource);
        DocumentData pages;
        // The end is exclusive: pages 2 to 3 are taken from offset 1 up to, but not including,
        // offset 3.
        pages.pages.assign(m_doc.pages.begin() + (job.fromPage - 1), m_doc.pages.begin() + job.toPage);
        m_withoutPrinter(pages);
        return;
    }
    printerOutput()->printDocument(m_doc, job);
}

bool PrintDocument::runPrintDialog(int kind, int from, int to) {
    PrintDialogRequest request;
    request.printerName = Device();
    request.copies = copyCount();
    // Kind 2 is the dialog for printing, with copies and a page range; the other kinds only set up
    // the printer.
    request.setupOnly = kind != 2;
    if (kind == 2) {
        request.maxPage = PageCount();
        if (from > 0 || to > 0) {
            request.fromPage = std::max(1, from);
            request.toPage = to > 0 ? to : PageCount();
        }
    }
    const PrintDialogAnswer answer = ui().printDialog(request);
    // Cancelling leaves printer, file, copies and range as they were.
    if (!answer.accepted) return false;
    // Printing into a file keeps the printer; a printer chosen again ends
    // the printing into the file.
    m_outputFile = answer.outputFile;
    if (m_outputFile.isEmpty()) setDevice(answer.printerName);
    if (kind == 2) {
        m_copies = std::clamp(answer.copies, 0, kMostCopies);
        const bool range = answer.fromPage > 0 || answer.toPage > 0;
        // Zeros mean that no range was chosen. An answer of 0 to 5 is kept as 1 to 5, and 4 to 2
        // as 4 to 4.
        m_rangeFrom = range ? std::max(1, answer.fromPage) : 0;
        m_rangeTo = range ? std::max(m_rangeFrom, answer.toPage) : 0;
    }
    return true;
}

QVariant PrintDocument::PrintDialog(const QVariant& kindV) {
    const auto kind = toCode(kindV);
    if (!kind) refuse();
    switch (*kind) {
    case 0:
    case 1:
    case 2:
        return runPrintDialog(*kind, 0, 0);
    // 100 and 101 show no dialog. They read the range from the last print dialog, or the first and
    // last page if none was chosen.
    case 100:
        return m_rangeFrom > 0 ? m_rangeFrom : 1;
    case 101:
        return m_rangeTo > 0 ? m_rangeTo : PageCount();
    default:
        throw VbError(InvalidCall, QStringLiteral("Invalid procedure call or argument: print dialog %1").arg(*kind), kDocumentSource);
    }
}

// Returns false when the user cancels; failures are raised as errors.
bool PrintDocument::PrintDoc(const QVariant& showDialog, const QVariant& fromV, const QVariant& toV) {
    auto pageArg = [](const QVariant& v) {
        // A missing page number becomes 0, which further down stands for the first or the last
        // page.
        if (!v.isValid() || v.isNull()) return 0;
        const auto n = toCode(v);
        if (!n) refuse();
        return *n;
    };
    int from = pageArg(fromV);
    int to = pageArg(toV);
    if (PageCount() == 0) throw VbError(vberr::PrinterError, QStringLiteral("Printer error: there is no document to print"), kDocumentSource);
    // Without a printer there is nothing to choose: the pages go where the
    // window takes them.
    if (toFlag(showDialog, false) && (printerInstalled() || !m_withoutPrinter)) {
        if (!runPrintDialog(2, from, to)) return false;
        // Read through PrintDialog because it turns an unset range into the full one.
        from = PrintDialog(100).toInt();
        to = PrintDialog(101).toInt();
    }
    printPages(from > 0 ? from : 1, to > 0 ? to : PageCount());
    return true;
}

// ---------------------------------------------------------------- preview

PrintPreview* PrintDocument::preview() const { return m_view.data(); }

void PrintDocument::attachPreview(PrintPreview* view) {
    m_view = view;
    changed();
}

void PrintDocument::detachPreview(PrintPreview* view) {
    // Only the attached view can detach itself, so an older one closing late does not cut off its
    // successor.
    if (m_view == view) m_view = nullptr;
}

int PrintDocument::previewPageNumber() const {
    const int count = PageCount();
    // Limited when read, not when stored: page 5 kept for a document of three shows as 3. The
    // empty document is handled apart because clamp needs an upper bound not below the lower one.
    return count == 0 ? 0 : std::clamp(m_previewPage, 1, count);
}

void PrintDocument::setPreviewPage(const QVariant& v) {
    const auto n = toCode(v);
    if (!n) refuse();
    // Kept for a document still to be drawn; shown within 1..PageCount.
    const int shown = previewPageNumber();
    m_previewPage = std::max(1, *n);
    changed();
    // Compares the pages shown: going from 7 to 9 with three pages shows page 3 both times and
    // raises no signal.
    if (previewPageNumber() != shown) emit previewPageChanged();
}

int PrintDocument::clampZoom(int percent) const { return std::max(m_zoomMin, std::min(m_zoomMax, percent)); }

QVariant PrintDocument::Zoom() const {
    // In a fitting mode the percentage depends on the size of the view, so the view is asked;
    // without one the last fixed value is returned.
    if (m_zoomMode != 0 && m_view) return m_view->effectiveZoom();
    return m_zoom;
}

void PrintDocument::setZoom(const QVariant& v) {
    const auto n = toNumber(v);
    if (!n) refuse();
    // The first clamp keeps the rounded value within an int before the zoom limits are applied.
    m_zoom = clampZoom(static_cast<int>(std::lround(std::clamp(*n, -1e6, 1e6))));
    // Setting a percentage ends a fitting mode.
    m_zoomMode = 0;
    changed();
}

void PrintDocument::setZoomMin(const QVariant& v) {
    const auto n = toCode(v);
    if (!n || *n < 1 || *n > 10000) refuse();
    m_zoomMin = *n;
    // The limits never cross: a minimum of 200 over a maximum of 100 raises the maximum to 200.
    // setZoomMax does the reverse, and clampZoom depends on it.
    if (m_zoomMax < m_zoomMin) m_zoomMax = m_zoomMin;
    m_zoom = clampZoom(m_zoom);
    changed();
}

void PrintDocument::setZoomMax(const QVariant& v) {
    const auto n = toCode(v);
    if (!n || *n < 1 || *n > 10000) refuse();
    m_zoomMax = *n;
    if (m_zoomMin > m_zoomMax) m_zoomMin = m_zoomMax;
    m_zoom = clampZoom(m_zoom);
    changed();
}

void PrintDocument::setZoomStep(const QVariant& v) {
    const auto n = toCode(v);
    if (!n || *n < 1 || *n > 10000) refuse();
    m_zoomStep = *n;
}

void PrintDocument::setZoomMode(const QVariant& v) {
    const auto n = toCode(v);
    // 0 shows the fixed percentage; 1 and 4 let the view work it out.
    if (!n || (*n != 0 && *n != 1 && *n != 4)) refuse();
    // Leaving a fitting mode keeps the percentage it showed.
    if (*n == 0 && m_zoomMode != 0 && m_view) m_zoom = m_view->effectiveZoom();
    m_zoomMode = *n;
    changed();
}

QRectF PrintDocument::geometryTwips() const { return m_view ? m_view->geometryTwips() : m_geometry; }

void PrintDocument::setGeometryTwips(const QRectF& r) {
    // Kept here as well, so the position can be read back while no view is attached.
    m_geometry = r;
    if (m_view) m_view->setGeometryTwips(r);
}

void PrintDocument::setLeft(const QVariant& v) {
    QRectF r = geometryTwips();
    // moveLeft shifts the rectangle and keeps its width; QRectF::setLeft would move the one edge
    // and change the width.
    r.moveLeft(lengthOrRefuse(v));
    setGeometryTwips(r);
}

void PrintDocument::setTop(const QVariant& v) {
    QRectF r = geometryTwips();
    r.moveTop(lengthOrRefuse(v));
    setGeometryTwips(r);
}

void PrintDocument::setWidth(const QVariant& v) {
    const double w = lengthOrRefuse(v);
    if (w < 0) refuse();
    QRectF r = geometryTwips();
    r.setWidth(w);
    setGeometryTwips(r);
}

void PrintDocument::setHeight(const QVariant& v) {
    const double h = lengthOrRefuse(v);
    if (h < 0) refuse();
    QRectF r = geometryTwips();
    r.setHeight(h);
    setGeometryTwips(r);
}

// isHidden() tells whether the view itself was hidden, so a view inside a window that is not yet
// shown still counts as visible.
bool PrintDocument::Visible() const { return m_view ? !m_view->isHidden() : m_visible; }

void PrintDocument::setVisible(bool on) {
    m_visible = on;
    if (m_view) m_view->setVisible(on);
}

void PrintDocument::ZOrder(const QVariant& position) {
    if (!m_view) return;
    // A true position sends the view behind its siblings; false or no value brings it to the
    // front.
    if (toFlag(position, false))
        m_view->lower();
    else
        m_view->raise();
}

}  // namespace brindle

#include "moc_PrintDocument.cpp"
