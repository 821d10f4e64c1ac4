#pragma once
// The document file of print documents (callers name it ".vpd"): versioned
// JSON with a fixed key order and the pictures embedded, so that saving the
// same document twice gives the same bytes.
#include "platform/printdoc/DisplayList.h"

#include <QByteArray>
#include <QString>

namespace brindle::printdoc {

constexpr int DocumentFileVersion = 1;

QByteArray documentToJson(const DocumentData& doc);

// Reads a document file. A file of another kind, of a newer version, cut
// short or holding values no document can have throws VbError 321
// ("Invalid file format") with the reason.
DocumentData documentFromJson(const QByteArray& bytes);

// Whole-file helpers: the write is atomic.
void saveDocumentFile(const QString& path, const DocumentData& doc);
DocumentData loadDocumentFile(const QString& path);

}  // namespace brindle::printdoc
