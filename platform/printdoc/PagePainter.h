#pragma once
// The one page painter: replays a page's display list into any QPainter (the
// preview, a printer, a PDF, a page picture). Lengths are twips scaled to
// the device; the origin is the paper's top-left corner, so a page drawn for
// pre-printed forms lands where it was laid out.
//
// Text is drawn with the font the layout measured, at the recorded size and
// position, without hinting: its glyphs are shaped at the layout's own size
// (one pixel per twip) and then scaled, so line ends and column positions on
// paper and in a PDF are the layout's. A pen width of 0 is the device's
// thinnest line; SVG pictures stay vectors.
#include "platform/printdoc/DisplayList.h"

#include <QPageLayout>

class QPainter;

namespace brindle::printdoc {

// Paints `page` with `scaleX`/`scaleY` device pixels per twip, the paper's
// corner at the painter's current origin. The painter's state is restored.
void paintPage(QPainter& painter, const Page& page, double scaleX, double scaleY);

// Paints `page` at the resolution of the painter's device (its dpi / 1440).
void paintPageOnDevice(QPainter& painter, const Page& page);

// The paper of a page for a printer or PDF: its standard size (letter or
// legal), its orientation and no margins.
QPageLayout pageLayoutOf(const Page& page);

}  // namespace brindle::printdoc
