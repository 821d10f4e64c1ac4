#pragma once
// Fonts of print documents: which installed family a caller's font name
// means, and measurements at 1440 dots per inch with hinting off, so that
// the layout is the same on every screen, printer and PDF.
#include "platform/printdoc/DisplayList.h"

#include <QFont>
#include <QImage>
#include <QString>

namespace brindle::printdoc {

// The installed family a font name stands for: the Windows core fonts map to
// their Liberation twins, any installed family is taken as installed (the
// name is matched without regard to letter case). Empty for "" and for a
// name that is neither.
QString resolveFontFamily(const QString& name);

// The QFont that measures and draws `desc`: sized in points, without hinting
// or kerning. The layout measures it against a 1440-dpi device, on which one
// pixel is one twip.
QFont makeFont(const FontSpec& desc);

// The layout device: one pixel is one twip, so that what is measured on it
// (QFontMetricsF with makeFont) is in twips.
const QImage& twipDevice();

struct LineMetrics {
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    // The height of one single-spaced line.
    double single() const { return ascent + descent + leading; }
};

// Metrics of a font (cached per family, size, bold and italic).
LineMetrics lineMetrics(const FontSpec& desc);
// Advance width of one line of text in twips.
double textAdvance(const FontSpec& desc, const QString& text);

}  // namespace brindle::printdoc
