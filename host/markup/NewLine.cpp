/*
 * Finds the line record behind a collection item and turns its position into a number for
 * reckoning or into text for a line file, whether it was recorded while printing or read back.
 */
#include "host/markup/NewLine.h"

#include <QLocale>
#include <cmath>

namespace brindle {

std::shared_ptr<NewLine> newLineOf(const CollItem& item) {
    return std::dynamic_pointer_cast<NewLine>(item.qobject());
}

std::optional<double> lineY(const QVariant& currentY) {
    if (currentY.typeId() != QMetaType::QString) {
        bool ok = false;
        const double v = currentY.toDouble(&ok);
        if (ok && std::isfinite(v)) return v;
        return std::nullopt;
    }
    // Line files written where the decimal point is a comma hold "1234,5".
    const QString text = currentY.toString().trimmed();
    const QLocale c = QLocale::c();
    bool ok = false;
    double v = c.toDouble(text, &ok);
    // "1234,5" fails above and is read here as 1234.5; "1.234,5" has a point too, so it gets no
    // second try and gives nullopt.
    if (!ok && !text.contains(u'.')) v = c.toDouble(QString(text).replace(u',', u'.'), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString lineYText(const QVariant& currentY) {
    if (currentY.typeId() == QMetaType::QString) return currentY.toString();
    const double v = currentY.toDouble();
    // Seven significant digits, as a single-precision number shows itself.
    QString t = QString::number(v, 'g', 7);
    // From ten million up 'g' writes an exponent: 12345678 would be "1.234568e+07" and becomes
    // "12345678" here.
    if (t.contains(u'e')) t = QString::number(v, 'f', 0);
    return t;
}

}  // namespace brindle

#include "moc_NewLine.cpp"
