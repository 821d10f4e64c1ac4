/*
 * Turns a print document into plain text that can be compared line by line. dumpDocument runs
 * dumpPage over the pages, and that writes a header line followed by one dumpItem line per item,
 * in drawing order. Small helpers spell out points, sizes, pens, brushes and fonts. A text or pen
 * colour of 0 and an angle of 0 are left out, so a missing field there means 0.
 */
#include "platform/printdoc/DisplayDump.h"

#include "platform/printdoc/PrintValues.h"

#include <QCryptographicHash>

namespace brindle::printdoc {

namespace {

// Quotes and backslashes get a backslash in front, and control characters become two hex digits: a
// tab (9) gives \x09. A line break inside a text therefore cannot split one item over two lines of
// the dump.
QString quoted(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString pt(const QPointF& p) { return twips(p.x()) + QLatin1Char(',') + twips(p.y()); }
QString sz(const QRectF& r) { return twips(r.width()) + QLatin1Char('x') + twips(r.height()); }

QString pen(const PenSpec& p) {
    QString s = QStringLiteral("pen=") + twips(p.width);
    if (!p.visible()) s += QStringLiteral(" invisible");
    if (p.color) s += QStringLiteral(" color=") + QString::number(p.color);
    return s;
}

// Unlike a pen's colour, a fill colour of 0 is written: a black brush gives fill=0. An unfilled
// brush loses its colour, so two of them with different colours read the same.
QString brush(const BrushSpec& b) {
    return b.filled() ? QStringLiteral("fill=") + QString::number(b.color) : QStringLiteral("nofill");
}

// Both names are written, so a change of the installed family shows even when the requested one
// stays: "Arial"/"Liberation Sans" 8.25pt bold.
QString font(const FontSpec& f) {
    QString s = QStringLiteral("font=") + quoted(f.requested) + QLatin1Char('/') + quoted(f.family) + QLatin1Char(' ') +
                QString::number(f.size, 'g', 10) + QStringLiteral("pt");
    if (f.bold) s += QStringLiteral(" bold");
    if (f.italic) s += QStringLiteral(" italic");
    if (f.underline) s += QStringLiteral(" underline");
    if (f.strikeout) s += QStringLiteral(" strike");
    return s;
}

QString angle(double a) { return QString::number(a, 'g', 10); }

}  // namespace

QString dumpItem(const DisplayItem& item) {
    return std::visit(
        [](const auto& it) -> QString {
            using T = std::decay_t<decltype(it)>;
            if constexpr (std::is_same_v<T, TextRun>) {
                QString s = QStringLiteral("text ") + pt(it.pos) + QStringLiteral(" w=") + twips(it.width) +
                            QLatin1Char(' ') + font(it.font);
                if (it.color) s += QStringLiteral(" color=") + QString::number(it.color);
                // The origin has an effect only on a turned run, so it is written together with
                // the angle.
                if (it.angle != 0) s += QStringLiteral(" angle=") + angle(it.angle) + QStringLiteral(" about=") + pt(it.origin);
                return s + QLatin1Char(' ') + quoted(it.text);
            } else if constexpr (std::is_same_v<T, LineItem>) {
                return QStringLiteral("line ") + pt(it.from) + QLatin1Char(' ') + pt(it.to) + QLatin1Char(' ') + pen(it.pen);
            } else if constexpr (std::is_same_v<T, RectItem>) {
                QString s = QStringLiteral("rect ") + pt(it.rect.topLeft()) + QLatin1Char(' ') + sz(it.rect) + QLatin1Char(' ') +
                            pen(it.pen) + QLatin1Char(' ') + brush(it.brush);
                // No pivot is written here, since a rectangle turns about its top-left corner,
                // which already stands in the line.
                if (it.angle != 0) s += QStringLiteral(" angle=") + angle(it.angle);
                return s;
            } else if constexpr (std::is_same_v<T, EllipseItem>) {
                return QStringLiteral("ellipse ") + pt(it.rect.topLeft()) + QLatin1Char(' ') + sz(it.rect) + QLatin1Char(' ') +
                       pen(it.pen) + QLatin1Char(' ') + brush(it.brush);
            } else {
                // This branch takes the one remaining alternative, PictureItem. The first 12 hex
                // digits of the hash (6 bytes) stand for the data, which keeps a picture of any
                // size on one line.
                const QByteArray h = QCryptographicHash::hash(it.data, QCryptographicHash::Sha1).toHex().left(12);
                return QStringLiteral("picture ") + pt(it.rect.topLeft()) + QLatin1Char(' ') + sz(it.rect) + QLatin1Char(' ') +
                       it.format + QStringLiteral(" bytes=") + QString::number(it.data.size()) + QStringLiteral(" sha1=") +
                       QString::fromLatin1(h);
            }
        },
        item);
}

QString dumpPage(const Page& page, int number) {
    QString s = QStringLiteral("page %1 paper=%2 orientation=%3 size=%4x%5\n")
                    .arg(number)
                    .arg(page.paperSize)
                    .arg(page.orientation)
                    .arg(twips(page.width), twips(page.height));
    for (const DisplayItem& it : page.items) {
        s += dumpItem(it);
        s += QLatin1Char('\n');
    }
    return s;
}

QString dumpDocument(const DocumentData& doc) {
    QString s;
    // Pages are numbered from 1, so index 0 becomes "page 1"; a document without pages gives an
    // empty text.
    for (std::size_t i = 0; i < doc.pages.size(); ++i) s += dumpPage(doc.pages[i], static_cast<int>(i) + 1);
    return s;
}

}  // namespace brindle::printdoc
