/*
 * Turns what a caller hands over into picture bytes, a format name and a natural size in twips.
 * loadPicture first follows `Picture` properties to a plain value, then chooses by type: a name is
 * resolved to a path and read, raw bytes go straight to pictureFromBytes, and in-memory images are
 * encoded as PNG. pictureFromBytes tells SVG from raster formats and reports failure by its
 * result, which loadPicture turns into the error thrown by invalidPicture.
 */
#include "platform/printdoc/PrintPicture.h"

#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintValues.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

namespace brindle::printdoc {

namespace {

constexpr int InvalidPicture = 481;

// Marked noreturn so that loadPicture may end its switch here without returning a value.
[[noreturn]] void invalidPicture() { throw VbError(InvalidPicture, QStringLiteral("Invalid picture")); }

// Files keep their resolution in whole dots per metre; 96 dpi is stored as
// 3780, so the resolution is taken to the nearest whole dot per inch.
double dpiOf(int dotsPerMeter) { return dotsPerMeter > 0 ? std::max(1.0, std::round(dotsPerMeter * 0.0254)) : 96.0; }

QSizeF imageSize(const QImage& img) {
    const double dpiX = dpiOf(img.dotsPerMeterX());
    const double dpiY = dpiOf(img.dotsPerMeterY());
    return {img.width() * 1440.0 / dpiX, img.height() * 1440.0 / dpiY};
}

// A root element may follow an XML declaration or comments, so the tag is searched for, but only
// within the first 4096 bytes.
bool looksLikeSvg(const QByteArray& bytes) {
    const QByteArray head = bytes.left(4096);
    return head.contains("<svg");
}

PictureData fromImage(const QImage& img) {
    if (img.isNull()) invalidPicture();
    PictureData p;
    QBuffer buf(&p.data);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "PNG")) invalidPicture();
    p.format = QStringLiteral("png");
    p.naturalSize = imageSize(img);
    return p;
}

QString pictureFile(const QString& name) {
    QString path = files::fromWindowsPath(name);
    if (QFileInfo(path).suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0) {
        // Metafiles cannot be drawn here; the pictures ship as SVG or PNG
        // under the same base name.
        const QString base = path.left(path.size() - 4);
        // The order matters: where both files exist, the vector one wins.
        for (const char* ext : {".svg", ".png"}) {
            const QString candidate = files::resolveCaseInsensitive(base + QLatin1String(ext));
            if (files::isFile(candidate)) return candidate;
        }
        throw VbError(vberr::FileNotFound, QStringLiteral("File not found: %1").arg(name));
    }
    return files::resolveCaseInsensitive(path);
}

}  // namespace

// `out` is written only once every check has passed, so a false result leaves it untouched.
bool pictureFromBytes(const QByteArray& bytes, PictureData& out) {
    if (bytes.isEmpty()) return false;
    if (looksLikeSvg(bytes)) {
        QSvgRenderer r(bytes);
        if (!r.isValid()) return false;
        QSizeF px = r.defaultSize();
        if (px.isEmpty()) px = r.viewBoxF().size();
        if (px.isEmpty()) return false;
        out.format = QStringLiteral("svg");
        out.data = bytes;
        out.naturalSize = px * 15.0;  // SVG user units are 96-dpi pixels
        return true;
    }
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    const QByteArray fmt = reader.format();
    if (fmt.isEmpty()) return false;
    // Decoding proves the bytes and yields the size; the original bytes are what is kept.
    const QImage img = reader.read();
    if (img.isNull()) return false;
    out.format = QString::fromLatin1(fmt).toLower();
    out.data = bytes;
    out.naturalSize = imageSize(img);
    return true;
}

PictureData loadPicture(const QVariant& source) {
    QVariant v = source;
    // Four levels at most, so objects that refer to each other end in the default case below
    // instead of looping.
    for (int depth = 0; depth < 4; ++depth) {
        QObject* o = variantObject(v);
        if (!o) break;
        v = o->property("Picture");
    }
    PictureData p;
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        const QString name = v.toString().trimmed();
        if (name.isEmpty()) invalidPicture();
        const QByteArray bytes = files::readAll(pictureFile(name));
        if (!pictureFromBytes(bytes, p)) invalidPicture();
        return p;
    }
    case QMetaType::QByteArray:
        if (!pictureFromBytes(v.toByteArray(), p)) invalidPicture();
        return p;
    case QMetaType::QImage:
        return fromImage(v.value<QImage>());
    case QMetaType::QPixmap:
        return fromImage(v.value<QPixmap>().toImage());
    default:
        invalidPicture();
    }
}

}  // namespace brindle::printdoc
