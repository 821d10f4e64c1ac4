#pragma once
// Multi-line text as the program's code sees it and as a Qt text box holds
// it. Code reads and writes lines ended by CR LF and counts a CR LF as two
// characters in SelStart and SelLength; the box holds one "\n" per line
// break.
#include <QString>

namespace brindle::crlf {

// Every CR LF, lone CR and lone LF becomes one "\n".
QString toBoxLines(const QString& text);
// Every "\n" becomes CR LF.
QString toOuterLines(const QString& boxText);
// A position in the box's text as code counts it.
qint32 toOuterPos(const QString& boxText, int boxPos);
// A position as code counts it, in the box's text. A position between the
// CR and the LF of a line break stands before the break.
int toBoxPos(const QString& boxText, qint32 outerPos);

}  // namespace brindle::crlf
