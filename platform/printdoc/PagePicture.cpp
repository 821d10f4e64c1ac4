/*
 * Draws a page either as pixels or as SVG, both through paintPage on white paper, and saves the
 * result as a file. The two ways share pixelSize, and each takes its scale from the rounded pixel
 * size, so the page fills the picture exactly. savePagePicture picks the way by the file's
 * extension and collects the finished bytes in memory, so the file is only written once drawing
 * and encoding have succeeded.
 */
#include "platform/printdoc/PagePicture.h"

#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PagePainter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <cmath>

namespace brindle::printdoc {

namespace {

// Twips to whole pixels: 12240 twips at 96 dpi give 816. The minimum of 1 keeps a tiny page from
// becoming an empty image.
QSize pixelSize(const Page& page, double dpi) {
    return QSize(std::max(1, static_cast<int>(std::lround(page.width * dpi / 1440.0))),
                 std::max(1, static_cast<int>(std::lround(page.height * dpi / 1440.0))));
}

QByteArray svgBytes(const Page& page, double dpi) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSize size = pixelSize(page, dpi);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(static_cast<int>(std::lround(dpi)));
    QPainter painter;
    if (!painter.begin(&svg)) throw VbError(vberr::PathFileAccess, QStringLiteral("Path/File access error: the page picture cannot be drawn"));
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), Qt::white);
    paintPage(painter, page, size.width() / page.width, size.height() / page.height);
    // The generator writes out the SVG when painting ends, so `bytes` must not be read before
    // this.
    painter.end();
    // The generator states the size in millimetres, which SVG readers (Qt's
    // among them) turn back into pixels at their own idea of a millimetre.
    // Pixels are exact: a page picture draws back at the page's size.
    static const QRegularExpression physical(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    QString text = QString::fromUtf8(bytes);
    text.replace(physical, QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(size.width()).arg(size.height()));
    return text.toUtf8();
}

}  // namespace

QImage renderPageImage(const Page& page, double dpi) {
    // Written as !(dpi > 0) so that NaN is refused too. The upper limit bounds the memory the
    // image takes.
    if (!(dpi > 0) || dpi > 2400) throw VbError(vberr::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument: resolution %1").arg(dpi));
    const QSize size = pixelSize(page, dpi);
    QImage img(size, QImage::Format_RGB32);
    // QImage keeps its resolution in dots per metre: 96 / 0.0254 rounds to 3780.
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A new QImage holds undefined pixels, so it must be filled before the page is painted over
    // it.
    img.fill(Qt::white);
    QPainter painter(&img);
    paintPage(painter, page, size.width() / page.width, size.height() / page.height);
    painter.end();
    return img;
}

QString savePagePicture(const Page& page, const QString& fileName, double dpi) {
    QString path = files::fromWindowsPath(fileName);
    QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix was lowered above, so "page.WMF" matches as well; cutting three characters keeps
    // the dot and gives "page.svg".
    if (suffix == QLatin1String("wmf")) {
        path = path.left(path.size() - 3) + QStringLiteral("svg");
        suffix = QStringLiteral("svg");
    }
    QByteArray bytes;
    if (suffix == QLatin1String("svg")) {
        bytes = svgBytes(page, dpi);
    } else {
        const QByteArray format = suffix.toLatin1();
        // Checked before rendering, so an unknown or absent extension fails without drawing the
        // page.
        if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
            throw VbError(vberr::InvalidProcedureCall,
                          QStringLiteral("Invalid procedure call or argument: no picture format for \"%1\"").arg(fileName));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!renderPageImage(page, dpi).save(&buffer, format.constData()))
            throw VbError(vberr::PathFileAccess, QStringLiteral("Path/File access error: the page picture cannot be written"));
    }
    files::writeAllAtomic(path, bytes);
    // Differs from `fileName` when the extension was changed, so callers should use this path to
    // find the file.
    return path;
}

}  // namespace brindle::printdoc
