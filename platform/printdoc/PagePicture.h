#pragma once
// Pictures of printed pages, drawn straight from a page's display list: an
// image at a chosen resolution (forms show their page pictures this way) or
// a picture file. Nothing goes through the clipboard.
#include "platform/printdoc/DisplayList.h"

#include <QImage>
#include <QString>

namespace brindle::printdoc {

// The page as an image at `dpi` dots per inch, on white paper: a legal page
// at 96 dpi is 816 x 1344 pixels. The image carries its resolution.
QImage renderPageImage(const Page& page, double dpi = 96);

// Saves the page as a picture file; the name's extension chooses the kind:
// ".svg" (vectors), ".png" or any other image format Qt writes (pixels at
// `dpi`). A ".wmf" name (pages Windows captured as metafiles) writes the
// same-named ".svg", which is what pictures named ".wmf" load here. The
// write replaces the file whole. Returns the path written; throws VbError
// (5 for a kind that cannot be written, else the file error).
QString savePagePicture(const Page& page, const QString& fileName, double dpi = 96);

}  // namespace brindle::printdoc
