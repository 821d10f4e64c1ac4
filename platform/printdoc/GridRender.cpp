// RenderControl: a grid's visible table printed into the document, one row
// after the other, going on on a new page when the next row does not fit.
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintFonts.h"
#include "platform/printdoc/PrintValues.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QTableView>

namespace brindle {

using namespace printdoc;

namespace {

// There are 1440 twips to the inch, so 1440 / 96 = 15: a column 100 pixels wide prints 1500 twips
// wide.
constexpr double TwipsPerPixel = 15;  // the grid's pixels at 96 dpi
// Kept free inside a cell on all four sides; the row height counts it twice.
constexpr double CellPad = 30;
constexpr double CheckSide = 120;

// The longest beginning of `text` that fits `width`.
QString fitted(const FontSpec& f, const QString& text, double width) {
    if (textAdvance(f, text) <= width) return text;
    // Halves the range of lengths, relying on longer prefixes being wider. With 10 characters of
    // which 4 fit, it tries 5 (too wide), 2, 3 and 4, and returns 4. When not even one character
    // fits, `best` stays 0 and the result is empty.
    int lo = 0, hi = text.size(), best = 0;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (textAdvance(f, text.left(mid)) <= width) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return text.left(best);
}

}  // namespace

// Fixes the columns and the row height once, then puts the header and each visible row through the
// same drawRow. Printing starts at the current position and leaves it at the line's left edge
// below the last row.
void PrintDocument::RenderControl(const QVariant& grid) {
    auto* view = qobject_cast<QTableView*>(variantObject(grid));
    if (!view || !view->model())
        throw VbError(vberr::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument: not a grid"));
    requireTarget();
    const QAbstractItemModel* model = view->model();

    std::vector<int> cols;
    std::vector<double> widths;
    double total = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        // `cols` keeps the model's column numbers and `widths` runs parallel to it, so index i
        // must mean the same column in both.
        if (view->isColumnHidden(c) || view->columnWidth(c) <= 0) continue;
        cols.push_back(c);
        widths.push_back(view->columnWidth(c) * TwipsPerPixel);
        total += widths.back();
    }
    // With no visible column nothing is drawn and the print position stays where it was.
    if (cols.empty()) return;
    // Taken once, so the rows after a page break line up with those before it.
    const double x0 = m_x;
    const double avail = lineRight() - x0;
    // For example, a total of 12000 twips on 9000 available multiplies each width by 0.75. With no
    // room at all the widths stay unscaled, as the factor would be zero or negative.
    if (total > avail && avail > 0)
        for (double& w : widths) w *= avail / total;  // a grid wider than the line is scaled to fit

    const LineMetrics lm = lineMetrics(m_set.font);
    // One line of the document's font plus padding. All rows share this height, so cell text is
    // cut to one line and not wrapped.
    const double rowHeight = lm.single() + 2 * CellPad;
    PenSpec framePen = m_set.pen;
    framePen.style = PenSolid;

    auto drawRow = [&](auto cellOf) {
        // The 0.01 allows for rounding, so a row that ends exactly at the limit stays on the page.
        // When canBreak() says no, the row is drawn here even past the limit.
        if (m_y + rowHeight > bottomLimit() + 0.01 && canBreak()) startNextPage();
        double x = x0;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const double w = widths[i];
            add(RectItem{QRectF(x, m_y, w, rowHeight), framePen, BrushSpec{BrushTransparent, 0xFFFFFF}, 0});
            QString text;
            // These defaults are set anew for each cell, so a bold or coloured cell does not
            // affect its neighbour. A `check` of -1 means no check box.
            FontSpec f = m_set.font;
            int color = m_set.textColor;
            int align = Qt::AlignLeft;
            int check = -1;
            cellOf(cols[i], text, f, color, align, check);
            double textLeft = x + CellPad;
            if (check >= 0) {
                const double top = m_y + (rowHeight - CheckSide) / 2;
                PenSpec p = framePen;
                add(RectItem{QRectF(textLeft, top, CheckSide, CheckSide), p, BrushSpec{BrushTransparent, 0xFFFFFF}, 0});
                // Only Qt::Checked gets the cross; the unchecked and partially checked states
                // print as an empty box.
                if (check == Qt::Checked) {
                    add(LineItem{QPointF(textLeft, top), QPointF(textLeft + CheckSide, top + CheckSide), p});
                    add(LineItem{QPointF(textLeft + CheckSide, top), QPointF(textLeft, top + CheckSide), p});
                }
                textLeft += CheckSide + CellPad;
            }
            // In a cell 1500 twips wide this is 1440, or 1290 after a check box, which takes 120
            // plus another pad of 30.
            const double room = x + w - CellPad - textLeft;
            const QString shown = room > 0 ? fitted(f, text, room) : QString();
            if (!shown.trimmed().isEmpty()) {
                const LineMetrics flm = lineMetrics(f);
                TextRun r;
                r.text = shown;
                r.font = f;
                r.width = textAdvance(f, shown);
                r.ascent = flm.ascent;
                r.height = flm.ascent + flm.descent;
                r.color = color;
                double tx = textLeft;
                if (align & Qt::AlignRight) tx = x + w - CellPad - r.width;
                else if (align & Qt::AlignHCenter) tx = textLeft + (room - r.width) / 2;
                // The position is the top left of the text; the painter adds the ascent to reach
                // the baseline.
                r.pos = QPointF(tx, m_y + CellPad);
                r.origin = r.pos;
                add(std::move(r));
            }
            x += w;
        }
        m_y += rowHeight;
    };

    // Only the bold flag comes from the model's font. Family and size stay the document's, which
    // the row height was computed from.
    auto styleOf = [&](const QVariant& fontV, const QVariant& fgV, const QVariant& alignV, FontSpec& f, int& color,
                       int& align) {
        if (fontV.canConvert<QFont>() && fontV.isValid()) f.bold = fontV.value<QFont>().bold();
        if (fgV.isValid()) {
            // A foreground can arrive as a brush or as a plain colour; an invalid one keeps the
            // document's text colour.
            const QColor c = fgV.canConvert<QBrush>() ? fgV.value<QBrush>().color() : fgV.value<QColor>();
            if (c.isValid()) color = winFromColor(c);
        }
        if (alignV.isValid()) align = alignV.toInt();
    };

    // Drawn once, before the rows; a page break further down does not repeat it.
    if (view->horizontalHeader() && !view->horizontalHeader()->isHidden()) {
        drawRow([&](int c, QString& text, FontSpec& f, int& color, int& align, int&) {
            text = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            styleOf(model->headerData(c, Qt::Horizontal, Qt::FontRole),
                    model->headerData(c, Qt::Horizontal, Qt::ForegroundRole),
                    model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole), f, color, align);
        });
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        if (view->isRowHidden(r)) continue;
        drawRow([&](int c, QString& text, FontSpec& f, int& color, int& align, int& check) {
            const QModelIndex idx = model->index(r, c);
            text = model->data(idx, Qt::DisplayRole).toString();
            styleOf(model->data(idx, Qt::FontRole), model->data(idx, Qt::ForegroundRole),
                    model->data(idx, Qt::TextAlignmentRole), f, color, align);
            // An invalid value means the model gives this cell no check state, so `check` stays -1
            // and no box is drawn.
            const QVariant cs = model->data(idx, Qt::CheckStateRole);
            if (cs.isValid()) check = cs.toInt();
        });
    }
    m_x = lineLeft();
}

}  // namespace brindle
