#pragma once
// PdfWriter: the windows' PDF writer. `ConvertDocument` writes the pages of
// a print document as a PDF file: each page on its own paper (letter or
// legal), fonts embedded so that any viewer shows and finds the text, the
// positions those of the layout. The file is written whole or not at all: a
// failure leaves an existing file as it was and is raised, never reported
// as success.
#include "platform/printdoc/DisplayList.h"

#include <QByteArray>
#include <QObject>
#include <QVariant>

namespace brindle {

class PrintDocument;

namespace printdoc {

// The document as PDF bytes (1440 dpi, no margins). Throws VbError 5 for a
// document without pages, 482 when the PDF cannot be drawn.
QByteArray renderPdf(const DocumentData& document);

// renderPdf into a file, replaced atomically. Throws VbError: 5 no pages,
// 76 the folder does not exist, 70 the folder or file may not be written,
// 75 another write failure, 482 drawing failed.
void writePdfFile(const DocumentData& document, const QString& path);

}  // namespace printdoc

class PdfWriter : public QObject {
    Q_OBJECT
    // The compression level callers set (3). Every PDF written is compressed.
    Q_PROPERTY(QVariant Compress READ Compress WRITE setCompress)

public:
    explicit PdfWriter(QObject* parent = nullptr);

    // Converts a print document into a PDF file. One argument is the print
    // document and the other the file's path, in either order.
    Q_INVOKABLE void ConvertDocument(const QVariant& first, const QVariant& second);

    QVariant Compress() const { return m_compress; }
    void setCompress(const QVariant& v) { m_compress = v; }

private:
    QVariant m_compress = 0;
};

}  // namespace brindle
