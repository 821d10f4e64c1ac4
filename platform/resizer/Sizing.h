#pragma once
// The arithmetic of fitting windows and their controls, in twips and double
// precision. Pixels are rounded only where a result is applied to a widget.
#include <QRectF>
#include <QSizeF>

namespace brindle::sizing {

// Windows are laid out for a 1024 by 768 pixel screen at 15 twips per pixel.
inline constexpr double DesignScreenWidthTwips = 15360.0;
inline constexpr double DesignScreenHeightTwips = 11520.0;

// Where a child stands when its container, designed at designSize, is
// currentSize: each coordinate of its design rectangle times the ratio of
// the sizes on its axis. Always computed from the design values, so any
// number of resizes ends where a single one would. A design size without
// area gives the design rectangle unchanged.
QRectF scaleDesignRect(const QRectF& design, const QSizeF& designSize, const QSizeF& currentSize);

// The size of a window designed at originalTwips for the design screen, on
// a screen of screenTwips, with the extra width and height factors:
// original x factor x screen / design screen, on each axis.
QSizeF fitToScreen(const QSizeF& originalTwips, double widthFactor, double heightFactor, const QSizeF& screenTwips);

}  // namespace brindle::sizing
