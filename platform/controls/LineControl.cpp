/*
 * Keeps a widget's geometry at the bounding box of two points given in twips and paints the
 * segment between them. The setters go through setPoints, which stores the coordinates and calls
 * place; paintEvent later converts the same points again with the same rounding, so the ends land
 * on the box's corners.
 */
#include "platform/controls/LineControl.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace brindle {
namespace {

// Twips to the screen's pixels (1440 twips an inch).
int lineControlPixels(double twips, int dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

}  // namespace

LineControl::LineControl(QWidget* parent) : QWidget(parent) {
    // Clicks go to whatever lies beneath: a slanted line's box covers far more than the line
    // itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
}

void LineControl::setX1(double twips) { setPoints(twips, m_y1, m_x2, m_y2); }
void LineControl::setY1(double twips) { setPoints(m_x1, twips, m_x2, m_y2); }
void LineControl::setX2(double twips) { setPoints(m_x1, m_y1, twips, m_y2); }
void LineControl::setY2(double twips) { setPoints(m_x1, m_y1, m_x2, twips); }

void LineControl::setPoints(double x1, double y1, double x2, double y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}

void LineControl::place() {
    const int dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const int dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    const int left = lineControlPixels(std::min(m_x1, m_x2), dpiX);
    const int top = lineControlPixels(std::min(m_y1, m_y2), dpiY);
    const int right = lineControlPixels(std::max(m_x1, m_x2), dpiX);
    const int bottom = lineControlPixels(std::max(m_y1, m_y2), dpiY);
    // The extra pixel keeps a level line visible: at 96 dpi, Y1 = Y2 = 1440 gives top = bottom =
    // 96, and a height of 1 instead of 0.
    setGeometry(left, top, right - left + 1, bottom - top + 1);
    // Swapping Y1 and Y2 flips the slant but leaves the geometry as it was, so the repaint is
    // asked for here.
    update();
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPoint origin = geometry().topLeft();
    const int dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const int dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    painter.drawLine(QPoint(lineControlPixels(m_x1, dpiX), lineControlPixels(m_y1, dpiY)) - origin,
                     QPoint(lineControlPixels(m_x2, dpiX), lineControlPixels(m_y2, dpiY)) - origin);
}

}  // namespace brindle

#include "moc_LineControl.cpp"
