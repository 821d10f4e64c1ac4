#pragma once
// Pictures for print documents: BMP, PNG (or any image Qt reads) and SVG,
// kept as their bytes so a document file can embed them and SVG stays vector.
#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QVariant>

namespace brindle::printdoc {

struct PictureData {
    QString format;     // "svg", "png", "bmp", ...
    QByteArray data;
    QSizeF naturalSize; // twips; images without a resolution count as 96 dpi
};

// Loads a picture from what a caller hands over: a file name, the bytes of a
// file, a QImage or QPixmap, or an object whose `Picture` is one of these. A
// ".wmf" name (pictures Windows drew as metafiles) loads the same-named
// ".svg" or ".png" beside it. Throws VbError 53 for a missing file and 481
// ("Invalid picture") for anything that is no picture.
PictureData loadPicture(const QVariant& source);

// Reads picture bytes whose format is not known; false when they are no picture.
bool pictureFromBytes(const QByteArray& bytes, PictureData& out);

}  // namespace brindle::printdoc
