#include "platform/controls/CrLfText.h"

#include "platform/core/CrLf.h"

namespace brindle::crlf {

namespace {
bool isLineBreak(QChar c) { return c == QLatin1Char('\n'); }
}  // namespace

QString toBoxLines(const QString& text) {
    QString t = text;
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString toOuterLines(const QString& boxText) {
    QString t = boxText;
    t.replace(QLatin1Char('\n'), kCrLf);
    return t;
}

qint32 toOuterPos(const QString& boxText, int boxPos) {
    qint32 pos = boxPos;
    for (int i = 0; i < boxPos && i < boxText.size(); ++i)
        if (isLineBreak(boxText.at(i))) ++pos;
    return pos;
}

int toBoxPos(const QString& boxText, qint32 outerPos) {
    qint32 count = 0;
    for (int i = 0; i < boxText.size(); ++i) {
        const qint32 width = isLineBreak(boxText.at(i)) ? 2 : 1;
        if (count + width > outerPos) return i;
        count += width;
    }
    return int(boxText.size());
}

}  // namespace brindle::crlf
