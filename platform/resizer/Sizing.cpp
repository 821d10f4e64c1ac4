#include "platform/resizer/Sizing.h"

namespace brindle::sizing {

QRectF scaleDesignRect(const QRectF& design, const QSizeF& designSize, const QSizeF& currentSize) {
    if (!(designSize.width() > 0) || !(designSize.height() > 0)) return design;
    const double rx = currentSize.width() / designSize.width();
    const double ry = currentSize.height() / designSize.height();
    return QRectF(design.x() * rx, design.y() * ry, design.width() * rx, design.height() * ry);
}

QSizeF fitToScreen(const QSizeF& originalTwips, double widthFactor, double heightFactor, const QSizeF& screenTwips) {
    return QSizeF(originalTwips.width() * widthFactor * screenTwips.width() / DesignScreenWidthTwips,
                  originalTwips.height() * heightFactor * screenTwips.height() / DesignScreenHeightTwips);
}

}  // namespace brindle::sizing
