#pragma once
// The line break of the system's files, messages and multi-line values
// (VB's vbCrLf).
#include <QString>

namespace brindle {

inline const QString kCrLf = QStringLiteral("\r\n");

}  // namespace brindle
