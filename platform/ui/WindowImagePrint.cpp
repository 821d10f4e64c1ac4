#include "platform/ui/WindowImagePrint.h"

#include "platform/core/VbError.h"
#include "platform/printdoc/PrinterCatalog.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

namespace brindle {
namespace {
WindowImageSink& sink() {
    static WindowImageSink s;
    return s;
}

void printOnDefaultPrinter(const QImage& image) {
    QPrinter printer(QPrinter::HighResolution);   // the default printer
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer)) raiseVb(482);
    const QRect page = painter.viewport();
    // The screen picture keeps its size on paper (screen dots to printer
    // dots), shrunk only when it would not fit the page.
    const double screenToPrinter = printer.resolution() / 96.0;
    QSizeF size(image.width() * screenToPrinter, image.height() * screenToPrinter);
    if (size.width() > page.width() || size.height() > page.height())
        size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
    if (!painter.end()) raiseVb(482);
}
}  // namespace

void PrintWindowImage(QWidget* window) {
    if (!window) raiseVb(91);
    const QImage image = window->grab().toImage();
    if (sink()) {
        sink()(image);
        return;
    }
    printOnDefaultPrinter(image);
}

bool WindowImagePrinterReady() {
    return sink() || !printdoc::printerCatalog().defaultPrinterName().isEmpty();
}

void SetWindowImageSink(WindowImageSink s) { sink() = std::move(s); }

}  // namespace brindle
