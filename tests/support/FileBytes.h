#pragma once
// Whole files as bytes, for tests that compare what was written byte for byte.
#include <QByteArray>
#include <QString>

namespace brindle::test {

// The file's bytes; "<unreadable>" when it cannot be opened.
QByteArray readBytes(const QString& path);
// Writes the bytes, making the folder first; a failure fails the test.
void writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace brindle::test
