#pragma once
// Prints an image of a window on the default printer: the window is grabbed
// as it looks now and the picture is painted on one page, scaled down to fit
// when it is wider or taller than the printable area. Tests put a sink in
// place that receives the image instead, so nothing reaches a printer.
#include <QImage>
#include <functional>

class QWidget;

namespace brindle {

using WindowImageSink = std::function<void(const QImage&)>;

// Grabs the window and prints it (or hands it to the installed sink).
// Throws VbError 482 ("Printer error") when the page cannot be printed.
void PrintWindowImage(QWidget* window);

// Whether there is a printer to print on: the installed sink, or the
// system's default printer (the printer catalog's); false when no printer is
// installed, so the caller can say so before anything is tried.
bool WindowImagePrinterReady();

// Installs a sink that receives the image instead of the printer; an empty
// function goes back to the printer.
void SetWindowImageSink(WindowImageSink sink);

}  // namespace brindle
