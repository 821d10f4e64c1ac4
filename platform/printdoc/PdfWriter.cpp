/*
 * Converts a print document to PDF, in memory or into a file. ConvertDocument works out which
 * argument is the document and hands its data to writePdfFile, which checks the target before
 * renderPdf draws the pages into a byte buffer. Failures found here are thrown as VbError, and the
 * target file is not touched until the whole PDF exists.
 */
#include "platform/printdoc/PdfWriter.h"

#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PagePainter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintValues.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

namespace brindle {

namespace printdoc {

QByteArray renderPdf(const DocumentData& document) {
    if (document.pages.empty())
        throw VbError(vberr::InvalidProcedureCall,
                      QStringLiteral("Invalid procedure call or argument: the document has no pages to convert"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the life of the painter and then of the writer before `bytes` is
        // checked and returned, while the buffer they write to still exists.
        QPdfWriter pdf(&buffer);
        // At 1440 dpi one device unit is one twip, so paintPageOnDevice scales by 1440 / 1440 = 1.
        pdf.setResolution(1440);
        pdf.setCreator(QStringLiteral("Corvane Brindle"));
        pdf.setTitle(QStringLiteral("Corvane Brindle"));
        // Beginning to paint opens the first page, so its layout has to be set before that.
        pdf.setPageLayout(pageLayoutOf(document.pages.front()));
        QPainter painter;
        if (!painter.begin(&pdf))
            throw VbError(vberr::PrinterError, QStringLiteral("Printer error: the PDF could not be started"));
        bool first = true;
        for (const Page& page : document.pages) {
            if (!first) {
                // A layout applies to pages started after it, so it is set before newPage(). This
                // lets letter and legal, or portrait and landscape, mix in one document.
                pdf.setPageLayout(pageLayoutOf(page));
                if (!pdf.newPage()) {
                    painter.end();
                    throw VbError(vberr::PrinterError, QStringLiteral("Printer error: the PDF could not start a page"));
                }
            }
            first = false;
            paintPageOnDevice(painter, page);
        }
        // Ending the painter writes the closing part of the PDF, so a failure here means the bytes
        // are incomplete.
        if (!painter.end()) throw VbError(vberr::PrinterError, QStringLiteral("Printer error: the PDF could not be finished"));
    }
    if (bytes.isEmpty()) throw VbError(vberr::PrinterError, QStringLiteral("Printer error: the PDF is empty"));
    return bytes;
}

void writePdfFile(const DocumentData& document, const QString& path) {
    const QString target = files::fromWindowsPath(path.trimmed());
    if (target.isEmpty())
        throw VbError(vberr::PathFileAccess, QStringLiteral("Path/File access error: no PDF file name"));
    const QString folder = QFileInfo(target).absolutePath();
    // The folder must already exist; it is not created. A relative name is resolved against the
    // current directory first.
    if (!QFileInfo(folder).isDir())
        throw VbError(vberr::PathNotFound, QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(folder)));
    // Drawn first, then written whole: a failure leaves the old file intact.
    const QByteArray bytes = renderPdf(document);
    files::writeAllAtomic(target, bytes);
}

}  // namespace printdoc

PdfWriter::PdfWriter(QObject* parent) : QObject(parent) {}

void PdfWriter::ConvertDocument(const QVariant& first, const QVariant& second) {
    // Callers pass (document, path) or (path, document).
    auto* a = qobject_cast<PrintDocument*>(printdoc::variantObject(first));
    auto* b = qobject_cast<PrintDocument*>(printdoc::variantObject(second));
    const PrintDocument* source = a ? a : b;
    const QVariant& pathArg = a ? second : first;
    // Refuses both no document at all and two documents, where neither argument could be the path.
    if (!source || (a && b))
        throw VbError(vberr::TypeMismatch, QStringLiteral("Type mismatch: ConvertDocument takes a print document and a file name"));
    // The type must be exactly a string: a number is refused rather than turned into a file name.
    if (pathArg.metaType().id() != QMetaType::QString || pathArg.toString().trimmed().isEmpty())
        throw VbError(vberr::TypeMismatch, QStringLiteral("Type mismatch: ConvertDocument takes a print document and a file name"));
    printdoc::writePdfFile(source->document(), pathArg.toString());
}

}  // namespace brindle

#include "moc_PdfWriter.cpp"
