#include "platform/printdoc/PagePainter.h"

#include "platform/printdoc/PrintFonts.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QSvgRenderer>

namespace brindle::printdoc {

namespace {

QPen penOf(const PenSpec& desc) {
    if (!desc.visible()) return Qt::NoPen;
    QPen pen(colorFromWin(desc.color));
    pen.setJoinStyle(Qt::MiterJoin);
    if (desc.width <= 0) {
        // The thinnest line the device draws, whatever the scale.
        pen.setWidth(0);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(desc.width);
    }
    return pen;
}

QBrush brushOf(const BrushSpec& desc) {
    return desc.filled() ? QBrush(colorFromWin(desc.color)) : QBrush(Qt::NoBrush);
}

// Replays the items of one page; the painter's coordinates are twips.
class Replayer {
public:
    Replayer(QPainter& painter) : m_p(painter) {
        // Qt turns a font's point size into pixels with the device's
        // logical dpi; the glyphs must come out at the layout's size, one
        // pixel per twip, before the painter's scale applies.
        const int dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
        m_pointFactor = 1440.0 / (dpi > 0 ? dpi : 72);
    }

    void operator()(const TextRun& run) {
        m_p.setFont(fontFor(run.font));
        m_p.setPen(colorFromWin(run.color));
        const QPointF baseline(run.pos.x(), run.pos.y() + run.ascent);
        if (run.angle == 0) {
            m_p.drawText(baseline, run.text);
            return;
        }
        // Turned counter-clockwise about the unrotated top-left of its line.
        m_p.save();
        m_p.translate(run.origin);
        m_p.rotate(-run.angle / 10.0);
        m_p.translate(-run.origin);
        m_p.drawText(baseline, run.text);
        m_p.restore();
    }

    void operator()(const LineItem& line) {
        if (!line.pen.visible()) return;
        m_p.setPen(penOf(line.pen));
        m_p.drawLine(line.from, line.to);
    }

    void operator()(const RectItem& rect) {
        m_p.setPen(penOf(rect.pen));
        m_p.setBrush(brushOf(rect.brush));
        if (rect.angle == 0) {
            m_p.drawRect(rect.rect);
        } else {
            m_p.save();
            m_p.translate(rect.rect.topLeft());
            m_p.rotate(-rect.angle / 10.0);
            m_p.drawRect(QRectF(QPointF(0, 0), rect.rect.size()));
            m_p.restore();
        }
        m_p.setBrush(Qt::NoBrush);
    }

    void operator()(const EllipseItem& e) {
        m_p.setPen(penOf(e.pen));
        m_p.setBrush(brushOf(e.brush));
        m_p.drawEllipse(e.rect);
        m_p.setBrush(Qt::NoBrush);
    }

    void operator()(const PictureItem& pic) {
        if (pic.rect.isEmpty()) return;
        if (pic.format == QLatin1String("svg")) {
            QSvgRenderer svg(pic.data);
            if (!svg.isValid()) return;
            // A picture's texts take what they leave unsaid (weight, slant)
            // from the painter: they start from the plain face, as where the
            // picture is shown on screen, not from the last text run's
            // (a bold title above a page would embolden the whole page).
            m_p.save();
            m_p.setFont(QFont());
            svg.render(&m_p, pic.rect);
            m_p.restore();
            return;
        }
        const QImage img = QImage::fromData(pic.data, pic.format.toLatin1().constData());
        if (!img.isNull()) m_p.drawImage(pic.rect, img);
    }

private:
    const QFont& fontFor(const FontSpec& desc) {
        const QString key = desc.family + QLatin1Char('|') + QString::number(desc.size, 'g', 12) + QLatin1Char('|') +
                            QLatin1Char(desc.bold ? 'b' : '-') + QLatin1Char(desc.italic ? 'i' : '-') +
                            QLatin1Char(desc.underline ? 'u' : '-') + QLatin1Char(desc.strikeout ? 's' : '-');
        auto it = m_fonts.find(key);
        if (it == m_fonts.end()) {
            QFont f = makeFont(desc);
            f.setPointSizeF(desc.size * m_pointFactor);
            it = m_fonts.insert(key, f);
        }
        return *it;
    }

    QPainter& m_p;
    double m_pointFactor = 20;
    QHash<QString, QFont> m_fonts;
};

}  // namespace

void paintPage(QPainter& painter, const Page& page, double scaleX, double scaleY) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.scale(scaleX, scaleY);
    painter.setClipRect(QRectF(0, 0, page.width, page.height), Qt::IntersectClip);
    Replayer replay(painter);
    for (const DisplayItem& item : page.items) std::visit(replay, item);
    painter.restore();
}

void paintPageOnDevice(QPainter& painter, const Page& page) {
    const QPaintDevice* dev = painter.device();
    const double sx = dev ? dev->logicalDpiX() / 1440.0 : 1.0;
    const double sy = dev ? dev->logicalDpiY() / 1440.0 : 1.0;
    paintPage(painter, page, sx, sy);
}

QPageLayout pageLayoutOf(const Page& page) {
    const QPageSize::PageSizeId id = page.paperSize == PaperLegal ? QPageSize::Legal : QPageSize::Letter;
    const auto orientation = page.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(id), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point, QMarginsF(0, 0, 0, 0));
}

}  // namespace brindle::printdoc
